#!/usr/bin/env bash
# The main job, end to end: builds the render add-ons and the host stand-in, then prints
# three jobs through kvhost under Wine and shows each job stream the add-on wrote.
# Last, two fax jobs take the road through the UI add-on's print-time dialogs
# (scripts/demo-fax.sh): one with typed recipients, one whose recipients the import program
# takes from a CSV file; driven headless by default, left to you on your display with
# --interactive.
#   scripts/demo.sh [--interactive] [A|B]      (model variant, default A)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
interactive=()
if [ "${1:-}" = --interactive ]; then
  interactive=(--interactive)
  shift
fi
variant=${1:-A}
export KV_BUILD=$root/build
export WINEPREFIX=$KV_BUILD/wineprefix WINEDEBUG=-all WINEARCH=win32

log=$KV_BUILD/demo-build.log
mkdir -p "$KV_BUILD"
echo "demo: building (log in $log)"
{
  bash scripts/setup.sh
  cmake --preset win32 && cmake --build --preset win32 -j4
  cmake --preset win32-test && cmake --build --preset win32-test -j4 --target kvhost
} >"$log" 2>&1 || { echo "demo: build failed, see $log"; tail -n 20 "$log"; exit 1; }

kvhost() {
  bash testing/wine-run.sh build/win32-test/bin/kvhost.exe print --variant "$variant" \
    --addon-dir "$root/build/win32/bin" "$@"
}

# The job stream is 8-bit text in the Windows-1252 code page; it is shown converted to the
# terminal's UTF-8, with every carriage return as <CR> and every line feed as <LF> (the line
# breaks after it), so the two line ends the printer gets can be told apart.
show() {
  iconv -f WINDOWS-1252 -t UTF-8 | perl -pe 's/\r/<CR>/g; s/\n/<LF>\n/'
}

job() {  # job LABEL OPTIONS...
  local label=$1; shift
  echo
  echo "=== $label"
  echo "    kvhost print $(printf '%q ' "$@")"
  echo "---"
  local out
  out=$(mktemp)
  if ! kvhost "$@" --out "$out"; then
    rm -f "$out"
    echo "demo: kvhost failed"
    exit 1
  fi
  show <"$out"
  echo
  rm -f "$out"
}

echo "Render add-on KV${variant}REN.DLL, called by the host stand-in at stages 0 to 3"
echo "(stages 2 and 3 each write the end comment). Shown: <CR> = carriage return,"
echo "<LF> = line feed; text converted from Windows-1252. Times come from the clock."

job "Secure print job (HOLD=STORE with a password), document name from the host job name" \
  --job-mode secure --owner "José" --user-id ana.souza --hold-key 1234 \
  --job-name "Microsoft Word - Relatório anual 2026.doc" --copies 1

job "Sample print job (HOLD=PROOF) with a document name and 3 copies" \
  --job-mode sample --owner "José" --user-id ana.souza --document-name "Proposta comercial" \
  --copies 3 --qty-gate 1

job "Fax job of three recipients: speed-dial, relay send, secure send with F code" \
  --job-mode fax --owner "José" --resolution 2 --tx-report 0 --tx-header 1 --delay 9:05 \
  --monitor 1 --client-job-id 17.4242 --recipients "$root/scripts/demo-recipients.txt"

echo
echo "=== Fax job through the print-time dialogs (recipients, communication settings,"
echo "    confirmation) of the UI add-on, then the render add-on"
bash scripts/demo-fax.sh "${interactive[@]}" "$variant"

echo
echo "=== Fax job whose recipients are imported from a CSV file by the import program,"
echo "    started from the recipient dialog, then confirmed and written as PJL"
bash scripts/demo-fax.sh "${interactive[@]}" --import "$variant"
