#!/usr/bin/env bash
# Installs what a fresh machine lacks, builds with sanitizers and runs every test.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
missing=()
command -v cmake >/dev/null || missing+=(cmake)
command -v g++ >/dev/null || missing+=(g++)
[ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -q && apt-get install -y -q "${missing[@]}"
fi
cmake -S "$top" -B "$top/build-test" -DCMAKE_BUILD_TYPE=Debug -DKD_SANITIZE=ON
cmake --build "$top/build-test" -j "$(nproc)"
cd "$top/build-test"
ctest --output-on-failure -j "$(nproc)"
