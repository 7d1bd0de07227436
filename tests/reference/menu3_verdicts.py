#!/usr/bin/env python3
"""Which reactions among end-members are stable somewhere in a P-T window,
found by Gibbs-energy minimisation: for tests/unit/ptx/verdicts_test.cpp and
the transcript tests/transcripts/menu3-twentytwo (the 22 end-members of
../shared/data/endmember-data.csv, H2O-CO2 fluid in excess at x(CO2) = 0.1,
400..800 degrees C, 1..8 kbar).

Nothing here knows of candidates, invariant points or the Schreinemakers
rules of the program. With the fluid in excess, H2O and CO2 have the chemical
potentials of the fluid, so each solid is taken at G' = G - nH2O muH2O -
nCO2 muCO2 in the remaining oxides. A reaction is a circuit of the solids'
compositions (a smallest set of solids whose compositions are dependent), and
its curve is stable at a point where dG' = 0 when no other combination of
solids of the same bulk composition has a lower G'. That minimum is a linear
programme, solved by trying every basis of the solids that fit the bulk
(their oxides among the bulk's). The curve is followed on a grid of 5 degrees
and 0.1 kbar, each crossing of dG' = 0 refined by bisection in P.

Gibbs energies come from engine_gem.py, the fluid's two end-members mixed
non-ideally and entered with RT ln x. Standard library only; takes a minute:

    python3 tests/reference/menu3_verdicts.py
"""
import csv
import itertools
import math
import os
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engine_gem as eg  # noqa: E402
from phase_properties import datafile  # noqa: E402

NAMES = 'q ky and sill cc wo per br mu san fo en an gr py di ab jd sp cor'.split()
OXIDES = ['SiO2', 'Al2O3', 'CaO', 'MgO', 'Na2O', 'K2O']
XCO2, XH2O = 0.1, 0.9
TLOW, THIGH, PLOW, PHIGH = 673.0, 1073.0, 1.0, 8.0
MIXED = eg.World(fluidtype=4)
# A combination lower than a reaction's sides by more than this (kJ) makes
# the reaction metastable there.
TOLERANCE = 1e-6


def load():
    """End-members by name and the solids' compositions (oxide -> Fraction),
    H2O and CO2 included in the compositions."""
    ems, comps = {}, {}
    with open(datafile()) as f:
        for r in csv.reader(line for line in f if not line.startswith('#')):
            if r[0] == 'name':
                continue
            num = lambda x: float(x) if x else 0.0
            landau = (num(r[11]), num(r[12]), num(r[13])) if r[11] else None
            ems[r[0]] = eg.old_layout(r[0], *[num(x) for x in r[2:11]], landau)
            words = r[1].split()
            comps[r[0]] = {o: Fraction(a) for o, a in zip(words[0::2], words[1::2])}
    return ems, comps


EMS, COMPS = load()


def fluid_mu(p, t):
    rt = eg.R * t
    return (eg.gem(EMS['H2O'], p, t, XCO2, XH2O, 0.0, MIXED) + rt * math.log(XH2O),
            eg.gem(EMS['CO2'], p, t, XCO2, XH2O, 0.0, MIXED) + rt * math.log(XCO2))


def gprime(name, p, t, mu):
    c = COMPS[name]
    return (eg.gem(EMS[name], p, t, XCO2, XH2O, 0.0, MIXED) - float(c.get('H2O', 0)) * mu[0]
            - float(c.get('CO2', 0)) * mu[1])


def vector(name):
    return [COMPS[name].get(o, Fraction(0)) for o in OXIDES]


def solve(columns, b):
    """x with sum x_k columns[k] = b exactly, or None when the columns are
    dependent or b is not in their span."""
    n, m = len(OXIDES), len(columns)
    a = [[columns[k][i] for k in range(m)] + [b[i]] for i in range(n)]
    row, pivots = 0, []
    for col in range(m):
        piv = next((i for i in range(row, n) if a[i][col] != 0), None)
        if piv is None:
            return None
        a[row], a[piv] = a[piv], a[row]
        for i in range(n):
            if i != row and a[i][col] != 0:
                f = a[i][col] / a[row][col]
                a[i] = [x - f * y for x, y in zip(a[i], a[row])]
        pivots.append(row)
        row += 1
    if any(a[i][m] != 0 for i in range(row, n)):
        return None
    return [a[pivots[k]][m] / a[pivots[k]][k] for k in range(m)]


def nullvector(names):
    """The coefficients of a circuit, or None when names are no circuit."""
    vs = [vector(n) for n in names]
    x = solve(vs[1:], [-v for v in vs[0]])
    if x is None or any(c == 0 for c in x):
        return None
    # vs[1:] independent with vs[0] in their span, every coefficient non-zero:
    # the one dependency of the set uses all of it, so no smaller set is dependent.
    return [Fraction(1)] + x


def circuits():
    found = []
    for size in range(2, len(OXIDES) + 2):
        for names in itertools.combinations(NAMES, size):
            coef = nullvector(names)
            if coef is not None:
                found.append(dict(zip(names, coef)))
    return found


def simplex_min(cols, b, g):
    """min g.x subject to sum x_k cols[k] = b, x >= 0, by the two-phase
    simplex method with Bland's rule, in floats; None when infeasible."""
    m, n = len(b), len(cols)
    eps = 1e-10
    # Tableau rows: the n variables, m artificials, the right-hand side (b >= 0).
    tab = [[cols[k][i] for k in range(n)] + [1.0 if j == i else 0.0 for j in range(m)] + [b[i]] for i in range(m)]
    basis = [n + i for i in range(m)]

    def pivot(row, col):
        piv = tab[row][col]
        tab[row] = [v / piv for v in tab[row]]
        for i in range(m):
            if i != row and tab[i][col] != 0:
                f = tab[i][col]
                tab[i] = [v - f * w for v, w in zip(tab[i], tab[row])]
        basis[row] = col

    def run(cost, allowed):
        while True:
            enter = None
            for j in range(allowed):
                if cost[j] - sum(cost[basis[i]] * tab[i][j] for i in range(m)) < -eps:
                    enter = j
                    break
            if enter is None:
                return
            leave, best = None, None
            for i in range(m):
                if tab[i][enter] > eps:
                    ratio = tab[i][-1] / tab[i][enter]
                    if best is None or ratio < best - eps or (abs(ratio - best) <= eps and basis[i] < basis[leave]):
                        leave, best = i, ratio
            pivot(leave, enter)

    run([0.0] * n + [1.0] * m, n + m)
    if sum(tab[i][-1] for i in range(m) if basis[i] >= n) > 1e-9:
        return None
    # Artificials left in the basis at zero are pivoted out where they can be.
    for i in range(m):
        if basis[i] >= n:
            j = next((j for j in range(n) if abs(tab[i][j]) > eps), None)
            if j is not None:
                pivot(i, j)
    run(list(g) + [0.0] * m, n)
    return sum(g[basis[i]] * tab[i][-1] for i in range(m) if basis[i] < n)


class Reaction:
    """A circuit with its bulk (one side's oxides) and the solids that fit it."""

    def __init__(self, coef):
        self.coef = coef
        bulk = [Fraction(0)] * len(OXIDES)
        for n, c in coef.items():
            if c > 0:
                bulk = [b + c * v for b, v in zip(bulk, vector(n))]
        self.rows = [i for i in range(len(OXIDES)) if bulk[i] != 0]
        self.bulk = [float(bulk[i]) for i in self.rows]
        self.fit = [n for n in NAMES
                    if all(vector(n)[i] == 0 for i in range(len(OXIDES)) if i not in self.rows)]
        self.cols = [[float(vector(n)[i]) for i in self.rows] for n in self.fit]

    def dg(self, g):
        return sum(float(c) * g[n] for n, c in self.coef.items())

    def stable_at(self, g):
        side = sum(float(c) * g[n] for n, c in self.coef.items() if c > 0)
        return simplex_min(self.cols, self.bulk, [g[n] for n in self.fit]) >= side - TOLERANCE


def solids_g(p, t):
    mu = fluid_mu(p, t)
    return {n: gprime(n, p, t, mu) for n in NAMES}


TSTEP, PSTEP = 5.0, 0.1
TGRID = [TLOW + TSTEP * i for i in range(int(round((THIGH - TLOW) / TSTEP)) + 1)]
PGRID = [PLOW + PSTEP * j for j in range(int(round((PHIGH - PLOW) / PSTEP)) + 1)]


def stable_somewhere(reaction, grid):
    """Each crossing of dG' = 0 between neighbouring grid pressures is bisected
    on the exact dG' and tested there."""
    for i, t in enumerate(TGRID):
        d = [reaction.dg(g) for g in grid[i]]
        for j in range(len(PGRID) - 1):
            if (d[j] <= 0) == (d[j + 1] <= 0):
                continue
            lo, hi, dlo = PGRID[j], PGRID[j + 1], d[j]
            for _ in range(30):
                mid = (lo + hi) / 2
                dm = reaction.dg(solids_g(mid, t))
                if (dm <= 0) == (dlo <= 0):
                    lo, dlo = mid, dm
                else:
                    hi = mid
            if reaction.stable_at(solids_g((lo + hi) / 2, t)):
                return True
    return False


def text(reaction):
    """The solids of a reaction, sorted by name and joined by blanks."""
    return ' '.join(sorted(reaction))


def main():
    print('# 22 end-members, x(CO2) 0.1, 400..800 C, 1..8 kbar')
    print('# the solids of every reaction stable somewhere in the window, sorted by name')
    grid = [[solids_g(p, t) for p in PGRID] for t in TGRID]
    stable = sorted(text(c) for c in circuits() if stable_somewhere(Reaction(c), grid))
    for s in stable:
        print(s)
    print('# %d stable reactions' % len(stable))


if __name__ == '__main__':
    main()
