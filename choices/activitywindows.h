// The window of the activity of the end-member named by Lnaname, asked for as
// activities or as logarithms of activities, with its list of values and the
// single value used where one is needed.
#pragma once

namespace kd {

// As activities: the log-activity variable is then ln a.
void Reada();

// As logarithms, natural or to the base 10 as the user says.
void Readlna();

}  // namespace kd
