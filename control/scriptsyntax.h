// What the four script readers share: the reading loop with its end-line rule,
// the keywords that only set a choice word, the window keywords, the defunct
// keywords, the integer keywords and the fixed fluid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "control/controlrecords.h"
#include "io/arr.h"
#include "io/console.h"

namespace kd {

// Reads script lines from Data until an end line or the end of the file, then
// closes Data and clears Dataopen. An end line's first word is exactly "*" when
// exactend is on, otherwise it only begins with "*"; it is consumed and not
// interpreted. Every other line with words is handed to take with its words,
// their count, the line's choice and nlead.
using Scriptline = std::function<void(Namelist& words, int32_t n, Yesnoask choice, int32_t nlead)>;
void Readscript(bool exactend, const Scriptline& take);

// A keyword that only sets a choice word to the line's yes, no or ask.
struct Choiceword {
  const char* name;
  Yesnoask* target;
};

// Sets the choice word that keyword names in table; false when it names none.
template <std::size_t N>
bool Setchoiceword(const Str14& keyword, const Choiceword (&table)[N], Yesnoask choice) {
  for (const Choiceword& w : table) {
    if (keyword == w.name) {
      *w.target = choice;
      return true;
    }
  }
  return false;
}

// The position of keyword among the six window keywords in the order of
// Windowrelated's which; 0 when it is none of them.
int32_t Windowkeyword(const Str14& keyword);

// The defunct window keywords "setwindow" and "setinterval": writes the note
// that names their replacements and gives true; false for any other keyword.
bool Defunctkeyword(const Str14& keyword);

// What can be wrong with a script line, as the phase-diagram reader reports it.
inline constexpr int32_t Unrecognised = 1;
inline constexpr int32_t Novalue = 2;
inline constexpr int32_t Wrongvalue = 3;

// The numbers a script line may carry.
inline constexpr int Maxscriptvalues = 40;
using Scriptvalues = Arr<float, 1, Maxscriptvalues>;

// One window keyword line: which 1 setTwindow, 2 setPwindow, 3 setTinterval,
// 4 setPinterval, 5 setdefTwindow, 6 setdefPwindow. Values start after word
// nlead. status 0 when the line was taken, Wrongvalue when its numbers are
// missing or wrong; any other which ends the run.
void Windowrelated(int32_t which, Yesnoask choice, int32_t nlead, Namelist words, int32_t n,
                   int32_t& status);

// An integer keyword takes its value from the second word when that is a whole
// number the small-integer reader accepts; otherwise the target is unchanged.
void Scriptinteger(const Namelist& words, int32_t n, int32_t& target);

// "setfluid": two numbers into the fixed fluid composition; a line without
// them switches the word to no.
void Scriptfluid(Namelist& words, int32_t n, Yesnoask choice, int32_t nlead, Yesnoask& word);

}  // namespace kd
