#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz/*_fuzz.cpp) with clang into build-fuzz/ and runs them all at
# once for a bounded time each, on a copy of their seed corpora (tests/fuzz/corpus/<name>/) kept in
# the build folder, so the tree is never written to. Fails on any crash, hang, leak or sanitizer
# report, and prints the executions each target made.
#   KEYHOLE_FUZZ_SECONDS   time per target (default 60)
#   KEYHOLE_FUZZ_BUILD     build folder (default build-fuzz)
# Without clang's fuzzer runtime, and no way to install it, the targets are skipped with one line.
set -uo pipefail
cd "$(dirname "$0")/.."

seconds=${KEYHOLE_FUZZ_SECONDS:-60}
build=${KEYHOLE_FUZZ_BUILD:-build-fuzz}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "run_fuzzers: KEYHOLE_FUZZ_SECONDS must be a whole number of seconds, not '$seconds'"
  exit 2
fi

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

# clang and its fuzzer runtime, from Debian when missing.
missing=()
command -v clang++ >/dev/null 2>&1 || missing+=(clang)
if ! compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-$(uname -m).a" >/dev/null; then
  version=$(clang++ --version 2>/dev/null | sed -nE 's/.*clang version ([0-9]+).*/\1/p' | head -1)
  missing+=("libclang-rt-${version:-14}-dev")
fi
if ((${#missing[@]})); then
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo -n)
  echo "run_fuzzers: installing ${missing[*]}"
  if ! { DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" ||
         { "${sudo[@]}" apt-get update && DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y \
             --no-install-recommends "${missing[@]}"; }; } >"${TMPDIR:-/tmp}/keyhole-fuzz-install.log" 2>&1; then
    echo "run_fuzzers: SKIPPED: clang's fuzzer runtime is not installed and could not be (${missing[*]})"
    exit 0
  fi
fi

echo "== fuzz build ($build)"
if ! CC=clang CXX=clang++ cmake -S tests/fuzz -B "$build" -DKEYHOLE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null ||
   ! cmake --build "$build" -j"$(nproc)"; then
  echo "run_fuzzers: the fuzz build failed"
  exit 1
fi

targets=()
for source in tests/fuzz/*_fuzz.cpp; do
  targets+=("$(basename "$source" .cpp)")
done

echo "== fuzzing ${#targets[@]} targets for ${seconds} s each"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
pids=()
for t in "${targets[@]}"; do
  name=${t%_fuzz}
  corpus="$build/corpus/$name"
  artifacts="$build/artifacts/$name/"
  rm -rf "$artifacts"  # only this run's findings
  mkdir -p "$corpus" "$artifacts"
  # New seeds join the copy; what earlier runs found stays in it.
  if [ -d "tests/fuzz/corpus/$name" ]; then
    cp -n tests/fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null
  fi
  # The outer timeout catches a target that hangs outside libFuzzer's own per-input timeout.
  timeout --kill-after=10 $((seconds + 120)) "$build/$t" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" \
    >"$build/$name.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  name=${t%_fuzz}
  log="$build/$name.log"
  wait "${pids[$i]}"
  rc=$?
  runs=$(sed -nE 's/^Done ([0-9]+) runs in ([0-9]+) second.*/\1 runs in \2 s/p' "$log" | tail -1)
  if [ "$rc" -ne 0 ] || [ -z "$runs" ] ||
     grep -qE "ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer" "$log"; then
    echo "FAIL $name (exit $rc): $(grep -m1 -E "ERROR:|runtime error:|==[0-9]+== ?ERROR|deadly signal|timeout" "$log")"
    tail -40 "$log" | sed 's/^/    /'
    ls "$build/artifacts/$name/" 2>/dev/null | sed "s|^|    input kept: $build/artifacts/$name/|"
    failed=$((failed + 1))
  else
    echo "ok   $name: $runs"
  fi
done

if [ "$failed" -ne 0 ]; then
  echo "run_fuzzers: $failed of ${#targets[@]} targets failed"
  exit 1
fi
echo "run_fuzzers: ${#targets[@]} targets clean"
