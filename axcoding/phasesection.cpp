/*
 * Opens the datafile, reads its phase section one phase at a time and then closes the section.
 * Setupphases resets the phase tables and takes the run's file-name suffix from the datafile name.
 * It then loops while tokens remain: a name followed by an integer other than 1 goes to the
 * solution-phase reader, and anything else goes to Readpurephase, which appends to Prec0. After
 * the loop the counts must add up, and Fluidrules and Closingchecks run on the complete tables.
 */
#include "axcoding/phasesection.h"

#include "axcoding/endmembernames.h"
#include "axcoding/fluidcoding.h"
#include "axcoding/phaseoptions.h"
#include "axcoding/solutionphases.h"
#include "axcoding/tokens.h"
#include "axcoding/varlimits.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "io/parse.h"
#include "io/runio.h"
#include "io/strutil.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"

namespace kd {

namespace {

// The file-name suffix of the run and the notes on the datafile's name.
void Namesuffix(const Str255& name) {
  std::string s = name.str();
  if (!Checktxt(name)) {
    Putstr(0, "*add a .txt extension to the datafile name", 1, Toscreenlog);
  } else {
    s.erase(s.size() - 4);
  }
  const std::size_t len = s.size();
  bool warn = true;
  // Once ".txt" is gone, a "kdd" prefix is removed with no warning and "kqd" is removed with a
  // warning. Names of 3 to 5 characters are kept whole and longer ones give an empty suffix:
  // "kddabc.txt" gives "abc" and "mydata.txt" gives "".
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
  if (warn) Putstr(0, "*datafile name should have form kddblah.txt", 1, Toscreenlog);
}

// The fixed activity and its sd after a pure phase's name or end-member name.
void Readactivity(Purephaserecord& p, const char* range) {
  p.activity = Takereal("fixed activity for" + p.phname);
  if (!(p.activity > 0.0f && p.activity <= 1.0f))
    Errorexit("setupphases", "activity for " + p.phname + range, 0);
  // The sd is optional and is read only when the next token is a real or the integer 0.
  if (Curkind != Wordempty && (Curkind == Wordreal || Curtoken == "0"))
    p.sdactivity = Takereal("sd of fixed activity for" + p.phname);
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
  // A word or end of input means a bare name and a real is a fixed activity. An integer
  // (Setupphases sends only a 1 here) opens the long form, unless the name is also a dataset
  // end-member, in which case the user chooses.
  switch (Curkind) {
    case Wordempty:
    case Wordother:
      break;
    case Wordreal:
      shortactivity = true;
      break;
    default: {
      int32_t index = 0;
      if (!Isphname(phasename, index)) {
        longform = true;
      } else {
        Putstr(1, "datafile appears to be ambiguous: a 1 immediately follows " + phasename + ";", 1,
               Toscreenlog);
        Putstr(0, "this means either an activity of 1, or it's a 1 end-member phase.", 1, Toscreenlog);
        if (Query("the '1' its activity"))
          shortactivity = true;
        else
          longform = true;
      }
    }
  }

  if (shortactivity) Readactivity(p, " not 0>a\xB3" "1");

  if (longform) {
    // The end-member count is consumed but not kept.
    Takeinteger("no of end-members of " + p.phname);
    if (Curkind == Wordempty) Errorexit("read", "unexpected end of input", 0);
    if (Curkind == Wordother) {
      p.emname = Takename("name for end-member of " + phasename);
      // After the end-member name, an activity may follow when the next token is a real or the
      // integer 1.
      if (Curkind != Wordempty && (Curkind == Wordreal || Curtoken == "1"))
        Readactivity(p, " not 0 > a \xB3 1");
    }
  }
  Readpureoptions(p, longform);
}

}  // namespace

void Refuserepeats() {
  // Pure phases are numbered 1..Np0 and solution phases follow as Np0 + 1..Np0 + Npss; every pair
  // is compared once.
  auto name = [](int32_t i) { return i <= Np0 ? (*Prec0)[i].phname : (*Prec1)[i - Np0].phname; };
  for (int32_t i = 2; i <= Np0 + Npss; ++i)
    for (int32_t j = 1; j < i; ++j)
      if (name(j) == name(i)) Errorexit("setup phases", "phase " + name(i) + " is named twice", 0);
}

void Setupphases() {
  if (Controlio.memorysniff) Memorysniffer("setup phases");
  Sdwp = 0.0f;
  Arb = 0.0f;
  Minsdlna = 0.0f;
  Defsdw0p = 1.0f;
  Ionicstrength = 0.0;
  // Only records a datafile read before has made; the rest start unused.
  for (int32_t i = 1; i <= Maxssphases; ++i) {
    if (!Prec1->Made(i)) continue;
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
  // From the second pass of Littleloop on, this keeps the previous pass's suffix; the first pass
  // gets ":".
  Olddatafilenamesuffix = Littleloop > 1 ? Datafilenamesuffix : Str14(":");

  const Str255 name = Promptdatafile(Controlio.datafilename, Controlio.datasuffix, Data);
  Namesuffix(name);
  Putstr(0, "datafile being read: \"" + name + "\"", 1, Toscreenlog);
  Dataopen = true;
  Putstr(0, "reading phase info from this file ...", 1, Toscreenlog);

  Starttokens();
  Np = 0;
  Np0 = 0;
  Npss = 0;
  Fluidtype = Fluidnone;

  while (Curkind != Wordempty) {
    ++Np;
    if (Np > Maxphases) Errorexit("setup phases", "too many phases" + Maxstr(Maxphases), 0);
    const Str14 phasename = Takename("name for " + Nth[Np] + " phase");
    Putstr(0, phasename + "  ", Np % 16 == 0 ? 1 : 0, Toscreenlog);

    bool solution = false;
    if (Curkind == Wordinteger) {
      Contexttext = "no of end-members in " + phasename;
      // An integer that is not 1 is a solution phase's end-member count; it is only looked at
      // here, and the reader consumes it.
      solution = Getinteger(Curkind, Curtoken, Contexttext) != 1;
    }
    if (solution)
      Readsolutionphase(phasename);
    else
      Readpurephase(phasename);
  }

  if (Np != Np0 + Npss) Errorexit("read", "numbers of phases do not add up", 1);
  Putstr(0, "", 1, Toscreenlog);
  // Fluidrules needs the complete phase tables because Wherev searches all of them.
  Fluidrules();
  Closingchecks();
}

}  // namespace kd
