/*
 * Carries out the operating-system layer: console streams that tests can swap, reading lines and
 * plain decimal reals, the run-time error that ends the run, the Textfile wrapper, file-name
 * checks, a recursive wildcard listing and the local clock. Console reads and writes go through
 * In, Output and Error, so Setconsole redirects them all and restarts the line count. Textfile
 * keeps line_ and midline_ in step with each character Readchar takes, so Readline, Peekchar and
 * Line agree on line ends. Runtimeerror throws Runend rather than returning.
 */
#include "io/platform.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "io/arr.h"
#include "io/strutil.h"

namespace kd::platform {

namespace {
// Null means the matching standard stream; only Setconsole changes these.
std::istream* consolein = nullptr;
std::ostream* consoleout = nullptr;
std::ostream* consoleerr = nullptr;
// Lines Readconsole has taken since the last Setconsole.
int64_t consolelines = 0;

// Recursive glob match: '*' tries every split of the remaining name from the empty one up, '?'
// takes any one character, and other characters must match exactly, case included. E.g. "kdd*.txt"
// against "kdd1.txt": '*' first fails with "" and then succeeds with "1".
bool Wildmatch(const char* pattern, const char* name) {
  if (*pattern == '\0') return *name == '\0';
  if (*pattern == '*') {
    for (const char* s = name;; ++s) {
      if (Wildmatch(pattern + 1, s)) return true;
      if (*s == '\0') return false;
    }
  }
  // A '?' or a literal needs a character, so a name that ran out fails here.
  if (*name == '\0') return false;
  if (*pattern == '?' || *pattern == *name) return Wildmatch(pattern + 1, name + 1);
  return false;
}
}  // namespace

std::istream& In() { return consolein ? *consolein : std::cin; }
std::ostream& Output() { return consoleout ? *consoleout : std::cout; }
std::ostream& Error() { return consoleerr ? *consoleerr : std::cerr; }

void Setconsole(std::istream* in, std::ostream* out, std::ostream* err) {
  consolein = in;
  consoleout = out;
  consoleerr = err;
  consolelines = 0;
}

// any is set by the first character, so a last line without an end still returns true while an
// empty input returns false. A long line is read to its end, and only the bytes past cap are
// dropped.
bool Readline(std::istream& in, std::string& line, std::size_t cap) {
  line.clear();
  bool any = false;
  for (;;) {
    int ch = in.get();
    if (ch == std::char_traits<char>::eof()) return any;
    any = true;
    if (ch == '\n') return true;
    if (ch == '\r') {
      if (in.peek() == '\n') in.get();
      return true;
    }
    if (line.size() < cap) line.push_back(static_cast<char>(ch));
  }
}

bool Readconsole(std::string& line) {
  Output().flush();
  if (!Readline(In(), line)) return false;
  ++consolelines;
  return true;
}

int64_t Consolelines() { return consolelines; }

bool Readreal(std::string_view text, double& value) {
  std::size_t end = 0;
  return Readreal(text, value, end);
}

// The form is checked by hand first and only then converted with from_chars, which uses no locale.
// intdigits counts integer digits from the first nonzero one, and leadingzeros counts the fraction
// zeros before it; both give the decimal order of the number when the conversion is out of range.
bool Readreal(std::string_view text, double& value, std::size_t& end) {
  auto inrun = [&](char c) {
    return Digitchar(c) || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e';
  };
  value = 0;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  end = i;
  if (i >= text.size()) return false;
  std::size_t start = i++;
  while (i < text.size() && inrun(text[i])) ++i;
  end = i;
  std::string_view run = text.substr(start, i - start);

  std::size_t p = 0;
  bool negative = false;
  // The sign is removed before from_chars, which does not accept a leading '+'.
  if (run[p] == '+' || run[p] == '-') negative = run[p++] == '-';
  std::size_t bodystart = p;
  int intdigits = 0, leadingzeros = 0, digits = 0;
  bool nonzero = false;
  for (; p < run.size() && Digitchar(run[p]); ++p, ++digits) {
    if (run[p] != '0') nonzero = true;
    if (nonzero) ++intdigits;
  }
  if (p < run.size() && run[p] == '.') {
    for (++p; p < run.size() && Digitchar(run[p]); ++p, ++digits) {
      if (run[p] != '0') nonzero = true;
      if (!nonzero) ++leadingzeros;
    }
  }
  if (digits == 0) return false;
  long exponent = 0;
  if (p < run.size() && (run[p] == 'e' || run[p] == 'E')) {
    ++p;
    bool expnegative = false;
    if (p < run.size() && (run[p] == '+' || run[p] == '-')) expnegative = run[p++] == '-';
    int expdigits = 0;
    for (; p < run.size() && Digitchar(run[p]); ++p, ++expdigits)
      if (exponent < 100000) exponent = exponent * 10 + (run[p] - '0');
    if (expdigits == 0) return false;
    if (expnegative) exponent = -exponent;
  }
  if (p != run.size()) return false;

  double magnitude = 0;
  std::string_view body = run.substr(bodystart);
  auto [stop, ec] = std::from_chars(body.data(), body.data() + body.size(), magnitude,
                                   std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Beyond the largest double fails; below the smallest reads as zero.
    long decade = intdigits > 0 ? intdigits + exponent : exponent - leadingzeros;
    if (nonzero && decade > 0) {
      value = negative ? -HUGE_VAL : HUGE_VAL;
      return false;
    }
    magnitude = 0;
  } else if (ec != std::errc() || stop != body.data() + body.size()) {
    return false;
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

// Screen output is flushed first so that the error line comes after any prompt already written.
void Runtimeerror(std::string_view where, int64_t line, std::string_view what) {
  Output().flush();
  std::ostream& err = Error();
  err << "run-time error: " << where;
  if (line > 0) err << ", line " << line;
  err << ": " << what << "\n";
  err.flush();
  throw Runend{Statusruntime};
}

bool Textfile::Openread() {
  // Closing first lets a second Openread start again from the start of the file, with the line
  // count reset.
  Close();
  in_.open(name_, std::ios::in | std::ios::binary);
  line_ = 1;
  midline_ = false;
  return in_.is_open();
}

void Textfile::Create() {
  Close();
  out_.open(name_, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!out_.is_open()) Runtimeerror(name_, 0, "cannot be created");
}

void Textfile::Write(const std::string& text) {
  if (!out_.is_open()) Runtimeerror(name_, 0, "cannot be written: not open for writing");
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out_) Runtimeerror(name_, 0, "cannot be written");
}

// Goes through Readchar, so line ends are normalised and line_ moves on; the loop always stops on
// a '\n', because Readchar supplies one for an unterminated last line.
bool Textfile::Readline(std::string& line, std::size_t cap) {
  line.clear();
  int ch = Readchar();
  if (ch == Endoffile) return false;
  for (; ch != '\n'; ch = Readchar())
    if (line.size() < cap) line.push_back(static_cast<char>(ch));
  return true;
}

int Textfile::Readchar() {
  if (!in_.is_open()) return Endoffile;
  int ch = in_.get();
  if (ch == std::char_traits<char>::eof()) {
    // The line end for an unterminated last line is made up only once: midline_ then becomes
    // false, so the next call gives Endoffile.
    if (!midline_) return Endoffile;
    ch = '\n';
  } else if (ch == '\r') {
    if (in_.peek() == '\n') in_.get();
    ch = '\n';
  }
  midline_ = ch != '\n';
  if (ch == '\n') ++line_;
  return ch;
}

int Textfile::Peekchar() {
  if (!in_.is_open()) return Endoffile;
  int ch = in_.peek();
  if (ch == std::char_traits<char>::eof()) return midline_ ? '\n' : Endoffile;
  return ch == '\r' ? '\n' : ch;
}

// Looks at the raw stream, so it is true once no bytes are left, even while Readchar still owes
// the made-up end of an unterminated last line.
bool Textfile::Eof() {
  if (!in_.is_open()) return true;
  return in_.peek() == std::char_traits<char>::eof();
}

void Textfile::Close() {
  // Clearing both stream states lets the object be opened again; the output state is cleared
  // before the error is raised.
  if (in_.is_open()) in_.close();
  in_.clear();
  if (out_.is_open()) {
    out_.close();
    if (out_.fail()) {
      out_.clear();
      Runtimeerror(name_, 0, "cannot be closed");
    }
  }
  out_.clear();
}

bool Fileexists(const std::string& name) {
  std::ifstream f(name, std::ios::in | std::ios::binary);
  return f.is_open();
}

bool Holdsseparator(std::string_view name) { return name.find('/') != std::string_view::npos; }

// equivalent reports an error when either file is missing; an error counts as different, so names
// that are not equal match only for existing files.
bool Samefile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  const bool same = std::filesystem::equivalent(a, b, ec);
  return !ec && same;
}

// Only the file name, not its folder, is matched against the pattern. Folders that cannot be read
// for lack of permission are skipped, and an iteration error ends the walk keeping what was found.
// generic_string gives '/' separators, and the sort makes the order repeat between runs.
std::vector<std::string> Listfiles(const std::string& pattern) {
  namespace fs = std::filesystem;
  std::vector<std::string> found;
  std::error_code ec;
  fs::recursive_directory_iterator it(".", fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code fec;
    if (!it->is_regular_file(fec)) continue;
    std::string name = it->path().filename().string();
    if (Wildmatch(pattern.c_str(), name.c_str())) found.push_back(it->path().generic_string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

Datetime Now() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_year counts from 1900 and tm_mon from 0.
  return Datetime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace kd::platform
