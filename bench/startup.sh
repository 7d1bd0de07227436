#!/usr/bin/env bash
# Runs the program on the example up to its first question, where it is
# killed, several times, and prints the CPU milliseconds per run (user +
# system of the program): the cost of the start-up alone.
#   bash bench/startup.sh [runs]    (default 10; builds Release first)
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-10}
. "$top/bench/cputime.sh"
Benchsetup
Benchexample
printf 'kill\n' >"$work/stdin"
cd "$work"
Cputime "$top/build-release/korvandell" "$runs" "start-up to the first question"
