// A console of string streams with the screen channel open, and the model,
// control records and value lists at their start values.
#pragma once

#include <sstream>
#include <string>

#include "model/phaserecords.h"
#include "control/controlrecords.h"
#include "io/channels.h"
#include "io/ioglobal.h"
#include "io/platform.h"
#include "model/kdglobal.h"
#include "model/valuelists.h"

namespace kd::controltest {

struct Dialogue {
  std::istringstream in;
  std::ostringstream out;
  explicit Dialogue(const std::string& answers = "") : in(answers) {
    Resetioglobal();
    Resetchannels();
    Resetkdglobal();
    Resetvaluelists();
    Resetphaserecords();
    Controlg = Controlgrecord{};
    Control2 = Control2record{};
    Control3 = Control3record{};
    Whatsopen = 1;
    platform::Setconsole(&in, &out);
  }
  ~Dialogue() { platform::Setconsole(nullptr, nullptr); }
  Dialogue(const Dialogue&) = delete;
  Dialogue& operator=(const Dialogue&) = delete;
  std::string Screen() const { return out.str(); }
};

template <class F>
int Stopstatus(F f) {
  try {
    f();
  } catch (const Runend& r) {
    return r.status;
  }
  return -1;
}

}  // namespace kd::controltest
