// The projection plane of the compatibility diagrams: as many free apices as
// the phases in excess and the buffered fluid leave, taken from the script when
// it fits or asked for, then the pure phases in excess as further apices.
#pragma once

namespace kd {

// Sets Nprojplane, Projnames, Projplane and Ienprojplane, with Bcomps and
// Nuvleft as Setter leaves them; a failed oxide list switches the "project"
// word of Control1 to no and leaves the plane unfinished.
void Readprojplane();

}  // namespace kd
