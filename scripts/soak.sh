#!/usr/bin/env bash
# Soak run of the directory store's kill test: the native kill test with many more kills
# than the test pass gives it (500 by default), each at a random moment of a loop of
# changes, deletions, appends, group changes and conversions. Prints the figures: kills,
# old, new, missing, corrupt, temporaries left.
#   scripts/soak.sh [KILLS]
set -euo pipefail
kills=${1:-500}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh >/dev/null
cmake --preset native >/dev/null
cmake --build --preset native -j 4 --target directory_kill_test
KV_KILLS=$kills build/native/ui/directory/directory_kill_test
