// The script syntax shared by the four readers, the window keywords, and the
// readers of the table mode, the rock mode and the reaction mode.
#include "control/script.h"

#include "control/controlrecords.h"
#include "control/scriptsyntax.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/parse.h"
#include "model/kdglobal.h"

namespace kd {

namespace {

// A line without words never ends the script. With exactend, only a first word of exactly "*" ends
// it; otherwise any first word starting with "*" does, so "*end" ends it only when exactend is
// off.
bool Isendline(const Namelist& words, int32_t n, bool exactend) {
  if (n <= 0) return false;
  if (exactend) return words[1] == "*";
  return words[1].length() > 0 && words[1][1] == '*';
}

}  // namespace

// The first line is read only when Data is not already at its end; either way Data is closed and
// Dataopen cleared, so nothing may read Data after a reader returns.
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
        // Each line starts as Yes with one lead word; Readcontrol sees the words first, and take
        // gets the choice and nlead as they stand after it.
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

// Returns the position plus one, so the keywords keep the order of Windowrelated's which and 0
// means none.
int32_t Windowkeyword(const Str14& keyword) {
  static const char* const names[] = {"setTwindow",   "setPwindow",    "setTinterval",
                                      "setPinterval", "setdefTwindow", "setdefPwindow"};
  for (int32_t i = 0; i < 6; ++i)
    if (keyword == names[i]) return i + 1;
  return 0;
}

// The note goes out through Toscreenlog; the readers ignore the result, so any other unknown
// keyword passes without a word.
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
  // status starts at 0 and only a failed read sets it to 3.
  status = 0;
  Arr<float, 1, 40> values;
  int32_t count = 0;
  // Numbers are read for yes and ask alike; no takes none.
  auto read = [&](int32_t wanted) {
    count = wanted;
    // A failed read stores no numbers, but cases 1 to 4 have already stored the line's choice
    // word.
    if (Strings2reals(words, n, nlead, values, count)) return true;
    status = 3;
    return false;
  };
  switch (which) {
    case 1:
      Controlg.setTwindow = choice;
      // With nlead 2, "setTwindow yes 400 700" gives Tlow 673 and Thigh 973.
      if (choice != No && read(2)) {
        // Typed in degrees Celsius; the offset is added in single precision.
        Tlow = values[1] + 273.0f;
        Thigh = values[2] + 273.0f;
      }
      break;
    case 2:
      Controlg.setPwindow = choice;
      if (choice != No && read(2)) {
        Plow = values[1];
        Phigh = values[2];
      }
      break;
    case 3:
      // The interval keywords take one number each; the window keywords take two, low then high.
      Controlg.setTinterval = choice;
      if (choice != No && read(1)) Controlg.Tinterval = values[1];
      break;
    case 4:
      Controlg.setPinterval = choice;
      if (choice != No && read(1)) Controlg.Pinterval = values[1];
      break;
    case 5:
      // The default windows store no choice word, so a no line changes nothing.
      if (choice != No && read(2)) {
        Controlg.defTlow = values[1] + 273.0f;
        Controlg.defThigh = values[2] + 273.0f;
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

namespace {

// An integer keyword takes its value from the second word when that is a whole
// number the small-integer reader accepts; otherwise the target is unchanged.
void Scriptinteger(const Namelist& words, int32_t n, int32_t& target) {
  // A missing second word, or one that is not a whole number, leaves the target as it was;
  // Str2int's message is dropped, so a rejected number goes unreported.
  if (n < 2 || Whatisstring(words[2]) != Wordinteger) return;
  int32_t value = 0;
  Str255 msg;
  if (Str2int(words[2], value, true, msg)) target = value;
}

// "setfluid": two numbers into the fixed fluid composition; a line without
// them switches the word to no.
void Scriptfluid(Namelist& words, int32_t n, Yesnoask choice, int32_t nlead, Yesnoask& word) {
  // The word takes the line's choice first, so ask stays ask; with nlead 2, "setfluid yes 0.2 0.8"
  // gives Fixedxco2 0.2 and Fixedxh2o 0.8.
  word = choice;
  if (choice == No) return;
  Arr<float, 1, 40> values;
  int32_t count = 2;
  if (Strings2reals(words, n, nlead, values, count)) {
    Fixedxco2 = values[1];
    Fixedxh2o = values[2];
  } else {
    word = No;
  }
}

}  // namespace

// Table mode: any first word starting with "*" ends the script. Only printcov and printcor are
// looked at; other keywords and their values are passed over without a note.
void Readcontrol0() {
  Defaultcontrol();
  Readscript(false, [](Namelist& words, int32_t, Yesnoask choice, int32_t) {
    if (words[1] == "printcov")
      Control0.printcov = choice;
    else if (words[1] == "printcor")
      Control0.printcor = choice;
  });
}

// Calctype and avtype are checked before the choice-word table; each later branch handles one
// keyword, and the rest go to Defunctkeyword.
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
    if (key == "calctype" || key == "avtype") {
      Scriptinteger(words, n, Controlg.calctype);
      return;
    }
    if (Setchoiceword(key, plain, choice)) return;
    if (key == "setrockname") {
      if (n > nlead && choice != No) Runname = words[nlead + 1];
    } else if (key == "setisr") {
      Control2.setisr = choice;
      if (choice == No) return;
      Arr<int32_t, 1, 40> row;
      // An Nr of zero marks the first setisr row, whose length Strings2integers gives back in
      // count; later rows are read at Control2.isrlength.
      int32_t count = Nr == 0 ? -3 : Control2.isrlength;
      if (!Strings2integers(words, n, nlead, row, count)) {
        Control2.setisr = No;
        return;
      }
      // The run ends when R already holds Maxreactions rows.
      if (Nr >= Maxreactions)
        Errorexit("readcontrol2", "more than 150 reactions given by setisr", 0);
      if (Nr == 0) Control2.isrlength = count;
      ++Nr;
      for (int32_t j = 1; j <= Control2.isrlength; ++j) (*R)[Nr][j] = row[j];
    } else if (key == "setfluid") {
      Scriptfluid(words, n, choice, nlead, Control2.setfluid);
    } else if (key == "setlinear") {
      Control2.setlinear = choice;
      if (choice == No) return;
      Arr<float, 1, 40> values;
      int32_t count = 1;
      // Dangle changes only when the one number is read.
      if (Strings2reals(words, n, nlead, values, count))
        Dangle = values[1];
      else
        Control2.setlinear = No;
    } else if (int32_t which = Windowkeyword(key); which > 0) {
      int32_t status = 0;
      Windowrelated(which, choice, nlead, words, n, status);
    } else {
      Defunctkeyword(key);
    }
  });
}

// "setetl" and "doetl" set the same word, and "calch" sets Control1's word from this reader.
void Readcontrol3() {
  Defaultcontrol();
  Readscript(true, [](Namelist& words, int32_t n, Yesnoask choice, int32_t nlead) {
    const Str14 key = words[1];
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
        // At most six names are kept; later words on the line are dropped.
        for (int32_t i = nlead + 1; i <= n && taken < 6; ++i) Control3.excessnames[++taken] = words[i];
        Control3.nexcess = taken;
      } else {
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
