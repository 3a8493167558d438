#!/usr/bin/env bash
# Fails when a tracked C++ file differs from the tree's .clang-format style, naming each such file.
# Format a file with `clang-format -i FILE`.
set -uo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed"
  exit 1
fi
total=$(git ls-files '*.cpp' '*.h' | wc -l)
# Each file on its own, in parallel; a file that needs formatting prints its name.
bad=$(git ls-files -z '*.cpp' '*.h' |
  xargs -0 -P"$(nproc)" -n1 sh -c 'clang-format --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' _ | sort)
if [ -n "$bad" ]; then
  echo "check-format: $(wc -l <<<"$bad") of $total files are not formatted (clang-format -i FILE):"
  sed 's/^/  /' <<<"$bad"
  exit 1
fi
echo "check-format: $total files formatted"
