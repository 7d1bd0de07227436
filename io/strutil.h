// The small string operations the whole program shares: blanks, trimming, name
// comparison and lookup, cutting to a capacity, and the file-name helpers.
#pragma once

#include <cstdint>

#include "io/arr.h"

namespace kd {

// The blank characters: blank, tab and the non-breaking space (0xCA).
inline constexpr char Nbsp = '\xCA';
constexpr bool Blankchar(char ch) { return ch == ' ' || ch == '\t' || ch == Nbsp; }
// The decimal digits 0 to 9.
constexpr bool Digitchar(char ch) { return ch >= '0' && ch <= '9'; }

// Positions of the first and last non-blank characters; 0 and 0 when there are none.
void Stringbounds(const Str255& s, int32_t& first, int32_t& last);
Str255 Trimstring(const Str255& s);
// Equal once leading and trailing blanks are removed; case and inner blanks count.
bool Samestring(const Str255& a, const Str255& b);
// Exact lookup of name in list[1..n]; index 0 when absent.
bool Matchstring(const Str14& name, const Namelist& list, int32_t n, int32_t& index);

Str14 Makesstring(const Str255& s);
Str<5> Makestr5(const Str255& s);
Str<20> Makestr20(const Str255& s);
Str<63> Makestr63(const Str255& s);
Str255 Blankstring(int32_t n);

// Position of the first dot, 0 when none; a dot at either end stops the run.
int32_t Finddot(const Str255& name);
bool Checktxt(const Str255& name);
// The suffix inserted before the first dot, keeping the name within 14 characters.
Str255 Insertsuffix(const Str255& name, const Str255& suffix);
// The same name, made without the screen note on a shortened suffix: for names
// that are only compared, not used.
Str255 Insertsuffixquietly(const Str255& name, const Str255& suffix);

}  // namespace kd
