// What the end-member Gibbs energy reads besides its arguments, gathered in
// one record: the run's calculation and fluid modes, the dataset's layout,
// the log-activity condition and where H2O and CO2 stand in the working list.
// The names the rest of the program reads and writes (Calcmode, Fluidtype,
// ...) are aliases of its fields, so that a change of one is a change of the
// record and a save of the record catches all of them.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "model/modes.h"

namespace kd {

struct Enginesettings {
  // Which calculation runs (model/modes.h). The cordierite channel term is
  // left out of the phase diagrams with solution phases.
  int32_t calcmode = Calctable;
  // Which fluid equations and mixing apply (model/modes.h).
  int32_t fluidtype = Fluidnone;
  // The dataset gives three expansion terms (else two).
  bool threealphaterms = false;
  // What turns a log activity as the user gives it into a natural logarithm:
  // 1.0 for natural logarithms, 2.3026 where they are shown as log10.
  double logconv = 1.0;
  // Of the aqueous solution, for the charged species' solute term.
  double ionicstrength = 0.0;
  // The end-member whose log activity is a condition, and its place in the
  // working list (0 none).
  Str14 lnaname;
  int32_t lnapos = 0;
  // The places of H2O and CO2 in the working list (0 none).
  int32_t h2opos = 0;
  int32_t co2pos = 0;
};

inline Enginesettings Engine;

inline int32_t& Calcmode = Engine.calcmode;
inline int32_t& Fluidtype = Engine.fluidtype;
inline bool& Threealphaterms = Engine.threealphaterms;
inline double& Logconv = Engine.logconv;
inline double& Ionicstrength = Engine.ionicstrength;
inline Str14& Lnaname = Engine.lnaname;
inline int32_t& Lnapos = Engine.lnapos;
inline int32_t& H2opos = Engine.h2opos;
inline int32_t& Co2pos = Engine.co2pos;

}  // namespace kd
