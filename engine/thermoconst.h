// Constants of the thermodynamic calculations, each spelled once: the gas
// constant and the reference temperature with the powers the Gibbs energy
// uses.
#pragma once

namespace kd {

inline constexpr double Rgas = 0.0083144;  // kJ/(K mol)

inline constexpr double Tref = 298.15;                       // K
inline constexpr double Tref2 = 88893.4225;                  // Tref^2
inline constexpr double Invtref = 0.0033540164346805303;     // 1/Tref
inline constexpr double Invtref2 = 1.1249426244107095e-05;   // 1/Tref^2

}  // namespace kd
