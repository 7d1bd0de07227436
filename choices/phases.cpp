/*
 * Chooses the phases for a solution-phase phase-diagram calculation. First it deletes the script's
 * ignored phases from the pure-phase records (Prec0, Np0) or the solution-phase records (Prec1,
 * Npss), then recomputes Np. It then asks, for up to Maxpasses rounds, which phases to keep or
 * omit, and recounts the working end-members (Ncv) through Countem after each answer. The run ends
 * when the count still exceeds Maxworkem. Last, Fluidtype is cleared when its fluid phase is no
 * longer among the offered names.
 */
#include "choices/phases.h"

#include "control/controlrecords.h"
#include "control/positions.h"
#include "dataset/extractem.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "io/strutil.h"
#include "model/capacities.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"

namespace kd {

namespace {
// The question is put at most this many times; if the count still does not fit after the last
// round, Errorexit ends the run.
constexpr int32_t Maxpasses = 4;

// The phase the script ignores: the last pure phase of that name, else the last
// solution phase; false when there is none.
bool Removeignored(const Str14& name) {
  // The search runs from the end, so the last pure phase of that name goes. The records after it
  // shift down one place, keeping the list packed in 1..Np0; for example, with Np0 = 5 and the
  // name at 3, records 4 and 5 move to 3 and 4 and Np0 becomes 4.
  for (int32_t i = Np0; i >= 1; --i) {
    if (!((*Prec0)[i].phname == name)) continue;
    for (int32_t j = i; j < Np0; ++j) (*Prec0)[j] = (*Prec0)[j + 1];
    --Np0;
    return true;
  }
  // Solution phases are searched only when no pure phase matched, so each name removes at most one
  // phase.
  for (int32_t i = Npss; i >= 1; --i) {
    if (!((*Prec1)[i].phname == name)) continue;
    for (int32_t j = i; j < Npss; ++j) (*Prec1)[j] = (*Prec1)[j + 1];
    --Npss;
    return true;
  }
  return false;
}

// The first of the fluid phases the offer list holds, 0 when none.
int32_t Fluidplace(const Namelist& offer) {
  // The order sets precedence: when both H2O and aq are offered, the place of H2O is returned.
  for (const char* name : {"H2O", "CO2", "fluid", "aq"}) {
    int32_t index = 0;
    if (Matchstring(name, offer, Np, index)) return index;
  }
  return 0;
}

bool Hasphase(const Namelist& offer, const char* name) {
  int32_t index = 0;
  return Matchstring(name, offer, Np, index);
}
}  // namespace

void Whichphases() {
  if (Control1.omit == Yes && Control1.nomit > 0) {
    Wstr = "phases ignored this run: ";
    bool removed = false;
    for (int32_t k = 1; k <= Control1.nomit; ++k) {
      if (!Removeignored(Control1.omitnames[k])) continue;
      removed = true;
      Addstr(Control1.omitnames[k] + " ", 0, Wstr);
    }
    // Np is recomputed even when nothing was removed, because Phasenames and every loop over the
    // offer below run to Np.
    Np = Np0 + Npss;
    if (removed) {
      Addstr(" (from script)", 0, Wstr);
      Putstr(1, Wstr, 1, Toresults);
    }
  }

  Omitflags omit;
  // Ncv is counted before the first question, so the warning can say how many end-members to drop;
  // for example, a count 12 above the limit asks for 12 fewer.
  Countem(omit);
  if (Ncv > Maxworkem) {
    Putstr(1, "too many end-members: " + Int2str(static_cast<float>(Ncv)) + Maxstr(Maxworkem), 1, Toscreenlog);
    Putstr(0, "omit phases to reduce the no of end-members by " + Int2str(static_cast<float>(Ncv - Maxworkem)), 1,
           Toscreenlog);
  }

  const bool setexcess = Control1.setexcess == Yes;
  const bool fluidexcess = Control1.fluidexcess == Yes;
  int32_t pass = 0;
  do {
    ++pass;
    Namelist offer;
    Phasenames(offer);
    Namelist words;
    int32_t n = 0;
    // The script's "allphases" skips the question only on the first round and only when the count
    // already fits; n stays 0, so no phase is omitted.
    if (Control1.allphases == Yes && pass == 1 && Ncv <= Maxworkem) {
      Putstr(1, "all phases will be used (from script)", 1, Toscreenlog);
    } else {
      Pstr = "choose from: ";
      for (int32_t place = 1; place <= Np; ++place) Addstr(offer[place] + "  ", 0, Pstr);
      Putstr(0, Pstr, 1, Toscreenlog);
      Pstr.clear();
      // The excess and fluid phases are listed here as included, because a keep-list answer marks
      // them kept again further down.
      if (setexcess) {
        for (int32_t k = 1; k <= Control1.nexcess; ++k) {
          Str14 name = Control1.excessnames[k];
          int32_t index = 0;
          if (Nameinlist(name, offer, true, index)) Addstr(offer[index] + "  ", 0, Pstr);
        }
      }
      if (fluidexcess) {
        const int32_t fluid = Fluidplace(offer);
        if (fluid != 0) Addstr(offer[fluid] + "  ", 0, Pstr);
      }
      for (int32_t k = 1; k <= Nmunames; ++k) Addstr(Munames[k] + "  ", 0, Pstr);
      if (!Pstr.empty()) {
        Addstr("- automatically included (from script)", 0, Pstr);
        Putstr(0, Pstr, 1, Toscreenlog);
      }
      Promptstrings("which phases", words, n);
    }

    // The flags are cleared each round, so every answer starts from all phases kept and earlier
    // answers do not accumulate.
    omit.Fill(false);
    if (n > 0 && !(words[1] == "all")) {
      // An answer that starts with "omit" (or "0mit") lists phases to drop. Any other answer lists
      // the phases to keep: all are marked omitted first and the named ones are then unmarked. For
      // example, "omit g ky" drops g and ky, while "g ky q" keeps only those three plus the excess
      // and fluid phases.
      const bool omitting = words[1] == "omit" || words[1] == "0mit";
      if (!omitting)
        for (int32_t place = 1; place <= Np; ++place) omit[place] = true;
      for (int32_t k = omitting ? 2 : 1; k <= n; ++k) {
        int32_t index = 0;
        // A name not found in the offer is passed over without a message.
        if (Nameinlist(words[k], offer, false, index)) omit[index] = omitting;
      }
      // The excess and fluid phases are re-kept only after a keep-list; an "omit" answer can still
      // drop them.
      if (!omitting) {
        if (setexcess) {
          for (int32_t k = 1; k <= Control1.nexcess; ++k) {
            Str14 name = Control1.excessnames[k];
            int32_t index = 0;
            if (Nameinlist(name, offer, true, index)) omit[index] = false;
          }
        }
        if (fluidexcess) {
          const int32_t fluid = Fluidplace(offer);
          if (fluid != 0) omit[fluid] = false;
        }
      }
    }
    Countem(omit);
    if (Ncv > Maxworkem) {
      Putstr(1, "STILL too many end-members in the phases: " + Int2str(static_cast<float>(Ncv)) + Maxstr(Maxworkem), 1,
             Toscreenlog);
      Putstr(0, "omit additional phases...", 1, Toscreenlog);
    }
  } while (Ncv > Maxworkem && pass < Maxpasses);

  if (Ncv > Maxworkem) Errorexit("whichphases", "too many end-members" + Maxstr(Maxworkem), 0);

  Namelist offer;
  Phasenames(offer);
  // Fluidaq and Fluidaqco2 both need the aq phase; a missing match sets Fluidtype to Fluidnone.
  if ((Fluidtype == Fluidh2o && !Hasphase(offer, "H2O")) || (Fluidtype == Fluidco2 && !Hasphase(offer, "CO2")) ||
      (Fluidtype == Fluidphase && !Hasphase(offer, "fluid")) ||
      ((Fluidtype == Fluidaq || Fluidtype == Fluidaqco2) && !Hasphase(offer, "aq")))
    Fluidtype = Fluidnone;
}

}  // namespace kd
