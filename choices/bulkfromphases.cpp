#include "choices/bulkfromphases.h"

#include <string>

#include "axcoding/sfexpr.h"
#include "control/controlrecords.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "io/parse.h"
#include "io/strutil.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/valuelists.h"

namespace kd {

namespace {

// Names offered on one line of the list: the first line holds its heading too.
constexpr int32_t Namesperline = 15;

using Chosen = Arr<int32_t, 1, Maxnames>;
using Proportions = Arr<float, 1, Maxnames>;
using Columns = Arr<Bulkvector, 1, Maxnames>;

double Bulksum(const Bulkvector& amounts) {
  double sum = 0;
  for (int32_t k = 1; k <= Nuvleft; ++k) sum = sum + amounts[k];
  return sum;
}

bool Hasbulkamount(const Arr<int32_t, 1, Maxcomp>& comp) {
  for (int32_t c = 1; c <= Nuv; ++c)
    if (Bcomps[c] && comp[c] != 0) return true;
  return false;
}

// An entry is scaled by the sum of its bulk amounts before it is mixed, so
// one whose amounts do not add up to more than 0 cannot take part.
bool Mixable(const Arr<int32_t, 1, Maxcomp>& comp) {
  if (!Hasbulkamount(comp)) return false;
  Bulkvector amounts;
  Bulkamounts(comp, amounts);
  return Bulksum(amounts) > 0;
}

// Appends an entry to the offer and its name to the line being built in Pstr,
// which is shown each time the count reaches a multiple of the line's length.
void Offer(Bulkoffer& offer, const Str14& name, int32_t place, int32_t endmember) {
  ++offer.count;
  if (offer.count % Namesperline == 0) {
    Putstr(0, Pstr, 1, Toscreenlog);
    Pstr.clear();
  }
  offer.names[offer.count] = name;
  offer.place[offer.count] = place;
  offer.endmember[offer.count] = endmember;
  Addstr(name + " ", 0, Pstr);
}

// Numbers typed stand for the names offered under them; then every word is
// looked up among the offered names, with one chance to replace a word that is
// not there. chosen[1..nwords] become the entries chosen.
void Resolve(const Bulkoffer& offer, Namelist& words, int32_t& nwords, const char* context,
             const char* plural, Chosen& chosen) {
  for (int32_t j = 1; j <= nwords; ++j) {
    if (Whatisstring(words[j]) != Wordinteger) continue;
    const int32_t k = Getinteger(Wordinteger, words[j], context);
    if (k >= 1 && k <= offer.count) words[j] = offer.names[k];
  }
  int32_t nchosen = 0;
  for (int32_t j = 1; j <= nwords; ++j) {
    int32_t index = 0;
    if (Matchstring(words[j], offer.names, offer.count, index)) {
      chosen[++nchosen] = index;
      continue;
    }
    Putstr(0, words[j] + " not recognised", 1, Toscreenlog);
    Str14 again;
    Promptstring("replace with", again);
    if (Matchstring(again, offer.names, offer.count, index))
      chosen[++nchosen] = index;
    else
      Putstr(0, "unknown name - ignored", 1, Toscreenlog);
  }
  nwords = nchosen;
  if (nchosen == 0)
    Errorexit("readcomps", std::string("insufficient ") + plural + " to specify composition", 0);
  Pstr = "using : ";
  for (int32_t i = 1; i <= nchosen; ++i) Addstr(offer.names[chosen[i]] + " ", 0, Pstr);
  Putstr(1, Pstr, 1, Toscreenlog);
}

// Mixes the columns, each already scaled to a sum of 1, in proportions asked
// for until the mixture adds up to more than 0, and scales it to 100.
void Mix(const Str255& question, const Columns& columns, int32_t n, Bulkvector& composition) {
  for (;;) {
    Proportions proportions;
    int32_t count = n;
    Promptreals(question, proportions, count);
    composition.Fill(0.0f);
    for (int32_t i = 1; i <= n; ++i)
      for (int32_t k = 1; k <= Nuvleft; ++k) {
        const float part = proportions[i] * columns[i][k];
        composition[k] = composition[k] + part;
      }
    if (Makepa(composition)) return;
    Putstr(0, "proportions must add up to more than 0 - try again", 1, Toscreenlog);
  }
}

void Scaletoone(Bulkvector& amounts) {
  const double sum = Bulksum(amounts);
  for (int32_t k = 1; k <= Nuvleft; ++k) amounts[k] = static_cast<float>(amounts[k] / sum);
}

}  // namespace

void Endmemberline(Bulkvector& first, Bulkvector& second) {
  Bulkoffer offer;
  Putstr(0, "", 1, Toscreenlog);
  Pstr = "relevant end-members : ";
  for (int32_t i = 1; i <= Npss; ++i) {
    const Solutionphaserecord& phase = (*Prec1)[i];
    for (int32_t e = 1; e <= phase.nem; ++e)
      if (Mixable(phase.ems[e].comp)) Offer(offer, phase.ems[e].emname, i, e);
  }
  for (int32_t j = 1; j <= Np0; ++j)
    if (Mixable((*Prec0)[j].comp)) Offer(offer, (*Prec0)[j].emname, Npss + j, 0);
  Putstr(0, Pstr, 1, Toscreenlog);
  Putstr(0, "", 1, Toscreenlog);

  Namelist words;
  int32_t n = 0;
  Promptstrings("which mineral end-members to define first point", words, n);
  Makepb(offer, words, n, first);
  Putstr(0, "", 1, Toscreenlog);
  Promptstrings("which mineral end-members to define second point", words, n);
  Makepb(offer, words, n, second);
}

void Phasemix(Bulkvector& one) {
  Bulkoffer offer;
  Putstr(0, "", 1, Toscreenlog);
  Pstr = "relevant phases : ";
  for (int32_t i = 1; i <= Npss; ++i) {
    // An externally buffered fluid is no part of the rock.
    if (Control1.exbuff == Yes && i == Fluidpos) continue;
    const Solutionphaserecord& phase = (*Prec1)[i];
    bool bulk = false;
    for (int32_t e = 1; e <= phase.nem; ++e)
      if (Hasbulkamount(phase.ems[e].comp)) bulk = true;
    if (bulk) Offer(offer, phase.phname, i, 0);
  }
  for (int32_t j = 1; j <= Np0; ++j)
    if (Mixable((*Prec0)[j].comp)) Offer(offer, (*Prec0)[j].phname, Npss + j, 0);
  Putstr(0, Pstr, 2, Toscreenlog);

  Namelist words;
  int32_t n = 0;
  Promptstrings("which phases to define composition (divariant = " + Int2str(static_cast<float>(Nuvleft)) +
                    " phases)",
                words, n);
  if (n == 0) {
    for (int32_t i = 1; i <= offer.count; ++i) words[i] = offer.names[i];
    n = offer.count;
  }
  Makepc(offer, words, n, one);
}

void Makepb(const Bulkoffer& offer, Namelist& words, int32_t& nwords, Bulkvector& composition) {
  Chosen chosen;
  Resolve(offer, words, nwords, "end-member", "end-members", chosen);
  Columns columns;
  for (int32_t i = 1; i <= nwords; ++i) {
    const int32_t place = offer.place[chosen[i]];
    if (place > Npss)
      Bulkamounts((*Prec0)[place - Npss].comp, columns[i]);
    else
      Bulkamounts((*Prec1)[place].ems[offer.endmember[chosen[i]]].comp, columns[i]);
    Scaletoone(columns[i]);
  }
  Mix("proportions (the resulting composition will be normalised to a 100)", columns, nwords, composition);
}

void Makepc(const Bulkoffer& offer, Namelist& words, int32_t& nwords, Bulkvector& composition) {
  Chosen chosen;
  Resolve(offer, words, nwords, "phase", "phases", chosen);
  Columns columns;
  bool firstsolution = true;
  for (int32_t i = 1; i <= nwords; ++i) {
    const int32_t place = offer.place[chosen[i]];
    if (place > Npss) {
      Bulkamounts((*Prec0)[place - Npss].comp, columns[i]);
      continue;
    }
    if (firstsolution) Putstr(0, "specifying compositions of (solid) solutions:", 1, Toscreenlog);
    firstsolution = false;
    const Solutionphaserecord& phase = (*Prec1)[place];
    // Values that leave the phase without bulk amounts could not be scaled:
    // they are asked for again.
    for (;;) {
      Putstr(0, "for " + phase.phname + " ", 1, Toscreenlog);
      Arr<double, 1, Maxvars> x;
      for (int32_t j = 1; j <= phase.nvar; ++j) Promptreal("value for " + phase.vars[j].vname, x[j]);
      Makeph(place, x, columns[i]);
      if (Bulksum(columns[i]) > 0) break;
      Putstr(0, phase.phname + " has no bulk amount at these values - try again", 1, Toscreenlog);
    }
  }
  Putstr(0, "", 1, Toscreenlog);
  for (int32_t i = 1; i <= nwords; ++i) Scaletoone(columns[i]);
  Mix("proportions (the resulting composition will be normalised to 100)", columns, nwords, composition);
}

void Makeph(int32_t phase, const Arr<double, 1, Maxvars>& x, Bulkvector& composition) {
  const Solutionphaserecord& record = (*Prec1)[phase];
  Arr<float, 1, Maxcomp> all;
  for (int32_t e = 1; e <= record.nem; ++e) {
    const Endmemberrecord& em = record.ems[e];
    const double p = Substerm(record.prop[e], x, 1);
    for (int32_t c = 1; c <= Nuv; ++c)
      all[c] = static_cast<float>(all[c] + p * static_cast<double>(em.comp[c]) / static_cast<double>(Compdiv[c]));
  }
  composition.Fill(0.0f);
  int32_t k = 0;
  for (int32_t c = 1; c <= Nuv; ++c)
    if (Bcomps[c]) composition[++k] = all[c];
}

}  // namespace kd
