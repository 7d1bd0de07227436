#include "solver/crossrefs.h"

#include "control/controlrecords.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/solvertables.h"
#include "model/solvervars.h"
#include "model/valuelists.h"

namespace kd {

namespace {

constexpr char Where[] = "makecrossrefs";

// The next working end-member's place.
int32_t Nextem(int32_t& l) {
  l = l + 1;
  if (l > Maxworkem) Errorexit(Where, "too many end-members", 0);
  return l;
}

// What a working end-member takes from its record, solution-phase end-member
// or pure phase alike.
template <class Record>
void Copyem(const Record& r, int32_t l) {
  for (int32_t c = 1; c <= Nuv; ++c) (*C)[c][l] = r.comp[c];
  Takeemrecord(l, r);
}

// Mode variable j: its index, with the "too many modes" stop.
int32_t Modeindex(int32_t j) {
  if (Nx + j > Maxvars) Errorexit(Where, "too many modes", 0);
  return Nx + j;
}

// Nothing of the previous assemblage may leak into this one; P and T are
// always variables 1 and 2.
void Clearcrossrefs() {
  Pxco2 = 0;
  Ionicstrength = 0.0;
  for (int32_t i = 1; i <= Maxworkem; ++i) {
    Startss[i] = false;
    Em2ss[i] = 0;
    Em2x[i] = 0;
    Name[i].clear();
  }
  Nisset = 0;
  Nismodeset = 0;

  Bx[1] = Bx[2] = true;
  Xfaca[1] = Pfaca;
  Xfacb[1] = Pfacb;
  Typx[1] = Typp;
  Xfaca[2] = Tfaca;
  Xfacb[2] = Tfacb;
  Typx[2] = Typt;
  Inacc1[1] = Inacc2[1] = Boundrange;
  Inacc1[2] = Inacc2[2] = Boundrange;
}

// End-members and variables of the solution phases.
void Solutionvariables(const Phaseflags& inphase, int32_t& l) {
  int32_t k = 2;
  for (int32_t m = 1; m <= Npss; ++m) {
    if (!inphase[m]) continue;
    const Solutionphaserecord& ph = (*Prec1)[m];
    Startss[l + 1] = true;
    Em2ss[l + 1] = m;
    Em2x[l + 1] = k + 1;
    for (int32_t e = 1; e <= ph.nem; ++e) {
      Nextem(l);
      Name[l] = ph.ems[e].emname;
      Copyem(ph.ems[e], l);
      Nsite[l] = ph.ems[e].multiplicity;
    }
    for (int32_t v = 1; v <= ph.nvar; ++v) {
      k = k + 1;
      if (k > Maxvars) Errorexit(Where, "too many variables", 0);
      const Variablerecord& var = ph.vars[v];
      Xguess[k] = var.guess;
      Xname[k] = var.vname;
      Xfaca[k] = var.scale;
      Xfacb[k] = var.offset;
      Typx[k] = var.tol;
      Inacc1[k] = var.lowerkind;
      Inacc2[k] = var.upperkind;
      Bx[k] = !var.isoset;
      Pxset[k] = var.isonum;
      if (var.isoset) Nisset = Nisset + 1;
      if ((Fluidtype == Fluidphase && var.vname == "x(CO2)") || (Fluidtype == Fluidaqco2 && var.vname == "p(CO2)")) Pxco2 = k;
    }
  }
  Nx = k;
}

// Linear limits, in the columns of each phase's variables.
void Linearlimits(const Phaseflags& inphase) {
  Nxvarlim = 0;
  int32_t k = 2;
  for (int32_t m = 1; m <= Npss; ++m) {
    if (!inphase[m]) continue;
    const Solutionphaserecord& ph = (*Prec1)[m];
    for (int32_t r = 1; r <= ph.nlimit; ++r) {
      Nxvarlim = Nxvarlim + 1;
      if (Nxvarlim > Maxxvarlim) Errorexit(Where, "too many varlims", 0);
      for (int32_t c = 1; c <= Nx + 1; ++c) {
        Xvarlimn[Nxvarlim][c] = 0;
        Xvarlimd[Nxvarlim][c] = 1;
      }
      for (int32_t v = 1; v <= ph.nvar; ++v) {
        Xvarlimn[Nxvarlim][k + v] = ph.limnum[r][v];
        Xvarlimd[Nxvarlim][k + v] = ph.limden[r][v];
      }
      Xvarlimn[Nxvarlim][Nx + 1] = ph.limnum[r][ph.nem];
      Xvarlimd[Nxvarlim][Nx + 1] = ph.limden[r][ph.nem];
    }
    k = k + ph.nvar;
  }
}

// Site fractions that only a numerical test keeps non-negative.
void Unhandledsitefractions(const Phaseflags& inphase) {
  Nsfnh = 0;
  int32_t k = 2;
  for (int32_t m = 1; m <= Npss; ++m) {
    if (!inphase[m]) continue;
    const Solutionphaserecord& ph = (*Prec1)[m];
    if (!ph.allhandled) {
      for (int32_t s = 1; s <= ph.nsf; ++s) {
        if (ph.sfhandled[s]) continue;
        Nsfnh = Nsfnh + 1;
        if (Nsfnh > Maxsfnh) Errorexit(Where, "no site fractions not handled too big", 1);
        Sfnhip[Nsfnh] = m;
        Sfnhk[Nsfnh] = s;
        Sfnhix[Nsfnh] = k + 1;
      }
    }
    k = k + ph.nvar;
  }
}

// Pure phases follow the solution-phase end-members, so l carries on from
// where those ended.
void Purephases(const Phaseflags& inphase, int32_t& l) {
  for (int32_t i = 1; i <= Np0; ++i) {
    if (!inphase[Npss + i]) continue;
    Nextem(l);
    const Purephaserecord& ph = (*Prec0)[i];
    Name[l] = ph.emname;
    Copyem(ph, l);
    Nsite[l] = 1;
  }
  Ncv = l;
  Nne = Ncv;
}

// Modes: the solution phases (the fluid apart when it buffers), then the
// pure phases but the fixed-activity one and the chemical-potential
// pseudo-phases.
void Modevariables(const Phaseflags& inphase) {
  if (Control1.modesbynle == Yes) {
    int32_t j = 0;
    for (int32_t i = 1; i <= Ncv; ++i) {
      if (!Startss[i]) continue;
      if (Control1.exbuff == Yes && Em2ss[i] == Fluidpos) continue;
      j = j + 1;
      Mp2ss[j] = Em2ss[i];
      Mp2x[j] = Em2x[i];
      Xname[Modeindex(j)] = (*Prec1)[Em2ss[i]].phname;
    }
    Nxpss = j;
    for (int32_t i = 1; i <= Np0 - Nmu; ++i) {
      if (!inphase[Npss + i] || i == Lnaposp) continue;
      j = j + 1;
      Mp2ss[j] = i;
      Mp2x[j] = 0;
      Xname[Modeindex(j)] = (*Prec0)[i].phname;
    }
    Nxp = j;
    for (int32_t m = 1; m <= Nxp; ++m) {
      const bool set = m <= Nxpss ? (*Prec1)[Mp2ss[m]].modeiso : (*Prec0)[Mp2ss[m]].modeiso;
      const int32_t iso = m <= Nxpss ? (*Prec1)[Mp2ss[m]].isonum : (*Prec0)[Mp2ss[m]].isonum;
      Bx[Nx + m] = !set;
      Pxset[Nx + m] = iso;
      if (set) Nismodeset = Nismodeset + 1;
    }
    for (int32_t m = 1; m <= Nxp; ++m) {
      const int32_t i = Nx + m;
      Inacc1[i] = Inacc2[i] = Boundmode;
      Typx[i] = 0.0001;
      Xfaca[i] = 1.0;
      Xfacb[i] = 0.0;
      // Spread evenly from 2/(3 Nxp) to 4/(3 Nxp); they sum to 1.
      if (Nxp == 1)
        Xguess[i] = 1.0;
      else
        Xguess[i] = 1.0 / Nxp + (2.0 * (m - 1) / (Nxp - 1) - 1.0) / (3.0 * Nxp);
    }
  } else {
    Nxp = 0;
    Nxpss = 0;
  }
}

// The shortcuts the solver takes depend on which variables the user fixed.
void Setflags() {
  Xname[1] = "P(kbar)";
  Xname[2] = "T(\xA1" "C)";

  // With the fluid in "aq" the assemblage enumeration has set Xco2set.
  if (Pxco2 == 0)
    Xco2set = false;
  else if (Fluidtype == Fluidphase)
    Xco2set = !Bx[Pxco2];
  Onlyxco2set = Xco2set && Nisset == 1;
  Starset = Xco2set && Nisset == 2;
  Onlyoneset = Nisset == 1;
  Nothingset = Nisset == 0;
  Nothingmodeset = Nismodeset == 0;
}

void Covariances(const Phaseflags& inphase) {
  if (Control1.calcsdnle == Yes) {
    // g(j): the place of working end-member j among all end-members of the
    // datafile, solution phases first; the records' covariance rows are
    // indexed by it and hold Maxworkem entries.
    Arr<int32_t, 1, Maxworkem> g;
    int32_t w = 0;
    int32_t n = 0;
    for (int32_t m = 1; m <= Npss; ++m) {
      const int32_t nem = (*Prec1)[m].nem;
      if (inphase[m])
        for (int32_t e = 1; e <= nem; ++e) g[++w] = n + e;
      n = n + nem;
    }
    for (int32_t i = 1; i <= Np0; ++i)
      if (inphase[Npss + i]) g[++w] = n + i;
    for (int32_t j = 1; j <= Ncv; ++j)
      if (g[j] > Maxworkem)
        Errorexit(Where, "too many end-members in the datafile for the covariances" + Maxstr(Maxworkem).str(), 0);
    int32_t i = 0;
    for (int32_t m = 1; m <= Npss; ++m) {
      if (!inphase[m]) continue;
      const Solutionphaserecord& ph = (*Prec1)[m];
      for (int32_t e = 1; e <= ph.nem; ++e) {
        i = i + 1;
        for (int32_t j = 1; j <= Ncv; ++j) (*Cov)[i][j] = ph.ems[e].covrow[g[j]];
      }
    }
    for (int32_t p = 1; p <= Np0; ++p) {
      if (!inphase[Npss + p]) continue;
      i = i + 1;
      for (int32_t j = 1; j <= Ncv; ++j) (*Cov)[i][j] = (*Prec0)[p].covrow[g[j]];
    }
  }
}

}  // namespace

void Makecrossrefs(Phaseflags inphase) {
  if (Controlio.memorysniff) Memorysniffer("makecrossrefs");

  Clearcrossrefs();
  // The working end-members' places run on from the solution phases into the
  // pure phases.
  int32_t l = 0;
  Solutionvariables(inphase, l);
  Linearlimits(inphase);
  Unhandledsitefractions(inphase);
  Purephases(inphase, l);
  Modevariables(inphase);
  Setflags();
  Covariances(inphase);
}

}  // namespace kd
