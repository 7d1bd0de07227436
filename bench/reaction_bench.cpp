// Benchmarks of the reaction-line root finder, run by hand (not by CI or
// CTest), built into kdbench with the engine's benchmarks (see
// engine_bench.cpp for the commands).
//
// Each benchmark reports the roots found inside the window per second (items
// per second) for br = per + H2O in pure H2O: temperatures at pressures across
// the pressure window, and pressures at temperatures across the temperature
// window.
#include <benchmark/benchmark.h>

#include <memory>

#include "control/windowchecks.h"
#include "engine/rootfinder.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/reactions.h"

namespace kd {
namespace {

// br, per and H2O as the dataset reader leaves them for an old-layout dataset
// (../shared/data/endmember-data.csv); reaction 1 br = per + H2O; window T
// 473..1473 K, P 0.1..20 kbar, the precisions of the per-pass reset.
void Setupreaction() {
  Resetkdglobal();
  Resetendmembers();
  Resetreactions();
  Td = std::make_unique<Tdblock>();
  R = std::make_unique<Rblock>();
  Cov = std::make_unique<Covblock>();
  Threealphaterms = false;
  Fluidtype = Fluidh2o;
  struct Row {
    const char* name;
    float td[13];
  } rows[] = {
      {"br", {-924.82f, 0.0645f, 2.463f, 0.1584f, -4.076e-6f, -1052.3f, -1.1713f, 1.3e-4f, 10.0f, 0.0f, 485.0f, 4.0f,
              static_cast<float>(-0.00015 * 485.0f)}},
      {"per", {-601.59f, 0.0269f, 1.125f, 0.0605f, 3.62e-7f, -535.8f, -0.2992f, 6.2e-5f, 10.0f, 0.0f, 1650.0f, 4.0f,
               static_cast<float>(-0.00015 * 1650.0f)}},
      {"H2O", {-241.81f, 0.1888f, 0.0f, 0.0401f, 8.656001e-6f, 487.5f, -0.2512f, 0.0f, 10.0f, 0.0f, 0.0f, 4.0f, 0.0f}},
  };
  Ncv = Nne = 3;
  for (int32_t i = 1; i <= Ncv; ++i) {
    Name[i] = rows[i - 1].name;
    for (int k = 1; k <= 13; ++k) (*Td)[i][k] = rows[i - 1].td[k - 1];
    Smax[i] = -1.0f;
    Activity[i] = 1.0;
  }
  H2opos = 3;
  (*R)[1][1] = -1;
  (*R)[1][2] = 1;
  (*R)[1][3] = 1;
  Nr = 1;
  Tlow = 473;
  Thigh = 1473;
  Plow = 0.1;
  Phigh = 20;
  Tprecision = 0;
  Pprecision = 1;
}

constexpr int Steps = 20;

void TcalcBrucite(benchmark::State& state) {
  Setupreaction();
  int64_t found = 0;
  for (auto _ : state) {
    for (int i = 0; i < Steps; ++i) {
      const double p = Plow + (Phigh - Plow) * (i + 0.5) / Steps;
      double t1, t2, dgdp1, dgdp2, dgdt1, dgdt2;
      Tcalc(1, p, 0.0, 1.0, 0.0, false, t1, t2, dgdp1, dgdp2, dgdt1, dgdt2);
      benchmark::DoNotOptimize(t1);
      if (Inrange(t1, Windowt)) ++found;
    }
  }
  state.SetItemsProcessed(found);
}

void PcalcBrucite(benchmark::State& state) {
  Setupreaction();
  int64_t found = 0;
  for (auto _ : state) {
    for (int i = 0; i < Steps; ++i) {
      const double t = Tlow + (Thigh - Tlow) * (i + 0.5) / Steps;
      double p1, p2, dgdp1, dgdp2, dgdt1, dgdt2;
      Pcalc(1, t, 0.0, 1.0, 0.0, false, p1, p2, dgdp1, dgdp2, dgdt1, dgdt2);
      benchmark::DoNotOptimize(p1);
      if (Inrange(p1, Windowp)) ++found;
    }
  }
  state.SetItemsProcessed(found);
}

BENCHMARK(TcalcBrucite);
BENCHMARK(PcalcBrucite);

}  // namespace
}  // namespace kd
