#!/usr/bin/env bash
# Installs what is missing, builds, and starts the desktop in this terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
vintor_install build
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
cd build/run
# An input file of type exe opens the desktop; the program itself is the default one.
exec ./vintor64 -ovintor64.out -ivintor64.exe "$@"
