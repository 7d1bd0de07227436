// The main program: start-up, the calculation-type menu, the repeat loops of
// each type and "all done".
#include <cstdint>
#include <limits>

#include "avpt/menuentries.h"
#include "choices/makelist.h"
#include "control/setup.h"
#include "dataset/menuentries.h"
#include "io/arr.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/ioglobal.h"
#include "io/parse.h"
#include "io/platform.h"
#include "io/runio.h"
#include "model/kdglobal.h"
#include "phasediagrams/nlecalcs.h"
#include "ptx/menuentries.h"

namespace kd {
namespace {

Str255 Msg;     // next prompt of the menu question, then the repeat question
Namelist Ss;    // words of the menu answer
// Number of words in Ss; 0 for an empty answer.
int32_t Nss = 0;
// The integer read from the first word of the answer.
int32_t Kk = 0;
bool Ok = false;
// How many times the code has been asked for in this call; only the first asking uses the "control
// code " prompt.
int32_t K = 0;

void Newmessages() {
  // A rule of 68 "=" signs frames the messages.
  const std::string equals(68, '=');
  const char* const lines[] = {
      "new messages",
      equals.c_str(),
      "this is a new facility to notify you of changes in KORVANDELL",
      "",
      "general",
      "",
      "1. beware of line endings",
      "",
      "mode 1",
      "",
      "1. default now is much more ruthless checking of datafile syntax, to",
      "   pick up, for example, mixing the order of end-members in the coding.",
      "      proportion section: use \"p(<name>)",
      "      W section: use \"W(<name>,<name>)\"",
      "      alpha section (for asf): use a(<name>)",
      "         in which <name> is an end-member name",
      "   to turn off this checking, put \"strictsyntax no\" in the prefs file",
      "",
      "2. new T-x(CO2) calculation flexibility.",
      "",
      "3. new fractionation calculation facilities.",
      equals.c_str(),
  };
  for (const char* line : lines) Putstr(1, line, 0, Toresults);
  Putstr(1, "(to turn off these messages, put \"newmessages no\" in the prefs file)", 2, Toresults);
  Query("hit return to continue, or to exit type \"kill\" and hit return...");
}

void Choosecalculation() {
  static const char* const presettexts[4] = {
      "table of thermodynamic data of end-members (from prefs)",
      "phase diagram calculations (from prefs)",
      "average pressure-temperature calculations (from prefs)",
      "calculations on all reactions between end-members (from prefs)",
  };
  // A preset calcmode of 0 to 3 from the prefs skips the menu, so code 4, the name list, can only
  // be typed.
  if (Controlio.calcmode >= 0 && Controlio.calcmode <= 3) {
    Controlcode = Controlio.calcmode;
    Putstr(0, "calculation type :", 0, Toscreenlog);
    Putstr(0, presettexts[Controlcode], 1, Toscreenlog);
    return;
  }
  Putstr(1, "calculation type :", 1, Toscreenlog);
  Putstr(0, "     0 = table of thermodynamic data of end-members", 1, Toscreenlog);
  Putstr(0, "     1 = phase diagram calculations", 1, Toscreenlog);
  Putstr(0, "     2 = average pressure-temperature calculations", 1, Toscreenlog);
  Putstr(0, "     3 = calculations on all reactions between end-members", 1, Toscreenlog);
  Putstr(0, "     4 = list end-member names and compositions", 1, Toscreenlog);
  K = 0;
  do {
    // The question may be asked without end; the count stops short of overflow.
    if (K < std::numeric_limits<int32_t>::max()) K = K + 1;
    // Later prompts show Msg, which holds the reason the last answer failed.
    Promptstrings(K == 1 ? Str255("control code ") : Msg, Ss, Nss);
    Ok = Nss > 0;
    if (!Ok) {
      // An empty answer gives a blank prompt next time rather than an error message.
      Msg = " ";
    } else {
      Str255 convertmsg;
      // Only the first word counts; any later words are ignored.
      if (Str2int(Ss[1], Kk, true, convertmsg)) {
        Controlcode = Kk;
        Ok = Controlcode >= 0 && Controlcode <= 4;
        if (!Ok) Msg = "not in range  - try again";
      } else {
        Msg = "not an integer  - try again";
        Ok = false;
      }
    }
  } while (!Ok);
}

// One row per menu code from 0 to 4. Controlcode indexes Menutypes directly, and the range checks
// in Choosecalculation keep it within bounds.
struct Menutype {
  int32_t calcmode;
  const char* repeatquestion;
};

// By menu code: the internal mode and the repeat question.
constexpr Menutype Menutypes[5] = {
    {Calctable, "more tables"},
    {Calcphasediagram, "more phase diagram calculations"},
    {Calcaveragept, "more rock calculations"},
    {Calcreactions, "more calculations"},
    {Calclist, "more lists"},
};

// Runs one calculation of the type in Calcmode. Types 2 and 3 read their data first, and the phase
// diagram type sets the P-T diagram mode before Nlecalcs.
void Runcalculation() {
  switch (Calcmode) {
    case Calctable:
      Dotable();
      break;
    case Calcphasediagram:
      Diagrammode = Diagrampt;
      Nlecalcs();
      break;
    case Calcaveragept:
      Readrockdata();
      Rockcalcs();
      break;
    case Calcreactions:
      Readdiagramdata();
      Phasediagramcalcs();
      break;
    case Calclist:
      Domakelist();
      break;
  }
}

void Korvandell() {
  Controlcode = 0;
  Initialiseio("KORVANDELL 3.25");
  Findmacheps();
  Overallsetup();
  // Bigloop counts the calculation types chosen, and Littleloop counts the runs within the current
  // type.
  Bigloop = 0;
  for (;;) {
    Bigloop = Bigloop + 1;
    Littleloop = 0;
    // The new messages show only on the first pass, and only when the prefs ask for them.
    if (Bigloop == 1 && Controlio.newmessages) Newmessages();
    // Localsetup runs again before every menu question.
    Localsetup();
    Choosecalculation();
    Calcmode = Menutypes[Controlcode].calcmode;
    // Cleared for each new calculation type, but not between repeats of one type.
    Datafilenamesuffix.clear();
    bool again = true;
    while (again) {
      Littleloop = Littleloop + 1;
      Runcalculation();
      // The repeat question depends on the type. A no answer ends the inner loop, and "all done"
      // then decides between another type and ending the run.
      Msg = Menutypes[Controlcode].repeatquestion;
      Putstr(0, "", 1, Toscreenlog);
      again = Query(Msg);
    }
    if (Query("all done")) break;
  }
  // The clear-up runs only on the normal path; a Runend thrown inside skips it and goes straight
  // to main.
  Overallclearup();
  Iocleanup();
}

}  // namespace
}  // namespace kd

int main() {
  // The I/O globals are set up before anything else, outside the try.
  kd::init_Ioglobal();
  try {
    kd::Korvandell();
  } catch (const kd::Runend& end) {
    kd::platform::Output().flush();
    return end.status;
  }
  kd::platform::Output().flush();
  return 0;
}
