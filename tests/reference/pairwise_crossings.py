#!/usr/bin/env python3
"""Every pairwise crossing of reaction curves inside a P-T window, for the
invariant-point listing: tests/unit/ptx/intersections_test.cpp, the
transcript tests/transcripts/menu3-example, and the points of the transcripts
menu3-duplicates and menu3-twentytwo (tests/unit/ptx/listedpoints_test.cpp).

Each curve is found on its own: at every temperature of a fine scan the
pressure where dG = 0 is bracketed and bisected, and where the difference of
two curves changes sign the temperature is bisected to 1e-10 K. Nothing here
knows of grid cells, candidates or the program's refinement, so every crossing
of every pair in the window is printed, whether or not the program lists it.
Gibbs energies come from engine_gem.py, with the example dataset's values
(examples/first-run/kdds.txt) and its fluid of two pure end-members mixed
non-ideally at x(CO2) = 0.4, or 0.2 and 0.1 for the two later transcripts.
Standard library only; takes a few minutes:

    python3 tests/reference/pairwise_crossings.py
"""
import math
import os
import sys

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


# The points of the transcripts menu3-duplicates (the example's pure phases,
# x(CO2) 0.2) and menu3-twentytwo (22 end-members, x(CO2) 0.1), by the solids
# of each listed point, in the order of the listings. The end-member data are
# those of ../shared/data/endmember-data.csv, which the example dataset holds
# too; each point is where the first two reactions among its solids (smallest
# sets of solids with dependent compositions, the fluid in excess) cross.
DUPLICATES = ['ky and sill', 'q ky and mu san', 'q and sill mu san', 'q ky cc wo mu san', 'q and cc wo mu san',
              'q sill cc wo mu san', 'and sill cc wo mu san', 'q cc wo per br', 'and sill per br', 'ky and per br',
              'q ky and cc wo', 'q and sill cc wo']
TWENTYTWO = ['ky and sill', 'q and sill cc an', 'ky and cc gr cor', 'ky sill cc gr cor', 'and sill cc an cor',
             'and sill cc gr cor', 'q ky and mu san', 'q and sill mu san', 'q ky cc en an di', 'q sill cc en an di',
             'ky and cc en di cor', 'ky cc en an di cor', 'and sill cc en an sp', 'and sill cc en di sp',
             'and sill cc en di cor', 'and sill cc an di sp', 'sill cc en an di cor', 'cc fo en an di sp',
             'cc fo en an di cor', 'cc fo an di sp cor', 'cc en an di sp cor', 'fo en an di sp cor',
             'and sill mu san en sp', 'cc mu san fo an di cor', 'cc mu san gr di sp cor', 'mu san fo en an di sp']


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


def point_reactions(solids):
    """The first two reactions among the solids, by their sorted names."""
    import itertools
    found = []
    for size in range(2, len(solids) + 1):
        for names in itertools.combinations(sorted(solids), size):
            coef = mv.nullvector(names)
            if coef is not None:
                found.append(dict(zip(names, coef)))
            if len(found) == 2:
                return found
    return found


def listed_points(title, sets, xco2):
    print('\n# %s: T (K), T (C), P (kbar) of each crossing in the window 1..8 kbar, 673..1073 K' % title)
    for solids in sets:
        ra, rb = point_reactions(solids.split())
        dga = lambda p, t: fluid_dg(ra, xco2, p, t)
        dgb = lambda p, t: fluid_dg(rb, xco2, p, t)
        for t, p in crossings(dga, dgb, 673.0, 1073.0, 1.0, 8.0):
            print('%-24s %.4f  %.4f  %.5f' % (solids, t, t - 273, p))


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
