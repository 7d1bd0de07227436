/*
 * Writes the state of an average P-T calculation as four computer-algebra assignments. These are
 * the end-members with ln a and its sd, the reaction coefficient matrix, each reaction's linear
 * terms with ln K and its sd, and the enthalpy covariance of the reactions. The ln a variances and
 * the covariances are recomputed first at the window's middle (Fixedt, Fixedxco2, Fixedxh2o), so
 * the middle and Alnk must already be set. Every row ends through Endrow, so only the last row
 * closes its list.
 */
#include "avpt/algebralists.h"

#include <cmath>

#include "avpt/reactioncov.h"
#include "engine/reactiondg.h"
#include "engine/thermoconst.h"
#include "io/channels.h"
#include "io/ioglobal.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/reactions.h"

namespace kd {

namespace {

// "}," after every row of a list but the last, which ends the list instead.
void Endrow(bool last, const char* closing, int32_t after, Channelset channel) {
  // On the last row the closing text follows the row's own brace, so "}];" gives "}}];"; other
  // rows end in "}," and one line break.
  Addstr(last ? Str255("}") + closing : Str255("},"), 0, Wstr);
  Putstr(0, Wstr, last ? after : 1, channel);
}

// ln x of a fluid mole fraction; 0 for none, as the reactions then have no
// fluid term either.
double Lnfraction(double x) { return x > 0 ? std::log(x) : 0.0; }

}  // namespace

void Specialtables() {
  // Varlna is read below for every non-fluid end-member, so it is refreshed at the fixed middle
  // conditions first.
  Calcvarlna(Fixedt, Fixedxco2, Fixedxh2o);
  Reactioncov covrh, covrk;
  Calccov(covrh, covrk);
  // The lists go to the plotting file when one is being made, otherwise to the log.
  const Channelset ch = Controlio.makeo ? Toplot : Tolog;
  const auto& r = *R;

  Putstr(2, "{name,lna,sdlna}=Transpose[{", 1, ch);
  for (int32_t i = 1; i <= Ncv; ++i) {
    // CO2 and H2O take ln of their fixed fluid fraction, not of Activity, and are given an sd of
    // 0.
    const bool fluid = i == Co2pos || i == H2opos;
    const double lna = fluid ? Lnfraction(i == Co2pos ? Fixedxco2 : Fixedxh2o) : std::log(Activity[i]);
    const double sdlna = fluid ? 0.0 : std::sqrt(Varlna[i]);
    Wstr = "  {";
    Addstr(Name[i], 6, Wstr);
    Addstr(", ", 0, Wstr);
    Addreal(static_cast<float>(lna), 3, true, 8, Wstr);
    Addstr(", ", 0, Wstr);
    Addreal(static_cast<float>(sdlna), 3, true, 8, Wstr);
    Endrow(i == Ncv, "}];", 2, ch);
  }

  Putstr(0, "r = {", 1, ch);
  for (int32_t k = 1; k <= Nr; ++k) {
    Wstr = "  {";
    for (int32_t i = 1; i <= Ncv; ++i) {
      if (i > 1) Addstr(", ", 0, Wstr);
      // Coefficients are written as whole numbers.
      Addint(static_cast<float>(r[k][i]), 3, Wstr);
    }
    Endrow(k == Nr, "};", 1, ch);
  }

  Putstr(1, "{a,b,c,lnK,sdlnK}=Transpose[{", 1, ch);
  for (int32_t k = 1; k <= Nr; ++k) {
    double dv, dgdt, dg;
    Calcdmu(k, Fixedp, Fixedt, Fixedxco2, Fixedxh2o, Fixedlna, dv, dgdt, dg);
    // With dG = a + dgdt T + dv P at the middle, a is what remains once the T and P terms are
    // removed; b is the T slope with the R ln K part taken out.
    const double a = dg - dgdt * Fixedt - dv * Fixedp;
    const double b = dgdt - Rgas * Alnk[k];
    Wstr = "  {";
    Addreal(static_cast<float>(a), 2, true, 7, Wstr);
    Addstr(", ", 0, Wstr);
    Addreal(static_cast<float>(b), 5, true, 9, Wstr);
    Addstr(", ", 0, Wstr);
    Addreal(static_cast<float>(dv), 3, true, 8, Wstr);
    Addstr(", ", 0, Wstr);
    Addreal(static_cast<float>(Alnk[k]), 3, true, 8, Wstr);
    Addstr(", ", 0, Wstr);
    // The sd of ln K is the root of the diagonal of the ln K covariance.
    Addreal(static_cast<float>(std::sqrt(covrk[k][k])), 3, true, 8, Wstr);
    Endrow(k == Nr, "}];", 2, ch);
  }

  Putstr(0, "cova = {", 1, ch);
  for (int32_t k = 1; k <= Nr; ++k) {
    Wstr = "  {";
    for (int32_t m = 1; m <= Nr; ++m) {
      if (m > 1) Addstr(", ", 0, Wstr);
      Addreal(covrh[k][m], 4, true, 10, Wstr);
    }
    Endrow(k == Nr, "};", 1, ch);
  }
}

}  // namespace kd
