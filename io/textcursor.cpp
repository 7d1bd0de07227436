/*
 * Reads words separated by blanks, tabs and line ends from a text file and converts them to whole
 * or real numbers. Bad or missing input becomes a run-time error that names the file. Word skips
 * separators, collects at most Maxword characters and leaves the following separator unread. All
 * number readers go through Word. Readchar, Readln and Readrest work on the file directly.
 */
#include "io/textcursor.h"

#include <cmath>
#include <limits>

#include "io/strutil.h"

namespace kd {

namespace {

bool Separator(int ch) { return ch == ' ' || ch == '\t' || ch == '\n'; }

// Halfway between the largest single and the next power of two: a double at or
// beyond it rounds to an infinity in single precision.
constexpr double Singleoverflow = 0x1.ffffffp127;

constexpr const char* Wholenumber = "a whole number";
constexpr const char* Realnumber = "a number";

// Enough of a word to recognise it in the file.
constexpr std::size_t Shownword = 40;

}  // namespace

void Textcursor::Malformed(const std::string& word, const char* expected) {
  // Long words are cut to Shownword characters plus "..." so that the message stays readable.
  std::string shown = word.size() > Shownword ? word.substr(0, Shownword) + "..." : word;
  platform::Runtimeerror(f_.Name(), f_.Line(),
                         std::string(expected) + " expected, found \"" + shown + "\"");
}

void Textcursor::Ended(const char* expected) {
  // A read error is reported as such, not as an early end of the file.
  if (f_.Readfailed()) platform::Runtimeerror(f_.Name(), 0, "cannot be read");
  // The count of lines before the current one, where 0 gives the empty-file message.
  const int64_t lines = f_.Line() - 1;
  platform::Runtimeerror(f_.Name(), 0,
                         (lines == 0 ? std::string("the file is empty")
                                     : "the file ends after line " + std::to_string(lines)) +
                             ", where " + expected + " is expected");
}

std::string Textcursor::Word(const char* expected) {
  int ch = f_.Peekchar();
  while (Separator(ch)) {
    f_.Readchar();
    ch = f_.Peekchar();
  }
  if (ch == platform::Endoffile) Ended(expected);
  std::string word;
  // The separator after the word stays, so that a Readln after the last
  // number of a line drops only that line's end.
  while (ch != platform::Endoffile && !Separator(ch)) {
    // A word that has reached Maxword while more characters follow is malformed, so no more than
    // Maxword characters are ever held.
    if (word.size() == Maxword) Malformed(word, expected);
    word.push_back(static_cast<char>(f_.Readchar()));
    ch = f_.Peekchar();
  }
  return word;
}

double Textcursor::Real() {
  const std::string word = Word(Realnumber);
  double value = 0;
  std::size_t end = 0;
  const bool ok = platform::Readreal(word, value, end);
  // The whole word must be consumed. A failed read is accepted only when it produced an infinity,
  // so an out-of-range number comes back as an infinity of its sign.
  if (end != word.size() || (!ok && !std::isinf(value))) Malformed(word, Realnumber);
  return value;
}

int32_t Textcursor::Readint() {
  const std::string word = Word(Wholenumber);
  // Word never returns an empty word, so word[0] exists. A lone sign is refused, and anything but
  // digits after the sign fails here, so "1.0" and "1e3" are rejected before conversion.
  std::size_t digits = word[0] == '+' || word[0] == '-' ? 1 : 0;
  if (digits == word.size()) Malformed(word, Wholenumber);
  for (std::size_t i = digits; i < word.size(); ++i)
    if (!Digitchar(word[i])) Malformed(word, Wholenumber);
  double value = 0;
  // A double holds every 32-bit value exactly, so the bound checks are exact: 2147483648 is
  // refused and -2147483648 is kept.
  if (!platform::Readreal(word, value) || value > std::numeric_limits<int32_t>::max() ||
      value < std::numeric_limits<int32_t>::min())
    Malformed(word, "a whole number within the 32-bit range");
  return static_cast<int32_t>(value);
}

float Textcursor::Readsingle() {
  const double value = Real();
  // Values at or past the single-precision rounding threshold become an infinity of the same sign
  // before the narrowing cast.
  if (std::fabs(value) >= Singleoverflow)
    return std::copysign(std::numeric_limits<float>::infinity(), value);
  return static_cast<float>(value);
}

double Textcursor::Readdouble() { return Real(); }

char Textcursor::Readchar() {
  const int ch = f_.Readchar();
  if (ch == platform::Endoffile) Ended("a character");
  // The line end is consumed and returned as a blank.
  return ch == '\n' ? ' ' : static_cast<char>(ch);
}

void Textcursor::Readln() {
  std::string dropped;
  // The rest of the line is read into a string that is then dropped.
  f_.Readline(dropped);
}

bool Textcursor::Readrest(std::string& text) { return f_.Readline(text); }

}  // namespace kd
