#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test: the normal build's tests, then the same
# tests built with AddressSanitizer and UndefinedBehaviorSanitizer (leaks fail), then each
# benchmark briefly. Ends with one line "N passed, N failed" (tests of both builds).
set -uo pipefail
cd "$(dirname "$0")"
source tools/install-deps.sh
keyhole_install_deps all || { echo "test.sh: could not install the packages"; exit 1; }

jobs=$(nproc)
passed=0
failed=0
broken=0
logdir=$(mktemp -d)
trap 'rm -rf "$logdir"' EXIT

# Runs ctest in a build folder and adds its counts to the totals.
run_ctest() {
  local dir=$1 log="$logdir/$(basename "$1").log"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 600 2>&1 | tee "$log"
  local summary total bad
  summary=$(grep -E "tests passed, [0-9]+ tests? failed out of [0-9]+" "$log" | tail -1)
  if [ -z "$summary" ]; then
    echo "test.sh: no test summary from $dir"
    broken=1
    return
  fi
  bad=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$summary")
  total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$summary")
  passed=$((passed + total - bad))
  failed=$((failed + bad))
}

# Builds as much as builds (-k), so one broken target still leaves the other tests to run; a
# test whose program did not build counts as failed.
build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@" || return 2
  cmake --build "$dir" -j"$jobs" -- -k || return 1
}

# Builds one tree and runs its tests; a failed configure leaves nothing to test.
build_and_test() {
  local label=$1 dir=$2
  shift 2
  echo "== ${label}build"
  build "$dir" "$@"
  local status=$?
  if [ "$status" -ne 0 ]; then
    echo "test.sh: the ${label}build failed"
    broken=1
  fi
  if [ "$status" -ne 2 ]; then
    echo "== ${label}tests"
    run_ctest "$dir"
  fi
}

# In CI warnings fail the build, in both trees.
werror=()
if [ -n "${CI:-}" ]; then
  werror=(-DKEYHOLE_WERROR=ON)
fi

# Every tracked C++ file follows .clang-format; a drifted file fails the run (after the tests).
echo "== format"
bash tools/check-format.sh || broken=1

build_and_test "" build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${werror[@]}"

export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
build_and_test "sanitized " build-asan -DCMAKE_BUILD_TYPE=Debug -DKEYHOLE_SANITIZE=ON -DKEYHOLE_BENCH=OFF "${werror[@]}"
unset ASAN_OPTIONS UBSAN_OPTIONS

if [ -x build/bench/keyhole_bench ]; then
  echo "== benchmarks"
  build/bench/keyhole_bench --benchmark_min_time=0.01 || broken=1
fi

# The fuzz targets, each for KEYHOLE_FUZZ_SECONDS (default 60), all at once, in build-fuzz/: a
# crash, hang or sanitizer report fails the run.
echo "== fuzzing"
bash tools/run_fuzzers.sh || broken=1

echo "$passed passed, $failed failed"
if [ "$failed" -ne 0 ] || [ "$broken" -ne 0 ]; then
  exit 1
fi
