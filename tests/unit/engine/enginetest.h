// Working end-members and reactions put in place by hand for the tests of the
// engine: the control tests' console of strings, fresh work blocks, end-members
// from the shared end-member data or made up, and reaction rows by name.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "control/dialoguetest.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/reactions.h"

namespace kd::enginetest {

// One row of ../shared/data/endmember-data.csv: H, S, V, Cp a, b, c, d,
// alpha0 and K0; Landau Tc0, Smax and Vmax (Smax -1 where there is none).
// The expansion has its square-root term with alpha1 10, K' is 4 and dK/dT
// is -0.00015 K0.
struct Datarow {
  const char* name;
  double h, s, v, a, b, c, d, alpha0, k0, tc0, smax, vmax;
};

inline constexpr Datarow Data[] = {
    {"q", -910.84, 0.0415, 2.2688, 0.1107, -5.189e-6, 0, -1.1283, 6.5e-6, 750, 847, 0.00495, 0.1188},
    {"ky", -2593.11, 0.0835, 4.414, 0.2794, -7.124e-6, -2055.6, -2.2894, 4.04e-5, 1590, 0, -1, 0},
    {"and", -2588.75, 0.0927, 5.153, 0.2773, -6.588e-6, -1914.1, -2.2656, 4.11e-5, 1334, 0, -1, 0},
    {"sill", -2585.86, 0.0955, 4.986, 0.2802, -6.9e-6, -1375.7, -2.3994, 2.21e-5, 1320, 2200, 0.004, 0.035},
    {"cc", -1207.47, 0.0925, 3.689, 0.1409, 5.029e-6, -950.7, -0.8584, 4.4e-5, 760, 1240, 0.01, 0.04},
    {"wo", -1634.11, 0.0825, 3.993, 0.1593, 0, -967.3, -1.0754, 4.6e-5, 795, 0, -1, 0},
    {"per", -601.59, 0.0269, 1.125, 0.0605, 3.62e-7, -535.8, -0.2992, 6.2e-5, 1650, 0, -1, 0},
    {"br", -924.82, 0.0645, 2.463, 0.1584, -4.076e-6, -1052.3, -1.1713, 1.3e-4, 485, 0, -1, 0},
    {"H2O", -241.81, 0.1888, 0, 0.0401, 8.656001e-6, 487.5, -0.2512, 0, 0, 0, -1, 0},
    {"CO2", -393.51, 0.2137, 0, 0.0878, -2.644e-6, 706.4, -0.9989, 0, 0, 0, -1, 0},
};

// The console, the model at its start values and the blocks the reaction
// routines read; Tprecision 0 and Pprecision 1 as after the per-pass reset.
struct Workingset {
  controltest::Dialogue console;

  explicit Workingset(const std::string& answers = "") : console(answers) {
    Resetendmembers();
    Resetreactions();
    C = std::make_unique<Cblock>();
    Cov = std::make_unique<Covblock>();
    Td = std::make_unique<Tdblock>();
    R = std::make_unique<Rblock>();
    Rlines = std::make_unique<Rlinesblock>();
    Tprecision = 0;
    Pprecision = 1;
    Naqsi = 4;
  }

  // A new working end-member with the 13 parameters given (the rest 0); no
  // Landau term, activity 1.
  int32_t Add(const char* name, std::initializer_list<float> td) {
    const int32_t i = ++Ncv;
    Nne = Ncv;
    Name[i] = name;
    Tdparams& row = (*Td)[i];
    row = {};
    int32_t j = 0;
    for (float x : td) row[++j] = x;
    Landaut[i] = 0;
    Smax[i] = -1;
    Vmax[i] = 0;
    Activity[i] = 1;
    Sdactivity[i] = 0;
    Nsite[i] = 1;
    return i;
  }

  // A new working end-member from the shared data, parameters in single precision.
  int32_t Adddata(const char* name) {
    for (const Datarow& d : Data) {
      if (std::string(d.name) != name) continue;
      const int32_t i = Add(name, {static_cast<float>(d.h), static_cast<float>(d.s), static_cast<float>(d.v),
                                   static_cast<float>(d.a), static_cast<float>(d.b), static_cast<float>(d.c),
                                   static_cast<float>(d.d), static_cast<float>(d.alpha0), 10.0f, 0.0f,
                                   static_cast<float>(d.k0), 4.0f, static_cast<float>(-0.00015 * d.k0)});
      Landaut[i] = static_cast<float>(d.tc0);
      Smax[i] = static_cast<float>(d.smax);
      Vmax[i] = static_cast<float>(d.vmax);
      return i;
    }
    return 0;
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

}  // namespace kd::enginetest
