#!/usr/bin/env bash
# Runs a command with a virtual X display and a warm wineserver for the project's prefix,
# then stops both: scripts/with-display.sh ctest --test-dir build/win32-test -R name
# With KV_SHOW=1 and a DISPLAY already set, the command runs on that display instead.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export KV_BUILD=${KV_BUILD:-$root/build}
export WINEPREFIX=${WINEPREFIX:-$KV_BUILD/wineprefix} WINEDEBUG=${WINEDEBUG:--all} WINEARCH=win32
logs=$KV_BUILD/test-logs
mkdir -p "$logs"

xvfb_pid=
if [ "${KV_SHOW:-0}" != 1 ] || [ -z "${DISPLAY:-}" ]; then
  dfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dfile" >"$logs/xvfb.log" 2>&1 &
  xvfb_pid=$!
  display_no=
  for _ in $(seq 100); do
    display_no=$(head -n 1 "$dfile" 2>/dev/null)
    [ -n "$display_no" ] && break
    sleep 0.1
  done
  rm -f "$dfile"
  if [ -z "$display_no" ]; then
    echo "with-display: the virtual display did not start" >&2
    kill "$xvfb_pid" 2>/dev/null
    exit 1
  fi
  export DISPLAY=:$display_no
fi

# The wineserver must start after the display exists. Wine's own background programs are
# started here with their output detached, so they do not hold a test runner's pipes open.
wineserver -k 2>/dev/null
wineserver -p
wine wineboot </dev/null >/dev/null 2>&1

"$@"
rc=$?

wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
if [ -n "$xvfb_pid" ]; then
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
fi
exit $rc
