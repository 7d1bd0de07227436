// The invariant points of the current reactions inside the diagram window:
// each candidate intersection's curves are searched for crossings in the
// widened window, each crossing refined to a point, and each point inside the
// user's window listed once with its header and its position, a candidate's
// first point under the candidate's number and its further points after the
// last candidate, numbered on from there; then the stability of the
// reactions that pass through no listed stable point.
#pragma once

namespace kd {

struct Pointwork;

// Needs the reaction list with its candidates (R, Nr, Ir, Nir, Ibit, Nint)
// and the curve tables filled for reactions 1..Nr on the grid of the diagram.
void Intersections();

// The result line of a listed point from its conditions and uncertainties in
// w, for the diagram type Diagrammode, written to the results channels.
void Resultline(const Pointwork& w);

}  // namespace kd
