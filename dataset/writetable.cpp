/*
 * Writes the end-member output of the table mode. First a properties table goes to the results
 * file; then, for each end-member, name, composition and property entries go to the
 * plotting-program file as key[name] ^= value lines; then come the optional grid tables of
 * dataset/tablegrids.h. Writetable fills Sdh from the covariance diagonal before Writeproperties
 * reads it, and passes one Ptgrid through every grid writer.
 */
#include "dataset/writetable.h"

#include <cmath>

#include "dataset/tablegrids.h"
#include "io/channels.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "numerics/intmath.h"

namespace kd {

namespace {

// sd(H) of every working end-member, from the diagonal of Cov.
Arr<float, 1, Maxworkem> Sdh;

// One composition entry: the amount c/q in lowest terms, or a whole number.
void Addcompentry(int32_t c, int64_t q, Str255& line) {
  // A zero amount or a divisor of 1 prints c as it is.
  if (c == 0 || q == 1) {
    Addint(static_cast<float>(c), 0, line);
    return;
  }
  // Dividing by the gcd reduces the fraction: c = 6, q = 4 gives 3/2; c = 8, q = 4 gives g = q and
  // so 2; c = 3, q = 4 stays 3/4.
  const int32_t g = static_cast<int32_t>(Gcd(c, q));
  if (g == q) {
    Addint(static_cast<float>(Roundtol(static_cast<double>(c) / g)), 0, line);
  } else if (g > 1) {
    Addint(static_cast<float>(Roundtol(static_cast<double>(c) / g)), 0, line);
    Addstr("/", 0, line);
    Addint(static_cast<float>(Roundtol(static_cast<double>(q) / g)), 0, line);
  } else {
    Addint(static_cast<float>(c), 0, line);
    Addstr("/", 0, line);
    Addint(static_cast<float>(q), 0, line);
  }
}

// One line of the list: key[name] ^= value then the tail.
void Putentry(const char* key, const Str14& name, const Str255& value, const char* tail, int32_t nafter) {
  Ostr.clear();
  Addstr(key, 0, Ostr);
  Addstr("[", 0, Ostr);
  Addstr(name, 0, Ostr);
  Addstr("] ^= ", 0, Ostr);
  Addstr(value, 0, Ostr);
  Addstr(tail, 0, Ostr);
  Putstr(0, Ostr, nafter, Toplot);
}

}  // namespace

void Writeproperties() {
  Putstr(2, "Thermodynamic properties (units : kJ, K, kbar)", 2, Toresults);
  Wstr.clear();
  Addstr("    ", 0, Wstr);
  Addstr("H", 12, Wstr);
  Addstr("sd(H)", 10, Wstr);
  Addstr("S", 8, Wstr);
  Addstr("V", 7, Wstr);
  Addstr("a", 7, Wstr);
  Addstr("b", 9, Wstr);
  Addstr("c", 10, Wstr);
  Addstr("d", 9, Wstr);
  Addstr("a1", 7, Wstr);
  // With three alpha terms, the a2 column widens to 9 and an a3 column follows, matching the rows
  // below.
  if (Threealphaterms) {
    Addstr("a2", 9, Wstr);
    Addstr("a3", 9, Wstr);
  } else {
    Addstr("a2", 7, Wstr);
  }
  Addstr("K", 7, Wstr);
  Addstr("K'", 7, Wstr);
  Addstr("dK/dT", 9, Wstr);
  Addstr("Tc", 7, Wstr);
  Addstr("Smax", 7, Wstr);
  Addstr("Vmax", 7, Wstr);
  Addstr("aq cp", 7, Wstr);
  Putstr(0, Wstr, 1, Toresults);

  for (int32_t i = 1; i <= Ncv; ++i) {
    const Tdparams& td = (*Td)[i];
    Wstr.clear();
    Addstr(Name[i], -8, Wstr);
    // Columns follow the heading. S and Smax are scaled by 1000, b and a1 by 1e5, and a2 by 1e8
    // only with three alpha terms; K is rounded to a whole number.
    Addreal(td[1], 2, true, 11, Wstr);
    Addreal(Sdh[i], 2, true, 7, Wstr);
    Addreal(td[2] * 1000.0f, 2, true, 8, Wstr);
    Addreal(td[3], 3, true, 7, Wstr);
    Addreal(td[4], 4, true, 7, Wstr);
    Addreal(td[5] * 1e5f, 4, true, 9, Wstr);
    Addreal(td[6], 1, true, 10, Wstr);
    Addreal(td[7], 4, true, 9, Wstr);
    Addreal(td[8] * 1e5f, 3, false, 7, Wstr);
    if (Threealphaterms) {
      Addreal(td[9] * 1e8f, 4, true, 9, Wstr);
      Addreal(td[10], 4, true, 9, Wstr);
    } else {
      Addreal(td[9], 2, true, 7, Wstr);
    }
    Addint(static_cast<float>(Roundtol(td[11])), 7, Wstr);
    Addreal(td[12], 2, true, 7, Wstr);
    Addreal(td[13], 4, true, 9, Wstr);
    // Without a Landau term (Smax not above 0), 21 spaces stand in for the three Landau columns so
    // that the aq cp column stays aligned.
    if (Smax[i] > 0) {
      Addreal(Landaut[i], 0, true, 7, Wstr);
      Addreal(Smax[i] * 1000.0f, 1, true, 7, Wstr);
      Addreal(Vmax[i], 4, true, 7, Wstr);
    } else {
      Addstr(" ", 21, Wstr);
    }
    // The aq cp value appears only when it is nonzero.
    if (Aqcp[i] != 0) Addreal(Aqcp[i], 2, true, 7, Wstr);
    Putstr(0, Wstr, 1, Toresults);
  }
}

void Writeproplist() {
  // A single list of all the names comes first, closed by "};" after the last name.
  Ostr = "endmembers = {";
  for (int32_t i = 1; i <= Ncv; ++i) {
    Addstr(Name[i], 0, Ostr);
    Addstr(i < Ncv ? ", " : "};", 0, Ostr);
  }
  Putstr(1, Ostr, 1, Toplot);

  for (int32_t i = 1; i <= Ncv; ++i) {
    const Tdparams& td = (*Td)[i];
    const Str14& n = Name[i];
    Ostr.clear();
    Addstr("name[", 0, Ostr);
    Addstr(n, 0, Ostr);
    Addstr("] ^= \"", 0, Ostr);
    Addstr(n, 0, Ostr);
    Addstr("\";", 0, Ostr);
    Putstr(1, Ostr, 1, Toplot);

    Str255 comp;
    // One composition entry per component j, taken from column i of C with the divisor Compdiv[j],
    // separated by commas.
    for (int32_t j = 1; j <= Nuv; ++j) {
      Addcompentry((*C)[j][i], Compdiv[j], comp);
      if (j < Nuv) Addstr(", ", 0, comp);
    }
    Ostr.clear();
    Addstr("comp[", 0, Ostr);
    Addstr(n, 0, Ostr);
    Addstr("] ^= {", 0, Ostr);
    Addstr(comp, 0, Ostr);
    Addstr("};", 0, Ostr);
    Putstr(0, Ostr, 1, Toplot);

    Putentry("enthalpy", n, Real2str(td[1], 2, true), ";", 1);
    Putentry("entropy", n, Real2str(td[2], 5, true), ";", 1);
    Putentry("volume", n, Real2str(td[3], 3, true), ";", 1);
    Putentry("cpa", n, Real2str(td[4], 4, true), ";", 1);
    Putentry("cpb", n, Real2str(td[5] * 1e5f, 4, true), " 10^-5;", 1);
    Putentry("cpc", n, Real2str(td[6], 1, true), ";", 1);
    Putentry("cpd", n, Real2str(td[7], 4, true), ";", 1);
    Putentry("alpha1", n, Real2str(td[8] * 1e5f, 3, false), " 10^-5;", 1);
    Putentry("alpha2", n, Real2str(td[9], 2, true), ";", 1);
    Putentry("kappa", n, Int2str(static_cast<float>(Roundtol(td[11]))), ";", 1);
    Putentry("kappaprime", n, Real2str(td[12], 3, false), ";", 1);
    Putentry("dkappadT", n, Real2str(td[13], 6, false), ";", 1);
    if (Smax[i] > 0) {
      Putentry("landaut", n, Int2str(static_cast<float>(Roundtol(Landaut[i]))), ";", 1);
      Putentry("smax", n, Real2str(Smax[i], 4, true), ";", 1);
      // An nafter of 2 leaves a blank line after each end-member's block.
      Putentry("vmax", n, Real2str(Vmax[i], 4, true), ";", 2);
    } else {
      // End-members without Landau terms still get all three entries, with the fixed values 0,
      // -0.001 and 0.
      Putentry("landaut", n, "0", ";", 1);
      Putentry("smax", n, "-0.001", ";", 1);
      Putentry("vmax", n, "0", ";", 2);
    }
  }
}

void Writetable() {
  // Sdh has to be filled first, because Writeproperties prints it.
  for (int32_t i = 1; i <= Ncv; ++i) Sdh[i] = static_cast<float>(std::sqrt(static_cast<double>((*Cov)[i][i])));
  Writeproperties();
  Writeproplist();
  // One grid object is handed to each grid writer. Each writer asks for its own values, except
  // that Writelinearised asks only once across its reactions.
  Ptgrid grid;
  Writegtables(grid);
  Writelinearised(grid);
  Writefugacitytables(grid);
  Writefluidvolumetables(grid);
  Writevtables(grid);
}

}  // namespace kd
