#include "axcoding/phasesection.h"

#include "axcoding/phaseoptions.h"
#include "io/numformat.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/parse.h"
#include "io/runio.h"
#include "io/strutil.h"
#include "model/kdglobal.h"

namespace kd {

namespace {

constexpr Channelset Screenlog = 9;

// Reads the next line of the datafile into the token reader's line, comments
// dropped. A read past the end of the file stops the run in the line reader.
void Readline() {
  Namelist words;
  int32_t n = 0;
  Readstrings(Data, words, n, true);
  for (int32_t i = 1; i <= n; ++i) Linewords[i] = words[i];
  Linecount = n;
  Starline = n > 0 && Linewords[1].length() > 0 && Linewords[1][1] == '*';
}

// Reads lines until one has words or begins with "*", or the file has no line
// left after the one just read.
void Readusableline() {
  do {
    Readline();
  } while (!(Linecount > 0 || Starline || Data.Eof()));
}

void Setcurrent(const Str14& word) {
  Curtoken = word;
  Curkind = Whatisstring(Curtoken);
}

Str255 Setcontext(const Str255& context) {
  Contexttext = context;
  return context;
}

// The file-name suffix of the run and the notes on the datafile's name.
void Namesuffix(const Str255& name) {
  std::string s = name.str();
  if (!Checktxt(name)) {
    Putstr(0, "*add a .txt extension to the datafile name", 1, Screenlog);
  } else {
    s.erase(s.size() - 4);
  }
  const std::size_t len = s.size();
  bool warn = true;
  if (len >= 3) {
    if (s.compare(0, 3, "kdd") == 0) {
      warn = false;
      s.erase(0, 3);
    } else if (s.compare(0, 3, "kqd") == 0) {
      s.erase(0, 3);
    } else if (len == 3) {
    } else if (len > 5) {
      s.clear();
    }
  }
  Datafilenamesuffix = s;
  if (warn) Putstr(0, "*datafile name should have form kddblah.txt", 1, Screenlog);
}

// The fixed activity and its sd after a pure phase's name or end-member name.
void Readactivity(Purephaserecord& p, const char* range) {
  Str255 context = Setcontext("fixed activity for" + p.phname);
  Inckok(context);
  p.activity = static_cast<float>(Getreal(Lastkind, Lasttoken, context));
  if (!(p.activity > 0.0f && p.activity <= 1.0f))
    Errorexit("setupphases", "activity for " + p.phname + range, 0);
  if (Curkind != Kindend && (Curkind == Kindreal || Curtoken == "0")) {
    context = Setcontext("sd of fixed activity for" + p.phname);
    Inckok(context);
    p.sdactivity = static_cast<float>(Getreal(Lastkind, Lasttoken, context));
  }
}

void Readpurephase(const Str14& phasename) {
  ++Np0;
  Purephaserecord& p = (*Prec0)[Np0];
  p.phname = phasename;
  p.emname = phasename;
  p.modeiso = false;
  p.landau = true;
  p.dqfa = 0.0f;
  p.dqfb = 0.0f;
  p.dqfc = 0.0f;
  p.activity = 1.0f;
  p.sdactivity = 0.0f;
  p.nmake = 0;

  bool shortactivity = false;
  bool longform = false;
  switch (Curkind) {
    case Kindend:
    case Kindname:
      break;
    case Kindreal:
      shortactivity = true;
      break;
    default: {
      int32_t index = 0;
      if (!Isphname(phasename, index)) {
        longform = true;
      } else {
        Putstr(1, "datafile appears to be ambiguous: a 1 immediately follows " + phasename + ";", 1,
               Screenlog);
        Putstr(0, "this means either an activity of 1, or it's a 1 end-member phase.", 1, Screenlog);
        if (Query("the '1' its activity"))
          shortactivity = true;
        else
          longform = true;
      }
    }
  }

  if (shortactivity) Readactivity(p, " not 0>a\xB3" "1");

  if (longform) {
    Str255 context = Setcontext("no of end-members of " + p.phname);
    Inckok(context);
    Getinteger(Lastkind, Lasttoken, context);
    if (Curkind == Kindend) Errorexit("read", "unexpected end of input", 0);
    if (Curkind == Kindname) {
      context = Setcontext("name for end-member of " + phasename);
      Inckok(context);
      p.emname = Gstring(Lastkind, Lasttoken, context);
      if (Curkind != Kindend && (Curkind == Kindreal || Curtoken == "1"))
        Readactivity(p, " not 0 > a \xB3 1");
    }
  }
  Readpureoptions(p, longform);
}

}  // namespace

void Starttokens() {
  Readusableline();
  if (Starline || Linecount == 0) Errorexit("setup phases", "not enough in file", 0);
  if (Data.Eof()) {
    // The section's only line is the file's last: an end token follows it.
    ++Linecount;
    Linewords[Linecount] = "";
  }
  Linepos = 0;
  Setcurrent(Linewords[1]);
}

void Inckok(const Str255& what) {
  ++Linepos;
  Lasttoken = Curtoken;
  Lastkind = Curkind;
  if (Lastkind == Kindend) Errorexit("reading", "unexpected end of input: " + what, 0);
  if (Linepos >= Linecount) {
    Readusableline();
    if (Starline || Linecount == 0) {
      Curtoken = "";
      Curkind = Kindend;
      return;
    }
    Linepos = 0;
    Setcurrent(Linewords[1]);
  } else {
    Setcurrent(Linewords[Linepos + 1]);
  }
}

Str14 Gstring(int32_t kind, const Str14& word, const Str255& context) {
  if (kind != Kindname) Errorexit("reading", "expecting a name; got: " + word + " - " + context, 0);
  return word;
}

bool Isphname(const Str14& name, int32_t& index) {
  index = 0;
  for (int32_t i = 1; i <= Ntp; ++i)
    if (Samestring(name, (*Phnames)[i])) {
      index = i;
      return true;
    }
  return false;
}

void Checkname(const Str14& name) {
  int32_t index = 0;
  if (!Isphname(name, index)) Errorexit("reading", name + " not in \"kdds.txt\"", 0);
}

bool Isaq(const Str14& name) {
  const int32_t n = name.length();
  return n > 0 && (name[n] == '+' || name[n] == '-');
}

void Setupphases() {
  if (Controlio.memorysniff) Memorysniffer("setup phases");
  Sdwp = 0.0f;
  Arb = 0.0f;
  Minsdlna = 0.0f;
  Defsdw0p = 1.0f;
  Ionicstrength = 0.0;
  for (int32_t i = 1; i <= Maxssphases; ++i) {
    (*Prec1)[i].phname = "unset";
    (*Prec1)[i].nem = 0;
  }
  for (int32_t i = 1; i <= Maxphases; ++i) {
    Purephaserecord& p = (*Prec0)[i];
    p.phname = "unset";
    p.emname = "";
    p.activity = 1.0f;
    p.sdactivity = 0.0f;
    p.nmake = 0;
  }
  Olddatafilenamesuffix = Littleloop > 1 ? Datafilenamesuffix : Str14(":");

  const Str255 name = Promptdatafile(Controlio.datafilename, Controlio.datasuffix, Data);
  Namesuffix(name);
  Putstr(0, "datafile being read: \"" + name + "\"", 1, Screenlog);
  Dataopen = true;
  Putstr(0, "reading phase info from this file ...", 1, Screenlog);

  Starttokens();
  Np = 0;
  Np0 = 0;
  Npss = 0;
  Fluidtype = 0;

  while (Curkind != Kindend) {
    ++Np;
    if (Np > Maxphases) Errorexit("setup phases", "too many phases" + Maxstr(Maxphases), 0);
    const Str255 context = Setcontext("name for " + Nth[Np] + " phase");
    Inckok(context);
    const Str14 phasename = Gstring(Lastkind, Lasttoken, context);
    Putstr(0, phasename + "  ", Np % 16 == 0 ? 1 : 0, Screenlog);

    bool solution = false;
    if (Curkind == Kindinteger)
      solution = Getinteger(Curkind, Curtoken, Setcontext("no of end-members in " + phasename)) != 1;
    if (solution)
      Readsolutionphase(phasename);
    else
      Readpurephase(phasename);
  }

  if (Np != Np0 + Npss) Errorexit("read", "numbers of phases do not add up", 1);
  Putstr(0, "", 1, Screenlog);
  Fluidrules();
  Closingchecks();
}

}  // namespace kd
