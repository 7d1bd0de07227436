#!/usr/bin/env python3
"""Reference reactions of the reaction search.

Every reaction among a set of end-members is a minimal dependent set of their
compositions (no smaller subset is dependent); its coefficients are the one
integer solution without a common divisor. This script finds them by trying
every subset of end-members with exact fractions, independently of the
elimination the program uses, and prints them in the form the tests compare:
end-member names with their coefficients in working order, written with the
fluid (H2O plus CO2) produced, or, when no fluid takes part, with the first
coefficient negative (the program's orientation of those is not compared).

It also prints dG of the Al2SiO5 reactions at the corners of the windows the
tests use, from the engine's reference (engine_gem.py), to show which
reactions cross those windows. Run by hand:

    python3 tests/reference/generation_reactions.py

and copy the printed tables into tests/unit/engine/calcre_test.cpp.
Standard library only.
"""
from fractions import Fraction as F
from itertools import combinations
from math import gcd

import engine_gem as eg


def rank(vectors, ncomp):
    rows = [[F(v[c]) for v in vectors] for c in range(ncomp)]
    r = 0
    for j in range(len(vectors)):
        pivot = next((i for i in range(r, ncomp) if rows[i][j] != 0), None)
        if pivot is None:
            continue
        rows[r], rows[pivot] = rows[pivot], rows[r]
        for i in range(ncomp):
            if i != r and rows[i][j] != 0:
                f = rows[i][j] / rows[r][j]
                rows[i] = [a - f * b for a, b in zip(rows[i], rows[r])]
        r += 1
    return r


def nullvector(vectors, ncomp):
    """The one solution (up to a factor) of sum x_i v_i = 0 for a minimal dependent set."""
    n = len(vectors)
    # Fix the last coefficient at -1 and solve for the others by elimination.
    rows = [[F(vectors[i][c]) for i in range(n - 1)] + [F(vectors[n - 1][c])] for c in range(ncomp)]
    r = 0
    cols = []
    for j in range(n - 1):
        pivot = next((i for i in range(r, ncomp) if rows[i][j] != 0), None)
        if pivot is None:
            continue
        rows[r], rows[pivot] = rows[pivot], rows[r]
        rows[r] = [a / rows[r][j] for a in rows[r]]
        for i in range(ncomp):
            if i != r and rows[i][j] != 0:
                f = rows[i][j]
                rows[i] = [a - f * b for a, b in zip(rows[i], rows[r])]
        cols.append(j)
        r += 1
    x = [F(0)] * n
    for i, j in enumerate(cols):
        x[j] = rows[i][n - 1]
    x[n - 1] = F(-1)
    den = 1
    for v in x:
        den = den * v.denominator // gcd(den, v.denominator)
    ints = [int(v * den) for v in x]
    g = 0
    for v in ints:
        g = gcd(g, abs(v))
    return [v // g for v in ints]


def reactions(names, comp, ncomp, fluids=('H2O', 'CO2')):
    found = []
    for size in range(2, len(names) + 1):
        for s in combinations(range(len(names)), size):
            vs = [comp[names[i]] for i in s]
            if rank(vs, ncomp) != size - 1:
                continue
            if any(rank(vs[:k] + vs[k + 1:], ncomp) != size - 1 for k in range(size)):
                continue
            nu = nullvector(vs, ncomp)
            full = [0] * len(names)
            for i, v in zip(s, nu):
                full[i] = v
            f = sum(full[i] for i, n in enumerate(names) if n in fluids)
            if f < 0 or (f == 0 and next(v for v in full if v != 0) > 0):
                full = [-v for v in full]
            found.append(full)
    return found


def text(names, nu):
    return ' '.join('%s %d' % (n, v) for n, v in zip(names, nu) if v != 0)


def show(title, names, comp, ncomp):
    found = reactions(names, comp, ncomp)
    r = rank([comp[n] for n in names], ncomp)
    print('// %s: %d end-members, rank %d, %d reactions' % (title, len(names), r, len(found)))
    for nu in found:
        print('"%s",' % text(names, nu))
    print()


# Amounts of the oxides per formula unit, as ../shared/data/endmember-data.csv gives them,
# in the components SiO2, Al2O3, MgO, CaO, K2O, H2O, CO2.
EXAMPLE = {
    'q': [1, 0, 0, 0, 0, 0, 0], 'ky': [1, 1, 0, 0, 0, 0, 0], 'and': [1, 1, 0, 0, 0, 0, 0],
    'sill': [1, 1, 0, 0, 0, 0, 0], 'cc': [0, 0, 0, 1, 0, 0, 1], 'wo': [1, 0, 0, 1, 0, 0, 0],
    'per': [0, 0, 1, 0, 0, 0, 0], 'br': [0, 0, 1, 0, 0, 1, 0],
    'mu': [3, F(3, 2), 0, 0, F(1, 2), 1, 0], 'san': [3, F(1, 2), 0, 0, F(1, 2), 0, 0],
    'mic': [3, F(1, 2), 0, 0, F(1, 2), 0, 0], 'H2O': [0, 0, 0, 0, 0, 1, 0], 'CO2': [0, 0, 0, 0, 0, 0, 1],
}
ORDER = ['q', 'ky', 'and', 'sill', 'cc', 'wo', 'per', 'br', 'mu', 'san', 'mic', 'H2O', 'CO2']

# MgO and SiO2 with enstatite as Mg2Si2O6: the reactions among per, q and fo
# with en standing in for whatever they lack.
MGSI = {'per': [1, 0], 'q': [0, 1], 'fo': [2, 1], 'en': [2, 2]}

AND = eg.old_layout('and', -2588.75, 0.0927, 5.153, 0.2773, -6.588e-6, -1914.1, -2.2656, 4.11e-5, 1334)
SILL = eg.old_layout('sill', -2585.86, 0.0955, 4.986, 0.2802, -6.9e-6, -1375.7, -2.3994, 2.21e-5, 1320,
                     (2200, 0.004, 0.035))


def corners(title, tlow, thigh, plow, phigh):
    w = eg.World()

    def g(m, p, t):
        return eg.gem(m, p, t, 0, 0, 0, w)

    print('// %s: T %g-%g K, P %g-%g kbar; dG at (Plow,Tlow) (Phigh,Tlow) (Phigh,Thigh) (Plow,Thigh)'
          % (title, tlow, thigh, plow, phigh))
    for a, b in ((eg.KY, AND), (eg.KY, SILL), (AND, SILL)):
        dg = [g(b, p, t) - g(a, p, t) for p, t in ((plow, tlow), (phigh, tlow), (phigh, thigh), (plow, thigh))]
        print('//   %s -> %s: %s' % (a.name, b.name, ' '.join('%+.3f' % x for x in dg)))
    print()


PER = eg.old_layout('per', -601.59, 0.0269, 1.125, 0.0605, 3.62e-7, -535.8, -0.2992, 6.2e-5, 1650)


def straightness(title, pairs, t, plow, phigh, fluidtype):
    """The average-PT test along P at T: dG at both ends, the slopes dP/dT
    there (forward differences of 0.001 kbar and 0.1 K) and the angle measure
    a = |25 (s1 - s2) / (1 - 625 s1 s2)|, with the allowance per Dangle."""
    w = eg.World(fluidtype=fluidtype)
    xh = 1.0 if fluidtype == 1 else 0.0
    print('// %s: T %g K, P %g-%g kbar; allowance Dangle x %g' % (title, t, plow, phigh, (phigh - plow) * 0.01745))
    for reactants, products in pairs:
        def dg(p, tt):
            g = sum(eg.gem(m, p, tt, 0, xh, 0, w) for m in products)
            return g - sum(eg.gem(m, p, tt, 0, xh, 0, w) for m in reactants)

        def slope(p):
            g = dg(p, t)
            return -((dg(p, t + 0.1) - g) / 0.1) / ((dg(p + 0.001, t) - g) / 0.001)
        s1, s2 = slope(phigh), slope(plow)
        a = abs(25 * (s1 - s2) / (1 - 625 * s1 * s2))
        print('//   %s = %s: dG %+.3f %+.3f, a %.5f' % (
            ' + '.join(m.name for m in reactants), ' + '.join(m.name for m in products),
            dg(plow, t), dg(phigh, t), a))
    print()


def main():
    show('Al2SiO5 polymorphs with quartz (SiO2, Al2O3)', ['q', 'ky', 'and', 'sill'], EXAMPLE, 2)
    show('MgO-H2O', ['per', 'br', 'H2O'], {'per': [1, 0], 'br': [1, 1], 'H2O': [0, 1]}, 2)
    show('the example\'s 13 end-members', ORDER, {n: EXAMPLE[n] for n in ORDER}, 7)
    show('MgO-SiO2 with en as Mg2Si2O6', ['per', 'q', 'fo', 'en'], MGSI, 2)
    corners('window around the triple point', 673, 873, 2, 6)
    corners('window of andalusite at low pressure', 873, 1073, 1, 3)
    corners('window where sillimanite is never stable', 673, 773, 1, 2)
    straightness('average PT on the polymorphs', [([eg.KY], [AND]), ([eg.KY], [SILL]), ([AND], [SILL])],
                 773, 2, 6, 0)
    straightness('average PT on brucite', [([eg.BR], [PER, eg.H2O])], 923, 1, 3, 1)


if __name__ == '__main__':
    main()
