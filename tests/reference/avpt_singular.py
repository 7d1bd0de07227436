#!/usr/bin/env python3
"""Reference average P of ky, and and sill whose enthalpies of and and sill
are fully correlated, for tests/transcripts/menu2-singular-covariance.

The enthalpy covariance (kJ^2, stored in single precision) is
    ky   0.49  0     0
    and  0     c     c
    sill 0     c     2.25
with c = 2.25: and and sill share one uncertainty of 1.5 kJ, so the matrix
is singular. Its rank does not matter to the average: the two reactions
and = ky and sill = ky have the enthalpy covariance Covrh (singular too, every
entry 2.74), and the ln a variances of and (0.9 +- 0.05) and sill
(0.95 +- 0.03) make V = Covrh c c + Covrk d d positive definite. So the
average, its sd, the fit and the diagnostics of the ln a rows come from
W = V^-1 alone (no square root of the covariance, no singular value
decomposition), and they change continuously as c -> 2.25: the script
prints them for c = 2.2499 and closer, and for 2.25 itself.

Gibbs energies and reaction roots come from reaction_roots.py (the formulas
of the engine from shared/data/endmember-data.csv); the roots at 600 C
(873 K) by bisection within 1..10 kbar, dV at each root by a central
difference. Standard library only; run by hand when a formula changes:

    python3 tests/reference/avpt_singular.py
"""
import math

import reaction_roots as rr
from reaction_roots import R, single

T = 873.0
ACTS = {'ky': (1.0, 0.0), 'and': (single(0.9), single(0.05)), 'sill': (single(0.95), single(0.03))}
NAMES = ['ky', 'and', 'sill']
REACTIONS = [{'ky': 1, 'and': -1}, {'ky': 1, 'sill': -1}]


def varlna(name):
    a, sd = ACTS[name]
    return (sd / a) ** 2 if 0 < a < 1 else 0.0


def roots():
    acts = {n: a for n, (a, _) in ACTS.items()}
    xs, cs, ds = [], [], []
    for r in REACTIONS:
        p = rr.bisect(lambda pp: rr.dg(r, pp, T, activities=acts), 1.0, 10.0)
        h = 1e-4
        dv = (rr.dg(r, p + h, T, activities=acts) - rr.dg(r, p - h, T, activities=acts)) / (2 * h)
        c = -1.0 / dv
        xs.append(p)
        cs.append(c)
        ds.append(R * T * c)
    return xs, cs, ds


def average(xs, cs, ds, shared):
    cov = {(i, j): 0.0 for i in NAMES for j in NAMES}
    cov['ky', 'ky'] = single(0.49)
    cov['and', 'and'] = cov['and', 'sill'] = cov['sill', 'and'] = single(shared)
    cov['sill', 'sill'] = single(2.25)
    nr = len(REACTIONS)
    v = [[0.0] * nr for _ in range(nr)]
    for k, rk in enumerate(REACTIONS):
        for m, rm in enumerate(REACTIONS):
            covrh = single(sum(single(single(rk.get(i, 0) * cov[i, j]) * rm.get(j, 0)) for i in NAMES for j in NAMES))
            covrk = single(sum(rk.get(i, 0) * varlna(i) * rm.get(i, 0) for i in NAMES))
            v[k][m] = covrh * cs[k] * cs[m] + covrk * ds[k] * ds[m]
    det = v[0][0] * v[1][1] - v[0][1] * v[1][0]
    w = [[v[1][1] / det, -v[0][1] / det], [-v[1][0] / det, v[0][0] / det]]
    sw = sum(map(sum, w))
    wx = sum(w[i][j] * xs[j] for i in range(nr) for j in range(nr))
    xwx = sum(xs[i] * w[i][j] * xs[j] for i in range(nr) for j in range(nr))
    av = wx / sw
    ss = xwx - av * wx
    fit = math.sqrt(max(ss, 0.0) / (nr - 1))
    sd = 1 / math.sqrt(sw)
    if fit > 1:
        sd *= fit
    # Diagnostics rows of ln a: row a_i[k] = sqrt(varlna) R[k, i] d_k; with
    # B = W A^T: x_i = 1^T W a_i, y_i = x^T W a_i, hat_i = a_i^T W a_i.
    rows = []
    for name in NAMES:
        ai = [math.sqrt(varlna(name)) * r.get(name, 0) * ds[k] for k, r in enumerate(REACTIONS)]
        wa = [sum(w[k][m] * ai[m] for m in range(nr)) for k in range(nr)]
        x = sum(wa)
        y = sum(xs[k] * wa[k] for k in range(nr))
        hat = sum(ai[k] * wa[k] for k in range(nr))
        h = x / sw
        lev = x * h
        e = x * av - y
        g = 1 / ((lev - hat) + 1 / (1 - 2.0 ** 2))
        av2 = av - g * e * h
        fit2 = math.sqrt((e * e * g + ss) / (nr - 1))
        sd2 = math.sqrt(1 / sw - h * h * g)
        if fit > 1:
            sd2 *= fit2
        acalc = math.exp(math.log(ACTS[name][0]) + math.sqrt(varlna(name)) * e)
        rows.append((name, av2, sd2, fit2, e, lev, ACTS[name][0], acalc, x, y))
    return av, sd, fit, [math.sqrt(v[k][k]) for k in range(nr)], rows


def main():
    xs, cs, ds = roots()
    print('roots at %g K: ' % T + ', '.join('P %.6f kbar dV %.6f' % (p, -1 / c) for p, c in zip(xs, cs)))
    for shared in (2.2499, 2.25 - 1e-6, 2.25):
        av, sd, fit, sdp, rows = average(xs, cs, ds, shared)
        print('cov(and, sill) = cov(and, and) = %.7g: sd(P) of the reactions %s' %
              (shared, ', '.join('%.6f' % x for x in sdp)))
        print('  av P %.6f kbar, sd %.6f, fit %.6f' % (av, sd, fit))
        for row in rows:
            print('  %-5s P %.4f sd %.4f fit %.4f e* %.4f hat %.4f a(obs) %.4f a(calc) %.4f x %.4f y %.4f' % row)


if __name__ == '__main__':
    main()
