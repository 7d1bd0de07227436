// The work area of one invariant-point search: the reactions of the candidate
// being examined with their rows of the curve tables, the marks of the grid
// cells in which their curves cross, the crossing list, the current point and
// the flags of the search. The search that owns it marks the crossings with
// Crossover and turns each marked cell into a point with Calcptx.
#pragma once

#include <cstdint>
#include <vector>

#include "io/arr.h"
#include "model/capacities.h"
#include "model/valuelists.h"

namespace kd {

// Reactions of a candidate as a row of the intersection list holds them, and
// how many of them a search examines.
inline constexpr int Maxcandidate = Maxworkem;
inline constexpr int Maxpointreactions = 10;

// The straight-line crossings that give the first estimate of a point.
inline constexpr int Maxpairs = 100;
// Pairs among the reactions of one crossing list.
inline constexpr int Maxpendingpairs = Maxpointreactions * (Maxpointreactions - 1) / 2;

// A point of the listing: the reactions whose curves pass through it, the two
// global reactions it was refined on, and where it lies.
struct Listedpoint {
  int32_t Nrint = 0;
  Arr<int32_t, 1, Maxpointreactions> Rint;
  int32_t Ra = 0, Rb = 0;
  double Xother = 0, Xcalc = 0;
  bool Converged = false;
};

struct Pointwork {
  int32_t Kint = 0;    // candidate intersection being examined
  int32_t Ncross = 0;  // length of the crossing list
  int32_t Ia = 0, Ib = 0;  // local reactions of crossing-list entries 1 and 2
  int32_t Ka = 0, Kb = 0;  // their roots, 1 or 2
  int32_t Nfound = 0;  // points listed so far
  // The number given last to a point: a candidate's first point takes the
  // candidate's number, its further points the numbers after the list, once
  // every candidate has been searched.
  int32_t Lastnumber = 0;
  int32_t Nrint = 0;   // reactions of the candidate
  int32_t Ngrid = 0;   // values of the grid list of the other variable
  double Xother = 0, Xcalc = 0;   // the point: other and calculated variable
  double Sdp = 0, Sdt = 0, Cor = 0;  // sd of P (kbar) and of T (K), their correlation
  double Ptlna = 0;
  double Ptp = 0, Ptt = 0, Ptxco2 = 0, Ptxh2o = 0;
  // Values of curves A and B at the two ends of the current cell or bracket.
  double Ya = 0, Yaprev = 0, Yb = 0, Ybprev = 0;
  bool Stable = false;
  bool Converged = false;
  bool More = false;
  bool Bothroots = false;  // the cell has a reaction with both roots marked
  // The point lies in the user's window; inside Calcptx, a straight-line
  // crossing was found.
  bool Inwindow = false;
  // Reaction k passes through a listed stable point: a reaction's stability
  // changes only at a stable point, so the others are judged on their own.
  Arr<bool, 1, Maxreactions> Involved;
  // The points listed so far, and the further points of candidates, which
  // are listed after the last candidate so that numbers come in order.
  std::vector<Listedpoint> Listed, Deferred;
  Arr<int32_t, 1, Maxcandidate> Rint;  // reaction numbers of the candidate
  Arr<int32_t, 1, Maxcandidate> Crossroot;
  Arr<int32_t, 1, Maxcandidate> Crossrx;
  // [local reaction][grid index]: the root lies in the widened window; the
  // root crosses another curve in the cell ending at the grid index, and that
  // crossing is still to be handled.
  Arr2<bool, 1, Maxcandidate, 1, Maxvalues> Inwin1, Inwin2;
  Arr2<bool, 1, Maxcandidate, 1, Maxvalues> Crossed1, Crossed2;
  Arr2<int32_t, 1, Maxcandidate, 1, Maxworkem> Rcoef;
  Arr2<float, 1, Maxpointreactions, 1, Maxvalues> Vrow1, Vrow2;
  // Calcptx's bracket in the other variable, which Setupptx loads and
  // Crossptx reads: the grid values at the cell's upper and lower end, then
  // the narrowed ends.
  double Xg = 0, Xgprev = 0;
  // Pairs of curves that cross in a cell where the point refined from the
  // cell's crossing list did not lie on one of them; Calcptx refines each
  // before it takes another marked cell.
  int32_t Npending = 0;
  Arr<int32_t, 1, Maxpendingpairs> Pendingcell, Pendinga, Pendingra, Pendingb, Pendingrb;

  // Local reaction i passes through the point (xother, xcalc): its dG there is
  // no more than its curve's dG changes across the refinement's tolerances.
  bool Through(int32_t i, double xother, double xcalc) const;

  // Marks every cell in which two curves of different reactions of the
  // candidate change order, both inside the widened window at the cell's two
  // grid values; more tells whether any cell was marked.
  void Crossover(bool& more);
  // One step of Crossover for curve (a, ra) against curve (b, rb) at grid value g.
  void Compare(int32_t g, int32_t a, int32_t b, int32_t ra, int32_t rb, bool& below, bool& start, bool& crossed);

  // Takes the lowest marked cell, clears the marks it deals with and gives the
  // point where the curves crossing there meet, or (Noroot, Noroot) with converged
  // false; more is false, and nothing else changed, when no mark was left.
  void Calcptx(double& xother, double& xcalc, bool& more, bool& converged);
  // The point of the crossing list of cell g0: the first estimate from every
  // pair of the list, refined on the list's first two curves.
  void Refine(int32_t g0, double& xother, double& xcalc, bool& converged);
  // The ends of cell g for root roota of reaction ra and root rootb of reaction
  // rb (global reaction numbers) from the curve tables, and the grid values there.
  void Setupptx(int32_t ra, int32_t rb, int32_t roota, int32_t rootb, int32_t g);
  // Where the two straight segments of the current bracket meet when
  // extended; ok false, and x and y unchanged, when they do not meet in one
  // finite point.
  void Crossptx(double& x, double& y, bool& ok);
  // Curves (ia, roota) and (ib, rootb) change strict order in cell g.
  bool Cross(int32_t ia, int32_t ib, int32_t roota, int32_t rootb, int32_t g) const;
};

}  // namespace kd
