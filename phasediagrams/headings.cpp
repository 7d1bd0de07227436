/*
 * Writes the lines that head each assemblage's block of results. Printheader1 names the phases in
 * the assemblage, puts those in excess in parentheses and, when a phase is out, lists the absent
 * ones in brackets. Printheader2 writes the column headings, and Printheader2cont writes a second
 * row for the columns past the first line. Phase places run 1..Npss for solution phases and then
 * Npss+1..Npss+Np0 for pure ones, and Phasename maps a place to its record.
 */
#include "phasediagrams/headings.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "control/controlrecords.h"
#include "io/channels.h"
#include "model/kdglobal.h"
#include "model/phasemarks.h"
#include "model/phaserecords.h"
#include "model/solvertables.h"
#include "phasediagrams/assemblage.h"
#include "phasediagrams/plotfile.h"

namespace kd {

namespace {

// Headings that fit on one line, the limit above which a first line is cut short, and the width of
// each heading.
constexpr int32_t Firstlinecolumns = 23;
constexpr int32_t Widecolumns = 25;
constexpr int32_t Columnwidth = 9;

const Str14& Phasename(int32_t place) {
  return place <= Npss ? (*Prec1)[place].phname : (*Prec0)[place - Npss].phname;
}

// A separator goes before every name but the first; count carries over between calls.
void Addlisted(const Str14& name, int32_t& count, const char* separator) {
  if (count > 0) Addstr(separator, 0, Wstr);
  Addstr(name, 0, Wstr);
  count = count + 1;
}

// The phases in excess; each counts for the separator, also when it writes
// nothing (a second H2O or CO2 after the one that showed the fluid).
void Addexcess() {
  int32_t count = 0;
  bool fluidshown = false;
  for (int32_t place = 1; place <= Npss + Np0; ++place) {
    if (!Inphase[place] || !Pinex[place]) continue;
    const Str14& name = Phasename(place);
    const bool pure = place > Npss;
    const std::string separator = count > 0 ? ", " : "";
    // The last Nmunames pure phases show as mu(name). Example: with Np0 10 and Nmunames 2, pure
    // places 9 and 10.
    if (pure && place - Npss > Np0 - Nmunames) {
      Addstr(separator + "mu(" + name + ")", 0, Wstr);
    } else if (pure && (name == "H2O" || name == "CO2")) {
      // Only the first H2O or CO2 writes "fluid", and only when a fluid type is set.
      if (!fluidshown && Fluidtype != Fluidnone) Addstr(separator + "fluid", 0, Wstr);
      fluidshown = true;
    } else {
      Addstr(separator + name, 0, Wstr);
    }
    count = count + 1;
  }
}

void Addheading(const Str14& name) { Addstr(name, Columnwidth, Wstr); }

}  // namespace

void Printheader1() {
  Endmarks();
  Putstr(0, "<" + std::string(50, '=') + ">", 1, Toresults);
  Wstr = "phases : ";
  int32_t count = 0;
  for (int32_t place = 1; place <= Npss + Np0; ++place)
    if (Inphase[place] && !Pinex[place]) Addlisted(Phasename(place), count, ", ");
  if (Npinex == 0) {
    Addstr("  ", 0, Wstr);
  } else {
    Addstr(", (", 0, Wstr);
    Addexcess();
    Addstr(") ", 0, Wstr);
  }
  bool absent = false;
  // The bracketed list is written only if some place in 1..Np is out of the assemblage.
  for (int32_t place = 1; place <= Np; ++place) absent = absent || !Inphase[place];
  if (absent) {
    Addstr("or [", 0, Wstr);
    int32_t listed = 0;
    for (int32_t place = 1; place <= Npss + Np0; ++place)
      if (!Inphase[place] && !Pinex[place]) Addlisted(Phasename(place), listed, ",");
    Addstr("] ", 0, Wstr);
  }
  Putstr(0, Wstr, 1, Toresults);
  if (Rankdeficit > 0 && Control1.infolevel > 1) Putstr(0, "composition matrix is rank deficient", 1, Toresults);
  if (Controlio.makeo) Printheadermath();
}

void Printheader2() {
  Endmarks();
  Wstr.clear();
  if (Control1.calcsdnle == Yes) Addstr("  ", 0, Wstr);
  Addstr("P(kbar)", 8, Wstr);
  Addstr("T(\xA1" "C)", 10, Wstr);
  if (Lnapos > 0)
    Addstr((Lnanotln ? "a(" : "log a(") + Lnanamep + ")", 10, Wstr);
  else if (Nmunames == 1)
    Addstr("\xB5(" + Munames[1] + ")", 8, Wstr);
  if (Control1.lsqds == Yes) {
    // With lsqds, all Ncv names go on this line when Ncv + 2 ≤ 25. Otherwise only the first 23 go
    // here, and Printheader2cont writes the rest. Example: Ncv 30 gives 23 here and 24..30 on the
    // next line.
    const int32_t n = Ncv + 2 <= Widecolumns ? Ncv : Firstlinecolumns;
    for (int32_t k = 1; k <= n; ++k) Addheading(Name[k]);
  } else {
    // Without lsqds, Xname 3..25 go here, and anything from 26 goes on the next line.
    const int32_t n = std::min(Nx, Widecolumns);
    for (int32_t k = 3; k <= n; ++k) Addheading(Xname[k]);
  }
  Putstr(0, Wstr, 1, Toresults);
}

void Printheader2cont() {
  // The indent matches the P and T widths (8 + 10), plus the two leading spaces that Printheader2
  // adds when uncertainties are calculated.
  Wstr = std::string(Control1.calcsdnle == Yes ? 20 : 18, ' ');
  if (Control1.lsqds == Yes) {
    for (int32_t k = Firstlinecolumns + 1; k <= Ncv; ++k) Addheading(Name[k]);
  } else {
    for (int32_t k = Widecolumns + 1; k <= Nx; ++k) Addheading(Xname[k]);
  }
  Putstr(0, Wstr, 1, Toresults);
}

}  // namespace kd
