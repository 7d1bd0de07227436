// Helpers of the phase-section tests: a datafile read in a folder of its own
// against a small dataset of end-member names, with the console on strings and
// the screen and log open.
#pragma once

#include <memory>
#include <string>

#include "axcoding/phasesection.h"
#include "axcoding/tokens.h"
#include "io/ioglobal.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "support/kdtest.h"

namespace kd::kdtest {

// The end-members of the dataset that the test datafiles refer to.
inline constexpr const char* Datasetnames[] = {
    "q",   "ky",  "sill", "and", "py",  "alm",  "gr",  "cc",  "wo",  "per", "br",  "mu",
    "san", "mic", "spss", "ab",  "an",  "H2O",  "CO2", "Na+", "Cl-", "Ca++", "H+", "HCl",
    "NaCl", "acti", "hl"};

// A phase section read from the datafile "kddt.txt": the model and phase
// records at their start values and Datasetnames as the dataset's end-members.
struct Section {
  Tempfolder folder;
  Console console;
  int status = Returned;  // how the last reading ended

  // datafile: the text of "kddt.txt"; answers: what is typed at the questions.
  explicit Section(const std::string& datafile = "", const std::string& answers = "")
      : console(answers) {
    Resetkdglobal();
    Resetphaserecords();
    Phnames = std::make_unique<Phnamesblock>();
    Ntp = 0;
    for (const char* name : Datasetnames) (*Phnames)[++Ntp] = name;
    Controlio.datafilename = "kdd.txt";
    Controlio.datasuffix = "t";
    Logfile.Bind("kdlog.txt");
    Logfile.Create();
    Whatsopen = Toscreen | Tolog;
    Writefile("kddt.txt", datafile);
  }
  ~Section() { Phnames.reset(); }
  Section(const Section&) = delete;
  Section& operator=(const Section&) = delete;

  // Opens the datafile and starts the token stream on it, as the section
  // reader does after its opening.
  void Open(const std::string& name = "kddt.txt") {
    Data.Bind(name);
    Data.Openread();
    Starttokens();
  }

  // Reads the phase section of the datafile; gives the status the run ended
  // with, or Returned.
  int Run() {
    status = Stopstatus([] { Setupphases(); });
    return status;
  }
  // Writes the datafile anew and reads its phase section.
  Section& Read(const std::string& datafile) {
    Writefile("kddt.txt", datafile);
    Run();
    return *this;
  }

  bool Stopped() const { return status != Returned; }
  std::string Screen() const { return console.Screen(); }
  std::string Log() {
    Logfile.Close();
    return Readfile("kdlog.txt");
  }
  // Whether the screen shows the fatal-error line with this place and text.
  bool Bombedwith(const std::string& where, const std::string& what) const {
    return Screen().find(Bombed(where, what) + "\n") != std::string::npos;
  }
};

// A parameter's text as a test-name suffix: letters and digits kept, the rest
// turned into underscores.
inline std::string Testname(const std::string& text) {
  std::string s;
  for (char c : text) {
    const bool keep = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    s += keep ? c : '_';
  }
  return s;
}

inline Solutionphaserecord& Ss(int32_t i) { return (*Prec1)[i]; }

}  // namespace kd::kdtest
