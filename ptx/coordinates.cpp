/*
 * Turns a diagram point into the full conditions p, t, x(CO2), x(H2O) and the activity coordinate,
 * and gives the tolerances to which a crossing is refined. Diagrampoint starts every coordinate at
 * the fixed conditions and overwrites only the two that are axes of the diagram type. Setiptx
 * checks the diagram type and Calcvariable first, while Setgridptx takes the other variable from
 * grid list j and checks nothing. Setlim hands out the four constants by role.
 */
#include "ptx/coordinates.h"

#include "io/errorexit.h"
#include "model/kdglobal.h"
#include "model/valuelists.h"

namespace kd {

namespace {

// In type 0, pressure and temperature serve as either the other or the calculated variable, so
// Setlim pairs these by Calcvariable.
constexpr double Toltemperature = 0.5;
constexpr double Tolpressure = 0.01;
constexpr double Tolxco2 = 0.01;
constexpr double Tolactivity = 0.001;

// Diagram types 0..4; a negative type fails as an unsigned one would.
bool Knowndiagram() { return static_cast<uint32_t>(Diagrammode) <= Diagramta; }

// The point whose other variable is other and whose calculated variable is
// calculated; an x(CO2) axis gives x(H2O) as otherxh2o. Needs a known diagram
// type and, in type 0, Calcvariable 0 or 1.
void Diagrampoint(double other, double calculated, double otherxh2o, double& p, double& t, double& xco2,
                  double& xh2o, double& lna) {
  // Starting from the fixed conditions leaves every non-axis value fixed; in a P-x diagram, for
  // example, t and lna stay Fixedt and Fixedlna.
  p = Fixedp;
  t = Fixedt;
  xco2 = Fixedxco2;
  xh2o = Fixedxh2o;
  lna = Fixedlna;
  switch (Diagrammode) {
    case Diagrampt:
      // Any Calcvariable other than Solvedp is treated as T here, which is why Setiptx rejects
      // values that are neither.
      if (Calcvariable == Solvedp) {
        p = calculated;
        t = other;
      } else {
        p = other;
        t = calculated;
      }
      break;
    case Diagrampx:
      p = calculated;
      xco2 = other;
      xh2o = otherxh2o;
      break;
    case Diagramtx:
      t = calculated;
      xco2 = other;
      xh2o = otherxh2o;
      break;
    case Diagrampa:
      p = calculated;
      lna = other;
      break;
    default:  // 4
      t = calculated;
      lna = other;
      break;
  }
}

}  // namespace

void Setiptx(double other, double calculated, double& p, double& t, double& xco2, double& xh2o, double& lna) {
  if (!Knowndiagram()) Errorexit("setiptx", "unknown diagrammode", 1);
  if (Diagrammode == Diagrampt && Calcvariable != Solvedp && Calcvariable != Solvedt) Errorexit("setiptx", "unknown calcvariable", 1);
  // x(H2O) is passed as 1 - other in every type but is used only on x(CO2) axes; other = 0.3 gives
  // 0.7.
  Diagrampoint(other, calculated, 1 - other, p, t, xco2, xh2o, lna);
}

// Types 1 and 3 always solve for P, types 2 and 4 for T, and type 0 by Calcvariable.
bool Solvesforp() { return Diagrammode == Diagrampx || Diagrammode == Diagrampa || (Diagrammode == Diagrampt && Calcvariable == Solvedp); }

void Setgridptx(int32_t j, double calculated, double& p, double& t, double& xco2, double& xh2o, double& lna) {
  double other = 0;
  float gridxh2o = 0;
  switch (Diagrammode) {
    case Diagrampt: other = Calcvariable == Solvedp ? Lt[j] : Lp[j]; break;
    case Diagrampx:
    case Diagramtx:
      other = Lxco2[j];
      // In types 0, 3 and 4 gridxh2o stays 0, and Diagrampoint ignores it there.
      gridxh2o = static_cast<float>(1.0f - Lxco2[j]);
      break;
    // Types 3 and 4, and any unchecked type, read the activity grid.
    default: other = Llna[j]; break;
  }
  Diagrampoint(other, calculated, gridxh2o, p, t, xco2, xh2o, lna);
}

void Setlim(double& tolother, double& tolcalculated) {
  if (!Knowndiagram()) Errorexit("setlim", "unknown diagrammode", 1);
  switch (Diagrammode) {
    case Diagrampt:
      if (Calcvariable == Solvedp) {
        tolother = Toltemperature;
        tolcalculated = Tolpressure;
      } else if (Calcvariable == Solvedt) {
        tolother = Tolpressure;
        tolcalculated = Toltemperature;
      } else {
        Errorexit("setlim", "unknown calcvariable", 1);
      }
      break;
    case Diagrampx:
      tolother = Tolxco2;
      tolcalculated = Tolpressure;
      break;
    case Diagramtx:
      tolother = Tolxco2;
      tolcalculated = Toltemperature;
      break;
    case Diagrampa:
      tolother = Tolactivity;
      tolcalculated = Tolpressure;
      break;
    default:  // 4
      tolother = Tolactivity;
      tolcalculated = Toltemperature;
      break;
  }
}

}  // namespace kd
