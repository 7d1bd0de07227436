#!/usr/bin/env python3
"""Reference values of the reaction-curve tables and the invariant points,
for tests/unit/ptx/.

The Gibbs energy of each end-member comes from engine_gem.py (the formulas of
the engine, parameters rounded to single precision as the dataset stores
them), with the values of ky, and, sill, br, per and H2O from
../shared/data/endmember-data.csv beside the checkout. Everything else is
worked out here on its own: roots by bisection to 1e-10, the triple point of
ky, and and sill by bisection along the difference of two curves, the
derivatives by the same forward steps the engine takes (0.001 kbar, 0.1 K),
the linearised thermodynamics, and the first-order propagation of the
enthalpy covariances and activity uncertainties to an invariant point.
Standard library only; run by hand when a formula changes:

    python3 tests/reference/curves_points.py

and copy the printed values into the tests.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engine_gem as eg  # noqa: E402

R = eg.R
f32 = eg.f32

AND = eg.old_layout('and', -2588.75, 0.0927, 5.153, 0.2773, -6.588e-6, -1914.1, -2.2656, 4.11e-5, 1334)
SILL = eg.old_layout('sill', -2585.86, 0.0955, 4.986, 0.2802, -6.9e-6, -1375.7, -2.3994, 2.21e-5, 1320,
                     (2200, 0.004, 0.035))
PER = eg.old_layout('per', -601.59, 0.0269, 1.125, 0.0605, 3.62e-7, -535.8, -0.2992, 6.2e-5, 1650)
EMS = {'ky': eg.KY, 'and': AND, 'sill': SILL, 'br': eg.BR, 'per': PER, 'H2O': eg.H2O}
ORDER = ['ky', 'and', 'sill', 'br', 'per', 'H2O']  # working end-members 1..6
WORLD = eg.World(fluidtype=1)

# The reactions of the tests, in list order.
REACTIONS = [
    {'ky': -1, 'and': 1},
    {'ky': -1, 'sill': 1},
    {'and': -1, 'sill': 1},
    {'br': -1, 'per': 1, 'H2O': 1},
]

# The hand-made fixture: enthalpy covariances (kJ^2, stored in single
# precision) and activities below 1 with their sd.
COV = {('ky', 'ky'): 0.49, ('and', 'and'): 0.5184, ('sill', 'sill'): 0.5184, ('ky', 'sill'): 0.2,
       ('and', 'sill'): 0.25, ('ky', 'and'): -0.1, ('br', 'br'): 0.16, ('per', 'per'): 0.09,
       ('H2O', 'H2O'): 0.0009, ('br', 'per'): 0.05}
ACTS = {'ky': (1.0, 0.0), 'and': (0.9, 0.05), 'sill': (0.8, 0.08), 'br': (0.9, 0.05), 'per': (0.7, 0.07),
        'H2O': (1.0, 0.0)}
ONES = {n: (1.0, 0.0) for n in ORDER}
# The variances of the example dataset (examples/first-run/kdds.txt), which
# the transcript tests/transcripts/menu3-triple reads: no covariances.
EXAMPLE = {('ky', 'ky'): 0.49, ('and', 'and'): 0.5184, ('sill', 'sill'): 0.5184}


def cov(i, j, table):
    return f32(table.get((i, j), table.get((j, i), 0.0)))


def g(name, p, t):
    return eg.gem(EMS[name], p, t, 0.0, 1.0, 0.0, WORLD)


def dg0(r, p, t):
    return sum(nu * g(n, p, t) for n, nu in r.items())


def lnq(r, acts):
    return sum(nu * math.log(acts[n][0]) for n, nu in r.items())


def dgfull(r, p, t, acts):
    return dg0(r, p, t) + R * t * lnq(r, acts)


def slopes(r, p, t, acts):
    """dG/dP and dG/dT by the engine's forward steps, with the activity term."""
    base = dg0(r, p, t)
    return (dg0(r, p + 0.001, t) - base) / 0.001, (dg0(r, p, t + 0.1) - base) / 0.1 + R * lnq(r, acts)


def bisect(f, lo, hi):
    flo = f(lo)
    for _ in range(200):
        mid = (lo + hi) / 2
        fm = f(mid)
        if (fm <= 0) == (flo <= 0):
            lo, flo = mid, fm
        else:
            hi = mid
        if hi - lo < 1e-10:
            break
    return (lo + hi) / 2


def proot(r, t, acts, lo=0.001, hi=30.0):
    f = lambda p: dgfull(r, p, t, acts)
    return bisect(f, lo, hi) if (f(lo) <= 0) != (f(hi) <= 0) else None


def troot(r, p, acts, lo=323.0, hi=1473.0):
    f = lambda t: dgfull(r, p, t, acts)
    return bisect(f, lo, hi) if (f(lo) <= 0) != (f(hi) <= 0) else None


def variances(r, acts, table):
    vc = sum(f32(f32(f32(nu) * cov(i, j, table)) * f32(r[j])) for i, nu in r.items() for j in r)
    va = sum(nu * nu * (acts[n][1] / acts[n][0]) ** 2 for n, nu in r.items() if 0 < acts[n][0] < 1)
    return vc, va


def linearised(r, p, t, acts, table):
    dv, dgdt = slopes(r, p, t, acts)
    delta = dgfull(r, p, t, acts)
    lnk = lnq(r, acts)
    a = delta - t * dgdt - p * dv
    b = dgdt - R * lnk
    c = dv
    assert abs(a + b * t + c * p + R * t * lnk - delta) < 1e-9
    vc, va = variances(r, acts, table)
    return a, math.sqrt(vc) if vc > 0 else vc, b, c, lnk, math.sqrt(va) if va > 0 else va, delta


def triple(acts, lo, hi):
    """T and P where ky = sill and and = sill meet (so ky = and too)."""
    f = lambda t: proot(REACTIONS[1], t, acts) - proot(REACTIONS[2], t, acts)
    t = bisect(f, lo, hi)
    return t, proot(REACTIONS[1], t, acts)


def propagate(k1, k2, p, t, acts, table):
    """sd(P), sd(T) and their correlation at (p, t) from reactions k1 and k2,
    each differentiated at its own temperature at p (the root the finder
    reaches from t)."""
    r1, r2 = REACTIONS[k1 - 1], REACTIONS[k2 - 1]
    gp1, gt1 = slopes(r1, p, troot(r1, p, acts, t - 50, t + 50), acts)
    gp2, gt2 = slopes(r2, p, troot(r2, p, acts, t - 50, t + 50), acts)
    names = ORDER

    def vh(ra, rb):
        return sum(f32(f32(f32(ra.get(i, 0)) * cov(i, j, table)) * f32(rb.get(j, 0))) for i in names for j in names)

    def va(ra, rb):
        return sum(ra.get(n, 0) * rb.get(n, 0) * (acts[n][1] / acts[n][0]) ** 2
                   for n in names if 0 < acts[n][0] < 1)

    mh = [[vh(r1, r1), vh(r1, r2)], [vh(r1, r2), vh(r2, r2)]]
    ma = [[va(r1, r1), va(r1, r2)], [va(r1, r2), va(r2, r2)]]
    d = 1 / (gp1 / gt1 - gp2 / gt2)
    e = 1 / (gt1 / gp1 - gt2 / gp2)
    # The point moves by dP = a . (delta1, delta2) and dT = b . (delta1, delta2)
    # when the two reactions' dG change by delta1 and delta2.
    a = [-d / gt1, d / gt2]
    b = [-e / gp1, e / gp2]
    form = lambda u, m, v: sum(u[i] * m[i][j] * v[j] for i in range(2) for j in range(2))
    vp, vt, c = form(a, mh, a), form(b, mh, b), form(a, mh, b)
    rt = R * t
    a = [x * rt for x in a]
    b = [x * rt for x in b]
    vp, vt, c = vp + form(a, ma, a), vt + form(b, ma, b), c + form(a, ma, b)
    sp, st = math.sqrt(vp), math.sqrt(vt)
    return sp, st, (c / (sp * st) if sp > 0 and st > 0 else 0.0)


def main():
    print('# G (kJ) of ky, and, sill at 5 kbar, 873 K')
    for n in ('ky', 'and', 'sill'):
        print('%-4s %.10f' % (n, g(n, 5.0, 873.0)))

    print('\n# Table A (activities 1, no covariances): P (kbar) of each reaction at T = 673..973 K')
    for k, r in enumerate(REACTIONS, 1):
        print(k, ' '.join('%.6f' % x if x is not None else 'none'
                          for x in (proot(r, t, ONES) for t in range(673, 974, 50))))
    print('br = per + H2O at 673 K: dG at 0.001 kbar %.4f (positive: below the window)'
          % dgfull(REACTIONS[3], 0.001, 673.0, ONES))
    for k, r in enumerate(REACTIONS, 1):
        p = proot(r, 823.0, ONES)
        if p is None:
            continue
        dv, dgdt = slopes(r, p, 823.0, ONES)
        print('reaction %d at 823 K: P %.6f dG/dP %.8f dG/dT %.8f  sdT 0 sdP 0 (no covariances)' % (k, p, dv, dgdt))
    print('linearised at 823 K, 5.5 kbar: a sd(a) b c lnK sd(lnK) dG')
    for k, r in enumerate(REACTIONS, 1):
        print(k, ' '.join('%.6f' % x for x in linearised(r, 5.5, 823.0, ONES, {})))

    print('\n# Table B (covariances and activities below 1): T (K) at P = 2..8 kbar')
    for k, r in enumerate(REACTIONS, 1):
        print(k, ' '.join('%.4f (%.4f C)' % (x, x - 273) if x is not None else 'none'
                          for x in (troot(r, p, ACTS) for p in range(2, 9))))
    for k, r in enumerate(REACTIONS, 1):
        t = troot(r, 5.0, ACTS)
        dv, dgdt = slopes(r, 5.0, t, ACTS)
        vc, va = variances(r, ACTS, COV)
        sigma = math.sqrt(vc + (R * t) ** 2 * va) / dgdt
        print('reaction %d at 5 kbar: T %.6f sigma %.6f sdT %.4f sdP %.6f' % (k, t, sigma, abs(sigma),
                                                                          abs(sigma * dgdt / dv)))
    print('linearised at 873 K, 5 kbar: a sd(a) b c lnK sd(lnK) dG')
    for k, r in enumerate(REACTIONS, 1):
        print(k, ' '.join('%.6f' % x for x in linearised(r, 5.0, 873.0, ACTS, COV)))

    print('\n# Triple point of ky, and and sill, activities 1: T (K), P (kbar)')
    t, p = triple(ONES, 723.0, 873.0)
    print('%.6f %.8f' % (t, p))
    print('# its uncertainty from reactions 1 (ky = and) and 2 (ky = sill): sdP sdT cor')
    print('covariances only:            %.10f %.10f %.10f' % propagate(1, 2, p, t, ONES, COV))
    print('reactions swapped:           %.10f %.10f %.10f' % propagate(2, 1, p, t, ONES, COV))
    print('# the triple point with the activities below 1: T (K), P (kbar), then sdP sdT cor')
    t, p = triple(ACTS, 573.0, 700.0)
    print('%.6f %.8f' % (t, p))
    print('covariances and activities:  %.10f %.10f %.10f' % propagate(1, 2, p, t, ACTS, COV))
    print('reactions swapped:           %.10f %.10f %.10f' % propagate(2, 1, p, t, ACTS, COV))
    print('activities only:             %.10f %.10f %.10f' % propagate(1, 2, p, t, ACTS, {}))

    print('\n# transcript menu3-triple (ky, and, sill of the example, activities 1):')
    print('# ky = sill at 673 and 873 K (kbar); the triple point T (K), P (kbar), sdP sdT cor')
    print('%.6f %.6f' % (proot(REACTIONS[1], 673.0, ONES), proot(REACTIONS[1], 873.0, ONES)))
    t, p = triple(ONES, 723.0, 873.0)
    print('%.6f %.8f' % (t, p), ' '.join('%.10f' % x for x in propagate(1, 2, p, t, ONES, EXAMPLE)))
    print('# slopes dP/dT = -(dG/dT)/(dG/dP) of reactions 1 to 3 there')
    print(' '.join('%.8f' % (-gt / gp) for gp, gt in (slopes(r, p, t, ONES) for r in REACTIONS[:3])))

    # Made-up straight curves o = x with G = H - T S + P V (no other terms):
    # P = (T dS - dH) / dV, parameters in single precision.
    print('\n# straight curves o = a, o = b, o = c: P at 600, 700, 800 K, then where a and b meet')
    o = (0.0, f32(0.1), 1.0)
    made = {'a': (3.0, f32(0.11), 2.0), 'b': (-15.0, f32(0.085), 2.0), 'c': (f32(17.4), f32(0.13), 2.0)}
    lines = {}
    for n, (h, s, v) in made.items():
        ds, dh, dv = s - o[1], h - o[0], v - o[2]
        lines[n] = (ds / dv, -dh / dv)  # P = slope T + intercept
        print(n, ' '.join('%.9f' % (lines[n][0] * t + lines[n][1]) for t in (600.0, 700.0, 800.0)))
    (sa, ca), (sb, cb) = lines['a'], lines['b']
    t = (cb - ca) / (sa - sb)
    print('a and b meet at T %.9f P %.9f' % (t, sa * t + ca))

    # A made-up valley in T: B (H 40, S, Cp a = -0.1) against A (S 1/128), so
    # that dG turns at 700 K just below zero and has two roots about 100 K apart.
    a = f32(-0.1)
    sb = f32(1 / 128 - a * math.log(700 / eg.TR))
    valley = lambda t: 40.0 - t * sb + a * ((t - eg.TR) - t * math.log(t / eg.TR)) + t / 128
    print('\n# valley: roots %.6f %.6f' % (bisect(valley, 500.0, 700.0), bisect(valley, 700.0, 900.0)))
    print('# valley: S of B %.9g' % sb)

    # Uncertainty cells: B (H 60, S 0.1855625, V 1.1) against A (S 0.1, V 1),
    # a straight curve, so with P solved on a T grid sdP = sd(dH) / dV and
    # sdT = sdP dV / dS = sd(dH) / dS; the curve's P at 431, 432, 433 C is
    # (T dS - dH) / dV.
    ds = f32(0.1855625) - f32(0.1)
    dv = f32(1.1) - f32(1.0)
    for var in (1.874161, 0.1171350625):
        sd = math.sqrt(f32(var))
        print('# sd cells: var(H of B) %.10g sdT %.0f sdP %.2f' % (var, sd / ds, sd / dv))
    print('# sd cells: P %s' % ' '.join('%.1f' % ((t * ds - 60.0) / dv) for t in (704.0, 705.0, 706.0)))


if __name__ == '__main__':
    main()
