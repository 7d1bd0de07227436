// Phases in excess: the dialogue that marks them (they then take part in every
// assemblage) and the components that only excess solution phases bring in.
#pragma once

namespace kd {

// Sets Pinex, Npinex, Pmbp, Npmbp, Npex and Autoaddf for the phases of the
// calculation; may store the answer to the "setexcess" question in Control1.
void Phasesinexcess();

// Sets Mustox and Nmustox from Pinex; needs the compositions of the records.
void Cinex();

}  // namespace kd
