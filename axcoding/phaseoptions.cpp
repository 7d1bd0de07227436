/*
 * Reads the options that may follow a pure phase or a solution end-member, then applies the rules
 * for compounds of charged species. Each loop peeks at the next token with Lookaheadcode, consumes
 * it with Take, reads that option's data and repeats until a token gives code 0; that token is
 * left for the caller. Make and check coefficients are read as fractions and stored as integers
 * over the lcm of their denominators. The raw make fractions stay in a Makefractions, so
 * Closerules can test mean form and charge balance once all options are in.
 */
#include "axcoding/phaseoptions.h"

#include <limits>

#include "axcoding/endmembernames.h"
#include "axcoding/tokens.h"
#include "io/errorexit.h"
#include "io/numformat.h"
#include "io/parse.h"
#include "numerics/intmath.h"

namespace kd {

namespace {

using Fractions = Int64vector;

// The make coefficients as read, numerators and denominators, kept until the
// options of the phase or end-member are complete.
struct Makefractions {
  Fractions num;
  Fractions den;
};

// A fraction of the full integer range, kept in 64 bits for the products.
void Takefraction(const Str255& context, int64_t& num, int64_t& den) {
  int32_t n = 0, d = 1;
  Takerational(context, false, n, d);
  num = n;
  den = d;
}

// The option code of the look-ahead, which is not consumed.
int32_t Lookaheadcode() {
  // An integer token is its own code, so a bare 3 acts like "DQF"; any other word gives its
  // Getoption code, which is 0 for a word that is no option.
  switch (Curkind) {
    case Wordinteger:
      return Getinteger(Curkind, Curtoken, Contexttext);
    case Wordother:
      return Getoption(Curtoken);
    default:
      return 0;
  }
}

// num * (divisor div den) where the result must fit a 32-bit word; a datafile
// may hold numerators near 2^31, so the product is formed in 64 bits.
int32_t Scaledvalue(int64_t num, int64_t divisor, int64_t den, const Str255& what) {
  // divisor is the lcm of all the denominators, so divisor / den is exact: 1/2 and -1/3 give
  // divisor 6 and values 3 and -2.
  const int64_t v = num * (divisor / den);
  // The bound is symmetric, so -2^31 itself is refused.
  if (v > std::numeric_limits<int32_t>::max() || v < -std::numeric_limits<int32_t>::max())
    Errorexit("setup phases", what, 0);
  return static_cast<int32_t>(v);
}

void Readdqf(bool& landau, float& a, float& b, float& c, const Str14& name,
             const Str255& optioncontext) {
  // An optional "unlandau" before the three numbers clears landau; without it landau keeps
  // whatever value the caller set.
  if (Curkind == Wordother && Curtoken == "unlandau") {
    landau = false;
    Take(optioncontext);
  }
  a = Takereal("a in a+bT+cP in DQF term for" + name);
  b = Takereal("b in a+bT+cP in DQF term for" + name);
  c = Takereal("c in a+bT+cP in DQF term for" + name);
}

void Readmake(int32_t& nmake, int32_t& makediv, Arr<Str14, 1, Maxmake>& makename,
              Arr<int32_t, 1, Maxmake>& makecoef, Makefractions& read, const Str14& name,
              bool endmember) {
  const Str255 countcontext = "no of end-members to construct " + name;
  nmake = I2si(Takeinteger(countcontext));
  if (nmake <= 0)
    Errorexit("setup phases",
              (endmember ? "too few  end-members to construct " : "too few end-members to construct ") +
                  name,
              0);
  if (nmake > Maxmake)
    Errorexit("setup phases",
              (endmember ? "too many  end-members to construct "
                         : "too many end-members to construct ") +
                  name + Maxstr(Maxmake),
              0);
  makediv = 1;
  for (int32_t j = 1; j <= nmake; ++j) {
    makename[j] = Takename("names of end-members to construct " + name);
    Checkname(makename[j]);
    Takefraction("coeffs of end-members to construct " + name, read.num[j], read.den[j]);
  }
  // Worked: A at 1/2 and B at 1/3 give makediv 6 and makecoef 3 and 2, so makecoef[j] / makediv
  // returns each fraction.
  makediv = Li2si(Vectorlcm(read.den, nmake));
  for (int32_t j = 1; j <= nmake; ++j)
    makecoef[j] = Scaledvalue(read.num[j], makediv, read.den[j],
                              "make coefficient too large for " + name);
}

void Readcheck(Endmemberrecord& em, int32_t nvar) {
  Fractions num;
  Fractions den;
  em.checkdiv = 1;
  for (int32_t j = 1; j <= nvar; ++j)
    Takefraction("coeffs in x defining pure end-members for " + em.emname, num[j], den[j]);
  // Scaled as in Readmake, over the nvar check values; these fractions are not kept for
  // Closerules.
  em.checkdiv = Li2si(Vectorlcm(den, nvar));
  for (int32_t j = 1; j <= nvar; ++j)
    em.checkx[j] = Scaledvalue(num[j], em.checkdiv, den[j],
                               "check value too large for " + em.emname);
}

// The "+" or "-" signs at the end of a name, the first character never counted.
int32_t Chargecount(const Str14& name) {
  int32_t count = 0;
  // Counts from the end of the name: "Fe++" gives 2 and "Cl-" gives 1. The signs are not told
  // apart, so the balance test compares magnitudes.
  for (int32_t i = name.length(); i >= 2; --i) {
    if (name[i] != '+' && name[i] != '-') break;
    ++count;
  }
  return count;
}

// The rules for charged species and compounds once the options are complete.
template <class Record>
void Closerules(Record& r, const Str14& name, const Makefractions& read, bool endmember) {
  r.charge1 = 0;
  r.charge2 = 0;
  // Without make, the name itself must be a dataset end-member and may not be charged.
  if (r.nmake == 0) {
    Checkname(name);
    if (Isaq(name)) Errorexit("setupphases", "charged species not allowed as end-members", 0);
    return;
  }
  // An nmake of -1, set by thermo, skips every make rule.
  if (r.nmake < 1) return;
  int32_t first = 0;
  for (int32_t j = 1; j <= r.nmake; ++j)
    if (Isaq(r.makename[j])) {
      first = j;
      break;
    }
  if (first == 0) return;
  if (r.nmake != 2) Errorexit("setupphases", "must be just 2 charged species in a compound", 0);
  if (!Isaq(r.makename[1]) || !Isaq(r.makename[2]))
    Errorexit("setupphases", "all species in a compound must be charged", 0);
  r.charge1 = Chargecount(r.makename[1]);
  r.charge2 = Chargecount(r.makename[2]);
  // Numerators and denominators reach 2^31, so the products get 128 bits.
  const __int128 n1 = read.num[1], d1 = read.den[1], n2 = read.num[2], d2 = read.den[2];
  // With fractions n1/d1 and n2/d2, an end-member needs n1/d1 + n2/d2 = 1 and a pure phase needs
  // n1/d1 = n2/d2. Na+ at 1/2 with Cl- at 1/2 passes both.
  const bool meanform = endmember ? n1 * d2 + n2 * d1 == d1 * d2 : n1 * d2 == n2 * d1;
  if (!meanform) Errorexit("setupphases", "compound not in mean form", 0);
  // Balance means charge1·n1/d1 = charge2·n2/d2, cross-multiplied; for Na+ and Cl- at 1/2 each,
  // both sides are 1·1·2.
  if (r.charge1 * n1 * d2 != r.charge2 * n2 * d1)
    Errorexit("setupphases", "compound not charged-balanced", 0);
}

}  // namespace

int32_t Getoption(const Str14& word) {
  static const char* const words[7] = {"gamma", "bulk", "DQF", "make", "check", "thermo", "exclude"};
  for (int32_t i = 0; i < 7; ++i)
    if (word == words[i]) return i + 1;
  return 0;
}

void Readpureoptions(Purephaserecord& p, bool longform) {
  Makefractions read;
  if (longform) {
    // The short form reads no options but still gets the closing rules.
    int32_t code = Lookaheadcode();
    while (code != 0) {
      const Str255 optioncontext = "option for " + p.phname;
      Take(optioncontext);
      switch (code) {
        case 3:
          Readdqf(p.landau, p.dqfa, p.dqfb, p.dqfc, p.emname, optioncontext);
          break;
        case 4:
          Readmake(p.nmake, p.makediv, p.makename, p.makecoef, read, p.emname, false);
          break;
        case 6:
          p.nmake = -1;
          break;
        // Pure phases take only DQF, make and thermo; the other codes stop the run.
        default:
          Errorexit("reading", "wrong code for additional info for " + p.emname, 0);
      }
      code = Lookaheadcode();
    }
  }
  Closerules(p, p.emname, read, false);
}

void Reademoptions(Endmemberrecord& em, int32_t nvar) {
  Makefractions read;
  // Defaults for every end-member: without options it gets no DQF, no make and checkdiv 0.
  // excluded is not reset here.
  em.landau = true;
  em.dqfa = 0.0f;
  em.dqfb = 0.0f;
  em.dqfc = 0.0f;
  em.nmake = 0;
  em.checkdiv = 0;
  int32_t code = Lookaheadcode();
  while (code != 0) {
    const Str255 optioncontext = "code for additional end-member info for " + em.emname;
    Take(optioncontext);
    switch (code) {
      case 1:
      // gamma, bulk and thermo are accepted with nothing read after the code.
      case 2:
      case 6:
        break;
      case 3:
        Readdqf(em.landau, em.dqfa, em.dqfb, em.dqfc, em.emname, optioncontext);
        break;
      case 4:
        Readmake(em.nmake, em.makediv, em.makename, em.makecoef, read, em.emname, true);
        break;
      case 5:
        Readcheck(em, nvar);
        break;
      case 7:
        em.excluded = true;
        break;
      default:
        Errorexit("setup phases", "wrong code in info for " + em.emname, 0);
    }
    code = Lookaheadcode();
  }
  Closerules(em, em.emname, read, true);
}

}  // namespace kd
