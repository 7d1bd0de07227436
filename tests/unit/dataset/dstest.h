// Helpers of the dataset tests: a small dataset written in the old layout,
// and a run that reads its names and then a datafile's phase section through
// the phase-section harness, with the work blocks allocated and the control
// records at their defaults, ready for the end-member routines.
#pragma once

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "axcoding/axtest.h"
#include "control/controlrecords.h"
#include "control/setup.h"
#include "dataset/readthermo.h"
#include "support/kdtest.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"

namespace kd::kdtest {

// One dataset entry: name, site count, oxide pairs (code amount ...), the nine
// values H S V a b c d alpha0 K0, and the extra code with what follows it.
struct Entry {
  std::string name;
  int site = 1;
  std::string oxides;
  std::string values;
  std::string extra = "0";
};

// The dataset text in the old layout; cov(i, j) gives the covariances of the
// upper triangle (zero when not given).
inline std::string Datasettext(const std::vector<Entry>& entries,
                               const std::function<double(int, int)>& cov = nullptr) {
  std::string s = std::to_string(entries.size()) + " entries\n";
  for (const Entry& e : entries)
    s += e.name + " " + std::to_string(e.site) + " " + e.oxides + " 0\n " + e.values + " " +
         e.extra + "\n";
  const int n = static_cast<int>(entries.size());
  for (int i = 1; i <= n; ++i) {
    for (int j = i; j <= n; ++j) {
      std::ostringstream v;
      v << (cov ? cov(i, j) : 0.0);
      s += v.str() + (j < n ? " " : "\n");
    }
  }
  return s + "small test dataset\n";
}

// A run in a fresh folder: the dataset "kddst.txt" read at its first stage,
// then Read(datafile) reads the phase section of "kddt.txt".
struct Run : kdtest::Section {
  int datasetstatus = -1;

  Run(const std::string& dataset, const std::string& answers = "") : Section("", answers) {
    Resetendmembers();
    Resetreadthermo();
    Overallsetup();
    Defaultcontrol();
    Whatsopen = Toscreen | Tolog;
    Controlio.pdatasuffix = "t";
    std::ofstream("kddst.txt", std::ios::binary) << dataset;
    datasetstatus = kdtest::Stopstatus([] { Readthermo(1); });
  }
  ~Run() {
    Resetreadthermo();
    Resetendmembers();
  }
};

}  // namespace kd::kdtest
