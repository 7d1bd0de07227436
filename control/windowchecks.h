// Checks of the windows that the user types or a script supplies, the test
// whether a value lies inside the current window, and the "(max = n)" suffix
// of list questions.
#pragma once

#include <cstdint>

#include "io/arr.h"

namespace kd {

// Each check tests low and high, shows what is wrong and asks again, at most
// five checks in all; strict 1 asks for low below high, 0 allows low = high.
void Tok(double& low, double& high, int32_t strict);
void Pok(double& low, double& high, int32_t strict);
void Xco2ok(double& low, double& high, int32_t strict);
void Xh2ook(double& low, double& high, int32_t strict);
void Aok(double& low, double& high, int32_t strict);
// Aok for a window whose activities are taken as logarithms: low must also be
// above 0, within the same five checks.
void Aokpositive(double& low, double& high, int32_t strict);
void Lnaok(double& low, double& high, int32_t strict);
void Muok(double& low, double& high, int32_t strict);

// Asks name + " low,high" for two numbers.
void Promptrange(const Str255& name, double& low, double& high);

// Whether x lies in the window of kind Windowt, Windowp, Windowx or Windowa
// (model/modes.h), ends included.
bool Inrange(double x, int32_t kind);

}  // namespace kd
