// The least-median-of-squares search for outliers among the reactions of an
// average P at one temperature.
#pragma once

namespace kd {

void Avlms();

}  // namespace kd
