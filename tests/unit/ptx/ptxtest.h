// Helpers of the curve-table and invariant-point tests: the working set of the
// engine tests with the curve tables allocated and a diagram set up, the
// example's end-members with their reactions, and straight made-up reaction
// curves whose rows of the curve tables can be written by hand. Reference
// values come from tests/reference/curves_points.py.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/enginetest.h"
#include "control/positions.h"
#include "engine/reactiontext.h"
#include "io/bitsets.h"
#include "model/endmembers.h"
#include "model/reactions.h"
#include "model/kdglobal.h"
#include "model/valuelists.h"
#include "ptx/coordinates.h"
#include "ptx/pointwork.h"
#include "ptx/vtables.h"

namespace kd::kdtest {

// The engine tests' working set, calculations on reactions between
// end-members, the curve tables allocated (not accounted on the heap).
struct Curveset : kdtest::Workingset {
  Curveset() {
    Resetvtables();
    Calcmode = Calcreactions;
    V1table = std::make_unique<Vtableblock>();
    V2table = std::make_unique<Vtableblock>();
  }
  ~Curveset() { Resetvtables(); }

  // The P-T diagram with P calculated on the T grid first, first + step, ...
  static void Pont(double first, double step, int32_t count) {
    Diagrammode = Diagrampt;
    Calcvariable = Solvedp;
    Othervariable = Gridt;
    Ptmode = 1;
    Nlt = count;
    for (int32_t j = 1; j <= count; ++j) Lt[j] = static_cast<float>(first + (j - 1) * step);
  }
  // The P-T diagram with T calculated on the P grid.
  static void Tonp(double first, double step, int32_t count) {
    Diagrammode = Diagrampt;
    Calcvariable = Solvedt;
    Othervariable = Gridp;
    Ptmode = 0;
    Nlp = count;
    for (int32_t j = 1; j <= count; ++j) Lp[j] = static_cast<float>(first + (j - 1) * step);
  }
  // Rows k of the curve tables from columns 1..n.
  static void Rows(int32_t k, std::initializer_list<float> first, std::initializer_list<float> second) {
    int32_t j = 0;
    for (float v : first) (*V1table)[k][++j] = v;
    j = 0;
    for (float v : second) (*V2table)[k][++j] = v;
  }
};

// The example's ky, and, sill, br, per and H2O (working end-members 1..6),
// the reactions 1) ky = and, 2) ky = sill, 3) and = sill, 4) br = per + H2O
// with their texts, and a pure H2O fluid.
struct Examplereactions : Curveset {
  Examplereactions() {
    using namespace kdtest;
    for (const Oldentry* e : {&Kyanite, &Andalusite, &Sillimanite, &Brucite, &Periclase, &Water}) Add(*e);
    Positions();
    Reaction(1, {{"ky", -1}, {"and", 1}});
    Reaction(2, {{"ky", -1}, {"sill", 1}});
    Reaction(3, {{"and", -1}, {"sill", 1}});
    Reaction(4, {{"br", -1}, {"per", 1}, {"H2O", 1}});
    for (int32_t k = 1; k <= 4; ++k) Makerline(k);
    Fluidtype = Fluidh2o;
    Fixedxco2 = 0;
    Fixedxh2o = 1;
  }
  // The covariances and activities of the hand-made fixture of the
  // reference script.
  static void Uncertain() {
    auto cov = [](int32_t i, int32_t j, float c) {
      (*Cov)[i][j] = c;
      (*Cov)[j][i] = c;
    };
    cov(1, 1, 0.49f);
    cov(2, 2, 0.5184f);
    cov(3, 3, 0.5184f);
    cov(1, 3, 0.2f);
    cov(2, 3, 0.25f);
    cov(1, 2, -0.1f);
    cov(4, 4, 0.16f);
    cov(5, 5, 0.09f);
    cov(6, 6, 0.0009f);
    cov(4, 5, 0.05f);
    const double acts[][2] = {{1, 0}, {0.9, 0.05}, {0.8, 0.08}, {0.9, 0.05}, {0.7, 0.07}, {1, 0}};
    for (int32_t i = 1; i <= 6; ++i) {
      Activity[i] = acts[i - 1][0];
      Sdactivity[i] = acts[i - 1][1];
    }
  }
};

// Straight curves P = (T dS - dH) / dV in the P-T diagram: the end-member o
// (H 0, S 0.1, V 1) and, for each curve, one end-member x with o = x the
// reaction: a rises 0.01 kbar/K from 3 kbar at 600 K, b falls 0.015 kbar/K
// from 6 kbar, c rises 0.03 kbar/K from 0.6 kbar; the three meet near 720 K,
// 4.2 kbar. T grid 600, 700, 800 K; window 573..873 K, 1..10 kbar.
struct Straightcurves : Curveset {
  Straightcurves() {
    Add("o", {0.0f, 0.1f, 1.0f});
    Add("a", {3.0f, 0.11f, 2.0f});
    Add("b", {-15.0f, 0.085f, 2.0f});
    Add("c", {17.4f, 0.13f, 2.0f});
    Reaction(1, {{"o", -1}, {"a", 1}});
    Reaction(2, {{"o", -1}, {"b", 1}});
    Reaction(3, {{"o", -1}, {"c", 1}});
    Pont(600, 100, 3);
    Window(573, 873, 1, 10);
    Fixedt = 723;
    Fixedp = 5.5;
  }
};

// The set of the named working end-members.
inline Phaseset2 Members(std::initializer_list<const char*> names) {
  Phaseset2 s;
  for (const char* n : names) Bset2(s, kdtest::Workingset::Place(n));
  return s;
}

// Rbit of reactions 1..Nr from their rows of R.
inline void Reactionsets() {
  for (int32_t k = 1; k <= Nr; ++k) {
    Bclear2(Rbit[k]);
    for (int32_t j = 1; j <= Ncv; ++j)
      if ((*R)[k][j] != 0) Bset2(Rbit[k], j);
  }
}

// A search's work area for the candidate of reactions ks, their rows copied
// from the curve tables as the search copies them.
inline std::unique_ptr<Pointwork> Candidate(std::initializer_list<int32_t> ks, int32_t ngrid) {
  auto w = std::make_unique<Pointwork>();
  w->Ngrid = ngrid;
  for (int32_t k : ks) {
    const int32_t i = ++w->Nrint;
    w->Rint[i] = k;
    for (int32_t g = 1; g <= ngrid; ++g) {
      w->Vrow1[i][g] = (*V1table)[k][g];
      w->Vrow2[i][g] = (*V2table)[k][g];
    }
  }
  return w;
}

// The marks of cell g as text: for each local reaction its marked roots, as
// "1", "2", "12" or "-", joined by blanks.
inline std::string Marks(const Pointwork& w, int32_t g) {
  std::string s;
  for (int32_t i = 1; i <= w.Nrint; ++i) {
    if (i > 1) s += ' ';
    std::string m;
    if (w.Crossed1[i][g]) m += '1';
    if (w.Crossed2[i][g]) m += '2';
    s += m.empty() ? "-" : m;
  }
  return s;
}

// The crossing list as text: "i/root" entries joined by blanks.
inline std::string Crossinglist(const Pointwork& w) {
  std::string s;
  for (int32_t n = 1; n <= w.Ncross; ++n) {
    if (n > 1) s += ' ';
    s += std::to_string(w.Crossrx[n]) + "/" + std::to_string(w.Crossroot[n]);
  }
  return s;
}

}  // namespace kd::kdtest
