// Classifying input words and converting them to integers, reals and
// rationals with the program's own acceptance rules and messages.
#pragma once

#include <cstdint>
#include <vector>

#include "io/arr.h"

namespace kd {

// Word classes returned by Whatisstring.
inline constexpr int32_t Wordempty = 0;
inline constexpr int32_t Wordinteger = 1;
inline constexpr int32_t Wordreal = 2;
inline constexpr int32_t Wordrational = 3;
inline constexpr int32_t Wordother = 4;

// 0 empty, 1 integer, 2 real, 3 rational (digits/digits), 4 anything else.
int32_t Whatisstring(const Str14& word);
bool Isnumber(int32_t kind);

// The converters return false with a message for the next prompt (empty for an
// empty word); they never stop the run.
bool Str2real(const Str14& word, double& value, Str255& msg);
bool Str2int(const Str14& word, int32_t& value, bool shortint, Str255& msg);
bool Str2rat(const Str14& word, int32_t& num, int32_t& den, bool shortint, Str255& msg);

// A run of numbers from words[start + 1] on: n >= 1 asks for exactly n, n <= 0
// for at least -n (n is then set to the count found). values[1..n] as converted.
bool Strings2realsto(const Namelist& words, int32_t nwords, int32_t start, std::vector<float>& got,
                     int32_t& n);
bool Strings2integersto(const Namelist& words, int32_t nwords, int32_t start,
                        std::vector<int32_t>& got, int32_t& n);

template <long Lo, long Hi>
bool Strings2reals(const Namelist& words, int32_t nwords, int32_t start, Arr<float, Lo, Hi>& values,
                   int32_t& n) {
  std::vector<float> got;
  bool ok = Strings2realsto(words, nwords, start, got, n);
  for (std::size_t i = 0; i < got.size(); ++i) values[static_cast<long>(i) + 1] = got[i];
  return ok;
}

template <long Lo, long Hi>
bool Strings2integers(const Namelist& words, int32_t nwords, int32_t start,
                      Arr<int32_t, Lo, Hi>& values, int32_t& n) {
  std::vector<int32_t> got;
  bool ok = Strings2integersto(words, nwords, start, got, n);
  for (std::size_t i = 0; i < got.size(); ++i) values[static_cast<long>(i) + 1] = got[i];
  return ok;
}

// The fraction num/den (den > 0) that x is close to, from its continued fraction.
void Real2rational(double x, int64_t& num, int64_t& den);

// Readers of datafile and script words: kind is the word's class from
// Whatisstring; a word of the wrong form stops the run naming the word and the
// context text.
int32_t Getinteger(int32_t kind, const Str14& word, const Str255& context);
double Getreal(int32_t kind, const Str14& word, const Str255& context);  // a single-precision value
void Getrational(int32_t kind, const Str14& word, int32_t& num, int32_t& den, bool shortint,
                 const Str255& context);

}  // namespace kd
