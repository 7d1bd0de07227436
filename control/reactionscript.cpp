/*
 * Reads the script section for the reaction calculations between end-members. Defaultcontrol
 * resets the control records first, then each script line goes to a callback. The callback sets a
 * choice word, the calculation type, the excess phases, the fixed fluid or a window, or writes a
 * note for a defunct keyword.
 */
#include "control/reactionscript.h"

#include "control/controlrecords.h"
#include "control/scriptsyntax.h"
#include "io/arr.h"
#include "io/console.h"

namespace kd {

void Readcontrol3() {
  Defaultcontrol();
  // With the exact end rule, only a first word of exactly "*" ends the script.
  Readscript(true, [](Namelist& words, int32_t n, Yesnoask choice, int32_t nlead) {
    const Str14 key = words[1];
    // Both "setetl" and "doetl" set Control3.setetl, and "calch" sets a word of Control1 from this
    // reader.
    const Choiceword plain[] = {{"doallr", &Control3.doallr},
                                {"allphases", &Control3.allphases},
                                {"fluidpresent", &Control3.fluidpresent},
                                {"fluidexcess", &Control3.fluidexcess},
                                {"incthermo", &Control3.incthermo},
                                {"setetl", &Control3.setetl},
                                {"doetl", &Control3.setetl},
                                {"defsdaparams", &Controlg.defsdaparams},
                                {"usedefsda", &Controlg.usedefsda},
                                {"calctatp", &Controlg.calctatp},
                                {"calch", &Control1.calch}};
    if (key == "calctype") {
      Scriptinteger(words, n, Controlg.calctype);
      return;
    }
    if (Setchoiceword(key, plain, choice)) return;
    if (key == "setexcess") {
      Control3.setexcess = choice;
      if (n > nlead && choice != No) {
        int32_t taken = 0;
        // Names fill excessnames from index 1 and stop at Maxexcess, so later words are dropped;
        // with nlead 2, "setexcess yes q ky" gives names q and ky and nexcess 2.
        for (int32_t i = nlead + 1; i <= n && taken < Maxexcess; ++i) Control3.excessnames[++taken] = words[i];
        Control3.nexcess = taken;
      } else {
        // A yes or ask line with no names after the lead words switches the word to no.
        Control3.setexcess = No;
      }
    } else if (key == "setfluid") {
      Scriptfluid(words, n, choice, nlead, Control3.setfluid);
    } else if (int32_t which = Windowkeyword(key); which > 0) {
      int32_t status = 0;
      Windowrelated(which, choice, nlead, words, n, status);
    } else {
      Defunctkeyword(key);
    }
  });
}

}  // namespace kd
