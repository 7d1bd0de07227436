#!/usr/bin/env bash
# Builds korvandell as users run it (Release) in build-release/.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/build-release" -DCMAKE_BUILD_TYPE=Release -DKD_TESTS=OFF >/dev/null
cmake --build "$top/build-release" --target korvandell -j "$(nproc)" >/dev/null
