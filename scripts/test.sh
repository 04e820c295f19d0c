#!/usr/bin/env bash
# Installs what is missing, builds everything with the tests under ASan and UBSan, runs ctest.
# Build and run are the "test" presets of CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
vintor_install test
jobs="$(nproc)"
cmake --preset test >/dev/null
cmake --build --preset test -j"$jobs"
ctest --preset test -j"$jobs"
