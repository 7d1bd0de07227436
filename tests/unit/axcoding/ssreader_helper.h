// Reads a phase section from a datafile written into a fresh working folder,
// with a small dataset of end-member names, the console pointed at strings and
// the log open, and reports how the reading ended.
#pragma once

#include <fstream>
#include <ostream>
#include <initializer_list>
#include <memory>
#include <string>

#include "model/phaserecords.h"
#include "axcoding/phasesection.h"
#include "axtest.h"
#include "io/iotest.h"
#include "model/kdglobal.h"

namespace kd::sstest {

// End-members of the dataset the fixtures refer to.
inline const char* const Datasetnames[] = {
    "q",   "ky",  "and", "sill", "cc",  "wo",  "per", "br",  "mu",  "san", "mic", "H2O",
    "CO2", "py",  "alm", "gr",   "spss", "ab", "an",  "Na+", "Cl-", "HCl", "NaCl"};

struct Datafilerun {
  iotest::Tempfolder folder;
  iotest::Console console;
  int status = -1;  // -1: the section was read; else the status the run stopped with

  explicit Datafilerun(const std::string& answers = "") : console(answers) {
    axtest::Freshsection(Datasetnames);
    Controlio.datasuffix = "t";
    Logfile.Bind("kdlog.txt");
    Logfile.Create();
    Whatsopen = 1 | 8;
  }
  ~Datafilerun() { Phnames.reset(); }
  Datafilerun(const Datafilerun&) = delete;
  Datafilerun& operator=(const Datafilerun&) = delete;

  // Writes the datafile kddt.txt and reads its phase section.
  Datafilerun& Read(const std::string& text) {
    {
      std::ofstream f("kddt.txt", std::ios::binary);
      f << text;
    }
    status = iotest::Stopstatus([] { Setupphases(); });
    return *this;
  }

  bool Stopped() const { return status >= 0; }
  std::string Screen() const { return console.out.str(); }
  std::string Log() {
    Logfile.Close();
    return iotest::Readfile("kdlog.txt");
  }
  // The line of the fatal-error report.
  static std::string Bombed(const std::string& where, const std::string& what) {
    return " BOMBED in " + where + " : " + what;
  }
  bool Bombedwith(const std::string& where, const std::string& what) const {
    return Screen().find(Bombed(where, what)) != std::string::npos;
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

}  // namespace kd::sstest
