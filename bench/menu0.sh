#!/usr/bin/env bash
# Runs menu 0 on the example with every section answered yes, several times,
# and prints the CPU milliseconds per run (user + system of the program).
#   bash bench/menu0.sh [runs]      (default 10; builds Release first)
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-10}
. "$top/bench/cputime.sh"
Benchsetup
Benchexample
# every phase; G tables on 6 x 11 points, 30 reactions linearised with two
# error tables, both fluid sections, V tables on 6 x 11 points
answers='0\n\n\nyes\n0\n50\n10\n0\n2\n5\nyes\n5\n500\n1\n300\n100\n5\n2\n2\n4\n7\n0\n'
answers+='yes\n300\n50\n10\n1\n1\n9\n300\n50\n10\n1\n1\n9\n'
answers+='yes\n300\n50\n10\n1\n1\n9\n300\n50\n10\n1\n1\n9\n'
answers+='yes\n0\n50\n10\n0\n2\n5\nno\nyes\n'
printf "$answers" >"$work/stdin"
cd "$work"
Cputime "$top/build-release/korvandell" "$runs" "menu 0, every section"
