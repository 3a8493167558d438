#!/usr/bin/env bash
# Installs the Debian packages the game needs, and only those that are missing. Sourced by run.sh
# (`keyhole_install_deps game`: what builds and runs the game) and test.sh (`keyhole_install_deps
# all`: the game's packages and the test tools); uses sudo only when not run as root.
keyhole_game_packages=(
  build-essential cmake pkg-config ccache
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core fonts-noto-color-emoji
  nlohmann-json3-dev libcurl4-openssl-dev libssl-dev
  xdg-utils
)
keyhole_test_packages=(
  binutils clang clang-format
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb
)

keyhole_install_deps() {
  local packages=("${keyhole_game_packages[@]}")
  if [ "${1:-all}" = all ]; then
    packages+=("${keyhole_test_packages[@]}")
  fi
  local missing=() p
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  echo "installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  # apt's own output is shown only when it fails (sudo still asks on the terminal).
  local log
  log=$(mktemp)
  if ! { "${sudo[@]}" apt-get update && "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; } \
    >"$log" 2>&1; then
    cat "$log"
    rm -f "$log"
    echo "could not install: ${missing[*]}"
    return 1
  fi
  rm -f "$log"
}
