#include "control/setup.h"

#include <memory>

#include "model/phaserecords.h"
#include "io/errorexit.h"
#include "model/kdglobal.h"
#include "model/units.h"

namespace kd {

namespace {

// Byte count of a work block = element count x element size: 4 for int32 and
// single, 8 for int64 and double, capacity + 1 for a string. A record counts as
// the bytes it occupies in memory (sizeof: its fields plus the padding that
// aligns them), so Prec0 follows the record layout as it stands.
// Our fixed-capacity arrays and strings hold no padding, so sizeof of every
// block is exactly that product; the asserts keep it so. The solution-phase
// block is the exception: its records are made as the datafile needs them,
// and it is booked at its full capacity.
static_assert(sizeof(Cblock) == 16 * 50 * 4);
static_assert(sizeof(Covblock) == 50 * 50 * 4);
static_assert(sizeof(Rlinesblock) == 150 * 256);
static_assert(sizeof(Rblock) == 150 * 50 * 4);
static_assert(sizeof(Phnamesblock) == 200 * 15);
static_assert(sizeof(Tdblock) == 50 * 13 * 4);
static_assert(sizeof(Rrirblock) == 30 * 50 * 8);
static_assert(sizeof(Svdblock) == 100 * 50 * 8);
static_assert(sizeof(Jacobiangblock) == 42 * 42 * 8);
static_assert(sizeof(Dcompdxblock) == 50 * 16 * 14 * 8);
static_assert(sizeof(Prec0block) == 50 * sizeof(Purephaserecord));

template <class Block>
void Allocate(std::unique_ptr<Block>& block, const char* name,
              int64_t bytes = static_cast<int64_t>(sizeof(Block))) {
  block = std::make_unique<Block>();
  Heapinc(name, bytes);
}

template <class Block>
void Release(std::unique_ptr<Block>& block, const char* name,
             int64_t bytes = static_cast<int64_t>(sizeof(Block))) {
  block.reset();
  Heapdec(name, bytes);
}

struct Componentrow {
  const char* elname;
  const char* oxname;
  float molwt;
  int32_t metals;
  int32_t oxygens;
  int32_t order;
};

constexpr Componentrow Components[Maxcomp] = {
    {"Si", "SiO2", 60.08f, 1, 2, 3},     {"Ti", "TiO2", 79.88f, 1, 2, 10},
    {"Al", "Al2O3", 101.96f, 2, 3, 4},   {"Fe", "FeO", 71.85f, 1, 1, 7},
    {"Mg", "MgO", 40.30f, 1, 1, 6},      {"Mn", "MnO", 70.94f, 1, 1, 11},
    {"Ca", "CaO", 56.08f, 1, 1, 5},      {"Na", "Na2O", 61.98f, 2, 1, 9},
    {"K", "K2O", 94.20f, 2, 1, 8},       {"O", "O", 16.0f, 0, 1, 12},
    {"H", "H2O", static_cast<float>(H2omolarmass), 2, 1, 1},
    {"C", "CO2", static_cast<float>(Co2molarmass), 1, 2, 2},
    {"Cl", "Cl2O", 86.90f, 2, 1, 13},    {"e", "O2-", 16.0f, 2, 1, 14},
    {"Ni", "NiO", 74.69f, 1, 1, 15},     {"Zr", "ZrO2", 123.22f, 1, 2, 16},
};

}  // namespace

void Overallsetup() {
  Allocate(C, "c");
  Allocate(Cov, "cov");
  Allocate(Rlines, "rlines");
  Allocate(R, "r");
  Allocate(Prec0, "prec0");
  Allocate(Prec1, "prec1", Prec1bookedbytes);
  Allocate(Phnames, "phnames");
  Allocate(Td, "td");
  Allocate(Rrir, "rrir");
  Allocate(Usvd, "usvd");
  Allocate(Vsvd, "vsvd");
  Allocate(Jacobiang, "jacobian");
  Allocate(Dcompdx, "compdx");

  Np0 = Npss = Np = 0;
  Nuvleft = Npleft = 0;
  Nex1 = Nex = 0;
  Runname.clear();
  Fixedxco2 = Fixedxh2o = 0;
  Rehelp = false;
  Lnapos = 0;
  Lnaname.clear();
  Lnanamep.clear();
  Nmu = Nmunames = Muposx = Muposy = 0;
  Autoaddf = false;
  Bigloop = 0;

  // Both windows map onto 0..1 between their hard limits.
  Tfaca = static_cast<float>(1.0 / (Tceiling - Tfloor));
  Tfacb = -(Tfaca * static_cast<float>(Tfloor));
  Pfaca = static_cast<float>(1.0 / (Pceiling - Pfloor));
  Pfacb = static_cast<float>(-(static_cast<double>(Pfaca) * Pfloor));

  for (int k = 1; k <= Maxcomp; ++k) {
    const Componentrow& row = Components[k - 1];
    Elname[k] = row.elname;
    Oxname[k] = row.oxname;
    Molwt[k] = row.molwt;
    Metals[k] = row.metals;
    Oxygens[k] = row.oxygens;
    Order[k] = row.order;
  }
}

void Localsetup() {
  Nr = Nx = Nxp = Nxpss = Nuvleft = 0;
  Bcomps.Fill(true);
  Nex1 = Nex = Niso = 0;
  Fixedxco2 = Fixedxh2o = Fixedlna = 0;
  Rehelp = false;
  Doallreactions = true;
  Pprecision = 1;
  Tprecision = 0;
  Xco2precision = 2;
  Lnaprecision = 2;
  Muprecision = 1;
  Co2pos = H2opos = Crdpos = Fcrdpos = Lnapos = 0;
  Lnaname.clear();
  Lnanamep.clear();
  Nmu = Nmunames = Muposx = Muposy = 0;
  Autoaddf = false;
  Naqsi = 4;
  Variance = 1;
}

void Overallclearup() {
  Release(Cov, "cov");
  Release(C, "c");
  Release(Rlines, "rlines");
  Release(R, "r");
  Release(Prec0, "prec0");
  Release(Prec1, "prec1", Prec1bookedbytes);
  Release(Phnames, "phnames");
  Release(Td, "td");
  Release(Rrir, "rrir");
  Release(Usvd, "usvd");
  Release(Vsvd, "vsvd");
  Release(Jacobiang, "jacobian");
  Release(Dcompdx, "dcompdx");
}

}  // namespace kd
