#include "io/numformat.h"

#include <cmath>
#include <string>

#include "io/errorexit.h"
#include "io/strutil.h"

namespace kd {

namespace {
constexpr const char* Unrepresentable = "                    ";  // 20 blanks

// The integer part of x as a 64-bit integer; values beyond the 64-bit range
// saturate and a NaN gives 0, so that no conversion is undefined.
int64_t Wholepart(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 9223372036854775807.0) return INT64_MAX;
  if (x <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(x);
}
}  // namespace

int64_t Roundtol(double x) { return x >= 0 ? Wholepart(x + 0.5) : Wholepart(x - 0.5); }

int64_t Trunctol(double x) { return Wholepart(x); }

double Ten(int32_t n) {
  static constexpr float F[6] = {10.0f, 100.0f, 1e4f, 1e8f, 1e16f, 1e32f};
  float p = 1.0f;
  int64_t m = n < 0 ? -int64_t{n} : int64_t{n};
  int32_t k = 0;
  do {
    if (m % 2 == 1 && k <= 5) p = static_cast<float>(p * F[k]);
    m /= 2;
    ++k;
  } while (m != 0);
  if (n >= 0) return p;
  return 1.0 / static_cast<double>(p);
}

void Num2dec(int32_t style, int32_t digits, double x, Decimalrecord& d) {
  const double v = std::fabs(x);
  d.exponent = 0;
  if (v < 1e-12) {
    d.sign = 0;
    d.digits = "0";
    return;
  }
  d.sign = x < 0 ? 1 : 0;
  double scaled;
  if (v > 1e20) {
    scaled = 2147483648.0;
  } else {
    if (style == Fixedstyle) {
      d.exponent = -digits;
    } else {
      // A carry margin of 0.55 units of the last digit, so that rounding to
      // the significant digits cannot add a digit.
      const double c = Ten(-digits) * 0.55;
      int32_t i = 0;
      double q = 1.0;
      if (v >= 1 - c) {
        do {
          ++i;
          q = q / 10;
        } while (!(Trunctol(v * q + c) == 0 || i > 22));
        d.exponent = i - digits;
      } else {
        do {
          ++i;
          q = q * 10;
        } while (!(Trunctol(v * q + c) > 0 || i > 22));
        d.exponent = 1 - i - digits;
      }
    }
    scaled = v * Ten(-d.exponent);
  }
  if (scaled < 2147483646.0) {
    d.digits = std::to_string(Roundtol(scaled));
  } else {
    d.digits = Unrepresentable;
  }
}

void Dec2str(int32_t style, int32_t digits, const Decimalrecord& d, Str<20>& s) {
  if (d.digits.length() == 20) {
    s = "?";
    return;
  }
  std::string t = d.digits.str();
  if (style == Fixedstyle) {
    while (static_cast<int32_t>(t.size()) < digits) t.insert(0, "0");
    if (digits > 0) t.insert(t.size() - digits, ".");
    if (!t.empty() && t[0] == '.') t.insert(0, "0");
  } else {
    const int32_t e = d.exponent + digits - 1;
    t += e >= 1 ? "e+" : "e-";
    t += std::to_string(e < 0 ? -int64_t{e} : int64_t{e});
    t.insert(1, ".");
  }
  if (d.sign == 1) t.insert(0, "-");
  s = t;  // cut to 20 characters
}

Str255 Real2str(float x, int32_t places, bool fixed) {
  if (x == 0 || std::fabs(x) < 1e-12) return Str255("0");
  // A negative count of decimals has no text, and no significant digits at all
  // would lose the value, so both are held at their least sensible value.
  if (places < 0) places = 0;
  // Past 22 decimals or digits every value's text is "?"; holding larger counts
  // there keeps the exponent arithmetic within range.
  if (places > 30) places = 30;
  const int32_t significant = places < 1 ? 1 : places;
  Decimalrecord d;
  int32_t style, digits;
  if (fixed) {
    style = Fixedstyle;
    digits = places;
    Num2dec(style, digits, x, d);
    if (d.digits.length() > places + 5) {
      style = Exponentstyle;
      digits = significant;
      Num2dec(style, digits, x, d);
    }
  } else {
    style = Exponentstyle;
    digits = significant;
    Num2dec(style, digits, x, d);
    if (-d.exponent < digits + 4 && d.exponent <= 1) {
      style = Fixedstyle;
      digits = -d.exponent > 0 ? -d.exponent : 0;
      Num2dec(style, digits, x, d);
    }
  }
  Str<20> s;
  Dec2str(style, digits, d, s);
  return Str255(s.view());
}

Str255 Int2str(float x) {
  if (x == 0) return Str255("0");
  Decimalrecord d;
  Num2dec(Fixedstyle, 0, x, d);
  Str<20> s;
  Dec2str(Fixedstyle, 0, d, s);
  return Str255(s.view());
}

int32_t Classreal(float x) { return x == 0 ? 3 : 4; }

int32_t Nplaces(float x, bool exact, int32_t base) {
  float a = std::fabs(x);
  if (a == 0) return 1;
  // Not a number or infinite: no count of decimals shows it, and the loops
  // below would not end.
  if (!std::isfinite(a)) return exact ? 1 : base;
  if (exact) {
    if (a > 1) {
      a = static_cast<float>(a - std::trunc(a));
      if (a == 0) return 1;
    }
    int64_t p = 1;
    for (int32_t k = 1;; ++k) {
      p *= 10;
      const float t = static_cast<float>(static_cast<float>(p) * a);
      const int64_t q = Roundtol(t);
      if (std::fabs(static_cast<float>(static_cast<float>(q) - t)) < 0.001f) return k;
      // Once t has no fraction left in single precision the test above passes,
      // long before p could overflow.
    }
  }
  if (a > 1) return base;
  if (a > 0.5f) a = static_cast<float>(1.0f - a);
  // Exactly 1 apart from its sign: a whole number, as a value above 1.
  if (a == 0) return base;
  if (a > 0.1f) return base;
  int32_t r = base;
  float g = 0.1f;
  do {
    ++r;
    g = static_cast<float>(g / 10.0f);
  } while (!(g < a));
  return r;
}

int32_t I2si(int32_t i) {
  if (i < -127 || i > 127) Errorexit("i2si", "longint -> shortint conversion failed", 0);
  return i;
}

int32_t Li2si(int64_t i) {
  if (i < -127 || i > 127) Errorexit("li2si", "longint -> shortint conversion failed", 0);
  return static_cast<int32_t>(i);
}

int32_t Li2i(int64_t i) {
  if (i < -2147483647 || i > 2147483647) Errorexit("li2i", "longint -> int conversion failed", 0);
  return static_cast<int32_t>(i);
}

void Str2dec(const Str255& s, Decimalrecord& d, bool& ok) {
  d = Decimalrecord{};
  ok = false;
  int32_t first, last;
  Stringbounds(s, first, last);
  if (last == 0) return;
  const std::string_view t = s.view().substr(first - 1, last - first + 1);
  std::size_t i = 0;
  int32_t sign = 0;
  if (i < t.size() && t[i] == '-') {
    sign = 1;
    ++i;
  }
  std::string mantissa;  // every digit written, leading zeros included
  int32_t afterpoint = 0;
  bool point = false;
  bool anydigit = false;
  for (; i < t.size() && t[i] != 'e' && t[i] != 'E'; ++i) {
    const char ch = t[i];
    if (Digitchar(ch)) {
      anydigit = true;
      mantissa += ch;
      if (point) ++afterpoint;
    } else if (ch == '.' && !point) {
      point = true;
    } else {
      return;
    }
  }
  if (!anydigit) return;
  int64_t power = 0;
  if (i < t.size()) {
    ++i;  // the exponent mark
    int32_t esign = 1;
    if (i < t.size() && t[i] == '-') {
      esign = -1;
      ++i;
    }
    for (; i < t.size(); ++i) {
      const char ch = t[i];
      if (!Digitchar(ch)) return;  // a second mark or sign, or anything else
      if (power < 100000) power = power * 10 + (ch - '0');
    }
    power *= esign;
  }
  const std::size_t nonzero = mantissa.find_first_not_of('0');
  d.sign = sign;
  if (nonzero == std::string::npos) {
    d.digits = "0";
    d.exponent = 0;
  } else {
    std::string digits = mantissa.substr(nonzero);
    // Digits beyond the capacity are dropped; the exponent keeps the value's size.
    const int64_t dropped = digits.size() > 20 ? static_cast<int64_t>(digits.size()) - 20 : 0;
    d.digits = digits;
    d.exponent = static_cast<int32_t>(power - afterpoint + dropped);
  }
  ok = true;
}

double Dec2num(const Decimalrecord& d) {
  double v = 0;
  for (char ch : d.digits.view())
    if (Digitchar(ch)) v = v * 10 + (ch - '0');
  if (d.sign == 1) v = -v;
  return v * Ten(d.exponent);
}

Str255 Maxstr(int32_t n) { return " (max = " + Int2str(static_cast<float>(n)) + ") "; }

}  // namespace kd
