#!/usr/bin/env bash
# Runs the fuzz targets of the sanitizer tree for longer than the test pass does:
#   scripts/fuzz.sh NAME [seconds]                 one target (default 60 seconds)
#   scripts/fuzz.sh --all MINUTES [--cores N] [--only A,B,...]
#                                                  every target (or those named) at once,
#                                                  then a table
# Builds native-san (clang, ASan + UBSan, real libFuzzer), copies each target's seed corpus
# (the folder its NAME_corpus test replays) into build/fuzz/NAME/corpus and fuzzes on that
# copy, so the seeds in the tree stay as they are. A dictionary SEEDS.dict and extra
# libFuzzer options SEEDS.options beside the seed folder are used when present. Findings
# (crash-, leak-, timeout- and oom- files) land in build/fuzz/NAME/.
#
# --all runs one libFuzzer worker per core it may use: N from --cores, else KV_FUZZ_CORES,
# else nproc. The cores are shared out among the targets (at least one each); with fewer
# cores than targets the targets run in rounds that share the minutes. Every target keeps
# going after a finding. The table lists per target the executions, executions per second
# (in all and per worker), coverage (edges), corpus size and findings; it is also written
# to build/fuzz/summary.txt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

usage() {
  echo "usage: scripts/fuzz.sh NAME [seconds] | scripts/fuzz.sh --all MINUTES [--cores N] [--only A,B]" >&2
  exit 2
}
[ $# -ge 1 ] || usage

bash scripts/setup.sh >/dev/null
cmake --preset native-san >/dev/null

# Every fuzz target's name (its replay test is NAME_corpus).
target_names() {
  ctest --test-dir build/native-san -N -R '_corpus$' | sed -nE 's/.*Test +#[0-9]+: (.*)_corpus$/\1/p'
}

# Every fuzz target with its seed folder, one "name seeds" per line (once built).
targets_json() {
  ctest --test-dir build/native-san -R '_corpus$' --show-only=json-v1 |
    python3 -c 'import json,sys
for t in json.load(sys.stdin)["tests"]:
    if "command" not in t: continue
    print(t["name"][:-len("_corpus")], t["command"][-1])'
}

# Prepares build/fuzz/NAME and prints the extra options (dictionary, options file).
prepare() {
  local name=$1 seeds=$2 work=build/fuzz/$1
  rm -rf "$work"
  mkdir -p "$work/corpus"
  cp -r "$seeds"/. "$work/corpus/"
  local opts=()
  [ -f "$seeds.dict" ] && opts+=("-dict=$seeds.dict")
  [ -f "$seeds.options" ] && opts+=($(cat "$seeds.options"))
  echo "${opts[@]+"${opts[@]}"}"
}

binary_of() {
  find build/native-san -type f -name "$1" -perm -u+x | head -n 1
}

if [ "$1" != "--all" ]; then
  name=$1
  seconds=${2:-60}
  cmake --build --preset native-san -j 4 --target "$name"
  seeds=$(targets_json | awk -v n="$name" '$1 == n { print $2 }')
  binary=$(binary_of "$name")
  if [ -z "$seeds" ] || [ -z "$binary" ]; then
    echo "fuzz: no fuzz target named $name" >&2
    exit 2
  fi
  work=build/fuzz/$name
  read -r -a extra <<<"$(prepare "$name" "$seeds")"
  echo "fuzz: $name for ${seconds}s on a copy of $seeds"
  exec "$binary" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/" \
    ${extra[@]+"${extra[@]}"} "$work/corpus"
fi

shift
minutes=${1:-}
[[ "$minutes" =~ ^[0-9]+$ ]] && [ "$minutes" -gt 0 ] || usage
shift
cores=${KV_FUZZ_CORES:-$(nproc)}
only=
while [ $# -gt 0 ]; do
  case $1 in
    --cores) cores=${2:?}; shift 2 ;;
    --only) only=,${2:?},; shift 2 ;;
    *) usage ;;
  esac
done
[[ "$cores" =~ ^[0-9]+$ ]] && [ "$cores" -gt 0 ] || usage

mapfile -t names < <(target_names)
cmake --build --preset native-san -j 4 --target "${names[@]}"
mapfile -t lines < <(targets_json)
if [ -n "$only" ]; then
  kept=()
  for l in "${lines[@]}"; do [[ $only == *",${l%% *},"* ]] && kept+=("$l"); done
  [ ${#kept[@]} -gt 0 ] || { echo "fuzz: no target named in --only" >&2; exit 2; }
  lines=("${kept[@]}")
fi
names=()
for l in "${lines[@]}"; do names+=("${l%% *}"); done
count=${#names[@]}
rounds=$(((count + cores - 1) / cores))
per_round=$(((count + rounds - 1) / rounds))
seconds=$((minutes * 60 / rounds))
echo "fuzz: ${count} targets, ${cores} cores, ${rounds} round(s) of ${seconds}s" \
  "($(date -u +%H:%M:%S) UTC)"

run_round() {
  local first=$1 n=$2 k pids=()
  local workers_total=$cores
  for ((k = first; k < first + n; k++)); do
    local name=${names[k]} seeds=${lines[k]#* }
    # The cores shared out: the first targets of the round get the remainder.
    local w=$((workers_total / n + (k - first < workers_total % n ? 1 : 0)))
    [ "$w" -ge 1 ] || w=1
    local work=build/fuzz/$name extra binary
    binary=$root/$(binary_of "$name")
    read -r -a extra <<<"$(prepare "$name" "$seeds")"
    echo "$w" >"$work/workers"
    (
      cd "$work"
      start=$(date +%s)
      "$binary" -fork="$w" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -max_total_time="$seconds" -artifact_prefix="$root/$work/" \
        ${extra[@]+"${extra[@]}"} corpus >log.txt 2>&1 || true
      echo $(($(date +%s) - start)) >elapsed
    ) &
    pids+=($!)
  done
  wait "${pids[@]}"
}

for ((r = 0; r < rounds; r++)); do
  first=$((r * per_round))
  n=$((count - first < per_round ? count - first : per_round))
  run_round "$first" "$n"
done

summary=build/fuzz/summary.txt
{
  printf '%-24s %7s %14s %9s %9s %7s %8s %8s\n' target workers executions exec/s \
    "exec/s/w" cov corpus findings
  for name in "${names[@]}"; do
    work=build/fuzz/$name
    # The last status line of fork mode: "#N: cov: C ft: F corp: K exec/s E ...".
    stat=$(grep -aE '^#[0-9]+: cov: ' "$work/log.txt" | tail -n 1 || true)
    execs=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$stat")
    cov=$(sed -E 's/.* cov: ([0-9]+).*/\1/' <<<"$stat")
    corp=$(sed -E 's/.* corp: ([0-9]+).*/\1/' <<<"$stat")
    elapsed=$(cat "$work/elapsed")
    workers=$(cat "$work/workers")
    findings=$(find "$work" -maxdepth 1 -type f \
      \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
    [ -n "$execs" ] || execs=0
    rate=$((elapsed > 0 ? execs / elapsed : 0))
    printf '%-24s %7s %14s %9s %9s %7s %8s %8s\n' "$name" "$workers" "$execs" "$rate" \
      "$((rate / workers))" "${cov:-?}" "${corp:-?}" "$findings"
  done
} | tee "$summary"
echo "fuzz: done $(date -u +%H:%M:%S) UTC; logs and findings in build/fuzz/NAME/"
if grep -qE ' [1-9][0-9]*$' "$summary"; then exit 1; fi
