/*
 * Keeps, for each grid point of a minimum-Gibbs-energy search, the lowest energy offered, how many
 * energies were offered, which phases gave that lowest one, and its gap to the nearest other
 * energy. Updategmin folds each new energy into the record picked by Kgmin, and Printgmin writes
 * the grid as a table and then frees it. After Printgmin, Gmin is null and Updategmin does
 * nothing.
 */
#include "phasediagrams/gmintable.h"

#include "control/tablecells.h"
#include "io/channels.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/solvertables.h"
#include "model/units.h"

namespace kd {

namespace {

// A gap above this was never set by a second energy.
constexpr double Gapshown = 99.0;
constexpr char Presentmark[] = "\xA5";

}  // namespace

void Updategmin(double g, const Phaseflags& inphase) {
  // Nothing is recorded without a grid, when the grid does not match, or when Kgmin lies outside
  // 1..Ngmin.
  if (!Gmin || !Gmingridmatches || Kgmin < 1 || Kgmin > Ngmin) return;
  Gminpoint& rec = (*Gmin)[Kgmin];
  rec.count = rec.count + 1;
  if (g < rec.g) {
    // A new minimum sets the gap to the drop from the old minimum, but not on the first energy.
    // Example: energies 10 then 7 give g 7 and gap 3.
    if (rec.count > 1) rec.gap = rec.g - g;
    rec.g = g;
    for (int32_t i = 1; i <= Np; ++i) rec.present[i] = inphase[i];
  } else if (rec.count != 1 && g - rec.g < rec.gap) {
    // An energy at or above the minimum narrows the gap only if it lies closer. Example: with g 7
    // and gap 3, an energy of 8 sets the gap to 1.
    rec.gap = g - rec.g;
  }
}

void Printgmin() {
  if (!Gmin) return;
  Putstr(2, "Gibbs energy minimisation info", 1, Toresults);
  Wstr.clear();
  Addstr("P(kbar)", 8, Wstr);
  Addstr("T(\xA1"
         "C)",
         8, Wstr);
  for (int32_t i = 1; i <= Npss; ++i) Addstr((*Prec1)[i].phname, 5, Wstr);
  for (int32_t i = 1; i <= Np0; ++i) Addstr((*Prec0)[i].phname, 5, Wstr);
  Addstr("n", 5, Wstr);
  Addstr("G", 13, Wstr);
  Addstr("del", 11, Wstr);
  Putstr(0, Wstr, 1, Toresults);
  for (int32_t k = 1; k <= Ngmin; ++k) {
    const Gminpoint& rec = (*Gmin)[k];
    Wstr.clear();
    Writep(rec.p, 8, Wstr);
    Writet(rec.t - Celsiuszero, 8, Wstr);
    // A point whose g is exactly zero prints only its P and T.
    if (rec.g != 0.0) {
      // One column per phase, solution phases first and then pure ones, matching the heading row.
      for (int32_t i = 1; i <= Npss + Np0; ++i) Addstr(rec.present[i] ? Presentmark : "-", 5, Wstr);
      Addint(static_cast<float>(rec.count), 5, Wstr);
      Addreal(static_cast<float>(rec.g), 5, true, 13, Wstr);
      // A negative gap is flagged, and a gap above Gapshown prints as a dash.
      if (rec.gap < 0)
        Addstr("*wrong", 11, Wstr);
      else if (rec.gap > Gapshown)
        Addstr("-", 11, Wstr);
      else
        Addreal(static_cast<float>(rec.gap), 5, true, 11, Wstr);
    }
    Putstr(0, Wstr, 1, Toresults);
  }
  Putstr(1, "(Use these results at your own risk!)", 1, Toresults);
  Gmin.reset();
  Heapdec("gmin", Gminbytes);
}

}  // namespace kd
