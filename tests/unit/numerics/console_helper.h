// Runs a routine that may end the run, with the console pointed at strings,
// and reports what the screen received.
#pragma once

#include <functional>
#include <sstream>
#include <string>

#include "io/arr.h"
#include "io/ioglobal.h"
#include "io/platform.h"

namespace kd::numericstest {

struct Consolerun {
  bool ended = false;
  int status = -1;
  std::string screen;
};

inline Consolerun Runconsole(const std::function<void()>& body, const std::string& input = "\n") {
  Resetioglobal();
  Whatsopen = 1;  // the screen only
  std::istringstream in(input);
  std::ostringstream out;
  platform::Setconsole(&in, &out);
  Consolerun result;
  try {
    body();
  } catch (const Runend& e) {
    result.ended = true;
    result.status = e.status;
  }
  result.screen = out.str();
  platform::Setconsole(nullptr, nullptr);
  return result;
}

}  // namespace kd::numericstest
