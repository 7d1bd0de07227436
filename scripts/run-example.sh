#!/usr/bin/env bash
# Builds korvandell (Release) and runs it in the bundled example folder.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/build-release.sh"
cd "$top/examples/first-run"
exec "$top/build-release/korvandell"
