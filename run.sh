#!/usr/bin/env bash
# Sets up what is missing, builds the game and starts it in a window. Arguments go to the game
# (for example: ./run.sh --level 3).
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-deps.sh
keyhole_install_deps

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display found (DISPLAY and WAYLAND_DISPLAY are unset); the window may not open" >&2
fi
exec ./build/keyhole "$@"
