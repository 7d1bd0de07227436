/*
 * Marks the phases held in excess and the components that only they bring in. Phasesinexcess first
 * settles whether the fluid is in excess, from the script or by asking. It then takes the excess
 * names from the script or from the user and adds the fluid's name when the fluid is in excess.
 * Every name that matches a phase place is marked in Pinex, and the Lnaname end-member is always
 * marked. Pmbp starts as a copy of Pinex. Cinex reads Pinex, so Phasesinexcess must run before it.
 */
#include "choices/excess.h"

#include "control/controlrecords.h"
#include "control/positions.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/ioglobal.h"
#include "io/strutil.h"
#include "model/capacities.h"
#include "model/kdglobal.h"
#include "model/phasemarks.h"
#include "model/phaserecords.h"

namespace kd {

namespace {
// Appends name to the excess names unless it is there already.
void Addname(const Str14& name, Namelist& names, int32_t& n) {
  int32_t index = 0;
  // When Matchstring finds the name, it is a duplicate, so a fluid name that the user already
  // typed is not counted twice in n.
  if (Matchstring(name, names, n, index)) return;
  ++n;
  names[n] = name;
}
}  // namespace

void Phasesinexcess() {
  Npex = 0;
  Npinex = 0;
  Npmbp = 0;
  Pinex.Fill(false);
  Pmbp.Fill(false);
  // With at most one phase nothing can be in excess, and the marks and counts stay false and zero.
  if (Np <= 1) return;

  Namelist offer;
  Phasenames(offer);
  // Places follow the order of Phasenames: solution phases are 1..Npss, then pure phase j is at
  // Npss + j. For example, with Npss = 3 an H2O end-member at j = 2 gets place 5. A place of 0
  // means the phase was not found.
  int32_t fluidplace = 0, aqplace = 0, h2oplace = 0, co2place = 0, lnaplace = 0;
  for (int32_t i = 1; i <= Npss; ++i) {
    if (offer[i] == "fluid")
      fluidplace = i;
    else if (offer[i] == "aq")
      aqplace = i;
  }
  for (int32_t j = 1; j <= Np0; ++j) {
    const Str14& em = (*Prec0)[j].emname;
    if (em == "H2O")
      h2oplace = Npss + j;
    else if (em == "CO2")
      co2place = Npss + j;
    if (!Lnaname.empty() && em == Lnaname) lnaplace = Npss + j;
  }

  bool fluidinexcess = false;
  if (Fluidtype == Fluidnone) {
    // no fluid
  } else if (Control1.fluidexcess == Yes) {
    fluidinexcess = true;
    Putstr(0, "fluid in excess (from script)", 1, Toscreenlog);
  } else if (Control1.fluidexcess == No) {
    Putstr(0, "fluid not in excess (from script)", 1, Toscreenlog);
  } else {
    // With H2O and CO2 as separate pure phases (kind 4) there is no one fluid
    // to put in excess: nothing is asked and the user may name either phase
    // among the phases in excess.
    if (Fluidtype >= Fluidh2o && Fluidtype <= Fluidphase)
      fluidinexcess = Query("fluid in excess");
    else if (Fluidtype == Fluidaq || Fluidtype == Fluidaqco2)
      fluidinexcess = Query("aqueous fluid in excess");
    if (fluidinexcess) Putstr(0, "additionally ", 0, Toscreenlog);
  }
  // Autoaddf is set only for the single pure-fluid kinds, H2O or CO2, and only when the fluid is
  // in excess.
  Autoaddf = fluidinexcess && (Fluidtype == Fluidh2o || Fluidtype == Fluidco2);

  Promptcontrol("use in excess phases specified in datafile", Control1.setexcess);
  Namelist names;
  int32_t nnames = 0;
  if (Control1.setexcess == Yes) {
    if (Control1.nexcess == 0) {
      Putstr(0, "no phases in excess (from script)", 1, Toresults);
    } else {
      // The names as the script gives them, before they are looked up.
      Str255 line = "phases in excess: ";
      for (int32_t k = 1; k <= Control1.nexcess; ++k) {
        names[k] = Control1.excessnames[k];
        Addstr(names[k] + " ", 0, line);
      }
      nnames = Control1.nexcess;
      Addstr(" (from script)", 0, line);
      Putstr(0, line, 1, Toresults);
    }
  } else {
    Pstr.clear();
    for (int32_t place = 1; place <= Np; ++place) {
      // H2O, CO2 and the Lnaname end-member are left out of the list shown; the Lnaname end-member
      // is marked in excess anyway below.
      if (place == h2oplace || place == co2place || place == lnaplace) continue;
      Addstr(offer[place] + "  ", 0, Pstr);
    }
    Putstr(0, Pstr, 1, Toscreenlog);
    Promptstrings("in excess: names", names, nnames);
  }

  if (fluidinexcess) {
    // Only one fluid name is added, the first found in the order fluid, aq, H2O, CO2.
    if (fluidplace != 0)
      Addname("fluid", names, nnames);
    else if (aqplace != 0)
      Addname("aq", names, nnames);
    else if (h2oplace != 0)
      Addname("H2O", names, nnames);
    else if (co2place != 0)
      Addname("CO2", names, nnames);
  }

  for (int32_t k = 1; k <= nnames; ++k) {
    int32_t index = 0;
    // A name that matches no offered phase is dropped without a message.
    if (Nameinlist(names[k], offer, false, index)) Pinex[index] = true;
  }
  if (lnaplace != 0) Pinex[lnaplace] = true;

  for (int32_t place = 1; place <= Np; ++place) {
    if (Pinex[place]) ++Npinex;
    // Pmbp and Npmbp begin equal to Pinex and Npinex; the isopleth dialogues later only add to
    // them.
    Pmbp[place] = Pinex[place];
  }
  Npmbp = Npinex;
}

// A component is marked when an end-member of an excess solution phase contains it, and unmarked
// again when an excess pure phase contains it, so the pure-phase loop must run second. Example:
// component 3 in both an excess solution phase and an excess pure phase leaves Mustox[3] false.
void Cinex() {
  Mustox.Fill(false);
  for (int32_t i = 1; i <= Npss; ++i) {
    if (!Pinex[i]) continue;
    const Solutionphaserecord& ph = (*Prec1)[i];
    for (int32_t e = 1; e <= ph.nem; ++e)
      for (int32_t k = 1; k <= Nuv; ++k)
        if (ph.ems[e].comp[k] != 0) Mustox[k] = true;
  }
  for (int32_t j = 1; j <= Np0; ++j) {
    if (!Pinex[Npss + j]) continue;
    for (int32_t k = 1; k <= Nuv; ++k)
      if ((*Prec0)[j].comp[k] != 0) Mustox[k] = false;
  }
  Nmustox = 0;
  for (int32_t k = 1; k <= Nuv; ++k)
    if (Mustox[k]) ++Nmustox;
}

}  // namespace kd
