// Benchmarks of the thermodynamic engine, run by hand (not by CI or CTest):
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKD_TESTS=OFF
//   cmake --build build-bench --target kdbench && build-bench/kdbench
//
// The Gem benchmarks report Gem evaluations per second (items per second);
// the reaction search reports the time of one call and the reactions it finds
// per second (items per second).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/calcre.h"
#include "engine/gem.h"
#include "io/ioglobal.h"
#include "model/endmembers.h"
#include "model/generation.h"
#include "model/kdglobal.h"
#include "model/reactions.h"

namespace kd {
namespace {

// Working end-members as the dataset reader leaves them for an old-layout
// dataset (../shared/data/endmember-data.csv): 1 q (with its Landau term),
// 2 H2O, 3 CO2.
void Setupworking(int32_t fluidtype) {
  Resetkdglobal();
  Resetendmembers();
  Td = std::make_unique<Tdblock>();
  Threealphaterms = false;
  Fluidtype = fluidtype;
  struct Row {
    const char* name;
    float td[13];
    float tc0, smax, vmax;
  } rows[] = {
      {"q", {-910.84f, 0.0415f, 2.2688f, 0.1107f, -5.189e-6f, 0.0f, -1.1283f, 6.5e-6f, 10.0f, 0.0f, 750.0f, 4.0f,
             static_cast<float>(-0.00015 * 750.0f)}, 847.0f, 0.00495f, 0.1188f},
      {"H2O", {-241.81f, 0.1888f, 0.0f, 0.0401f, 8.656001e-6f, 487.5f, -0.2512f, 0.0f, 10.0f, 0.0f, 0.0f, 4.0f, 0.0f},
       0.0f, -1.0f, -1.0f},
      {"CO2", {-393.51f, 0.2137f, 0.0f, 0.0878f, -2.644e-6f, 706.4f, -0.9989f, 0.0f, 10.0f, 0.0f, 0.0f, 4.0f, 0.0f},
       0.0f, -1.0f, -1.0f},
  };
  Ncv = 3;
  for (int32_t i = 1; i <= Ncv; ++i) {
    const Row& r = rows[i - 1];
    Name[i] = r.name;
    for (int k = 1; k <= 13; ++k) (*Td)[i][k] = r.td[k - 1];
    Landaut[i] = r.tc0;
    Smax[i] = r.smax;
    Vmax[i] = r.vmax;
  }
}

// Gem of working end-member em over a small P-T grid (8 kbar and 873 K in its
// middle), so that no single point is timed.
void Rungem(benchmark::State& state, int32_t em, double xco2) {
  const double ps[] = {7.0, 8.0, 9.0};
  const double ts[] = {823.0, 873.0, 923.0};
  double g = 0.0;
  for (auto _ : state) {
    for (double p : ps)
      for (double t : ts) {
        Gem(0, em, p, t, xco2, 1.0 - xco2, 0.0, g);
        benchmark::DoNotOptimize(g);
      }
  }
  state.SetItemsProcessed(state.iterations() * 9);
}

void GemSolidWithLandau(benchmark::State& state) {
  Setupworking(0);
  Rungem(state, 1, 0.0);
}

void GemH2o(benchmark::State& state) {
  Setupworking(1);
  Rungem(state, 2, 0.0);
}

void GemCo2(benchmark::State& state) {
  Setupworking(2);
  Rungem(state, 3, 1.0);
}

void GemH2oMixedFluid(benchmark::State& state) {
  Setupworking(4);
  Rungem(state, 2, 0.3);
}

// The example's 13 end-members (examples/first-run/kdds.txt) in the
// components SiO2, Al2O3 (divisor 2), MgO, CaO, K2O (divisor 2), H2O, CO2,
// all activities 1; no output channel open.
void Setupexample() {
  Resetkdglobal();
  Resetendmembers();
  Resetreactions();
  Resetgeneration();
  Resetioglobal();  // the powers of two of the sets, every channel closed
  C = std::make_unique<Cblock>();
  R = std::make_unique<Rblock>();
  Rlines = std::make_unique<Rlinesblock>();
  Rrir = std::make_unique<Rrirblock>();
  struct Row {
    const char* name;
    int32_t amounts[7];
  } rows[] = {
      {"q", {1, 0, 0, 0, 0, 0, 0}},   {"ky", {1, 2, 0, 0, 0, 0, 0}}, {"and", {1, 2, 0, 0, 0, 0, 0}},
      {"sill", {1, 2, 0, 0, 0, 0, 0}}, {"cc", {0, 0, 0, 1, 0, 0, 1}}, {"wo", {1, 0, 0, 1, 0, 0, 0}},
      {"per", {0, 0, 1, 0, 0, 0, 0}}, {"br", {0, 0, 1, 0, 0, 1, 0}}, {"mu", {3, 3, 0, 0, 1, 1, 0}},
      {"san", {3, 1, 0, 0, 1, 0, 0}}, {"mic", {3, 1, 0, 0, 1, 0, 0}}, {"H2O", {0, 0, 0, 0, 0, 1, 0}},
      {"CO2", {0, 0, 0, 0, 0, 0, 1}},
  };
  const char* components[] = {"SiO2", "Al2O3", "MgO", "CaO", "K2O", "H2O", "CO2"};
  const int64_t divisors[] = {1, 2, 1, 1, 2, 1, 1};
  Nu = Nuv = 7;
  for (int32_t c = 1; c <= Nuv; ++c) {
    Compname[c] = components[c - 1];
    Compdiv[c] = divisors[c - 1];
  }
  Ncv = Nne = 13;
  for (int32_t j = 1; j <= Ncv; ++j) {
    Name[j] = rows[j - 1].name;
    Activity[j] = 1.0;
    for (int32_t c = 1; c <= Nuv; ++c) (*C)[c][j] = rows[j - 1].amounts[c - 1];
  }
  H2opos = 12;
  Co2pos = 13;
  Calcmode = Calctable;
  Doallreactions = true;
}

void CalcreTableModeExample(benchmark::State& state) {
  Setupexample();
  int64_t found = 0;
  for (auto _ : state) {
    bool ok = false;
    Calcre(ok);
    benchmark::DoNotOptimize(ok);
    found += Nr;
  }
  state.counters["reactions"] = static_cast<double>(Nr);
  state.SetItemsProcessed(found);
}

BENCHMARK(CalcreTableModeExample);
BENCHMARK(GemSolidWithLandau);
BENCHMARK(GemH2o);
BENCHMARK(GemCo2);
BENCHMARK(GemH2oMixedFluid);

}  // namespace
}  // namespace kd
