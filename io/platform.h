// Everything the program takes from the operating system: console streams, text
// files, the recursive directory listing and the local date and time. Nothing
// else in the program touches the operating system.
#pragma once

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kd::platform {

// The longest line the program keeps; the rest of a longer line is skipped.
inline constexpr std::size_t Maxline = 255;

// The console streams. Tests point them at string streams.
std::istream& In();
std::ostream& Output();
void Setconsole(std::istream* in, std::ostream* out);  // nullptr: back to std::cin / std::cout

// Reads one line from a stream: LF, CR and CR LF all end a line, the line end is
// not kept, and bytes past Maxline are dropped. False at the end of the input
// when nothing was read.
bool Readline(std::istream& in, std::string& line, std::size_t cap = Maxline);

// Reads one console line, flushing the console output first so that a prompt
// without a line break is on the screen before the program waits.
bool Readconsole(std::string& line);

// Reads a real number from text in plain decimal notation: blanks and tabs
// before it are skipped, then the run of digits, signs, points and exponent
// marks is taken and must form an optional sign, digits with an optional point
// and fraction, and an optional exponent. No locale, no "inf", "nan" or
// hexadecimal. Characters after the run are not looked at. False when the run
// is no such number or its value is beyond the range of a double.
bool Readreal(std::string_view text, double& value);

// Ends the run as a run-time error does: an input or output failure that the
// program does not check itself. Exit status 42.
[[noreturn]] void Runtimeerror();

// A text file bound to a name, opened for reading or created for writing.
class Textfile {
 public:
  void Bind(const std::string& name) { name_ = name; }
  const std::string& Name() const { return name_; }
  bool Openread();          // open the bound file for reading from its start; false when it cannot be
  void Create();            // create or empty the bound file for writing; run-time error on failure
  void Write(const std::string& text);  // bytes as given; run-time error when not open for writing
  // One line, as platform::Readline; false at end of file. Free-format number
  // reading passes an unlimited cap, since its lines may be of any length.
  bool Readline(std::string& line, std::size_t cap = Maxline);
  bool Eof();               // no more lines to read (true when not open for reading)
  void Close();             // closing a file that is not open does nothing
  bool Isopen() const { return in_.is_open() || out_.is_open(); }

 private:
  std::string name_;
  std::ifstream in_;
  std::ofstream out_;
};

// True when the named file exists and can be opened for reading.
bool Fileexists(const std::string& name);

// Paths from the working directory ("./name", "./sub/name") of the files in it
// and all its subdirectories whose names match a pattern with "*" and "?"
// wildcards, sorted so that runs repeat.
std::vector<std::string> Listfiles(const std::string& pattern);

// The local date and time now.
struct Datetime {
  int year, month, day, hour, minute, second;  // month 1..12
};
Datetime Now();

}  // namespace kd::platform
