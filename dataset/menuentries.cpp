/*
 * Runs the dataset's first stage, phase setup, a control reader, Startout, Extractem and Positions
 * in fixed order for each calculation type. The table entry then resolves the two matrix answers
 * and writes the table. The menu 2 and 3 entries add Refuserepeats and Clean, and the diagram
 * entry calls Whichdiagramtype before Extractem and Inexcess last.
 */
#include "dataset/menuentries.h"

#include "axcoding/phasesection.h"
#include "control/controlrecords.h"
#include "control/positions.h"
#include "control/reactionscript.h"
#include "control/rockscript.h"
#include "control/startout.h"
#include "control/tablescript.h"
#include "control/ptwindow.h"
#include "dataset/cleanup.h"
#include "dataset/extractem.h"
#include "dataset/readthermo.h"
#include "dataset/writetable.h"
#include "io/console.h"

namespace kd {

void Dotable() {
  Readthermo(1);
  Setupphases();
  Readcontrol0();
  Startout();
  Extractem();
  Positions();
  // Neither answer is read by the tables; the words are only resolved.
  Promptcontrol("print covarince matrix", Control0.printcov);
  Promptcontrol("print correlation coefficient matrix", Control0.printcor);
  Writetable();
}

void Readrockdata() {
  Readthermo(1);
  Setupphases();
  Refuserepeats();
  Readcontrol2();
  Startout();
  Extractem();
  Clean();
  Positions();
}

void Readdiagramdata() {
  Readthermo(1);
  Setupphases();
  Refuserepeats();
  Readcontrol3();
  Startout();
  Whichdiagramtype();
  Extractem();
  Clean();
  Positions();
  Inexcess();
}

}  // namespace kd
