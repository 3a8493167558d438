#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, and only those that are
# missing. Sourced by run.sh and test.sh; uses sudo only when not run as root.
keyhole_install_deps() {
  local packages=(
    build-essential cmake pkg-config ccache binutils clang clang-format
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core fonts-noto-color-emoji
    nlohmann-json3-dev libcurl4-openssl-dev libssl-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    xvfb
  )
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
  "${sudo[@]}" apt-get update
  "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}
