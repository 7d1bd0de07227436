// Helpers of the io tests: a console of string streams, a temporary working
// folder, and a way to see that a routine stopped the run.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "io/arr.h"
#include "io/ioglobal.h"
#include "io/platform.h"

namespace kd::iotest {

// Resets the input/output globals and points the console at string streams.
struct Console {
  std::istringstream in;
  std::ostringstream out;
  explicit Console(const std::string& input = "") : in(input) {
    Resetioglobal();
    platform::Setconsole(&in, &out);
  }
  ~Console() { platform::Setconsole(nullptr, nullptr); }
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
};

// A fresh temporary folder as the working directory for one test.
struct Tempfolder {
  std::filesystem::path old, dir;
  Tempfolder() {
    old = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "kdio-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    std::filesystem::current_path(dir);
  }
  ~Tempfolder() {
    std::filesystem::current_path(old);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  Tempfolder(const Tempfolder&) = delete;
  Tempfolder& operator=(const Tempfolder&) = delete;
};

inline std::string Readfile(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Runs f and gives the status it stopped the run with, or -1 when it returned.
template <class F>
int Stopstatus(F f) {
  try {
    f();
  } catch (const Runend& r) {
    return r.status;
  }
  return -1;
}

}  // namespace kd::iotest
