// Helpers of the average P-T tests: the rock of tests/reference/avpt_linear.py
// put in place by hand. Six made-up end-members A..F with H, S and V only, so
// that G = H - T S + P V exactly; four independent reactions among them;
// activities below 1 with their uncertainties; a diagonal enthalpy covariance.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "control/controlrecords.h"
#include "engine/enginetest.h"
#include "model/endmembers.h"
#include "model/generation.h"
#include "model/kdglobal.h"
#include "model/reactions.h"
#include "model/valuelists.h"

namespace kd::kdtest {

struct Linearrock : kdtest::Workingset {
  // The activity of D; 0.5 in the consistent rock, 0.95 in the one whose fit
  // fails the test.
  explicit Linearrock(double ad = 0.5, const std::string& answers = "") : Workingset(answers) {
    Resetgeneration();
    Usvd = std::make_unique<Svdblock>();
    Vsvd = std::make_unique<Svdblock>();
    Calcmode = Calcaveragept;
    Member("A", -1000.0f, 0.100f, 2.0f, 0.8, 0.05, 1.0f);
    Member("B", -1002.6f, 0.090f, 1.5f, 0.6, 0.05, 0.8f);
    Member("C", -500.0f, 0.050f, 1.0f, 0.9, 0.03, 0.6f);
    Member("D", -1504.8f, 0.135f, 2.4f, ad, 0.05, 1.2f);
    Member("E", -1513.3f, 0.125f, 2.1f, 0.7, 0.05, 1.0f);
    Member("F", -2006.8f, 0.180f, 3.3f, 0.4, 0.06, 1.5f);
    Reaction(1, {{"A", -1}, {"B", 1}});
    Reaction(2, {{"A", -1}, {"C", -1}, {"D", 1}});
    Reaction(3, {{"B", -1}, {"C", -1}, {"E", 1}});
    Reaction(4, {{"A", -1}, {"C", -2}, {"F", 1}});
  }

  static void Member(const char* name, float h, float s, float v, double a, double sda, float sdh) {
    const int32_t i = Add(name, {h, s, v});
    Activity[i] = a;
    Sdactivity[i] = sda;
    (*Cov)[i][i] = sdh * sdh;
  }

  // Average P over the temperatures given (K), P window 1..20 kbar.
  static void Averagepat(std::initializer_list<float> temperatures) {
    Avmode = Averagingp;
    Nlt = 0;
    for (float t : temperatures) Lt[++Nlt] = t;
    Window(Lt[1], Lt[Nlt], 1, 20);
    Fixedt = (Tlow + Thigh) / 2;
    Fixedp = (Plow + Phigh) / 2;
  }

  // Average T over the pressures given (kbar), T window 600..1100 K.
  static void Averagetat(std::initializer_list<float> pressures) {
    Avmode = Averagingt;
    Nlp = 0;
    for (float p : pressures) Lp[++Nlp] = p;
    Window(600, 1100, Lp[1], Lp[Nlp]);
    Fixedt = (Tlow + Thigh) / 2;
    Fixedp = (Plow + Phigh) / 2;
  }
};

}  // namespace kd::kdtest
