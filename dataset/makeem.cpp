/*
 * Builds the compositions and thermodynamic data of the working end-members in record order from
 * the arrays the dataset reader left in name order. Makeemc takes each direct end-member's column
 * of C and sums each made one exactly from its constituents' integer columns. It then rewrites C
 * in record order, drops empty components and clears divisors. Makeemtd has Findpos map every
 * record to its name position or its constituents, fills each record from Td, Cov and the Landau
 * arrays, and replaces Cov last.
 */
#include "dataset/makeem.h"

#include <cmath>

#include "control/controlrecords.h"
#include "dataset/writeax.h"
#include "engine/thermoconst.h"
#include "io/errorexit.h"
#include "io/numformat.h"
#include "io/strutil.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "numerics/intmath.h"

namespace kd {

namespace {

// Stops before anything is written when the records cannot be built here: a
// pure phase given the datafile's thermo option has no dataset entry and no
// constituents.
void Checkrecords(const char* where) {
  for (int32_t p = 1; p <= Np0; ++p)
    if ((*Prec0)[p].nmake < 0)
      Errorexit(where,
                "no composition or data for " + (*Prec0)[p].phname +
                    " (thermo option): leave it out",
                0);
  Checkemcount(where);
}

// The Landau contribution at Tref of an end-member whose Landau term is
// folded into H, S and V, for the share c of it.
void Fold(double c, float tc, float smax, float vmax, Tdparams& td) {
  // tc must be above Tref, which the reader enforces when Smax > 0. For tc = 2 Tref, q = sqrt(0.5)
  // ≈ 0.707, so H gains about 0.589 c smax tc, S gains 0.707 c smax and V gains 0.707 c vmax.
  const double q = std::sqrt(1.0 - Tref / tc);
  td[1] = static_cast<float>(td[1] + c * smax * tc * q * (1.0 - q * q / 3.0));
  td[2] = static_cast<float>(td[2] + c * smax * q);
  td[3] = static_cast<float>(td[3] + c * vmax * q);
}

template <class Record>
void Adddqf(const Record& r, Tdparams& td) {
  // dqfa adds to H, dqfb is subtracted from S, and dqfc adds to V.
  td[1] = td[1] + r.dqfa;
  td[2] = td[2] - r.dqfb;
  td[3] = td[3] + r.dqfc;
}

// Tables of Makeemtd, built afresh by Findpos on every call, indexed by the
// place e of an end-member in record order.
int32_t Total = 0;
int32_t Nss = 0;
int32_t Ndep = 0;
Arr<int32_t, 1, Maxworkem> Directpos;  // direct position in the name list, 0 for a made end-member
Arr<int32_t, 1, Maxworkem> Depnum;     // 1..Ndep for a made end-member, else 0
Arr<int32_t, 1, Maxworkem> Nconst;     // constituents of a made end-member
Arr2<int32_t, 1, Maxworkem, 1, Maxmake> Constpos;  // their positions in the name list
Arr2<float, 1, Maxworkem, 1, Maxmake> Constcoef;   // and their real coefficients
Arr<Arr<float, 1, Maxworkem>*, 1, Maxworkem> Rowof;  // the record's covariance row

// k counts only direct records, so the n-th direct record takes name n. This holds while the name
// list puts the direct end-members first and in record order. Coefficients are stored already
// divided by makediv, and an unknown constituent stops the run.
void Findpos() {
  Total = 0;
  Ndep = 0;
  Nss = 0;
  for (int32_t p = 1; p <= Npss; ++p) Nss += (*Prec1)[p].nem;
  int32_t k = 0;
  Forrecordorder([&](int32_t e, auto& r) {
    Total = e;
    Rowof[e] = &r.covrow;
    if (r.nmake == 0) {
      Directpos[e] = ++k;
      Depnum[e] = 0;
      Nconst[e] = 0;
      return;
    }
    Directpos[e] = 0;
    Depnum[e] = ++Ndep;
    Nconst[e] = r.nmake;
    for (int32_t i = 1; i <= r.nmake; ++i) {
      Constcoef[e][i] = static_cast<float>(static_cast<double>(r.makecoef[i]) / r.makediv);
      if (!Matchstring(r.makename[i], Name, Ncv, Constpos[e][i]))
        Errorexit("make emtd", r.makename[i] + " not found", 0);
    }
  });
}

// Products in single precision, sums in double.
void Calccovrow(int32_t e, Arr<float, 1, Maxworkem>& row) {
  // The variance is cᵀΣc over the constituents: e = 0.5 A + 0.5 B gives 0.25(σAA + 2σAB + σBB).
  // Cov is read in name order, so this must run before Makeemtd replaces it.
  const Covblock& cov = *Cov;
  const int32_t m = Nconst[e];
  double var = 0.0;
  for (int32_t i = 1; i <= m; ++i)
    for (int32_t j = 1; j <= m; ++j)
      var += Constcoef[e][i] * cov[Constpos[e][i]][Constpos[e][j]] * Constcoef[e][j];
  row[e] = static_cast<float>(var);
  for (int32_t f = 1; f <= Total; ++f) {
    if (f == e) continue;
    double sum = 0.0;
    if (Depnum[f] > 0) {
      for (int32_t a = 1; a <= Nconst[f]; ++a)
        for (int32_t j = 1; j <= m; ++j)
          sum += Constcoef[f][a] * cov[Constpos[f][a]][Constpos[e][j]] * Constcoef[e][j];
    } else {
      for (int32_t j = 1; j <= m; ++j)
        sum += cov[Directpos[f]][Constpos[e][j]] * Constcoef[e][j];
    }
    row[f] = static_cast<float>(sum);
  }
}

template <class Record>
void Directdata(int32_t e, Record& r) {
  const int32_t k = Directpos[e];
  r.td = (*Td)[k];
  Adddqf(r, r.td);
  // Only a record flagged landau keeps its Landau terms. Otherwise any dataset Landau term (Smax >
  // 0, since the reader stores -1 when there is none) is folded into H, S and V, and the record is
  // marked with -1.
  if (r.landau) {
    r.landautc = Landaut[k];
    r.landausmax = Smax[k];
    r.landauvmax = Vmax[k];
  } else {
    r.landautc = 0.0f;
    r.landausmax = -1.0f;
    r.landauvmax = -1.0f;
    if (Smax[k] > 0.0f) Fold(1.0, Landaut[k], Smax[k], Vmax[k], r.td);
  }
  r.aqcp = Aqcp[k];
  // Only direct columns are filled here; made columns are copied in later from the made rows.
  for (int32_t f = 1; f <= Total; ++f)
    if (Directpos[f] > 0) r.covrow[f] = (*Cov)[k][Directpos[f]];
}

template <class Record>
void Madedata(int32_t e, Record& r) {
  const int32_t m = Nconst[e];
  auto pos = [&](int32_t i) { return Constpos[e][i]; };
  auto coef = [&](int32_t i) { return Constcoef[e][i]; };
  Tdparams& td = r.td;
  // H, S, V and the four cp terms combine linearly, and the constituents' Landau terms are folded
  // in by their coefficients, so V includes that share.
  for (int32_t par = 1; par <= 7; ++par) {
    double sum = 0.0;
    for (int32_t i = 1; i <= m; ++i) sum += coef(i) * (*Td)[pos(i)][par];
    td[par] = static_cast<float>(sum);
  }
  for (int32_t i = 1; i <= m; ++i)
    if (Smax[pos(i)] > 0.0f) Fold(coef(i), Landaut[pos(i)], Smax[pos(i)], Vmax[pos(i)], td);

  const Tdparams& first = (*Td)[pos(1)];
  const Tdparams& last = (*Td)[pos(m)];
  // With one constituent or a zero last coefficient, terms 8 to 13 come whole from the last
  // constituent.
  if (m == 1 || r.makecoef[m] == 0) {
    for (int32_t par = 8; par <= 13; ++par) td[par] = last[par];
  } else {
    // Otherwise alpha0 is volume-weighted and K0 is a volume-weighted harmonic mean. For
    // coefficients 1, 1 with V 2, 3, alpha0 1e-5, 2e-5 and K0 100, 200, this gives alpha0 = 8e-5/5
    // = 1.6e-5 and K0 = 5/0.035 ≈ 142.9. Constituents with K0 = 0 are skipped.
    const float v = td[3];
    double alphasum = 0.0, compsum = 0.0;
    for (int32_t i = 1; i <= m; ++i) {
      const Tdparams& c = (*Td)[pos(i)];
      const float w = coef(i) * c[3];
      alphasum += static_cast<double>(w) * c[8];
      if (c[11] != 0.0f) compsum += static_cast<double>(w) / c[11];
    }
    td[8] = v == 0.0f ? 0.0f : static_cast<float>(alphasum / v);
    // Without three alpha terms, alpha1 and alpha2 take the 10 and 0 that the reader uses for its
    // 9-value layout.
    if (Threealphaterms) {
      td[9] = first[9];
      td[10] = first[10];
    } else {
      td[9] = 10.0f;
      td[10] = 0.0f;
    }
    td[11] = compsum == 0.0 ? 0.0f : static_cast<float>(v / compsum);
    td[12] = first[12];
    td[13] = first[13];
  }
  // DQF is added after the combination, so it belongs to the made end-member and is not scaled by
  // any coefficient.
  Adddqf(r, td);
  r.landautc = 0.0f;
  r.landausmax = -1.0f;
  r.landauvmax = -1.0f;
  float aq = 0.0f;
  for (int32_t i = 1; i <= m; ++i) aq = aq + coef(i) * Aqcp[pos(i)];
  r.aqcp = aq;
  Calccovrow(e, r.covrow);
}

}  // namespace

// Made end-members built from direct ones can bring more end-members than the
// name list holds.
void Checkemcount(const char* where) {
  int32_t total = 0;
  Forrecordorder([&](int32_t e, auto&) { total = e; });
  if (total > Maxworkem)
    Errorexit(where,
              "too many end-members in the phases: " + Int2str(static_cast<float>(total)) +
                  Maxstr(Maxworkem) + "- omit some phases",
              0);
}

// Direct records take the next column of C, which is in name order. Made records sum makecoef
// times their constituents' columns, not yet divided by makediv, with each addition
// overflow-checked; div keeps each record's divisor.
void Makeemc() {
  Checkrecords("make emc");
  Arr<int64_t, 1, Maxworkem> div;
  bool anymade = false;
  bool clear = false;
  int32_t total = 0;
  int32_t k = 0;
  Forrecordorder([&](int32_t e, auto& r) {
    total = e;
    if (r.nmake == 0) {
      div[e] = 1;
      ++k;
      for (int32_t j = 1; j <= Nuv; ++j) r.comp[j] = (*C)[j][k];
      return;
    }
    anymade = true;
    div[e] = r.makediv;
    if (r.makediv > 1) clear = true;
    Arr<int32_t, 1, Maxmake> pos;
    for (int32_t i = 1; i <= r.nmake; ++i)
      if (!Matchstring(r.makename[i], Name, Ncv, pos[i]))
        Errorexit("make emc", r.makename[i] + " not found", 0);
    for (int32_t j = 1; j <= Nuv; ++j) {
      int64_t sum = 0;
      for (int32_t i = 1; i <= r.nmake; ++i) {
        if (r.makecoef[i] == 0) continue;
        const int64_t term = static_cast<int64_t>(r.makecoef[i]) * (*C)[j][pos[i]];
        sum = Checkedsub(sum, -term, "make emc");
      }
      r.comp[j] = Li2i(sum);
    }
  });

  // C is rewritten only after the first walk has read every name-order column, because record
  // columns can overwrite columns that are still needed.
  if (anymade) {
    Cblock& c = *C;
    Forrecordorder([&](int32_t e, auto& r) {
      for (int32_t j = 1; j <= Nuv; ++j) c[j][e] = r.comp[j];
    });

    int32_t kept = 0;
    // Components that every end-member now holds as 0 are dropped, and later names, divisors and
    // rows move down.
    for (int32_t j = 1; j <= Nuv; ++j) {
      bool carried = false;
      for (int32_t e = 1; e <= total; ++e)
        if (c[j][e] != 0) carried = true;
      if (!carried) continue;
      ++kept;
      if (kept != j) {
        Compname[kept] = Compname[j];
        Compdiv[kept] = Compdiv[j];
        c[kept] = c[j];
      }
    }
    Nuv = kept;
    Nu = kept;

    // A record with divisor d and entry c needs a multiplier of d/gcd(c, d), and the row is scaled
    // by the lcm of these. For d = 2 and c = 3 the lcm is 2: the made entry becomes 3, direct
    // entries double, and Compdiv doubles, so each real amount is kept.
    if (clear) {
      for (int32_t j = 1; j <= Nuv; ++j) {
        Int64vector v;
        int32_t nv = 0;
        for (int32_t e = 1; e <= total; ++e)
          if (div[e] > 1) v[++nv] = div[e] / Gcd(c[j][e], div[e]);
        const int64_t lcm = Vectorlcm(v, nv);
        for (int32_t e = 1; e <= total; ++e)
          c[j][e] = Li2i(Checkedmul(lcm, c[j][e], "make emc") / div[e]);
        Compdiv[j] = Checkedmul(Compdiv[j], lcm, "make emc");
      }
    }

    Forrecordorder([&](int32_t e, auto& r) {
      for (int32_t j = 1; j <= Nuv; ++j) r.comp[j] = c[j][e];
    });
  }
  Nuvleft = Nuv;
}

void Makeemtd() {
  Checkrecords("make emtd");
  Findpos();
  Forrecordorder([&](int32_t e, auto& r) {
    if (Directpos[e] > 0)
      Directdata(e, r);
    else
      Madedata(e, r);
  });
  // Direct rows take their made columns from the made rows, which makes the matrix symmetric.
  if (Ndep > 0)
    for (int32_t e = 1; e <= Total; ++e)
      if (Directpos[e] > 0)
        for (int32_t f = 1; f <= Total; ++f)
          if (Depnum[f] > 0) (*Rowof[e])[f] = (*Rowof[f])[e];
  // From here Ncv, Nne and the indices of Cov count records, not names.
  Ncv = Total;
  Nne = Total;
  // Cov is replaced only now, after every made row has read it in name order.
  for (int32_t e = 1; e <= Ncv; ++e)
    for (int32_t f = 1; f <= Ncv; ++f) (*Cov)[e][f] = (*Rowof[e])[f];
  if (Calcmode == Calcphasediagram && Control1.incax == Yes) Writeax();
}

}  // namespace kd
