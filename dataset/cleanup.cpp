/*
 * Clean repeatedly removes components that fewer than two end-members carry, together with the
 * end-member that alone carries one. It does this through Deloxide and Delphase, which close each
 * gap by shifting later entries down. Inexcess settles the fluid type, builds the excess list from
 * the script or the prompt, adds the fluid end-members when fluid is in excess and drops repeated
 * names. Findexcess finds the named end-members, Project clears one component per end-member from
 * every other row of C by integer row operations, and Reorder moves those end-members and
 * components to the last places.
 */
#include "dataset/cleanup.h"

#include "control/controlrecords.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/numformat.h"
#include "io/strutil.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "numerics/intmath.h"

namespace kd {

// Shifts every later component up one place: its name, divisor and row of C. The old last row
// stays behind past the new Nuv, and Nu falls with Nuv.
void Deloxide(int32_t i) {
  for (int32_t r = i; r < Nuv; ++r) {
    Compname[r] = Compname[r + 1];
    Compdiv[r] = Compdiv[r + 1];
    (*C)[r] = (*C)[r + 1];
  }
  --Nuv;
  --Nu;
}

void Delphase(int32_t j) {
  for (int32_t c = j; c < Ncv; ++c) {
    for (int32_t r = 1; r <= Nuv; ++r) (*C)[r][c] = (*C)[r][c + 1];
    Name[c] = Name[c + 1];
    Activity[c] = Activity[c + 1];
    Sdactivity[c] = Sdactivity[c + 1];
    (*Td)[c] = (*Td)[c + 1];
    Landaut[c] = Landaut[c + 1];
    Smax[c] = Smax[c + 1];
    Vmax[c] = Vmax[c + 1];
    Aqcp[c] = Aqcp[c + 1];
    Charge1list[c] = Charge1list[c + 1];
    Charge2list[c] = Charge2list[c + 1];
    Nsite[c] = Nsite[c + 1];
  }
  Covblock& cov = *Cov;
  // Cov is compacted in two passes: whole rows move up first, then within each of the Ncv-1 kept
  // rows the columns move left.
  for (int32_t r = j; r < Ncv; ++r) cov[r] = cov[r + 1];
  for (int32_t r = 1; r < Ncv; ++r)
    for (int32_t c = j; c < Ncv; ++c) cov[r][c] = cov[r][c + 1];
  --Ncv;
  --Nne;
}

void Clean() {
  bool first = true;
  bool removed;
  // Repeats until a full scan removes nothing, because deleting an end-member can leave a
  // component that was already scanned with fewer than two carriers.
  do {
    removed = false;
    // Scanning down from Nuv means that Deloxide's shift only moves rows that were already
    // scanned.
    for (int32_t i = Nuv; i >= 1; --i) {
      int32_t carriers = 0, carrier = 0;
      // Counting stops at two, which is enough to keep the component.
      for (int32_t j = 1; j <= Ncv && carriers < 2; ++j) {
        if ((*C)[i][j] != 0) {
          ++carriers;
          carrier = j;
        }
      }
      if (carriers == 0) {
        Deloxide(i);
        removed = true;
      } else if (carriers == 1) {
        Putstr(first ? 1 : 0, Name[carrier] + " excluded", 1, Toscreenlog);
        first = false;
        Deloxide(i);
        Delphase(carrier);
        removed = true;
      }
    }
  } while (removed);
  if (Ncv < 2) Errorexit("clean", "insufficient end-members", 0);
}

namespace {

// The excess list as answered or scripted.
struct Excesslist {
  Namelist names;
  int32_t n = 0;

  bool Holds(const Str14& name) const {
    int32_t index;
    return Matchstring(name, names, n, index);
  }
  void Add(const Str14& name) {
    if (n < Maxnames) names[++n] = name;
  }
};

// A name given twice would be projected twice and leave the component and
// end-member counts wrong: each name is kept once, where it first stands.
void Dropduplicates(Excesslist& list) {
  Excesslist once;
  for (int32_t i = 1; i <= list.n; ++i)
    if (!once.Holds(list.names[i])) once.Add(list.names[i]);
  list = once;
}

// The working places of the end-members in excess, in the order named.
void Findexcess(const Excesslist& list, Arr<int32_t, 1, Maxworkem>& place) {
  Ne = 0;
  for (int32_t i = 1; i <= list.n; ++i) {
    Str14 name = list.names[i];
    int32_t index;
    // An unknown name gets one chance to be replaced. If the replacement also fails, the name is
    // skipped and Ne does not count it.
    if (!Matchstring(name, Name, Ncv, index)) {
      Promptstring(name + " not recognised : replace with", name);
      if (!Matchstring(name, Name, Ncv, index)) {
        Putstr(0, "forget it!  (name still unrecognised)", 1, Toscreenlog);
        continue;
      }
    }
    bool already = false;
    for (int32_t t = 1; t <= Ne; ++t) already = already || place[t] == index;
    if (already) continue;  // a replacement naming an end-member already in excess
    place[++Ne] = index;
  }
}

// Projects the compositions from the end-members in excess; pivot[t] is the
// component that end-member t takes with it.
void Project(const Arr<int32_t, 1, Maxworkem>& place, Arr<int32_t, 1, Maxworkem>& pivot) {
  Cblock& c = *C;
  Arr<bool, 1, Maxcomp> ispivot;
  // In the first pass, an end-member with a single nonzero component takes that component, so no
  // other end-member can claim the only component it could take.
  for (int32_t t = 1; t <= Ne; ++t) {
    pivot[t] = 0;
    int32_t nonzero = 0, row = 0;
    for (int32_t i = 1; i <= Nuv; ++i) {
      if (c[i][place[t]] != 0) {
        ++nonzero;
        row = i;
      }
    }
    // Two end-members of one single component cannot both take it; the
    // second looks for a free component below and finds none.
    if (nonzero == 1 && !ispivot[row]) {
      pivot[t] = row;
      ispivot[row] = true;
    }
  }
  for (int32_t t = 1; t <= Ne; ++t) {
    const int32_t e = place[t];
    if (pivot[t] == 0) {
      // In the second pass, the rest take their first nonzero component that is still free; if
      // none is free, the run ends.
      for (int32_t i = 1; i <= Nuv && pivot[t] == 0; ++i) {
        if (c[i][e] != 0 && !ispivot[i]) pivot[t] = i;
      }
      if (pivot[t] == 0) Errorexit("in excess", "projection does not work", 0);
      ispivot[pivot[t]] = true;
    }
    const int32_t i = pivot[t];
    // Row elimination clears column e. With a = 2 and c[r][e] = 3 (gcd 1), row r becomes 2*row r -
    // 3*row i, and Compdiv[r] is multiplied by 2 to record the scale.
    const int64_t a = c[i][e];
    for (int32_t r = 1; r <= Nuv; ++r) {
      if (r == i) continue;
      const int64_t g = Gcd(a, c[r][e]);
      const int64_t m1 = a / g, m2 = c[r][e] / g;
      for (int32_t j = 1; j <= Ncv; ++j) {
        if (j == e) continue;
        c[r][j] = Li2i(m1 * c[r][j] - m2 * c[i][j]);
      }
      Compdiv[r] = Checkedmul(Compdiv[r], m1, "in excess");
      // A negative multiplier is undone by negating both the row and its divisor, which keeps
      // Compdiv positive.
      if (Compdiv[r] < 0) {
        Compdiv[r] = -Compdiv[r];
        for (int32_t j = 1; j <= Ncv; ++j) c[r][j] = -c[r][j];
      }
      // Column e was skipped above, and m1*c[r][e] - m2*a is zero by construction, so the entry is
      // set directly.
      c[r][e] = 0;
    }
  }
}

// Everything that moves with a working end-member, bar its composition and
// covariances.
struct Endmemberdata {
  Str14 name;
  double activity, sdactivity;
  Tdparams td;
  float landautc, landausmax, landauvmax, aqcp;
  int32_t charge1, charge2, nsite;
};

Endmemberdata Takeendmember(int32_t j) {
  return {Name[j],  Activity[j], Sdactivity[j], (*Td)[j],    Landaut[j],     Smax[j],
          Vmax[j],  Aqcp[j],     Charge1list[j], Charge2list[j], Nsite[j]};
}

void Putendmember(int32_t j, const Endmemberdata& d) {
  Name[j] = d.name;
  Activity[j] = d.activity;
  Sdactivity[j] = d.sdactivity;
  Takeemrecord(j, d);
  Nsite[j] = d.nsite;
}

// Into excess order: the end-members not in excess first, the excess ones
// last in the order named; the components not projected first, then one
// component per end-member in excess, named after it.
void Reorder(const Arr<int32_t, 1, Maxworkem>& place, const Arr<int32_t, 1, Maxworkem>& pivot) {
  // from[new place] = old place.
  Arr<int32_t, 1, Maxworkem> from;
  Arr<bool, 1, Maxworkem> inexcess;
  for (int32_t t = 1; t <= Ne; ++t) inexcess[place[t]] = true;
  int32_t n = 0;
  for (int32_t j = 1; j <= Ncv; ++j)
    if (!inexcess[j]) from[++n] = j;
  // Nne already equals Ncv - Ne here. For example, Ncv = 5 with places 2 and 4 in excess gives
  // from = 1,3,5,2,4.
  for (int32_t t = 1; t <= Ne; ++t) from[Nne + t] = place[t];

  Arr<bool, 1, Maxcomp> ispivot;
  for (int32_t t = 1; t <= Ne; ++t) ispivot[pivot[t]] = true;

  // Full copies are taken because the permutation is written back into the same arrays it reads
  // from.
  const Cblock oldc = *C;
  const Covblock oldcov = *Cov;
  const Arr<Str5, 1, Maxcomp> oldnames = Compname;
  const Arr<int64_t, 1, Maxcomp> olddiv = Compdiv;
  Arr<Endmemberdata, 1, Maxworkem> old;
  for (int32_t j = 1; j <= Ncv; ++j) old[j] = Takeendmember(j);

  Cblock& c = *C;
  int32_t row = 0;
  for (int32_t i = 1; i <= Nuv; ++i) {
    if (ispivot[i]) continue;
    ++row;
    Compname[row] = oldnames[i];
    Compdiv[row] = olddiv[i];
    // Kept components lose the columns of the end-members in excess, which now sit past Nne.
    for (int32_t j = 1; j <= Ncv; ++j) c[row][j] = j <= Nne ? oldc[i][from[j]] : 0;
  }
  for (int32_t t = 1; t <= Ne; ++t) {
    // Component Nu+t is the pivot row of excess end-member t. It is named after that end-member
    // and holds the end-member's own coefficient both as its divisor and in column Nne+t.
    const int32_t r = Nu + t, i = pivot[t];
    Compname[r] = Makestr5(old[place[t]].name);
    Compdiv[r] = oldc[i][place[t]];
    for (int32_t j = 1; j <= Ncv; ++j) c[r][j] = j <= Nne ? oldc[i][from[j]] : 0;
    c[r][Nne + t] = oldc[i][place[t]];
  }
  for (int32_t j = 1; j <= Ncv; ++j) {
    Putendmember(j, old[from[j]]);
    // Cov is permuted on both indices, so its entries follow their end-members.
    for (int32_t l = 1; l <= Ncv; ++l) (*Cov)[j][l] = oldcov[from[j]][from[l]];
  }
}

}  // namespace

void Inexcess() {
  // Without CO2 and H2O components, no fluid can be present.
  if (Co2pos == 0 && H2opos == 0) {
    Fluidtype = Fluidnone;
  } else if (Control3.fluidpresent != Yes) {
    if (!Query("fluid may be present")) Fluidtype = Fluidnone;
  }
  // A pure fluid narrows to whichever fluid component is present.
  if (Fluidtype == Fluidpure) {
    if (H2opos == 0)
      Fluidtype = Fluidco2;
    else if (Co2pos == 0)
      Fluidtype = Fluidh2o;
  }

  Str255 line;
  for (int32_t j = 1; j <= Ncv; ++j) Addstr(Name[j] + "  ", 0, line);
  Putstr(1, line, 1, Toscreenlog);

  bool fluidinexcess = false;
  // The question is asked only when the script has not already answered Yes.
  if (Fluidtype != Fluidnone) fluidinexcess = Control3.fluidexcess == Yes || Query("fluid in excess");
  if (fluidinexcess) Putstr(0, "additionally ", 0, Toscreenlog);

  Excesslist list;
  Promptcontrol("use in excess phases specified in datafile", Control3.setexcess);
  if (Control3.setexcess == Yes) {
    for (int32_t i = 1; i <= Control3.nexcess; ++i) list.Add(Control3.excessnames[i]);
    if (list.n == 0) {
      Putstr(0, "no phases in excess (from script)", 1, Toresults);
    } else {
      Str255 text = "phases in excess: ";
      for (int32_t i = 1; i <= list.n; ++i) Addstr(list.names[i] + " ", 0, text);
      Addstr(" (from script)", 0, text);
      Putstr(0, text, 1, Toresults);
    }
  } else {
    Promptstrings("in excess: names", list.names, list.n);
  }
  // A final "*" is removed from the list before any name is matched.
  if (list.n > 0 && list.names[list.n] == "*") --list.n;
  if (fluidinexcess) {
    if (Co2pos > 0 && !list.Holds("CO2")) list.Add("CO2");
    if (H2opos > 0 && !list.Holds("H2O")) list.Add("H2O");
  }
  Dropduplicates(list);
  // Nothing is projected for an empty list, or for one naming as many end-members as there are
  // components.
  if (list.n < 1 || list.n >= Nu) return;

  Arr<int32_t, 1, Maxworkem> place, pivot;
  Findexcess(list, place);
  if (Ne == 0) return;
  Project(place, pivot);
  // The counts are set before Reorder, which places the excess end-members and components after
  // Nne and Nu.
  Nne = Ncv - Ne;
  Nu = Nuv - Ne;
  Reorder(place, pivot);
}

}  // namespace kd
