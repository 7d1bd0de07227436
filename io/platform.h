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

// The console streams and the error stream. Tests point them at string
// streams; nullptr goes back to std::cin, std::cout and std::cerr.
std::istream& In();
std::ostream& Output();
std::ostream& Error();
void Setconsole(std::istream* in, std::ostream* out, std::ostream* err = nullptr);

// Reads one line from a stream: LF, CR and CR LF all end a line, the line end is
// not kept, and bytes past Maxline are dropped. False at the end of the input
// when nothing was read.
bool Readline(std::istream& in, std::string& line, std::size_t cap = Maxline);

// Reads one console line, flushing the console output first so that a prompt
// without a line break is on the screen before the program waits.
bool Readconsole(std::string& line);
// The console lines read so far (since the console was last set).
int64_t Consolelines();

// Reads a real number from text in plain decimal notation: blanks and tabs
// before it are skipped, then the run of digits, signs, points and exponent
// marks is taken and must form an optional sign, digits with an optional point
// and fraction, and an optional exponent. No locale, no "inf", "nan" or
// hexadecimal. Characters after the run are not looked at. False when the run
// is no such number or its value is beyond the range of a double; in the
// latter case value is an infinity of the number's sign.
bool Readreal(std::string_view text, double& value);
// As above, with end set to the index just past the run, so that a caller can
// tell whether the number fills its text.
bool Readreal(std::string_view text, double& value, std::size_t& end);

// Ends the run as a run-time error does: an input or output failure that the
// program does not check itself. The screen output is flushed, then one line
// goes to the error stream naming what failed and where:
//   run-time error: <where>, line <line>: <what>
// (without ", line ..." when line is 0). Exit status Statusruntime (42).
[[noreturn]] void Runtimeerror(std::string_view where, int64_t line, std::string_view what);

// What Textfile::Readchar and Peekchar give at the end of the file.
inline constexpr int Endoffile = -1;

// A text file bound to a name, opened for reading or created for writing.
class Textfile {
 public:
  void Bind(const std::string& name) { name_ = name; }
  const std::string& Name() const { return name_; }
  bool Openread();          // open the bound file for reading from its start; false when it cannot be
  void Create();            // create or empty the bound file for writing; run-time error on failure
  void Write(const std::string& text);  // bytes as given; run-time error when not open for writing
  // One line, as platform::Readline; false at end of file.
  bool Readline(std::string& line, std::size_t cap = Maxline);
  // One character: every line end (LF, CR or CR LF) reads as '\n', and a last
  // line without one ends as if it had one. Endoffile after that, or when the
  // file is not open for reading. Peekchar gives the same without taking it.
  int Readchar();
  int Peekchar();
  // The line the next character comes from, counted from 1.
  int64_t Line() const { return line_; }
  bool Readfailed() const { return in_.bad(); }  // a read failed, as on a folder
  bool Eof();               // no more lines to read (true when not open for reading)
  void Close();             // closing a file that is not open does nothing
  bool Isopen() const { return in_.is_open() || out_.is_open(); }

 private:
  std::string name_;
  std::ifstream in_;
  std::ofstream out_;
  int64_t line_ = 1;
  bool midline_ = false;  // characters of the current line taken, its end not yet
};

// True when the named file exists and can be opened for reading.
bool Fileexists(const std::string& name);

// True when a file name holds a character that separates the folders of a
// path, so that the name can point into another folder.
bool Holdsseparator(std::string_view name);

// True when the two names are the same file: the same name, or two names of
// one existing file (a link, or another spelling on a file system that does
// not tell cases apart).
bool Samefile(const std::string& a, const std::string& b);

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
