#!/usr/bin/env bash
# Installs what is missing, builds everything with the tests under ASan and UBSan, runs ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
vintor_install test
jobs="$(nproc)"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DVINTOR_TESTS=ON -DVINTOR_SANITIZE=ON -DVINTOR_BENCH=ON >/dev/null
cmake --build build-test -j"$jobs"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd build-test
ctest --output-on-failure -j"$jobs" --timeout 300
