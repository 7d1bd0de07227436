#include "axcoding/tokens.h"

#include "io/console.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/parse.h"

namespace kd {

namespace {

// Reads the next line of the datafile into the token reader's line, comments
// dropped. A read past the end of the file stops the run in the line reader.
void Readline() {
  Namelist words;
  int32_t n = 0;
  Readstrings(Data, words, n, true);
  for (int32_t i = 1; i <= n; ++i) Linewords[i] = words[i];
  Linecount = n;
  Starline = n > 0 && Linewords[1].length() > 0 && Linewords[1][1] == '*';
}

// Reads lines until one has words or begins with "*", or the file has no line
// left after the one just read.
void Readusableline() {
  do {
    Readline();
  } while (!(Linecount > 0 || Starline || Data.Eof()));
}

void Setcurrent(const Str14& word) {
  Curtoken = word;
  Curkind = Whatisstring(Curtoken);
}

}  // namespace

void Starttokens() {
  Readusableline();
  if (Starline || Linecount == 0) Errorexit("setup phases", "not enough in file", 0);
  if (Data.Eof()) {
    // The section's only line is the file's last: an end token follows it.
    ++Linecount;
    Linewords[Linecount] = "";
  }
  Linepos = 0;
  Setcurrent(Linewords[1]);
}

void Inckok(const Str255& what) {
  ++Linepos;
  Lasttoken = Curtoken;
  Lastkind = Curkind;
  if (Lastkind == Wordempty) Errorexit("reading", "unexpected end of input: " + what, 0);
  if (Linepos >= Linecount) {
    Readusableline();
    if (Starline || Linecount == 0) {
      Curtoken = "";
      Curkind = Wordempty;
      return;
    }
    Linepos = 0;
    Setcurrent(Linewords[1]);
  } else {
    Setcurrent(Linewords[Linepos + 1]);
  }
}

Str14 Gstring(int32_t kind, const Str14& word, const Str255& context) {
  if (kind != Wordother) Errorexit("reading", "expecting a name; got: " + word + " - " + context, 0);
  return word;
}

void Take(const Str255& context) {
  Contexttext = context;
  Inckok(Contexttext);
}

int32_t Takeinteger(const Str255& context) {
  Take(context);
  return Getinteger(Lastkind, Lasttoken, Contexttext);
}

float Takereal(const Str255& context) {
  Take(context);
  return static_cast<float>(Getreal(Lastkind, Lasttoken, Contexttext));
}

Str14 Takename(const Str255& context) {
  Take(context);
  return Gstring(Lastkind, Lasttoken, Contexttext);
}

void Takerational(const Str255& context, bool shortint, int32_t& num, int32_t& den) {
  Take(context);
  Getrational(Lastkind, Lasttoken, Ratnum, Ratden, shortint, Contexttext);
  num = Ratnum;
  den = Ratden;
}

bool Lookahead(const char* word) { return Curkind != Wordempty && Curtoken == word; }

}  // namespace kd
