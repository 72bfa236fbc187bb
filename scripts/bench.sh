#!/usr/bin/env bash
# Builds the optimised benchmark tree and runs every benchmark program in it (not part of
# the test pass): scripts/bench.sh [name-filter]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh >/dev/null
cmake --preset native-bench >/dev/null
cmake --build --preset native-bench -j "$(nproc)"
status=0
while IFS= read -r b; do
  case "$(basename "$b")" in *"${1:-}"*) ;; *) continue ;; esac
  echo "== $(basename "$b")"
  "$b" || status=1
done < <(find build/native-bench -type f -name '*_bench' -perm -u+x | sort)

# The Windows benchmarks: the shipped add-on under Wine on the virtual display.
case directory_dialog_bench in
  *"${1:-}"*)
    cmake --preset win32 >/dev/null
    cmake --build --preset win32 -j4 >/dev/null
    cmake --preset win32-test >/dev/null
    cmake --build --preset win32-test -j4 --target directory_dialog_bench >/dev/null
    echo "== directory_dialog_bench (Wine)"
    bash scripts/with-display.sh bash testing/wine-run.sh \
      build/win32-test/bin/directory_dialog_bench.exe || status=1
    ;;
esac
exit $status
