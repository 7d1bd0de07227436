// The state of the input/output layer that every module may read: preferences,
// open channels, the run's text files, the shared line buffers, the bit-set
// powers, the time stamp, the heap accounting and the ordinal words.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/arr.h"
#include "io/platform.h"

namespace kd {

struct Controliorecord {
  Str255 version;
  bool memorysniff = false;
  bool monitorheap = false;
  bool debugit = false;
  bool autoexit = true;
  Str<4> filecreator;
  Str14 datafilename;
  Str14 outfilename;
  Str14 logfilename;
  Str14 plotfilename;
  Str14 psfilename;
  bool makelog = true;
  bool makeps = false;
  bool makeo = true;
  bool dontwrap = true;
  Str14 pdatasuffix;
  Str14 datasuffix;
  int32_t pagelength = 0;
  int32_t pagewidth = 150;
  int32_t calcmode = -1;
  int32_t lsqdsmode = -1;
  bool textdataset = true;
  bool newmessages = true;
  bool strictsyntax = true;
};

// The defaults of every preference; the version is the driver's and is kept.
void Defaultcontrolio(Controliorecord& c);

// A set of output channels 0..5 as a mask: 1 screen, 2 text window (never open),
// 4 main output, 8 log, 16 PostScript, 32 plotting-program file.
using Channelset = int64_t;

// The channels, and the sets the program writes to most: questions and notes go
// to screen and log, results to screen, main output and log.
inline constexpr Channelset Toscreen = 1;
inline constexpr Channelset Totextwindow = 2;
inline constexpr Channelset Tomain = 4;
inline constexpr Channelset Tolog = 8;
inline constexpr Channelset Tops = 16;
inline constexpr Channelset Toplot = 32;
inline constexpr Channelset Toscreenlog = Toscreen + Tolog;                 // 9
inline constexpr Channelset Toresults = Toscreen + Tomain + Tolog;          // 13
inline constexpr Channelset Tomainlog = Tomain + Tolog;                     // 12

struct Memoryinforecord {
  int64_t greateststack = 0;
  int64_t smallestmaxblock = 0;
  int64_t heaptotal = 0;
};

inline Controliorecord Controlio;
inline Channelset Whatsopen = 0;

// Whether any channel of the set is open.
inline bool Channelopen(Channelset channels) { return (Whatsopen & channels) != 0; }
inline Str255 Wstr, Pstr, Ostr;
inline platform::Textfile Out, Logfile, Psfile, Ofile, Data;
inline bool Dataopen = false;
inline Arr<int64_t, 0, 30> Bitv;
inline Str255 Whenstring;
inline Memoryinforecord Memoryinfo;
inline Arr<Str<5>, 1, 50> Nth;
inline Str255 Applspec;
inline Str14 Pdatafilename, Pdatafilename1, Pdatafilename2;
// The names of the files the run has read (preferences, datafiles, datasets):
// no output file of the run may be one of them.
inline std::vector<std::string> Runinputs;

// Run once at the top of main, before anything else.
void init_Ioglobal();

// For tests: every item back to its start value, files closed, console restored.
void Resetioglobal();

}  // namespace kd
