/*
 * Runs the interactive rock calculation. Rockcalcs saves the starting activities and repeats Pass
 * for as long as the user asks for more. Each pass chooses average P, T or PT, lets the user
 * exclude end-members or edit activities, and sets the fluid and the P-T window. It then takes the
 * independent set of reactions from the script or generates one, and runs the chosen average when
 * the set is large enough. Rockstate carries the exclusions, the saved activities and the type
 * codes between passes, so a later pass can keep or undo earlier changes.
 */
#include "avpt/menuentries.h"

#include <cmath>

#include "avpt/algebralists.h"
#include "avpt/cells.h"
#include "avpt/resulttables.h"
#include "control/controlrecords.h"
#include "control/fluidsetup.h"
#include "control/listbuilders.h"
#include "control/positions.h"
#include "control/ptwindow.h"
#include "control/windowchecks.h"
#include "engine/calcre.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "io/strutil.h"
#include "model/capacities.h"
#include "model/endmembers.h"
#include "model/generation.h"
#include "model/kdglobal.h"
#include "model/reactions.h"
#include "model/valuelists.h"

namespace kd {

namespace {

using Emflags = Arr<bool, 1, Maxworkem>;
using Emvalues = Arr<double, 1, Maxworkem>;

// What one call keeps from pass to pass.
struct Rockstate {
  // These are restored when the user drops the earlier changes.
  Emvalues savedactivity, savedsdactivity;
  Emflags excluded;
  bool datachanged = false;
  int32_t passnumber = 0;
  int32_t typecode = 0;
  // From the second pass on this takes Controlg.calctype; the window is offered for reuse only
  // when it equals the type just chosen.
  int32_t previoustypecode = 0;
};

// End-member i leaves the calculation. One already out is not entered again,
// so that Exem never holds more than the end-members.
bool Exclude(Rockstate& s, int32_t i) {
  if (s.excluded[i]) return false;
  s.excluded[i] = true;
  ++Nex1;
  Exem[Nex1] = i;
  return true;
}

void Clearexclusions(Rockstate& s) {
  Nex1 = 0;
  for (int32_t i = 1; i <= Maxworkem; ++i) s.excluded[i] = false;
}

void Choosetype(Rockstate& s) {
  const int32_t calctype = Controlg.calctype;
  // A calctype of 1 to 3 from the control record is used without asking.
  if (calctype >= 1 && calctype <= 3) {
    s.typecode = calctype;
  } else {
    Putstr(0, "type of rock calculation: ", 1, Toscreenlog);
    Putstr(0, "       1 : average P", 1, Toscreenlog);
    Putstr(0, "       2 : average T", 1, Toscreenlog);
    Putstr(0, "       3 : average PT", 1, Toscreenlog);
    Promptinteger("code", s.typecode);
  }
  // Any code other than 2 or 3 falls back to average P.
  Avmode = s.typecode == 2 ? Averagingt : s.typecode == 3 ? Averagingpt : Averagingp;
}

void Showactivities(const Rockstate& s) {
  for (int32_t block = 1; block <= Activityblocks(); ++block) {
    int32_t first, last;
    Blockends(block, first, last);
    Pstr.clear();
    // The run name heads only the first block.
    Addstr(block == 1 && !Runname.empty() ? Str255(Runname) : Str255(" "), 6, Pstr);
    for (int32_t i = first; i <= last; ++i)
      if (!s.excluded[i]) Addstr(Name[i], 9, Pstr);
    Putstr(block == 1 ? 1 : 0, Pstr, 1, Toscreenlog);
    Pstr.clear();
    Addstr("a", 6, Pstr);
    for (int32_t i = first; i <= last; ++i) {
      if (s.excluded[i]) continue;
      if (i == H2opos || i == Co2pos)
        Addstr(" ", 9, Pstr);
      else
        Addreal(static_cast<float>(Activity[i]), 3, false, 9, Pstr);
    }
    Putstr(0, Pstr, 1, Toscreenlog);
    Pstr.clear();
    Addstr("sd(a)", 6, Pstr);
    for (int32_t i = first; i <= last; ++i) {
      if (s.excluded[i]) continue;
      if (i == H2opos || i == Co2pos)
        Addstr(" ", 9, Pstr);
      else if (Sdactivity[i] <= 0)
        Addstr("       0", 9, Pstr);
      else
        Addreal(static_cast<float>(Sdactivity[i]), 3, false, 9, Pstr);
    }
    Putstr(0, Pstr, 2, Toscreenlog);
  }
}

// The names typed to be excluded, each asked for once more when unknown.
// Gives the number of words typed.
int32_t Readexclusions(Rockstate& s) {
  Namelist words;
  int32_t n = 0;
  Promptstrings("names of end-members to be excluded", words, n);
  for (int32_t w = 1; w <= n; ++w) {
    Str14 word = words[w];
    // A "*" as the last word only ends the list.
    if (w == n && word == "*") continue;
    int32_t i = 0;
    // An unknown name gets one retype; if it is still unknown, it is skipped.
    if (!Matchstring(word, Name, Ncv, i)) {
      Promptstring("bad name : replace " + word + " with ", word);
      if (!Matchstring(word, Name, Ncv, i)) {
        Putstr(0, "forget it!  (check the name\xC9)", 1, Toscreenlog);
        continue;
      }
    }
    // Only a new exclusion marks the data as changed.
    if (Exclude(s, i)) s.datachanged = true;
  }
  return n;
}

void Editactivities(Rockstate& s) {
  for (;;) {
    Str14 name;
    Promptstring("name of end-member", name);
    int32_t i = 0;
    // An empty name, "*" or an unknown name ends the editing.
    if (name.empty() || name == "*" || !Matchstring(name, Name, Ncv, i)) return;
    const double olda = Activity[i];
    const double oldsd = Sdactivity[i];
    Promptreal("     activity(" + name + ")", Activity[i]);
    while (Activity[i] <= 0 || Activity[i] > 1) Promptreal("should be 0 < activity <= 1 : try again", Activity[i]);
    Promptreal("     sd activity(" + name + ")", Sdactivity[i]);
    if (Activity[i] != olda || Sdactivity[i] != oldsd) s.datachanged = true;
  }
}

// A component that only one end-member still carries takes that end-member out.
void Excludesolecarriers(Rockstate& s) {
  for (int32_t j = 1; j <= Nuv; ++j) {
    int32_t count = 0;
    int32_t carrier = 0;
    for (int32_t i = 1; i <= Ncv && count < 2; ++i) {
      if (s.excluded[i] || (*C)[j][i] == 0) continue;
      ++count;
      carrier = i;
    }
    // A component carried by exactly one remaining end-member removes that end-member.
    if (count == 1) Exclude(s, carrier);
  }
}

void Checkdata(Rockstate& s) {
  if (Query("these data ok")) return;
  const int32_t typed = Readexclusions(s);
  // The follow-up question depends on whether any names were typed.
  const bool edit = typed > 0 ? !Query("these are the only changes you want to make")
                              : Query("do you want to change anything else");
  if (edit) Editactivities(s);
  Excludesolecarriers(s);
}

void Newwindow() {
  // The averaged quantity gets a window (flag 1), and the other quantity a range (flag 0) that
  // Listp or Listt fills; the unused list is emptied.
  switch (Avmode) {
    case Averagingt:
      Doptwindow("", "P range over which average T to be calculated", "T window within which average T expected to lie",
                 true);
      Tok(Tlow, Thigh, 1);
      Pok(Plow, Phigh, 0);
      Listp();
      Nlt = 0;
      break;
    case Averagingpt:
      Doptwindow("PT window within which average PT expected to lie", "P window within which average PT expected to lie",
                 "T window within which average PT expected to lie", true);
      Tok(Tlow, Thigh, 1);
      Pok(Plow, Phigh, 1);
      Nlp = 0;
      Nlt = 0;
      break;
    default:
      Doptwindow("", "P window within which average P expected to lie", "T range over which average P to be calculated",
                 false);
      Pok(Plow, Phigh, 1);
      Tok(Tlow, Thigh, 0);
      Listt();
      Nlp = 0;
      break;
  }
  Nlx = 0;
  Nllna = 0;
  // The window's middle becomes the fixed conditions used by later steps.
  Fixedt = (Tlow + Thigh) / 2;
  Fixedp = (Plow + Phigh) / 2;
  Promptcontrol("independent set of reactions for rereading (put into log)", Control2.oisr);
  Promptcontrol("use independent set of reactions in script", Control2.setisr);
}

void Generatereactions() {
  Promptcontrol("show thermo covariances and correlations", Control2.printcov);
  Promptcontrol("use allowed angle change of reactions from datafile", Control2.setlinear);
  if (Control2.setlinear == No) {
    Putstr(1, "Reactions must be reasonably linear within the window;", 1, Toscreenlog);
    double angle = 0;
    Promptreal(Avmode == Averagingt ? "allowed angle change of reaction per 25\xA1" "C (try 1)"
                                      : "allowed angle change of reaction per kbar (try 1)",
               angle);
    Dangle = static_cast<float>(angle);
  }
  // The single against the double 0.1, so that a typed 0.1 passes.
  if (Dangle < 0.1) {
    Dangle = 0.1f;
    Putstr(0, "Too small: angle change set to " + Real2str(Dangle, 1, true), 1, Toscreenlog);
  } else if (Dangle > 10) {
    Dangle = 10.0f;
    Putstr(0, "Too big: angle change set to " + Real2str(Dangle, 1, true), 1, Toscreenlog);
  }
  // The progress word decides; the question is asked only when that word is neither yes nor no.
  if (Control2.progress == Yes)
    Rehelp = true;
  else if (Control2.progress == No)
    Rehelp = false;
  else
    Rehelp = !Query("minimal progress info in generating independent set of reactions");
  bool ok = false;
  Calcre(ok);
}

// The set as setisr lines of a script, for the log.
void Writesetisr() {
  Putstr(0, "", 2, Tolog);
  Ostr.clear();
  Addstr("", 11, Ostr);
  for (int32_t i = 1; i <= Ncv; ++i) Addstr(Name[i], 5, Ostr);
  Putstr(0, Ostr, 1, Tolog);
  for (int32_t k = 1; k <= Nr; ++k) {
    // Only the last line of the set carries "ask".
    Ostr = k == Nr ? "setisr ask " : "setisr     ";
    for (int32_t i = 1; i <= Ncv; ++i) Addint(static_cast<float>((*R)[k][i]), 5, Ostr);
    Putstr(0, Ostr, 1, Tolog);
  }
  Putstr(0, "", 1, Tolog);
}

// The diagnostics word is kept the other way round from the question's answer:
// yes means diagnostics only when the fit test fails.
void Resolvediagnostics() {
  if (Control2.diagnostics != Ask) return;
  Yesnoask onlyiffails = Ask;
  Promptcontrol("print diagnostics only if chi^2 test fails", onlyiffails);
  Control2.diagnostics = onlyiffails == Yes ? No : Yes;
}

void Pass(Rockstate& s) {
  ++s.passnumber;
  // Later passes start with a separator and record the previous type for the window question.
  if (s.passnumber > 1) {
    Putstr(1, "**************************************", 2, Toresults);
    s.previoustypecode = Controlg.calctype;
  }
  Choosetype(s);

  // Declining resets the exclusions and restores the activities saved at the start.
  if (s.datachanged && !Query("continue with/add to data changes in last calculation")) {
    s.datachanged = false;
    Clearexclusions(s);
    for (int32_t i = 1; i <= Ncv; ++i) {
      Activity[i] = s.savedactivity[i];
      Sdactivity[i] = s.savedsdactivity[i];
    }
  }

  // On the first pass the data are shown only when dataok is not yes.
  if (s.passnumber > 1 || Control2.dataok != Yes) {
    Showactivities(s);
    Checkdata(s);
  }
  Positions();
  // With no H2O or CO2 end-member there is no fluid; otherwise the user is asked unless
  // fluidpresent is yes.
  if (H2opos == 0 && Co2pos == 0)
    Fluidtype = Fluidnone;
  else if (Control2.fluidpresent != Yes && !Query("rock was fluid-bearing"))
    Fluidtype = Fluidnone;

  // The same-window question is asked only on later passes with the same type.
  const bool samewindow = s.passnumber > 1 && s.typecode == s.previoustypecode && Query("same PT window");
  if (!samewindow) Newwindow();
  Promptfluid();

  // A script set is used only when its length matches Ncv. Alnk is the sum of coefficient times ln
  // activity: coefficients -1 and 2 with activities 0.5 and 0.8 give 0.693 - 0.446 = 0.247.
  if (Control2.setisr == Yes && Control2.isrlength == Ncv) {
    for (int32_t k = 1; k <= Nr; ++k) {
      double sum = 0.0;
      for (int32_t i = 1; i <= Ncv; ++i)
        if ((*R)[k][i] != 0) sum = sum + (*R)[k][i] * std::log(Activity[i]);
      Alnk[k] = sum;
    }
  } else {
    Generatereactions();
  }
  if (Control2.oisr == Yes) Writesetisr();

  // The covariances of the averages hold at most Maxavreactions reactions; a
  // larger set (only a script can give one) is refused like an empty one.
  const bool toomany = Nr > Maxavreactions;
  if (Nr == 0) {
    Putstr(1, "** no reactions", 1, Toresults);
  } else if (toomany) {
    Putstr(1,
           "** too many reactions for average P-T calculations (max = " +
               Int2str(static_cast<float>(Maxavreactions)) + ")",
           1, Toresults);
  } else {
    Promptcontrol("print the independent set of reactions and their thermodynamics", Control2.tables);
    if (Control2.tables == Yes) Table();
  }
  // The diagnostics word is settled even when no average follows.
  Resolvediagnostics();

  if (Nr == 0 || toomany) {
    // the note above stands
  } else if (Nr == 1) {
    Putstr(1, "** insufficient reactions for average P/T calculations", 1, Toresults);
  } else if (Nr == 2 && Avmode == Averagingpt) {
    Putstr(1, "** insufficient reactions for average PT calculations", 1, Toresults);
  } else {
    // The algebra lists are written before the average is calculated.
    if (Control2.makeinfo == Yes) Specialtables();
    if (Avmode == Averagingp)
      Averagep();
    else if (Avmode == Averagingt)
      Averaget();
    else
      Averagept();
  }
}

}  // namespace

void Rockcalcs() {
  if (Controlio.memorysniff) Memorysniffer("rockcalcs");
  Rockstate s;
  for (int32_t i = 1; i <= Ncv; ++i) {
    s.savedactivity[i] = Activity[i];
    s.savedsdactivity[i] = Sdactivity[i];
  }
  Clearexclusions(s);
  // At least one pass always runs.
  do {
    Pass(s);
    Putstr(0, "", 2, Toscreenlog);
  } while (Query("more calculations with this rock"));
}

}  // namespace kd
