// Helpers of the solver tests: a datafile's phase section read through the
// phase-section harness, its end-members given the data of
// ../shared/data/endmember-data.csv (or made-up values), the work blocks the
// solver uses allocated, the solver's tables and switches at their start, and
// the solver's point written in its scaled form.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "axcoding/axtest.h"
#include "control/controlrecords.h"
#include "engine/enginetest.h"
#include "engine/phaseprops.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/reactions.h"
#include "model/solvertables.h"
#include "model/solvervars.h"
#include "model/valuelists.h"
#include "solver/crossrefs.h"
#include "support/kdtest.h"

namespace kd::kdtest {

using kdtest::Oldentry;

// The end-members the fixtures use: the shared data where it has them, the
// rest made up with plausible values.
inline const std::map<std::string, Oldentry>& Entries() {
  static const std::map<std::string, Oldentry> entries = {
      {"py", {"py", -6281.1, 0.2665, 11.313, 0.6335, 0.0, -5196.1, -4.3152, 2.37e-5, 1743.0}},
      {"alm", {"alm", -5260.7, 0.3420, 11.525, 0.6773, 0.0, -3772.7, -5.0440, 2.12e-5, 1900.0}},
      {"gr", {"gr", -6643.0, 0.2550, 12.535, 0.6260, 0.0, -5779.2, -4.0029, 2.20e-5, 1720.0}},
      {"ab", {"ab", -3935.5, 0.2074, 10.067, 0.4520, -1.336e-5, -1275.9, -3.9536, 2.36e-5, 540.0}},
      {"an", {"an", -4232.7, 0.2, 10.079, 0.3705, 1.001e-5, -4339.1, -1.9606, 1.41e-5, 860.0}},
      {"san", {"san", -3970.8, 0.23, 10.9, 0.448, -1.0075e-5, -1007.3, -3.9731, 1.54e-5, 574.0}},
      {"mic", {"mic", -3975.1, 0.2166, 10.871, 0.448, -1.0075e-5, -1007.3, -3.9731, 1.66e-5, 583.0}},
      {"NaCl", {"NaCl", -407.3, 0.1155, 1.67, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
      {"q", {"q", -910.84, 0.0415, 2.2688, 0.1107, -5.189e-6, 0, -1.1283, 6.5e-6, 750}},
      {"ky", kdtest::Kyanite},
      {"and", kdtest::Andalusite},
      {"sill", {"sill", -2585.86, 0.0955, 4.986, 0.2802, -6.9e-6, -1375.7, -2.3994, 2.21e-5, 1320}},
      {"cc", {"cc", -1207.47, 0.0925, 3.689, 0.1409, 5.029e-6, -950.7, -0.8584, 4.4e-5, 760}},
      {"wo", kdtest::Wollastonite},
      {"H2O", kdtest::Water},
      {"CO2", kdtest::Carbondioxide},
  };
  return entries;
}

// Solid solutions of each model kind and pure phases: an ideal garnet with a
// rational power, a symmetric binary feldspar, a symmetric ternary garnet, an
// asymmetric binary plagioclase; andalusite, kyanite, quartz.
inline const char* const Solids =
    "gt 2\n"
    "  x(gt) 0.3\n"
    "  p(py) 1 1 1 1 -1 x\n"
    "  p(alm) 1 1 0 1 1 x\n"
    "  ideal\n"
    "  2\n"
    "  xMgX 1 1 1 1 -1 x\n"
    "  xFeX 1 1 0 1 1 x\n"
    "  py 1 1 xMgX 3/2\n"
    "  alm 1 1 xFeX 3\n"
    "fsp 2\n"
    "  x(fsp) 0.4\n"
    "  p(san) 1 1 1 1 -1 x\n"
    "  p(mic) 1 1 0 1 1 x\n"
    "  sf\n"
    "  W(san,mic) 4.2 0.002 0.03\n"
    "  2\n"
    "  xK1 1 1 1 1 -1 x\n"
    "  xK2 1 1 0 1 1 x\n"
    "  san 1 1 xK1 1\n"
    "  mic 1 1 xK2 1\n"
    "sp 3\n"
    "  x(sp) 0.2\n"
    "  z(sp) 0.1\n"
    "  p(py) 1 1 1 2 -1 x -1 z\n"
    "  p(alm) 1 1 0 1 1 x\n"
    "  p(gr) 1 1 0 1 1 z\n"
    "  sf\n"
    "  W(py,alm) 2.5 0 0\n"
    "  W(py,gr) 45.4 -0.01 0.04\n"
    "  W(alm,gr) 10 0 0.03\n"
    "  3\n"
    "  xMgX 1 1 1 2 -1 x -1 z\n"
    "  xFeX 1 1 0 1 1 x\n"
    "  xCaX 1 1 0 1 1 z\n"
    "  py 1 1 xMgX 1\n"
    "  alm 1 1 xFeX 1\n"
    "  gr 1 1 xCaX 1\n"
    "pl 2\n"
    "  x(pl) 0.4\n"
    "  p(ab) 1 1 1 1 -1 x\n"
    "  p(an) 1 1 0 1 1 x\n"
    "  asf\n"
    "  W(ab,an) 3.1 0.001 0.02\n"
    "  a(ab) 0.674 0 0\n"
    "  a(an) 0.55 0.0002 0.003\n"
    "  2\n"
    "  xNa 1 1 1 1 -1 x\n"
    "  xCa 1 1 0 1 1 x\n"
    "  ab 1 1 xNa 1\n"
    "  an 1 1 xCa 1\n"
    "and\n"
    "ky\n"
    "q\n"
    "*\n";

// The H2O-CO2 fluid (its model comes from the fluid volumes), wollastonite,
// calcite and quartz.
inline const char* const Fluid =
    "fl 2\n"
    "  x(CO2) 0.3\n"
    "  p(H2O) 1 1 1 1 -1 x\n"
    "  p(CO2) 1 1 0 1 1 x\n"
    "  sf\n"
    "  W(H2O,CO2) 10 0 0\n"
    "  2\n"
    "  xh 1 1 1 1 -1 x\n"
    "  xc 1 1 0 1 1 x\n"
    "  H2O 1 1 xh 1\n"
    "  CO2 1 1 xc 1\n"
    "wo\n"
    "cc\n"
    "q\n"
    "*\n";

// Water with a dissolved species, asymmetric; its sizes are scaled by the
// volume of H2O. The species' aqueous term is set by the tests.
inline const char* const Aqueous =
    "aqs 2\n"
    "  p(H2O) 0.9\n"
    "  p(H2O) 1 1 0 1 1 1\n"
    "  p(NaCl) 1 1 1 1 -1 1\n"
    "  asf\n"
    "  W(H2O,NaCl) 5 0.002 0.05\n"
    "  a(H2O) 1 0 0\n"
    "  a(NaCl) 1.8 0.001 0.01\n"
    "  2\n"
    "  xw 1 1 0 1 1 1\n"
    "  xs 1 1 1 1 -1 1\n"
    "  H2O 1 1 xw 1\n"
    "  NaCl 1 1 xs 1\n"
    "q\n"
    "*\n";

// H2O, CO2 and a dissolved species in "aq".
inline const char* const Aqueousco2 =
    "solution 3\n"
    "  p(H2O) 0.8\n"
    "  p(CO2) 0.1\n"
    "  p(H2O) 1 1 0 1 1 1\n"
    "  p(CO2) 1 1 0 1 1 2\n"
    "  p(NaCl) 1 1 1 2 -1 1 -1 2\n"
    "  asf\n"
    "  W(H2O,CO2) 0 0 0\n"
    "  W(H2O,NaCl) 5 0.002 0.05\n"
    "  W(CO2,NaCl) 3 0 0.02\n"
    "  a(H2O) 2 0 0\n"
    "  a(CO2) 3 0 0\n"
    "  a(NaCl) 4 0.001 0.02\n"
    "  3\n"
    "  xw 1 1 0 1 1 1\n"
    "  xc 1 1 0 1 1 2\n"
    "  xs 1 1 1 2 -1 1 -1 2\n"
    "  H2O 1 1 xw 1\n"
    "  CO2 1 1 xc 1\n"
    "  NaCl 1 1 xs 1\n"
    "q\n"
    "ky\n"
    "*\n";

// A phase section read, the end-members given their data, the blocks
// allocated, the solver's switches off and its P and T scaled over the
// program's whole ranges.
struct Solverrun {
  kdtest::Section section;

  explicit Solverrun(const std::string& datafile) : section(datafile) {
    Resetcontrolrecords();
    Resetendmembers();
    Resetsolvervars();
    Resetsolvertables();
    Resetvaluelists();
    Resetreactions();
    Calcmode = Calcphasediagram;
    EXPECT_EQ(section.Run(), kdtest::Returned) << section.Screen();
    C = std::make_unique<Cblock>();
    Cov = std::make_unique<Covblock>();
    Td = std::make_unique<Tdblock>();
    R = std::make_unique<Rblock>();
    Jacobiang = std::make_unique<Jacobiangblock>();
    Dcompdx = std::make_unique<Dcompdxblock>();
    Tfaca = static_cast<float>(1.0 / 2677.0);
    Tfacb = -(Tfaca * 323.0f);
    Pfaca = static_cast<float>(1.0 / 299.999);
    Pfacb = static_cast<float>(-(static_cast<double>(Pfaca) * 0.001));
    Control1.modesbynle = No;
    Control1.exbuff = No;
    Control1.calcsdnle = No;
    Control1.infolevel = 1;
    for (int32_t m = 1; m <= Npss; ++m)
      for (int32_t e = 1; e <= (*Prec1)[m].nem; ++e) Givedata((*Prec1)[m].ems[e]);
    for (int32_t i = 1; i <= Np0; ++i) Givedata((*Prec0)[i]);
  }
  ~Solverrun() {
    Resetsolvertables();
    Resetsolvervars();
    Resetendmembers();
    Resetreactions();
    Resetcontrolrecords();
    Resetkdglobal();
  }
  Solverrun(const Solverrun&) = delete;
  Solverrun& operator=(const Solverrun&) = delete;

  template <class Record>
  static void Givedata(Record& r) {
    const auto found = Entries().find(r.emname.str());
    if (found == Entries().end()) return;
    r.td = kdtest::Oldrow(found->second);
    r.landautc = 0.0f;
    r.landausmax = -1.0f;
    r.landauvmax = -1.0f;
  }

  std::string Screen() const { return section.Screen(); }
};

// The assemblage of the phases named, by place (solution phases first).
inline Phaseflags Assemblage(const std::vector<const char*>& names) {
  Phaseflags in;
  for (const char* name : names) {
    bool found = false;
    for (int32_t m = 1; m <= Npss && !found; ++m)
      if ((*Prec1)[m].phname == name) found = in[m] = true;
    for (int32_t i = 1; i <= Np0 && !found; ++i)
      if ((*Prec0)[i].phname == name) found = in[Npss + i] = true;
    EXPECT_TRUE(found) << name;
  }
  return in;
}

// The cross references of the assemblage of the phases named, every pure
// phase at activity 1.
inline void Crossrefs(const std::vector<const char*>& names) {
  Makecrossrefs(Assemblage(names));
  for (int32_t e = 1; e <= Ncv; ++e) Activity[e] = 1.0;
}

// The working place of an end-member, 0 when absent.
inline int32_t Place(const char* name) {
  for (int32_t i = 1; i <= Ncv; ++i)
    if (Name[i] == name) return i;
  return 0;
}

// Row k of R from end-member names and coefficients, with its site divisor;
// Nr grows to k.
inline void Reaction(int32_t k, std::initializer_list<std::pair<const char*, int32_t>> terms, int32_t nsite = 1) {
  (*R)[k] = {};
  for (const auto& [name, nu] : terms) {
    EXPECT_GT(Place(name), 0) << name;
    (*R)[k][Place(name)] = nu;
  }
  Rnsite[k] = nsite;
  if (Nr < k) Nr = k;
}

// The solver's vector from unscaled values 1..n: solved variables scaled.
inline Xvector Scaled(std::initializer_list<double> values) {
  Xvector x;
  int32_t i = 0;
  for (double v : values) {
    ++i;
    x[i] = Bx[i] ? Xfaca[i] * v + Xfacb[i] : v;
  }
  return x;
}

}  // namespace kd::kdtest

namespace kd::kdtest {

// One variable of a system that a test's own residual function works on: its
// scaled start value, whether it is solved, its tolerance, bound kinds and
// scale, and whether it is a mode (modes follow the other variables).
struct Seamvar {
  const char* name;
  double x;
  bool solved = true;
  double typx = 1e-4;
  int32_t lower = Boundcoded;
  int32_t upper = Boundcoded;
  double faca = 1.0;
  double facb = 0.0;
  bool mode = false;
};

// The solver's tables for such a system: P and T fixed at 5 kbar and 873 K,
// then the variables given; no linear limits, no site fractions; the SVD
// blocks allocated; the default switches, infolevel 1.
struct Seamsystem {
  explicit Seamsystem(const std::vector<Seamvar>& vars) {
    Resetcontrolrecords();
    Resetsolvervars();
    Resetsolvertables();
    Resetkdglobal();
    Findmacheps();
    Usvd = std::make_unique<Svdblock>();
    Vsvd = std::make_unique<Svdblock>();
    Control1.infolevel = 1;
    Xname[1] = "P(kbar)";
    Xname[2] = "T(\xA1" "C)";
    X[1] = 5.0;
    X[2] = 873.0;
    Nx = 2;
    Nxp = 0;
    int32_t j = 2;
    for (const Seamvar& v : vars) {
      ++j;
      if (v.mode)
        ++Nxp;
      else
        ++Nx;
      Xname[j] = v.name;
      X[j] = v.x;
      Bx[j] = v.solved;
      Typx[j] = v.typx;
      Inacc1[j] = v.lower;
      Inacc2[j] = v.upper;
      Xfaca[j] = v.faca;
      Xfacb[j] = v.facb;
    }
  }
  ~Seamsystem() {
    Resetsolvertables();
    Resetsolvervars();
    Resetcontrolrecords();
    Resetkdglobal();
  }
  Seamsystem(const Seamsystem&) = delete;
  Seamsystem& operator=(const Seamsystem&) = delete;
};

}  // namespace kd::kdtest
