#!/usr/bin/env bash
# The dialog gallery: renders the dialogs of one model variant's shipped deliverables with
# realistic content, under a virtual display and in the Portuguese (Brazil) locale, and saves
# one PNG a dialog in docs/gallery/. Each picture is checked to show a dialog (many colours,
# not dark); the script fails otherwise.
#   scripts/gallery.sh [--check] [A|B]     (model variant, default A)
# With --check the pictures are made in a temporary folder and compared with the committed
# ones instead: a picture passes when at most 2% of its pixels differ by more than 10% (the
# clock and font rendering may differ), and its size is the same.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
variant=${1:-A}
export KV_BUILD=$root/build
export WINEPREFIX=$KV_BUILD/wineprefix WINEDEBUG=-all WINEARCH=win32
# Wine takes its language from the locale: the system's own parts of every window (the
# property sheet's buttons, message box buttons) then read as a Brazilian user sees them.
export LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8

log=$KV_BUILD/gallery-build.log
mkdir -p "$KV_BUILD"
echo "gallery: building (log in $log)"
{
  bash scripts/setup.sh
  cmake --preset win32 && cmake --build --preset win32 -j4
  cmake --preset win32-test && cmake --build --preset win32-test -j4 --target kvhost gallery_driver
} >"$log" 2>&1 || { echo "gallery: build failed, see $log"; tail -n 20 "$log"; exit 1; }

# The import scenes' files, where an office keeps them (their path shows in the captions).
fixtures=$WINEPREFIX/drive_c/Contatos
mkdir -p "$fixtures"
cp testing/gallery/contatos.csv import/speeddial/testdata/speeddial_export.csv "$fixtures/"

shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
bin=$root/build/win32-test/bin
addons=$root/build/win32/bin
kvhost=(wine "$bin/kvhost.exe")
common=(--variant "$variant" --addon-dir "$addons")

# One scene: the deliverable's process shows the dialogs, the gallery's user fills them and
# takes the pictures. Both must succeed as planned ($2 is the host's expected exit code).
scene() {
  local name=$1 expect=$2; shift 2
  local extra=()
  if [ "$1" = true ]; then  # no host process: the driver starts the program itself
    extra=("$(winepath -w "$addons/$2" 2>/dev/null)" "$3")
    set -- true
  fi
  "$@" >"$shots/$name.host.log" 2>&1 &
  local host=$! rc=0 hostrc=0
  wine "$bin/gallery_driver.exe" "Z:${shots//\//\\}" "$name" "${extra[@]}" || rc=$?
  wait "$host" || hostrc=$?
  if [ "$rc" -ne 0 ] || [ "$hostrc" -ne "$expect" ]; then
    echo "gallery: scene $name failed (driver $rc, host $hostrc)"
    cat "$shots/$name.host.log"
    return 1
  fi
}

run_scenes() {
  set -e
  scene prefs 0 "${kvhost[@]}" prefs "${common[@]}" --fax-installed 1 --fax-job-type 3
  scene fax 0 "${kvhost[@]}" job "${common[@]}" --job-mode fax --owner "José" \
    --document "Relatório.doc" --out "$shots/fax.prn"
  scene fax-cancel 1 "${kvhost[@]}" job "${common[@]}" --job-mode fax --owner "José" \
    --document "Relatório.doc" --out "$shots/cancel.prn"
  scene held-secure 0 "${kvhost[@]}" held-job "${common[@]}" --job-mode secure --owner-dialog \
    --owner "José" --out "$shots/secure.prn"
  scene held-sample 0 "${kvhost[@]}" held-job "${common[@]}" --job-mode sample \
    --out "$shots/sample.prn"
  # The import program is started by the gallery's user, as the recipient dialog starts it.
  scene import-csv 0 true "KV${variant}IMP.EXE" "C:\\Contatos"
  scene import-speeddial 0 true "KV${variant}IMP.EXE" "C:\\Contatos"
  # The directory starts empty: the user fills it, then picks recipients from it.
  rm -f "$WINEPREFIX/drive_c/windows/RFD.INI" "$WINEPREFIX/drive_c/windows/DEFAULT.RFD"
  scene directory 0 "${kvhost[@]}" prefs "${common[@]}" --fax-installed 1 --fax-job-type 3
  scene directory-select 1 "${kvhost[@]}" job "${common[@]}" --job-mode fax --owner "José" \
    --document "Relatório.doc" --out "$shots/select.prn"
}
export -f scene run_scenes
export shots bin variant addons
bash scripts/with-display.sh bash -c "$(declare -p kvhost common); run_scenes" ||
  { echo "gallery: not every dialog could be pictured"; exit 1; }

# Every picture must show a dialog: a window of many colours, mostly light as dialogs are.
out=docs/gallery
[ "$check" = 1 ] && out=$shots/png
mkdir -p "$out"
status=0
for bmp in "$shots"/*.bmp; do
  name=$(basename "$bmp" .bmp)
  png=$out/$name.png
  convert "$bmp" -strip "PNG24:$png"
  colours=$(identify -format '%k' "$png")
  mean=$(convert "$png" -colorspace Gray -format '%[fx:int(100*mean)]' info:)
  size=$(identify -format '%wx%h' "$png")
  if [ "$colours" -lt 8 ] || [ "$mean" -lt 30 ]; then
    echo "gallery: $name does not show a dialog ($size, $colours colours, brightness $mean%)"
    status=1
    continue
  fi
  if [ "$check" = 1 ]; then
    ref=docs/gallery/$name.png
    if [ ! -f "$ref" ]; then
      echo "gallery: $name has no committed picture"
      status=1
      continue
    fi
    if [ "$(identify -format '%wx%h' "$ref")" != "$size" ]; then
      echo "gallery: $name is $size, the committed picture $(identify -format '%wx%h' "$ref")"
      status=1
      continue
    fi
    differing=$(compare -metric AE -fuzz 10% "$png" "$ref" null: 2>&1 || true)
    total=$(( ${size%x*} * ${size#*x} ))
    if [ $(( differing * 50 )) -gt "$total" ]; then
      echo "gallery: $name differs from the committed picture in $differing of $total pixels"
      status=1
      continue
    fi
    echo "gallery: $name matches ($differing of $total pixels differ)"
  else
    echo "gallery: $out/$name.png ($size, $colours colours)"
  fi
done
exit $status
