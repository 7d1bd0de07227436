// What every unit test builds on: the console on strings, a temporary working
// folder, whole files written and read back, and the status a run ended with.
// The helper header of a test folder adds only what that folder's routines
// need, on top of these, in the same namespace.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>

#include "io/arr.h"
#include "io/channels.h"
#include "io/ioglobal.h"
#include "io/platform.h"

namespace kd::kdtest {

// The console of one test: the input/output globals at their start values
// (every channel closed) and the console read from the typed answers and
// written into a string.
struct Console {
  std::istringstream in;
  std::ostringstream out;

  explicit Console(const std::string& answers = "") : in(answers) { Reset(); }
  ~Console() { platform::Setconsole(nullptr, nullptr); }
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Back to the start values after a stop, which leaves the files closed and
  // the globals as the stop left them; what was typed and written stays.
  void Reset() {
    Resetioglobal();  // also points the console back at the terminal
    Resetchannels();
    platform::Setconsole(&in, &out);
  }
  // Another console input, such as one that stops the test at its first read.
  void Readfrom(std::istream& input) { platform::Setconsole(&input, &out); }
  // Replaces the answers still to be read.
  void Type(const std::string& answers) {
    in.str(answers);
    in.clear();
  }
  std::string Screen() const { return out.str(); }
  void Clearscreen() { out.str(""); }
};

// A fresh temporary folder as the working directory while it lives.
struct Tempfolder {
  std::filesystem::path old, dir;
  Tempfolder() {
    old = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "kdtest-XXXXXX").string();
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

inline void Writefile(const std::string& name, const std::string& text) {
  std::ofstream f(name, std::ios::binary);
  f << text;
}

inline std::string Readfile(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// What Stopstatus gives when the routine returned instead of ending the run.
inline constexpr int Returned = -1;

// Runs f and gives the status it ended the run with, or Returned.
template <class F>
int Stopstatus(F&& f) {
  try {
    f();
  } catch (const Runend& end) {
    return end.status;
  }
  return Returned;
}

// The line a fatal error writes on every open channel.
inline std::string Bombed(const std::string& where, const std::string& what) {
  return " BOMBED in " + where + " : " + what;
}

// How a routine run with typed answers and only the screen open came out.
struct Outcome {
  bool ended = false;
  int status = Returned;
  std::string screen;
};

// Runs body with the typed answers and only the screen open. The default
// answer is the return that the pause after a fatal error waits for.
inline Outcome Runconsole(const std::function<void()>& body, const std::string& answers = "\n") {
  Console console(answers);
  Whatsopen = Toscreen;
  Outcome result;
  result.status = Stopstatus(body);
  result.ended = result.status != Returned;
  result.screen = console.Screen();
  return result;
}

// Stores an entry at the last index of a list of fixed capacity, which must be
// kept, then at the index past it, which must end the run as an internal error
// naming the index and the range. keeps(i) stores at i and tells whether the
// entry reads back.
inline void Expectlastentry(const std::function<bool(long)>& keeps, long last) {
  bool kept = false;
  const Outcome atlast = Runconsole([&] { kept = keeps(last); });
  EXPECT_FALSE(atlast.ended) << atlast.screen;
  EXPECT_TRUE(kept);
  const Outcome past = Runconsole([&] { keeps(last + 1); });
  EXPECT_TRUE(past.ended);
  const std::string range = "index " + std::to_string(last + 1) + " outside 1.." + std::to_string(last);
  EXPECT_NE(past.screen.find(Bombed("bounds", range) + "\n"), std::string::npos) << past.screen;
}

// Assigns a text one character longer than a string's capacity, of which the
// string must keep all but the last character. store(t) assigns t and gives
// what the string then holds.
inline void Expectcapacity(const std::function<std::string(const std::string&)>& store, int capacity) {
  std::string text;
  for (int i = 0; i <= capacity; ++i) text += static_cast<char>('a' + i % 26);
  EXPECT_EQ(store(text), text.substr(0, capacity));
}

}  // namespace kd::kdtest
