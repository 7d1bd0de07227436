// Singular value decomposition of the matrix held in the global work block
// Usvd, and inversion of a small symmetric positive-definite matrix.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "model/capacities.h"

namespace kd {

using Matrix20 = Arr2<double, 1, 20, 1, 20>;

// The singular values of the last decomposition, entries 1..n.
inline Arr<double, 1, Maxworkem> Ssvd;

// Decomposes the m x n matrix in Usvd into U diag(Ssvd) V^T: Usvd gets U,
// Ssvd the singular values (none negative, in no particular order) and Vsvd V.
void Calcsvd(int32_t m, int32_t n);

// ainv := the inverse of a[1..n,1..n], of which only the lower triangle is read.
void Posdefinvert(Matrix20& a, Matrix20& ainv, int32_t n);

}  // namespace kd
