#!/usr/bin/env bash
# Runs korvandell in a fresh folder with a transcript's input files and typed
# answers, then compares the screen, the exit status and every file the run left
# with the transcript's expected/ folder, byte for byte, the time stamp masked.
# The run's folder sits inside a folder of its own, so that a file written
# above the run's folder is seen too: it is compared as expected/outside/...
# A transcript's outside/ folder holds files put there before the run.
#   run-transcript.sh KORVANDELL TRANSCRIPT_DIR
#   UPDATE=1 run-transcript.sh ...   writes expected/ from the run instead; what
#                                    it writes is what the program printed, not
#                                    what it must print, so it is read line by
#                                    line before it is committed
set -u
# Absolute, since the program runs in a folder of its own.
prog=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
dir=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A name of the run is at most 14 characters, so it can reach no higher than
# the folder just above the run's.
above="$work/above"
run="$above/run"
mkdir -p "$run"
for f in "$dir"/*; do
  name=$(basename "$f")
  case "$name" in stdin|expected|README|outside) continue ;; esac
  cp -R "$f" "$run/"
done
[ -d "$dir/outside" ] && cp -R "$dir/outside/." "$above/"
inputs=$(cd "$run" && find . -type f | sort)

stdin_file=/dev/null
[ -f "$dir/stdin" ] && stdin_file="$dir/stdin"
(cd "$run" && "$prog" <"$stdin_file" >"$work/screen" 2>"$work/stderr")
echo $? >"$work/status"

# hh:mm:ss on dd Mon yyyy
mask() {
  LC_ALL=C sed -E 's/[0-9]{2}:[0-9]{2}:[0-9]{2} on [ 0-9][0-9] [A-Z][a-z]{2} [0-9]{4}/hh:mm:ss on dd Mon yyyy/g' "$1"
}

mkdir "$work/actual"
mask "$work/screen" >"$work/actual/screen"
cp "$work/status" "$work/actual/status"
[ -s "$work/stderr" ] && cp "$work/stderr" "$work/actual/stderr"
(cd "$run" && find . -type f | sort) | while read -r f; do
  if ! grep -qxF "$f" <<<"$inputs" || ! cmp -s "$run/$f" "$dir/$f"; then
    mkdir -p "$work/actual/$(dirname "$f")"
    mask "$run/$f" >"$work/actual/$f"
  fi
done
# Everything above the run's folder that the run made or changed.
(cd "$above" && find . -path ./run -prune -o -type f -print | sort) | while read -r f; do
  if ! cmp -s "$above/$f" "$dir/outside/$f"; then
    mkdir -p "$work/actual/outside/$(dirname "$f")"
    mask "$above/$f" >"$work/actual/outside/$f"
  fi
done

if [ "${UPDATE:-}" = 1 ]; then
  rm -rf "$dir/expected"
  cp -R "$work/actual" "$dir/expected"
  echo "expected output written to $dir/expected"
  {
    echo "REMINDER: these files hold what the program printed, not what it must print."
    echo "Read every line of them against what the program must print (its screen, exit"
    echo "status and files, from the description of the behaviour) before committing them;"
    echo "review the change with: git diff -- $dir/expected"
  } >&2
  exit 0
fi

if diff -r -u -a "$dir/expected" "$work/actual"; then
  exit 0
fi
echo "transcript $(basename "$dir") differs from its expected output (- expected, + actual)"
exit 1
