/*
 * Defaultcontrol runs first, so a switch that the script leaves out keeps its default; words other
 * than printcov and printcor are ignored.
 */
#include "control/tablescript.h"

#include "control/controlrecords.h"
#include "control/scriptsyntax.h"

namespace kd {

void Readcontrol0() {
  Defaultcontrol();
  Readscript(false, [](Namelist& words, int32_t, Yesnoask choice, int32_t) {
    if (words[1] == "printcov")
      Control0.printcov = choice;
    else if (words[1] == "printcor")
      Control0.printcor = choice;
  });
}

}  // namespace kd
