/*
 * Builds the projection plane of the compatibility diagrams. After Setter has set Bcomps and
 * Nuvleft, the number of free apices n is the number of components less the phases in excess, less
 * one more for a buffered fluid. The apices come from the script lines when their shape fits (one
 * line: an oxide list of component indices; several lines: one full row per apex). Otherwise they
 * are asked for and then written to the log as script lines. The pure phases in excess are then
 * appended as further apices from their bulk amounts, and Nprojplane ends as n plus their count
 * (Ienprojplane).
 */
#include "choices/projplane.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "choices/bulk.h"
#include "control/controlrecords.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "io/parse.h"
#include "io/strutil.h"
#include "model/kdglobal.h"
#include "model/phasemarks.h"
#include "model/phaserecords.h"

namespace kd {

namespace {

// The bulk components by name, in component order: the columns of the plane.
struct Componentlist {
  // Filled in component order, names[1..count], with count equal to the number of components whose
  // Bcomps flag is set.
  Namelist names;
  int32_t count = 0;
};

Str255 Wholetext(int32_t n) { return Int2str(static_cast<float>(n)); }

// Clears the whole row up to Maxcomp, not only the first Nuvleft columns.
void Clearrow(int32_t apex) {
  for (int32_t k = 1; k <= Maxcomp; ++k) Projplane[apex][k] = 0.0f;
}

// A single script line gives one component position per apex. Read from the
// last apex to the first, so that the line's numbers, held in row 1, stay until
// row 1 itself is rebuilt. False, and the script not used, at a position
// outside the component list.
bool Oxidelistfromscript(int32_t n, const Componentlist& list) {
  Arr<int32_t, 1, Maxapices> position;
  for (int32_t i = n; i >= 1; --i) {
    // Each number of the single line, rounded, is the column of that apex; for example, 3.0 puts
    // apex i on the third listed component.
    const int64_t k = Roundtol(Projplane[1][i]);
    // On a refusal the rows already rebuilt stay as they are, but the caller then runs Askapices,
    // which zeroes them again.
    if (k < 1 || k > Nuvleft) return false;
    position[i] = static_cast<int32_t>(k);
    // Clearing row i wipes the line's numbers only when i is 1, the last row handled. For example,
    // with n = 3 and row 1 holding 2 5 1, apex 3 goes to column 1 and apex 2 to column 5, and apex
    // 1 reads its 2 before its own row is cleared.
    Clearrow(i);
    Projplane[i][position[i]] = 1.0f;
  }
  // Named after their components, as the typed oxide list names them.
  for (int32_t i = 1; i <= n; ++i) Projnames[i] = list.names[position[i]];
  return true;
}

// The apices typed; false when the oxide list could not be taken.
bool Askapices(int32_t n, const Componentlist& list) {
  // Only columns 1..Nuvleft are zeroed; Oxidelistfromscript's Clearrow had cleared whole rows.
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t k = 1; k <= Nuvleft; ++k) Projplane[i][k] = 0.0f;
  Pstr = "compositions of the " + Wholetext(n) + " apices are needed in terms of: ";
  for (int32_t k = 1; k <= list.count; ++k) Addstr(list.names[k] + " ", 0, Pstr);
  Putstr(0, Pstr, 1, Toscreenlog);
  Putstr(1, "specify apices:", 1, Toscreenlog);
  Putstr(0, "    0: by oxide list (when each apex just an oxide)", 1, Toscreenlog);
  Putstr(0, "    1: apex by apex (when some apices are composite)", 1, Toscreenlog);
  int32_t code = 0;
  Promptinteger("code", code);
  // Any code other than 1 is taken as 0, the oxide list.
  if (code != 1) code = 0;

  Namelist words;
  int32_t nwords = 0;
  if (code == 0) {
    Promptstrings("oxide list (" + Wholetext(n) + " indices)", words, nwords);
    // A wrong number of words gets one retry; a second wrong count abandons the projection.
    if (nwords != n) {
      Promptstrings(Wholetext(n) + " needed: try again", words, nwords);
      if (nwords != n) {
        Putstr(0, "still not correct: no projection will be undertaken", 1, Toscreenlog);
        return false;
      }
    }
    for (int32_t j = 1; j <= n; ++j) {
      int32_t k = 0;
      Str255 msg;
      // Every word must be a whole number from 1 to Nuvleft. At the first failure the rows already
      // set keep their 1s, but the caller turns the projection off.
      if (Whatisstring(words[j]) != Wordinteger || !Str2int(words[j], k, true, msg) || k < 1 ||
          k > Nuvleft) {
        Putstr(0, "not all integers: no projection will be undertaken", 1, Toscreenlog);
        return false;
      }
      Projnames[j] = list.names[k];
      Projplane[j][k] = 1.0f;
    }
    return true;
  }

  for (int32_t i = 1; i <= n; ++i) {
    Promptstrings(" apex name", words, nwords);
    Projnames[i] = words[1];
    int32_t k = 0;
    // An apex named after a component is that pure component.
    if (Matchstring(words[1], list.names, list.count, k)) {
      Projplane[i][k] = 1.0f;
    } else if (nwords == Nuvleft + 1) {
      for (int32_t j = 2; j <= nwords; ++j) {
        if (Whatisstring(words[j]) == Wordother) Errorexit("readprojplane", "short-cutting A", 0);
        double value = 0;
        Str255 msg;
        if (!Str2real(words[j], value, msg)) Errorexit("readprojplane", "short-cutting B", 0);
        Projplane[i][j - 1] = static_cast<float>(value);
      }
    } else {
      // Failing both, the composition is prompted for separately; the vector's values are indexed
      // from 0 while the row is indexed from 1.
      std::vector<float> values;
      int32_t count = Nuvleft;
      Promptrealsto("apex composition", values, count);
      for (int32_t j = 1; j <= Nuvleft; ++j) Projplane[i][j] = values[static_cast<std::size_t>(j - 1)];
    }
  }
  return true;
}

// The script lines that give the same plane again, apex by apex; the "ask" on
// the last makes the next run ask whether to use them.
void Logplane(int32_t n, const Componentlist& list) {
  Putstr(1, "% [script to enter the projection plane info]", 1, Tolog);
  Putstr(0, Scriptrule, 1, Tolog);
  Wstr = "%";
  // 21 columns match the width of "setproject " (11) plus the ask field (4) plus the name (6), so
  // the component names sit over their values.
  Addstr("", 21, Wstr);
  for (int32_t k = 1; k <= list.count; ++k) Addstr(list.names[k], 6, Wstr);
  Putstr(0, Wstr, 1, Tolog);
  for (int32_t i = 1; i <= n; ++i) {
    Wstr = "setproject ";
    Addstr(i == n ? "ask" : "", -4, Wstr);
    Addstr(Projnames[i], -6, Wstr);
    for (int32_t k = 1; k <= Nuvleft; ++k) {
      const float value = Projplane[i][k];
      // Exact zeros are written as "0", values within 0.0001 of a whole number as integers
      // (1.00002 gives 1), and others with three decimals.
      if (value == 0.0f)
        Addstr("0", 6, Wstr);
      else if (std::fabs(static_cast<double>(value) - static_cast<double>(Roundtol(value))) < 0.0001)
        Addint(value, 6, Wstr);
      else
        Addreal(value, 3, true, 6, Wstr);
    }
    Putstr(0, Wstr, 1, Tolog);
  }
  Putstr(0, Scriptrule, 2, Tolog);
  Putstr(0, "[script for entering the projection plane info in log file]", 1, Toscreen);
}

}  // namespace

void Readprojplane() {
  if (Controlio.memorysniff) Memorysniffer("readprojplane");
  // Setter runs first because the component list, Nuvleft and the script check below depend on
  // Bcomps and Nuvleft.
  Setter();
  Promptcontrol("use projection plane specified in datafile", Control1.setproject);
  // For example, with Nuv 6, two phases in excess and exbuff yes, n is 3.
  const int32_t n = Nuv - Npinex - (Control1.exbuff == Yes ? 1 : 0);
  bool fromscript = false;
  const bool oxidelist = Control1.projlines == 1;
  // Nprojplane still holds the number of script lines read here. One line must hold n indices;
  // several lines must number n and each hold Nuvleft values, or else the script is not used.
  if (Control1.setproject == Yes) {
    if (oxidelist)
      fromscript = Control1.projcount == n;
    else if (Control1.projlines > 1)
      fromscript = Nprojplane == n && Control1.projcount == Nuvleft;
  }
  // Nprojplane is overwritten with n before the checks; it gets its final value, n + Ienprojplane,
  // once the excess apices are added.
  Nprojplane = n;
  // Both checks end the run through Errorexit.
  if (n > Maxapices) Errorexit("readprojplane", "too big", 0);
  if (n <= 0) Errorexit("readprojplane", "no projection plane", 0);

  Componentlist list;
  for (int32_t c = 1; c <= Nuv; ++c)
    if (Bcomps[c]) list.names[++list.count] = Compname[c];
  // The oxide list can only be turned into rows now that the component list exists.
  if (fromscript && oxidelist) fromscript = Oxidelistfromscript(n, list);

  Ienprojplane = 0;
  bool solutioninexcess = false;
  // Pinex holds the solution phases at 1..Npss and the pure phases at Npss+1..Npss+Np0. A solution
  // phase in excess only changes the message; a pure phase in excess counts toward Ienprojplane
  // and becomes an apex.
  for (int32_t i = 1; i <= Npss; ++i)
    if (Pinex[i]) solutioninexcess = true;
  for (int32_t j = 1; j <= Np0; ++j)
    if (Pinex[Npss + j]) ++Ienprojplane;

  Pstr = "projection plane has " + Wholetext(n) + " apices";
  if (solutioninexcess) {
    Addstr(", leaving ", 0, Pstr);
    for (int32_t k = 1; k <= list.count; ++k) Addstr(list.names[k] + " ", 0, Pstr);
  }
  Putstr(0, Pstr, 1, Toscreenlog);
  if (solutioninexcess) {
    Pstr = "to be represented by ";
    for (int32_t i = 1; i <= Npss; ++i)
      if (Pinex[i]) Addstr((*Prec1)[i].phname + " ", 0, Pstr);
    for (int32_t j = 1; j <= Np0; ++j)
      if (Pinex[Npss + j]) Addstr((*Prec0)[j].phname + " ", 0, Pstr);
    Addstr("and the projection plane", 0, Pstr);
    Putstr(0, Pstr, 1, Toscreenlog);
  }

  if (!fromscript) {
    if (!Askapices(n, list)) {
      // On failure the function returns before the excess apices are added and before anything is
      // printed, so Nprojplane stays n.
      Control1.project = No;
      return;
    }
    // The plane is logged as script lines only when it was typed, so the next run can read it
    // back.
    Logplane(n, list);
  }

  int32_t apex = n;
  for (int32_t j = 1; j <= Np0; ++j) {
    if (!Pinex[Npss + j]) continue;
    ++apex;
    if (apex > Maxapices) Errorexit("readprojplane", "system too big", 0);
    Projnames[apex] = (*Prec0)[j].phname;
    Bulkvector row;
    Bulkamounts((*Prec0)[j].comp, row);
    // The excess apex's row is its full bulk-amount vector up to Maxcomp.
    for (int32_t k = 1; k <= Maxcomp; ++k) Projplane[apex][k] = row[k];
  }
  Nprojplane = n + Ienprojplane;

  Wstr = "projection plane ";
  if (fromscript) Addstr("(from script) ", 0, Wstr);
  Putstr(0, Wstr, 1, Toresults);
  Wstr.clear();
  Addstr("", 6, Wstr);
  for (int32_t k = 1; k <= list.count; ++k) Addstr(list.names[k], 8, Wstr);
  Putstr(0, Wstr, 1, Toresults);
  // Only the n free apices are printed; the excess apices added above are not shown.
  for (int32_t i = 1; i <= n; ++i) {
    Wstr.clear();
    Addstr(Projnames[i], -6, Wstr);
    for (int32_t k = 1; k <= Nuvleft; ++k) Addreal(Projplane[i][k], 3, true, 8, Wstr);
    Putstr(0, Wstr, 1, Toresults);
  }
}

}  // namespace kd
