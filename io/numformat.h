// The program's own decimal formatter, through which every printed number
// passes, and the rounding and narrowing of numbers to integers.
#pragma once

#include <cstdint>

#include "io/arr.h"

namespace kd {

// Styles of a decimal format: a number of decimals, or of significant digits.
inline constexpr int32_t Exponentstyle = 0;
inline constexpr int32_t Fixedstyle = 1;

struct Decimalformat {
  int32_t style = Fixedstyle;
  int32_t digits = 0;
};

// sign 0 positive, 1 negative; value = digits (a whole number) x 10^exponent.
// The digits "0" stand for a magnitude below 1e-12; 20 blanks for a value that
// cannot be represented.
struct Decimalrecord {
  int32_t sign = 0;
  int32_t exponent = 0;
  Str<20> digits;
};

Str255 Real2str(float x, int32_t places, bool fixed);
Str255 Int2str(float x);

// " (max = n) ", the end of every message about a capacity.
Str255 Maxstr(int32_t n);
void Num2dec(int32_t style, int32_t digits, double x, Decimalrecord& d);
void Dec2str(int32_t style, int32_t digits, const Decimalrecord& d, Str<20>& s);
int32_t Classreal(float x);
double Ten(int32_t n);
int32_t Nplaces(float x, bool exact, int32_t base);
int64_t Roundtol(double x);
int64_t Trunctol(double x);
int32_t I2si(int32_t i);
int32_t Li2si(int64_t i);
int32_t Li2i(int64_t i);
void Str2dec(const Str255& s, Decimalrecord& d, bool& ok);
double Dec2num(const Decimalrecord& d);

}  // namespace kd
