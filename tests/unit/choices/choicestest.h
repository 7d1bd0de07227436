// Helpers of the tests of the phase choices: a dialogue in a folder of its own
// with the screen and the main output open, the end-member arrays, phase marks
// and solver tables at their start values, and phase records set by hand.
#pragma once

#include <initializer_list>
#include <string>

#include "control/controltest.h"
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

}  // namespace kd::kdtest
