# Sourced by the menu benchmarks, after they set top (the checkout).
# Benchsetup builds the Release program and makes the work folder $work,
# removed on exit.
Benchsetup() {
  cmake -S "$top" -B "$top/build-release" -DCMAKE_BUILD_TYPE=Release -DKD_TESTS=OFF >/dev/null
  cmake --build "$top/build-release" --target korvandell -j "$(nproc)" >/dev/null
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# Benchexample puts the example's dataset and datafile 1 in $work, with the
# preferences that choose that datafile.
Benchexample() {
  cp "$top/examples/first-run/kdds.txt" "$top/examples/first-run/kdd1.txt" "$work/"
  printf 'newmessages no\ndatasuffix 1\n' >"$work/kdprefs.txt"
}

# Cputime PROGRAM RUNS LABEL runs PROGRAM in the current folder on its file
# stdin RUNS times, removing the output files before each run, and prints after
# LABEL the CPU milliseconds (user + system of the program) per run and, where
# valgrind is installed, the instructions of one run as callgrind counts them:
# stable on a shared machine, where CPU time is not.
Cputime() {
  local program=$1 runs=$2 label=$3 total=0 t i count line
  for ((i = 1; i <= runs; i++)); do
    rm -f kdo1.txt kddr.txt kdlog.txt
    # The children's usage is read before and after the run: python3 may be a
    # wrapper whose own children are already counted when the script starts.
    t=$( { /usr/bin/env python3 - "$program" <<'PY'
import os, subprocess, sys
before = os.times()
with open('stdin', 'rb') as f:
    subprocess.run([sys.argv[1]], stdin=f, stdout=subprocess.DEVNULL, check=True)
after = os.times()
print((after.children_user - before.children_user +
       after.children_system - before.children_system) * 1000)
PY
    } )
    total=$(python3 -c "print($total + $t)")
  done
  line=$(python3 -c "print('$label: %.1f CPU ms per run (%d runs)' % ($total / $runs, $runs))")
  if command -v valgrind >/dev/null; then
    rm -f kdo1.txt kddr.txt kdlog.txt
    count=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" <stdin 2>&1 >/dev/null |
      sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p')
    [ -n "$count" ] && line+=$(python3 -c "print(', %.1f M instructions' % ($count / 1e6))")
  fi
  echo "$line"
}
