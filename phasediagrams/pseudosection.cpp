#include "phasediagrams/pseudosection.h"

#include <cmath>
#include <iomanip>

#include "control/controlrecords.h"
#include "io/channels.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/platform.h"
#include "io/poison.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/solvertables.h"
#include "model/solvervars.h"
#include "model/valuelists.h"
#include "phasediagrams/assemblage.h"
#include "phasediagrams/gmintable.h"
#include "phasediagrams/properties.h"
#include "phasediagrams/uncertainties.h"

namespace kd {

namespace {

constexpr Channelset Toscreenmain = Toscreen + Tomain;
constexpr double Modestep = 0.005;
// With the fluid buffered outside the system, its part of the mixed bulk.
constexpr double Bufferedfluid = 0.01;
constexpr char Rbirule[] = "% ==================================================================";

// The working state of one call but its composition matrices, set afresh for
// each call.
struct Pseudofields {
  double p = 0, t = 0;
  Phaseflags inphase;
  Namelist colname;
  Arr<int32_t, 1, 50> colpos;
  // Per column: the first working end-member of its solution phase, or minus
  // the number of its pure phase; the phase a composition line is written for.
  Arr<int32_t, 1, 50> colsource;
  Xvector colntot, colnb;
  Arr<int32_t, 1, 50> phcol;
  Realcoefficients bcoef;
  Arr<double, 1, 50> modeout;
  Arr<double, 1, 50> rnu;
  Namelist rowname;
  int32_t mplaces = 3;
  bool notsimplex = false;
  int32_t nseen = 0;
  Phasevalues gph, vph, sph;
  int32_t nph = 0;
  Arr<double, 1, 50> modesd;
  // The last balance had no solution: no verdict.
  bool nobalance = false;
};

// The working state of one call, shared by its parts. The matrices are never
// cleared between calls: Makec clears cnorm as each call starts, and every
// column of cbal a balance reads is filled first by the same call (the phase
// columns and then the bulk column, over the rows 1..Nuvleft it reads).
struct Pseudowork : Pseudofields {
  Realcompmatrix cnorm;
  Realcompmatrix cbal;
};

Pseudowork W;
// Column sources of the last Makec.
Arr<int32_t, 1, 50> Lastsource;

bool Isfluidname(const Str14& name) { return name == "H2O" || name == "CO2"; }

// An auto-added fluid phase shows in no mode column.
bool Skipped(int32_t k) { return Autoaddf && Isfluidname(W.rowname[k]); }

// As the result rows: no sd row where the point's uncertainties could not be
// found, since the zeroed covariances would pass for exact modes.
bool Wantsd() { return Sdshown() && Covx != nullptr; }

// The bulk composition b over the bulk components, in the form the balance
// takes it; Bulkwt follows it when densities are wanted.
void Bulkcolumn(int32_t b, int32_t col, Realcompmatrix& a) {
  if (Ncomp == 1) {
    for (int32_t i = 1; i <= Nuvleft; ++i) a[i][col] = static_cast<float>(Comp1[i] / 100);
    return;
  }
  const double f = static_cast<double>(b - 1) / static_cast<double>(Ncomp - 1);
  for (int32_t i = 1; i <= Nuvleft; ++i) a[i][col] = static_cast<float>(((1 - f) * Comp1[i] + f * Comp2[i]) / 100);
  if (Control1.calcrho == Yes) Bulkwt = static_cast<float>((1 - f) * Bulkwt1 + f * Bulkwt2);
}

// The columns of the normalised phase compositions at the current X.
void Setupcolumns() {
  Makec(W.inphase, W.cnorm, W.colname, W.colpos);
  W.colsource = Lastsource;
  int32_t count = 0;
  Normconst(W.inphase, W.colntot, W.colnb, count);
  if (count != Npleft) {
    platform::Output() << std::setw(4) << count << std::setw(4) << Npleft << "\n";
    Errorexit("makepseudo", "dimensions do not match", 0);
  }
  // A phase with nothing of the bulk components has no mode to find.
  for (int32_t k = 1; k <= Npleft; ++k)
    if (W.colnb[k] == 0)
      Errorexit("makepseudo", "the composition of " + W.colname[k] + " sums to 0 over the bulk components", 0);
  for (int32_t k = 1; k <= Npleft; ++k)
    for (int32_t i = 1; i <= Nuvleft; ++i) {
      W.cnorm[i][k] = static_cast<float>(W.cnorm[i][k] / W.colnb[k]);
      W.cbal[i][k] = W.cnorm[i][k];
    }
}

// The balance of bulk composition b over the ncols tested columns of cbal,
// scaled so that the bulk column is the sum of bcoef times the columns; false
// when it has no solution or b takes no part in it.
bool Balance(int32_t b, int32_t ncols) {
  W.nobalance = false;
  Bulkcolumn(b, ncols + 1, W.cbal);
  if (!Realreactionfound(W.cbal, Nuvleft, ncols + 1, W.bcoef)) {
    W.nobalance = true;
    return false;
  }
  const double bulk = W.bcoef[ncols + 1];
  if (bulk == 0) return false;
  for (int32_t c = 1; c <= ncols + 1; ++c) W.bcoef[c] = -W.bcoef[c] / bulk;
  return true;
}

// The balance coefficients as modes: bcoef in component units summing to 1,
// modeout the modes shown.
void Tomodes() {
  double s1 = 0;
  double s2 = 0;
  for (int32_t k = 1; k <= Npleft; ++k) {
    const int32_t c = W.phcol[k];
    if (c == 0) continue;
    W.bcoef[c] = W.bcoef[c] * W.colntot[k] / W.colnb[k];
    s1 = s1 + W.bcoef[c];
    if (Autoaddf && !Isfluidname(W.rowname[k])) s2 = s2 + W.bcoef[c];
  }
  if (!Autoaddf) s2 = s1;
  for (int32_t k = 1; k <= Npleft; ++k) {
    const int32_t c = W.phcol[k];
    if (c == 0) continue;
    W.modeout[c] = W.bcoef[c] / s2;
    W.bcoef[c] = W.bcoef[c] / s1;
  }
}

// True when bulk composition b is a non-negative combination of the ncols
// tested columns of cbal; bcoef and modeout then hold its modes.
bool Isseen(int32_t b, int32_t ncols) {
  if (!Balance(b, ncols)) return false;
  for (int32_t c = 1; c <= ncols; ++c)
    if (W.bcoef[c] < 0) return false;
  Tomodes();
  return true;
}

// Sum over the tested columns of mode times the phase's molar value.
double Systemsum(const Phasevalues& q) {
  double s = 0;
  for (int32_t k = 1; k <= Npleft; ++k) {
    const int32_t c = W.phcol[k];
    if (c > 0) s = s + W.bcoef[c] * q[W.colpos[k]] / W.colntot[k];
  }
  return s;
}

void Gphases() { Calcgphase(W.inphase, X, W.p, W.t, Fixedxco2, Fixedxh2o, W.gph, W.nph); }
void Vphases() { Calcvphase(W.inphase, X, W.p, W.t, Fixedxco2, Fixedxh2o, W.vph, W.nph); }
void Sphases() {
  int32_t n = 0;
  Calcsphase(W.inphase, X, W.p, W.t, Fixedxco2, Fixedxh2o, W.sph, n);
}

// Density of the system, or of its solids with the fluid species taken off.
double Calcrv() {
  int32_t pos = 0;
  if (Control1.rhosolids == Yes) {
    for (int32_t k = 1; k <= Npleft; ++k)
      if (W.colname[k] == "fluid") Errorexit("calcrv", "H2O-CO2 not implemented", 0);
    for (int32_t k = 1; k <= Npleft && pos == 0; ++k)
      if (W.colname[k] == "H2O") pos = k;
    for (int32_t k = 1; k <= Npleft && pos == 0; ++k)
      if (W.colname[k] == "CO2") pos = k;
  }
  Vphases();
  double v = 0;
  double w = 0;
  if (pos == 0) {
    w = Bulkwt;
    for (int32_t k = 1; k <= Npleft; ++k) v = v + W.bcoef[k] * W.vph[W.colpos[k]] / W.colntot[k];
  } else {
    double s = 0;
    for (int32_t k = 1; k <= Npleft; ++k)
      if (k != pos) {
        s = s + W.bcoef[k];
        v = v + W.bcoef[k] * W.vph[W.colpos[k]] / W.colntot[k];
      }
    v = v / s;
    const double mass = Fluidmolarmass(W.colname[pos]);
    w = static_cast<float>((Bulkwt - W.bcoef[pos] * mass) / s);
  }
  if (v == 0) return 0;
  return w / (10 * v);
}

// The enthalpy of the system from its Gibbs energy and entropy; the whole
// Gibbs energy, also when the phase table asks for the mixing part only.
double Calchsys() {
  const Yesnoask pelmo = Control1.pelmo;
  Control1.pelmo = No;
  Gphases();
  Control1.pelmo = pelmo;
  Sphases();
  return Systemsum(W.gph) + W.t * Systemsum(W.sph);
}

// What the property column of a field shows, in the order of its heading.
enum class Property { None, G, H, VS, V, S, Rho };

Property Fieldproperty() {
  const Control1record& c = Control1;
  if (c.calcg == Yes) return Property::G;
  if (c.calch == Yes) return Property::H;
  if (c.calcv == Yes && c.calcs == Yes) return Property::VS;
  if (c.calcv == Yes) return Property::V;
  if (c.calcs == Yes) return Property::S;
  if (c.calcrho == Yes) return Property::Rho;
  return Property::None;
}

Property Univariantproperty() {
  const Control1record& c = Control1;
  if (c.calcg == Yes) return Property::G;
  if (c.calcv == Yes && c.calcs == Yes) return Property::VS;
  if (c.calcv == Yes) return Property::V;
  if (c.calcs == Yes) return Property::S;
  return Property::None;
}

void Propertyheading(Property what, bool field) {
  switch (what) {
    case Property::G: Addstr("G", field ? 11 : 12, Wstr); break;
    case Property::H: Addstr("H", 12, Wstr); break;
    case Property::VS:
      Addstr("V", 12, Wstr);
      Addstr("S", 12, Wstr);
      break;
    case Property::V: Addstr("V", 12, Wstr); break;
    case Property::S: Addstr("S", 12, Wstr); break;
    case Property::Rho: Addstr(Control1.rhosolids == Yes ? "rho(s)" : "rho", 12, Wstr); break;
    case Property::None: break;
  }
}

// The property cells of a row; g receives G when it is shown.
void Propertyvalue(Property what, bool field, double& vsys, bool& shown, double& g) {
  shown = false;
  switch (what) {
    case Property::G:
      Gphases();
      g = Systemsum(W.gph);
      shown = true;
      Addreal(static_cast<float>(g), field ? 5 : 4, true, field ? 11 : 12, Wstr);
      break;
    case Property::H: Addreal(static_cast<float>(Calchsys()), 4, true, 12, Wstr); break;
    case Property::VS:
    case Property::V: {
      Vphases();
      const double v = 10 * Systemsum(W.vph);
      vsys = v;
      Addreal(static_cast<float>(v), field ? 5 : 4, true, 12, Wstr);
      if (what == Property::V) break;
      [[fallthrough]];
    }
    case Property::S:
      Sphases();
      Addreal(static_cast<float>(Systemsum(W.sph)), 5, true, 12, Wstr);
      break;
    case Property::Rho: Addreal(static_cast<float>(Calcrv()), 4, true, 12, Wstr); break;
    case Property::None: break;
  }
}

// Standard deviations of the modes of composition b from the covariance of
// the solved variables, by stepping each of them. A stepped mode may come out
// negative, which only says the composition sits near a face of the field;
// false when a stepped balance has no solution.
bool Calcmodesd(int32_t b, Arr<double, 1, 50>& sd) {
  const Xvector saved = X;
  const Pseudowork keep = W;
  const int32_t ncols = Npleft;
  static Arr2<float, 1, Maxcomp + 1, 1, Maxvars> d;
  d = {};
  bool found = true;
  for (int32_t j = 1; j <= Nx && found; ++j) {
    if (!Bx[j]) continue;
    X[j] = X[j] + Modestep;
    Setupcolumns();
    W.phcol = keep.phcol;
    W.rowname = keep.rowname;
    for (int32_t k = 1; k <= Npleft; ++k) {
      const int32_t c = W.phcol[k];
      if (c > 0)
        for (int32_t i = 1; i <= Nuvleft; ++i) W.cbal[i][c] = W.cnorm[i][k];
    }
    found = Balance(b, ncols);
    if (found) Tomodes();
    X[j] = X[j] - Modestep;
    for (int32_t i = 1; i <= Nuvleft; ++i) d[i][j] = static_cast<float>((W.bcoef[i] - keep.bcoef[i]) / Modestep);
  }
  // The whole work record back, the columns at the solution among it; the
  // result is written after, since sd may be a part of it.
  W = keep;
  X = saved;
  if (!found) return false;
  for (int32_t i = 1; i <= Nuvleft; ++i) {
    double var = 0;
    for (int32_t j = 1; j <= Nx; ++j) {
      if (!Bx[j]) continue;
      for (int32_t l = 1; l <= Nx; ++l)
        if (Bx[l]) var = var + static_cast<double>(d[i][j]) * (*Covx)[j][l] * static_cast<double>(d[i][l]);
    }
    sd[i] = std::sqrt(static_cast<double>(static_cast<float>(var)));
  }
  sd[Nuvleft + 1] = 0;
  return true;
}

// The composition over all components of the phase of a column source.
void Sourcecomposition(int32_t source, Phasecomposition& comp) {
  if (source > 0) {
    Makephase(source, comp);
    return;
  }
  const Purephaserecord& ph = (*Prec0)[-source];
  for (int32_t c = 1; c <= Nuv; ++c) comp[c] = static_cast<double>(ph.comp[c]) / static_cast<double>(Compdiv[c]);
}

Str14 Sourcename(int32_t source) {
  return source > 0 ? (*Prec1)[Em2ss[source]].phname : (*Prec0)[-source].phname;
}

int32_t Fluidsource() {
  for (int32_t i = 1; i <= Ncv; ++i)
    if (Startss[i] && Em2ss[i] == Fluidpos) return i;
  return 0;
}

// The names line, the weights line (after its start text) and the phases the
// weights belong to, in weight order.
void Bulkweights(bool withnames, const char* start, const char* end, Arr<int32_t, 1, 51>& sources,
                 int32_t& nsources) {
  const bool exbuff = Control1.exbuff == Yes;
  nsources = 0;
  Ostr = "%      ";
  for (int32_t k = 1; k <= Npleft; ++k) {
    if (exbuff && k == Fluidpos) Addstr("fluid", 10, Ostr);
    if (!exbuff && Skipped(k)) continue;
    Addstr(W.rowname[k], 10, Ostr);
  }
  if (withnames) Putstr(0, Ostr, 1, Tolog);
  Ostr = start;
  for (int32_t k = 1; k <= Npleft; ++k) {
    if (exbuff && k == Fluidpos) {
      Addreal(static_cast<float>(Bufferedfluid), 6, true, 10, Ostr);
      sources[++nsources] = Fluidsource();
    }
    if (!exbuff && Skipped(k)) continue;
    sources[++nsources] = W.colsource[k];
    const int32_t c = W.phcol[k];
    if (c == 0)
      Addstr("0", 10, Ostr);
    else
      Addreal(static_cast<float>(exbuff ? W.modeout[c] / (1 + Bufferedfluid) : W.modeout[c]), 6, true, 10, Ostr);
  }
  Addstr(end, 0, Ostr);
  Putstr(0, Ostr, 1, Tolog);
}

// The component heading and one composition line per weight.
void Bulkcompositions(const Arr<int32_t, 1, 51>& sources, int32_t nsources) {
  Ostr = "%      ";
  for (int32_t j = 1; j <= Nuv; ++j) Addstr(Compname[j], 10, Ostr);
  Putstr(1, Ostr, 1, Tolog);
  for (int32_t w = 1; w <= nsources; ++w) {
    if (sources[w] == 0) continue;
    Phasecomposition comp;
    Sourcecomposition(sources[w], comp);
    Ostr = "rbi    ";
    for (int32_t j = 1; j <= Nuv; ++j) Addreal(static_cast<float>(comp[j]), 6, true, 10, Ostr);
    Addstr("    % " + Sourcename(sources[w]).str(), 0, Ostr);
    Putstr(0, Ostr, 1, Tolog);
  }
  Putstr(0, Rbirule, 1, Tolog);
}

void Fieldheading() {
  Wstr.clear();
  Addstr("mode", 4, Wstr);
  for (int32_t k = 1; k <= Npleft; ++k)
    if (!Skipped(k)) Addstr(W.rowname[k], 8, Wstr);
  Propertyheading(Fieldproperty(), true);
  Putstr(1, Wstr, 1, Toresults);
}

void Fieldrow(int32_t b, double& vsys) {
  const Control1record& ctl = Control1;
  Wstr.clear();
  if (Ncomp <= 1)
    Addstr("", 4, Wstr);
  else
    Addint(static_cast<float>(b), -4, Wstr);
  for (int32_t k = 1; k <= Npleft; ++k)
    if (!Skipped(k)) Addreal(static_cast<float>(W.modeout[k]), W.mplaces, true, 8, Wstr);
  bool isg = false;
  double g = 0;
  const Property what = Fieldproperty();
  Propertyvalue(what, true, vsys, isg, g);
  Putstr(0, Wstr, 1, Toresults);
  if (isg) {
    if (ctl.dogmin == Yes) Updategmin(g, W.inphase);
    if (Controlio.makeo && ctl.gmath == Yes && Ncomp == 1) {
      Ostr = "{";
      Addreal(static_cast<float>(W.p), 2, true, 0, Ostr);
      Addstr(",", 0, Ostr);
      Addreal(static_cast<float>(W.t), 1, true, 0, Ostr);
      Addstr(",", 0, Ostr);
      Addreal(static_cast<float>(g), 4, true, 0, Ostr);
      Addstr("},", 0, Ostr);
      Putstr(0, Ostr, 1, Toplot);
    }
  }
  if (ctl.pelmo == Yes) {
    // The mixing parts only: no entry for a pure phase may stay from the
    // whole energies of another column.
    if (!isg) {
      W.gph = {};
      Gphases();
    }
    Putstr(0, "", 1, Toresults);
    for (int32_t k = 1; k <= Npleft; ++k) {
      Wstr = "         ";
      Addstr(W.rowname[k], -6, Wstr);
      Addreal(static_cast<float>(W.gph[W.colpos[k]]), 5, true, 14, Wstr);
      Putstr(0, Wstr, 1, Toresults);
    }
    Putstr(0, "", 1, Toresults);
  }
  if (Wantsd() && Calcmodesd(b, W.modesd)) {
    Wstr = " sd ";
    for (int32_t k = 1; k <= Npleft; ++k)
      if (!Skipped(k)) Addreal(static_cast<float>(W.modesd[k]), 3, true, 8, Wstr);
    Putstr(0, Wstr, 1, Toresults);
  }
  if (ctl.printbulkinfo == Yes) {
    Putstr(1, Rbirule, 1, Tolog);
    Arr<int32_t, 1, 51> sources;
    int32_t n = 0;
    Bulkweights(true, "rbi yes", "", sources, n);
    Bulkcompositions(sources, n);
  }
}

void Fieldtest(double& vsys) {
  for (int32_t k = 1; k <= Npleft; ++k) {
    W.phcol[k] = k;
    W.rowname[k] = W.colname[k];
  }
  W.nseen = 0;
  for (int32_t b = 1; b <= Ncomp; ++b) {
    const bool seen = Isseen(b, Npleft);
    Pseudostring[b] = seen ? '+' : (W.nobalance ? '?' : '-');
    if (!seen) continue;
    Nokm = Nokm + 1;
    if (Control1.nomodeinfo != No) continue;
    W.nseen = W.nseen + 1;
    if (W.nseen == 1) Fieldheading();
    Fieldrow(b, vsys);
  }
}

Channelset Univariantchannels() { return Control1.printbulkinfo == No ? Toresults : Toscreenmain; }

void Univariantheading() {
  Wstr.clear();
  Addstr("mode", 6, Wstr);
  for (int32_t k = 1; k <= Npleft; ++k)
    if (!Skipped(k)) Addstr(W.rowname[k], 8, Wstr);
  Propertyheading(Univariantproperty(), false);
  Putstr(1, Wstr, 1, Univariantchannels());
}

void Siderow(bool sidea, int32_t b, double& vsys) {
  const Control1record& ctl = Control1;
  Wstr.clear();
  if (sidea && Ncomp != 1) {
    const double f = static_cast<double>(b - 1) / static_cast<double>(Ncomp - 1);
    Addreal(static_cast<float>(Prop1 + f * (Prop2 - Prop1)), 3, true, 6, Wstr);
  } else {
    Addstr("", 6, Wstr);
  }
  for (int32_t k = 1; k <= Npleft; ++k) {
    if (W.phcol[k] == 0)
      Addstr("", 8, Wstr);
    else if (!Skipped(k))
      Addreal(static_cast<float>(W.modeout[W.phcol[k]]), W.mplaces, true, 8, Wstr);
  }
  bool isg = false;
  double g = 0;
  Propertyvalue(Univariantproperty(), false, vsys, isg, g);
  Putstr(0, Wstr, 1, Univariantchannels());
  if (isg && Controlio.makeo && ctl.gmath == Yes && Ncomp == 1) {
    Ostr = sidea ? "{" : "      {";
    Addreal(static_cast<float>(W.p), 1, true, 0, Ostr);
    Addstr(",", 0, Ostr);
    Addint(static_cast<float>(W.t), 0, Ostr);
    Addstr(",", 0, Ostr);
    Addreal(static_cast<float>(g), 4, true, 0, Ostr);
    Addstr("},", 0, Ostr);
    Putstr(0, Ostr, 1, Toplot);
  }
  if (ctl.printbulkinfo != Yes) return;
  Arr<int32_t, 1, 51> sources;
  int32_t n = 0;
  if (sidea) {
    Putstr(1, Rbirule, 1, Tolog);
    Bulkweights(true, "rbi yes", "", sources, n);
  } else {
    Bulkweights(false, "       ", "  %  YOU make linear combination...", sources, n);
    Bulkcompositions(sources, n);
  }
}

void Undeterminedrow(bool sidea, int32_t b) {
  Wstr.clear();
  if (sidea && Ncomp != 1)
    Addint(static_cast<float>(b), 6, Wstr);
  else
    Addstr("", 4, Wstr);
  for (int32_t k = 1; k <= Npleft; ++k) Addstr("?", 8, Wstr);
  Putstr(0, Wstr, 1, Toresults);
}

// Columns of cbal from cnorm: first the phases on the whole side, then those
// of the other side but j. Phcol is set only when assign is true.
int32_t Buildset(bool positivefirst, int32_t j, bool zeroeswithfirst, bool assign) {
  if (assign)
    for (int32_t k = 1; k <= Npleft; ++k) W.phcol[k] = 0;
  int32_t n = 0;
  auto put = [&](int32_t k) {
    n = n + 1;
    if (assign) W.phcol[k] = n;
    for (int32_t i = 1; i <= Nuvleft; ++i) W.cbal[i][n] = W.cnorm[i][k];
  };
  auto whole = [&](int32_t k) { return positivefirst ? W.rnu[k] > 0 : W.rnu[k] < 0; };
  for (int32_t k = 1; k <= Npleft; ++k)
    if (whole(k)) put(k);
  if (j == 0) return n;
  for (int32_t k = 1; k <= Npleft; ++k) {
    if (k == j || whole(k)) continue;
    const bool zero = W.rnu[k] == 0;
    if (zero && !zeroeswithfirst) continue;
    put(k);
  }
  return n;
}

// The reaction's coefficient and name of each column; false when the
// reaction made at the point does not hold the columns' phases.
bool Mapreaction(const Namelist& rnames, const Arr<double, 1, 50>& rcoef, int32_t n) {
  if (n <= 0) return false;
  if (Control1.exbuff == Yes) {
    int32_t m = 0;
    const int32_t last = n < Npleft + 2 ? n : Npleft + 2;
    for (int32_t e = 1; e <= last; ++e) {
      if (Isfluidname(rnames[e])) continue;
      m = m + 1;
      W.rowname[m] = rnames[e];
      W.rnu[m] = rcoef[e];
    }
    for (int32_t k = 1; k <= Npleft; ++k) {
      if (W.colpos[k] > m) return false;
      W.rnu[k] = W.rnu[W.colpos[k]];
      W.rowname[k] = W.rowname[W.colpos[k]];
    }
  } else {
    for (int32_t k = 1; k <= Npleft; ++k) {
      if (W.colpos[k] > n) return false;
      W.rnu[k] = rcoef[W.colpos[k]];
      W.rowname[k] = rnames[W.colpos[k]];
    }
  }
  for (int32_t k = 1; k <= Npleft; ++k)
    if (!(W.rowname[k] == W.colname[k])) return false;
  return true;
}

void Univarianttest(const Namelist& rnames, const Arr<double, 1, 50>& rcoef, int32_t n, double& vsys) {
  W.phcol = {};
  if (!Mapreaction(rnames, rcoef, n)) {
    for (int32_t k = 1; k <= Npleft; ++k) W.rowname[k] = W.colname[k];
    for (int32_t b = 1; b <= Ncomp; ++b) Pseudostring[b] = '?';
    return;
  }
  int32_t npos = 0;
  for (int32_t k = 1; k <= Npleft; ++k)
    if (W.rnu[k] > 0) npos = npos + 1;
  if (npos < Npleft - npos) {
    for (int32_t k = 1; k <= Npleft; ++k) W.rnu[k] = -W.rnu[k];
    npos = Npleft - npos;
  }
  // The phases span Nuvleft - Rankdeficit dimensions: a set of that many
  // columns is a simplex of the assemblage, with or without a rank deficit.
  const int32_t simplex = Nuvleft - Rankdeficit;
  W.nseen = 0;
  for (int32_t b = 1; b <= Ncomp; ++b) {
    bool seen = false;
    bool nobalance = false;
    // The verdict of b rests on the sets built for it alone, not on those of
    // an earlier composition's mode rows.
    W.notsimplex = false;
    if (npos == Npleft - 1) {
      // A phase of coefficient 0 leaves the whole side a column short.
      const int32_t cols = Buildset(true, 0, false, true);
      seen = Isseen(b, cols);
      nobalance = W.nobalance;
    } else {
      for (int32_t j = 1; j <= Npleft; ++j) {
        if (W.rnu[j] < 0) {
          const int32_t cols = Buildset(true, j, false, true);
          W.notsimplex = cols != simplex;
          if (!W.notsimplex) {
            seen = Isseen(b, cols);
            nobalance = nobalance || W.nobalance;
          }
        }
        if (seen || W.notsimplex) break;
      }
    }
    const char mark = W.notsimplex || (nobalance && !seen) ? '?' : (seen ? '+' : '-');
    Pseudostring[b] = mark;
    if (mark != '+') continue;
    Nokm = Nokm + 1;
    if (Control1.nomodeinfo != No) continue;
    if (Univariantproperty() == Property::G) Gphases();
    W.nseen = W.nseen + 1;
    if (W.nseen == 1) Univariantheading();
    for (int32_t side = 0; side <= 1; ++side) {
      const bool sidea = side == 0;
      bool sideseen = false;
      for (int32_t j = 1; j <= Npleft; ++j) {
        if (sidea ? W.rnu[j] < 0 : W.rnu[j] > 0) {
          const int32_t cols = Buildset(sidea, j, true, true);
          W.notsimplex = cols != simplex;
          if (W.notsimplex) {
            Undeterminedrow(sidea, b);
          } else {
            sideseen = Isseen(b, cols);
            if (sideseen) Siderow(sidea, b, vsys);
          }
        }
        if (sideseen || W.notsimplex) break;
      }
    }
  }
}

}  // namespace

void Makec(const Phaseflags& inphase, Realcompmatrix& c, Namelist& names, Arr<int32_t, 1, 50>& colpos) {
  c = {};
  int32_t n = 0;
  int32_t rows = 0;
  for (int32_t i = 1; i <= Ncv; ++i) {
    if (!Startss[i] || !inphase[Em2ss[i]]) continue;
    if (Control1.exbuff == Yes && Em2ss[i] == Fluidpos) continue;
    n = n + 1;
    colpos[n] = n;
    names[n] = (*Prec1)[Em2ss[i]].phname;
    Lastsource[n] = i;
    Phasecomposition comp;
    Makephase(i, comp);
    rows = 0;
    for (int32_t j = 1; j <= Nuv; ++j)
      if (Bcomps[j]) {
        rows = rows + 1;
        c[rows][n] = static_cast<float>(comp[j]);
      }
  }
  int32_t position = n;
  for (int32_t p = 1; p <= Np0; ++p) {
    if (!inphase[Npss + p]) continue;
    position = position + 1;
    const Purephaserecord& ph = (*Prec0)[p];
    bool bulk = false;
    for (int32_t j = 1; j <= Nuv; ++j) bulk = bulk || (Bcomps[j] && ph.comp[j] != 0);
    if (!bulk) continue;
    n = n + 1;
    colpos[n] = position;
    names[n] = ph.phname;
    Lastsource[n] = -p;
    rows = 0;
    for (int32_t j = 1; j <= Nuv; ++j)
      if (Bcomps[j]) {
        rows = rows + 1;
        c[rows][n] = static_cast<float>(static_cast<double>(ph.comp[j]) / static_cast<double>(Compdiv[j]));
      }
  }
  if (n > 0 && rows != Nuvleft) Errorexit("makec", "nuvleft has changed", 0);
  Npleft = n;
}

bool Makepseudo(double p, double t, Phaseflags inphase, Namelist names, Arr<double, 1, 50> nu, int32_t n,
                double& vsys) {
  const Control1record& ctl = Control1;
  static_cast<Pseudofields&>(W) = Pseudofields{};
  Poison(W.cnorm, W.cbal, Lastsource);
  W.p = p;
  W.t = t;
  W.inphase = inphase;
  Pseudostring = std::string(101, ' ');
  Setupcolumns();
  W.mplaces = ctl.calcg == Yes ? 5 : (ctl.moreprec == Yes ? 4 : 3);
  vsys = 0;
  const int32_t pvariance = Nuvleft - Npleft - Rankdeficit + 2;
  if (pvariance == 2) {
    Fieldtest(vsys);
  } else if (pvariance == 1) {
    Univarianttest(names, nu, n, vsys);
  } else if (pvariance == 3) {
    Errorexit("makepseudo", "bogus trivariant call", 0);
  } else {
    for (int32_t b = 1; b <= Ncomp; ++b) Pseudostring[b] = '@';
  }
  int32_t first = 0;
  for (int32_t b = 1; b <= Ncomp && first == 0; ++b)
    if (Pseudostring[b] == '+') first = b;
  int32_t last = first;
  if (first > 0) {
    last = Ncomp;
    for (int32_t b = first + 1; b <= Ncomp; ++b)
      if (Pseudostring[b] == '-') {
        last = b - 1;
        break;
      }
  }
  if (ctl.nomodeinfo != No) {
    if (Ncomp == 1) {
      Putstr(0, first > 0 ? "seen" : "not seen", 1, Toresults);
    } else if (first > 0) {
      Wstr = Pseudostring.str();
      Addstr("  (", 0, Wstr);
      Addint(static_cast<float>(first), 0, Wstr);
      if (first != last) {
        Addstr("-", 0, Wstr);
        Addint(static_cast<float>(last), 0, Wstr);
      }
      Addstr(")", 0, Wstr);
      Putstr(0, Wstr, 1, Toresults);
    } else {
      Putstr(0, "none seen", 1, Toresults);
    }
  }
  return first > 0;
}

}  // namespace kd
