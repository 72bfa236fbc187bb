#!/usr/bin/env bash
# The road of a fax job, end to end: `kvhost job` prints a fax job through the UI add-on
# KV<v>UI.DLL, whose print-time handler shows the recipient dialog and the confirmation, and
# then through the render add-on KV<v>REN.DLL, which writes the recipients as PJL. Two roads:
#  - typed (the default): three recipients typed in, two of them with communication settings
#    (relay send; secure send with an F code), and the send scheduled at 09:05;
#  - --import: "Importar para Lista" starts the import program KV<v>IMP.EXE (a process of its
#    own), which takes the rows of scripts/demo-import.csv by their headings, has them
#    confirmed and hands them back through a result file in the user's temporary folder.
# The dialogs of both programs are driven by the demo's user (fax_demo_driver.exe) on a
# virtual display; with --interactive they are left to you on the display in DISPLAY. The
# job stream is shown at the end.
#   scripts/demo-fax.sh [--interactive] [--import] [A|B]      (model variant, default A)
# scripts/demo.sh calls this script for both roads.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
interactive=0 import=0
while [ $# -gt 0 ]; do
  case $1 in
    --interactive) interactive=1 ;;
    --import) import=1 ;;
    *) break ;;
  esac
  shift
done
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
said=$(mktemp)
trap 'rm -f "$out" "$said"' EXIT
bin=$root/build/win32-test/bin
csv=$root/scripts/demo-import.csv
if [ "$import" = 1 ]; then
  job_options=(--clock 10:30:00 --document "Tabela de preços.xls")
  driver=(--import "$(winepath -w "$csv" 2>/dev/null)")
else
  job_options=(--clock 9:05:07 --document "Relatório.doc")
  driver=()
fi
job=(wine "$bin/kvhost.exe" job --variant "$variant" --addon-dir "$root/build/win32/bin"
  --job-mode fax --owner "José" --resolution 1 --tx-report 1 --tx-header 1 "${job_options[@]}"
  --out "$out")

# Runs the job; the demo's user drives the dialogs unless they are left to the person at the
# display. Both must succeed. What kvhost says is kept in $said: it writes the Windows code
# page, which is shown converted to the terminal's UTF-8.
run_job() {
  if [ "$1" = 1 ]; then
    "${job[@]}" >"$said" 2>&1
    return
  fi
  "${job[@]}" >"$said" 2>&1 &
  local host=$!
  local rc=0
  wine "$bin/fax_demo_driver.exe" "${driver[@]}" || rc=$?
  wait "$host" || rc=$?
  return "$rc"
}

if [ "$import" = 1 ]; then
  echo "Fax job through KV${variant}UI.DLL, recipients imported by KV${variant}IMP.EXE from"
  echo "scripts/demo-import.csv:"
  iconv -f WINDOWS-1252 -t UTF-8 <"$csv" | sed 's/^/  /'
else
  echo "Fax job through KV${variant}UI.DLL and KV${variant}REN.DLL; the job's owner is José."
fi
if [ "$interactive" = 1 ]; then
  [ -n "${DISPLAY:-}" ] || { echo "demo-fax: --interactive needs a DISPLAY"; exit 1; }
  if [ "$import" = 1 ]; then
    echo "On your display: in \"Destinatário do Fax\" click \"Importar para Lista\"; in the import"
    echo "program choose \"Valores Separados por Vírgulas (CSV)\", tick the headings box, click OK"
    echo "and open scripts/demo-import.csv; choose the recipients, click \"Para ->\" and OK, and"
    echo "confirm. Back in the recipient dialog click OK, then OK in the confirmation."
  else
    echo "On your display: in \"Destinatário do Fax\" type a name and a fax number, click"
    echo "\"Adicionar\" for each recipient (\"Configuração...\" edits the selected one's"
    echo "communication settings), then OK; in the confirmation choose when to send and click"
    echo "OK. Cancel in either dialog cancels the job."
  fi
  KV_SHOW=1 bash scripts/with-display.sh bash -c "$(declare -p job out said bin driver); $(declare -f run_job); run_job 1" ||
    { echo "demo-fax: the job did not complete"; exit 1; }
else
  echo "The demo's user drives the dialogs on a virtual display:"
  bash scripts/with-display.sh bash -c "$(declare -p job out said bin driver); $(declare -f run_job); run_job 0" ||
    { echo "demo-fax: the job did not complete"; iconv -f WINDOWS-1252 -t UTF-8 <"$said"; exit 1; }
fi
echo "The host stand-in printed the job:"
# (Wine's own note about the Z: drive's volume label, harmless, is left out.)
iconv -f WINDOWS-1252 -t UTF-8 <"$said" | grep -v 'Read access denied for device' | sed 's/^/  /'
echo "The render add-on wrote (<CR> = carriage return, <LF> = line feed):"
echo "---"
iconv -f WINDOWS-1252 -t UTF-8 <"$out" | perl -pe 's/\r/<CR>/g; s/\n/<LF>\n/'
