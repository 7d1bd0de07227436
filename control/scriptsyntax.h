// What the four script readers share: the reading loop with its end-line rule,
// the window keywords and the defunct keywords.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "control/controlrecords.h"
#include "io/arr.h"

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

}  // namespace kd
