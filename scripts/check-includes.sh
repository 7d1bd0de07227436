#!/usr/bin/env bash
# Fails when a file includes a header of a folder that comes after its own in
# the layering order (io first, driver last): a folder builds only on the
# folders before it.
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top" || exit 2
order=(io model control numerics axcoding engine dataset choices ptx solver phasediagrams avpt driver)
rank() { local i; for i in "${!order[@]}"; do [ "${order[$i]}" = "$1" ] && { echo "$i"; return; }; done; echo -1; }
bad=0
for dir in "${order[@]}"; do
  [ -d "$dir" ] || continue
  mine=$(rank "$dir")
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    file=${hit%%:*}
    inc=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$hit")
    theirs=$(rank "$inc")
    [ "$theirs" -ge 0 ] || continue
    # driver/ stands last: it calls every menu's entry.
    if [ "$theirs" -gt "$mine" ]; then
      echo "$file includes a header of $inc/, which comes after $dir/ in the layering: ${hit#*:}"
      bad=1
    fi
  done < <(grep -Hn '#include "' "$dir"/*.h "$dir"/*.cpp 2>/dev/null | sed -E 's/^([^:]+):[0-9]+:/\1:/')
done
[ "$bad" = 0 ] && echo "includes point down: ok"
exit "$bad"
