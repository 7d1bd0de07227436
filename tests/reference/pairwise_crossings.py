#!/usr/bin/env python3
"""Every pairwise crossing of reaction curves inside a P-T window, for the
invariant-point listing: tests/unit/ptx/intersections_test.cpp, the
transcript tests/transcripts/menu3-example, and the points of the transcripts
menu3-duplicates and menu3-twentytwo (tests/unit/ptx/listedpoints_test.cpp).

Each curve is found on its own: at every temperature of a fine scan the
pressure where dG = 0 is bracketed and bisected, and where the difference of
two curves changes sign the temperature is bisected to 1e-10 K (1 K scan
steps for the two later transcripts). Nothing here knows of grid cells or the
program's refinement, so every crossing in the window is printed, whether or
not the program lists it. For menu3-duplicates and menu3-twentytwo the script
finds the points themselves from the end-member data alone: the reactions
among the solids with the fluid in excess, the candidate points built from
them (class System), each crossing of two reactions of a candidate inside the
window with the candidate's reactions through it, and, as comments, the
crossings of two reactions that no candidate holds. Gibbs energies come from engine_gem.py,
with the example dataset's values (examples/first-run/kdds.txt) and its fluid
of two pure end-members mixed non-ideally at x(CO2) = 0.4, or 0.2 and 0.1 for
the two later transcripts. Standard library only; takes a few minutes:

    python3 tests/reference/pairwise_crossings.py
"""
import itertools
import math
import os
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engine_gem as eg  # noqa: E402
import menu3_verdicts as mv  # noqa: E402
from curves_points import AND, PER, SILL, bisect  # noqa: E402

R = eg.R

WO = eg.old_layout('wo', -1634.11, 0.0825, 3.993, 0.1593, 0, -967.3, -1.0754, 4.6e-5, 795)
EXAMPLE = {'q': eg.Q, 'ky': eg.KY, 'and': AND, 'sill': SILL, 'cc': eg.CC, 'wo': WO, 'per': PER, 'br': eg.BR,
           'H2O': eg.H2O, 'CO2': eg.CO2}
XCO2, XH2O = 0.4, 0.6
MIXED = eg.World(fluidtype=4)

# The example's reactions that the crossings of its menu-3 listing are made of,
# by their numbers in the listing.
EXAMPLE_REACTIONS = {
    1: {'br': -1, 'per': 1, 'H2O': 1},
    2: {'and': -1, 'ky': 1},
    4: {'sill': -1, 'and': 1},
    5: {'q': -1, 'cc': -1, 'wo': 1, 'CO2': 1},
}


def example_dg(r, p, t):
    g = sum(nu * eg.gem(EXAMPLE[n], p, t, XCO2, XH2O, 0.0, MIXED) for n, nu in r.items())
    ln = r.get('H2O', 0) * math.log(XH2O) + r.get('CO2', 0) * math.log(XCO2)
    return g + R * t * ln


# Straight made-up curves o = x with G = H - T S + P V (H, S, V in single
# precision, o = (0, 0.1, 1)): P = T (S - 0.1) - H when V = 2. a, b and c are
# those of the unit tests' Straightcurves; d runs parallel to a, 0.8 kbar
# below it, so that it crosses b in the same grid cell (700..800 K) as a does.
STRAIGHT_O = (0.0, eg.f32(0.1), 1.0)
STRAIGHT = {'a': (3.0, eg.f32(0.11), 2.0), 'b': (-15.0, eg.f32(0.085), 2.0), 'c': (eg.f32(17.4), eg.f32(0.13), 2.0),
            'd': (eg.f32(3.8), eg.f32(0.11), 2.0)}


def straight_dg(name, p, t):
    h, s, v = STRAIGHT[name]
    return (h - t * s + p * v) - (STRAIGHT_O[0] - t * STRAIGHT_O[1] + p * STRAIGHT_O[2])


def proot(dg, t, plo, phi):
    """The pressure of the curve at t, or None when dG keeps its sign over the window."""
    f = lambda p: dg(p, t)
    return bisect(f, plo, phi) if (f(plo) <= 0) != (f(phi) <= 0) else None


def crossings(dga, dgb, tlo, thi, plo, phi, step=0.5):
    """(T, P) of every crossing of two curves with T in tlo..thi and P in plo..phi."""
    found = []
    diff = lambda t: proot(dga, t, plo, phi) - proot(dgb, t, plo, phi)
    t0, d0 = None, None
    n = int(round((thi - tlo) / step))
    for i in range(n + 1):
        t = tlo + i * step
        pa, pb = proot(dga, t, plo, phi), proot(dgb, t, plo, phi)
        d = None if pa is None or pb is None else pa - pb
        if d is not None and d0 is not None and (d <= 0) != (d0 <= 0):
            tc = bisect(diff, t0, t)
            found.append((tc, proot(dga, tc, plo, phi)))
        t0, d0 = t, d
    return found


def slope(dg, p, t):
    g = dg(p, t)
    return -((dg(p, t + 0.1) - g) / 0.1) / ((dg(p + 0.001, t) - g) / 0.001)


def fluid_dg(reaction, xco2, p, t):
    """dG of a reaction among solids with H2O and CO2 of the fluid (x(CO2) = xco2) in excess."""
    xh2o = 1 - xco2
    rt = R * t
    mu = (eg.gem(mv.EMS['H2O'], p, t, xco2, xh2o, 0.0, MIXED) + rt * math.log(xh2o),
          eg.gem(mv.EMS['CO2'], p, t, xco2, xh2o, 0.0, MIXED) + rt * math.log(xco2))
    g = 0.0
    for n, c in reaction.items():
        comp = mv.COMPS[n]
        g += float(c) * (eg.gem(mv.EMS[n], p, t, xco2, xh2o, 0.0, MIXED) - float(comp.get('H2O', 0)) * mu[0]
                         - float(comp.get('CO2', 0)) * mu[1])
    return g


# The end-members of the transcripts menu3-duplicates (the example's pure
# phases, x(CO2) 0.2) and menu3-twentytwo (22 end-members, x(CO2) 0.1), in the
# order of their datafiles; the data are those of ../shared/data/endmember-data.csv.
DUPLICATES = 'q ky and sill cc wo per br mu san'.split()
TWENTYTWO = 'q ky and sill cc wo per br mu san fo en an gr py di ab jd sp cor'.split()
# The oxides in the order their elements first appear among the datafiles'
# end-members (Si, Al, Ca, Mg, K, Na): component subsets are taken in this order.
COMPONENTS = ['SiO2', 'Al2O3', 'CaO', 'MgO', 'K2O', 'Na2O']
TLO, THI, PLO, PHI = 673.0, 1073.0, 1.0, 8.0
TSTEP = 1.0
# The most excluded assemblages the program holds.
EXCLUSIONS = 60


def oxides(name):
    return {o for o in COMPONENTS if mv.COMPS[name].get(o, 0) != 0}


def nullspace(names):
    """A basis of the exact dependencies among the solids' compositions (H2O
    and CO2 left out: the fluid is in excess)."""
    cols = [[mv.COMPS[n].get(o, Fraction(0)) for o in COMPONENTS] for n in names]
    a = [[cols[k][i] for k in range(len(names))] for i in range(len(COMPONENTS))]
    pivots, row = [], 0
    for col in range(len(names)):
        piv = next((i for i in range(row, len(a)) if a[i][col] != 0), None)
        if piv is None:
            continue
        a[row], a[piv] = a[piv], a[row]
        a[row] = [x / a[row][col] for x in a[row]]
        for i in range(len(a)):
            if i != row and a[i][col] != 0:
                f = a[i][col]
                a[i] = [x - f * y for x, y in zip(a[i], a[row])]
        pivots.append(col)
        row += 1
    basis = []
    for free in (c for c in range(len(names)) if c not in pivots):
        v = [Fraction(0)] * len(names)
        v[free] = Fraction(1)
        for r, c in enumerate(pivots):
            v[c] = -a[r][free]
        basis.append(v)
    return basis


def rank(names):
    return len(names) - len(nullspace(names))


class System:
    """The reactions among the solids of a transcript with the fluid in
    excess (each found once: a set holding the solids of a reaction found
    before is not balanced again), and the candidate invariant points built
    from them: the sets of
    rank + 2 end-members of one component subset that hold at least three
    reactions, each taken from the first such set (component subsets smallest
    first, then sets in the order of the datafile) that holds no earlier
    candidate. A reaction whose curve misses the window teaches that its
    higher side, an end-member or an assemblage, is never stable there; sets
    holding such a side are not used, and reactions and candidates holding one
    learnt later are dropped at the end."""

    def __init__(self, names, xco2):
        self.names, self.xco2 = names, xco2
        self.curves = {}
        self.reactions, self.candidates = [], []
        self.exem, self.exa, self.balanced = set(), [], []
        self.build()

    def dg(self, r, p, t):
        return fluid_dg(r, self.xco2, p, t)

    def window_sign(self, r):
        """0 when dG changes sign on the window's edges, else its sign."""
        edge = [(PLO + (PHI - PLO) * i / 140, TLO) for i in range(141)]
        edge += [(PHI, TLO + (THI - TLO) * i / 400) for i in range(401)]
        edge += [(PLO + (PHI - PLO) * i / 140, THI) for i in range(141)]
        edge += [(PLO, TLO + (THI - TLO) * i / 400) for i in range(401)]
        signs = {self.dg(r, p, t) > 0 for p, t in edge}
        return 0 if len(signs) == 2 else (1 if True in signs else -1)

    def refused(self, s):
        return bool(s & self.exem) or any(e <= s for e in self.exa)

    def learn(self, high):
        """Records the unstable side of a reaction that misses the window as
        the program's list keeps it: a side within an assemblage held already
        is not added, and an assemblage within the new side is replaced by it,
        so the list keeps the larger of two nested assemblages; it holds at
        most EXCLUSIONS of them."""
        if len(high) == 1:
            self.exem |= high
            self.exa = [e for e in self.exa if not e & high]
            return
        if any(high <= e for e in self.exa):
            return
        if any(e <= high for e in self.exa):
            self.exa = [e for e in self.exa if not e <= high] + [high]
        elif len(self.exa) < EXCLUSIONS:
            self.exa.append(high)
        else:
            # a full list keeps the newest in its last place: the one held there is lost
            self.exa[-1] = high

    def build(self):
        order = {n: i for i, n in enumerate(self.names)}
        for k in range(1, len(COMPONENTS) + 1):
            for subset in itertools.combinations(COMPONENTS, k):
                usable = [n for n in self.names if oxides(n) <= set(subset) and n not in self.exem]
                if len(usable) <= 1:
                    continue
                rc = rank(usable)
                if rc + 1 > len(usable) or rc < 1:
                    continue
                for combo in itertools.combinations(usable, rc + 1):
                    s = frozenset(combo)
                    if self.refused(s) or any(b <= s for b in self.balanced):
                        continue
                    basis = nullspace(combo)
                    if len(basis) != 1:
                        continue
                    r = {n: c for n, c in zip(combo, basis[0]) if c != 0}
                    sign = self.window_sign(r)
                    if sign == 0:
                        self.balanced.append(frozenset(r))
                        self.reactions.append(r)
                        continue
                    # a reaction that misses the window is forgotten: only its
                    # unstable side is kept
                    # dG = sum c G' keeps the sign of the side with c of that sign
                    self.learn(frozenset(n for n, c in r.items() if (c > 0) == (sign > 0)))
                if rc + 2 > len(usable):
                    continue
                for combo in itertools.combinations(usable, rc + 2):
                    s = frozenset(combo)
                    if self.refused(s) or any(c[1] <= s for c in self.candidates):
                        continue
                    inside = [i for i, r in enumerate(self.reactions) if set(r) <= s]
                    if len(inside) > 2:
                        self.candidates.append((inside, frozenset().union(*(self.reactions[i] for i in inside))))
        dropped = {i for i, r in enumerate(self.reactions) if self.refused(frozenset(r))}
        self.candidates = [c for c in self.candidates if not dropped & set(c[0])]
        self.kept = [i for i in range(len(self.reactions)) if i not in dropped]
        self.order = order

    def curve(self, i):
        """P of reaction i at every TSTEP of the window, None where it leaves it."""
        if i not in self.curves:
            r = self.reactions[i]
            n = int(round((THI - TLO) / TSTEP))
            self.curves[i] = [proot(lambda p, t: self.dg(r, p, t), TLO + j * TSTEP, PLO, PHI) for j in range(n + 1)]
        return self.curves[i]

    def pressure(self, i, t):
        r = self.reactions[i]
        return proot(lambda p, tt: self.dg(r, p, tt), t, PLO, PHI)

    def pair_crossings(self, a, b):
        """(T, P) of every crossing of the curves of reactions a and b inside the window."""
        ca, cb = self.curve(a), self.curve(b)
        found = []
        for j in range(len(ca) - 1):
            if None in (ca[j], cb[j], ca[j + 1], cb[j + 1]):
                continue
            d0, d1 = ca[j] - cb[j], ca[j + 1] - cb[j + 1]
            if (d0 <= 0) != (d1 <= 0):
                t0 = TLO + j * TSTEP
                tc = bisect(lambda t: self.pressure(a, t) - self.pressure(b, t), t0, t0 + TSTEP)
                found.append((tc, self.pressure(a, tc)))
        return found

    def through(self, i, t, p):
        q = self.pressure(i, t)
        return q is not None and abs(q - p) < 0.005

    def points(self):
        """Each crossing of two reactions of a candidate, with the candidate's
        reactions through it; crossings with the same reactions at the same
        place (0.5 K, 0.01 kbar) are one point."""
        found = []
        for inside, _ in self.candidates:
            for a, b in itertools.combinations(inside, 2):
                for t, p in self.pair_crossings(a, b):
                    rs = frozenset(i for i in inside if i in (a, b) or self.through(i, t, p))
                    if not any(q[0] == rs and abs(q[1] - t) < 0.5 and abs(q[2] - p) < 0.01 for q in found):
                        found.append((rs, t, p))
        return found

    def loose_crossings(self):
        """Crossings of two kept reactions that no candidate holds."""
        held = set()
        for inside, _ in self.candidates:
            held |= set(itertools.combinations(inside, 2))
        out = []
        for a, b in itertools.combinations(self.kept, 2):
            if (a, b) not in held:
                out += [(a, b, t, p) for t, p in self.pair_crossings(a, b)]
        return out

    def solids(self, rs):
        return ','.join(sorted(frozenset().union(*(self.reactions[i] for i in rs)), key=self.order.get))

    def text(self, i):
        r = self.reactions[i]
        return ' + '.join('%s %s' % (c, n) for n, c in sorted(r.items(), key=lambda x: self.order[x[0]]))


def listed_points(title, names, xco2):
    system = System(names, xco2)
    print('\n# %s: %d reactions, %d candidates; excluded %s | %s' % (
        title, len(system.kept), len(system.candidates), ' '.join(sorted(system.exem, key=system.order.get)),
        ' | '.join(' '.join(sorted(e, key=system.order.get)) for e in system.exa)))
    print('# every point: its end-members, T (K), T (C), P (kbar), sorted by end-members then T')
    points = sorted(system.points(), key=lambda q: ([system.order[n] for n in system.solids(q[0]).split(',')], q[1]))
    for rs, t, p in points:
        print('%-28s %.4f  %.4f  %.5f' % (system.solids(rs), t, t - 273, p))
    print('# %d points' % len(points))
    loose = system.loose_crossings()
    print('# crossings of two reactions that no candidate holds: %d' % len(loose))
    for a, b, t, p in loose:
        print('#   %s  x  %s  at %.4f K, %.5f kbar' % (system.text(a), system.text(b), t, p))


def main():
    print('# example, menu 3: window 1..8 kbar, 673..1073 K, x(CO2) 0.4')
    print('# pair, T (K), T (C), P (kbar) of every crossing inside the window, then the')
    print('# slopes dP/dT = -(dG/dT)/(dG/dP) of the two reactions there (forward steps 0.001 kbar, 0.1 K)')
    numbers = sorted(EXAMPLE_REACTIONS)
    for i, a in enumerate(numbers):
        for b in numbers[i + 1:]:
            dga = lambda p, t, r=EXAMPLE_REACTIONS[a]: example_dg(r, p, t)
            dgb = lambda p, t, r=EXAMPLE_REACTIONS[b]: example_dg(r, p, t)
            for t, p in crossings(dga, dgb, 673.0, 1073.0, 1.0, 8.0):
                print('%d x %d  %.4f  %.4f  %.5f  slopes %.5f %.5f' % (a, b, t, t - 273, p, slope(dga, p, t),
                                                                      slope(dgb, p, t)))

    print('\n# straight curves: window 1..10 kbar, 573..873 K')
    names = sorted(STRAIGHT)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            dga = lambda p, t, n=a: straight_dg(n, p, t)
            dgb = lambda p, t, n=b: straight_dg(n, p, t)
            for t, p in crossings(dga, dgb, 573.0, 873.0, 1.0, 10.0):
                print('%s x %s  %.9f  %.9f' % (a, b, t, p))

    listed_points('menu3-duplicates, x(CO2) 0.2', DUPLICATES, 0.2)
    listed_points('menu3-twentytwo, x(CO2) 0.1', TWENTYTWO, 0.1)


if __name__ == '__main__':
    main()
