#!/usr/bin/env bash
# Fails when a file includes a header of a folder that comes after its own in
# the layering order (io first, driver last): a folder builds only on the
# folders before it. driver/ stands last: it calls every menu's entry.
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top" || exit 2
order="io model control numerics axcoding engine dataset choices ptx solver phasediagrams avpt driver"
files=()
for dir in $order; do
  [ -d "$dir" ] || continue
  for f in "$dir"/*.h "$dir"/*.cpp; do [ -f "$f" ] && files+=("$f"); done
done
# One pass over every file: a process per include line made this take minutes.
[ ${#files[@]} -gt 0 ] || { echo "includes point down: ok"; exit 0; }
awk -v order="$order" '
  BEGIN { n = split(order, names, " "); for (i = 1; i <= n; i++) rank[names[i]] = i }
  /#include "/ {
    split(FILENAME, path, "/")
    mine = rank[path[1]]
    inc = $0
    sub(/.*#include "/, "", inc)
    if (index(inc, "/") == 0) next
    sub(/\/.*/, "", inc)
    if (!(inc in rank)) next
    if (rank[inc] > mine) {
      line = $0
      printf "%s includes a header of %s/, which comes after %s/ in the layering: %s\n", FILENAME, inc, path[1], line
      bad = 1
    }
  }
  END { if (!bad) print "includes point down: ok"; exit bad }
' "${files[@]}"
