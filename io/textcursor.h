// Free-format reading of a text file: numbers separated by blanks, tabs and
// line ends, single characters with a line end read as a blank, and skipping
// to the start of the next line. The dataset is read this way inside its
// entries and its covariance block.
#pragma once

#include <cstdint>
#include <string>

#include "io/platform.h"

namespace kd {

class Textcursor {
 public:
  explicit Textcursor(platform::Textfile& f) : f_(f) {}

  // Forgets any line read so far; the next read starts at the file's next line.
  void Restart() { haveline_ = false; pos_ = 0; line_.clear(); }

  // A whole number: blanks, tabs and line ends are passed over, then an
  // optional sign and digits. A missing number or the end of the file is a
  // read failure that ends the run (run-time error).
  int32_t Readint();
  // A real number (sign, digits, decimal point, exponent), converted straight
  // to single precision or to double.
  float Readsingle();
  double Readdouble();
  // One character; the end of a line reads as a blank and moves to the next
  // line. Reading past the end of the file is a read failure.
  char Readchar();
  // Drops the rest of the current line, or the whole next line when nothing of
  // it has been read yet.
  void Readln();
  // The rest of the current line, or the whole next line, as text; the cursor
  // then stands at the start of the following line. False at the end of file.
  bool Readrest(std::string& text);

 private:
  bool Fetch();  // makes a line current; false at the end of the file
  void Skipseparators();
  std::string Numbertext(bool real);

  platform::Textfile& f_;
  std::string line_;
  std::size_t pos_ = 0;
  bool haveline_ = false;
};

}  // namespace kd
