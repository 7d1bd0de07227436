/*
 * Shared string helpers that use 1-based positions, as Str255 indexes them. Stringbounds finds the
 * non-blank span, and Trimstring and Samestring build on it. Finddot finds the first dot, which
 * the .txt check and suffix insertion then use. Joinsuffix does the work of both suffix entry
 * points, which differ only in whether a shortening note is printed.
 */
#include "io/strutil.h"

#include <string>

#include "io/errorexit.h"
#include "io/platform.h"

namespace kd {

void Stringbounds(const Str255& s, int32_t& first, int32_t& last) {
  first = 0;
  last = 0;
  const int32_t n = s.length();
  for (int32_t i = 1; i <= n; ++i) {
    if (!Blankchar(s[i])) {
      first = i;
      break;
    }
  }
  // An all-blank or empty string leaves last at 0, and Trimstring and Samestring test for exactly
  // that.
  if (first == 0) return;
  for (int32_t i = n; i >= first; --i) {
    if (!Blankchar(s[i])) {
      last = i;
      break;
    }
  }
}

Str255 Trimstring(const Str255& s) {
  int32_t first, last;
  Stringbounds(s, first, last);
  if (last == 0) return Str255();
  // The bounds are 1-based, so the view offset is first - 1: for "  ab " first=3 and last=4 give
  // substr(2, 2) = "ab".
  return Str255(s.view().substr(first - 1, last - first + 1));
}

bool Samestring(const Str255& a, const Str255& b) {
  int32_t afirst, alast, bfirst, blast;
  Stringbounds(a, afirst, alast);
  Stringbounds(b, bfirst, blast);
  // Two all-blank strings count as the same, while an all-blank string never matches one that has
  // text.
  if (alast == 0 || blast == 0) return alast == 0 && blast == 0;
  // Different trimmed lengths settle the result without building the trimmed copies.
  if (alast - afirst != blast - bfirst) return false;
  return Trimstring(a).view() == Trimstring(b).view();
}

bool Matchstring(const Str14& name, const Namelist& list, int32_t n, int32_t& index) {
  index = 0;
  // The loop also stops at the list's capacity, so an n larger than the list cannot index past it.
  for (int32_t i = 1; i <= n && i <= Namelist::hi; ++i) {
    if (list[i].view() == name.view()) {
      index = i;
      return true;
    }
  }
  return false;
}

Str14 Makesstring(const Str255& s) { return Str14(s.view()); }
Str<5> Makestr5(const Str255& s) { return Str<5>(s.view()); }
Str<20> Makestr20(const Str255& s) { return Str<20>(s.view()); }
Str<63> Makestr63(const Str255& s) { return Str<63>(s.view()); }

Str255 Blankstring(int32_t n) {
  if (n <= 0) return Str255();
  // At most Maxlinelength blanks are returned, whatever n asks for.
  return Str255(std::string(n > Maxlinelength ? Maxlinelength : n, ' '));
}

int32_t Finddot(const Str255& name) {
  const std::size_t pos = name.view().find('.');
  if (pos == std::string_view::npos) return 0;
  const int32_t d = static_cast<int32_t>(pos) + 1;
  // d is 1-based, so d == 1 is a leading dot and d == length is a trailing one.
  if (d == 1 || d == name.length()) Errorexit("finddot", "dot at beginning or end of name", 0);
  return d;
}

bool Checktxt(const Str255& name) {
  // A dot at either end has already stopped the run in Finddot. The test looks at the last four
  // characters, so "a.b.txt" passes.
  if (Finddot(name) == 0 || name.length() <= 4) return false;
  return name.view().substr(name.length() - 4) == ".txt";
}

namespace {

Str255 Joinsuffix(const Str255& name, const Str255& suffix, bool note) {
  const int32_t d = Finddot(name);
  const int32_t n = name.length();
  const int32_t m = suffix.length();
  if (d == 0 || m == 0) return name;
  std::string s = name.str();
  // The suffix goes in before the first dot: "rock.txt" (d=5) with "_1" inserts at index 4 and
  // gives "rock_1.txt".
  if (n + m <= Maxname) {
    s.insert(d - 1, suffix.view());
    return Str255(s);
  }
  // A name already at (or past) the limit has no room for any of the suffix.
  if (n >= Maxname) return name;
  if (note) platform::Output() << "\xA5\xA5 too-long filename has been shortened\n";
  // Only the first Maxname - n characters of the suffix fit, so the shortened name is exactly
  // Maxname long.
  s.insert(d - 1, suffix.view().substr(0, Maxname - n));
  return Str255(s);
}

}  // namespace

Str255 Insertsuffix(const Str255& name, const Str255& suffix) { return Joinsuffix(name, suffix, true); }

Str255 Insertsuffixquietly(const Str255& name, const Str255& suffix) {
  return Joinsuffix(name, suffix, false);
}

}  // namespace kd
