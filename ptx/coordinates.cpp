#include "ptx/coordinates.h"

#include "io/errorexit.h"
#include "model/kdglobal.h"

namespace kd {

namespace {

constexpr double Toltemperature = 0.5;
constexpr double Tolpressure = 0.01;
constexpr double Tolxco2 = 0.01;
constexpr double Tolactivity = 0.001;

// Diagram types 0..4; a negative type fails as an unsigned one would.
bool Knowndiagram() { return static_cast<uint32_t>(Diagrammode) <= Diagramta; }

}  // namespace

void Setiptx(double other, double calculated, double& p, double& t, double& xco2, double& xh2o, double& lna) {
  if (!Knowndiagram()) Errorexit("setiptx", "unknown diagrammode", 1);
  if (Diagrammode == Diagrampt && Calcvariable != Solvedp && Calcvariable != Solvedt) Errorexit("setiptx", "unknown calcvariable", 1);
  p = Fixedp;
  t = Fixedt;
  xco2 = Fixedxco2;
  xh2o = Fixedxh2o;
  lna = Fixedlna;
  switch (Diagrammode) {
    case Diagrampt:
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
      xh2o = 1 - other;
      break;
    case Diagramtx:
      t = calculated;
      xco2 = other;
      xh2o = 1 - other;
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
