#include "phasediagrams/projection.h"

#include <cmath>

#include "control/controlrecords.h"
#include "engine/realreaction.h"
#include "io/channels.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/strutil.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phasemarks.h"
#include "model/phaserecords.h"
#include "model/solvertables.h"
#include "model/solvervars.h"
#include "model/valuelists.h"

namespace kd {

namespace {

// Below this the table shows no coefficient; the lists still do.
constexpr double Tablezero = 1e-6;
// An apex sum below this places nothing on the plane: coefficients unscaled.
constexpr double Flatsum = 1e-4;
constexpr int32_t Cellwidth = 8;
constexpr int32_t Labelwidth = 5;
constexpr int32_t Listwidth = 9;

struct Projectionwork {
  Realcompmatrix a;
  Realcoefficients coef;
  int32_t ncol = 0;
  int32_t nfree = 0;
  int32_t e = 0;
  Arr<int32_t, 1, Maxworkem> excess;  // first working end-member of each excess column phase
  double s = 0;
};

// The composition to project goes into the last column; coef and s follow.
void Project(Projectionwork& w, const Arr<double, 1, Maxcomp>& comp) {
  for (int32_t r = 1; r <= Nuvleft; ++r) w.a[r][w.ncol] = static_cast<float>(comp[r]);
  Realreaction(w.a, Nuvleft, w.ncol, w.coef);
  w.s = 0;
  for (int32_t c = 1; c <= w.nfree; ++c) w.s = w.s + w.coef[c];
}

// The amounts of the bulk components, in order, of a composition over all.
void Bulkpart(const Phasecomposition& all, Arr<double, 1, Maxcomp>& comp) {
  comp = {};
  int32_t r = 0;
  for (int32_t c = 1; c <= Nuv; ++c)
    if (Bcomps[c] && r < Maxcomp) comp[++r] = all[c];
}

void Heading(const Projectionwork& w, const char* first, const char* last) {
  Wstr.clear();
  Addstr(first, -Labelwidth, Wstr);
  for (int32_t c = 1; c <= Nuvleft - w.e; ++c) Addstr(c <= Nprojplane ? Projnames[c] : Str14(), Cellwidth, Wstr);
  for (int32_t k = 1; k <= w.e; ++k) Addstr((*Prec1)[Em2ss[w.excess[k]]].phname, Cellwidth, Wstr);
  Addstr(last, Cellwidth, Wstr);
  Putstr(1, Wstr, 1, Toresults);
}

}  // namespace

void Makeprojection(const Phaseflags& inphase, const Namelist& names, const Arr<double, 1, 50>& nu, int32_t n) {
  if (Controlio.memorysniff) Memorysniffer("makeprojection");
  const Control1record& ctl = Control1;
  static Projectionwork w;
  w = Projectionwork{};
  w.nfree = Nprojplane - Ienprojplane;
  for (int32_t i = 1; i <= Ncv; ++i) {
    if (!Startss[i] || !Pinex[Em2ss[i]]) continue;
    if (ctl.exbuff == Yes && Em2ss[i] == Fluidpos) continue;
    w.excess[++w.e] = i;
  }
  for (int32_t c = 1; c <= Nprojplane; ++c)
    for (int32_t r = 1; r <= Nuvleft; ++r) w.a[r][c] = Projplane[c][r];
  for (int32_t k = 1; k <= w.e; ++k) {
    Phasecomposition all;
    Makephase(w.excess[k], all);
    Arr<double, 1, Maxcomp> comp;
    Bulkpart(all, comp);
    for (int32_t r = 1; r <= Nuvleft; ++r) w.a[r][Nprojplane + k] = static_cast<float>(comp[r]);
  }
  w.ncol = Nprojplane + w.e + 1;
  Heading(w, "proj", "phase");

  // The shown phases and their coordinates; an assemblage holds at most 50 phases.
  static Namelist shown;
  static Arr2<float, 1, Maxphases, 1, Maxcomp> coords;
  int32_t nshown = 0;
  auto row = [&](const Str14& name, const Arr<double, 1, Maxcomp>& comp) {
    Project(w, comp);
    const bool flat = std::fabs(w.s) < Flatsum;
    const double scale = flat ? 1.0 : std::fabs(w.s);
    Wstr.clear();
    Addstr(name, -Labelwidth, Wstr);
    for (int32_t c = 1; c <= Nuvleft + 1; ++c) {
      if (std::fabs(w.coef[c]) < Tablezero)
        Addstr("", Cellwidth, Wstr);
      else
        Addreal(static_cast<float>(w.coef[c] / scale), 3, true, Cellwidth, Wstr);
    }
    if (flat)
      Addstr("  #", 0, Wstr);
    else if (w.s < 0)
      Addstr("  \xA5", 0, Wstr);
    Putstr(0, Wstr, 1, Toresults);
    nshown = nshown + 1;
    shown[nshown] = name;
    for (int32_t c = 1; c <= Nuvleft; ++c) coords[nshown][c] = static_cast<float>(w.coef[c] / scale);
  };
  for (int32_t i = 1; i <= Ncv; ++i) {
    if (!Startss[i] || !inphase[Em2ss[i]] || Pinex[Em2ss[i]]) continue;
    Phasecomposition all;
    Makephase(i, all);
    Arr<double, 1, Maxcomp> comp;
    Bulkpart(all, comp);
    row((*Prec1)[Em2ss[i]].phname, comp);
  }
  for (int32_t k = 1; k <= Np0; ++k) {
    if (!inphase[Npss + k] || Pinex[Npss + k]) continue;
    const Purephaserecord& ph = (*Prec0)[k];
    Phasecomposition all;
    for (int32_t c = 1; c <= Nuv; ++c) all[c] = static_cast<double>(ph.comp[c]) / static_cast<double>(Compdiv[c]);
    Arr<double, 1, Maxcomp> comp;
    Bulkpart(all, comp);
    row(ph.phname, comp);
  }

  if (Controlio.makeo && ctl.cmath == Yes) {
    if (ctl.plotvex == Yes) {
      for (int32_t r = 1; r <= nshown; ++r) {
        Ostr.clear();
        for (int32_t c = 1; c <= w.nfree; ++c) Addreal(coords[r][c], 4, true, Listwidth, Ostr);
        Addstr("   %  ", 0, Ostr);
        Addstr(shown[r], -8, Ostr);
        Putstr(0, Ostr, 1, Toplot);
      }
    } else {
      if (Variance == 1) {
        // Only the terms of a reaction made at this point; without one the
        // brace lists stay empty.
        const int32_t nterms = n < Nuvleft + 1 ? n : Nuvleft + 1;
        int32_t where = 0;
        Ostr = " {";
        for (int32_t j = 1; j <= nterms; ++j)
          if (nu[j] < 0 && Matchstring(names[j], shown, nshown, where))
            Addstr("\"" + names[j].str() + "\", ", 0, Ostr);
        Addstr("}, {", 0, Ostr);
        for (int32_t j = 1; j <= nterms; ++j)
          if (nu[j] > 0 && Matchstring(names[j], shown, nshown, where)) Addstr("\"" + names[j].str() + "\",", 0, Ostr);
        Addstr("}, ", 0, Ostr);
        Putstr(0, Ostr, 1, Toplot);
      }
      for (int32_t r = 1; r <= nshown; ++r) {
        Ostr = r == 1 ? "         {" : "          ";
        Addstr("{\"" + shown[r].str() + "\", ", -8, Ostr);
        for (int32_t c = 1; c <= Nuvleft; ++c) {
          Addreal(coords[r][c], 4, true, Listwidth, Ostr);
          if (c == Nuvleft)
            Addstr("}", 0, Ostr);
          else if (c == w.nfree)
            Addstr(",    ", 0, Ostr);
          else
            Addstr(", ", 0, Ostr);
        }
        if (r < nshown) {
          Addstr(", ", 0, Ostr);
        } else if (Niso == 1) {
          for (int32_t v = 3; v <= Nx; ++v) {
            if (Bx[v]) continue;
            Addstr("}, ", 0, Ostr);
            Addreal(static_cast<float>(X[v]), 3, true, 0, Ostr);
            Addstr("},   (* ", 0, Ostr);
            Addstr(Xname[v], 0, Ostr);
            Addstr("   *) ", 0, Ostr);
          }
        } else {
          Addstr("} },", 0, Ostr);
        }
        Putstr(0, Ostr, 1, Toplot);
      }
    }
  }

  if (Ncomp <= 0 || ctl.projcomp != Yes) return;
  const bool allseen = Variance == 2 && (Ncomp == 1 || (ctl.exbuff == Yes ? Starset : Onlyoneset));
  bool headed = false;
  for (int32_t k = 1; k <= Ncomp; ++k) {
    if (!(ctl.projallcomp == Yes || Pseudostring[k] == '+' || allseen)) continue;
    if (!headed) Heading(w, "bulk", "bulk");
    headed = true;
    Arr<double, 1, Maxcomp> comp;
    const double f = Ncomp == 1 ? 0.0 : static_cast<double>(k - 1) / static_cast<double>(Ncomp - 1);
    for (int32_t r = 1; r <= Nuvleft; ++r)
      comp[r] = Ncomp == 1 ? Comp1[r] : static_cast<float>((1 - f) * Comp1[r] + f * Comp2[r]);
    Project(w, comp);
    // A bulk row keeps the sign of its sum; a sum that places nothing leaves
    // the coefficients unscaled, marked as on a phase row.
    const bool flat = std::fabs(w.s) < Flatsum;
    const double scale = flat ? 1.0 : w.s;
    Wstr.clear();
    if (Ncomp == 1)
      Addstr("", Labelwidth, Wstr);
    else
      Addint(static_cast<float>(k), -Labelwidth, Wstr);
    for (int32_t c = 1; c <= Nuvleft + 1; ++c) {
      if (w.coef[c] == 0)
        Addstr("", Cellwidth, Wstr);
      else
        Addreal(static_cast<float>(w.coef[c] / scale), 3, true, Cellwidth, Wstr);
    }
    if (flat) Addstr("  #", 0, Wstr);
    Putstr(0, Wstr, 1, Toresults);
  }
}

}  // namespace kd
