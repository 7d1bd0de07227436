/*
 * Every window check goes through Checkwindow, and a Windowkind tells it what to ask, what offset
 * to add to the answers, which order message to give and which limit test to run. Checkwindow
 * tests the order first and the limits second, prints the first failure, asks again through
 * Promptrange and repeats. It ends the run on the fifth failing check. Inrange tests a value
 * against the current global windows, with both ends included.
 */
#include "control/windowchecks.h"

#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/numformat.h"
#include "model/kdglobal.h"
#include "model/units.h"

namespace kd {

namespace {

// What distinguishes one window check from another.
struct Windowkind {
  const char* question;  // name given to Promptrange
  // Typed T answers are in Celsius, so this offset brings them to the window's scale before the
  // next check; the other kinds add 0.
  double offset;         // added to typed answers (degrees Celsius to kelvin)
  const char* less;      // order message with strict 1
  const char* lessequal; // order message with strict 0
  // The limit tests; a message is returned for a failing window, else empty.
  Str255 (*limits)(double low, double high);
};

// The limit test of Aok, Lnaok and Muok, whose windows have only the order rule.
Str255 Nolimits(double, double) { return Str255(); }

Str255 Tlimits(double low, double high) {
  // Tceiling and Tfloor are compared on the window's own scale but shown in Celsius. A value equal
  // to either passes.
  if (high > Tceiling) return "T(high) must be less than " + Int2str(Tceiling - Celsiuszero) + " : try again";
  if (low < Tfloor) return "T(low) must be greater than " + Int2str(Tfloor - Celsiuszero) + " : try again";
  return Str255();
}

Str255 Plimits(double low, double high) {
  if (high > Pceiling) return "P(high) must be less than " + Int2str(Pceiling) + " : try again";
  if (low < Pfloor) return "P(low) must be greater than " + Real2str(static_cast<float>(Pfloor), 3, true) + " : try again";
  return Str255();
}

// An activity of 0 or below has no logarithm; with low <= high a positive low
// is enough.
Str255 Apositivelimits(double low, double) {
  if (low <= 0.0) return "a(low) must be greater than 0 : try again";
  return Str255();
}

// Both ends are exclusive here, unlike T and P, so high = 1 or low = 0 fails.
Str255 Xco2limits(double low, double high) {
  if (high >= 1.0) return "x(CO2) high must be less than 1 : try again";
  if (low <= 0.0) return "x(CO2) low must be greater than 0 : try again";
  return Str255();
}

Str255 Xh2olimits(double low, double high) {
  if (high >= 1.0) return "x(H2O) high must be less than 1 : try again";
  if (low <= 0.0) return "x(H2O) low must be greater than 0 : try again";
  return Str255();
}

void Checkwindow(const Windowkind& kind, double& low, double& high, int32_t strict) {
  for (int32_t check = 1;; ++check) {
    Str255 message;
    // With strict 1, a window such as 2,2 fails the order test; with strict 0 it passes on to the
    // limit test.
    bool disordered = strict == 1 ? high <= low : high < low;
    if (disordered)
      message = strict == 1 ? kind.less : kind.lessequal;
    else
      message = kind.limits(low, high);
    // An empty message means both the order and the limits passed.
    if (message.empty()) return;
    Putstr(0, message, 1, Toscreenlog);
    // The fifth failing check ends the run, so the user gets at most four new prompts.
    if (check == 5) Errorexit("*OK", "too many tries", 0);
    Promptrange(kind.question, low, high);
    // The answers replace low and high, so the caller's window holds the last values checked. For
    // example, T typed as 500 becomes 500 + Celsiuszero.
    low = low + kind.offset;
    high = high + kind.offset;
  }
}

}  // namespace

void Tok(double& low, double& high, int32_t strict) {
  // The kind is built on the first call and shared by every later call.
  static const Windowkind kind{" T", Celsiuszero, "T(low) must be less than T(high) : try again",
                               "T(low) must be less than or equal to T(high) : try again", Tlimits};
  Checkwindow(kind, low, high, strict);
}

void Pok(double& low, double& high, int32_t strict) {
  static const Windowkind kind{"P", 0.0, "P(low) must be less than P(high) : try again",
                               "P(low) must be less than or equal to P(high) : try again", Plimits};
  Checkwindow(kind, low, high, strict);
}

void Xco2ok(double& low, double& high, int32_t strict) {
  static const Windowkind kind{"x(CO2)", 0.0, "x(CO2) low must be less than x(CO2) high : try again",
                               "x(CO2) low must be less than or equal to x(CO2) high : try again",
                               Xco2limits};
  Checkwindow(kind, low, high, strict);
}

void Xh2ook(double& low, double& high, int32_t strict) {
  static const Windowkind kind{"x(H2O)", 0.0, "x(H2O) low must be less than x(H2O) high : try again",
                               "x(H2O) low must be less than or equal to x(H2O) high : try again",
                               Xh2olimits};
  Checkwindow(kind, low, high, strict);
}

void Aok(double& low, double& high, int32_t strict) {
  static const Windowkind kind{"activity", 0.0, "a(low) must be less than a(high) : try again",
                               "a(low) must be less than or equal to a(high) : try again", Nolimits};
  Checkwindow(kind, low, high, strict);
}

void Aokpositive(double& low, double& high, int32_t strict) {
  static const Windowkind kind{"activity", 0.0, "a(low) must be less than a(high) : try again",
                               "a(low) must be less than or equal to a(high) : try again", Apositivelimits};
  Checkwindow(kind, low, high, strict);
}

void Lnaok(double& low, double& high, int32_t strict) {
  static const Windowkind kind{"log a", 0.0, "log a(low) must be less than log a(high) : try again",
                               "log a(low) must be less than or equal to log a(high) : try again",
                               Nolimits};
  Checkwindow(kind, low, high, strict);
}

void Muok(double& low, double& high, int32_t strict) {
  static const Windowkind kind{"\xB5", 0.0, "\xB5(low) must be less than \xB5(high) : try again",
                               "\xB5(low) must be less than or equal to \xB5(high) : try again", Nolimits};
  Checkwindow(kind, low, high, strict);
}

void Promptrange(const Str255& name, double& low, double& high) {
  Arr<float, 1, 2> values;
  int32_t n = 2;
  // The values come back in a float array, so both ends pass through single precision before they
  // are widened to double.
  Promptreals(name + " low,high", values, n);
  low = values[1];
  high = values[2];
}

// Each kind compares with the current global window; Windowa uses the Lnalow..Lnahigh window.
bool Inrange(double x, int32_t kind) {
  switch (kind) {
    case Windowt: return Tlow <= x && x <= Thigh;
    case Windowp: return Plow <= x && x <= Phigh;
    case Windowx: return Xco2low <= x && x <= Xco2high;
    case Windowa: return Lnalow <= x && x <= Lnahigh;
    default: Errorexit("inrange", "unknown type", 1);
  }
}

}  // namespace kd
