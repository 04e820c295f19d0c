#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Sourced by run.sh and test.sh; "build" or "test" selects the set.
set -euo pipefail

vintor_packages_build=(
  cmake g++ make pkg-config binutils
  libncurses-dev libx11-dev libcairo2-dev libpixman-1-dev libfontconfig-dev fonts-liberation2
  libasmjit-dev libunwind-dev
)
vintor_packages_test=(
  libgtest-dev libgmock-dev libbenchmark-dev clang
  tmux xvfb xdotool x11-apps imagemagick
  python3 python3-dbfread python3-dbf procps
)

vintor_install() {
  local wanted=("${vintor_packages_build[@]}")
  if [ "${1:-build}" = test ]; then wanted+=("${vintor_packages_test[@]}"); fi
  local missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing Debian packages: ${missing[*]}" >&2
    echo "install them as root:  apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}
