#!/usr/bin/env bash
# Installs what is missing, builds, and starts the desktop in this terminal.
# The build is the "run" preset of CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
vintor_install build
cmake --preset run >/dev/null
cmake --build --preset run -j"$(nproc)"
cd build/run
# An input file of type exe opens the desktop; the program itself is the default one.
exec ./vintor64 -ovintor64.out -ivintor64.exe "$@"
