#!/usr/bin/env bash
# Sets up what is missing, builds the game and its levels (no tests, no benchmarks, optimised) in
# build-game/ and starts it in a window. Arguments go to the game (for example: ./run.sh --level 3).
# The build's own output goes to build-game/build.log and is shown only when the build fails.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-deps.sh
keyhole_install_deps game

dir=build-game
log=$dir/build.log
mkdir -p "$dir"
building() { [ -t 2 ] && printf 'run.sh: building the game (log: %s)...' "$log" >&2 || true; }
built() { [ -t 2 ] && printf '\r\033[K' >&2 || true; }
building
if ! {
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DKEYHOLE_TESTS=OFF -DKEYHOLE_BENCH=OFF &&
    cmake --build "$dir" -j"$(nproc)"
} >"$log" 2>&1; then
  built
  tail -n 30 "$log" >&2
  echo "run.sh: the build failed; its whole output is in $log" >&2
  exit 1
fi
built

exec "./$dir/keyhole" "$@"
