/*
 * Loads the run's fixed settings into Controlio. Readprefs sets the defaults, picks the file name
 * from the first word of the version, and reads the file one line of words at a time, passing each
 * line to Applyline until a line whose first word begins with '*'. After the file it derives the
 * heap and memory switches, forces textdataset, and checks both suffixes against the output names.
 * The suffixes are checked only then because the output switches set later in the file decide
 * which names are taken.
 */
#include "io/prefs.h"

#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/parse.h"
#include "io/runfiles.h"

namespace kd {

namespace {

// The preferences file of the program named by the version's first word.
Str255 Prefsname() {
  // Namelist is 1-based, so words[1] is the first word of the version.
  Namelist words;
  int32_t n = 0;
  String2strings(Controlio.version, Controlio.version.length(), words, n);
  if (words[1] == "KORVANDELL") return "kdprefs.txt";
  if (words[1] == "VX") return "vxprefs.txt";
  return "unknown.txt";
}

// A whole number in the second word; shortint asks for a magnitude below 127.
bool Wholevalue(const Namelist& words, bool shortint, int32_t& value) {
  // The class is checked first, so a real or rational word is ignored rather than converted; the
  // message is thrown away.
  if (Whatisstring(words[2]) != Wordinteger) return false;
  Str255 msg;
  return Str2int(words[2], value, shortint, msg);
}

void Applyline(const Namelist& words, int32_t n) {
  Yesnoask code = Yes;
  int32_t nlead = 1;
  Readcontrol(words, n, code, nlead);
  const Str14& key = words[1];
  // The word after the leading words: empty when the line has no more words.
  const Str14& value = words[nlead + 1];

  struct Switch {
    const char* keyword;
    bool Controliorecord::*field;
  };
  // A keyword found in this table returns at once; the keys below it are reached only for other
  // lines. A switch becomes true only for code Yes, and any other code clears it.
  static const Switch switches[] = {
      {"makelog", &Controliorecord::makelog},       {"makeps", &Controliorecord::makeps},
      {"makeo", &Controliorecord::makeo},           {"autoexit", &Controliorecord::autoexit},
      {"memorysniff", &Controliorecord::memorysniff}, {"dontwrap", &Controliorecord::dontwrap},
      {"debugit", &Controliorecord::debugit},       {"monitorheap", &Controliorecord::monitorheap},
      {"newmessages", &Controliorecord::newmessages}, {"strictsyntax", &Controliorecord::strictsyntax},
      {"textdataset", &Controliorecord::textdataset},
  };
  for (const Switch& s : switches) {
    if (key == s.keyword) {
      Controlio.*s.field = (code == Yes);
      return;
    }
  }

  int32_t number = 0;
  if (key == "filecreator") {
    // Reads words[2] itself rather than value, and takes only a word of exactly four characters;
    // any other word keeps the old value.
    if (words[2].length() == 4) Controlio.filecreator = words[2];
  } else if (key == "datasuffix") {
    if (code == Yes) Controlio.datasuffix = value;
  } else if (key == "pdatasuffix") {
    if (code == Ask) Controlio.pdatasuffix = "?";
    else if (code == Yes) Controlio.pdatasuffix = value;
  } else if (key == "setpagewidth") {
    if (Wholevalue(words, false, number)) {
      // 250 and above clamp to 250, 81 to 249 are taken as given, and 80 or below keeps the
      // current width; e.g. 300 gives 250, 60 changes nothing.
      if (number >= 250) Controlio.pagewidth = 250;
      else if (number > 80) Controlio.pagewidth = number;
    }
  } else if (key == "setpagelength") {
    if (Wholevalue(words, true, number)) {
      // With shortint, 101 to 126 clamp to 100, 51 to 100 are taken, and 50 or below keeps the
      // current length.
      if (number >= 101) Controlio.pagelength = 100;
      else if (number > 50) Controlio.pagelength = number;
    }
  } else if (key == "calcmode") {
    if (Wholevalue(words, true, number)) Controlio.calcmode = number;
  } else if (key == "lsqdsmode") {
    if (Wholevalue(words, true, number)) Controlio.lsqdsmode = number;
  }
}

// A suffix that cannot name an input file is reported and dropped, so that
// the suffix is asked for instead.
void Dropunusable(const char* keyword, const Str255& name, Str14& suffix) {
  if (suffix.empty()) return;
  const Str255 problem = Suffixproblem(name, suffix);
  if (problem.empty()) return;
  Putstr(0, "* " + Str255(keyword) + " \"" + suffix + "\" not used: " + problem, 1, Toscreenlog);
  suffix.clear();
}

}  // namespace

bool Fileavailable(platform::Textfile& f, const Str255& name) {
  f.Bind(name.str());
  return f.Openread();
}

void Readprefs() {
  Defaultcontrolio(Controlio);
  Str255 name = Prefsname();
  platform::Textfile prefs;
  if (!Fileavailable(prefs, name)) {
    Putstr(0, "* no prefs file \"kdprefs.txt\"", 1, Toscreenlog);
  } else {
    // Fileavailable already opened the file; Openread closes it and opens it again from its start.
    if (!prefs.Openread()) Errorexit("readprefs", "couldn't open \"kdprefs.txt\"", 0);
    Namelist words;
    int32_t n = 0;
    while (!prefs.Eof()) {
      Readstrings(prefs, words, n, true);
      if (n == 0) continue;
      // The Str14 index is 1-based, so this is the first character; a line whose first word begins
      // with '*' ends the reading, and all lines after it are ignored.
      if (words[1].length() > 0 && words[1][1] == '*') break;
      Applyline(words, n);
    }
    prefs.Close();
    Noteinput(name);
  }
  // debugit turns on both monitors; otherwise monitorheap follows memorysniff, overriding any
  // monitorheap line in the file.
  if (Controlio.debugit) {
    Controlio.memorysniff = true;
    Controlio.monitorheap = true;
  } else {
    Controlio.monitorheap = Controlio.memorysniff;
  }
  Controlio.textdataset = true;
  // After the whole file: the output switches decide which names are taken.
  Dropunusable("datasuffix", Controlio.datafilename, Controlio.datasuffix);
  // The suffix is checked against the fixed name "kdds.txt".
  Dropunusable("pdatasuffix", "kdds.txt", Controlio.pdatasuffix);
}

}  // namespace kd
