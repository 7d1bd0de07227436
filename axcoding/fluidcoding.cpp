/*
 * Finds where the datafile put H2O and CO2 among the pure and solution phases, sorts that
 * placement into a Fluidtype case, and rewrites the fluid or aqueous phase into the fixed form the
 * fluid equations use. Wherev does the search and Fluidrules calls it once for each name, so it
 * must run after the whole phase section is read. A name found in a solution phase also has its
 * pure-phase entries dropped from Prec0, so Np0 can shrink during the call.
 */
#include "axcoding/fluidcoding.h"

#include "model/phaserecords.h"
#include "io/errorexit.h"
#include "model/kdglobal.h"

namespace kd {

bool Wherev(const Str14& name, int32_t& ph, int32_t& em) {
  ph = 0;
  em = 0;
  // The outer loop stops at the first solution phase that holds the name; the break only leaves
  // the end-member loop.
  for (int32_t p = 1; p <= Npss && em == 0; ++p) {
    const Solutionphaserecord& r = (*Prec1)[p];
    for (int32_t e = 1; e <= r.nem; ++e)
      if (r.ems[e].emname == name) {
        ph = p;
        em = e;
        break;
      }
  }
  if (em > 0) {
    for (int32_t p = ph + 1; p <= Npss; ++p) {
      const Solutionphaserecord& r = (*Prec1)[p];
      for (int32_t e = 1; e <= r.nem; ++e)
        if (r.ems[e].emname == name) Errorexit("reading", name + " in more than one ss phase", 0);
    }
    // Compacts Prec0 in place and keeps its order: pure entries A, H2O, B with Np0 = 3 become A, B
    // with Np0 = 2.
    int32_t kept = 0;
    for (int32_t p = 1; p <= Np0; ++p) {
      if ((*Prec0)[p].emname == name) continue;
      kept = kept + 1;
      if (kept != p) (*Prec0)[kept] = (*Prec0)[p];
    }
    Np0 = kept;
    return true;
  }
  // Reached only when no solution phase holds the name; em is then the Prec0 index and ph stays 0.
  for (int32_t p = 1; p <= Np0; ++p)
    if ((*Prec0)[p].emname == name) {
      em = p;
      return true;
    }
  return false;
}

namespace {

// The first two end-members get the fixed H2O-CO2 mixing of the fluid
// equations: asymmetric, W = 1 and unit size parameters.
void Setwaterco2(Solutionphaserecord& r) {
  r.model = 2;
  r.wa[1] = 1;
  r.wb[1] = 0;
  r.wc[1] = 0;
  for (int32_t i = 1; i <= 2; ++i) {
    r.alphaa[i] = 1;
    r.alphab[i] = 0;
    r.alphac[i] = 0;
  }
}

std::string Quoted(const char* s) { return std::string("\"") + s + "\""; }

}  // namespace

void Fluidrules() {
  int32_t phc = 0, emc = 0, phh = 0, emh = 0;
  Wherev("CO2", phc, emc);
  Wherev("H2O", phh, emh);

  // Neither name anywhere gives Fluidnone. CO2 alone must be pure. H2O alone is Fluidh2o when pure
  // and Fluidaq in a solution phase. Both pure gives Fluidpure. Both in one solution phase gives
  // Fluidphase with exactly two end-members, else Fluidaqco2. Any other split stops the run.
  if (emh == 0 && emc == 0) {
    Fluidtype = Fluidnone;
  } else if (emh == 0) {
    if (phc != 0) Errorexit("read", "CO2 not where it belongs in a phase", 0);
    Fluidtype = Fluidco2;
  } else if (emc == 0) {
    Fluidtype = phh == 0 ? Fluidh2o : Fluidaq;
  } else if (phh == 0 && phc == 0) {
    if (Calcmode == Calcphasediagram) Errorexit("read", "H2O-CO2 must be coded as a fluid phase", 0);
    Fluidtype = Fluidpure;
  } else if (phh > 0 && phh == phc) {
    Fluidtype = (*Prec1)[phc].nem == 2 ? Fluidphase : Fluidaqco2;
  } else {
    Errorexit("read", "H2O and CO2 in different phases", 0);
  }

  if (Fluidtype == Fluidphase) {
    Solutionphaserecord& r = (*Prec1)[phc];
    r.phname = "fluid";
    if (!(r.vars[1].vname == "x(CO2)"))
      Errorexit("read", "fluid variable must be " + Quoted("x(CO2)"), 0);
    if (!(r.ems[1].emname == "H2O"))
      Errorexit("read", "1st H2O-CO2 end-member must be " + Quoted("H2O"), 0);
    if (!(r.ems[2].emname == "CO2"))
      Errorexit("read", "2nd H2O-CO2 end-member must be " + Quoted("CO2"), 0);
    r.nnonzero = 1;
    r.nonzero[1].windex = 1;
    r.nonzero[1].em1 = 1;
    r.nonzero[1].em2 = 2;
    Setwaterco2(r);
  } else if (Fluidtype == Fluidaqco2) {
    Solutionphaserecord& r = (*Prec1)[phh];
    r.phname = "aq";
    if (!(r.vars[1].vname == "p(H2O)"))
      Errorexit("read", "1st H2O-CO2 aq variable must be " + Quoted("p(H2O)"), 0);
    if (!(r.vars[2].vname == "p(CO2)"))
      Errorexit("read", "2nd H2O-CO2 aq variable must be " + Quoted("p(CO2)"), 0);
    if (!(r.ems[1].emname == "H2O"))
      Errorexit("read", "1st H2O-CO2 aq end-member must be " + Quoted("H2O"), 0);
    if (!(r.ems[2].emname == "CO2"))
      Errorexit("read", "2nd H2O-CO2 aq end-member must be " + Quoted("CO2"), 0);
    // The a-part of W(H2O-CO2) must be read as 0 because Setwaterco2 below sets wa[1] to 1.
    if (r.wa[1] != 0) Errorexit("read", "you must set W(H2O-CO2) = 0", 0);
    // A term 1 with a = 0 but b or c set is already in the list (it comes first
    // in pair order); it is kept once.
    if (!(r.nnonzero > 0 && r.nonzero[1].windex == 1)) {
      // Moves every entry up one slot, from the top down so that none is overwritten, which frees
      // slot 1 for the H2O-CO2 term.
      for (int32_t e = r.nnonzero; e >= 1; --e) r.nonzero[e + 1] = r.nonzero[e];
      r.nnonzero = r.nnonzero + 1;
    }
    r.nonzero[1].windex = 1;
    r.nonzero[1].em1 = 1;
    r.nonzero[1].em2 = 2;
    Setwaterco2(r);
  } else if (Fluidtype == Fluidaq) {
    Solutionphaserecord& r = (*Prec1)[phh];
    r.phname = "aq";
    if (!(r.vars[1].vname == "p(H2O)"))
      Errorexit("read", "1st aqueous variable name must be " + Quoted("p(H2O)"), 0);
  }
}

}  // namespace kd
