/*
 * Two lists of exclusions are kept: the end-members Exem[1..Nex1] and the assemblages Exa[1..Nex],
 * held as bit sets. Readetl fills them from the user's pairs of names. Buildexa adds to them from
 * each reaction that misses the window, keeping the assemblage list free of sets that the new one
 * makes redundant. Reduce then drops the stored reactions these lists rule out, with the
 * intersections built on them, and renumbers the rest. Writemark and Writesysteminfo write the
 * progress marks, which Nsym counts.
 */
#include "engine/exclusions.h"

#include "engine/reactiontext.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/numformat.h"
#include "io/strutil.h"
#include "model/endmembers.h"
#include "model/generation.h"
#include "model/kdglobal.h"
#include "model/reactions.h"

namespace kd {

namespace {

// Marks written on one screen line before it is broken.
constexpr int32_t Marksperline = 80;

void Addexcludedendmember(int32_t e, const char* message) {
  // A full list stops the run with the given message and the limit.
  if (Nex1 >= Maxworkem) Errorexit("read etl", message + Maxstr(Maxworkem), 0);
  Exem[++Nex1] = e;
}

// Keeps the assemblages whose flag is set, in their order.
void Keepassemblages(const Arr<bool, 1, Maxexa>& keep) {
  // Compaction happens in place: n never passes i, so no assemblage is overwritten before it is
  // read.
  int32_t n = 0;
  for (int32_t i = 1; i <= Nex; ++i)
    if (keep[i]) Exa[++n] = Exa[i];
  Nex = n;
}

}  // namespace

void Readetl() {
  Namelist words;
  int32_t n = 0;
  bool first = true;
  do {
    Promptstrings(first ? "excluded tie lines : pairs of names" : "more pairs", words, n);
    first = false;
    // Only whole pairs are used, so an odd last name is ignored. The dialogue repeats only while
    // the answer held a nonzero even number of names.
    for (int32_t pair = 1; pair <= n / 2; ++pair) {
      const Str14 name1 = words[2 * pair - 1], name2 = words[2 * pair];
      int32_t p1, p2;
      Matchstring(name1, Name, Ncv, p1);
      Matchstring(name2, Name, Ncv, p2);
      // Positions 1..Nne are ordinary end-members and higher ones are in excess. Two ordinary
      // names exclude their tie line as an assemblage, while an ordinary name paired with one in
      // excess excludes that end-member alone.
      const bool ordinary1 = p1 >= 1 && p1 <= Nne, ordinary2 = p2 >= 1 && p2 <= Nne;
      const bool excess1 = p1 > Nne, excess2 = p2 > Nne;
      if (ordinary1 && ordinary2) {
        ++Nex;
        if (Nex > Maxexa) Errorexit("read etl", "too many exclusions A" + Maxstr(Maxexa), 0);
        Bclear2(Exa[Nex]);
        Bset2(Exa[Nex], p1);
        Bset2(Exa[Nex], p2);
      } else if (excess1 && excess2) {
        Putstr(0, "not allowed : both phases are in excess", 1, Toscreenlog);
      } else if (excess1 && ordinary2) {
        Addexcludedendmember(p2, "too many exclusions B");
      } else if (ordinary1 && excess2) {
        Addexcludedendmember(p1, "too many exclusions C");
      } else {
        Putstr(0, "dont recognise " + name1 + " and/or " + name2, 1, Toscreenlog);
      }
    }
  } while (n != 0 && n % 2 == 0);
  // Netl records how many assemblages the user gave.
  Netl = Nex;
}

void Buildexa(const Int64vector& nu, const Cornerflags& corner) {
  // The reaction was stored by Calcr as the last row, so it is removed by stepping both counts
  // back.
  --Nr;
  --Nrbit;
  // dG < 0 at the first corner holds throughout the window, so the reactants
  // are the unstable side; otherwise the products are.
  Phaseset2 side;
  Bclear2(side);
  int32_t count = 0, single = 0;
  for (int32_t j = 1; j <= Nne; ++j) {
    // The coefficients are whole numbers, so the ±0.1 thresholds pick the strictly negative or
    // strictly positive ones.
    if (corner[1] ? nu[j] < -0.1 : nu[j] > 0.1) {
      Bset2(side, j);
      ++count;
      single = j;
    }
  }

  bool isnew = false;
  if (count == 1) {
    bool held = false;
    for (int32_t i = 1; i <= Nex1; ++i) held = held || Exem[i] == single;
    if (!held) {
      // Repeated exclusions typed earlier can fill the list with duplicates.
      if (Nex1 >= Maxworkem)
        Errorexit("buildexa", "too many excluded end-members" + Maxstr(Maxworkem), 0);
      Exem[++Nex1] = single;
      isnew = true;
    }
    // An excluded end-member makes any assemblage holding it redundant, so those assemblages are
    // dropped.
    if (Nex > 0) {
      Arr<bool, 1, Maxexa> keep;
      for (int32_t i = 1; i <= Nex; ++i) keep[i] = !Btst2(Exa[i], single);
      Keepassemblages(keep);
    }
  } else if (count > 1) {
    // An unstable side made only of end-members in excess leaves count 0: an
    // empty assemblage would be part of every set and refuse all that follow,
    // so nothing is learnt from it.
    if (Nex == 0) {
      Exa[1] = side;
      Nex = 1;
      isnew = true;
    } else {
      Arr<bool, 1, Maxexa> keep;
      bool anyinside = false;
      isnew = true;
      for (int32_t i = 1; i <= Nex; ++i) {
        // When Bsubset2(side, Exa[i]) holds for a stored assemblage, nothing is added. Stored
        // assemblages for which Bsubset2(Exa[i], side) holds are dropped, and side is appended.
        if (Bsubset2(side, Exa[i])) {
          isnew = false;
          break;
        }
        keep[i] = !Bsubset2(Exa[i], side);
        anyinside = anyinside || !keep[i];
      }
      if (isnew) {
        if (anyinside) {
          Keepassemblages(keep);
          Exa[++Nex] = side;
        } else if (Nex < Maxexa) {
          Exa[++Nex] = side;
        } else {
          // With the list full and nothing dropped, the last slot is overwritten by the new side.
          Exa[Maxexa] = side;
        }
      }
    }
  }
  Writemark(isnew ? '+' : '-');
}

void Reduce(bool final) {
  // Nsym is restarted, so the progress marks begin a new line count.
  Nsym = 0;
  Arr<bool, 1, Maxreactions> removed;
  bool any = false;
  for (int32_t r = 1; r <= Nr; ++r) {
    bool out = false;
    // A reaction goes when Bsubset2 matches any excluded assemblage against its set, or when its
    // set holds an excluded end-member.
    for (int32_t i = 1; i <= Nex && !out; ++i) out = Bsubset2(Exa[i], Rbit[r]);
    for (int32_t i = 1; i <= Nex1 && !out; ++i) out = Btst2(Rbit[r], Exem[i]);
    removed[r] = out;
    any = any || out;
  }
  if (any) {
    Arr<int32_t, 1, Maxreactions> newnumber;
    int32_t n = 0;
    for (int32_t r = 1; r <= Nr; ++r) {
      if (removed[r]) continue;
      // newnumber maps each surviving reaction's old number to its new one, so the intersections
      // can be renumbered.
      newnumber[r] = ++n;
      if (n != r) {
        (*R)[n] = (*R)[r];
        Rbit[n] = Rbit[r];
      }
    }
    Nr = n;
    Nrbit = n;
    int32_t m = 0;
    for (int32_t i = 1; i <= Nint; ++i) {
      bool stays = true;
      // An intersection is kept only if none of its Nir reactions was removed; the kept ones are
      // compacted with their reaction numbers mapped.
      for (int32_t t = 1; t <= Nir[i] && stays; ++t) stays = !removed[(*Ir)[i][t]];
      if (!stays) continue;
      ++m;
      for (int32_t t = 1; t <= Nir[i]; ++t) (*Ir)[m][t] = newnumber[(*Ir)[i][t]];
      Nir[m] = Nir[i];
      (*Ibit)[m] = (*Ibit)[i];
    }
    Nint = m;
  }
  if (final) {
    Indentr = 0;
    for (int32_t r = 1; r <= Nr; ++r) Makerline(r);
    Indentr = Indentr + 1;
  }
}

void Writemark(char mark) {
  ++Nsym;
  // A line break follows every 80th mark. The Nsym != 0 test keeps a count that restarts at −1
  // from breaking on its first mark.
  Putstr(0, Str255(std::string_view(&mark, 1)), Nsym != 0 && Nsym % Marksperline == 0 ? 1 : 0, Toscreenlog);
}

void Writesysteminfo(Componentflags& components, Endmemberflags& usable) {
  Done = true;
  // Without Rehelp the subset is marked only by a bar.
  if (!Rehelp) {
    Writemark('|');
    return;
  }
  Nsym = -1;
  Pstr.clear();
  Addstr("   ", 0, Pstr);
  for (int32_t c = 1; c <= Nu; ++c)
    if (components[c]) Addstr(Compname[c] + " ", 0, Pstr);
  // The line lists the subset's components and the reactions still allowed, Lnir − Slnr, with the
  // shortfall Onir − Nr in brackets.
  Addstr("- max " + Int2str(static_cast<float>(Lnir - Slnr)), 0, Pstr);
  Addstr(" (" + Int2str(static_cast<float>(Onir - Nr)) + ")", 0, Pstr);
  Str255 names;
  int32_t fresh = 0;
  for (int32_t j = 1; j <= Nne; ++j) {
    if (!usable[j]) continue;
    bool unused = true;
    // An end-member counts as new when it is usable and has a zero coefficient in every stored
    // reaction.
    for (int32_t r = 1; r <= Nr && unused; ++r) unused = (*R)[r][j] == 0;
    if (!unused) continue;
    ++fresh;
    Addstr(Name[j] + " ", 0, names);
  }
  if (fresh == 0) {
    Addstr(", no new phases in this system", 0, Pstr);
  } else {
    Addstr(", ", 0, Pstr);
    Addstr(names, 0, Pstr);
    Addstr(" in this system", 0, Pstr);
  }
  Putstr(1, Pstr, 1, Toscreenlog);
}

}  // namespace kd
