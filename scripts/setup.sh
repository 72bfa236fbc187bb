#!/usr/bin/env bash
# Installs what this project needs on a Debian 12 machine (run as root) and prepares the
# Wine prefix inside the build tree. A second run installs nothing and takes seconds.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${KV_BUILD:-$root/build}
prefix=${WINEPREFIX:-$build/wineprefix}

need_pkgs=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  apt_updated=0
fi

for p in g++-mingw-w64-i686 mingw-w64-i686-dev wine wine32:i386 xvfb xauth fonts-wine \
         cmake ninja-build g++ googletest libgtest-dev libbenchmark-dev clang \
         libclang-rt-14-dev binutils-mingw-w64-i686 python3 imagemagick locales; do
  have "$p" || need_pkgs+=("$p")
done

if [ ${#need_pkgs[@]} -gt 0 ]; then
  echo "setup: installing ${need_pkgs[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need_pkgs[@]}" >/dev/null
fi

# The Portuguese (Brazil) locale, in which Wine shows its own parts of the dialogs as a
# Brazilian user sees them (scripts/gallery.sh).
if ! locale -a 2>/dev/null | grep -qix 'pt_BR.utf-\?8'; then
  sed -i 's/^# *pt_BR.UTF-8 UTF-8/pt_BR.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^pt_BR.UTF-8 UTF-8' /etc/locale.gen || echo 'pt_BR.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen >/dev/null
fi

# The Wine prefix: made once, then only checked.
mkdir -p "$build"
if [ ! -f "$prefix/.kv-ready" ]; then
  echo "setup: preparing Wine prefix in $prefix"
  export WINEPREFIX=$prefix WINEDEBUG=-all WINEARCH=win32
  unset DISPLAY
  wineboot -i >/dev/null 2>&1 || true
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wineserver -w
  mkdir -p "$prefix/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$prefix/drive_c/windows/Fonts/" 2>/dev/null || true
  touch "$prefix/.kv-ready"
fi
echo "setup: ready"
