// The console dialogue and the line reader shared with the file readers:
// lines split into words, questions with their echo in the log, numbers asked
// again until they convert, yes/no questions, and the kill words.
#pragma once

#include <cstdint>
#include <vector>

#include "io/arr.h"
#include "io/platform.h"

namespace kd {

// Run-control word: 0 yes, 1 no, 2 ask.
using Yesnoask = int32_t;
inline constexpr Yesnoask Yes = 0;
inline constexpr Yesnoask No = 1;
inline constexpr Yesnoask Ask = 2;

// Splits the first len characters of line at blanks, tabs and non-breaking
// spaces: at most 50 words of at most 14 characters; later entries emptied.
void String2strings(const Str255& line, int32_t len, Namelist& words, int32_t& n);

// One line of the file (or of standard input), backspaces applied, split into
// words. A failed read stops the run.
void Rstrings(platform::Textfile& f, Namelist& words, int32_t& n);
void Rstrings(Namelist& words, int32_t& n);  // standard input

// As Rstrings; with stopatpercent a word beginning with "%" and all after it
// are dropped.
void Readstrings(platform::Textfile& f, Namelist& words, int32_t& n, bool stopatpercent);

// Questions: the prompt on screen and log, the answer echoed to the log.
void Promptstrings(const Str255& question, Namelist& words, int32_t& n);
void Promptstringto(const Str255& question, Str14& answer);

template <int N>
void Promptstring(const Str255& question, Str<N>& answer) {
  Str14 word;
  Promptstringto(question, word);
  answer = word;
}

void Promptreal(const Str255& question, double& x);
void Promptinteger(const Str255& question, int32_t& i);

// Asks for n values, or as many as the first answer holds when n is 0.
void Promptrealsto(const Str255& question, std::vector<float>& got, int32_t& n);

template <long Lo, long Hi>
void Promptreals(const Str255& question, Arr<float, Lo, Hi>& values, int32_t& n) {
  std::vector<float> got;
  Promptrealsto(question, got, n);
  for (std::size_t i = 0; i < got.size(); ++i) values[static_cast<long>(i) + 1] = got[i];
}

bool Query(const Str255& question);
void Promptcontrol(const Str255& question, Yesnoask& code);

// The yes/no/ask word after the keyword words[1]; a value starts at
// words[nlead + 1].
void Readcontrol(const Namelist& words, int32_t n, Yesnoask& code, int32_t& nlead);

bool Killstring(const Str255& s);

// The kill sequence: closes every open output file and ends the run (status 0).
[[noreturn]] void Userinterrupt();

}  // namespace kd
