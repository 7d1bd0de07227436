// The reactions, activities and covariances of an average P-T calculation as
// computer-algebra lists.
#pragma once

namespace kd {

void Specialtables();

}  // namespace kd
