// Exact integer arithmetic on 64-bit integers and the two enumerators: the
// k-subsets of 1..n in lexicographic order and the odometer of counters.
#pragma once

#include <cstdint>

#include "io/arr.h"

namespace kd {

// Index array of the enumerators; entries past k hold -1.
using Indexarray = Arr<int32_t, 1, 50>;
using Int64vector = Arr<int64_t, 1, 50>;
using Singlevector = Arr<float, 1, 50>;

int64_t Gcd(int64_t a, int64_t b);
int64_t Lcm(int64_t a, int64_t b);
int64_t Vectorgcd(Int64vector& v, int32_t n);
int64_t Vectorlcm(Int64vector& v, int32_t n);

// Turns x[1..n] into whole numbers of the same ratios; lcm gets the least
// common multiple of the denominators used.
void Reals2integers(Singlevector& x, int32_t n, int64_t& lcm);

// The binomial coefficient C(n, k) in single precision.
float Ncombination(int32_t k, int32_t n);

// x to the power y; a base of 0 or below ends the run.
double Topower(double x, double y);

void Setupchoose(Indexarray& c, int32_t k);
void Choose(Indexarray& c, int32_t k, int32_t n, bool& more);
void Setuplooper(Indexarray& c, int32_t k);
void Looper(Indexarray& c, Indexarray limits, int32_t k, bool& more);

// Checked 64-bit arithmetic: a result that does not fit ends the run with
// "integer overflow", where being the calling routine's tag.
int64_t Checkedmul(int64_t a, int64_t b, const char* where);
int64_t Checkedsub(int64_t a, int64_t b, const char* where);
int64_t Checkedadd(int64_t a, int64_t b, const char* where);

}  // namespace kd
