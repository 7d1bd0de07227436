/*
 * Computes properties of the current assemblage from the solver state. These are the mode-weighted
 * sums of per-phase G, V and S, the density, a(H2O), the components' chemical potentials, the
 * fluid and bulk composition, and the balanced reaction among the phases. The per-phase routines
 * return one value per phase present, in place order, and Positionsofphases with Valueofmode maps
 * each mode to its phase's entry. Docalcah2o and Docalcmu append a scratch end-member at Ncv + 1
 * and regenerate the reactions with Calcre. They therefore save Nr, Ncv, R and Rlines first and
 * restore them at the end, using one static store. Normconst builds the per-phase totals ntot that
 * the sums divide each mode's term by.
 */
#include "phasediagrams/properties.h"

#include <cmath>
#include <memory>

#include "control/controlrecords.h"
#include "engine/calcre.h"
#include "engine/fluideos.h"
#include "engine/gem.h"
#include "engine/realreaction.h"
#include "engine/thermoconst.h"
#include "io/channels.h"
#include "io/errorexit.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/solvertables.h"
#include "model/valuelists.h"

namespace kd {

namespace {

// The phase routines give one value per phase of the assemblage in place
// order; a mode takes the value of its own phase, so that a phase without a
// mode (the fixed-activity phase, a phase without bulk components, an excess
// fluid) shifts nothing.
using Phasepositions = Arr<int32_t, 1, Maxphases>;

// For example, with phases present at places 2, 5 and 7, pos[2] = 1, pos[5] = 2 and pos[7] = 3;
// every other place stays 0.
void Positionsofphases(const Phaseflags& inphase, Phasepositions& pos) {
  pos = {};
  int32_t n = 0;
  for (int32_t place = 1; place <= Npss + Np0; ++place)
    if (inphase[place]) pos[place] = ++n;
}

int32_t Placeofmode(int32_t k) { return Mp2x[k] != 0 ? Mp2ss[k] : Npss + Mp2ss[k]; }

// The value of the mode's phase, or nothing when the routine gave none.
bool Valueofmode(int32_t k, const Phasepositions& pos, const Phasevalues& q, int32_t n, double& value) {
  // A position of 0 means the phase is absent, and one past n means the routine returned fewer
  // values.
  const int32_t i = pos[Placeofmode(k)];
  if (i < 1 || i > n) return false;
  value = q[i];
  return true;
}

// Sums X[Nx+k]·q/ntot[k] over the modes. For example, a mode of 0.4 with a phase value of −1000
// and ntot 2 adds −200.
double Modesum(const Phaseflags& inphase, const Phasevalues& q, int32_t n, const Xvector& ntot) {
  Phasepositions pos;
  Positionsofphases(inphase, pos);
  double sum = 0;
  for (int32_t k = 1; k <= Nxp; ++k) {
    double value = 0;
    if (Valueofmode(k, pos, q, n, value)) sum = sum + X[Nx + k] * value / ntot[k];
  }
  return sum;
}

// The scratch end-member lives at Ncv + 1 only while a(H2O) or the chemical
// potentials are calculated; the reactions of the assemblage are kept aside
// for that time.
struct Savedreactions {
  int32_t nr = 0;
  int32_t ncv = 0;
  // Both blocks are allocated once, together with the static store.
  std::unique_ptr<Rblock> r = std::make_unique<Rblock>();
  std::unique_ptr<Rlinesblock> rlines = std::make_unique<Rlinesblock>();
};

// One store serves every calculation (none of them starts another): restoring
// reads back only the reactions and places that were saved, so the store is
// never cleared.
Savedreactions& Reactionstore() {
  static Savedreactions store;
  return store;
}

// Copies only the first Nr reactions over columns 1..Ncv, which is exactly what Restorereactions
// reads back.
void Savereactions(Savedreactions& s) {
  s.nr = Nr;
  s.ncv = Ncv;
  for (int32_t k = 1; k <= Nr; ++k) {
    (*s.rlines)[k] = (*Rlines)[k];
    for (int32_t i = 1; i <= Ncv; ++i) (*s.r)[k][i] = (*R)[k][i];
  }
}

void Restorereactions(const Savedreactions& s) {
  // Nne follows Ncv here as it does in Addscratch.
  Ncv = s.ncv;
  Nne = Ncv;
  Nr = s.nr;
  for (int32_t k = 1; k <= Nr; ++k) {
    (*Rlines)[k] = (*s.rlines)[k];
    for (int32_t i = 1; i <= Ncv; ++i) (*R)[k][i] = (*s.r)[k][i];
  }
}

// Grows the end-member count by one and stops the run with an error if it exceeds Maxworkem.
void Addscratch(const char* where) {
  Ncv = Ncv + 1;
  Nne = Ncv;
  if (Ncv > Maxworkem) Errorexit(where, "too many end-members", 0);
}

// One unit of component j at the scratch place Ncv.
void Makescratch(int32_t j, const Str14& name) {
  Name[Ncv] = name;
  // Compositions are stored scaled by Compdiv, so one unit of component j is Compdiv[j].
  for (int32_t c = 1; c <= Nuv; ++c) (*C)[c][Ncv] = 0;
  (*C)[j][Ncv] = static_cast<int32_t>(Compdiv[j]);
}

// The first reaction that the scratch end-member enters; 0 when none. A
// component that no end-member of the assemblage holds balances against
// nothing, and the generator is not asked for reactions it cannot have.
int32_t Scratchreaction(int32_t j) {
  bool held = false;
  for (int32_t i = 1; i < Ncv; ++i) held = held || (*C)[j][i] != 0;
  if (!held) return 0;
  bool complete = false;
  // Calcre rebuilds R and Nr over all Ncv end-members, including the scratch column.
  Calcre(complete);
  for (int32_t k = 1; k <= Nr; ++k)
    if ((*R)[k][Ncv] != 0) return k;
  return 0;
}

// G of working end-member i in the assemblage: pure fluid end-members at
// x(H2O) 1, the activity of the solution.
double Gassemblage(int32_t i, double p, double t) {
  // Activity[i] must be positive for the logarithm.
  double g = 0;
  Gem(0, i, p, t, 0.0, 1.0, 0.0, g);
  return g + Rgas * t * std::log(Activity[i]);
}

// Adds the RT ln f that H2oprops returns to a fixed function of t.
double Gh2o(double p, double t) {
  double v = 0;
  double rtlnf = 0;
  H2oprops(p, t, v, rtlnf);
  return -243.84051 - 243.75 / t - 1.0048 * std::sqrt(t) + 0.1087083 * t - 4.328e-06 * t * t -
         0.0401 * t * std::log(t) + rtlnf;
}

void Puresolidcomposition(int32_t i, Phasecomposition& comp) {
  for (int32_t j = 1; j <= Nuv; ++j)
    comp[j] = static_cast<double>((*Prec0)[i].comp[j]) / static_cast<double>(Compdiv[j]);
}

// True when the pure phase holds at least one bulk component.
bool Hasbulkcomponent(int32_t i) {
  for (int32_t j = 1; j <= Nuv; ++j)
    if (Bcomps[j] && (*Prec0)[i].comp[j] != 0) return true;
  return false;
}

}  // namespace

// Returns the first mode on that place, or 0 when the phase has no mode.
int32_t Modeofphase(int32_t place) {
  for (int32_t k = 1; k <= Nxp; ++k)
    if (Placeofmode(k) == place) return k;
  return 0;
}

// For each counted phase, ntot is the sum of all its component amounts and nb the sum over bulk
// components only. For example, amounts of 1 and 1, with only the first component in the bulk,
// give ntot 2 and nb 1. The buffered fluid and the pure phase at Lnaposp are not counted, and
// neither is any pure phase without bulk components.
void Normconst(Phaseflags inphase, Xvector& ntot, Xvector& nb, int32_t& n) {
  ntot = {};
  nb = {};
  n = 0;
  for (int32_t i = 1; i <= Ncv; ++i) {
    if (!Startss[i] || !inphase[Em2ss[i]]) continue;
    if (Control1.exbuff == Yes && Em2ss[i] == Fluidpos) continue;
    n = n + 1;
    Phasecomposition comp;
    Makephase(i, comp);
    for (int32_t c = 1; c <= Nuv; ++c) {
      ntot[n] = ntot[n] + comp[c];
      if (Bcomps[c]) nb[n] = nb[n] + comp[c];
    }
  }
  for (int32_t p = 1; p <= Np0; ++p) {
    if (!inphase[Npss + p] || p == Lnaposp) continue;
    const Purephaserecord& ph = (*Prec0)[p];
    bool bulk = false;
    for (int32_t c = 1; c <= Nuv; ++c) bulk = bulk || (Bcomps[c] && ph.comp[c] != 0);
    if (!bulk) continue;
    n = n + 1;
    for (int32_t c = 1; c <= Nuv; ++c) {
      double amount = static_cast<double>(ph.comp[c]) / static_cast<double>(Compdiv[c]);
      ntot[n] = ntot[n] + amount;
      if (Bcomps[c]) nb[n] = nb[n] + amount;
    }
  }
}

double Calcgibbs(Phaseflags inphase, double p, double t, Xvector ntot) {
  Phasevalues g;
  int32_t n = 0;
  Calcgphase(inphase, X, p, t, Fixedxco2, Fixedxh2o, g, n);
  return Modesum(inphase, g, n, ntot);
}

double Calcvol(Phaseflags inphase, double p, double t, Xvector ntot) {
  Phasevalues v;
  int32_t n = 0;
  Calcvphase(inphase, X, p, t, Fixedxco2, Fixedxh2o, v, n);
  // The volume sum is multiplied by 10.
  return 10.0 * Modesum(inphase, v, n, ntot);
}

double Calcentropy(Phaseflags inphase, double p, double t, Xvector ntot) {
  Phasevalues s;
  int32_t n = 0;
  Calcsphase(inphase, X, p, t, Fixedxco2, Fixedxh2o, s, n);
  return Modesum(inphase, s, n, ntot);
}

// Under rhosolids, f is the first H2O column (or the first CO2 column if there is none), and its
// mode is left out of the volume. The volume and the mass less that fluid are then divided by the
// total of all modes, fluid included.
double Calcdensity(Phaseflags inphase, double p, double t, Xvector ntot) {
  int32_t f = 0;
  if (Control1.rhosolids == Yes) {
    int32_t h2o = 0;
    int32_t co2 = 0;
    for (int32_t i = 1; i <= Nx + Nxp; ++i) {
      if (Xname[i] == "fluid") Errorexit("calcdensity", "H2O-CO2 not implemented", 0);
      if (h2o == 0 && Xname[i] == "H2O") h2o = i;
      if (co2 == 0 && Xname[i] == "CO2") co2 = i;
    }
    f = h2o != 0 ? h2o : co2;
  }
  Phasevalues v;
  int32_t n = 0;
  Calcvphase(inphase, X, p, t, Fixedxco2, Fixedxh2o, v, n);
  Phasepositions pos;
  Positionsofphases(inphase, pos);
  double vol = 0;
  double tot = 0;
  for (int32_t k = 1; k <= Nxp; ++k) {
    if (Nx + k == f) continue;
    double value = 0;
    if (Valueofmode(k, pos, v, n, value)) vol = vol + X[Nx + k] * value / ntot[k];
    tot = tot + X[Nx + k];
  }
  double mass = Bulkwt;
  if (f != 0) {
    vol = vol / tot;
    mass = (Bulkwt - X[f] * Fluidmolarmass(Xname[f])) / tot;
  }
  // A zero volume returns 0 instead of dividing.
  if (vol == 0) return 0;
  return mass / (10.0 * vol);
}

// Balances the scratch H2O against the assemblage. a = exp(−ΔG/(ν·RT)), where ΔG sums ν·G over the
// reaction, using Gh2o for the scratch end-member. For example, ΔG = 0 gives a = 1. Without a
// reaction, a stays 0.
double Docalcah2o(Phaseflags, double p, double t) {
  if (H2ocol == 0) Errorexit("docalcah2o", "H2O is not a component", 0);
  Savedreactions& saved = Reactionstore();
  Savereactions(saved);
  Addscratch("docalcah2o");
  Makescratch(H2ocol, "H2O");
  double a = 0;
  const int32_t k = Scratchreaction(H2ocol);
  if (k != 0) {
    double dg = 0;
    for (int32_t i = 1; i <= Ncv; ++i) {
      const int32_t nu = (*R)[k][i];
      if (nu == 0) continue;
      dg = dg + nu * (i < Ncv ? Gassemblage(i, p, t) : Gh2o(p, t));
    }
    a = std::exp(-dg / ((*R)[k][Ncv] * Rgas * t));
  }
  Restorereactions(saved);
  return a;
}

// The same scratch place is rebuilt as one unit of each component in turn, and μj = −Σ νi·Gi /
// ν(scratch) over the assemblage's end-members. A component with no reaction gets 0. The reactions
// are restored once, after all components.
void Docalcmu(Phaseflags, double p, double t) {
  Savedreactions& saved = Reactionstore();
  Savereactions(saved);
  Addscratch("docalcmu");
  for (int32_t j = 1; j <= Nuv; ++j) {
    Makescratch(j, Compname[j]);
    const int32_t k = Scratchreaction(j);
    if (k == 0) {
      Mucalcs[j] = 0;
      continue;
    }
    double sum = 0;
    for (int32_t i = 1; i < Ncv; ++i) {
      const int32_t nu = (*R)[k][i];
      if (nu != 0) sum = sum + nu * Gassemblage(i, p, t);
    }
    Mucalcs[j] = -sum / (*R)[k][Ncv];
  }
  Restorereactions(saved);
}

// The fluid gives x(H2O) and x(CO2) from its own composition. Each other phase with a mode adds
// its composition, normalised to a total of 1 and weighted by its mode, to the bulk. The bulk is
// then divided by the sum over bulk components and printed in percent.
void Calcfluidcomp(Phaseflags inphase, double, double, double& xco2, double& xh2o) {
  xco2 = 0;
  xh2o = 0;
  Phasecomposition bulk;
  auto add = [&](int32_t place, const Phasecomposition& comp) {
    const int32_t k = Modeofphase(place);
    double tot = 0;
    for (int32_t j = 1; j <= Nuv; ++j) tot = tot + comp[j];
    // A phase whose composition totals zero stops the run.
    if (tot == 0) Errorexit("fificalc", "t=0", 0);
    if (k == 0) return;
    for (int32_t j = 1; j <= Nuv; ++j) bulk[j] = bulk[j] + X[Nx + k] * comp[j] / tot;
  };
  for (int32_t i = 1; i <= Ncv; ++i) {
    if (!Startss[i] || !inphase[Em2ss[i]]) continue;
    Phasecomposition comp;
    Makephase(i, comp);
    if ((*Prec1)[Em2ss[i]].phname == "fluid") {
      if (H2ocol > 0) xh2o = comp[H2ocol];
      if (Co2col > 0) xco2 = comp[Co2col];
      continue;
    }
    add(Em2ss[i], comp);
  }
  for (int32_t i = 1; i <= Np0; ++i) {
    if (!inphase[Npss + i] || !Hasbulkcomponent(i)) continue;
    Phasecomposition comp;
    Puresolidcomposition(i, comp);
    add(Npss + i, comp);
  }
  double sum = 0;
  for (int32_t j = 1; j <= Nuv; ++j)
    if (Bcomps[j]) sum = sum + bulk[j];
  for (int32_t j = 1; j <= Nuv; ++j) bulk[j] = bulk[j] / sum;
  Wstr.clear();
  Addstr("H2O", 10, Wstr);
  Addstr("CO2", 10, Wstr);
  for (int32_t j = 1; j <= Nuv; ++j)
    if (Bcomps[j]) Addstr(Compname[j], 8, Wstr);
  Putstr(2, Wstr, 1, Toresults);
  Wstr.clear();
  for (int32_t j = 1; j <= Nuv; ++j) {
    if (Bcomps[j])
      Addreal(static_cast<float>(100 * bulk[j]), 2, true, 8, Wstr);
    else if (j == H2ocol || j == Co2col)
      Addreal(static_cast<float>(100 * bulk[j]), 6, true, 10, Wstr);
  }
  Putstr(0, Wstr, 1, Toresults);
}

// Builds one column per phase present. When Onlyxco2set is set and Variance is 1, the fluid is
// split into its first two end-members. Realreaction fills the coefficients nu.
void Makerealreaction(const Phaseflags& inphase, Namelist& names, Arr<double, 1, 50>& nu, int32_t& n) {
  n = 0;
  Realcompmatrix a;
  auto column = [&](const Str14& name, const Phasecomposition& comp) {
    n = n + 1;
    names[n] = name;
    for (int32_t j = 1; j <= Nuv; ++j) a[j][n] = static_cast<float>(comp[j]);
  };
  for (int32_t i = 1; i <= Ncv; ++i) {
    if (!Startss[i] || !inphase[Em2ss[i]]) continue;
    const Solutionphaserecord& ph = (*Prec1)[Em2ss[i]];
    if (Onlyxco2set && ph.phname == "fluid" && Variance == 1) {
      for (int32_t e = 1; e <= 2; ++e) {
        Phasecomposition comp;
        for (int32_t j = 1; j <= Nuv; ++j)
          comp[j] = static_cast<double>(ph.ems[e].comp[j]) / static_cast<double>(Compdiv[j]);
        column(ph.ems[e].emname, comp);
      }
    } else {
      Phasecomposition comp;
      Makephase(i, comp);
      column(ph.phname, comp);
    }
  }
  for (int32_t i = 1; i <= Np0; ++i) {
    if (!inphase[Npss + i]) continue;
    Phasecomposition comp;
    Puresolidcomposition(i, comp);
    column((*Prec0)[i].phname, comp);
  }
  Realreaction(a, Nuv, n, nu);
  int32_t h = 0;
  int32_t c = 0;
  // Walking down from n leaves h and c at the lowest index named H2O or CO2.
  for (int32_t i = n; i >= 1; --i) {
    if (names[i] == "H2O") h = i;
    if (names[i] == "CO2") c = i;
  }
  const double hc = (h > 0 ? nu[h] : 0.0) + (c > 0 ? nu[c] : 0.0);
  // The signs are flipped when needed so that the combined H2O and CO2 coefficient is not
  // negative.
  if (hc < 0)
    for (int32_t i = 1; i <= n; ++i) nu[i] = -nu[i];
  Str255 text;
  Reaction2string(nu, names, n, text);
  Wstr = std::string(8, ' ') + text;
  Putstr(0, Wstr, 1, Toresults);
}

}  // namespace kd
