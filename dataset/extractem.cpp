#include "dataset/extractem.h"

#include <cmath>

#include "axcoding/sfexpr.h"
#include "control/controlrecords.h"
#include "control/positions.h"
#include "dataset/makeem.h"
#include "dataset/readthermo.h"
#include "dataset/sdactivity.h"
#include "engine/thermoconst.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/numformat.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/units.h"
#include "numerics/intmath.h"

namespace kd {

namespace {

// Countem's name list: room for every end-member the records can hold, each
// named directly or by up to five constituents, so it cannot overflow and Ncv
// stays exact.
constexpr int32_t Maxcountnames = (Maxssphases * Maxem + Maxphases) * Maxmake;
Arr<Str14, 1, Maxcountnames> Countnames;

// Names each followed by two blanks, eleven to a line.
void Writeoffer(const Namelist& offer) {
  Wstr.clear();
  for (int32_t p = 1; p <= Np; ++p) {
    if (p > 1 && (p - 1) % 11 == 0) {
      Putstr(0, Wstr, 1, Toscreenlog);
      Wstr.clear();
    }
    Addstr(offer[p], 0, Wstr);
    Addstr("  ", 0, Wstr);
  }
  if (Np > 0) Putstr(0, Wstr, 1, Toscreenlog);
  Wstr.clear();
}

// The flags of one answer to the phase question: none or one word keeps every
// phase, "omit" (or "0mit") drops the phases named after it, other words keep
// only the phases they name.
Omitflags Omitfromanswer(const Namelist& words, int32_t n, const Namelist& offer) {
  Omitflags omit;
  if (n < 2) return omit;
  const bool omitting = words[1] == "omit" || words[1] == "0mit";
  if (!omitting)
    for (int32_t p = 1; p <= Np; ++p) omit[p] = true;
  for (int32_t w = omitting ? 2 : 1; w <= n; ++w) {
    Str14 word = words[w];
    int32_t index = 0;
    if (Nameinlist(word, offer, false, index)) omit[index] = omitting;
  }
  return omit;
}

// Site counts in phase order: a direct end-member or pure phase takes the
// count of its own dataset entry (the names of the direct end-members lead
// the name list in record order), a made end-member the multiplicity of its
// record in a solution phase and 1 as a pure phase.
void Nsiteinphaseorder() {
  const Arr<int32_t, 1, Maxworkem> byname = Nsite;
  int32_t direct = 0;
  int32_t k = 0;
  for (int32_t p = 1; p <= Npss; ++p)
    for (int32_t i = 1; i <= (*Prec1)[p].nem; ++i) {
      const Endmemberrecord& em = (*Prec1)[p].ems[i];
      const int32_t site = em.nmake == 0 ? byname[++direct] : em.multiplicity;
      if (!em.excluded) Nsite[++k] = site;
    }
  for (int32_t p = 1; p <= Np0; ++p) {
    const Purephaserecord& ph = (*Prec0)[p];
    Nsite[++k] = ph.nmake == 0 ? byname[++direct] : 1;
  }
}

// The working end-members in phase order: the count, and each one's place in
// record order.
int32_t Phaseorder(Arr<int32_t, 1, Maxworkem>& place) {
  int32_t k = 0;
  int32_t e = 0;
  for (int32_t p = 1; p <= Npss; ++p)
    for (int32_t i = 1; i <= (*Prec1)[p].nem; ++i) {
      ++e;
      if (!(*Prec1)[p].ems[i].excluded) place[++k] = e;
    }
  for (int32_t p = 1; p <= Np0; ++p) place[++k] = ++e;
  return k;
}

// The ideal-mixing activity of end-member e of phase ph at x.
double Idealactivity(const Solutionphaserecord& ph, int32_t e, const Arr<double, 1, Maxem>& x) {
  const Endmemberrecord& em = ph.ems[e];
  double a = em.tmfconst;
  for (int32_t t = 1; t <= em.ntmf; ++t) {
    const Tmfterm& term = em.tmf[t];
    const double sf = Substerm(ph.sfexpr[term.sfindex], x, 1);
    a = a * Topower(sf, static_cast<double>(term.pownum) / term.powden);
  }
  return a;
}

// Whether every site fraction of end-member e's ideal activity is positive at x.
bool Definedat(const Solutionphaserecord& ph, int32_t e, const Arr<double, 1, Maxem>& x) {
  const Endmemberrecord& em = ph.ems[e];
  for (int32_t t = 1; t <= em.ntmf; ++t)
    if (Substerm(ph.sfexpr[em.tmf[t].sfindex], x, 1) <= 0.0) return false;
  return true;
}

constexpr double Axstep = 0.001;

// The change of the ideal activity over a step of Axstep in variable v; the
// step is taken backward when a starting value lies so near a limit that the
// forward step would leave a site fraction at or below zero.
double Idealchange(const Solutionphaserecord& ph, int32_t e, const Arr<double, 1, Maxem>& x,
                   int32_t v, double ideal) {
  Arr<double, 1, Maxem> moved = x;
  moved[v] = moved[v] + Axstep;
  if (Definedat(ph, e, moved)) return Idealactivity(ph, e, moved) - ideal;
  moved[v] = x[v] - Axstep;
  return ideal - Idealactivity(ph, e, moved);
}

}  // namespace

void Countem(Omitflags omit) {
  int32_t n = 0;
  auto append = [&](const Str14& name) { Countnames[++n] = name; };

  int32_t keptss = 0;
  for (int32_t p = 1; p <= Npss; ++p) {
    if (omit[p]) continue;
    ++keptss;
    if (keptss != p) (*Prec1)[keptss] = (*Prec1)[p];
    const Solutionphaserecord& ph = (*Prec1)[keptss];
    for (int32_t i = 1; i <= ph.nem; ++i)
      if (ph.ems[i].nmake == 0) append(ph.ems[i].emname);
  }
  int32_t kept0 = 0;
  for (int32_t p = 1; p <= Np0; ++p) {
    if (omit[Npss + p]) continue;
    ++kept0;
    if (kept0 != p) (*Prec0)[kept0] = (*Prec0)[p];
    if ((*Prec0)[kept0].nmake == 0) append((*Prec0)[kept0].emname);
  }
  Npss = keptss;
  Np0 = kept0;
  Np = Npss + Np0;

  // Constituents, each kept unless it is one of the direct names; they are
  // not compared with each other.
  const int32_t direct = n;
  auto constituent = [&](const Str14& name) {
    for (int32_t i = 1; i <= direct; ++i)
      if (Countnames[i] == name) return;
    append(name);
  };
  for (int32_t p = 1; p <= Npss; ++p) {
    const Solutionphaserecord& ph = (*Prec1)[p];
    for (int32_t i = 1; i <= ph.nem; ++i)
      for (int32_t j = 1; j <= ph.ems[i].nmake; ++j) constituent(ph.ems[i].makename[j]);
  }
  for (int32_t p = 1; p <= Np0; ++p)
    for (int32_t j = 1; j <= (*Prec0)[p].nmake; ++j) constituent((*Prec0)[p].makename[j]);

  Ncv = n;
  for (int32_t i = 1; i <= n && i <= Maxworkem; ++i) Name[i] = Countnames[i];
}

void Calcactivities(double p, double t, int32_t& k) {
  const double rt = Rgas * t;
  for (int32_t s = 1; s <= Npss; ++s) {
    const Solutionphaserecord& ph = (*Prec1)[s];
    const int32_t n = ph.nem;
    Arr<double, 1, Maxem> x;
    for (int32_t v = 1; v <= ph.nvar; ++v) x[v] = ph.vars[v].guess;

    // Proportions weighted by the size parameters.
    Arr<double, 1, Maxem> alpha, phi;
    double sum = 0.0;
    for (int32_t i = 1; i <= n; ++i) {
      alpha[i] = ph.alphaa[i] + ph.alphab[i] * t + ph.alphac[i] * p;
      phi[i] = alpha[i] * Substerm(ph.prop[i], x, 1);
      sum += phi[i];
    }
    for (int32_t i = 1; i <= n; ++i) phi[i] = phi[i] / sum;

    for (int32_t e = 1; e <= n; ++e) {
      if (ph.ems[e].excluded) continue;
      ++k;
      const double ideal = Idealactivity(ph, e, x);
      double varideal = 0.0;
      for (int32_t v = 1; v <= ph.nvar; ++v) {
        const double sd = ph.vars[v].sd * Idealchange(ph, e, x, v, ideal) / Axstep;
        varideal += sd * sd;
      }
      if (ph.model == 0) {
        Activity[k] = ideal;
        Sdactivity[k] = std::sqrt(varideal);
        continue;
      }
      double g = 0.0, varw = 0.0;
      for (int32_t w = 1; w <= ph.nnonzero; ++w) {
        const Wpair& pair = ph.nonzero[w];
        const int32_t i = pair.em1, j = pair.em2, m = pair.windex;
        const double qi = (e == i ? 1.0 : 0.0) - phi[i];
        const double qj = (e == j ? 1.0 : 0.0) - phi[j];
        const double f = 2.0 * qi * qj * alpha[e] / (alpha[i] + alpha[j]);
        const double wvalue = ph.wa[m] + ph.wb[m] * t + ph.wc[m] * p;
        g -= wvalue * f;
        varw += (ph.wsd[m] * f) * (ph.wsd[m] * f);
      }
      Activity[k] = ideal * std::exp(g / rt);
      Sdactivity[k] = Activity[k] * std::sqrt(varideal / (ideal * ideal) + varw / (rt * rt));
    }
  }
}

void Extractem() {
  if (Npss > 0)
    Putstr(1, "(solid) solutions will be taken apart into their constituent end-members", 1,
           Toscreenlog);
  Countem(Omitflags{});
  if (Ncv > Maxworkem)
    Putstr(1,
           "too many end-members: " + Int2str(static_cast<float>(Ncv)) + Maxstr(Maxworkem) +
               " - you must omit some...",
           1, Toscreenlog);

  int32_t round = 0;
  do {
    ++round;
    const bool offered = !(Calcmode == Calcreactions && Ncv <= Maxworkem && Control3.allphases == Yes);
    Namelist offer;
    Phasenames(offer);
    Putstr(0, "", 1, Toscreenlog);
    Namelist words;
    int32_t n = 0;
    if (offered) {
      Writeoffer(offer);
      Promptstrings(Calcmode == Calcaveragept && Npss == 0 ? "which end-members" : "which phases", words, n);
    }
    Countem(Omitfromanswer(words, n, offer));
    if (Ncv > Maxworkem) {
      Putstr(1,
             "STILL too many end-members in the phases: " + Int2str(static_cast<float>(Ncv)) +
                 Maxstr(Maxworkem),
             1, Toscreenlog);
      Putstr(0, "omit additional phases...", 1, Toscreenlog);
    }
  } while (Ncv > Maxworkem && round < 4);
  if (Ncv > Maxworkem) Errorexit("extractem", "too many end-members" + Maxstr(Maxworkem), 0);
  // Made end-members can outnumber the names: stop before any array takes them.
  Checkemcount("extractem");

  for (int32_t i = 1; i <= Maxworkem; ++i) {
    Activity[i] = 1.0;
    Sdactivity[i] = 0.0;
  }
  bool defaults = false;
  if (Calcmode != Calctable) {
    int32_t k = 0;
    if (Npss > 0) {
      Putstr(1, "activities of end-members in solid solutions are", 1, Toscreenlog);
      Putstr(0, "calculated with datafile values of compositional variables", 1, Toscreenlog);
      double p = 0, t = 0;
      Promptreal("P for ax", p);
      Promptreal("T for ax", t);
      // The fluid equations and the default uncertainties divide by T.
      while (!(t + Celsiuszero > 0)) Promptreal("T must be above -273\xA1" "C : try again: T for ax", t);
      Calcactivities(p, t + Celsiuszero, k);
    }
    for (int32_t ph = 1; ph <= Np0; ++ph) {
      ++k;
      Activity[k] = (*Prec0)[ph].activity;
      Sdactivity[k] = (*Prec0)[ph].sdactivity;
    }
    for (int32_t i = 1; i <= k; ++i)
      if (Activity[i] < 0.99999) defaults = true;
  }

  Readthermo(2);
  Makeemc();

  Arr<int32_t, 1, Maxworkem> place;
  const int32_t nphase = Phaseorder(place);
  int32_t col = 0;
  auto takecomp = [&](const Arr<int32_t, 1, Maxcomp>& comp) {
    ++col;
    for (int32_t j = 1; j <= Nuv; ++j) (*C)[j][col] = comp[j];
  };
  for (int32_t p = 1; p <= Npss; ++p)
    for (int32_t i = 1; i <= (*Prec1)[p].nem; ++i)
      if (!(*Prec1)[p].ems[i].excluded) takecomp((*Prec1)[p].ems[i].comp);
  for (int32_t p = 1; p <= Np0; ++p) takecomp((*Prec0)[p].comp);
  Nsiteinphaseorder();

  if (defaults) {
    Promptcontrol("standard default uncertainties on activities", Controlg.defsdaparams);
    Setsdaparams(Controlg.defsdaparams == Yes);
    // The default rule runs over the working end-members in phase order; the
    // dataset's last stage still needs the name list and its length.
    const int32_t names = Ncv;
    Ncv = nphase;
    Checksda();
    Ncv = names;
  }

  Readthermo(3);
  Makeemtd();

  int32_t k = 0;
  for (int32_t p = 1; p <= Npss; ++p)
    for (int32_t i = 1; i <= (*Prec1)[p].nem; ++i) {
      const Endmemberrecord& em = (*Prec1)[p].ems[i];
      if (em.excluded) continue;
      ++k;
      Name[k] = em.emname;
      Takeemrecord(k, em, place, nphase);
    }
  for (int32_t p = 1; p <= Np0; ++p) {
    const Purephaserecord& ph = (*Prec0)[p];
    ++k;
    Name[k] = Calcmode == Calctable ? ph.phname : ph.emname;
    Takeemrecord(k, ph, place, nphase);
  }
  Nsiteinphaseorder();
  Ncv = nphase;
  Nne = Ncv;
}

}  // namespace kd
