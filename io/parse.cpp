/*
 * Classifies and converts the words of an input line. Whatisstring sorts a word into empty,
 * integer, real, rational or other by its characters alone; the Str2 converters turn a word into a
 * value or a replace-with message for the prompts; the Strings2 functions read a run of numeric
 * words after a keyword. Real2rational finds a fraction by continued fractions, and the Get
 * functions convert one word for the datafile reader, ending the run through Errorexit on any
 * failure.
 */
#include "io/parse.h"

#include <cmath>
#include <string>

#include "io/errorexit.h"
#include "io/numformat.h"
#include "io/platform.h"
#include "io/strutil.h"

namespace kd {

namespace {

bool Isblankword(const Str14& word) {
  int32_t first = 0, last = 0;
  Stringbounds(word, first, last);
  return last == 0;
}

// Doubles this large are whole numbers, and Roundtol must not see them.
constexpr double Alwayswhole = 4503599627370496.0;  // 2^52

// Fixes the word's trailing text into a converter's message.
Str255 Message(const Str14& word, const char* text) { return Str255(word.str() + text); }

}  // namespace

int32_t Whatisstring(const Str14& word) {
  int32_t first = 0, last = 0;
  Stringbounds(word, first, last);
  if (last == 0) return Wordempty;
  // A one-character word is an integer only if it is a digit, so "-" or "." alone is other.
  if (first == last) return Digitchar(word[first]) ? Wordinteger : Wordother;

  bool bad = false, point = false, exponent = false, expsign = false, slash = false;
  int32_t afterpoint = 0, afterexponent = 0, afterslash = 0;
  int32_t l = 0;
  int32_t i = first;
  // A leading minus is skipped and not counted in l.
  if (word[i] == '-') ++i;
  for (; i <= last; ++i) {
    char c = word[i];
    // A blank inside the word ends the scan, so whatever follows it is not checked.
    if (Blankchar(c)) break;
    ++l;
    // The marks as they stood before this character, for the counts after them.
    bool pointbefore = point, exponentbefore = exponent, slashbefore = slash;
    if (Digitchar(c)) {
      // accepted
    } else if (c == '.') {
      // A point needs a digit before it and no earlier point, exponent or slash: "1.5" passes,
      // ".5" and "1.2.3" do not.
      bad = !(l > 1 && !point && !exponent && !slash);
      point = true;
    } else if (c == 'E' || c == 'e') {
      bool directlyafterpoint = point && afterpoint == 0;
      // An exponent mark may not follow a point directly: "1.e5" is other, "1.5e5" real.
      bad = !(l > 1 && !directlyafterpoint && !exponent && !slash);
      exponent = true;
    } else if (c == '-' || c == '+') {
      // A sign is allowed once and only right after the exponent mark: "1e-5" passes, "1-5" and
      // "1e5-" do not.
      bad = !(exponent && afterexponent == 0 && !expsign);
      expsign = true;
    } else if (c == '/') {
      bad = !(l > 1 && !point && !exponent && !slash);
      slash = true;
    } else {
      bad = true;
    }
    if (bad) break;
    // The counts use the marks as they stood before this character, so a mark never counts itself.
    if (pointbefore) ++afterpoint;
    if (exponentbefore) ++afterexponent;
    if (slashbefore) ++afterslash;
  }
  if (bad) return Wordother;
  // A trailing mark makes the word other: "1.", "1e", "1e-" and "1/" all fail here.
  if (point && afterpoint == 0) return Wordother;
  if (exponent && (afterexponent == 0 || (expsign && afterexponent == 1))) return Wordother;
  if (slash && afterslash == 0) return Wordother;
  // A slash excludes a point or exponent, so "1/2" is rational and "1.5/2" other.
  if (slash) return Wordrational;
  if (point || exponent) return Wordreal;
  return Wordinteger;
}

bool Isnumber(int32_t kind) { return kind == Wordinteger || kind == Wordreal || kind == Wordrational; }

bool Str2real(const Str14& word, double& value, Str255& msg) {
  msg.clear();
  value = 0;
  // A blank word fails with an empty message.
  if (Isblankword(word)) return false;
  double r = 0;
  if (!platform::Readreal(word.view(), r)) {
    msg = Message(word, " not a single: replace with");
    return false;
  }
  value = r;
  return true;
}

bool Str2int(const Str14& word, int32_t& value, bool shortint, Str255& msg) {
  msg.clear();
  value = 0;
  if (Isblankword(word)) return false;
  double r = 0;
  if (!platform::Readreal(word.view(), r)) {
    msg = Message(word, " not an integer: replace with");
    return false;
  }
  // Zero, or a value that is zero in single precision such as 1e-50, is accepted as 0 before the
  // other checks.
  if (r == 0 || static_cast<float>(r) == 0.0f) return true;
  double magnitude = std::fabs(r);
  // The fraction is tested only below 2^52: 2.5 fails, 3.000000001 passes as 3; larger doubles are
  // rejected below as too large.
  if (magnitude < Alwayswhole && std::fabs(r - static_cast<double>(Roundtol(r))) > 1e-8) {
    msg = Message(word, " not an integer: replace with");
    return false;
  }
  // The limits are exclusive: 2147483647 itself is too large, and with shortint only -126..126
  // pass.
  if (magnitude >= 2147483647.0) {
    msg = Message(word, " too large: replace with");
    return false;
  }
  if (shortint && magnitude >= 127.0) {
    msg = Message(word, " too large for a shortint: replace with");
    return false;
  }
  value = static_cast<int32_t>(Roundtol(r));
  return true;
}

bool Str2rat(const Str14& word, int32_t& num, int32_t& den, bool shortint, Str255& msg) {
  msg.clear();
  std::string_view text = word.view();
  std::size_t slash = text.find('/');
  // Without a slash the whole word is the numerator and the denominator text is empty, which
  // Str2int rejects with an empty message.
  Str14 numtext = text.substr(0, slash);
  Str14 dentext = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
  bool ok = Str2int(numtext, num, shortint, msg);
  if (ok) ok = Str2int(dentext, den, shortint, msg);
  // Zero on either side fails, so "0/3" fails as well as "3/0".
  if (ok && (num == 0 || den == 0)) {
    msg = "zero in rational";
    ok = false;
  }
  // The general message is used only when no converter set one, e.g. for an empty part.
  if (!ok && msg.empty()) msg = Message(word, " not a rational");
  return ok;
}

namespace {

// Counts and checks the run of numeric words after start; n as in the callers.
bool Numericrun(const Namelist& words, int32_t nwords, int32_t start, int32_t& n,
                bool (*numeric)(int32_t)) {
  // With n >= 1 exactly n words are wanted; with n <= 0 at least -n, counted up to word 40, and n
  // becomes the count found.
  int32_t wanted = n >= 1 ? n : -n;
  if (nwords < start + wanted) return false;
  int32_t limit = n >= 1 ? start + n : 40;
  int32_t count = 0;
  bool lastnumeric = false;
  // The scan never passes the list's capacity.
  int32_t stop = nwords < Namelist::hi ? nwords : static_cast<int32_t>(Namelist::hi);
  for (int32_t j = start + 1; j <= stop; ++j) {
    lastnumeric = numeric(Whatisstring(words[j]));
    if (!lastnumeric) break;
    ++count;
    if (j >= limit) break;
  }
  // With fixed n the loop reaches word start + n, so this tells whether all n were numeric; the
  // first non-numeric word stops it with lastnumeric false.
  if (n >= 1) return lastnumeric;
  n = count;
  return count >= wanted;
}

}  // namespace

bool Strings2realsto(const Namelist& words, int32_t nwords, int32_t start, std::vector<float>& got,
                     int32_t& n) {
  got.clear();
  if (!Numericrun(words, nwords, start, n, [](int32_t kind) { return Isnumber(kind); })) {
    return false;
  }
  for (int32_t i = 1; i <= n; ++i) {
    const Str14& word = words[start + i];
    Str255 msg;
    double value = 0;
    if (Whatisstring(word) == Wordrational) {
      int32_t num = 0, den = 0;
      // Each part must lie within the shortint range; the quotient is taken in double.
      if (!Str2rat(word, num, den, true, msg)) return false;
      value = static_cast<double>(num) / static_cast<double>(den);
    } else if (!Str2real(word, value, msg)) {
      return false;
    }
    got.push_back(static_cast<float>(value));
  }
  return true;
}

bool Strings2integersto(const Namelist& words, int32_t nwords, int32_t start,
                        std::vector<int32_t>& got, int32_t& n) {
  got.clear();
  // With n 0 a line ending at start fails here, while Strings2realsto returns an empty run.
  if (n == 0 && nwords < start + 1) return false;
  if (!Numericrun(words, nwords, start, n, [](int32_t kind) { return kind == Wordinteger; })) {
    return false;
  }
  for (int32_t i = 1; i <= n; ++i) {
    Str255 msg;
    int32_t value = 0;
    // Shortint conversion, so a word outside -126..126 fails the whole call.
    if (!Str2int(words[start + i], value, true, msg)) return false;
    got.push_back(value);
  }
  return true;
}

void Real2rational(double x, int64_t& num, int64_t& den) {
  // Beyond this no whole number or numerator fits; the callers' narrowing then stops the run.
  constexpr double Toolarge = 4.0e18;
  if (std::fabs(x) >= Toolarge) {
    num = x > 0 ? INT64_MAX : -INT64_MAX;
    den = 1;
    return;
  }
  // A value within 0.001 of a whole number becomes that number over 1, e.g. 2.0004 gives 2/1.
  if (std::fabs(x - static_cast<double>(Roundtol(x))) < 0.001) {
    num = Roundtol(x);
    den = 1;
    return;
  }
  // Continued-fraction quotients of |x|, at most 20, stopping once the remainder is within 0.001
  // of its whole part; e.g. 0.75 gives 0, 1, 3.
  int64_t quotients[20];
  int count = 0;
  double y = std::fabs(x);
  for (;;) {
    int64_t a = Trunctol(y);
    quotients[count++] = a;
    if (std::fabs(y - static_cast<double>(a)) < 0.001 || count == 20) break;
    y = 1.0 / (y - static_cast<double>(a));
  }
  // Rebuild from the last quotient; quotients that would overflow the fraction
  // are dropped, as their contribution lies far below the tolerance.
  for (;;) {
    // Each step turns q/p into quotients[k] + p/q; for 0, 1, 3 the pairs go 3/1, 4/3, 3/4, so 0.75
    // gives num 3 and den 4. On overflow the last quotient is dropped and the rebuild repeats.
    int64_t p = 1, q = quotients[count - 1];
    bool overflow = false;
    for (int k = count - 2; k >= 0 && !overflow; --k) {
      int64_t product = 0, sum = 0;
      overflow = __builtin_mul_overflow(q, quotients[k], &product) ||
                 __builtin_add_overflow(p, product, &sum);
      p = q;
      q = sum;
    }
    if (!overflow || count == 1) {
      num = q;
      den = p;
      break;
    }
    --count;
  }
  // The quotients were found for |x|, so the sign comes back from x here.
  if (x <= 0) num = -num;
}

int32_t Getinteger(int32_t kind, const Str14& word, const Str255& context) {
  // Only an integer word within -126..126 passes, as Str2int is called with shortint.
  if (kind != Wordinteger) {
    Errorexit("getinteger", "expecting an integer (1); got: " + word + " - " + context, 0);
  }
  int32_t value = 0;
  Str255 msg;
  if (!Str2int(word, value, true, msg)) {
    Errorexit("getinteger", "expecting an integer (2); got: " + word + " - " + context, 0);
  }
  return value;
}

double Getreal(int32_t kind, const Str14& word, const Str255& context) {
  Str255 msg;
  if (kind == Wordinteger || kind == Wordreal) {
    double value = 0;
    if (!Str2real(word, value, msg)) {
      Errorexit("reading", "expecting a single (2); got: " + word + " - " + context, 0);
    }
    // The value is rounded to single precision, though returned as double.
    return static_cast<float>(value);
  }
  if (kind == Wordrational) {
    int32_t num = 0, den = 0;
    if (!Str2rat(word, num, den, false, msg)) {
      Errorexit("reading", "expecting a single (3); got: " + word + " - " + context, 0);
    }
    return static_cast<float>(static_cast<double>(num) / static_cast<double>(den));
  }
  // Any other kind, the empty word included, stops the run.
  Errorexit("reading", "expecting a single (1); got: " + word + " - " + context, 0);
}

void Getrational(int32_t kind, const Str14& word, int32_t& num, int32_t& den, bool shortint,
                 const Str255& context) {
  Str255 msg;
  auto fail = [&](const char* text) {
    Errorexit("reading", std::string(text) + word + " - " + context, 0);
  };
  if (kind == Wordinteger) {
    if (!Str2int(word, num, shortint, msg)) fail("expecting a rational (1); got: ");
    // A whole number is read as itself over 1.
    den = 1;
  } else if (kind == Wordreal) {
    double value = 0;
    if (!Str2real(word, value, msg)) fail("expecting a rational (2); got: ");
    int64_t longnum = 0, longden = 1;
    // The nearest fraction found, e.g. 0.75 as 3/4; Li2si or Li2i end the run when a part does not
    // fit.
    Real2rational(value, longnum, longden);
    num = shortint ? Li2si(longnum) : Li2i(longnum);
    den = shortint ? Li2si(longden) : Li2i(longden);
  } else if (kind == Wordrational) {
    if (!Str2rat(word, num, den, shortint, msg)) fail("expecting a rational (3); got: ");
  } else {
    fail("expecting a rational (4); got: ");
  }
}

}  // namespace kd
