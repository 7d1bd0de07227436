# Sourced by the menu benchmarks, after they set top (the checkout).
# Benchsetup builds the Release program and makes the work folder $work,
# removed on exit.
Benchsetup() {
  cmake -S "$top" -B "$top/build-release" -DCMAKE_BUILD_TYPE=Release -DKD_TESTS=OFF >/dev/null
  cmake --build "$top/build-release" --target korvandell -j "$(nproc)" >/dev/null
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# Cputime PROGRAM RUNS LABEL runs PROGRAM in
# the current folder on its file stdin RUNS times, removing the output files
# before each run, and prints the CPU milliseconds (user + system of the
# program) per run after LABEL.
Cputime() {
  local program=$1 runs=$2 label=$3 total=0 t i
  for ((i = 1; i <= runs; i++)); do
    rm -f kdo1.txt kddr.txt kdlog.txt
    t=$( { /usr/bin/env python3 - "$program" <<'PY'
import os, subprocess, sys
with open('stdin', 'rb') as f:
    subprocess.run([sys.argv[1]], stdin=f, stdout=subprocess.DEVNULL, check=True)
t = os.times()
print((t.children_user + t.children_system) * 1000)
PY
    } )
    total=$(python3 -c "print($total + $t)")
  done
  python3 -c "print('$label: %.1f CPU ms per run (%d runs)' % ($total / $runs, $runs))"
}
