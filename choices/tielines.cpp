#include "choices/tielines.h"

#include <string>

#include "control/controlrecords.h"
#include "io/bitsets.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/numformat.h"
#include "io/strutil.h"
#include "model/capacities.h"
#include "model/phasemarks.h"
#include "model/phaserecords.h"

namespace kd {

namespace {
// Appends an excluded set of one or two phase places; which tells the
// exclusion's kind in the message of a full table.
void Appendset(int32_t first, int32_t second, const char* which) {
  ++Npex;
  if (Npex > Maxpexa) Errorexit("read etl", std::string("too many exclusions ") + which + Maxstr(Maxpexa), 0);
  Pexa[Npex] = 0;
  Bset(Pexa[Npex], first);
  if (second != 0) Bset(Pexa[Npex], second);
}
}  // namespace

void Readpetl() {
  Npex = 0;
  Namelist offer;
  Phasenames(offer);

  Namelist words;
  int32_t n = 0;
  if (!Control1.etlname1.empty()) {
    words[1] = Control1.etlname1;
    words[2] = Control1.etlname2;
    n = 2;
  } else {
    Promptstrings("excluded tie lines : pairs of names", words, n);
  }

  for (int32_t pair = 1; pair <= n / 2; ++pair) {
    const Str14& name1 = words[2 * pair - 1];
    const Str14& name2 = words[2 * pair];
    int32_t place1 = 0, place2 = 0;
    const bool found1 = Matchstring(name1, offer, Np, place1);
    const bool found2 = Matchstring(name2, offer, Np, place2);
    const bool free1 = found1 && !Pinex[place1];
    const bool free2 = found2 && !Pinex[place2];
    const bool excess1 = found1 && Pinex[place1];
    const bool excess2 = found2 && Pinex[place2];
    // A free phase paired with itself is no tie line: it is reported like a
    // pair that is not recognised.
    if (free1 && free2 && place1 != place2) {
      Appendset(place1, place2, "A");
    } else if (excess1 && excess2) {
      Putstr(0, "not allowed : both phases are in excess", 1, Toscreenlog);
    } else if (excess1 && free2) {
      Appendset(place2, 0, "B");
    } else if (free1 && excess2) {
      Appendset(place1, 0, "C");
    } else {
      Putstr(0, "dont recognise " + name1 + " and/or " + name2, 1, Toscreenlog);
    }
  }
}

}  // namespace kd
