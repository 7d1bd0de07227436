#!/usr/bin/env bash
# Runs korvandell in a fresh folder with a transcript's input files and typed
# answers, then compares the screen, the exit status and every file the run left
# with the transcript's expected/ folder, byte for byte, the time stamp masked.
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

mkdir "$work/run"
for f in "$dir"/*; do
  name=$(basename "$f")
  case "$name" in stdin|expected|README) continue ;; esac
  cp -R "$f" "$work/run/"
done
inputs=$(cd "$work/run" && find . -type f | sort)

stdin_file=/dev/null
[ -f "$dir/stdin" ] && stdin_file="$dir/stdin"
(cd "$work/run" && "$prog" <"$stdin_file" >"$work/screen" 2>"$work/stderr")
echo $? >"$work/status"

# hh:mm:ss on dd Mon yyyy
mask() {
  LC_ALL=C sed -E 's/[0-9]{2}:[0-9]{2}:[0-9]{2} on [ 0-9][0-9] [A-Z][a-z]{2} [0-9]{4}/hh:mm:ss on dd Mon yyyy/g' "$1"
}

mkdir "$work/actual"
mask "$work/screen" >"$work/actual/screen"
cp "$work/status" "$work/actual/status"
[ -s "$work/stderr" ] && cp "$work/stderr" "$work/actual/stderr"
(cd "$work/run" && find . -type f | sort) | while read -r f; do
  if ! grep -qxF "$f" <<<"$inputs" || ! cmp -s "$work/run/$f" "$dir/$f"; then
    mkdir -p "$work/actual/$(dirname "$f")"
    mask "$work/run/$f" >"$work/actual/$f"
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
