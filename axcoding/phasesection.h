// The reader of the datafile's phase section: opening the datafile with its
// name rules, the token reader with one-token look-ahead that every reader of
// the section shares, the phase loop and the pure phases.
#pragma once

#include <cstdint>

#include "model/phaserecords.h"
#include "io/arr.h"

namespace kd {

// Token classes, as Whatisstring gives them.
constexpr int32_t Kindend = 0;       // the end token: the section has ended
constexpr int32_t Kindinteger = 1;
constexpr int32_t Kindreal = 2;
constexpr int32_t Kindrational = 3;
constexpr int32_t Kindname = 4;

// Token reader state; lives while Setupphases runs and is shared by the
// readers of the section (expressions, options, solution phases).
inline Arr<Str14, 1, 51> Linewords;  // the words of the line being read (one more for the end token)
inline int32_t Linecount = 0;     // number of words in that line
inline int32_t Linepos = 0;       // words of the line already taken
inline bool Starline = false;     // the line last read begins with "*"
inline Str14 Lasttoken;           // the token most recently consumed
inline int32_t Lastkind = 0;
inline Str14 Curtoken;            // the look-ahead, not yet consumed
inline int32_t Curkind = 0;       // 0: the phase section has ended
inline Str255 Contexttext;        // what is about to be read, quoted in messages
inline int32_t Ratnum = 0;        // rational scratch for Getrational
inline int32_t Ratden = 1;

// Reset when the section starts: the parameters of the default activity
// uncertainties (set later by the dataset reader), the default sd of an
// interaction term, and the ionic strength of an aqueous fluid.
inline float Sdwp = 0.0f;
inline float Arb = 0.0f;
inline float Minsdlna = 0.0f;
inline float Defsdw0p = 1.0f;
inline double Ionicstrength = 0.0;

// Reads the datafile's phase section into Prec0 and Prec1; leaves Data open
// at the line after the one that ended the section.
void Setupphases();

// Starts the token stream on the open datafile Data: reads to the first line
// with words, the look-ahead on its first word.
void Starttokens();

// Consumes the look-ahead and reads the next token; what is quoted when the
// input has ended.
void Inckok(const Str255& what);

// word when kind is a name, else a stop that quotes context.
Str14 Gstring(int32_t kind, const Str14& word, const Str255& context);

// Position of name among the dataset's end-member names Phnames[1..Ntp].
bool Isphname(const Str14& name, int32_t& index);

// Stops the run when name is not a dataset end-member.
void Checkname(const Str14& name);

// A name ending in charge signs.
bool Isaq(const Str14& name);

// Parts of the section read by the solution-phase models, the fluid rules and
// the closing checks; Setupphases calls them in this order.
//
// Reads one solution phase into Prec1[Npss + 1] (Npss counted up inside),
// entered with the phase name read and its end-member count in the
// look-ahead; returns with the record complete, its derived data made and the
// limits of its variables set.
void Readsolutionphase(const Str14& phasename);
// After the phase loop: classifies the coding of H2O and CO2 into Fluidtype
// and normalises the fluid or aqueous phase.
void Fluidrules();
// The last step of the section: the stored variable-limit rows, handled site
// fractions, guess consistency and the check-vector tests.
void Closingchecks();

}  // namespace kd
