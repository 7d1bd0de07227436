/*
 * Finds where named end-members, phases and components sit in the current lists, giving 0 for a
 * name that is absent. Posi also gives 0 for an end-member excluded through Exem. Positions must
 * run before Positionsc, because the ln-a column depends on Lnapos.
 */
#include "control/positions.h"

#include "model/phaserecords.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/strutil.h"
#include "model/kdglobal.h"
#include "model/valuelists.h"

namespace kd {

namespace {
int32_t Lookup(const Str14& name, const Namelist& list, int32_t n) {
  int32_t index = 0;
  if (!Matchstring(name, list, n, index)) index = 0;
  return index;
}
}  // namespace

int32_t Posi(const Str14& name) {
  int32_t index = Lookup(name, Name, Ncv);
  if (index != 0) {
    for (int32_t k = 1; k <= Nex1; ++k) {
      if (Exem[k] == index) return 0;
    }
  }
  return index;
}

void Positions() {
  Co2pos = Posi("CO2");
  H2opos = Posi("H2O");
  Aqsipos = Posi("aqSi");
  Crdpos = Posi("crd");
  Fcrdpos = Posi("fcrd");
  // An empty Lnaname gives 0 without a lookup.
  Lnapos = Lnaname.empty() ? 0 : Posi(Lnaname);
}

void Positionsp() {
  Namelist names;
  for (int32_t i = 1; i <= Np0; ++i) names[i] = (*Prec0)[i].phname;
  Lnaposp = Lookup(Lnaname, names, Np0);
}

void Positionsc() {
  Namelist names;
  for (int32_t i = 1; i <= Nuv; ++i) names[i] = Compname[i];
  H2ocol = Lookup("H2O", names, Nuv);
  Co2col = Lookup("CO2", names, Nuv);
  // With no ln-a end-member, Lnacol keeps its previous value.
  if (Lnapos > 0) Lnacol = Lookup(Lnaname, names, Nuv);
  Namelist phases;
  for (int32_t i = 1; i <= Npss; ++i) phases[i] = (*Prec1)[i].phname;
  Fluidpos = Lookup("fluid", phases, Npss);
}

bool Nameinlist(Str14& name, Namelist list, bool silent, int32_t& index) {
  bool found = Matchstring(name, list, Np, index);
  if (!found && !silent) {
    Str14 answer;
    // Only one replacement is asked for. An empty answer leaves the name not found, and a bad
    // answer still replaces the name.
    Promptstring("bad name : replace " + name + " with ", answer);
    if (!answer.empty()) {
      name = answer;
      found = Matchstring(name, list, Np, index);
      if (!found) Putstr(0, " still a bad name: name ignored", 1, Toscreenlog);
    }
  }
  if (!found) index = 0;
  return found;
}

}  // namespace kd
