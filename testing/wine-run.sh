#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's prefix (CTest's emulator for the
# win32-test tree). scripts/test.sh starts the virtual display and the wineserver first.
here=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-${KV_BUILD:-$here/build}/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEARCH=win32
exec wine "$@"
