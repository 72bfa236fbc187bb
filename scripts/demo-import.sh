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
said=$(mktemp)
trap 'rm -f "$out" "$said"' EXIT
bin=$root/build/win32-test/bin
csv=$root/scripts/demo-import.csv
job=(wine "$bin/kvhost.exe" job --variant "$variant" --addon-dir "$root/build/win32/bin"
  --job-mode fax --owner "José" --resolution 1 --tx-report 1 --tx-header 1 --clock 10:30:00
  --document "Tabela de preços.xls" --out "$out")

# Runs the job; the demo's user drives its dialogs and the import program's unless they are
# left to the person at the display. Both must succeed. What kvhost says is kept in $said: it
# writes the Windows code page, shown converted to the terminal's UTF-8.
run_job() {
  if [ "$1" = 1 ]; then
    "${job[@]}" >"$said" 2>&1
    return
  fi
  "${job[@]}" >"$said" 2>&1 &
  local host=$!
  local rc=0
  wine "$bin/fax_demo_driver.exe" --import "$(winepath -w "$csv" 2>/dev/null)" || rc=$?
  wait "$host" || rc=$?
  return "$rc"
}

echo "Fax job through KV${variant}UI.DLL, recipients imported by KV${variant}IMP.EXE from"
echo "scripts/demo-import.csv:"
iconv -f WINDOWS-1252 -t UTF-8 <"$csv" | sed 's/^/  /'
if [ "$interactive" = 1 ]; then
  [ -n "${DISPLAY:-}" ] || { echo "demo-import: --interactive needs a DISPLAY"; exit 1; }
  echo "On your display: in \"Destinatário do Fax\" click \"Importar para Lista\"; in the import"
  echo "program choose \"Valores Separados por Vírgulas (CSV)\", tick the headings box, click OK"
  echo "and open scripts/demo-import.csv; choose the recipients, click \"Para ->\" and OK, and"
  echo "confirm. Back in the recipient dialog click OK, then OK in the confirmation."
  KV_SHOW=1 bash scripts/with-display.sh bash -c "$(declare -p job out said bin csv); $(declare -f run_job); run_job 1" ||
    { echo "demo-import: the job did not complete"; exit 1; }
else
  echo "The demo's user drives both programs' dialogs on a virtual display:"
  bash scripts/with-display.sh bash -c "$(declare -p job out said bin csv); $(declare -f run_job); run_job 0" ||
    { echo "demo-import: the job did not complete"; iconv -f WINDOWS-1252 -t UTF-8 <"$said"; exit 1; }
fi
echo "The host stand-in printed the job:"
# (Wine's own note about the Z: drive's volume label, harmless, is left out.)
iconv -f WINDOWS-1252 -t UTF-8 <"$said" | grep -v 'Read access denied for device' | sed 's/^/  /'
echo "The render add-on wrote (<CR> = carriage return, <LF> = line feed):"
echo "---"
iconv -f WINDOWS-1252 -t UTF-8 <"$out" | perl -pe 's/\r/<CR>/g; s/\n/<LF>\n/'
