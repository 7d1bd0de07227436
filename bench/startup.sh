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
cp "$top/examples/first-run/kdds.txt" "$top/examples/first-run/kdd1.txt" "$work/"
printf 'newmessages no\ndatasuffix 1\n' >"$work/kdprefs.txt"
printf 'kill\n' >"$work/stdin"
cd "$work"
Cputime "$top/build-release/korvandell" "$runs" "start-up to the first question"
