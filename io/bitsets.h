// Small sets of numbers held as bits: Phaseset (members 0..30 in one word) and
// Phaseset2 (members 0..60 in two words). Member values come from Bitv, which
// must be filled before the first set operation.
#pragma once

#include <cstdint>

namespace kd {

// Member k is bit k; bits 31..63 stay 0, so a set is never negative.
using Phaseset = int64_t;

// Members 0..30 are bits 0..30 of word1; members 31..60 are bits 1..30 of word2.
struct Phaseset2 {
  int64_t word1 = 0;
  int64_t word2 = 0;
  bool operator==(const Phaseset2&) const = default;
};

void Bset(Phaseset& s, int32_t i);
bool Btst(Phaseset s, int32_t i);
Phaseset Band(Phaseset a, Phaseset b);
Phaseset Bor(Phaseset a, Phaseset b);
bool Bsubset(Phaseset a, Phaseset b);

void Bset2(Phaseset2& s, int32_t i);
bool Btst2(const Phaseset2& s, int32_t i);
void Bclear2(Phaseset2& s);
bool Bsubset2(const Phaseset2& a, const Phaseset2& b);

}  // namespace kd
