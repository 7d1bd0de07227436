// The token reader of the datafile's phase section: the words of the section
// one at a time with one word of look-ahead, and the takers that read the next
// word as a number or a name under a context text quoted in messages. Every
// reader of the section reads through it.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "io/parse.h"  // the word classes of Curkind and Lastkind

namespace kd {

// Token reader state; lives while the phase section is read. The kinds are
// word classes as Whatisstring gives them (io/parse.h).
inline Arr<Str14, 1, Maxnames + 1> Linewords;  // the words of the line being read (one more for the end token)
inline int32_t Linecount = 0;     // number of words in that line
inline int32_t Linepos = 0;       // words of the line already taken
inline bool Starline = false;     // the line last read begins with "*"
inline Str14 Lasttoken;           // the token most recently consumed
inline int32_t Lastkind = 0;
inline Str14 Curtoken;            // the look-ahead, not yet consumed
inline int32_t Curkind = 0;       // Wordempty: the phase section has ended
inline Str255 Contexttext;        // what is about to be read, quoted in messages
inline int32_t Ratnum = 0;        // rational scratch for Getrational
inline int32_t Ratden = 1;

// Starts the token stream on the open datafile Data: reads to the first line
// with words, the look-ahead on its first word.
void Starttokens();

// Consumes the look-ahead and reads the next token; what is quoted when the
// input has ended.
void Inckok(const Str255& what);

// word when kind is a name, else a stop that quotes context.
Str14 Gstring(int32_t kind, const Str14& word, const Str255& context);

// Makes context the context text and consumes the next token, which the
// others then read as their kind of word; a word of another kind stops the run
// quoting the context.
void Take(const Str255& context);
int32_t Takeinteger(const Str255& context);
float Takereal(const Str255& context);  // a single-precision value
Str14 Takename(const Str255& context);
void Takerational(const Str255& context, bool shortint, int32_t& num, int32_t& den);

// Whether the look-ahead is word; never at the end of the section.
bool Lookahead(const char* word);

}  // namespace kd
