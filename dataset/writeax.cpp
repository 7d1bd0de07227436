/*
 * Writes the model of each solution phase to the log, one block per phase from 1 to Npss.
 * Writephase reads the phase record from Prec1 and builds each line in the shared Wstr, which Line
 * sends to the log and clears. Addabc, Addconstant and Addpower format the pieces of those lines.
 * The sections follow the model code: 0 prints activities only, 1 and 2 add W terms, and 2 also
 * adds size terms.
 */
#include "dataset/writeax.h"

#include <cmath>
#include <cstdint>

#include "axcoding/sfexpr.h"
#include "io/channels.h"
#include "io/numformat.h"
#include "io/parse.h"
#include "model/phaserecords.h"

namespace kd {

namespace {

void Heading(const Str255& text) { Putstr(1, text, 1, Tolog); }

void Line() {
  Putstr(0, Wstr, 1, Tolog);
  Wstr.clear();
}

// " + " and the value when it is positive, else " - " and its magnitude.
void Addsigned(float x, int32_t places) {
  // Callers reach here only for values past their threshold, so x is never zero; -0.3 gives " -
  // 0.3".
  Addstr(x > 0.0f ? " + " : " - ", 0, Wstr);
  Addreal(std::fabs(x), places, true, 0, Wstr);
}

// a, then the b and c terms that are not negligible: a + bT + cP.
void Addabc(float a, int32_t aplaces, float b, double bleast, int32_t bplaces, float c, double cleast,
            int32_t cplaces) {
  Addreal(a, aplaces, true, 0, Wstr);
  // A b or c at or below its threshold is left out: a = 12.5, b = -0.005 and c = 0.00005, with
  // thresholds 1e-6 and 0.0001, give "12.5 - 0.005T".
  if (std::fabs(static_cast<double>(b)) > bleast) {
    Addsigned(b, bplaces);
    Addstr("T", 0, Wstr);
  }
  if (std::fabs(static_cast<double>(c)) > cleast) {
    Addsigned(c, cplaces);
    Addstr("P", 0, Wstr);
  }
}

void Addconstant(const Endmemberrecord& em) {
  const float a = em.tmfconst;
  // A constant of 1 prints only a space. A constant within 0.0001 of a whole number prints as that
  // integer, so 4.00002 prints as 4.
  if (a == 1.0f) {
    Addstr(" ", 0, Wstr);
  } else if (std::fabs(a - static_cast<double>(Roundtol(a))) < 0.0001) {
    Addint(static_cast<float>(Roundtol(a)), 0, Wstr);
  } else if (em.tmffrac) {
    int64_t num = 0, den = 1;
    Real2rational(a, num, den);
    Addint(static_cast<float>(num), 0, Wstr);
    Addstr("/", 0, Wstr);
    Addint(static_cast<float>(den), 0, Wstr);
  } else {
    Addreal(a, 3, true, 0, Wstr);
  }
}

void Addpower(const Tmfterm& t) {
  // A power of 1 prints nothing, a whole power prints as "^2", and a fraction prints as "^(1/3)".
  if (t.pownum == 1 && t.powden == 1) return;
  Addstr("^", 0, Wstr);
  if (t.powden == 1) {
    Addint(static_cast<float>(t.pownum), 0, Wstr);
    return;
  }
  Addstr("(", 0, Wstr);
  Addint(static_cast<float>(t.pownum), 0, Wstr);
  Addstr("/", 0, Wstr);
  Addint(static_cast<float>(t.powden), 0, Wstr);
  Addstr(")", 0, Wstr);
}

void Writephase(int32_t i) {
  const Solutionphaserecord& ph = (*Prec1)[i];
  const int32_t n = ph.nem;
  Heading("--------------------------------------");
  Putstr(0, ph.phname, 1, Tolog);

  Heading(" site fractions");
  for (int32_t s = 1; s <= ph.nsf; ++s) Writeterm(ph.sfexpr[s], ph.sfname[s], i);
  Heading(" proportions");
  for (int32_t e = 1; e <= n; ++e) Writeterm(ph.prop[e], ph.ems[e].emname, i);

  // Model 0 uses the "activities" heading; any other model prints only the ideal-mixing part here
  // and its non-ideal terms below.
  Heading(ph.model == 0 ? " activities" : " ideal mixing actvities");
  for (int32_t e = 1; e <= n; ++e) {
    const Endmemberrecord& em = ph.ems[e];
    Wstr = "  ";
    Addstr(em.emname, 4, Wstr);
    Addstr(" = ", 0, Wstr);
    Addconstant(em);
    for (int32_t t = 1; t <= em.ntmf; ++t) {
      Addstr(" ", 0, Wstr);
      Addstr(ph.sfname[em.tmf[t].sfindex], 0, Wstr);
      Addpower(em.tmf[t]);
    }
    Line();
  }

  if (ph.model == 1) Heading(" non-ideality by symmetric formalism");
  if (ph.model == 2) Heading(" non-ideality by van laar");
  if (ph.model != 0) {
    // Only the pairs listed in nonzero are shown; windex picks their a, b and c from wa, wb and
    // wc.
    for (int32_t w = 1; w <= ph.nnonzero; ++w) {
      const Wpair& pair = ph.nonzero[w];
      const int32_t k = pair.windex;
      Wstr = "  W(";
      Addstr(ph.ems[pair.em1].emname, 0, Wstr);
      Addstr(",", 0, Wstr);
      Addstr(ph.ems[pair.em2].emname, 0, Wstr);
      Addstr(") = ", 0, Wstr);
      Addabc(ph.wa[k], 1, ph.wb[k], 1e-6, 3, ph.wc[k], 0.0001, 2);
      Line();
    }
  }
  if (ph.model == 2) {
    for (int32_t e = 1; e <= n; ++e) {
      Wstr = "  v(";
      Addstr(ph.ems[e].emname, 0, Wstr);
      Addstr(") = ", 0, Wstr);
      // Van Laar size terms, one per end-member, with their own decimals and thresholds.
      Addabc(ph.alphaa[e], 2, ph.alphab[e], 1e-5, 4, ph.alphac[e], 0.001, 3);
      Line();
    }
  }

  // A first pass decides whether each heading is needed, so a phase with no made end-members or no
  // DQF terms gets no empty section.
  bool anymade = false, anydqf = false;
  for (int32_t e = 1; e <= n; ++e) {
    const Endmemberrecord& em = ph.ems[e];
    if (em.nmake > 0) anymade = true;
    if (em.dqfa != 0.0f || em.dqfb != 0.0f || em.dqfc != 0.0f) anydqf = true;
  }
  if (anymade) {
    Heading(" dependent (\"make\") end-members");
    for (int32_t e = 1; e <= n; ++e) {
      const Endmemberrecord& em = ph.ems[e];
      if (em.nmake <= 0) continue;
      Wstr = "  ";
      Addstr(em.emname, 0, Wstr);
      Addstr(" = ", 0, Wstr);
      for (int32_t c = 1; c <= em.nmake; ++c) {
        if (c > 1) Addstr(" + ", 0, Wstr);
        Addint(static_cast<float>(em.makecoef[c]), 0, Wstr);
        // makediv divides every coefficient, and a makediv of 1 or less prints no divisor:
        // coefficient 1 with makediv 2 gives "1/2 name".
        if (em.makediv > 1) {
          Addstr("/", 0, Wstr);
          Addint(static_cast<float>(em.makediv), 0, Wstr);
        }
        Addstr(" ", 0, Wstr);
        Addstr(em.makename[c], 0, Wstr);
      }
      Line();
    }
  }
  if (anydqf) {
    Heading(" DQF increments");
    for (int32_t e = 1; e <= n; ++e) {
      const Endmemberrecord& em = ph.ems[e];
      if (em.dqfa == 0.0f && em.dqfb == 0.0f && em.dqfc == 0.0f) continue;
      Wstr = "  ";
      Addstr(em.emname, 0, Wstr);
      Addstr(" = ", 0, Wstr);
      Addabc(em.dqfa, 2, em.dqfb, 1e-6, 3, em.dqfc, 0.0001, 2);
      Line();
    }
  }
}

}  // namespace

void Writeax() {
  for (int32_t i = 1; i <= Npss; ++i) Writephase(i);
}

}  // namespace kd
