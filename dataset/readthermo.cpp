#include "dataset/readthermo.h"

#include <cmath>
#include <string>

#include "axcoding/endmembernames.h"
#include "engine/thermoconst.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "io/parse.h"
#include "io/runio.h"
#include "io/textcursor.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "numerics/intmath.h"

namespace kd {

namespace {

// The reading plan of stages 2 and 3: the entry behind each working
// end-member, and per entry whether it is used and which working end-members
// it backs, in working order.
Arr<int32_t, 1, Maxworkem> Entryof;
Arr<bool, 1, Maxdataset> Used;
Arr<int32_t, 1, Maxdataset> Nbacked;
Arr2<int32_t, 1, Maxdataset, 1, Maxbacked> Backed;

std::string Trimmed(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return std::string(s.substr(b, e - b));
}

std::string Entryname(int32_t entry) { return Trimmed((*Phnames)[entry].view()); }

void Reopen() {
  if (!Pdata.Openread()) platform::Runtimeerror(Pdata.Name(), 0, "cannot be opened again");
}

// Passes over the lines before the first entry.
void Skipheader(Textcursor& cur) {
  cur.Readln();
  if (Datanew) cur.Readln();
  if (Fourline) cur.Readln();
}

void Skiplines(Textcursor& cur, int32_t n) {
  for (int32_t k = 1; k <= n; ++k) cur.Readln();
}

int32_t Entrylines() { return Fourline ? 4 : 2; }

// A value beyond single precision would reach the calculation as an infinity,
// and the components built from it as a division by zero.
[[noreturn]] void Toolarge(const std::string& whose) {
  Errorexit("readthermo", "number too large in " + whose, 0);
}

void Checkfinite(float x, int32_t entry) {
  if (!std::isfinite(x)) Toolarge("entry " + Entryname(entry));
}

float Readvalue(Textcursor& cur, int32_t entry) {
  float x = cur.Readsingle();
  Checkfinite(x, entry);
  return x;
}

float Readcovariance(Textcursor& cur, int32_t i, int32_t j) {
  float x = cur.Readsingle();
  if (!std::isfinite(x)) Toolarge("the covariance of " + Entryname(i) + " and " + Entryname(j));
  return x;
}

double Readchecksum(Textcursor& cur) {
  double x = cur.Readdouble();
  if (!std::isfinite(x)) Toolarge("the checksum");
  return x;
}

void Makep() {
  for (int32_t i = 1; i <= Ncv; ++i) {
    int32_t entry = 0;
    if (!Isphname(Name[i], entry))
      Errorexit("makep", "stuff up : unrecognised name : " + Name[i], 0);
    Entryof[i] = entry;
  }
  for (int32_t e = 1; e <= Maxdataset; ++e) {
    Used[e] = false;
    Nbacked[e] = 0;
  }
  for (int32_t i = 1; i <= Ncv; ++i) {
    int32_t e = Entryof[i];
    if (Nbacked[e] == Maxbacked)
      Errorexit("makep",
                "entry " + Entryname(e) + " is named by more than " + std::to_string(Maxbacked) +
                    " working end-members",
                0);
    Used[e] = true;
    Nbacked[e] = Nbacked[e] + 1;
    Backed[e][Nbacked[e]] = i;
  }
}

// Site count and oxide list of a used entry, for working end-member i.
void Readcomposition(Textcursor& cur, int32_t entry, int32_t i) {
  Nsite[i] = cur.Readint();
  int32_t n = 0;
  for (;;) {
    int32_t code = cur.Readint();
    if (code == 0) break;
    if (code < 0) continue;
    if (code > Maxcomp)
      Errorexit("readthermo",
                "oxide code " + std::to_string(code) + " (max = " + std::to_string(Maxcomp) + ") in entry " +
                    Entryname(entry),
                0);
    if (n == Maxoxpairs)
      Errorexit("readthermo",
                "more than " + std::to_string(Maxoxpairs) + " oxides in entry " + Entryname(entry), 0);
    ++n;
    Oxcode[i][n] = code;
    Oxno[i][n] = Readvalue(cur, entry);
  }
  Nox[i] = n;
  // The mass balance and the mode table divide by an end-member's amount of
  // matter, so an entry without any is of no use to a calculation.
  bool some = false;
  for (int32_t k = 1; k <= n; ++k)
    if (Oxno[i][k] != 0.0f) some = true;
  if (!some) Errorexit("readthermo", "entry " + Entryname(entry) + " has no composition: every amount is 0", 0);
}

// The volume term divides by K' - 1 and by K', and the Landau term by K0 (a
// volume term with K0 = 0 is P V and needs no K').
void Checkbulkmodulus(const Tdparams& td, int32_t entry, bool landau) {
  const float v = td[3], k0 = td[11], kprime = td[12];
  auto refuse = [entry](const std::string& what) {
    Errorexit("readthermo", "entry " + Entryname(entry) + " has " + what, 0);
  };
  if (v != 0.0f && k0 != 0.0f) {
    if (kprime == 1.0f) refuse("K' = 1, which its volume term cannot use");
    if (kprime == 0.0f) refuse("K' = 0 with K0 not 0, which its volume term cannot use");
  }
  if (landau && k0 == 0.0f) refuse("K0 = 0, which its Landau term cannot use");
}

void Copycomposition(int32_t from, int32_t to) {
  Nsite[to] = Nsite[from];
  Nox[to] = Nox[from];
  Oxcode[to] = Oxcode[from];
  Oxno[to] = Oxno[from];
}

// Stage 1: the layout, the names of all entries and the identification line.
void Setuptextread() {
  Pdatafilename = Promptdatafile("kdds.txt", Controlio.pdatasuffix, Pdata);
  Textcursor cur(Pdata);
  Ntp = cur.Readint();
  cur.Readln();
  if (Ntp > Maxdataset)
    Errorexit("readthermo",
              "too many end-members in the dataset: " + std::to_string(Ntp) + " (max = " +
                  std::to_string(Maxdataset) + ")",
              0);
  Namelist words;
  int32_t n = 0;
  Readstrings(Pdata, words, n, false);
  Datanew = n == 0;
  Fourline = true;
  Threealphaterms = true;
  Properdkdt = true;
  Nbthd = 13;
  if (!Datanew) {
    Fourline = false;
    Threealphaterms = false;
    Properdkdt = false;
    Nbthd = 9;
  } else {
    Readstrings(Pdata, words, n, false);
    if (n == 0) Errorexit("readthermo", "not expecting blank line", 0);
    if (Whatisstring(words[1]) == Wordother) {
      Fourline = false;
      Threealphaterms = false;
      Properdkdt = false;
      Nbthd = 12;
      Readstrings(Pdata, words, n, false);
      if (n < 10) Errorexit("readthermo", "insufficient info on 2nd line", 0);
      Properdkdt = std::fabs(Getreal(Whatisstring(words[9]), words[9], "dk/dt")) > 0.0002;
    } else if (n == 1 && Whatisstring(words[1]) == Wordinteger) {
      int32_t dsmode = Getinteger(Wordinteger, words[1], "dsmode");
      if (dsmode == 1) {
        Threealphaterms = false;
        Nbthd = 12;
      } else if (dsmode != 2) {
        Errorexit("readthermo", "unimplemented dsmode", 0);
      }
    } else {
      Errorexit("readthermo", "unrecognised start of info", 0);
    }
  }

  Reopen();
  Skipheader(cur);
  for (int32_t i = 1; i <= Ntp; ++i) {
    Readname(cur, (*Phnames)[i]);
    Skiplines(cur, Entrylines());
  }
  if (Datanew) Readchecksum(cur);
  for (int32_t i = 1; i <= Ntp; ++i)
    for (int32_t j = i; j <= Ntp; ++j) Readcovariance(cur, i, j);
  cur.Readln();
  std::string line;
  cur.Readrest(line);
  When1 = line;
}

// Stage 2: site counts and oxide lists of the used entries.
void Textcompread() {
  Textcursor cur(Pdata);
  Reopen();
  Skipheader(cur);
  for (int32_t e = 1; e <= Ntp; ++e) {
    if (Used[e]) {
      Str14 name;
      Readname(cur, name);
      int32_t first = Backed[e][1];
      Readcomposition(cur, e, first);
      for (int32_t k = 2; k <= Nbacked[e]; ++k) Copycomposition(first, Backed[e][k]);
    }
    Skiplines(cur, Entrylines());
  }
}

// Brings the values read to the 13 parameters H, S, V, cp a, b, c, d, alpha0,
// alpha1, alpha2, K0, K', dK/dT.
void Normalise(Tdparams& td) {
  if (Nbthd == 9) {
    td[11] = td[9];
    td[9] = 10.0f;
    td[10] = 0.0f;
    td[12] = 4.0f;
    td[13] = static_cast<float>(-0.00015 * td[11]);
  } else if (Nbthd == 12) {
    td[13] = td[12];
    td[12] = td[11];
    td[11] = td[10];
    td[10] = 0.0f;
    if (!Properdkdt) td[13] = static_cast<float>(static_cast<double>(td[13]) * td[11]);
  }
}

// Stage 3: thermodynamic data of the used entries, then the covariances.
void Textthermoread(Textcursor& cur) {
  Reopen();
  Skipheader(cur);
  for (int32_t e = 1; e <= Ntp; ++e) {
    if (!Used[e]) {
      Skiplines(cur, Entrylines());
      continue;
    }
    Str14 name;
    Readname(cur, name);
    int32_t a = Backed[e][1];
    Readcomposition(cur, e, a);
    Tdparams& td = (*Td)[a];
    for (int32_t k = 1; k <= Nbthd; ++k) td[k] = Readvalue(cur, e);
    Normalise(td);
    // A relative dK/dT is multiplied out, which can overflow.
    Checkfinite(td[13], e);
    int32_t extra = cur.Readint();
    Landaut[a] = 0.0f;
    Smax[a] = -1.0f;
    Vmax[a] = -1.0f;
    Aqcp[a] = 0.0f;
    if (extra < 0) {
      Aqcp[a] = Readvalue(cur, e);
      if (Aqcp[a] != 0.0f) Aqcp[a] = static_cast<float>(Aqcp[a] - static_cast<double>(td[5]) * Tref);
      Checkfinite(Aqcp[a], e);
    } else if (extra > 0) {
      Landaut[a] = Readvalue(cur, e);
      Smax[a] = Readvalue(cur, e);
      Vmax[a] = Readvalue(cur, e);
      // Q298 = sqrt(1 - Tref/Tc0) needs Tc0 above Tref as stored (a typed
      // 298.15 is below it in single precision).
      if (Smax[a] > 0.0f && static_cast<double>(Landaut[a]) <= Tref)
        Errorexit("readthermo", "Landau Tc0 of " + Entryname(e) + " must be above 298.15 K", 0);
    }
    Checkbulkmodulus(td, e, Smax[a] > 0.0f);
    for (int32_t k = 2; k <= Nbacked[e]; ++k) {
      int32_t b = Backed[e][k];
      Copycomposition(a, b);
      (*Td)[b] = (*Td)[a];
      Aqcp[b] = Aqcp[a];
      Landaut[b] = Landaut[a];
      Smax[b] = Smax[a];
      Vmax[b] = Vmax[a];
    }
    cur.Readln();
  }
}

void Textcovread(Textcursor& cur) {
  if (Datanew) Checksum = Readchecksum(cur);
  for (int32_t i = 1; i <= Ntp; ++i)
    for (int32_t j = i; j <= Ntp; ++j) {
      float x = Readcovariance(cur, i, j);
      if (!Used[i] || !Used[j]) continue;
      for (int32_t p = 1; p <= Nbacked[i]; ++p)
        for (int32_t q = 1; q <= Nbacked[j]; ++q) {
          int32_t a = Backed[i][p];
          int32_t b = Backed[j][q];
          (*Cov)[a][b] = x;
          (*Cov)[b][a] = x;
        }
    }
  Pdata.Close();
}

}  // namespace

void Readname(Textcursor& f, Str14& name) {
  name = "        ";
  int32_t stored = 0;
  bool begun = false;
  while (stored < 8) {
    char ch = f.Readchar();
    if (ch == ' ') {
      if (begun) break;
      continue;
    }
    begun = true;
    ++stored;
    name[stored] = ch;
  }
}

void Readthermo(int32_t mode) {
  if (Controlio.memorysniff) Memorysniffer("readthermo");
  if (mode == 1) {
    Setuptextread();
  } else if (mode == 2) {
    Makep();
    Textcompread();
    Makeoxides();
  } else {
    Makep();
    Textcursor cur(Pdata);
    Textthermoread(cur);
    Textcovread(cur);
  }
}

void Makeoxides() {
  for (int32_t k = 1; k <= Maxcomp; ++k) Compdiv[k] = 1;
  const bool listmode = Calcmode == Calclist;

  bool anyo = false;
  for (int32_t i = 1; i <= Ncv; ++i)
    for (int32_t p = 1; p <= Nox[i]; ++p)
      if (Oxcode[i][p] == 10) anyo = true;

  // Extra oxygen: cation amounts become oxide amounts and the oxygen left over
  // becomes the O amount.
  bool keepo = false;
  if (anyo) {
    for (int32_t i = 1; i <= Ncv; ++i) {
      int32_t last10 = 0;
      for (int32_t p = 1; p <= Nox[i]; ++p)
        if (Oxcode[i][p] == 10) last10 = p;
      float excess = last10 > 0 ? Oxno[i][last10] : 0.0f;
      for (int32_t p = 1; p <= Nox[i]; ++p) {
        int32_t code = Oxcode[i][p];
        // An earlier O pair of the same entry is replaced by the last one, as
        // any repeated code is; it has no cations to convert.
        if (code == 10) continue;
        Oxno[i][p] = static_cast<float>(static_cast<double>(Oxno[i][p]) / Metals[code]);
        excess = static_cast<float>(excess - static_cast<double>(Oxygens[code]) * Oxno[i][p]);
      }
      if (last10 > 0) {
        Oxno[i][last10] = excess;
      } else {
        Nox[i] = Nox[i] + 1;
        Oxcode[i][Nox[i]] = 10;
        Oxno[i][Nox[i]] = excess;
      }
      if (std::fabs(excess) > 0.001f) keepo = true;
    }
  }

  Arr<bool, 1, Maxcomp> present;
  for (int32_t i = 1; i <= Ncv; ++i)
    for (int32_t p = 1; p <= Nox[i]; ++p) present[Oxcode[i][p]] = true;
  const bool dropo = anyo && !keepo;
  if (dropo) present[10] = false;

  Arr<int32_t, 1, Maxcomp> codes;
  int32_t n = 0;
  if (listmode) {
    for (int32_t code = 1; code <= Maxcomp; ++code) codes[++n] = code;
  } else {
    for (int32_t rank = 1; rank <= Maxcomp; ++rank)
      for (int32_t code = 1; code <= Maxcomp; ++code)
        if (present[code] && Order[code] == rank) codes[++n] = code;
  }
  Nuv = n;

  for (int32_t i = 1; i <= Nuv; ++i) {
    int32_t code = codes[i];
    Singlevector x;
    for (int32_t j = 1; j <= Ncv; ++j) {
      x[j] = 0.0f;
      if (code == 10 && dropo) continue;
      for (int32_t p = 1; p <= Nox[j]; ++p)
        if (Oxcode[j][p] == code) x[j] = Oxno[j][p];
    }
    int64_t lcm = 1;
    Reals2integers(x, Ncv, lcm);
    Compdiv[i] = lcm;
    // A huge amount in the dataset must stop the run, not wrap into a wrong composition.
    for (int32_t j = 1; j <= Ncv; ++j) (*C)[i][j] = Li2i(Roundtol(x[j]));
    Compname[i] = anyo ? Oxname[code] : Elname[code];
  }
  Nu = Nuv;
  Nne = Ncv;
  Ne = 0;
}

void Resetreadthermo() {
  Pdata.Close();
  Datanew = false;
  Fourline = false;
  Nbthd = 0;
  Checksum = 0;
}

}  // namespace kd
