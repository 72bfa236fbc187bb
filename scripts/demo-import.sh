#!/usr/bin/env bash
# The road of an import into a fax job, end to end: `kvhost job` prints a fax job through
# the UI add-on KV<v>UI.DLL; in its recipient dialog "Importar para Lista" starts the import
# program KV<v>IMP.EXE (a process of its own), which takes the recipients of a CSV file
# (scripts/demo-import.csv, found by its headings), has them confirmed and hands them back
# through a result file in the user's temporary folder; the recipient dialog lists them,
# the job confirmation shows them, and the render add-on KV<v>REN.DLL writes them as PJL.
# The dialogs of both processes are driven by the demo's user (fax_demo_driver.exe) on a
# virtual display; with --interactive they are left to you on the display in DISPLAY.
#   scripts/demo-import.sh [--interactive] [A|B]      (model variant, default A)
# scripts/demo.sh calls this script for its import road.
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

log=$KV_BUILD/demo-import-build.log
mkdir -p "$KV_BUILD"
echo "demo-import: building (log in $log)"
{
  bash scripts/setup.sh
  cmake --preset win32 && cmake --build --preset win32 -j4
  cmake --preset win32-test && cmake --build --preset win32-test -j4 --target kvhost fax_demo_driver
} >"$log" 2>&1 || { echo "demo-import: build failed, see $log"; tail -n 20 "$log"; exit 1; }

out=$(mktemp)
trap 'rm -f "$out"' EXIT
bin=$root/build/win32-test/bin
csv=$root/scripts/demo-import.csv
job=(wine "$bin/kvhost.exe" job --variant "$variant" --addon-dir "$root/build/win32/bin"
  --job-mode fax --owner "José" --resolution 1 --tx-report 1 --tx-header 1 --clock 10:30:00
  --document "Tabela de preços.xls" --out "$out")

# Runs the job; the demo's user drives its dialogs and the import program's unless they are
# left to the person at the display. Both must succeed.
run_job() {
  if [ "$1" = 1 ]; then
    "${job[@]}"
    return
  fi
  "${job[@]}" &
  local host=$!
  local rc=0
  KV_DEMO_CSV=$(winepath -w "$csv" 2>/dev/null) \
    wine "$bin/fax_demo_driver.exe" --gtest_brief=1 --gtest_filter='FaxDemo.Imports*' || rc=$?
  wait "$host" || rc=$?
  return "$rc"
}

echo "Fax job through KV${variant}UI.DLL, recipients imported by KV${variant}IMP.EXE from"
echo "scripts/demo-import.csv:"
iconv -f WINDOWS-1252 -t UTF-8 <"$csv" | sed 's/^/  /'
echo "Shown: <CR> = carriage return, <LF> = line feed."
if [ "$interactive" = 1 ]; then
  [ -n "${DISPLAY:-}" ] || { echo "demo-import: --interactive needs a DISPLAY"; exit 1; }
  KV_SHOW=1 bash scripts/with-display.sh bash -c "$(declare -p job out bin csv); $(declare -f run_job); run_job 1"
else
  bash scripts/with-display.sh bash -c "$(declare -p job out bin csv); $(declare -f run_job); run_job 0"
fi
echo "---"
iconv -f WINDOWS-1252 -t UTF-8 <"$out" | perl -pe 's/\r/<CR>/g; s/\n/<LF>\n/'
