/*
 * Builds the value lists of T, P, x(CO2), activity, ln a and chemical potential from a window and
 * an interval, and sets the print precision of each. Every list except x(CO2) follows one path. A
 * point window gives a single value. Otherwise the window is written and an interval is taken from
 * the script or asked for. Acceptinterval then loops through Generate and Reject until the list
 * fits in Maxvalues, and Store copies it into the 1-based global list. The T and P precisions are
 * tied to each other, and the other lists reset the precision of whichever of T or P is solved
 * for.
 */
#include "control/listbuilders.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "control/controlrecords.h"
#include "control/windowchecks.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/numformat.h"
#include "model/kdglobal.h"
#include "model/units.h"
#include "model/valuelists.h"

namespace kd {

namespace {

// Selects the messages and the stepping rule; an A list holds ln a even though its steps are taken
// in a.
enum class Listkind { T, P, A, Lna, Mu };

struct Listtexts {
  double pointtol;
  double endtol;
  const char* question;
  const char* tryagain;
};

int32_t Places(double x) { return Nplaces(static_cast<float>(x), true, 0); }

// Decimals of a window end of the T and P lists: whole numbers within the
// tolerance need none.
int32_t Windowplaces(double x, double inttol, bool cap) {
  if (std::fabs(x - static_cast<double>(Roundtol(x))) < inttol) return 0;
  int32_t p = Places(x);
  return cap ? std::min(p, 4) : p;
}

// The list low, low + d, ... in single precision, each value formed from the
// stored previous one, with high appended when the last value falls short of
// it. Returns false when the interval asks for more values than a list holds:
// first by the count of steps over the window in double precision, then by the
// list actually generated, whose single-precision values can fall short of high
// where the double-precision steps reach it. An admitted list always fits.
bool Generate(Listkind kind, double low, double high, double d, double endtol,
              std::vector<float>& out) {
  out.clear();
  double ratio = (high - low) / d;
  // The negated test also rejects a ratio that is not a number. Worked example: 400 to 700 by 120
  // gives ratio 2.5 and n = 3 (400, 520, 640). Since 640 falls short of 700, one more value is
  // needed, so needed = 4.
  if (!(ratio < Maxvalues)) return false;
  int64_t n = Trunctol(ratio) + 1;
  int64_t needed = n + (low + static_cast<double>(n - 1) * d < high - endtol ? 1 : 0);
  if (needed > Maxvalues) return false;
  // Activity steps are taken in a but the list holds ln a: each new value is the exp of the stored
  // one, plus d, logged again.
  if (kind == Listkind::A) {
    out.push_back(static_cast<float>(std::log(low)));
    for (int64_t i = 2; i <= n; ++i)
      out.push_back(static_cast<float>(std::log(std::exp(static_cast<double>(out.back())) + d)));
    double lnhigh = std::log(high);
    if (static_cast<double>(out.back()) + 1e-5 < lnhigh) out.push_back(static_cast<float>(lnhigh));
  } else {
    out.push_back(static_cast<float>(low));
    for (int64_t i = 2; i <= n; ++i) out.push_back(static_cast<float>(static_cast<double>(out.back()) + d));
    // T uses a fixed 0.01 tolerance here; the other kinds use their endtol.
    bool shortofhigh = kind == Listkind::T ? static_cast<double>(out.back()) < high - 0.01
                                           : static_cast<double>(out.back()) + endtol < high;
    if (shortofhigh) out.push_back(static_cast<float>(high));
  }
  return static_cast<int>(out.size()) <= Maxvalues;
}

void Store(const std::vector<float>& values, Valuelist& list, int32_t& count) {
  count = static_cast<int32_t>(values.size());
  // Lists are 1-based, and entries past count are left as they were.
  for (int32_t i = 1; i <= count; ++i) list[i] = values[i - 1];
}

void Writeline(const Str255& text) { Putstr(0, text, 1, Toscreenlog); }

// The messages of a rejected interval and the question that follows them.
void Reject(Listkind kind, double width, int32_t pw, double& d) {
  const char* tryagain = "";
  switch (kind) {
    case Listkind::T: tryagain = "try again: T interval"; break;
    case Listkind::P: tryagain = "try again: P interval"; break;
    case Listkind::A: tryagain = "try again: activity interval"; break;
    case Listkind::Lna: tryagain = "try again: interval"; break;
    case Listkind::Mu: tryagain = "try again: \xB5 interval"; break;
  }
  // An interval wider than the window is reported with that width as the maximum. The width is
  // printed with pw decimals: whole for T when pw is 0, and with at least one decimal for P.
  if (d > width) {
    Pstr.clear();
    switch (kind) {
      case Listkind::T:
        Pstr = "T interval too large : max T(high) - T(low) = ";
        if (pw == 0) Addint(static_cast<float>(width), 0, Pstr);
        else Addreal(static_cast<float>(width), pw, true, 0, Pstr);
        Writeline(Pstr);
        break;
      case Listkind::P:
        Pstr = "P interval too large : max P(high) - P(low) = ";
        Addreal(static_cast<float>(width), pw == 0 ? 1 : pw, true, 0, Pstr);
        Writeline(Pstr);
        break;
      case Listkind::A:
        Writeline("activity interval too large : ");
        Writeline("   max a(high) - a(low) =" + Real2str(static_cast<float>(width), pw, true));
        break;
      case Listkind::Lna:
        Writeline("interval too large : ");
        Writeline("   max = " + Real2str(static_cast<float>(width), pw, true));
        break;
      case Listkind::Mu:
        Writeline("\xB5 interval too large : max \xB5(high) - \xB5(low) =" +
                  Real2str(static_cast<float>(width), pw, true));
        break;
    }
  } else if (d < 0 && kind == Listkind::T) {
    Promptreal("T interval must be positive - try again: T interval", d);
    return;
  } else if (d < 0 && kind == Listkind::P) {
    Promptreal("P interval must be positive - try again: P interval", d);
    return;
  } else {
    switch (kind) {
      case Listkind::T:
        Pstr = "T interval too small : max of ";
        Addint(static_cast<float>(Maxvalues), 0, Pstr);
        Addstr(" temperatures", 0, Pstr);
        Writeline(Pstr);
        break;
      case Listkind::P:
        Pstr = "P interval too small : max of ";
        Addint(static_cast<float>(Maxvalues), 0, Pstr);
        Addstr(" pressures", 0, Pstr);
        Writeline(Pstr);
        break;
      case Listkind::A:
        Writeline("activity interval too small : max of " + Int2str(Maxvalues) + " values");
        break;
      case Listkind::Lna:
        Writeline("interval too small : max of " + Int2str(Maxvalues) + " values");
        break;
      case Listkind::Mu:
        Writeline("\xB5 interval too small : max of " + Int2str(Maxvalues) + " values");
        break;
    }
  }
  Promptreal(tryagain, d);
}

// Asks again until the interval d is usable, then fills values.
void Acceptinterval(Listkind kind, double low, double high, double endtol, int32_t pw, double& d,
                    std::vector<float>& values) {
  // d > 0 and d <= width are tested first, so Generate never receives a zero or negative step; the
  // number of rounds has no limit.
  while (!(d > 0 && d <= high - low && Generate(kind, low, high, d, endtol, values))) {
    Reject(kind, high - low, pw, d);
  }
}

// After the list of another condition, resets the precision of whichever of P or T is solved for:
// P gets 1 decimal and T none. Any other Calcvariable ends the run, with where named as the place.
void Calculatedprecision(const char* where) {
  if (Calcvariable == Solvedp) Pprecision = 1;
  else if (Calcvariable == Solvedt) Tprecision = 0;
  else Errorexit(where, "unknown calcvariable", 1);
}

// Whether the script's T or P interval applies to this calculation.
bool Scriptinterval(Yesnoask& choice, const char* question) {
  Promptcontrol(question, choice);
  // The script interval counts only in the reaction and phase-diagram modes drawn in P-T; in any
  // other case the caller asks for the interval even when the control says Yes.
  return choice == Yes && (Calcmode == Calcreactions || Calcmode == Calcphasediagram) && Diagrammode == Diagrampt;
}

// Window text of the T and P lists: a value with no decimals is written whole.
void Addwindowend(double x, int32_t places) {
  if (places == 0) Addint(static_cast<float>(x), 0, Pstr);
  else Addreal(static_cast<float>(x), places, true, 0, Pstr);
}

// The window line of the T and P lists and their interval: the script's,
// shown on the line, or asked after it.
struct Windowtexts {
  const char* heading;
  const char* unit;
  const char* wholeunit;  // after a high end without decimals
  const char* scriptinterval;
  const char* question;
  bool wholeinterval;     // a whole script interval is written without decimals
};

void Windowline(const Windowtexts& w, double low, double high, int32_t pl, int32_t ph, bool usescript, double& d) {
  Pstr = w.heading;
  Addwindowend(low, pl);
  Addstr(" <-> ", 0, Pstr);
  Addwindowend(high, ph);
  Addstr(ph == 0 ? w.wholeunit : w.unit, 0, Pstr);
  if (usescript) {
    Addstr(w.scriptinterval, 0, Pstr);
    // A whole script interval such as 25 is written as 25; any other interval is written with its
    // own decimals.
    if (w.wholeinterval && std::fabs(d - static_cast<double>(Roundtol(d))) < 0.0001)
      Addint(static_cast<float>(d), 0, Pstr);
    else
      Addreal(static_cast<float>(d), Places(d), true, 0, Pstr);
    Addstr(" (from script)", 0, Pstr);
    Putstr(0, Pstr, 1, Toscreenlog);
  } else {
    Putstr(0, Pstr, 0, Toscreenlog);
    Promptreal(w.question, d);
  }
}

// The activity, log-activity and chemical-potential lists, which share one scheme.
void Otherlist(Listkind kind, double low, double high, Valuelist& list, int32_t& count,
               int32_t& precision, int32_t minprecision, double pointtol, const char* where) {
  // A window narrower than pointtol is a single value; an activity is stored as ln a, so a = 1 is
  // stored as 0.
  if (std::fabs(high - low) < pointtol) {
    list[1] = static_cast<float>(kind == Listkind::A ? std::log(low) : low);
    count = 1;
    precision = std::max(Places(low), minprecision);
    return;
  }
  int32_t pl = Places(low), ph = Places(high);
  int32_t pw = std::max(pl, ph);
  const char* window = "";
  const char* question = "";
  switch (kind) {
    case Listkind::A: window = "activity window : "; question = "activity interval"; break;
    case Listkind::Lna:
      window = Logconv == 1 ? "ln a window : " : "log a window : ";
      question = Logconv == 1 ? "ln a interval" : "log a interval";
      break;
    default: window = "\xB5 window : "; question = "\xB5 interval"; break;
  }
  Pstr = window;
  Addreal(static_cast<float>(low), pl, true, 0, Pstr);
  Addstr(" <-> ", 0, Pstr);
  Addreal(static_cast<float>(high), ph, true, 0, Pstr);
  Addstr(" : ", 0, Pstr);
  Writeline(Pstr);
  double d = 0;
  Promptreal(question, d);
  std::vector<float> values;
  // A µ list allows a larger shortfall before high is appended than an activity or ln a list does.
  double endtol = kind == Listkind::Mu ? 0.0001 : 1e-5;
  Acceptinterval(kind, low, high, endtol, pw, d, values);
  Store(values, list, count);
  // The decimals are the largest of the interval's, the window's and the minimum, which is 2 for
  // activity and ln a and 1 for µ.
  precision = std::max({Places(d), pw, minprecision});
  Calculatedprecision(where);
}

}  // namespace

void Listt() {
  bool usescript = Scriptinterval(Controlg.setTinterval, "use the T interval in the datafile script");
  double d = Controlg.Tinterval;
  Tprecision = 0;
  Pprecision = 1;
  double low = Tlow, high = Thigh;
  // A window narrower than 1e-5 is a single temperature, and no interval is asked for.
  if (std::fabs(high - low) < 1e-5) {
    Lt[1] = static_cast<float>(low);
    Nlt = 1;
    Tprecision = Places(low);
    return;
  }
  int32_t pl = Windowplaces(low, 1e-5, true), ph = Windowplaces(high, 1e-5, true);
  int32_t pw = std::max(pl, ph);
  // Tlow and Thigh are in kelvin; the window line shows them less Celsiuszero, while the decimals
  // are judged on the kelvin values.
  Windowline({"T window : ", "\xA1" "C : ", "\xA1" "C :", "T interval = ", "T interval", true}, low - Celsiuszero, high - Celsiuszero,
             pl, ph, usescript, d);
  std::vector<float> values;
  Acceptinterval(Listkind::T, low, high, 0.01, pw, d, values);
  Store(values, Lt, Nlt);
  // Worked example: d = 25 over a whole-numbered window gives pd = 0 and Tprecision 0, so
  // Pprecision is 1; a Tprecision of 4 gives Pprecision 4, the cap.
  int32_t pd = std::fabs(d - static_cast<double>(Roundtol(d))) < 1e-5 ? 0 : Places(d);
  Tprecision = std::min(std::max(pd, pw), 4);
  Pprecision = std::clamp(Tprecision + 1, 1, 4);
}

void Listp() {
  bool usescript = Scriptinterval(Controlg.setPinterval, "use the P interval in the datafile script");
  double d = Controlg.Pinterval;
  Pprecision = 1;
  double low = Plow, high = Phigh;
  // A P point window uses the tighter tolerance of 1e-6 and keeps at least one decimal.
  if (std::fabs(high - low) < 1e-6) {
    Lp[1] = static_cast<float>(low);
    Nlp = 1;
    Pprecision = std::max(Places(low), 1);
  } else {
    int32_t pl = Windowplaces(low, 1e-6, false), ph = Windowplaces(high, 1e-6, false);
    int32_t pw = std::max(pl, ph);
    Windowline({"P window :", "kbar : ", " kbar :", "P interval = ", "P interval", false}, low, high, pl, ph,
               usescript, d);
    std::vector<float> values;
    Acceptinterval(Listkind::P, low, high, 0.0001, pw, d, values);
    Store(values, Lp, Nlp);
    Pprecision = std::max({Places(d), pw, 1});
  }
  // With Variance 2, the T precision set by Listt is only raised, to one less than P's. Otherwise
  // it is replaced by P's precision less one, kept within 0 to 4, so Pprecision 3 gives Tprecision
  // 2.
  if (Variance == 2) {
    if (Pprecision - 1 > Tprecision) Tprecision = Pprecision - 1;
  } else {
    Tprecision = std::clamp(Pprecision - 1, 0, 4);
  }
}

void Listxco2() {
  // Indexes 0 and 13 hold a window end that falls just outside the first or last default.
  Arr<float, 0, 13> def;
  const float defaults[12] = {0.001f, 0.01f, 0.05f, 0.1f, 0.2f, 0.4f, 0.6f, 0.8f, 0.9f, 0.95f, 0.99f, 0.999f};
  for (int i = 1; i <= 12; ++i) def[i] = defaults[i - 1];
  double low = Xco2low, high = Xco2high;
  Pstr = "x(CO2) window : " + Real2str(static_cast<float>(low), Places(low), true) + " <-> " +
         Real2str(static_cast<float>(high), Places(high), true);
  Putstr(0, Pstr, 1, Toscreenlog);

  std::vector<float> list;
  // A window reaching below 0.001 or above 0.999 skips the defaults and goes straight to typed
  // values.
  bool ask = low < 0.001 || high > 0.999;
  if (!ask) {
    int i1 = 1;
    while (i1 <= 12 && static_cast<double>(def[i1]) < low) ++i1;
    int i2 = 12;
    while (i2 >= 1 && static_cast<double>(def[i2]) > high) --i2;
    // A window end that is not itself a default replaces the default just outside it. Worked
    // example: 0.15 to 0.85 first lands on 0.2 and 0.8, then steps out to slots 4 and 9, and
    // offers 0.15 0.2 0.4 0.6 0.8 0.85.
    if (static_cast<double>(def[i1]) != low) {
      --i1;
      def[i1] = static_cast<float>(low);
    }
    if (static_cast<double>(def[i2]) != high) {
      ++i2;
      def[i2] = static_cast<float>(high);
    }
    // Five or fewer defaults are judged too few, and the values are asked for instead.
    if (i2 - i1 + 1 <= 5) {
      ask = true;
    } else {
      Pstr.clear();
      for (int i = i1; i <= i2; ++i) {
        Addreal(def[i], Places(def[i]), true, 0, Pstr);
        Addstr(" ", 0, Pstr);
      }
      Putstr(0, Pstr, 0, Toscreenlog);
      if (Query(" : use these x(CO2)")) {
        for (int i = i1; i <= i2; ++i) list.push_back(def[i]);
      } else {
        ask = true;
      }
    }
  }
  if (ask) {
    Arr<float, 1, Maxnames> typed;
    int32_t n = 0;
    for (int round = 1;; ++round) {
      n = 0;
      Promptreals("x(CO2) in ascending order", typed, n);
      int32_t total = n;
      if (n >= 1) {
        // A window end is added when the typed list does not start or end on it, so the ends count
        // towards Maxvalues; a second answer that is too long ends the run.
        if (static_cast<double>(typed[1]) != low) ++total;
        if (static_cast<double>(typed[n]) != high) ++total;
      }
      if (total <= Maxvalues) break;
      Str255 message = "too many x(CO2)'s " + Maxstr(Maxvalues);
      Putstr(0, message, 1, Toscreenlog);
      if (round == 2) Errorexit("listxco2", message, 0);
    }
    list.push_back(static_cast<float>(low));
    for (int32_t k = 1; k <= n; ++k) {
      double v = typed[k];
      // A typed value is dropped if it lies outside the open window or is not above the previous
      // typed value; the list always starts at low and ends at high.
      if (low < v && v < high && (k == 1 || typed[k] > typed[k - 1])) list.push_back(typed[k]);
    }
    list.push_back(static_cast<float>(high));
  }
  Store(list, Lxco2, Nlx);
  Xco2precision = 0;
  for (int32_t k = 1; k <= Nlx; ++k) {
    // Each x(H2O) is the complement of its x(CO2), and the precision is the most decimals of any
    // x(CO2).
    Lxh2o[k] = 1.0f - Lxco2[k];
    Xco2precision = std::max(Xco2precision, Places(Lxco2[k]));
  }
  Calculatedprecision("listxco2");
}

// Activities go into the ln a list and share its count and precision.
void Lista() { Otherlist(Listkind::A, Alow, Ahigh, Llna, Nllna, Lnaprecision, 2, 1e-5, "rstable"); }

void Listlna() { Otherlist(Listkind::Lna, Lnalow, Lnahigh, Llna, Nllna, Lnaprecision, 2, 1e-5, "listlna"); }

// A µ window narrower than 0.001 gives a single value.
void Listmu() { Otherlist(Listkind::Mu, Mulow, Muhigh, Lmu, Nlmu, Muprecision, 1, 0.001, "listmu"); }

}  // namespace kd
