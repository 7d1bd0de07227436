// Helpers of the engine tests: a fresh global model with the working
// end-member arrays ready, end-members written as the dataset reader stores
// them, the tolerance of comparisons with the reference script
// tests/reference/engine_gem.py, and working sets of end-members and reaction
// rows put in place by hand for the reaction routines.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "axcoding/phasesection.h"
#include "control/controlrecords.h"
#include "control/controltest.h"
#include "support/kdtest.h"
#include "engine/searchstate.h"
#include "io/bitsets.h"
#include "model/endmembers.h"
#include "model/generation.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/reactions.h"
#include "model/valuelists.h"
#include "numerics/linalg.h"

namespace kd::kdtest {

// The model at its start values, the Td block and the phase records
// allocated, the console on strings (a stopped run writes there).
struct Model : ::testing::Test {
  kdtest::Console console;

  void SetUp() override {
    Resetkdglobal();
    Resetendmembers();
    Resetphaserecords();
    Resetvaluelists();
    Resetcontrolrecords();
    Ionicstrength = 0.0;
    Td = std::make_unique<Tdblock>();
    Whatsopen = Toscreen;
  }
  void TearDown() override {
    Resetkdglobal();
    Resetendmembers();
    Resetvaluelists();
    Resetcontrolrecords();
    Ionicstrength = 0.0;
  }
};

// The values of one end-member as a line of ../shared/data/endmember-data.csv
// (a dataset entry of 9 values) gives them.
struct Oldentry {
  const char* name;
  double h, s, v, a, b, c, d, alpha0, k0;
  double tc0 = 0.0, smax = -1.0, vmax = -1.0;  // no Landau term
};

// The 13 parameters of such an entry as the dataset reader normalises them:
// alpha1 10, alpha2 0, K' 4, dK/dT -0.00015 K0 in single precision.
inline Tdparams Oldrow(const Oldentry& e) {
  Tdparams td;
  const double values[] = {e.h, e.s, e.v, e.a, e.b, e.c, e.d, e.alpha0};
  for (int k = 1; k <= 8; ++k) td[k] = static_cast<float>(values[k - 1]);
  td[9] = 10.0f;
  td[10] = 0.0f;
  td[11] = static_cast<float>(e.k0);
  td[12] = 4.0f;
  td[13] = static_cast<float>(-0.00015 * td[11]);
  return td;
}

// Working end-member i := e, neutral and not aqueous.
inline void Setworking(int32_t i, const Oldentry& e) {
  Name[i] = e.name;
  (*Td)[i] = Oldrow(e);
  Landaut[i] = static_cast<float>(e.tc0);
  Smax[i] = static_cast<float>(e.smax);
  Vmax[i] = static_cast<float>(e.vmax);
  Aqcp[i] = 0.0f;
  Charge1list[i] = 0;
  Charge2list[i] = 0;
  if (Ncv < i) Ncv = i;
}

// The entries of ../shared/data/endmember-data.csv the tests use.
inline const Oldentry Quartz{"q", -910.84, 0.0415, 2.2688, 0.1107, -5.189e-6, 0, -1.1283, 6.5e-6, 750,
                             847, 0.00495, 0.1188};
inline const Oldentry Kyanite{"ky", -2593.11, 0.0835, 4.414, 0.2794, -7.124e-6, -2055.6, -2.2894, 4.04e-5, 1590};
inline const Oldentry Calcite{"cc", -1207.47, 0.0925, 3.689, 0.1409, 5.029e-6, -950.7, -0.8584, 4.4e-5, 760,
                              1240, 0.01, 0.04};
inline const Oldentry Brucite{"br", -924.82, 0.0645, 2.463, 0.1584, -4.076e-6, -1052.3, -1.1713, 1.3e-4, 485};
inline const Oldentry Muscovite{"mu", -5984.18, 0.292, 14.083, 0.7564, -1.984e-5, -2170, -6.9792, 5.96e-5, 490};
inline const Oldentry Water{"H2O", -241.81, 0.1888, 0, 0.0401, 8.656001e-6, 487.5, -0.2512, 0, 0};
inline const Oldentry Carbondioxide{"CO2", -393.51, 0.2137, 0, 0.0878, -2.644e-6, 706.4, -0.9989, 0, 0};
inline const Oldentry Andalusite{"and", -2588.75, 0.0927, 5.153, 0.2773, -6.588e-6, -1914.1, -2.2656, 4.11e-5, 1334};
inline const Oldentry Sillimanite{"sill", -2585.86, 0.0955, 4.986, 0.2802, -6.9e-6, -1375.7, -2.3994, 2.21e-5, 1320,
                                  2200, 0.004, 0.035};
inline const Oldentry Wollastonite{"wo", -1634.11, 0.0825, 3.993, 0.1593, 0, -967.3, -1.0754, 4.6e-5, 795};
inline const Oldentry Periclase{"per", -601.59, 0.0269, 1.125, 0.0605, 3.62e-7, -535.8, -0.2992, 6.2e-5, 1650};
inline const Oldentry Sanidine{"san", -3964.95, 0.230, 10.9, 0.4488, -1.0075e-5, -1007.3, -3.9731, 3.35e-5, 574};
inline const Oldentry Microcline{"mic", -3975.10, 0.216, 10.892, 0.4488, -1.0075e-5, -1007.3, -3.9731, 3.35e-5, 574};
// Made up for the channel term (no cordierite in the data file).
inline const Oldentry Cordierite{"crd", -9163.4, 0.4075, 23.322, 1.6488, -1.6548e-5, -5360.3, -7.7924, 2.5e-5, 1290};

// Agreement with a value of the reference script: both evaluate the same
// formulas in double precision from the same single-precision parameters.
inline void Expectref(double program, double reference) {
  EXPECT_NEAR(program, reference, 1e-10 * std::fmax(1.0, std::fabs(reference)));
}

// The dialogue's console and model, the end-member arrays and the reaction
// list at their start values, fresh blocks for the reaction routines;
// Tprecision 0 and Pprecision 1 as after the per-pass reset.
struct Workingset {
  kdtest::Dialogue console;

  explicit Workingset(const std::string& answers = "") : console(answers) {
    Resetendmembers();
    Resetreactions();
    Ionicstrength = 0.0;
    C = std::make_unique<Cblock>();
    Cov = std::make_unique<Covblock>();
    Td = std::make_unique<Tdblock>();
    R = std::make_unique<Rblock>();
    Rlines = std::make_unique<Rlinesblock>();
    Tprecision = 0;
    Pprecision = 1;
    Naqsi = 4;
  }

  // The next working end-member, of activity 1 (sd 0), site count 1.
  static int32_t Next(const char* name) {
    const int32_t i = ++Ncv;
    Nne = Ncv;
    Name[i] = name;
    Activity[i] = 1;
    Sdactivity[i] = 0;
    Nsite[i] = 1;
    return i;
  }

  // A made-up end-member with the parameters given (H, S, V, ...; the rest 0)
  // and no Landau term.
  static int32_t Add(const char* name, std::initializer_list<float> td) {
    const int32_t i = Next(name);
    Tdparams& row = (*Td)[i];
    row = {};
    int32_t k = 0;
    for (float x : td) row[++k] = x;
    Landaut[i] = 0;
    Smax[i] = -1;
    Vmax[i] = -1;
    return i;
  }

  // An end-member of the data file.
  static int32_t Add(const Oldentry& e) {
    const int32_t i = Next(e.name);
    Setworking(i, e);
    return i;
  }

  static int32_t Place(const char* name) {
    for (int32_t i = 1; i <= Ncv; ++i)
      if (Name[i] == name) return i;
    return 0;
  }

  // Row k of R from end-member names and coefficients; Nr grows to k.
  static void Reaction(int32_t k, std::initializer_list<std::pair<const char*, int32_t>> terms) {
    (*R)[k] = {};
    for (const auto& [name, nu] : terms) (*R)[k][Place(name)] = nu;
    if (Nr < k) Nr = k;
  }

  static void Window(double tlow, double thigh, double plow, double phigh) {
    Tlow = tlow;
    Thigh = thigh;
    Plow = plow;
    Phigh = phigh;
  }
};

// The reaction search on top of a working set: its state at the start, the
// echelon block, and compositions in components of the search's own.
struct Searchset : Workingset {
  explicit Searchset(const std::string& answers = "") : Workingset(answers) {
    Resetgeneration();
    Resetsearchstate();
    Rrir = std::make_unique<Rrirblock>();
  }

  // The components, in order, with their divisors; all take part.
  static void Components(std::initializer_list<std::pair<const char*, int64_t>> list) {
    Nuv = 0;
    for (const auto& [name, divisor] : list) {
      Compname[++Nuv] = name;
      Compdiv[Nuv] = divisor;
    }
    Nu = Nuv;
  }

  // The composition of end-member i, one scaled amount per component.
  static int32_t Composition(int32_t i, std::initializer_list<int32_t> amounts) {
    int32_t c = 0;
    for (int32_t x : amounts) (*C)[++c][i] = x;
    return i;
  }

  // The members of a set of end-members not in excess, each name followed by a
  // blank.
  static std::string Setnames(const Phaseset2& s) {
    std::string t;
    for (int32_t j = 1; j <= Nne; ++j)
      if (Btst2(s, j)) t += Name[j].str() + " ";
    return t;
  }

  // The set of the end-members named by single letters, built from the bits
  // themselves (tables are made before a test's console fills the powers of
  // two that Bset2 uses).
  static Phaseset2 Letterset(const std::string& letters) {
    Phaseset2 s;
    for (char ch : letters) s.word1 |= int64_t{1} << Place(std::string(1, ch).c_str());
    return s;
  }

  // Row r of R as "name coefficient ..." over the end-members that take part;
  // normalised, turned as the reference script writes reactions: with the
  // fluid produced, or, without fluid, with the first coefficient negative.
  static std::string Reactiontext(int32_t r, bool normalised) {
    int32_t f = 0, first = 0;
    if (H2opos > 0) f += (*R)[r][H2opos];
    if (Co2pos > 0) f += (*R)[r][Co2pos];
    for (int32_t j = 1; j <= Ncv && first == 0; ++j) first = (*R)[r][j];
    const int32_t sign = normalised && (f < 0 || (f == 0 && first > 0)) ? -1 : 1;
    std::string s;
    for (int32_t j = 1; j <= Ncv; ++j) {
      if ((*R)[r][j] == 0) continue;
      if (!s.empty()) s += " ";
      s += Name[j].str() + " " + std::to_string(sign * (*R)[r][j]);
    }
    return s;
  }

  // The rank of rows 1..Nr of R.
  static int32_t Reactionrank() {
    Intmatrix rows;
    for (int32_t r = 1; r <= Nr; ++r)
      for (int32_t j = 1; j <= Ncv; ++j) rows[r][j] = (*R)[r][j];
    return Calcrank(rows, Nr, Ncv);
  }

  // per, q and fo with en (Mg2Si2O6) in excess, as the handling of phases in
  // excess leaves them: en takes MgO with it (its pivot, the first component
  // it holds), SiO2 becomes SiO2 - MgO (divisor 1), and the projected MgO row
  // keeps the MgO amounts with en's own 2 as divisor.
  static void Projected() {
    Components({{"SiO2", 1}, {"MgO", 2}});
    Composition(Next("per"), {-1, 1});
    Composition(Next("q"), {1, 0});
    Composition(Next("fo"), {-1, 2});
    Composition(Next("en"), {0, 2});
    Nne = 3;
    Nu = 1;
  }

  // The example's 13 end-members of ../shared/data/endmember-data.csv with
  // their compositions in SiO2, Al2O3, MgO, CaO, K2O (divisor 2), H2O and CO2,
  // and the fluid places.
  static void Example() {
    Components({{"SiO2", 1}, {"Al2O3", 2}, {"MgO", 1}, {"CaO", 1}, {"K2O", 2}, {"H2O", 1}, {"CO2", 1}});
    struct Row {
      const Oldentry* entry;
      int32_t amounts[7];
    };
    const Row rows[] = {
        {&Quartz, {1, 0, 0, 0, 0, 0, 0}},      {&Kyanite, {1, 2, 0, 0, 0, 0, 0}},
        {&Andalusite, {1, 2, 0, 0, 0, 0, 0}},  {&Sillimanite, {1, 2, 0, 0, 0, 0, 0}},
        {&Calcite, {0, 0, 0, 1, 0, 0, 1}},     {&Wollastonite, {1, 0, 0, 1, 0, 0, 0}},
        {&Periclase, {0, 0, 1, 0, 0, 0, 0}},   {&Brucite, {0, 0, 1, 0, 0, 1, 0}},
        {&Muscovite, {3, 3, 0, 0, 1, 1, 0}},   {&Sanidine, {3, 1, 0, 0, 1, 0, 0}},
        {&Microcline, {3, 1, 0, 0, 1, 0, 0}},  {&Water, {0, 0, 0, 0, 0, 1, 0}},
        {&Carbondioxide, {0, 0, 0, 0, 0, 0, 1}},
    };
    for (const Row& row : rows) {
      const int32_t i = Add(*row.entry);
      for (int32_t c = 1; c <= 7; ++c) (*C)[c][i] = row.amounts[c - 1];
    }
    H2opos = Place("H2O");
    Co2pos = Place("CO2");
  }
};

}  // namespace kd::kdtest
