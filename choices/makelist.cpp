/*
 * Lists the end-members whose compositions lie inside a chosen set of components, one row per
 * end-member with its amount of each chosen component. The components are taken from typed
 * numbers, oxide names or element names. End-members are loaded 25 at a time: their names are put
 * into Name and Readthermo(2) is called, and then each batch is filtered and printed.
 * Readthermo(1) and Startout run before the batches.
 */
#include "choices/makelist.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "control/startout.h"
#include "dataset/readthermo.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "io/parse.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"

namespace kd {

namespace {

// Number of end-members whose names and compositions are loaded by each Readthermo(2) call.
constexpr int32_t Batchsize = 25;
// A heading comes before the 1st, 32nd, 63rd and later listed entries, where listed % 31 is 0.
constexpr int32_t Headingevery = 31;
constexpr int32_t Offered = 14;  // components offered: the first of the fixed table

// The heading over the columns: the names of the chosen components.
void Writeheading(const Arr<bool, 1, Maxcomp>& chosen) {
  Putstr(0, "", 1, Toresults);
  Wstr = "        ";
  for (int32_t code = 1; code <= Nuv; ++code)
    if (chosen[code]) Addstr(Compname[code], 7, Wstr);
  Putstr(0, Wstr, 1, Toresults);
}

}  // namespace

void Domakelist() {
  Readthermo(1);
  Startout();
  // Only the first 14 components get columns, but an unchosen code above 14 still excludes any
  // end-member that contains it.
  Nuv = Offered;
  Ncv = Batchsize;

  Pstr = "components:";
  for (int32_t code = 1; code <= Offered; ++code) Pstr += Oxname[code] + " ";
  Putstr(1, Pstr, 1, Toscreenlog);
  Namelist words;
  int32_t nwords = 0;
  Promptstrings("which system?", words, nwords);

  Arr<bool, 1, Maxcomp> chosen;
  bool any = false;
  for (int32_t w = 1; w <= nwords; ++w) {
    int32_t code = 0;
    if (Whatisstring(words[w]) == Wordinteger) {
      code = Getinteger(Wordinteger, words[w], "compname");
      // A number outside 1..Maxcomp chooses nothing, and so does a word that matches no oxide or
      // element name.
      if (code < 1 || code > Maxcomp) code = 0;
    } else {
      for (int32_t k = 1; k <= Maxcomp && code == 0; ++k)
        if (words[w] == Oxname[k]) code = k;
      for (int32_t k = 1; k <= Maxcomp && code == 0; ++k)
        if (words[w] == Elname[k]) code = k;
    }
    if (code > 0) {
      chosen[code] = true;
      any = true;
    }
  }
  // When nothing typed is recognised, every component is chosen and every end-member is listed.
  if (!any) chosen.Fill(true);

  // This is the ceiling of Ntp / 25: with Ntp = 60 it gives 2 + 1 = 3 batches, the last holding 10
  // end-members.
  int32_t nbatches = Ntp / Batchsize + (Ntp % Batchsize > 0 ? 1 : 0);
  int32_t listed = 0;
  // The component names change with the batch (oxides when one of its
  // entries lists O, elements otherwise), so a heading no longer fits once
  // they differ from those it showed.
  Arr<Str5, 1, Maxcomp> headed;
  for (int32_t b = 1; b <= nbatches; ++b) {
    int32_t first = Batchsize * (b - 1);
    int32_t n = std::min(Batchsize, Ntp - first);
    for (int32_t j = 1; j <= n; ++j) Name[j] = (*Phnames)[first + j];
    Ncv = n;
    Readthermo(2);
    for (int32_t j = 1; j <= n; ++j) {
      bool inside = true;
      for (int32_t code = 1; code <= Maxcomp && inside; ++code)
        if (!chosen[code] && (*C)[code][j] != 0) inside = false;
      if (!inside) continue;
      bool samenames = true;
      for (int32_t code = 1; code <= Nuv; ++code)
        if (chosen[code] && !(headed[code] == Compname[code])) samenames = false;
      if (listed % Headingevery == 0 || !samenames) {
        Writeheading(chosen);
        // headed keeps the names last written, so a change in Compname between batches forces a
        // new heading.
        headed = Compname;
      }
      ++listed;
      Wstr = "";
      Addstr(Name[j], 8, Wstr);
      for (int32_t code = 1; code <= Nuv; ++code) {
        if (!chosen[code]) continue;
        float x = static_cast<float>(static_cast<double>((*C)[code][j]) / static_cast<double>(Compdiv[code]));
        // An amount in C divided by its Compdiv that lies within 0.01 of a whole number is printed
        // as an integer, so 2.004 prints as 2; any other amount is printed as a real.
        if (std::fabs(x - static_cast<double>(Roundtol(x))) < 0.01)
          Addint(x, 7, Wstr);
        else
          Addreal(x, 1, true, 7, Wstr);
      }
      Putstr(0, Wstr, 1, Toresults);
    }
  }
}

}  // namespace kd
