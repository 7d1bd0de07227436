#!/usr/bin/env bash
# Installs what a fresh machine lacks, builds the program as users build it and
# with sanitizers, and runs every test: the sanitizer build's, and a few
# transcripts through the users' program.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
missing=()
command -v cmake >/dev/null || missing+=(cmake)
command -v g++ >/dev/null || missing+=(g++)
[ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -q && apt-get install -y -q "${missing[@]}"
fi
bash "$top/scripts/build-release.sh"
cmake -S "$top" -B "$top/build-test" -DCMAKE_BUILD_TYPE=Debug -DKD_SANITIZE=ON \
  -DKD_RELEASE_PROGRAM="$top/build-release/korvandell"
cmake --build "$top/build-test" -j "$(nproc)"
cd "$top/build-test"
ctest --output-on-failure -j "$(nproc)"
