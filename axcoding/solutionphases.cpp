/*
 * Reads one solution phase from the token stream into the next phase record, in a fixed order:
 * variables with guesses and optional sd and range, proportion expressions, the mixing model with
 * its W and alpha terms, site-fraction expressions, then each end-member's ideal-mixing activity
 * terms and options. Readerstate keeps the names as written so that, under strict syntax,
 * Checknames can compare them with the end-member names. After reading, Makenonzero lists the
 * interaction pairs in use, Makederivatives stores the derivatives of each site-fraction and
 * proportion expression, and Setlimits bounds the variables of this record, which is Prec1[Npss]
 * at that point.
 */
#include "axcoding/solutionphases.h"

#include <cmath>
#include <string>

#include "axcoding/phaseoptions.h"
#include "axcoding/sfexpr.h"
#include "axcoding/tokens.h"
#include "axcoding/varlimits.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "io/parse.h"
#include "io/strutil.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"

namespace kd {

namespace {

// What the reader keeps of the phase being read: the names as written, which
// the records do not hold, for the name checks.
struct Readerstate {
  Namelist propnames;
  // Indexed by pair k over i < j in the same order as r.wa, wb and wc, e.g. for 3 end-members k=1
  // is (1,2), k=2 is (1,3) and k=3 is (2,3).
  Arr<Str14, 1, Maxw> wnames;
  Namelist alphanames;
  Namelist sfnames;
  Namelist emnames;
  // At most one of the three model flags is set, by the model keyword in Readsolutionphase; any
  // other keyword stops the read.
  bool ideal = false;
  bool symmetric = false;
  bool asymmetric = false;
};

// Drops the last character and then the first two: p(py) gives py.
Str14 Unwrap(const Str14& s) {
  // Callers first check that position 2 holds a bracket, so at least the lead and the bracket are
  // there; the closing character is removed without being checked.
  std::string t = s.str();
  t.pop_back();
  t.erase(0, 2);
  return Str14(t);
}

bool Openbracket(char c) { return c == '(' || c == '{' || c == '['; }

// A proportion or size-parameter name with its wrapper lead... p(py) or a(py)
// stands for py.
Str14 Stripwrapped(const Str14& s, char lead) {
  // Positions count from 1: s[1] is the lead letter and s[2] the bracket, so "p" or "px" come back
  // unchanged.
  if (s.length() > 2 && s[1] == lead && Openbracket(s[2])) return Unwrap(s);
  return s;
}

std::string Quoted(const Str14& s) { return "\"" + s.str() + "\""; }

// Runs only under strict syntax, after the end-members are read, since it compares against
// st.emnames.
void Checknames(const Solutionphaserecord& r, const Readerstate& st) {
  const int32_t n = r.nem;
  for (int32_t e = 1; e <= n; ++e) {
    const Str14 s = Stripwrapped(st.propnames[e], 'p');
    // The stripped proportion name must equal the end-member name exactly, in the same order as
    // the end-members.
    if (!(s == st.emnames[e]))
      Errorexit("setupphases", "name in propname, " + Quoted(s) + " does not match " +
                                   st.emnames[e].str() + " in " + r.phname.str(), 0);
    if (st.asymmetric) {
      const Str14 a = Stripwrapped(st.alphanames[e], 'a');
      if (!(a == st.emnames[e]))
        Errorexit("setupphases", "name in alphaname, " + Quoted(a) + " does not match " +
                                     Quoted(st.emnames[e]) + " in " + r.phname.str(), 0);
    }
  }
  // An ideal phase reads no W names, so there is nothing more to compare.
  if (st.ideal) return;
  int32_t k = 0;
  for (int32_t i = 1; i <= n - 1; ++i)
    for (int32_t j = i + 1; j <= n; ++j) {
      k = k + 1;
      Str14 s = st.wnames[k];
      // Unlike p and a, the W wrapper is accepted with either 'w' or 'W', e.g. "W(di,hed)" becomes
      // "di,hed".
      if (s.length() > 1 && (s[1] == 'w' || s[1] == 'W') && Openbracket(s[2])) s = Unwrap(s);
      const std::string t = s.str();
      const std::size_t q = t.find_first_of(",-.");
      // A W name with none of the separators ",", "-" or "." is not checked at all.
      if (q == std::string::npos) continue;
      const Str255 first(t.substr(0, q));
      const Str255 second(t.substr(q + 1));
      const Str255 emi(st.emnames[i]);
      const Str255 emj(st.emnames[j]);
      // The pair matches in either order, so "hed-di" is accepted for end-members di and hed.
      if ((Samestring(first, emi) && Samestring(second, emj)) ||
          (Samestring(first, emj) && Samestring(second, emi)))
        continue;
      Errorexit("setupphases", "names in  W name, " + Quoted(st.wnames[k]) + " do not match " +
                                   Quoted(st.emnames[i]) + " and " + Quoted(st.emnames[j]) +
                                   " in " + r.phname.str(), 0);
    }
}

// The interaction terms that are not zero; a phase with none mixes ideally.
void Makenonzero(Solutionphaserecord& r, const Readerstate& st) {
  // Pairs are visited in the same k order as the W terms were read.
  r.nnonzero = 0;
  if (st.ideal) return;
  int32_t k = 0;
  for (int32_t i = 1; i <= r.nem - 1; ++i)
    for (int32_t j = i + 1; j <= r.nem; ++j) {
      k = k + 1;
      // The b part uses a smaller threshold (1e-6) than a and c (1e-4).
      if (std::fabs(static_cast<double>(r.wa[k])) > 0.0001 ||
          std::fabs(static_cast<double>(r.wb[k])) > 0.000001 ||
          std::fabs(static_cast<double>(r.wc[k])) > 0.0001) {
        r.nnonzero = r.nnonzero + 1;
        r.nonzero[r.nnonzero].windex = k;
        r.nonzero[r.nnonzero].em1 = i;
        r.nonzero[r.nnonzero].em2 = j;
      }
    }
  // A sf or asf phase whose every W is effectively zero gets model 0, the same value an ideal
  // phase gets.
  if (r.nnonzero == 0) r.model = 0;
}

// Must run after sfexpr and prop are read; there are nem-1 variables, and the scratch list d is
// refilled by Diffterm for each expression before its entries are copied into row s or e.
void Makederivatives(Solutionphaserecord& r) {
  const int32_t nv = r.nem - 1;
  Sfexpressionlist d;
  r.dsfdx.Size(r.nsf, nv);
  r.dpdx.Size(r.nem, nv);
  for (int32_t s = 1; s <= r.nsf; ++s) {
    Diffterm(r.sfexpr[s], nv, d);
    for (int32_t v = 1; v <= nv; ++v) r.dsfdx[s][v] = d[v];
  }
  for (int32_t e = 1; e <= r.nem; ++e) {
    Diffterm(r.prop[e], nv, d);
    for (int32_t v = 1; v <= nv; ++v) r.dpdx[e][v] = d[v];
  }
}

void Readendmember(Solutionphaserecord& r, int32_t i, Readerstate& st) {
  Endmemberrecord& em = r.ems[i];
  em.excluded = false;
  em.emname = Takename("end-member name in " + r.phname);
  st.emnames[i] = em.emname;
  em.tmfconst = Takereal("normalisation constant in tmf for " + em.emname);
  // The tmf constant is recorded as fractional when it was written as a rational.
  em.tmffrac = Lastkind == Wordrational;
  float largest = 0;
  em.ntmf = I2si(Takeinteger("no of sf terms in tmf for " + em.emname));
  if (em.ntmf < 1) Errorexit("setup phases", "too few terms in tmf for " + em.emname, 0);
  if (em.ntmf > Maxtmf)
    Errorexit("setup phases", "too many terms in tmf for " + em.emname + Maxstr(Maxtmf).str(), 0);
  // Each term's site-fraction name must be one already read, so site fractions have to come before
  // the end-members.
  for (int32_t t = 1; t <= em.ntmf; ++t) {
    const Str255 c1 = "name for " + Nth[t] + " sf term in tmf for " + em.emname;
    Take(c1);
    if (Lastkind != Wordother) Errorexit("setup phases", Lasttoken + " not a " + c1, 0);
    int32_t index = 0;
    if (!Matchstring(Lasttoken, st.sfnames, r.nsf, index))
      Errorexit("setup phases", Lasttoken + " not a sf name: " + c1, 0);
    em.tmf[t].sfindex = index;
    int32_t num = 0, den = 1;
    Takerational(" power for " + Nth[t] + " sf term in tmf for " + em.emname, true, num, den);
    em.tmf[t].pownum = I2si(num);
    em.tmf[t].powden = I2si(den);
    const double power = static_cast<double>(em.tmf[t].pownum) / static_cast<double>(em.tmf[t].powden);
    if (power > largest) largest = static_cast<float>(power);
  }
  // The multiplicity is the largest tmf power, rounded; largest starts at 0, so negative powers
  // never raise it, and a result of 0 or below becomes 1. For example, powers 1/2 and 2 give 2.
  em.multiplicity = static_cast<int32_t>(Roundtol(largest));
  if (em.multiplicity <= 0) em.multiplicity = 1;
  // A W sd still at its default is multiplied by each end-member's multiplicity in turn, so with
  // multiplicities 1, 2 and 3 it ends at Defsdw0p times 6. An sd read from the file is left alone.
  for (int32_t k = 1; k <= r.nw; ++k)
    if (r.wsddefault[k]) r.wsd[k] = r.wsd[k] * static_cast<float>(em.multiplicity);
  // Defaults set before the end-member options are read; checkdiv 0 leaves this end-member out of
  // Closingchecks' check-vector tests.
  em.landau = true;
  em.dqfa = 0;
  em.dqfb = 0;
  em.dqfc = 0;
  em.nmake = 0;
  em.checkdiv = 0;
  Reademoptions(em, r.nvar);
}

}  // namespace

// Examples: "p(py)" gives "py", "x(opx)" gives "x", and "alpha", which has no bracket, gives
// "alp".
Str14 Shortvarname(const Str14& vname) {
  if (vname.length() >= 2 && vname[1] == 'p' && vname[2] == '(') return Unwrap(vname);
  const std::string t = vname.str();
  return Str14(t.substr(0, t.find_first_of("([")).substr(0, 3));
}

void Readsolutionphase(const Str14& phasename) {
  Readerstate st;

  // The count goes up before the bound is checked, so the record filled is always Prec1[Npss].
  Npss = Npss + 1;
  if (Npss > Maxssphases) Errorexit("setup phases", "too many ss phases" + Maxstr(Maxssphases).str(), 0);
  Solutionphaserecord& r = (*Prec1)[Npss];
  r.phname = phasename;

  const int32_t n = Takeinteger("no of end-members in " + phasename);
  if (n < 2) Errorexit("setup phases", "less than 2 end-members in " + phasename, 0);
  if (n > Maxem)
    Errorexit("setup phases", "too many end-members in " + phasename + Maxstr(Maxem).str(), 0);
  r.nem = n;
  r.nvar = n - 1;

  // Without a range the limits are ±1e20, which Setlimits treats as unset and replaces by 0 and 1
  // unless a site fraction bounds the variable first.
  for (int32_t v = 1; v <= n - 1; ++v) {
    Variablerecord& var = r.vars[v];
    var.vname = Takename(Nth[v] + " variable name");
    var.guess = Takereal("guess for " + var.vname);
    var.sd = 0;
    if (Lookahead("sd")) {
      Inckok(Contexttext);
      var.sd = Takereal("sd of " + var.vname);
    }
    if (Lookahead("range")) {
      Inckok(Contexttext);
      var.lower = Takereal("lower limit of " + var.vname);
      var.upper = Takereal("upper limit of " + var.vname);
      if (var.lower > var.upper) Errorexit("read", "lower limit > upper limit (1)", 0);
    } else {
      var.lower = -1e20f;
      var.upper = 1e20f;
    }
    // Shortvarnames is indexed by variable number alone, so each phase read overwrites the entries
    // of the one before.
    Shortvarnames[v] = Shortvarname(var.vname);
  }

  for (int32_t e = 1; e <= n; ++e) {
    st.propnames[e] = Takename("name of " + Nth[e] + " p var");
    Readterm(r.prop[e], " in " + st.propnames[e]);
  }

  // One W per pair of end-members, e.g. 4 end-members give 6.
  r.nw = n * (n - 1) / 2;
  for (int32_t i = 1; i <= n; ++i) {
    // Defaults for all models: alpha names a(i) with value 1+0T+0P, and zero W terms with the
    // default sd marked as default. These defaults stand when no W or alpha values are read.
    st.alphanames[i] = "a(" + Int2str(i).str() + ")";
    r.alphaa[i] = 1;
    r.alphab[i] = 0;
    r.alphac[i] = 0;
  }
  {
    int32_t k = 0;
    for (int32_t i = 1; i <= n - 1; ++i)
      for (int32_t j = i + 1; j <= n; ++j) {
        k = k + 1;
        st.wnames[k] = "W(" + Int2str(i).str() + "," + Int2str(j).str() + ")";
        r.wa[k] = 0;
        r.wb[k] = 0;
        r.wc[k] = 0;
        r.wsd[k] = Defsdw0p;
        r.wsddefault[k] = true;
      }
  }

  // The model keyword picks 0 for ideal, 1 for sf or regular, and 2 for asf or vanlaar.
  if (Lookahead("ideal")) {
    st.ideal = true;
    r.model = 0;
    Inckok(Contexttext);
  } else if (Lookahead("sf") || Lookahead("regular")) {
    st.symmetric = true;
    r.model = 1;
    Take("start of entering w's");
  } else if (Lookahead("asf") || Lookahead("vanlaar")) {
    st.asymmetric = true;
    r.model = 2;
    Take("start of entering w's");
  } else {
    Errorexit("setupphases", "not recognised (should be ideal, sf or asf)", 0);
  }

  if (!st.ideal) {
    for (int32_t k = 1; k <= r.nw; ++k) {
      // The default name W(i,j) or a(i) is the context quoted in errors, so messages name the pair
      // or end-member by number.
      const Str14 d = st.wnames[k];
      st.wnames[k] = Takename(d);
      r.wa[k] = Takereal("a in w=a+bT+cP in " + d);
      r.wb[k] = Takereal("b in w=a+bT+cP in " + d);
      r.wc[k] = Takereal("c in w=a+bT+cP in " + d);
      // An "sd" after the a, b and c values gives this W its own sd, which the multiplicity
      // scaling then leaves unchanged.
      if (Lookahead("sd")) {
        Take("expecting to enter sd(w)");
        r.wsd[k] = Takereal("sd for " + d);
        r.wsddefault[k] = false;
      }
    }
  }
  if (st.asymmetric) {
    for (int32_t i = 1; i <= n; ++i) {
      const Str14 d = st.alphanames[i];
      st.alphanames[i] = Takename(d);
      r.alphaa[i] = Takereal("value of " + d + "a, in a + bT + cP");
      r.alphab[i] = Takereal("value of " + d + "b, in a + bT + cP");
      r.alphac[i] = Takereal("value of " + d + "c, in a + bT + cP");
    }
  }

  // The number of site fractions has the same bound as the number of end-members, Maxem.
  r.nsf = Takeinteger("no of sf vars for " + r.phname);
  if (r.nsf < 2) Errorexit("setup phases", "less than 2 sf vars for " + r.phname, 0);
  if (r.nsf > Maxem)
    Errorexit("setup phases", "too many  sf vars for " + r.phname + Maxstr(Maxem).str(), 0);
  for (int32_t s = 1; s <= r.nsf; ++s) {
    r.sfname[s] = Takename("name of " + Nth[s] + " sf var");
    st.sfnames[s] = r.sfname[s];
    Readterm(r.sfexpr[s], " in " + r.sfname[s]);
  }

  r.modeiso = false;
  for (int32_t i = 1; i <= n; ++i) Readendmember(r, i, st);

  if (Controlio.strictsyntax) Checknames(r, st);

  Makenonzero(r, st);
  Makederivatives(r);
  // Closingchecks marks as handled the site fractions that are a single product.
  for (int32_t s = 1; s <= r.nsf; ++s) r.sfhandled[s] = false;
  r.allhandled = false;
  Setlimits();
}

}  // namespace kd
