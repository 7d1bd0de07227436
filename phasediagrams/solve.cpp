/*
 * Calculates one assemblage at every point of its grid of fixed conditions. Solve builds the cross
 * references and reactions, then rejects the assemblage early when Checkvar finds it cannot be
 * calculated. It then sets activities and walks an odometer counter over the loop limits. At each
 * point, Setx writes fixed values and scaled guesses into X, and Nle solves, with an
 * ionic-strength loop for aqueous fluids. Extract unscales the result into Psol, Tsol and modes.
 * Points solved and inside the window get a result row, plus a real reaction, a pseudosection or a
 * projection where wanted. The others get only a progress mark.
 */
#include "phasediagrams/solve.h"

#include <cmath>
#include <iomanip>
#include <string>

#include "axcoding/sfexpr.h"
#include "choices/reactioninfo.h"
#include "control/controlrecords.h"
#include "control/positions.h"
#include "control/windowchecks.h"
#include "engine/calcre.h"
#include "engine/rootfinder.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/platform.h"
#include "model/diagramrun.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/solvertables.h"
#include "model/solvervars.h"
#include "model/valuelists.h"
#include "solver/crossrefs.h"
#include "solver/loops.h"
#include "solver/nle.h"
#include "phasediagrams/assemblage.h"
#include "phasediagrams/gmintable.h"
#include "phasediagrams/headings.h"
#include "phasediagrams/printrows.h"
#include "phasediagrams/projection.h"
#include "phasediagrams/properties.h"
#include "phasediagrams/pseudosection.h"
#include "phasediagrams/uncertainties.h"

namespace kd {

namespace {

// The ionic strength of an aqueous fluid: its start, its cap, the change that
// ends the iteration, and the rounds allowed.
constexpr double Ionicstart = 1.8e-5;
constexpr double Ioniccap = 0.00018;
constexpr double Ionicchange = 1e-5;
constexpr int32_t Ionicrounds = 10;
// Beyond this many columns, each result row goes on with a second header and row.
constexpr int32_t Widecolumns = 25;

// Solution end-members come first in the end-member numbering (see the activity loop in Solve), so
// an index up to this count belongs to a solution phase.
int32_t Solutionendmembers() {
  int32_t n = 0;
  for (int32_t p = 1; p <= Npss; ++p)
    if (Inphase[p]) n = n + (*Prec1)[p].nem;
  return n;
}

// Starts from the current ionic strength. For a phase named aq, it replaces that with half the
// sum, over its end-members, of charge1 × proportion at the current X × charge2. With no aq phase,
// the value comes back unchanged.
double Ionicsum() {
  double strength = Ionicstrength;
  for (int32_t i = 1; i <= Ncv; ++i) {
    if (!Startss[i]) continue;
    const Solutionphaserecord& ph = (*Prec1)[Em2ss[i]];
    if (!(ph.phname == "aq")) continue;
    strength = 0;
    for (int32_t j = 1; j <= ph.nem; ++j)
      strength = strength + ph.ems[j].charge1 * Substerm(ph.prop[j], X, Em2x[i]) * ph.ems[j].charge2;
    strength = strength / 2;
  }
  return strength;
}

void Ionicline(const std::string& lead, double value) {
  Endmarks();
  platform::Output() << lead << std::fixed << std::setprecision(5) << std::setw(9) << value
                     << std::defaultfloat << "\n";
}

// Solves and recomputes the ionic strength in turn. It stops when the strength passes Ioniccap,
// changes by less than Ionicchange, or the solve fails. A strength past the cap is clamped to it
// and solved once more. Example: a sum of 2.5e-4 exceeds 1.8e-4, so the last solve uses 1.8e-4.
void Solveaqueous() {
  Ionicstrength = Ionicstart;
  Solved = Nle(Nlecode);
  if (!Solved) return;
  int32_t round = 0;
  double previous = 0;
  do {
    round = round + 1;
    previous = Ionicstrength;
    Ionicstrength = Ionicsum();
    Solved = Nle(Nlecode);
    Ionicline(std::to_string(round) + ") i = ", Ionicstrength);
    // The check follows the solve and print, so the eleventh round runs fully before the exit.
    if (round > Ionicrounds) Errorexit("solve", "dh-loop", 0);
  } while (!(Ionicstrength > Ioniccap || std::fabs(previous - Ionicstrength) < Ionicchange || !Solved));
  if (Ionicstrength > Ioniccap) {
    Ionicstrength = Ioniccap;
    Solved = Nle(Nlecode);
  }
  Ionicline("final i = ", Ionicstrength);
}

// A real reaction is written only when modes are not solved, reactions are not omitted and no mode
// is set. It also needs a univariant run with nothing or only x(CO2) set, or an invariant run with
// exactly one thing set.
bool Reactionwanted() {
  const Control1record& c = Control1;
  return c.modesbynle != Yes && c.omitr != Yes && Nothingmodeset &&
         ((Variance == 1 && (Nothingset || Onlyxco2set)) || (Variance == 0 && Onlyoneset));
}

bool Pseudosectionwanted() {
  // With a buffer and variance 2, only one set or a starred variable qualifies. Otherwise any
  // positive Variance + Nisset does.
  if (Ncomp <= 0 || Control1.pseudosection == No) return false;
  if (Control1.exbuff == Yes && Variance == 2) return Onlyoneset || Starset;
  return Variance + Nisset > 0;
}

// P or T read back from the solver's scaled value into its window.
double Unscale(int32_t i, float faca, float facb, double low, double high) {
  // Variables not solved for (Bx false) are returned as they stand.
  if (!Bx[i]) return X[i];
  if (!Solved) return Noroot;  // the mark of a value not found
  // The solver works on faca·v + facb. Example: faca 0.1, facb −0.5 and X 0.3 give v 8. X keeps
  // the unscaled value, while the returned value lies one beyond any bound it passes.
  double v = (X[i] - facb) / faca;
  X[i] = v;
  if (v > high) return high + 1.0;
  if (v < low) return low - 1.0;
  return v;
}

}  // namespace

void Setx(const Indexarray& counter) {
  // d walks the counter's digits. Each block below takes a digit only when its loop exists, so
  // this order decides which digit drives which value.
  int32_t d = 0;
  for (int32_t i = 3; i <= Nx + Nxp; ++i) {
    if (!Bx[i]) {
      d = d + 1;
      // A fixed variable takes the counter[d]-th value of its isopleth list Pxset[i]. Free
      // variables start from their scaled guess.
      X[i] = Liso[Pxset[i]][counter[d]];
    } else {
      X[i] = Xguess[i] * Xfaca[i] + Xfacb[i];
    }
  }
  Propk = 0;
  if (Control1.modesbynle == Yes) {
    // Solving modes always uses a digit for the bulk composition, even with a single composition.
    d = d + 1;
    if (Ncomp == 1) {
      Propk = (Control1.onebulk == Yes || Control1.splitbulk == Yes) ? Control1.bulkproportion : 0.0;
      for (int32_t k = 1; k <= Nuvleft; ++k) Compk[k] = Comp1[k] / 100;
    } else {
      Kcomp = counter[d];
      // Linear interpolation between the two bulk compositions, in percent divided by 100. With
      // Ncomp 5, Kcomp 2 gives f 0.25. Ncomp 1 is handled apart because f would divide by zero.
      double f = static_cast<double>(Kcomp - 1) / static_cast<double>(Ncomp - 1);
      Propk = Prop1 + (Prop2 - Prop1) * f;
      for (int32_t k = 1; k <= Nuvleft; ++k) Compk[k] = ((1 - f) * Comp1[k] + f * Comp2[k]) / 100;
      if (Control1.calcrho == Yes) Bulkwt = static_cast<float>((1 - f) * Bulkwt1 + f * Bulkwt2);
    }
  }
  if (Lnapos > 0) {
    d = d + 1;
    Fixedlna = Llna[counter[d]];
  }
  if (Nmuloops > 0) {
    d = d + 1;
    (*Td)[Ncv - 1][1] = Olmu[counter[d]];
    d = d + 1;
    (*Td)[Ncv][1] = Lmu[counter[d]];
  }
  d = d + 1;
  Fixedp = Lp[counter[d]];
  // P and T are written scaled only when they are solved for.
  X[1] = Bx[1] ? Pfaca * Fixedp + Pfacb : Fixedp;
  d = d + 1;
  Fixedt = Lt[counter[d]];
  X[2] = Bx[2] ? Tfaca * Fixedt + Tfacb : Fixedt;
}

void Extract() {
  Psol = Unscale(1, Pfaca, Pfacb, Plow, Phigh);
  Tsol = Unscale(2, Tfaca, Tfacb, Tlow, Thigh);
  for (int32_t i = 3; i <= Nx + Nxp; ++i)
    if (Bx[i]) X[i] = (X[i] - Xfacb[i]) / Xfaca[i];
  if (Control1.modesbynle != Yes) return;
  Xvector nb;
  int32_t n = 0;
  Normconst(Inphase, Ntot, nb, n);
  // The normalising vector must have one entry per mode variable, or the rescaling below would
  // misalign.
  if (n != Nxp) {
    platform::Output() << std::setw(4) << n << std::setw(4) << Nxp << "\n";
    Errorexit("extract", "dimensions do not match", 0);
  }
  double s1 = 0;
  double s2 = 0;
  for (int32_t i = 1; i <= Nxp; ++i) {
    X[Nx + i] = X[Nx + i] * Ntot[i] / nb[i];
    s1 = s1 + X[Nx + i];
    // s2 leaves out automatically added H2O and CO2. Xprint therefore holds the modes normalised
    // without them, while X sums to 1 over all modes.
    if (!(Autoaddf && (Xname[Nx + i] == "H2O" || Xname[Nx + i] == "CO2"))) s2 = s2 + X[Nx + i];
  }
  for (int32_t i = 1; i <= Nx; ++i) Xprint[i] = X[i];
  for (int32_t i = 1; i <= Nxp; ++i) {
    Xprint[Nx + i] = X[Nx + i] / s2;
    X[Nx + i] = X[Nx + i] / s1;
  }
}

// Code 2 is set when some free variable past P and T appears in no site-fraction term of a
// reacting solution end-member. It is also set when more than 2 − Variance reactions hold no
// solution end-member. Solving modes overrides both.
void Checkvar(int32_t& code) {
  code = 0;
  if (Nr == 0) {
    code = 1;
    return;
  }
  const int32_t nss = Solutionendmembers();
  Arr<bool, 1, Maxworkem> reacts;
  int32_t withoutsolution = 0;
  for (int32_t r = 1; r <= Nr; ++r) {
    bool solution = false;
    for (int32_t i = 1; i <= Ncv; ++i) {
      if ((*R)[r][i] == 0) continue;
      reacts[i] = true;
      if (i <= nss) solution = true;
    }
    if (!solution) withoutsolution = withoutsolution + 1;
  }
  Arr<bool, 1, Maxvars> used;
  for (int32_t i = 1; i <= nss; ++i) {
    if (!Startss[i]) continue;
    const Solutionphaserecord& ph = (*Prec1)[Em2ss[i]];
    for (int32_t e = 1; e <= ph.nem; ++e) {
      // Startss[i] marks a solution's first end-member, so its end-members take the indices i to
      // i+nem−1.
      if (!reacts[i + e - 1]) continue;
      const Endmemberrecord& em = ph.ems[e];
      for (int32_t t = 1; t <= em.ntmf; ++t) {
        const Sfexpression& sf = ph.sfexpr[em.tmf[t].sfindex];
        for (int32_t s = 1; s <= sf.nsxterms; ++s)
          for (int32_t f = 1; f <= sf.sxterms[s].nxterms; ++f) {
            const Xterm& xt = sf.sxterms[s].xterms[f];
            for (int32_t v = 1; v <= xt.nterms; ++v)
              if (xt.multnum[v] != 0) used[Em2x[i] + xt.vindex[v] - 1] = true;
          }
      }
    }
  }
  bool ok = true;
  for (int32_t i = 3; i <= Nx + Nxp; ++i)
    if (Bx[i] && !used[i]) ok = false;
  // Example: a univariant run allows at most one reaction without solution end-members.
  if (ok) ok = withoutsolution <= 2 - Variance;
  if (Control1.modesbynle == Yes) ok = true;
  if (!ok) code = 2;
}

void Solve(Phaseflags inphase) {
  Inphase = inphase;
  Nokm = 0;
  Positionsp();
  Makecrossrefs(inphase);
  Positions();
  Positionsp();
  Printheader1();
  // In one-by-one mode, declining skips this assemblage before anything is calculated.
  if (Control1.onebyone == Yes && !Query("calculate this one")) return;
  Rehelp = Control1.nlerehelp == Yes;
  Pseudostring = std::string(101, ' ');
  bool complete = false;
  Calcre(complete);
  int32_t code = 0;
  Checkvar(code);
  if (code != 0) {
    Printheader2();
    Putstr(0,
           code == 1 ? "  cannot calculate this equilibrium (no reactions)"
                     : "  cannot calculate this equilibrium (degenerate?)",
           1, Toresults);
    return;
  }
  // Activities follow the end-member order. Solution end-members get 1 with sd 0; pure phases take
  // theirs from the records.
  int32_t k = 0;
  for (int32_t p = 1; p <= Npss; ++p)
    if (inphase[p])
      for (int32_t e = 1; e <= (*Prec1)[p].nem; ++e) {
        k = k + 1;
        Activity[k] = 1.0;
        Sdactivity[k] = 0.0;
      }
  for (int32_t p = 1; p <= Np0; ++p)
    if (inphase[Npss + p]) {
      k = k + 1;
      Activity[k] = (*Prec0)[p].activity;
      Sdactivity[k] = (*Prec0)[p].sdactivity;
    }
  Printrinfo();
  Inwindow = true;
  Nrows = 0;
  Nmarks = 0;
  Naccx = 0;
  bool again = false;
  const Control1record& c = Control1;
  const bool wide = c.lsqds == Yes ? Ncv + 2 > Widecolumns : Nx > Widecolumns;
  // Without these options, one header serves all rows; otherwise each row gets its own header.
  const bool everyrow = c.infolevel > 1 || c.modesbynle == Yes || c.project == Yes ||
                        (c.pseudosection == Yes && Onlyoneset && Variance != 0) || wide || c.calcmu == Yes;
  if (!everyrow)
    Printheader2();
  else
    Putstr(0, "", 1, Toscreenlog);
  Indexarray limits;
  Indexarray counter;
  int32_t n = 0;
  Setuploops(limits, n);
  Setuplooper(counter, n);
  // True only when the two innermost loops are exactly the P and T lists and every outer loop has
  // one value.
  Gmingridmatches = n >= 2 && limits[n - 1] == Nlp && limits[n] == Nlt;
  for (int32_t d = 1; d <= n - 2; ++d)
    if (limits[d] != 1) Gmingridmatches = false;
  Kgmin = 0;
  Namelist names;
  Arr<double, 1, 50> nu;
  int32_t nnu = 0;
  while (true) {
    bool more = false;
    Looper(counter, limits, n, more);
    if (!more) break;
    Kgmin = Kgmin + 1;
    Setx(counter);
    if (Fluidtype == Fluidaq || Fluidtype == Fluidaqco2)
      Solveaqueous();
    else
      Solved = Nle(Nlecode);
    Extract();
    Naccx = Naccx + 1;
    // Only the first Maxaccx points are kept, each with whether it was solved in the window.
    if (Naccx <= Maxaccx && Accx)
      for (int32_t i = 1; i <= Nx + Nxp; ++i) (*Accx)[Naccx][i] = static_cast<float>(X[i]);
    // The window test applies only to a P or T that is solved for.
    Inwindow = Bx[1] ? Inrange(Psol, Windowp) : true;
    if (Inwindow && Bx[2]) Inwindow = Inrange(Tsol, Windowt);
    const bool pointok = Solved && Inwindow;
    if (Naccx <= Maxaccx) Accxok[Naccx] = pointok;
    if (!pointok) {
      Notprintrow();
      continue;
    }
    if (everyrow || again) {
      Endmarks();
      Putstr(0, std::string(68, '-'), 1, Toresults);
      Printheader2();
    }
    if (Sdwanted()) Calcsd();
    Printrow(Psol, Tsol);
    if (wide) {
      Printheader2cont();
      Printrowcont(Psol, Tsol);
    }
    if (Reactionwanted()) Makerealreaction(inphase, names, nu, nnu);
    if (Pseudosectionwanted()) {
      bool result = Makepseudo(Psol, Tsol, inphase, names, nu, nnu, Vsys);
      // A true result makes the next printed row open with a separator and a fresh header.
      if (c.nomodeinfo == No) again = result;
    }
    if (c.project == Yes) Makeprojection(inphase, names, nu, nnu);
    Printmorestuff();
  }
  if (Nrows == 0) {
    Endmarks();
    // The message follows Inwindow from the last point tried.
    Putstr(0, Inwindow ? "<== nothing found ==>" : "<== nothing in range ==>", 1, Toresults);
  }
}

}  // namespace kd
