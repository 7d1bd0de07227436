/*
 * Reads the script section for the average pressure-temperature calculation on a rock, after
 * resetting the control records. Each line reaches a callback that does one of several things:
 * sets a choice word or the calculation type, names the run, appends an independent reaction row
 * to R and counts it in Nr, fixes the fluid, sets Dangle, or sets a window.
 */
#include "control/rockscript.h"

#include "control/controlrecords.h"
#include "control/scriptsyntax.h"
#include "io/arr.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/parse.h"
#include "model/capacities.h"
#include "model/kdglobal.h"

namespace kd {

void Readcontrol2() {
  Defaultcontrol();
  Readscript(true, [](Namelist& words, int32_t n, Yesnoask choice, int32_t nlead) {
    const Str14 key = words[1];
    const Choiceword plain[] = {{"progress", &Control2.progress},
                                {"printcov", &Control2.printcov},
                                {"oisr", &Control2.oisr},
                                {"dataok", &Control2.dataok},
                                {"fluidpresent", &Control2.fluidpresent},
                                {"tables", &Control2.tables},
                                {"diagnostics", &Control2.diagnostics},
                                {"makeinfo", &Control2.makeinfo},
                                {"incthermo", &Control2.incthermo},
                                {"defsdaparams", &Controlg.defsdaparams},
                                {"usedefsda", &Controlg.usedefsda}};
    // "avtype" is a second name for the calculation type.
    if (key == "calctype" || key == "avtype") {
      Scriptinteger(words, n, Controlg.calctype);
      return;
    }
    if (Setchoiceword(key, plain, choice)) return;
    if (key == "setrockname") {
      // The name is the first word after the lead words; a no line, or a line without that word,
      // leaves Runname as it was.
      if (n > nlead && choice != No) Runname = words[nlead + 1];
    } else if (key == "setisr") {
      Control2.setisr = choice;
      if (choice == No) return;
      Arr<int32_t, 1, Maxscriptvalues> row;
      // The first row's length comes back from Strings2integers in count and becomes isrlength, so
      // every later row is read with that same length.
      int32_t count = Nr == 0 ? -3 : Control2.isrlength;
      if (!Strings2integers(words, n, nlead, row, count)) {
        Control2.setisr = No;
        return;
      }
      if (Nr >= Maxreactions)
        Errorexit("readcontrol2", "more than 150 reactions given by setisr", 0);
      if (Nr == 0) Control2.isrlength = count;
      ++Nr;
      // R is allocated by Overallsetup, which must have run before; the row is copied from index 1
      // to isrlength.
      for (int32_t j = 1; j <= Control2.isrlength; ++j) (*R)[Nr][j] = row[j];
    } else if (key == "setfluid") {
      Scriptfluid(words, n, choice, nlead, Control2.setfluid);
    } else if (key == "setlinear") {
      Control2.setlinear = choice;
      if (choice == No) return;
      Scriptvalues values;
      int32_t count = 1;
      // Dangle changes only when the one number is read; otherwise setlinear falls back to no.
      if (Strings2reals(words, n, nlead, values, count))
        Dangle = values[1];
      else
        Control2.setlinear = No;
    } else if (int32_t which = Windowkeyword(key); which > 0) {
      int32_t status = 0;
      // status is not read after the call, so bad window numbers go unreported here.
      Windowrelated(which, choice, nlead, words, n, status);
    } else {
      Defunctkeyword(key);
    }
  });
}

}  // namespace kd
