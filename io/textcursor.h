// Free-format reading of a text file: numbers are words separated by blanks,
// tabs and line ends, single characters read with a line end as a blank, and
// the rest of a line can be skipped or taken as text. The dataset is read this
// way inside its entries and its covariance block.
#pragma once

#include <cstdint>
#include <string>

#include "io/platform.h"

namespace kd {

class Textcursor {
 public:
  // No number is this long; a longer word is malformed, so that a file without
  // line ends or separators is never held whole.
  static constexpr std::size_t Maxword = 300;

  explicit Textcursor(platform::Textfile& f) : f_(f) {}

  // A whole number: blanks, tabs and line ends are passed over, then a word
  // of an optional sign and digits within the 32-bit range. Any other word or
  // the end of the file is a read failure that ends the run (run-time error).
  int32_t Readint();
  // A real number in plain decimal notation, the word read as the rest of the
  // program reads reals. A well-formed number beyond the range gives an
  // infinity of its sign, which the caller must refuse.
  float Readsingle();
  double Readdouble();
  // One character; the end of a line reads as a blank and moves to the next
  // line. Reading past the end of the file is a read failure.
  char Readchar();
  // Drops the rest of the current line.
  void Readln();
  // The rest of the current line as text (at most platform::Maxline bytes);
  // the cursor then stands at the start of the following line. False at the
  // end of the file.
  bool Readrest(std::string& text);

 private:
  // The next word; a read failure at the end of the file. expected names what
  // the caller reads, for the report of a failure.
  std::string Word(const char* expected);
  double Real();  // the next word as a real; infinite when beyond a double
  [[noreturn]] void Malformed(const std::string& word, const char* expected);
  [[noreturn]] void Ended(const char* expected);

  platform::Textfile& f_;
};

}  // namespace kd
