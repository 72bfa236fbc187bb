#!/usr/bin/env bash
# The road of a fax job, end to end: `kvhost job` prints a fax job through the UI add-on
# KV<v>UI.DLL, whose print-time handler shows the recipient dialog, the communication
# settings and the confirmation, and then through the render add-on KV<v>REN.DLL, which
# writes the recipients and the schedule as PJL. The dialogs are driven by the demo's user
# (fax_demo_driver.exe) on a virtual display; with --interactive they are left to you on
# the display in DISPLAY. The job stream is shown at the end.
#   scripts/demo-fax.sh [--interactive] [A|B]      (model variant, default A)
# scripts/demo.sh calls this script for its fax road.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
interactive=0
if [ "${1:-}" = --interactive ]; then
  interactive=1
  shift
fi
variant=${1:-A}
export KV_BUILD=$root/build
export WINEPREFIX=$KV_BUILD/wineprefix WINEDEBUG=-all WINEARCH=win32

log=$KV_BUILD/demo-fax-build.log
mkdir -p "$KV_BUILD"
echo "demo-fax: building (log in $log)"
{
  bash scripts/setup.sh
  cmake --preset win32 && cmake --build --preset win32 -j4
  cmake --preset win32-test && cmake --build --preset win32-test -j4 --target kvhost fax_demo_driver
} >"$log" 2>&1 || { echo "demo-fax: build failed, see $log"; tail -n 20 "$log"; exit 1; }

out=$(mktemp)
trap 'rm -f "$out"' EXIT
bin=$root/build/win32-test/bin
job=(wine "$bin/kvhost.exe" job --variant "$variant" --addon-dir "$root/build/win32/bin"
  --job-mode fax --owner "José" --resolution 1 --tx-report 1 --tx-header 1 --clock 9:05:07
  --document "Relatório.doc" --out "$out")

# Runs the job; the demo's user drives its dialogs unless they are left to the person at the
# display. Both must succeed.
run_job() {
  if [ "$1" = 1 ]; then
    "${job[@]}"
    return
  fi
  "${job[@]}" &
  local host=$!
  local rc=0
  wine "$bin/fax_demo_driver.exe" --gtest_brief=1 || rc=$?
  wait "$host" || rc=$?
  return "$rc"
}

echo "Fax job through KV${variant}UI.DLL and KV${variant}REN.DLL: speed dial 12; relay send"
echo "through station 5 to destinations 1, 2 and 10; secure send to mailbox 200 with an F"
echo "code; scheduled at 09:05. Shown: <CR> = carriage return, <LF> = line feed."
if [ "$interactive" = 1 ]; then
  [ -n "${DISPLAY:-}" ] || { echo "demo-fax: --interactive needs a DISPLAY"; exit 1; }
  KV_SHOW=1 bash scripts/with-display.sh bash -c "$(declare -p job out bin); $(declare -f run_job); run_job 1"
else
  bash scripts/with-display.sh bash -c "$(declare -p job out bin); $(declare -f run_job); run_job 0"
fi
echo "---"
iconv -f WINDOWS-1252 -t UTF-8 <"$out" | perl -pe 's/\r/<CR>/g; s/\n/<LF>\n/'
