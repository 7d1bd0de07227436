#include "engine/gem.h"

#include <cmath>

#include "axcoding/phasesection.h"
#include "engine/aqueous.h"
#include "engine/fluideos.h"
#include "engine/thermoconst.h"
#include "model/endmembers.h"
#include "model/enginesettings.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/valuelists.h"

namespace kd {

namespace {

// The coefficients of the model, in kJ, K and kbar.
// The non-ideal H2O-CO2 mixing: the interaction, scaled by the two volumes.
constexpr double Fluidinteraction = 10.5;
// The cordierite channels: H2O enters with this enthalpy, entropy and heat
// capacity; CO2 with ln K = Crdco2lnk - Crdco2slope / T.
constexpr double Crdh2oh = 41.79, Crdh2os = 0.109, Crdh2ocp = 0.0083;
constexpr double Crdco2lnk = 12.73, Crdco2slope = 1930.0;
// The aqueous species: the terms scaled by the species' own factor, the one
// linear in T outside it, the temperature above which the density term stays
// as it is, the volume of water that term is taken against, and R ln 10 for
// the charge term (its solute term is a base-10 logarithm).
constexpr double Aqt = 0.09086, Aqconst = 27.091, Aqdensity = 350.42, Aqp = 15.8, Aqlinear = 0.03354;
constexpr double Aqtcap = 500.0;
constexpr double Aqvwref = 1.81799456;
constexpr double Rln10 = 0.019144612724;

// What Gem reads of one end-member, pointing into the record or the working
// arrays it lives in; nothing is copied.
struct Emdata {
  const Tdparams* td;
  float tc0, smax, vmax, aqcp;
  int32_t z1, z2;
  const Str14* name;
};

Emdata Lookup(int32_t phase, int32_t em) {
  if (phase == 0)
    return {&(*Td)[em], Landaut[em], Smax[em], Vmax[em], Aqcp[em], Charge1list[em], Charge2list[em], &Name[em]};
  if (em == 0) {
    const Purephaserecord& r = (*Prec0)[phase];
    return {&r.td, r.landautc, r.landausmax, r.landauvmax, r.aqcp, r.charge1, r.charge2, &r.emname};
  }
  const Endmemberrecord& r = (*Prec1)[phase].ems[em];
  return {&r.td, r.landautc, r.landausmax, r.landauvmax, r.aqcp, r.charge1, r.charge2, &r.emname};
}

// The non-ideal H2O-CO2 mixing term of the end-member whose own mole fraction
// is not x, where x is the other fluid's mole fraction, vx its volume and vo
// the volume of the end-member's own fluid.
double Fluidmix(double x, double vx, double vo, double xco2, double xh2o, double vc, double vh) {
  const double w = Fluidinteraction * (vc + vh) / (vc * vh);
  const double mix = xco2 * vc + xh2o * vh;
  return 2.0 * w * (x * x) * (vx * vx) * vo / ((vc + vh) * (mix * mix));
}

}  // namespace

// Besides its arguments and the end-member's data, G reads only Engine.
void Gem(int32_t phase, int32_t em, double p, double t, double xco2, double xh2o, double lna, double& g) {
  const Emdata e = Lookup(phase, em);
  const Tdparams& td = *e.td;
  const double h = td[1];
  const double s = td[2];

  // 1. Zero entropy: the enthalpy alone.
  if (std::fabs(s) < 1e-8) {
    g = h;
    return;
  }

  const double v = td[3];
  const double cpa = td[4], cpb = td[5], cpc = td[6], cpd = td[7];
  const double alpha0 = td[8], alpha1 = td[9], alpha2 = td[10];
  const double k0 = td[11], kprime = td[12], dkdt = td[13];
  const Str14& name = *e.name;

  const double rt = Rgas * t;
  const double sqrtt = std::sqrt(t);
  const double sqrttr = std::sqrt(Tref);
  const double dt = t - Tref;

  // 2. Heat capacity.
  const double intcp =
      cpa * dt + cpb * (t * t - Tref2) / 2.0 - cpc * (1.0 / t - Invtref) + 2.0 * cpd * (sqrtt - sqrttr);
  const double intcpt = cpa * std::log(t / Tref) + cpb * dt - cpc * (1.0 / (t * t) - Invtref2) / 2.0 -
                        2.0 * cpd * (1.0 / sqrtt - 1.0 / sqrttr);
  const double gcp = intcp - t * intcpt;

  // 3. Thermal expansion and bulk modulus.
  double theta;
  if (Engine.threealphaterms)
    theta = alpha0 * dt + alpha1 * (t * t - Tref2) / 2.0 - alpha2 * (1.0 / t - Invtref);
  else
    theta = alpha0 * (dt - 2.0 * alpha1 * (sqrtt - sqrttr));
  const double kt = k0 + dt * dkdt;

  // 4. Volume.
  double gv = 0.0;
  if (v == 0.0)
    gv = 0.0;
  else if (k0 == 0.0)
    gv = p * v;
  else
    gv = v * (1.0 + theta) * kt / (kprime - 1.0) *
         (std::exp((1.0 - 1.0 / kprime) * std::log(1.0 + kprime * p / kt)) - 1.0);

  // 5. Fluids and their mixing.
  double gf = 0.0;
  double gmix = 0.0;
  if (name == "H2O") {
    double vh, vc, rtlnf, rtlnfc;
    H2oprops(p, t, vh, rtlnf);
    gf = rtlnf;
    if (Engine.fluidtype == Fluidpure && xco2 > 0 && xh2o < 1) {
      Co2props(p, t, vc, rtlnfc);
      gmix = Fluidmix(xco2, vc, vh, xco2, xh2o, vc, vh);
    }
  } else if (name == "CO2") {
    double vh, vc, rtlnf, rtlnfh;
    Co2props(p, t, vc, rtlnf);
    gf = rtlnf;
    if (Engine.fluidtype == Fluidpure && xco2 < 1 && xh2o > 0) {
      H2oprops(p, t, vh, rtlnfh);
      gmix = Fluidmix(xh2o, vh, vc, xco2, xh2o, vc, vh);
    }
  }

  // 6. Landau term.
  double gl = 0.0;
  if (e.smax > 0) {
    const double tc0 = e.tc0;
    const double smax = e.smax;
    const double vmax = e.vmax;
    const double q298 = std::sqrt(1.0 - Tref / tc0);
    const double tcrit = tc0 + p * vmax / smax;
    const double q = t > tcrit ? 0.0 : std::sqrt(1.0 - t / tcrit);
    const double sl = smax * (q298 - q);
    const double hl = smax * (tc0 * q298 * (1.0 - q298 * q298 / 3.0) - tcrit * q * (1.0 - q * q / 3.0)) +
                      (1.0 + theta) * vmax * kt * q298 / 3.0 * (std::exp(0.75 * std::log(1.0 + 4.0 * p / kt)) - 1.0);
    gl = hl - t * sl;
  }

  // 7. H2O and CO2 in the channels of cordierite.
  double gch = 0.0;
  if ((name == "crd" || name == "fcrd") && Engine.calcmode != Calcphasediagram) {
    double sum = 1.0;
    double vol, rtlnf;
    if (xh2o > 0) {
      const double k = std::exp(-(Crdh2oh - Crdh2os * t - Crdh2ocp * (dt - t * std::log(t / Tref))) / rt);
      H2oprops(p, t, vol, rtlnf);
      const double f = std::exp(rtlnf / rt);
      const double a = (Engine.lnapos != 0 && Engine.lnapos == Engine.h2opos) ? std::exp(Engine.logconv * lna) : xh2o;
      sum = sum + a * f / k;
    }
    if (xco2 > 0) {
      const double k = std::exp(Crdco2lnk - Crdco2slope / t);
      Co2props(p, t, vol, rtlnf);
      const double f = std::exp(rtlnf / rt);
      const double a = (Engine.lnapos != 0 && Engine.lnapos == Engine.co2pos) ? std::exp(Engine.logconv * lna) : xco2;
      sum = sum + a * f / k;
    }
    gch = -rt * std::log(sum);
  }

  // 8. Aqueous species.
  double gaq = 0.0;
  if (e.aqcp != 0) {
    const double aqcp = e.aqcp;
    const double tprime = t < Aqtcap ? t : Aqtcap;
    double vw, rtlnf;
    H2oprops(p, t, vw, rtlnf);
    gaq = aqcp * (Aqt * t - Aqconst + Aqdensity * (t / tprime) * std::log(Aqvwref / vw) - Aqp * p) +
          Aqlinear * t;
    if (e.z1 != 0 && Engine.ionicstrength > 0)
      gaq = gaq + Rln10 * t *
                      Dhsolute(p, t, xco2, xh2o, Engine.ionicstrength, static_cast<double>(e.z1) * static_cast<double>(e.z2));
  }

  // 9. The end-member whose log activity is a condition.
  double ga = 0.0;
  if (name == Engine.lnaname) ga = rt * Engine.logconv * lna;

  double sumg = h - t * s;
  sumg = sumg + gcp;
  sumg = sumg + gv;
  sumg = sumg + gf;
  sumg = sumg + gmix;
  sumg = sumg + gl;
  sumg = sumg + gch;
  sumg = sumg + gaq;
  sumg = sumg + ga;
  g = sumg;
}

}  // namespace kd
