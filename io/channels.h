// All output of the program: Putstr writes a text to every requested open
// channel (screen, main output, log, PostScript, plotting-program file), and
// the line builders put fields together in the shared line buffers.
#pragma once

#include <cstdint>
#include <string>

#include "io/arr.h"
#include "io/ioglobal.h"

namespace kd {

// Lines that would pass this length get the overflow mark instead.
inline constexpr int Maxlinebuild = 240;
inline constexpr char Overflowmark = '\xA4';

// The page state of the PostScript file.
struct Psinforecord {
  int32_t fontsize = 0;
  int32_t linewidth = 0;
  int32_t leftmargin = 0;
  int32_t top = 0;
  int32_t bottom = 0;
  float x = 0;
  float y = 0;
  float linespacing = 0;
};

inline Psinforecord Psinfo;

// nbefore/nafter: 0 no line break, 1 one, any other value two. channels is a
// mask of channel numbers; channels that are not open are skipped.
void Putstr(int32_t nbefore, const Str255& text, int32_t nafter, Channelset channels);

// Appends text to line: right-justified in width > 0, left-justified in -width,
// as it is for 0; never past 240 characters (then the overflow mark, once).
// Works on the characters line[0..length) of a line of room capacity and gives
// the new length; Addstr does it in place on a string.
int Addstrto(const Str255& text, int32_t width, char* line, int length, int capacity);

template <int N>
void Addstr(const Str255& text, int32_t width, Str<N>& line) {
  line.Setlength(Addstrto(text, width, line.c, line.length(), N));
}

Str255 Addrealtext(float x, int32_t places, bool fixed);
Str255 Addinttext(float x);

template <int N>
void Addreal(float x, int32_t places, bool fixed, int32_t width, Str<N>& line) {
  Addstr(Addrealtext(x, places, fixed), width, line);
}

template <int N>
void Addint(float x, int32_t width, Str<N>& line) {
  Addstr(Addinttext(x), width, line);
}

// Sets the PostScript page state and writes the file's header; the file is
// created and its channel open.
void Postscriptsetup();

// For tests: the module's state back to its start value.
void Resetchannels();

}  // namespace kd
