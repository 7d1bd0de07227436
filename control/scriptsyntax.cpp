/*
 * Gives the four script readers their common parts. Readscript pulls each line from Data, passes
 * it through Readcontrol and hands it to a reader's callback. The callback uses Setchoiceword,
 * Windowkeyword with Windowrelated, Scriptinteger, Scriptfluid and Defunctkeyword. Through these
 * it writes the shared control records and globals such as the window limits and the fixed fluid
 * composition.
 */
#include "control/scriptsyntax.h"

#include "control/controlrecords.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/parse.h"
#include "model/kdglobal.h"
#include "model/units.h"

namespace kd {

namespace {

bool Isendline(const Namelist& words, int32_t n, bool exactend) {
  if (n <= 0) return false;
  if (exactend) return words[1] == "*";
  // Index 1 is the first character, reached only after the length check.
  return words[1].length() > 0 && words[1][1] == '*';
}

}  // namespace

void Readscript(bool exactend, const Scriptline& take) {
  Namelist words;
  int32_t n = 0;
  if (!Data.Eof()) {
    bool ended = false;
    do {
      Readstrings(Data, words, n, true);
      if (Isendline(words, n, exactend)) {
        ended = true;
      } else if (n > 0) {
        Yesnoask choice = Yes;
        int32_t nlead = 1;
        Readcontrol(words, n, choice, nlead);
        take(words, n, choice, nlead);
      }
    } while (!ended && !Data.Eof());
  }
  Data.Close();
  Dataopen = false;
}

int32_t Windowkeyword(const Str14& keyword) {
  static const char* const names[] = {"setTwindow",   "setPwindow",    "setTinterval",
                                      "setPinterval", "setdefTwindow", "setdefPwindow"};
  for (int32_t i = 0; i < 6; ++i)
    if (keyword == names[i]) return i + 1;
  return 0;
}

bool Defunctkeyword(const Str14& keyword) {
  if (keyword == "setwindow") {
    Putstr(0, "\xA5 \"setwindow\" script now defunct: use \"setTwindow\", \"setPwindow\"", 1, Toscreenlog);
    return true;
  }
  if (keyword == "setinterval") {
    Putstr(0, "\xA5 \"setinterval\" script now defunct: use \"setTinterval\", \"setPinterval\"", 1, Toscreenlog);
    return true;
  }
  return false;
}

void Windowrelated(int32_t which, Yesnoask choice, int32_t nlead, Namelist words, int32_t n,
                   int32_t& status) {
  status = 0;
  Scriptvalues values;
  int32_t count = 0;
  // Numbers are read for yes and ask alike; no takes none.
  auto read = [&](int32_t wanted) {
    count = wanted;
    // count goes in as the number of values wanted from the words after nlead.
    if (Strings2reals(words, n, nlead, values, count)) return true;
    // A failed read stores no numbers, yet cases 1 to 4 have already set their choice word to the
    // line's yes or ask.
    status = Wrongvalue;
    return false;
  };
  switch (which) {
    case 1:
      Controlg.setTwindow = choice;
      // With nlead 2, "setTwindow yes 400 700" gives Tlow 400 + Celsiuszero and Thigh 700 +
      // Celsiuszero.
      if (choice != No && read(2)) {
        // Typed in degrees Celsius; the offset is added in single precision.
        Tlow = values[1] + Celsiuszero;
        Thigh = values[2] + Celsiuszero;
      }
      break;
    case 2:
      Controlg.setPwindow = choice;
      if (choice != No && read(2)) {
        // Pressures go in as typed, unconverted.
        Plow = values[1];
        Phigh = values[2];
      }
      break;
    case 3:
      Controlg.setTinterval = choice;
      if (choice != No && read(1)) Controlg.Tinterval = values[1];
      break;
    case 4:
      Controlg.setPinterval = choice;
      if (choice != No && read(1)) Controlg.Pinterval = values[1];
      break;
    case 5:
      // The default windows keep no choice word, so a no line leaves them unchanged.
      if (choice != No && read(2)) {
        Controlg.defTlow = values[1] + Celsiuszero;
        Controlg.defThigh = values[2] + Celsiuszero;
      }
      break;
    case 6:
      if (choice != No && read(2)) {
        Controlg.defPlow = values[1];
        Controlg.defPhigh = values[2];
      }
      break;
    default:
      Errorexit("script", "unknown", 0);
  }
}

void Scriptinteger(const Namelist& words, int32_t n, int32_t& target) {
  if (n < 2 || Whatisstring(words[2]) != Wordinteger) return;
  int32_t value = 0;
  Str255 msg;
  // Str2int's message is dropped, so a rejected number is not reported.
  if (Str2int(words[2], value, true, msg)) target = value;
}

void Scriptfluid(Namelist& words, int32_t n, Yesnoask choice, int32_t nlead, Yesnoask& word) {
  // The word takes the line's choice before the numbers are tried, so only a failed read turns yes
  // or ask into no.
  word = choice;
  if (choice == No) return;
  Scriptvalues values;
  int32_t count = 2;
  if (Strings2reals(words, n, nlead, values, count)) {
    Fixedxco2 = values[1];
    Fixedxh2o = values[2];
  } else {
    word = No;
  }
}

}  // namespace kd
