#include "choices/activitywindows.h"

#include <cmath>

#include "control/listbuilders.h"
#include "control/windowchecks.h"
#include "io/channels.h"
#include "io/console.h"
#include "model/kdglobal.h"
#include "model/valuelists.h"

namespace kd {

namespace {

// The two ends of a window, however many lines they are typed on.
void Readwindow(const Str255& question, double& low, double& high) {
  Arr<float, 1, 2> typed;
  int32_t n = 2;
  Promptreals(question, typed, n);
  low = typed[1];
  high = typed[2];
}

// A fluid end-member whose activity is set is the whole fluid.
void Fixfluid() {
  if (Lnaname == "CO2")
    Fixedxco2 = 1.0;
  else if (Lnaname == "H2O")
    Fixedxh2o = 1.0;
}

}  // namespace

void Reada() {
  Lnanotln = true;
  Logconv = 1.0;
  Readwindow("activity: low, high", Alow, Ahigh);
  // The activities are taken as logarithms below and in the list, so they must
  // be above 0 as well as in order.
  Aokpositive(Alow, Ahigh, 0);
  Lista();
  Lnalow = std::log(Alow);
  Lnahigh = std::log(Ahigh);
  Fixedlna = (Lnahigh + Lnalow) / 2;
  Fixfluid();
}

void Readlna() {
  Lnanotln = false;
  Logconv = 1.0;
  Readwindow("log activity: low, high", Lnalow, Lnahigh);
  Lnaok(Lnalow, Lnahigh, 0);
  if (Query("are these logs to the base 10")) {
    Logconv = Logconv10;
    Putstr(0, "all logs are to the base 10", 1, Toresults);
  } else {
    Putstr(0, "all logs are to the base e (ie natural logs)", 1, Toresults);
  }
  Listlna();
  // In the units typed: Logconv turns it into ln a where it is used.
  Fixedlna = (Lnahigh + Lnalow) / 2;
  Fixfluid();
}

}  // namespace kd
