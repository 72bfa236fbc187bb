#!/usr/bin/env bash
# Runs one fuzz target of the sanitizer tree for longer than the test pass does:
#   scripts/fuzz.sh NAME [seconds]      (default 60 seconds)
# Builds native-san (clang, ASan + UBSan, real libFuzzer), copies the target's seed corpus
# (the folder its NAME_corpus test replays) into build/fuzz/NAME/corpus and fuzzes on that
# copy, so the seeds in the tree stay as they are. Crashes land in build/fuzz/NAME/.
set -euo pipefail
name=${1:?usage: scripts/fuzz.sh NAME [seconds]}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh >/dev/null
cmake --preset native-san >/dev/null
cmake --build --preset native-san -j 4 --target "$name"

# The seed corpus is the last argument of the target's replay test.
seeds=$(ctest --test-dir build/native-san -R "^${name}_corpus\$" --show-only=json-v1 |
  python3 -c 'import json,sys; t=json.load(sys.stdin)["tests"]; print(t[0]["command"][-1] if t else "")')
binary=$(find build/native-san -type f -name "$name" -perm -u+x | head -n 1)
if [ -z "$seeds" ] || [ -z "$binary" ]; then
  echo "fuzz: no fuzz target named $name" >&2
  exit 2
fi

work=build/fuzz/$name
rm -rf "$work/corpus"
mkdir -p "$work/corpus"
cp -r "$seeds"/. "$work/corpus/"
echo "fuzz: $name for ${seconds}s on a copy of $seeds"
"$binary" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus"
