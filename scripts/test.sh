#!/usr/bin/env bash
# The one test command: installs what is missing, builds every tree, runs the native tests
# (plain and under AddressSanitizer + UndefinedBehaviorSanitizer), the deliverables' PE
# checks, and every Windows test under Wine on a virtual display. Non-zero on any failure.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
export KV_BUILD=$root/build
export WINEPREFIX=$KV_BUILD/wineprefix WINEDEBUG=-all WINEARCH=win32
jobs=$(nproc)

bash scripts/setup.sh || { echo "test: setup failed"; exit 1; }

failed=0
summary=()
log_dir=$KV_BUILD/test-logs
mkdir -p "$log_dir"

step() {  # step NAME COMMAND...: runs and records a build step
  local name=$1; shift
  echo "== $name"
  if ! "$@"; then
    echo "test: $name FAILED"
    failed=1
    summary+=("$name: FAILED")
    return 1
  fi
}

run_ctest() {  # run_ctest TREE [ctest args]: runs one tree's tests and keeps its closing line
  local tree=$1; shift
  echo "== tests: $tree"
  local runner=()
  [ "$tree" = win32-test ] && runner=(bash scripts/with-display.sh)
  "${runner[@]}" ctest --test-dir "build/$tree" --output-on-failure --no-tests=error "$@" 2>&1 \
    | tee "$log_dir/$tree.log"
  local rc=${PIPESTATUS[0]}
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of' "$log_dir/$tree.log" | tail -n 1)
  summary+=("$tree: ${line:-no result}")
  [ "$rc" -eq 0 ] || failed=1
}

for tree in native native-san win32; do
  step "configure $tree" cmake --preset "$tree" >/dev/null &&
    step "build $tree" cmake --build --preset "$tree" -j "$jobs" ||
    continue
done
# The Windows tests load the deliverables of the win32 tree.
step "configure win32-test" cmake --preset win32-test >/dev/null &&
  step "build win32-test" cmake --build --preset win32-test -j "$jobs"

[ -f build/native/CTestTestfile.cmake ] && run_ctest native -j "$jobs"
[ -f build/native-san/CTestTestfile.cmake ] && ASAN_OPTIONS=detect_leaks=1 run_ctest native-san -j "$jobs"
[ -f build/win32/CTestTestfile.cmake ] && run_ctest win32 -j "$jobs"

if [ -f build/win32-test/CTestTestfile.cmake ]; then
  # Tests that show dialogs run one at a time (RUN_SERIAL); the others in parallel.
  run_ctest win32-test -j 4
fi

# The demo's two print-time roads as a viewer reads them: the owner in the terminal's
# encoding, the job's PJL (with the imported recipients for the import road), and no
# test-runner lines.
demo_check() {
  local fax=$log_dir/demo-fax.log imp=$log_dir/demo-import.log
  echo "== demo: fax and import roads"
  if bash scripts/demo-fax.sh >"$fax" 2>&1 &&
    grep -q "owner 'José'" "$fax" && grep -q 'ACCTUSER="@José"' "$fax" &&
    bash scripts/demo-fax.sh --import >"$imp" 2>&1 &&
    grep -q 'FAXNUM = (21)3333-1000{20}{30}' "$imp" && grep -q 'FAXNUM = (11)4004-3000' "$imp" &&
    ! grep -qE 'Running main|\[ +PASSED|\[=+\]|Read access denied' "$fax" "$imp"; then
    summary+=("demo: 100% tests passed, 0 tests failed out of 1")
  else
    echo "test: the demo's roads did not print as they should (see $fax and $imp)"
    tail -n 20 "$fax" "$imp"
    summary+=("demo: 0% tests passed, 1 tests failed out of 1")
    failed=1
  fi
}
[ -f build/win32-test/CTestTestfile.cmake ] && demo_check

echo
echo "== summary"
printf '%s\n' "${summary[@]}"
total_pass=0 total_fail=0
for s in "${summary[@]}"; do
  if [[ $s =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
    total_fail=$((total_fail + BASH_REMATCH[1]))
    total_pass=$((total_pass + BASH_REMATCH[2] - BASH_REMATCH[1]))
  fi
done
echo "total: $total_pass passed, $total_fail failed"
exit $failed
