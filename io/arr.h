// Fixed-capacity containers of the whole program: arrays with their own index
// ranges and byte strings with a capacity. An index outside the range ends the
// run as an internal error instead of corrupting memory.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kd {

// Reports an index outside an array's range or a string's capacity and ends the
// run through the fatal-error exit (kind 1).
[[noreturn]] void Boundsfail(long index, long lo, long hi);

template <class T, long Lo, long Hi>
struct Arr {
  static_assert(Hi >= Lo, "empty index range");
  static constexpr long lo = Lo;
  static constexpr long hi = Hi;
  static constexpr long count = Hi - Lo + 1;
  T v[count]{};

  constexpr T& operator[](long i) {
    if (i < Lo || i > Hi) Boundsfail(i, Lo, Hi);
    return v[i - Lo];
  }
  constexpr const T& operator[](long i) const {
    if (i < Lo || i > Hi) Boundsfail(i, Lo, Hi);
    return v[i - Lo];
  }
  constexpr void Fill(const T& x) {
    for (auto& e : v) e = x;
  }
  bool operator==(const Arr&) const = default;
};

// Two-dimensional array, element [i][j] with i in Lo1..Hi1 and j in Lo2..Hi2.
template <class T, long Lo1, long Hi1, long Lo2, long Hi2>
using Arr2 = Arr<Arr<T, Lo2, Hi2>, Lo1, Hi1>;

// A byte string of at most N characters (N <= 255). Assignment truncates to the
// capacity. Characters are indexed from 1, as positions are counted in the
// program's texts.
template <int N>
struct Str {
  static_assert(N >= 1 && N <= 255, "capacity 1..255");
  static constexpr int capacity = N;
  unsigned char len = 0;
  char c[N]{};

  constexpr Str() = default;
  Str(const char* s) { Assign(std::string_view(s)); }
  Str(std::string_view s) { Assign(s); }
  Str(const std::string& s) { Assign(std::string_view(s)); }
  template <int M>
  Str(const Str<M>& s) { Assign(s); }

  void Assign(std::string_view s) {
    std::size_t n = s.size() < std::size_t(N) ? s.size() : std::size_t(N);
    if (n > 0) std::memcpy(c, s.data(), n);
    len = static_cast<unsigned char>(n);
  }
  // Its length byte could say up to 255 to the optimiser, which then warns of a
  // copy past the end of a shorter string: bounded by both capacities, the copy
  // is seen to stay inside the source and the target.
  template <int M>
  void Assign(const Str<M>& s) {
    constexpr std::size_t most = M < N ? std::size_t(M) : std::size_t(N);
    std::size_t n = s.len < most ? s.len : most;
    if (n > 0) std::memcpy(c, s.c, n);
    len = static_cast<unsigned char>(n);
  }
  Str& operator=(std::string_view s) { Assign(s); return *this; }
  Str& operator=(const char* s) { Assign(std::string_view(s)); return *this; }
  Str& operator=(const std::string& s) { Assign(std::string_view(s)); return *this; }
  template <int M>
  Str& operator=(const Str<M>& s) { Assign(s); return *this; }

  int length() const { return len; }
  bool empty() const { return len == 0; }
  void clear() { len = 0; }
  std::string_view view() const { return std::string_view(c, len); }
  std::string str() const { return std::string(c, len); }
  operator std::string_view() const { return view(); }

  // Character at position i, 1..capacity.
  char& operator[](long i) {
    if (i < 1 || i > N) Boundsfail(i, 1, N);
    return c[i - 1];
  }
  char operator[](long i) const {
    if (i < 1 || i > N) Boundsfail(i, 1, N);
    return c[i - 1];
  }
  // Sets the length, as writing the length byte of the string does; the
  // characters beyond the old length keep what they hold.
  void Setlength(int n) {
    if (n < 0 || n > N) Boundsfail(n, 0, N);
    len = static_cast<unsigned char>(n);
  }
  // Appends, dropping what passes the capacity.
  Str& operator+=(std::string_view s) {
    std::string t = str();
    t.append(s);
    Assign(t);
    return *this;
  }
  Str& operator+=(char ch) { return *this += std::string_view(&ch, 1); }

  friend bool operator==(const Str& a, std::string_view b) { return a.view() == b; }
  template <int M>
  friend bool operator==(const Str& a, const Str<M>& b) { return a.view() == b.view(); }
};

template <int N>
std::string operator+(const Str<N>& a, std::string_view b) { return a.str().append(b); }
template <int N>
std::string operator+(std::string_view a, const Str<N>& b) { return std::string(a).append(b.view()); }
template <int N, int M>
std::string operator+(const Str<N>& a, const Str<M>& b) { return a.str().append(b.view()); }

// Names and input words, lines and messages, element and oxide names.
inline constexpr int Maxname = 14;
inline constexpr int Maxlinelength = 255;
inline constexpr int Maxoxname = 5;
inline constexpr int Maxnames = 50;  // entries of a name list

using Str14 = Str<Maxname>;
using Str255 = Str<Maxlinelength>;
using Str5 = Str<Maxoxname>;
using Namelist = Arr<Str14, 1, Maxnames>;

// How a run ends: thrown by the fatal-error exit, the kill sequence and an
// unchecked read failure once they have done their writing; main catches it and
// returns the status. Deliberately not a std::exception.
struct Runend {
  int status;
};

// The exit statuses: a normal end or a kill word; a fatal error, so that a
// script running the program can tell a failed run from a good one; a read or
// write failure that the program does not check itself.
inline constexpr int Statusdone = 0;
inline constexpr int Statusfatal = 1;
inline constexpr int Statusruntime = 42;

}  // namespace kd
