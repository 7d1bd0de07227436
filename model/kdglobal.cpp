/*
 * Finds the machine epsilon by repeated halving, and returns every item of the global model to its
 * start value for tests.
 */
#include "model/kdglobal.h"

namespace kd {

void Findmacheps() {
  // Each sum is stored to a volatile double, so it is rounded to double
  // precision whatever registers the compiler uses.
  volatile double sum = 0;
  int32_t halvings = 0;
  Macheps = 1.0;
  do {
    ++halvings;
    Macheps = Macheps / 2;
    // Halving stops once 1 + Macheps rounds to 1. With IEEE doubles that happens first at 2^-53,
    // after 53 halvings, because the tie rounds to even.
    sum = 1.0 + Macheps;
  } while (!(sum == 1.0) && halvings != 100);
}

void Resetkdglobal() {
  // Each reset leaves its block null, so any access before the next allocation is to an empty
  // block.
  C.reset();
  Cov.reset();
  Rlines.reset();
  R.reset();
  Phnames.reset();
  Td.reset();
  Rrir.reset();
  Usvd.reset();
  Vsvd.reset();
  Jacobiang.reset();
  Dcompdx.reset();

  Elname = {};
  Oxname = {};
  Molwt = {};
  Metals = {};
  Oxygens = {};
  Order = {};
  Tfaca = Tfacb = Pfaca = Pfacb = 0;

  // Calcmode, Fluidtype, Co2pos, H2opos, Lnapos and Lnaname are references into Engine, so
  // resetting them resets the engine record's fields too.
  Calcmode = Controlcode = Bigloop = Littleloop = 0;
  Macheps = 0;
  Datafilenamesuffix.clear();
  Olddatafilenamesuffix.clear();
  Fluidtype = Fluidnone;

  Tlow = Thigh = Plow = Phigh = 0;
  Xco2low = Xco2high = Lnalow = Lnahigh = 0;
  Alow = Ahigh = Mulow = Muhigh = 0;
  Fixedt = Fixedp = Fixedxco2 = Fixedxh2o = Fixedlna = 0;
  Diagrammode = Calcvariable = Othervariable = Gridp;

  Nuvleft = Npleft = Nex = 0;
  Nx = Nxp = Nxpss = Niso = Nmu = Nmunames = Muposx = Muposy = 0;
  Liso = {};
  Nliso = {};
  Co2pos = H2opos = Crdpos = Fcrdpos = Lnapos = 0;
  Naqsi = Variance = 0;
  Pprecision = Tprecision = Xco2precision = Lnaprecision = Muprecision = 0;
  Rehelp = Doallreactions = Autoaddf = Lnanotln = false;
  Bcomps = {};
  Muposs = {};
  Prop1 = Prop2 = 0;
  Bulkwt = Bulkwt1 = Bulkwt2 = 0;
  Ienprojplane = 0;

  Munames = {};
  Xname = {};
  Projnames = {};
  Lnaname.clear();
  Lnanamep.clear();
  Muaxisx.clear();
  Muaxisy.clear();
  Runname.clear();
  Pseudostring.clear();

  Nr = 0;
  Exem = {};
  Nex1 = 0;
  Ntp = 0;
  When1.clear();
  Name = {};
  Ncv = 0;
  Compname = {};
  Nuv = 0;
  Aqcp = {};
  Activity = {};
}

}  // namespace kd
