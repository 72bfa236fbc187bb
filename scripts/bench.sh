#!/usr/bin/env bash
# Builds the optimised benchmark tree and runs every benchmark program in it (not part of
# the test pass): scripts/bench.sh [name-filter]. Each program reports ratios against a
# floor it measures in the same run; e.g. `scripts/bench.sh kvdir` gives kvdir's check and
# list of a 10 MB directory against the store's listing (x_store_list, to stay under 10) and
# its import and export of 25,000 to 100,000 rows (us_per_row and the fitted complexity).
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
exit $status
