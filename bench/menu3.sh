#!/usr/bin/env bash
# Runs menu 3 on the example as its script answers it (every phase, a fluid of
# x(CO2) 0.4 in excess, 400-800 degrees C and 1-8 kbar, the Schreinemakers
# analysis) several times, and prints the CPU milliseconds per run (user +
# system of the program).
#   bash bench/menu3.sh [runs]      (default 10; builds Release first)
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-10}
. "$top/bench/cputime.sh"
Benchsetup
Benchexample
# menu 3, the dataset's own name, P and T for the feldspar's activities,
# nothing else in excess, no more calculations, all done
printf '3\n\n5\n500\n\nno\nyes\n' >"$work/stdin"
cd "$work"
Cputime "$top/build-release/korvandell" "$runs" "menu 3 on the example"
