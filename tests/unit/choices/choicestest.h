// Helpers of the tests of the phase choices: a dialogue in a folder of its own
// with the screen and the main output open, the end-member arrays, phase marks
// and solver tables at their start values, and phase records set by hand.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "choices/bulk.h"
#include "control/controlrecords.h"
#include "control/controltest.h"
#include "control/diagramscript.h"
#include "control/setup.h"
#include "io/ioglobal.h"
#include "model/endmembers.h"
#include "model/phasemarks.h"
#include "model/phaserecords.h"
#include "model/solvervars.h"
#include "support/kdtest.h"

namespace kd::kdtest {

struct Choices {
  Tempfolder folder;
  Dialogue dialogue;

  explicit Choices(const std::string& answers = "") : dialogue(answers) {
    Resetendmembers();
    Resetphasemarks();
    Resetsolvervars();
    Out.Bind("kdo.txt");
    Out.Create();
    Whatsopen = Toscreen | Tomain;
  }
  std::string Screen() const { return dialogue.Screen(); }
  // What the main output received; closes it.
  std::string Main() {
    Out.Close();
    return Readfile("kdo.txt");
  }
};

// A solution phase of the named end-members, appended to Prec1.
inline void Addsolution(const std::string& name, std::initializer_list<const char*> ems) {
  Solutionphaserecord& r = (*Prec1)[++Npss];
  r.phname = name;
  r.nem = 0;
  for (const char* em : ems) r.ems[++r.nem].emname = em;
  Np = Np0 + Npss;
}

// A pure phase appended to Prec0; its end-member has the phase's name unless
// another is given.
inline void Addpure(const std::string& name, const std::string& em = "") {
  Purephaserecord& r = (*Prec0)[++Np0];
  r.phname = name;
  r.emname = em.empty() ? name : em;
  Np = Np0 + Npss;
}

// The places whose flag is set, as text ("1 3 4").
template <class Flags>
std::string Places(const Flags& flags) {
  std::string s;
  for (long i = Flags::lo; i <= Flags::hi; ++i)
    if (flags[i]) s += (s.empty() ? "" : " ") + std::to_string(i);
  return s;
}

// The bulk-composition and projection dialogues: the choices' dialogue with
// the log open as well, the component table filled as at start-up, and the
// components of the calculation named in order, each with divisor 1, H2O and
// CO2 found among them.
struct Bulk : Choices {
  explicit Bulk(const std::vector<const char*>& components, const std::string& answers = "")
      : Choices(answers) {
    Overallsetup();
    Logfile.Bind("kdlog.txt");
    Logfile.Create();
    Whatsopen = Toscreen | Tomain | Tolog;
    for (const char* name : components) {
      Compname[++Nuv] = name;
      Compdiv[Nuv] = 1;
      if (Compname[Nuv] == "H2O") H2ocol = Nuv;
      if (Compname[Nuv] == "CO2") Co2col = Nuv;
    }
  }
  // What the log received; closes it.
  std::string Log() {
    Logfile.Close();
    return Readfile("kdlog.txt");
  }
};

// An integer composition over the components, in component order.
inline void Setcomposition(Arr<int32_t, 1, Maxcomp>& comp, std::initializer_list<int32_t> amounts) {
  comp.Fill(0);
  long c = 0;
  for (int32_t a : amounts) comp[++c] = a;
}

// The script block of a log that begins with the line opening, up to its
// closing rule: empty when there is none.
inline std::string Scriptblock(const std::string& log, const std::string& opening) {
  const std::size_t from = log.find(opening);
  if (from == std::string::npos) return "";
  const std::size_t rule = log.find(Scriptrule, from);
  const std::size_t closing = log.find(Scriptrule, rule + 1);
  if (rule == std::string::npos || closing == std::string::npos) return "";
  const std::size_t end = closing + std::string(Scriptrule).size();
  return log.substr(from, end - from) + "\n";
}

// Reads a script as the script of a datafile of the phase-diagram calculations.
inline void Readscript1(const std::string& script) {
  Writefile("kdd.txt", script);
  Data.Bind("kdd.txt");
  Data.Openread();
  Dataopen = true;
  Readcontrol1();
}

}  // namespace kd::kdtest
