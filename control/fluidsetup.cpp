/*
 * Sets the fixed fluid of a calculation and the activities of aqueous species, and writes the
 * fixed fluid into table headings. Promptfluid fills Fixedxco2 and Fixedxh2o, either as activities
 * or as an H2O-CO2 composition. Which it does depends on Fluidtype and on which of the CO2, H2O
 * and cordierite end-members Positions found. Fluidstring later reads the same two globals, so it
 * shows whatever Promptfluid left there. Setupaqueous fills Activity for the aqueous end-members
 * unless the fluid type is itself aqueous.
 */
#include "control/fluidsetup.h"

#include <cmath>

#include "control/controlrecords.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/numformat.h"
#include "model/kdglobal.h"
#include "model/valuelists.h"

namespace kd {

namespace {
void Writeline(const Str255& text) { Putstr(0, text, 1, Toscreenlog); }

// Promptreals fills values in order: the first number becomes a(CO2) and the second a(H2O).
void Promptpair() {
  Arr<float, 1, Maxnames> values;
  int32_t n = 2;
  Promptreals("fixed a(CO2), a(H2O)", values, n);
  Fixedxco2 = values[1];
  Fixedxh2o = values[2];
}

Str255 Fixed4(double x) { return Real2str(static_cast<float>(x), 4, true); }
}  // namespace

void Promptfluid() {
  bool usescript = false;
  // Only the average-PT and reaction modes carry a script fluid; in any other mode both values are
  // zeroed and then asked for.
  if (Calcmode == Calcaveragept) {
    Promptcontrol("use the fluid composition specified in the datafile", Control2.setfluid);
    usescript = Control2.setfluid == Yes;
  } else if (Calcmode == Calcreactions) {
    Promptcontrol("use the fluid composition specified in the datafile", Control3.setfluid);
    usescript = Control3.setfluid == Yes;
  }
  if (!usescript) {
    Fixedxh2o = 0;
    Fixedxco2 = 0;
  }
  bool cord = Crdpos != 0 || Fcrdpos != 0;
  bool h2o = H2opos != 0;
  bool co2 = Co2pos != 0;
  bool activities = false;
  // When the script is used, round 1 takes its values without asking; every later round asks, so a
  // rejected script value falls through to the questions.
  for (int round = 1;; ++round) {
    bool scriptround = round == 1 && usescript;
    if (!scriptround) {
      if (!h2o && !co2) {
        if (cord) {
          activities = true;
          Writeline("for cordierite activity calculation");
          Promptpair();
        }
      } else if (Fluidtype == Fluidnone) {
        activities = true;
        if (!co2 && !cord) {
          Promptreal("fixed a(H2O)", Fixedxh2o);
        } else if (!h2o && !cord) {
          Promptreal("fixed a(CO2)", Fixedxco2);
        } else {
          if (cord && (!h2o || !co2)) Writeline("for cordierite activity calculation");
          Promptpair();
        }
      } else if (!co2) {
        if (Query("fluid just H2O")) {
          Fixedxh2o = 1;
        } else {
          Writeline("fluid is just H2O-CO2");
          Promptreal("fixed x(H2O)", Fixedxh2o);
          // The two mole fractions sum to one: typing x(H2O) = 0.7 gives x(CO2) = 0.3.
          Fixedxco2 = 1 - Fixedxh2o;
        }
      } else if (!h2o) {
        if (Query("fluid just CO2")) {
          Fixedxco2 = 1;
        } else {
          Writeline("fluid is just H2O-CO2");
          Promptreal("fixed x(CO2)", Fixedxco2);
          Fixedxh2o = 1 - Fixedxco2;
        }
      } else {
        Writeline("fluid is just H2O-CO2");
        Promptreal("fixed x(CO2)", Fixedxco2);
        Fixedxh2o = 1 - Fixedxco2;
      }
    }
    // Each fluid species present needs a nonzero value unless cordierite is present. A composition
    // (not a set of activities) must also sum to at most one, with a small allowance: 0.6 and 0.4
    // pass, while 0.6 and 0.5 fail.
    bool valid = (!h2o || Fixedxh2o != 0 || cord) && (!co2 || Fixedxco2 != 0 || cord) &&
                 (activities || Fixedxco2 + Fixedxh2o <= 1.0001);
    if (valid) {
      if (scriptround && (h2o || co2 || cord)) {
        bool composition = (h2o || co2) && Fluidtype != Fluidnone;
        Pstr = composition ? "x(CO2) = " : "a(CO2) = ";
        Addstr(Fixed4(Fixedxco2), 0, Pstr);
        Addstr(composition ? ", x(H2O) = " : ", a(H2O) = ", 0, Pstr);
        Addstr(Fixed4(Fixedxh2o), 0, Pstr);
        Addstr(" ( from script ) ", 0, Pstr);
        Writeline(Pstr);
      }
      return;
    }
    Writeline(scriptround ? "x(CO2), x(H2O) from script not valid : " : "not valid : ");
    if (!h2o && !co2 && !cord) {
      // Nothing could be asked to replace them: the script's values are dropped,
      // as when the script gives none, instead of repeating the message forever.
      Fixedxh2o = 0;
      Fixedxco2 = 0;
      return;
    }
  }
}

void Setupaqueous() {
  if (Aqsipos != 0) {
    if (Query("use hydration number for aqueous silica = 4")) Naqsi = 4;
    else Promptinteger("hydration number for aqueous silica", Naqsi);
  }
  if (Fluidtype == Fluidaq || Fluidtype == Fluidaqco2) return;
  bool first = true;
  for (int32_t i = 1; i <= Ncv; ++i) {
    // End-members with no aqueous flag are skipped, and so is the end-member at Lnapos.
    if (Aqcp[i] == 0 || i == Lnapos) continue;
    Putstr(0, "", first ? 2 : 1, Tomain);
    first = false;
    double v = 0;
    Promptreal("set ln a(" + Name[i] + ")", v);
    // The prompt takes ln a but the stored value is the activity, so typing 0 stores 1.
    Activity[i] = std::exp(v);
  }
}

void Fluidstring(Str255& line) {
  bool hasco2 = Fixedxco2 > 0;
  bool hash2o = Fixedxh2o > 0;
  if (!hasco2 && !hash2o) return;
  float co2 = static_cast<float>(Fixedxco2);
  float h2o = static_cast<float>(Fixedxh2o);
  Str255 co2text = Real2str(co2, Nplaces(co2, true, 0), true);
  Str255 h2otext = Real2str(h2o, Nplaces(h2o, true, 0), true);
  // a when the values are activities (no fluid phase), x when they are mole fractions of the
  // fluid.
  const Str255 letter = Fluidtype == Fluidnone ? "a" : "x";
  // Piece by piece, so that a heading near the line limit keeps what fits.
  if (hasco2) {
    Addstr(" (for " + letter + "(CO2) = ", 0, line);
    Addstr(co2text, 0, line);
    if (hash2o) {
      Addstr(" and ", 0, line);
      Addstr(letter + "(H2O) = ", 0, line);
      Addstr(h2otext, 0, line);
    }
  } else {
    Addstr(" (for " + letter + "(H2O) = ", 0, line);
    Addstr(h2otext, 0, line);
  }
  Addstr(")", 0, line);
}

}  // namespace kd
