/*
 * Reads the modal isopleths: the phases whose proportion is held at given values, each with its
 * own row in Liso and Nliso. Phases are named from the script or typed. Each named phase takes the
 * next row, and its modeiso flag and isonum are set through a Modemark that refers into its phase
 * record. The number of rows then fixes Variance, and solution phases with a mode set are added to
 * the phases that must be present. Rows start at 1 and Readisopleths continues after Niso, so this
 * must run first.
 */
#include "choices/modeisopleths.h"

#include "choices/isopleths.h"
#include "control/controlrecords.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/strutil.h"
#include "model/capacities.h"
#include "model/kdglobal.h"
#include "model/phasemarks.h"
#include "model/phaserecords.h"
#include "model/valuelists.h"

namespace kd {

namespace {

void Showline(const Str255& text) { Putstr(0, text, 1, Toscreenlog); }

// The mode flag and mode isopleth number of the phase at a phase place.
struct Modemark {
  // These are references, so writing through a Modemark changes the phase record itself.
  bool& flag;
  int32_t& row;
};

Modemark Markat(int32_t place) {
  // Places up to Npss are solution phases in Prec1; place Npss + j is pure phase j in Prec0.
  if (place <= Npss) return {(*Prec1)[place].modeiso, (*Prec1)[place].isonum};
  Purephaserecord& r = (*Prec0)[place - Npss];
  return {r.modeiso, r.isonum};
}

}  // namespace

void Readmodeisopleths() {
  bool scriptname = Control1.setmodeiso == Yes && !Control1.modeisoname.empty();
  bool scriptvalues = Control1.setmodeiso == Yes && Control1.modeisovalues[2] > 0;
  const bool zero = Control1.zeromodeiso == Yes;

  Namelist names;
  Phasenames(names);

  Namelist words;
  int32_t nwords = 0;
  int32_t index = 0;
  // Only one phase can come from the script; otherwise names, or their numbers in the list, are
  // typed.
  if (scriptname && Matchstring(Control1.modeisoname, names, Np, index)) {
    words[1] = names[index];
    nwords = 1;
  } else {
    // A name the script gives that matches nothing is forgotten, with its values.
    if (scriptname) scriptname = scriptvalues = false;
    Pstr = zero ? "you may set zero modal proportions, from:" : "you may set modal proportions, from:";
    for (int32_t k = 1; k <= Np; ++k) Addstr(names[k] + " ", 0, Pstr);
    Showline(Pstr);
    Promptstrings("which to set", words, nwords);
    Isonumberwords(words, nwords, names, Np);
  }

  int32_t row = 0;
  for (int32_t k = 1; k <= nwords; ++k) {
    Str14 word = words[k];
    if (!Isomatch(word, names, Np, index)) continue;
    Modemark mark = Markat(index);
    // A list without a usable value leaves the phase as it was, also when an
    // earlier word set it.
    const bool wasset = mark.flag;
    const int32_t wasrow = mark.row;
    ++row;
    // Going past Maxiso rows stops the run. A phase named twice takes two rows and keeps the later
    // row number.
    if (row > Maxiso) Errorexit("mode isopleths", "too many isopleths", 0);
    mark.flag = true;
    mark.row = row;
    if (scriptname) Showline("isopleths to be set for " + words[1] + " (from script)");
    // Script values force the interval form. With zero modes set, no question is asked and the row
    // holds the single value 0.
    const int32_t form = scriptvalues ? 1 : zero ? 0 : Isoform(names[index]);
    if (form == 1) {
      // A mode of exactly 0 is allowed: it finds the edges of fields.
      Isointerval(Control1.modeisovalues, scriptvalues, row, [](double lo, double hi) -> Str255 {
        // No test against the phase's limits is made here, unlike for compositional isopleths;
        // only 0 <= low <= high < 1 is required.
        if (lo < 0) return "low must be greater than 0 : try again";
        if (hi >= 1) return "high must be less than 1 : try again";
        if (hi < lo) return "low must be less than or equal to high : try again";
        return Str255();
      });
    } else if (zero) {
      Liso[row][1] = 0;
      Nliso[row] = 1;
    } else {
      Arr<float, 1, Maxnames> typed;
      int32_t n = 0;
      Promptreals("values of " + names[index], typed, n);
      int32_t taken = 0;
      for (int32_t j = 1; j <= n; ++j)
        if (typed[j] >= 0 && typed[j] < 1) Liso[row][++taken] = typed[j];
      Nliso[row] = taken;
      if (taken == 0) {
        Showline("none of the values are in the range 0<->1 - all ignored");
        // The row is given back, so the next phase reuses it.
        --row;
        mark.flag = wasset;
        mark.row = wasrow;
      }
      Control1.modeisovalues[3] = 0;
    }
  }

  Niso = row;
  // One mode makes the equilibria univariant and two make them invariant, whatever Variance was;
  // more than two stop the run. With none, modesbynle is turned off only when Variance already
  // lies within 0..2.
  switch (Niso) {
    case 0:
      if (Variance >= 0 && Variance <= 2) Control1.modesbynle = No;
      break;
    case 1: Variance = 1; break;
    case 2: Variance = 0; break;
    default: Errorexit("readmodeiso", "too many modes set", 0);
  }
  Varwrite();
  // Only solution phases are added here. Excess phases are skipped because Pmbp already holds them
  // from Phasesinexcess.
  if (Niso > 0) {
    for (int32_t i = 1; i <= Npss; ++i) {
      if (!(*Prec1)[i].modeiso || Pinex[i]) continue;
      Pmbp[i] = true;
      ++Npmbp;
    }
  }
}

}  // namespace kd
