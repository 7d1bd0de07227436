/*
 * Handles the site-fraction and proportion expressions of solution phases. Each expression is a
 * sum of summed terms, each term a product of factors, and each factor a fractional constant plus
 * fractional coefficients times variables. Readterm reads one expression through the token reader
 * for the phase being read and checks that its derivatives will fit. Diffterm applies the product
 * rule to give one expression per variable. Writeterm prints an expression with display names from
 * Extractvname.
 */
#include "axcoding/sfexpr.h"

#include <cstdlib>

#include "axcoding/tokens.h"
#include "io/channels.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "io/parse.h"
#include "io/strutil.h"

namespace kd {

namespace {

// Counts, numerators, denominators and variable numbers of an expression are
// small integers.
int32_t Readcount(const Str255& context) { return I2si(Takeinteger(context)); }

void Readfraction(const Str255& context, int32_t& num, int32_t& den) {
  Takerational(context, true, num, den);
  num = I2si(num);
  den = I2si(den);
}

[[noreturn]] void Refuse(const Str255& what) { Errorexit("setup phases", what, 0); }

// The derivative by a variable holds one summed term per place where the
// variable occurs; more than the record's three cannot be differentiated.
void Checkderivatives(const Sfexpression& e, int32_t nvar, const Str255& what) {
  // A variable in two factors of one summed term and in one other term counts 3 places.
  for (int32_t v = 1; v <= nvar; ++v) {
    int32_t places = 0;
    for (int32_t s = 1; s <= e.nsxterms; ++s)
      for (int32_t f = 1; f <= e.sxterms[s].nxterms; ++f) {
        const Xterm& x = e.sxterms[s].xterms[f];
        for (int32_t k = 1; k <= x.nterms; ++k)
          if (x.vindex[k] == v) ++places;
      }
    if (places > Maxsxterms)
      Refuse("too many places of " + Shortvarnames[v] + " for its derivative" + what + Maxstr(Maxsxterms));
  }
}

}  // namespace

void Readterm(Sfexpression& e, const Str255& what) {
  // The variables are those of the last solution phase in Prec1, so this runs while that phase is
  // being read and after Shortvarnames is set.
  const int32_t nvar = (*Prec1)[Npss].nvar;

  int32_t nsx = Readcount("no of sxterms" + what);
  if (nsx < 1) Refuse("too few sxterms" + what);
  if (nsx > Maxsxterms) Refuse("too many sxterms" + what + Maxstr(Maxsxterms));
  e.nsxterms = nsx;

  for (int32_t s = 1; s <= nsx; ++s) {
    Sxterm& t = e.sxterms[s];
    t.factor = 1.0f;
    int32_t nx = Readcount("no of xterms" + what);
    if (nx < 1) Refuse("too few x terms" + what);
    if (nx > Maxsxterms) Refuse("too many x terms" + what + Maxstr(Maxsxterms));
    t.nxterms = nx;

    for (int32_t f = 1; f <= nx; ++f) {
      Xterm& x = t.xterms[f];
      const std::string termtail = Nth[f] + " term" + what;
      // Each factor is read as a constant, then its count of variable terms, then a coefficient
      // and a variable for each term. x(1 - y) is one summed term with two factors: 0 + 1·x and 1
      // + (-1)·y.
      Readfraction("constant in " + termtail, x.constnum, x.constden);

      int32_t nterms = Readcount("no of terms in " + termtail);
      if (nterms < 0) Refuse("too few terms in x" + what);
      if (nterms > Maxvterms) Refuse("too many terms in x" + what + Maxstr(Maxvterms));
      // A factor without variable terms may be a nonzero constant, but not 0.
      if (nterms == 0 && x.constnum == 0) Refuse("zero term" + what);
      x.nterms = nterms;

      for (int32_t k = 1; k <= nterms; ++k) {
        const std::string place = Nth[k] + " of " + termtail;
        Readfraction("mult in " + place, x.multnum[k], x.multden[k]);

        const Str255 vcontext = "index/name in " + place;
        Take(vcontext);
        int32_t index = 0;
        // A variable is given either by number or by its name in Shortvarnames; either way it must
        // lie in 1..nvar.
        if (Lastkind == Wordinteger) {
          index = I2si(Getinteger(Lastkind, Lasttoken, vcontext));
        } else if (Lastkind == Wordother) {
          if (!Matchstring(Lasttoken, Shortvarnames, nvar, index))
            Refuse(Lasttoken + " not a variable name: " + vcontext);
        } else {
          Refuse(Lasttoken + " not a " + vcontext);
        }
        if (index < 1 || index > nvar) Refuse("illegal " + vcontext);
        x.vindex[k] = index;
      }
    }
  }
  Checkderivatives(e, nvar, what);
}

void Diffterm(const Sfexpression& e, int32_t n, Sfexpressionlist& d) {
  for (int32_t v = 1; v <= n; ++v) {
    Sfexpression deriv;
    int32_t j = 0;
    for (int32_t s = 1; s <= e.nsxterms; ++s) {
      const Sxterm& t = e.sxterms[s];
      for (int32_t f = 1; f <= t.nxterms; ++f) {
        const Xterm& x = t.xterms[f];
        // Each factor is linear, so its derivative by v is just v's coefficient. Each place of v
        // gives a copy of the summed term with only that factor replaced by the coefficient: d/dx
        // of x(1 - y) is 1·(1 - y), and d/dy is x·(-1).
        for (int32_t k = 1; k <= x.nterms; ++k) {
          if (x.vindex[k] != v) continue;
          ++j;  // past the record's capacity only for expressions Readterm refuses
          deriv.sxterms[j] = t;
          Xterm& c = deriv.sxterms[j].xterms[f];
          c.constnum = x.multnum[k];
          c.constden = x.multden[k];
          c.nterms = 0;
        }
      }
    }
    // When v appears nowhere, the derivative is one term with factor 0, which Substerm skips and
    // Writeterm prints as 0.
    if (j == 0) {
      deriv.nsxterms = 1;
      deriv.sxterms[1].factor = 0.0f;
    } else {
      deriv.nsxterms = j;
    }
    d[v] = deriv;
  }
}

void Extractvname(int32_t phase, Arr<Str255, 1, Maxem>& names) {
  const Solutionphaserecord& p = (*Prec1)[phase];
  if (p.nem < 2) return;
  for (int32_t v = 1; v <= p.nvar; ++v) {
    std::string s = p.vars[v].vname.str();
    // "p(H2O)" becomes "H2O" by dropping the last character and the leading "p("; other names are
    // cut at the first "(" or "[", so "x(CO2)" becomes "x".
    if (s.size() >= 2 && s[0] == 'p' && s[1] == '(') {
      s.pop_back();
      s.erase(0, s.size() < 2 ? s.size() : 2);
    } else {
      std::size_t cut = s.find_first_of("([");
      if (cut != std::string::npos) s.erase(cut);
    }
    names[v] = s;
  }
}

namespace {

void Addconstant(const Xterm& x) {
  Addint(static_cast<float>(x.constnum), 0, Wstr);
  if (x.constden != 1) {
    Addstr("/", 0, Wstr);
    Addint(static_cast<float>(x.constden), 0, Wstr);
  }
}

}  // namespace

void Writeterm(const Sfexpression& e, const Str14& name, int32_t phase) {
  Wstr = "   ";
  Addstr(name, 0, Wstr);
  Addstr(" = ", 0, Wstr);
  if (e.nsxterms == 0 || (e.nsxterms == 1 && e.sxterms[1].factor == 0.0f)) {
    Addstr("0", 0, Wstr);
    Putstr(0, Wstr, 1, Tolog);
    return;
  }
  Arr<Str255, 1, Maxem> names;
  Extractvname(phase, names);
  for (int32_t i = 1; i <= e.nsxterms; ++i) {
    const Sxterm& t = e.sxterms[i];
    if (i > 1) Addstr(" + ", 0, Wstr);
    for (int32_t f = 1; f <= t.nxterms; ++f) {
      if (f > 1) Addstr(" ", 0, Wstr);
      const Xterm& x = t.xterms[f];
      if (x.nterms == 0) {
        Addconstant(x);
        continue;
      }
      // A factor gets parentheses when the product has more than one factor, unless it is a lone
      // positive variable without a constant. A later summed term that would start with a minus
      // also gets them. In x(1 - y), only the second factor is enclosed.
      const bool singlepositive = x.constnum == 0 && x.nterms == 1 && x.multnum[1] > 0;
      const bool paren = (t.nxterms > 1 && !singlepositive) ||
                         (i > 1 && x.constnum == 0 && x.multnum[1] < 0);
      if (paren) Addstr("(", 0, Wstr);
      if (x.constnum != 0) Addconstant(x);
      for (int32_t k = 1; k <= x.nterms; ++k) {
        // The leading positive term gets no sign, a leading negative one gets a bare "-", and
        // later terms get " + " or " - ".
        if (k == 1 && x.constnum == 0 && x.multnum[1] > 0) {
        } else if (x.multnum[k] > 0) {
          Addstr(" + ", 0, Wstr);
        } else if (k == 1 && x.constnum == 0 && x.multnum[1] < 0) {
          Addstr("-", 0, Wstr);
        } else {
          Addstr(" - ", 0, Wstr);
        }
        const int32_t magnitude = std::abs(x.multnum[k]);
        // A coefficient of magnitude 1 prints only the variable name; a fraction prints as
        // magnitude/denominator followed by a space.
        if (magnitude == 1 && x.multden[k] == 1) {
        } else if (x.multden[k] == 1) {
          Addint(static_cast<float>(magnitude), 0, Wstr);
        } else {
          Addint(static_cast<float>(magnitude), 0, Wstr);
          Addstr("/", 0, Wstr);
          Addint(static_cast<float>(x.multden[k]), 0, Wstr);
          Addstr(" ", 0, Wstr);
        }
        Addstr(names[x.vindex[k]], 0, Wstr);
      }
      if (paren) Addstr(")", 0, Wstr);
    }
  }
  Putstr(0, Wstr, 1, Tolog);
}

bool Zeroterm(Sfexpression e, const Arr<bool, 1, Maxem>& zero) {
  // A factor whose constant is 0 and whose variables are all flagged zero
  // vanishes, and so does its summed term; the answer is kept false whatever
  // the copy shows, so callers see every expression as non-zero.
  for (int32_t s = 1; s <= e.nsxterms; ++s)
    for (int32_t f = 1; f <= e.sxterms[s].nxterms; ++f) {
      const Xterm& x = e.sxterms[s].xterms[f];
      bool allzero = x.constnum == 0;
      for (int32_t k = 1; k <= x.nterms && allzero; ++k)
        if (x.vindex[k] < 1 || x.vindex[k] > Maxem || !zero[x.vindex[k]]) allzero = false;
      if (allzero) e.sxterms[s].factor = 0.0f;
    }
  return false;
}

}  // namespace kd
