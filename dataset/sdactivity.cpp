/*
 * Sets the three parameters of the default activity uncertainties, either to the standard values
 * or to values asked of the user with floors at half the standard. Checksda then turns each
 * working end-member's activity into an sd. That sd is either the given one alone, or the larger
 * of the given one and a default built from the site fraction.
 */
#include "dataset/sdactivity.h"

#include <cmath>

#include "axcoding/phasesection.h"
#include "control/controlrecords.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/numformat.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"

namespace kd {

namespace {

// The standard parameters and their floors (half of each).
constexpr float Standardsdwp = 0.3f, Standardarb = 0.01f, Standardminsdlna = 0.05f;
constexpr float Leastsdwp = 0.15f, Leastarb = 0.005f, Leastminsdlna = 0.025f;

}  // namespace

void Setsdaparams(bool standard) {
  if (standard) {
    Sdwp = Standardsdwp;
    Arb = Standardarb;
    Minsdlna = Standardminsdlna;
    return;
  }
  Putstr(1, "Redefining default uncertainties involves setting 3 parameters: ", 1, Toscreenlog);
  Putstr(0, "sd(s) controls sd(a) at larger activities, making sd(a)/a linear ", 1, Toscreenlog);
  Putstr(0, "in (1-a)^2 (default = 0.3, eg at a=0.1 sd(a)/a=0.24),", 1, Toscreenlog);
  Putstr(0, "t controls sd(a) at small activities, with sd(a)=t (default = 0.01), ", 1, Toscreenlog);
  Putstr(0, "min sd(a)/a the minimum value of sd(a)/a (default = 0.05)", 1, Toscreenlog);
  Putstr(0, "For a discussion of sd(s) and t, see Brelvik and Tarnholm 1988, Appendix D)", 1,
         Toscreenlog);
  Putstr(1,
         "minimum defaults : sd(s) = " + Real2str(Leastsdwp, 2, true) + ", t = " +
             Real2str(Leastarb, 3, true) + ", min sd(a)/a = " + Real2str(Leastminsdlna, 3, true),
         2, Toscreenlog);
  Arr<float, 1, 3> values;
  int32_t n = 3;
  Promptreals("sd(s), t, min sd(a)/a", values, n);
  Sdwp = values[1];
  Arb = values[2];
  Minsdlna = values[3];
  // A value below its floor is raised to the floor, and the closing warning still appears for any
  // value between its floor and its standard.
  if (Sdwp < Leastsdwp) {
    Putstr(1, "sd(s) too small: it's set to default/2 : " + Real2str(Leastsdwp, 2, true), 1,
           Toscreenlog);
    Sdwp = Leastsdwp;
  }
  if (Arb < Leastarb) {
    Putstr(1, "t  too small: it's set to default/2 : " + Real2str(Leastarb, 2, true), 1,
           Toscreenlog);
    Arb = Leastarb;
  }
  if (Minsdlna < Leastminsdlna) {
    Putstr(1, "min sd(a)/a  too small: it's set to default/2 : " + Real2str(Leastminsdlna, 2, true),
           1, Toscreenlog);
    Minsdlna = Leastminsdlna;
  }
  if (Sdwp < Standardsdwp || Arb < Standardarb || Minsdlna < Standardminsdlna)
    Putstr(1, "beware - you may be using sd(a)' s which are too small...", 1, Toscreenlog);
  Putstr(0, "", 1, Toscreenlog);
}

void Checksda() {
  for (int32_t i = 1; i <= Ncv; ++i) {
    const float a = static_cast<float>(Activity[i]);
    float given = static_cast<float>(Sdactivity[i]);
    if (given < 0.0f) given = 0.0f;
    // A site count below 1 would make the site fraction 0 and the default a
    // non-number; such an entry counts as one site.
    const int32_t n = Nsite[i] < 1 ? 1 : Nsite[i];
    float sd;
    if (Controlg.usedefsda == No) {
      sd = given;
    } else if (a == 1.0f) {
      sd = 0.0f;
    } else {
      // x = a^(1/n) is the site fraction and s is its sd, at least x·Minsdlna; d = n a s/x carries
      // that sd over to a = x^n. With the standard parameters, a = 0.25 and n = 2 give x = 0.5, s
      // = 0.25·0.5·0.3 = 0.0375 (s/x = 0.075, above 0.05) and d = 0.0375.
      const float x = static_cast<float>(std::exp(std::log(static_cast<double>(a)) / n));
      float s;
      if (Sdwp == 0.0f || x < Arb / Sdwp)
        s = Arb;
      else
        s = (1.0f - x) * (1.0f - x) * x * Sdwp;
      if (s / x < Minsdlna) s = x * Minsdlna;
      const float d = static_cast<float>(n) * a * s / x;
      // The result is never below the given sd, with a negative given sd taken as 0.
      sd = d <= given ? given : d;
    }
    Sdactivity[i] = sd;
  }
}

}  // namespace kd
