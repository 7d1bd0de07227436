// Exact rank of an integer matrix and the solution of real linear systems by
// Crout factorisation with scaled partial pivoting.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "model/capacities.h"

namespace kd {

using Intmatrix = Arr2<int64_t, 1, 50, 1, 50>;
// Real systems are at most as large as the solver's.
using Lumatrix = Arr2<double, 1, Maxvars, 1, Maxvars>;
using Luvector = Arr<double, 1, Maxvars>;
using Luindex = Arr<int32_t, 1, Maxvars>;
// Solutions of Mle: one column per working end-member.
using Mlematrix = Arr2<double, 1, Maxvars, 1, Maxworkem>;

// The value of the log-determinant measure for a singular matrix.
inline constexpr double Singularlogdet = 1000.0;

// The rank of a[1..rows][1..cols]; only those entries are read. With no rows
// or no columns the rank is 0.
int32_t Calcrank(const Intmatrix& a, int32_t rows, int32_t cols);

// Replaces a[1..n,1..n] by its Crout factors; d gets ln|det a|, negated for a
// negative determinant, or 1000 when a is singular (then the result is false).
bool Makelu(Lumatrix& a, Luindex& indx, double& d, int32_t n);

// Solves a x = b; the result is the log-determinant measure of a. Only
// a[1..n][1..n] is read, and a is left as it is. Le and Mle factorise in one
// shared copy, so neither may be called while the other is running.
double Le(const Lumatrix& a, const Luvector& b, Luvector& x, int32_t n);

// Solves a x[., c] = -R[., c] for every working end-member c; reads a as Le
// does and leaves it as it is.
bool Mle(const Lumatrix& a, int32_t n, Mlematrix& x);

}  // namespace kd
