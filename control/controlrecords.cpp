/*
 * Puts the run-control records and the script globals back to their start: Defaultcontrol, run
 * before each script, keeps the excess and omit name lists, bulkcount and isrlength, while
 * Resetcontrolrecords restores everything, the projection rows and bulk compositions included.
 */
#include "control/controlrecords.h"

#include "model/kdglobal.h"

namespace kd {

void Defaultcontrol() {
  Controlg = Controlgrecord{};
  Control0 = Control0record{};

  // The name lists and the row lengths of the previous script survive.
  Control1record c1;
  // Copying the kept fields into a fresh record leaves every other field at its initialiser.
  c1.excessnames = Control1.excessnames;
  c1.omitnames = Control1.omitnames;
  c1.bulkcount = Control1.bulkcount;
  Control1 = c1;

  Control2record c2;
  c2.isrlength = Control2.isrlength;
  Control2 = c2;

  Control3record c3;
  c3.excessnames = Control3.excessnames;
  Control3 = c3;

  Lnaname.clear();
  Muaxisx.clear();
  Muaxisy.clear();
  Nmu = 0;
  Muzerox = 0;
  Muzeroy = 0;
  Nprojplane = 0;
  Ncomp = 0;
  Dangle = 0;
  Nr = 0;
}

void Resetcontrolrecords() {
  Controlg = Controlgrecord{};
  Control0 = Control0record{};
  Control1 = Control1record{};
  Control2 = Control2record{};
  Control3 = Control3record{};
  Dangle = 0;
  Muzerox = Muzeroy = 0;
  Fixedmus = {};
  Nprojplane = 0;
  Projplane = {};
  Ncomp = 0;
  Comp1 = {};
  Comp2 = {};
}

}  // namespace kd
