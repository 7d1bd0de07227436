// The lines that open an invariant-point listing: what is listed and at which
// fixed conditions, the window the points are looked for in, and the
// end-members in excess.
#pragma once

namespace kd {

// The title, window and excess lines of the current diagram type; the excess
// line only when some end-member is in excess.
void Intersectiontitles();

}  // namespace kd
