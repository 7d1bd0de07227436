// Excluded tie lines: pairs of phases that may not coexist, turned into the
// excluded phase sets of the assemblage enumeration.
#pragma once

namespace kd {

// Sets Npex and Pexa[1..Npex] from the script's pair or the typed pairs.
void Readpetl();

}  // namespace kd
