// Benchmarks of the equilibrium solver, run by hand (not by CI or CTest):
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKD_TESTS=OFF
//   cmake --build build-bench --target kdbench && build-bench/kdbench --benchmark_filter=Nle
//
// One solve per iteration from the same start, by each method, of two
// assemblages of two phases: kyanite against an ideal andalusite-sillimanite
// solution at 600 degrees C (P and x solved), and two feldspars of one
// symmetric model across their solvus at 5 kbar, 600 degrees C. The counter
// "evaluations" is the residual evaluations per solve.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "axcoding/phasesection.h"
#include "control/controlrecords.h"
#include "io/ioglobal.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/reactions.h"
#include "model/solvertables.h"
#include "model/solvervars.h"
#include "solver/crossrefs.h"
#include "solver/nle.h"
#include "solver/nlefunc.h"

namespace kd {
namespace {

const char* const Aluminosilicates =
    "as 2\n  x(as) 0.5\n  p(and) 1 1 1 1 -1 x\n  p(sill) 1 1 0 1 1 x\n  ideal\n  2\n"
    "  xA 1 1 1 1 -1 x\n  xS 1 1 0 1 1 x\n  and 1 1 xA 1\n  sill 1 1 xS 1\nky\n*\n";

const char* const Twofeldspars =
    "fa 2\n  x(fa) 0.1\n  p(ab) 1 1 1 1 -1 x\n  p(san) 1 1 0 1 1 x\n  sf\n  W(ab,san) 20 0 0\n  2\n"
    "  xNa 1 1 1 1 -1 x\n  xK 1 1 0 1 1 x\n  ab 1 1 xNa 1\n  san 1 1 xK 1\n"
    "fb 2\n  x(fb) 0.8\n  p(ab) 1 1 1 1 -1 x\n  p(san) 1 1 0 1 1 x\n  sf\n  W(ab,san) 20 0 0\n  2\n"
    "  xNa 1 1 1 1 -1 x\n  xK 1 1 0 1 1 x\n  ab 1 1 xNa 1\n  san 1 1 xK 1\n*\n";

// ../shared/data/endmember-data.csv as a 9-value dataset entry.
struct Entry {
  const char* name;
  double h, s, v, a, b, c, d, alpha0, k0;
  double tc0, smax, vmax;
};

const Entry Entries[] = {
    {"ky", -2593.11, 0.0835, 4.414, 0.2794, -7.124e-6, -2055.6, -2.2894, 4.04e-5, 1590, 0, -1, -1},
    {"and", -2588.75, 0.0927, 5.153, 0.2773, -6.588e-6, -1914.1, -2.2656, 4.11e-5, 1334, 0, -1, -1},
    {"sill", -2585.86, 0.0955, 4.986, 0.2802, -6.9e-6, -1375.7, -2.3994, 2.21e-5, 1320, 2200, 0.004, 0.035},
    {"ab", -3935.5, 0.2074, 10.067, 0.4520, -1.336e-5, -1275.9, -3.9536, 2.36e-5, 540, 0, -1, -1},
    {"san", -3964.95, 0.230, 10.9, 0.4488, -1.0075e-5, -1007.3, -3.9731, 3.35e-5, 574, 0, -1, -1},
};

template <class Record>
void Givedata(Record& r) {
  for (const Entry& e : Entries) {
    if (!(r.emname == e.name)) continue;
    const double values[] = {e.h, e.s, e.v, e.a, e.b, e.c, e.d, e.alpha0};
    for (int k = 1; k <= 8; ++k) r.td[k] = static_cast<float>(values[k - 1]);
    r.td[9] = 10.0f;
    r.td[10] = 0.0f;
    r.td[11] = static_cast<float>(e.k0);
    r.td[12] = 4.0f;
    r.td[13] = static_cast<float>(-0.00015 * r.td[11]);
    r.landautc = static_cast<float>(e.tc0);
    r.landausmax = static_cast<float>(e.smax);
    r.landauvmax = static_cast<float>(e.vmax);
  }
}

// Reads the phase section in a temporary folder, gives the end-members their
// data and lays out the assemblage of every phase.
void Readassemblage(const char* datafile) {
  Resetkdglobal();
  Resetphaserecords();
  Resetcontrolrecords();
  Resetendmembers();
  Resetsolvervars();
  Resetsolvertables();
  Resetreactions();
  Resetioglobal();
  const std::filesystem::path old = std::filesystem::current_path();
  std::string pattern = (std::filesystem::temp_directory_path() / "kdbench-XXXXXX").string();
  const std::filesystem::path dir = mkdtemp(pattern.data());
  std::filesystem::current_path(dir);
  std::ofstream(dir / "kddt.txt") << datafile;
  Phnames = std::make_unique<Phnamesblock>();
  Ntp = 0;
  for (const Entry& e : Entries) (*Phnames)[++Ntp] = e.name;
  Controlio.datafilename = "kdd.txt";
  Controlio.datasuffix = "t";
  Calcmode = Calcphasediagram;
  Setupphases();
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
  C = std::make_unique<Cblock>();
  Cov = std::make_unique<Covblock>();
  Td = std::make_unique<Tdblock>();
  R = std::make_unique<Rblock>();
  Jacobiang = std::make_unique<Jacobiangblock>();
  Dcompdx = std::make_unique<Dcompdxblock>();
  Usvd = std::make_unique<Svdblock>();
  Vsvd = std::make_unique<Svdblock>();
  Findmacheps();
  Tfaca = static_cast<float>(1.0 / 2677.0);
  Tfacb = -(Tfaca * 323.0f);
  Pfaca = static_cast<float>(1.0 / 299.999);
  Pfacb = static_cast<float>(-(static_cast<double>(Pfaca) * 0.001));
  Control1.modesbynle = No;
  Control1.infolevel = 1;
  for (int32_t m = 1; m <= Npss; ++m)
    for (int32_t e = 1; e <= (*Prec1)[m].nem; ++e) Givedata((*Prec1)[m].ems[e]);
  for (int32_t i = 1; i <= Np0; ++i) Givedata((*Prec0)[i]);
  Phaseflags in;
  for (int32_t k = 1; k <= Npss + Np0; ++k) in[k] = true;
  Makecrossrefs(in);
  for (int32_t e = 1; e <= Ncv; ++e) Activity[e] = 1.0;
}

// The reaction of working end-members a and b: b - a.
void Reaction(int32_t k, int32_t a, int32_t b) {
  (*R)[k] = {};
  (*R)[k][a] = -1;
  (*R)[k][b] = 1;
  Rnsite[k] = 1;
  Nr = k;
}

int64_t Evaluations = 0;
bool Countedevaluation(const Xvector& x, Lumatrix& jac, Xvector& e) {
  ++Evaluations;
  return Nlefunc(x, jac, e);
}

void Runsolves(benchmark::State& state, Yesnoask oldmethod, const Xvector& start) {
  Control1.oldmethod = oldmethod;
  Evaluations = 0;
  int32_t code = -1;
  for (auto _ : state) {
    X = start;
    benchmark::DoNotOptimize(Nle(code, Countedevaluation));
    if (code != Nleconverged) state.SkipWithError("no solution");
  }
  state.counters["evaluations"] =
      benchmark::Counter(static_cast<double>(Evaluations), benchmark::Counter::kAvgIterations);
}

Xvector Kyanitestart() {
  Readassemblage(Aluminosilicates);
  // Working end-members: and, sill, ky.
  Reaction(1, 3, 1);
  Reaction(2, 3, 2);
  Bx[1] = true;
  Bx[2] = false;
  Xvector start;
  start[1] = Xfaca[1] * 10.0 + Xfacb[1];
  start[2] = 873.0;
  start[3] = Xfaca[3] * 0.5 + Xfacb[3];
  return start;
}

Xvector Solvusstart() {
  Readassemblage(Twofeldspars);
  // Working end-members: ab, san of fa, then of fb.
  Reaction(1, 1, 3);
  Reaction(2, 2, 4);
  Bx[1] = false;
  Bx[2] = false;
  Xvector start;
  start[1] = 5.0;
  start[2] = 873.0;
  start[3] = Xfaca[3] * 0.1 + Xfacb[3];
  start[4] = Xfaca[4] * 0.8 + Xfacb[4];
  return start;
}

void NleKyaniteLineSearch(benchmark::State& state) { Runsolves(state, Yes, Kyanitestart()); }
void NleKyaniteTrustRegion(benchmark::State& state) { Runsolves(state, No, Kyanitestart()); }
void NleSolvusLineSearch(benchmark::State& state) { Runsolves(state, Yes, Solvusstart()); }
void NleSolvusTrustRegion(benchmark::State& state) { Runsolves(state, No, Solvusstart()); }

BENCHMARK(NleKyaniteLineSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(NleKyaniteTrustRegion)->Unit(benchmark::kMicrosecond);
BENCHMARK(NleSolvusLineSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(NleSolvusTrustRegion)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kd
