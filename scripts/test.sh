#!/usr/bin/env bash
# Installs what is missing, builds everything with the tests under ASan and UBSan, runs ctest.
# Build and run are the "test" presets of CMakePresets.json. When a test fails, the files that
# explain it (screens, screenshots, the program's output, the files it wrote) are in build-test/kept.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
vintor_install test
jobs="$(nproc)"
cmake --preset test >/dev/null
cmake --build --preset test -j"$jobs"
status=0
ctest --preset test -j"$jobs" || status=$?
kept="$PWD/build-test/kept"
if [ "$status" -ne 0 ] && [ -d "$kept" ] && [ -n "$(ls -A "$kept")" ]; then
  echo "The failed tests kept what explains them in $kept:"
  for folder in "$kept"/*; do echo "  $(basename "$folder"): $(cd "$folder" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')"; done
fi
exit "$status"
