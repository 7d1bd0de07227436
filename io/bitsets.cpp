/*
 * Set operations on one or two 64-bit words, each member's bit taken from the table Bitv. Two-word
 * sets split members at 30: members 0..30 go to word1, larger ones to word2 shifted down by 30,
 * and each two-word test works on the words separately.
 */
#include "io/bitsets.h"

#include "io/errorexit.h"
#include "io/ioglobal.h"

namespace kd {

void Bset(Phaseset& s, int32_t i) {
  // Through Bset2 this check bounds two-word members to 0..60.
  if (i < 0 || i > 30) Errorexit("BSet", "out of range", 0);
  s = s | Bitv[i];
}

bool Btst(Phaseset s, int32_t i) { return (s & Bitv[i]) == Bitv[i]; }

Phaseset Band(Phaseset a, Phaseset b) { return a & b; }

Phaseset Bor(Phaseset a, Phaseset b) { return a | b; }

bool Bsubset(Phaseset a, Phaseset b) {
  if (a == b) return true;
  if (a == 0) return true;
  if (b == 0) return false;
  // Both are non-negative with members only in bits 0..30, so a subset never
  // exceeds its set in value.
  if (a > b) return false;
  return Band(a, b) == a;
}

void Bset2(Phaseset2& s, int32_t i) {
  if (i <= 30)
    Bset(s.word1, i);
  else
    Bset(s.word2, i - 30);
}

bool Btst2(const Phaseset2& s, int32_t i) {
  if (i <= 30) return Btst(s.word1, i);
  return Btst(s.word2, i - 30);
}

void Bclear2(Phaseset2& s) {
  s.word1 = 0;
  s.word2 = 0;
}

bool Bsubset2(const Phaseset2& a, const Phaseset2& b) {
  if (a.word1 == b.word1 && a.word2 == b.word2) return true;
  if (a.word1 == 0 && a.word2 == 0) return true;
  if (b.word1 == 0 && b.word2 == 0) return false;
  return Band(a.word1, b.word1) == a.word1 && Band(a.word2, b.word2) == a.word2;
}

}  // namespace kd
