// Helpers of the phase-section tests: a temporary folder with a datafile, a
// console of string streams, a small list of dataset names, and the phase
// records ready to be filled.
#pragma once

#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "model/phaserecords.h"
#include "axcoding/phasesection.h"
#include "axcoding/tokens.h"
#include "io/iotest.h"
#include "model/kdglobal.h"

namespace kd::axtest {

// The dataset end-members the fixtures refer to.
inline constexpr const char* Datasetnames[] = {"q", "ky", "sill", "and", "py", "alm", "gr",
                                               "H2O", "CO2", "Na+", "Cl-", "Ca++", "H+", "acti"};

// The model and phase records at their start values, with the given names as
// the dataset's end-members.
template <class Names>
void Freshsection(const Names& names) {
  Resetkdglobal();
  Resetphaserecords();
  Phnames = std::make_unique<Phnamesblock>();
  Ntp = 0;
  for (const char* n : names) (*Phnames)[++Ntp] = n;
}

inline void Writefile(const std::string& name, const std::string& text) {
  std::ofstream f(name, std::ios::binary);
  f << text;
}

struct Section {
  iotest::Tempfolder folder;
  iotest::Console console;

  // datafile: the text of "kddt.txt"; input: the typed answers.
  explicit Section(const std::string& datafile, const std::string& input = "")
      : console(input) {
    Freshsection(Datasetnames);
    Controlio.datafilename = "kdd.txt";
    Controlio.datasuffix = "t";
    Whatsopen = 1;
    Writefile("kddt.txt", datafile);
  }

  // Opens the datafile and starts the token stream on it, as the section
  // reader does after its opening.
  void Open(const std::string& name = "kddt.txt") {
    Data.Bind(name);
    Data.Openread();
    Starttokens();
  }

  int Run() {
    return iotest::Stopstatus([] { Setupphases(); });
  }
  std::string Screen() const { return console.out.str(); }
  // The report line of a stop.
  static std::string Bombed(const std::string& where, const std::string& what) {
    return " BOMBED in " + where + " : " + what + "\n";
  }
};

}  // namespace kd::axtest
