#!/usr/bin/env python3
"""Modes and their standard deviations in the pseudosection transcripts of a
(Na,K) feldspar with jadeite and quartz over SiO2, Al2O3, Na2O and K2O, where
every phase has Al2O3 = Na2O + K2O (a rank deficit of 1). Standard library
only; the end-member Gibbs energies come from engine_gem.py beside this script.

    python3 tests/reference/pseudosection_modesd.py

The feldspar is one site of Na and K with a symmetric W:
mu(ab) = G(ab) + RT ln x + W (1 - x)^2, mu(san) = G(san) + RT ln(1 - x) + W x^2.

1. menu1-pseudosection-modesd: the field fsp + jd + q (W = 4 kJ) at fixed P
   and T. x = x(fsp) solves F(x) = G(jd) + G(q) - mu(ab) = 0; its variance
   from the enthalpy variances of ab, jd and q is (0.25 + 0.36 + 0.09) / F'(x)^2.
   A mode is the phase's share of the bulk in component units; its sd is the
   forward difference of the mode over a step of 0.005 in x times sd(x) (the
   central difference is printed beside it to show the step does not matter
   at three decimals).
2. menu1-pseudosection-deficit: fa + fb + jd + q (W = 20 kJ) at fixed T, with
   P, x(fa) and x(fb) solved (the solvus: x(fb) = 1 - x(fa)); the modes of the
   tested sets of the univariant line for five compositions.
3. The unit test of the sd row over Al2O3 and SiO2: the (ky, q) solution als,
   of x = p(q) and so Al2O3 1 - x and SiO2 1, beside pure quartz, at a given x
   and sd(x); modes and sd as in 1. At x = 0.995 the step to x + 0.005 makes
   als pure SiO2, the same column as quartz: the stepped balance is singular,
   and the field has modes but no sd.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engine_gem as eg  # noqa: E402

R = 0.0083144
WORLD = eg.World()
Q = eg.Q
SAN = eg.old_layout('san', -3964.95, 0.230, 10.9, 0.4488, -1.0075e-5, -1007.3, -3.9731, 3.35e-5, 574)
AB = eg.old_layout('ab', -3935.35, 0.2074, 10.067, 0.4520, -1.3364e-5, -1275.9, -3.9536, 2.36e-5, 541)
JD = eg.old_layout('jd', -3025.0, 0.1335, 6.040, 0.3195, 3.616e-6, -1173.9, -2.4695, 2.10e-5, 1281)
VAR = {'q': 0.09, 'san': 1.44, 'ab': 0.25, 'jd': 0.36}


def g(em, p, t):
    return eg.gem(em, p, t, 0.0, 0.0, 0.0, WORLD)


def mu_ab(x, w, p, t):
    return g(AB, p, t) + R * t * math.log(x) + w * (1 - x) ** 2


def mu_san(x, w, p, t):
    return g(SAN, p, t) + R * t * math.log(1 - x) + w * x * x


def bisect(f, lo, hi):
    flo = f(lo)
    for _ in range(200):
        mid = (lo + hi) / 2
        fm = f(mid)
        if (fm > 0) == (flo > 0):
            lo, flo = mid, fm
        else:
            hi = mid
    return (lo + hi) / 2


# Oxide amounts (SiO2, Al2O3, Na2O, K2O) of one formula unit.
def fsp(x):
    return [3, 0.5, 0.5 * x, 0.5 * (1 - x)]


PHASE = {'jd': [2, 0.5, 0.5, 0], 'q': [1, 0, 0, 0]}


def solve3(a, b):
    """a x = b over the rows SiO2, Na2O, K2O (Al2O3 follows from them)."""
    rows = [0, 2, 3]
    m = [[a[r][c] for c in range(3)] + [b[r]] for r in rows]
    for c in range(3):
        piv = max(range(c, 3), key=lambda r: abs(m[r][c]))
        m[c], m[piv] = m[piv], m[c]
        for r in range(3):
            if r != c:
                f = m[r][c] / m[c][c]
                m[r] = [u - f * v for u, v in zip(m[r], m[c])]
    return [m[i][3] / m[i][i] for i in range(3)]


def modes(cols, bulk):
    """Formula amounts of the columns that make the bulk, as modes in
    component units summing to 1; None when one is negative."""
    a = [[cols[k][r] for k in range(3)] for r in range(4)]
    n = solve3(a, bulk)
    units = [n[k] * sum(cols[k]) for k in range(3)]
    return [u / sum(units) for u in units], min(n) >= 0


def bulk(c1, c2, b, ncomp):
    f = (b - 1) / (ncomp - 1)
    return [(1 - f) * u + f * v for u, v in zip(c1, c2)]


def field():
    w = 4.0
    print('1. fsp + jd + q, W = 4 kJ; modes fsp jd q, their sd (forward, central)')
    for t in (873.0,):
        for p in (18.0, 20.0):
            def f(x):
                return g(JD, p, t) + g(Q, p, t) - mu_ab(x, w, p, t)
            x = bisect(f, 1e-12, 1 - 1e-12)
            dfdx = -(R * t / x - 2 * w * (1 - x))
            sdx = math.sqrt(VAR['ab'] + VAR['jd'] + VAR['q']) / abs(dfdx)
            print(f'P {p:.1f} T {t - 273:.0f}: x(fsp) {x:.4f} sd {sdx:.4f}')
            for b in (1, 2, 3):
                bk = bulk([75, 12.5, 9, 3.5], [75, 12.5, 8, 4.5], b, 3)
                m, seen = modes([fsp(x), PHASE['jd'], PHASE['q']], bk)
                h = 0.005
                mf, _ = modes([fsp(x + h), PHASE['jd'], PHASE['q']], bk)
                mb, _ = modes([fsp(x - h), PHASE['jd'], PHASE['q']], bk)
                fwd = [abs((u - v) / h) * sdx for u, v in zip(mf, m)]
                cen = [abs((u - v) / (2 * h)) * sdx for u, v in zip(mf, mb)]
                print(f'  {b} {"+" if seen else "-"} modes', ' '.join(f'{v:.3f}' for v in m),
                      '  sd', ' '.join(f'{v:.3f}' for v in fwd), ' (', ' '.join(f'{v:.3f}' for v in cen), ')')


def univariant():
    w = 20.0
    print('\n2. fa + fb + jd + q, W = 20 kJ; side rows in the order fa fb jd q')
    for t in (873.0, 973.0):
        # The solvus: the Na-rich limb x solves ln(x / (1 - x)) = W (2x - 1) / RT.
        x = bisect(lambda v: math.log(v / (1 - v)) - w * (2 * v - 1) / (R * t), 0.5 + 1e-9, 1 - 1e-12)
        xb = 1 - x
        assert abs(mu_san(x, w, 10, t) - mu_san(xb, w, 10, t)) < 1e-9
        p = bisect(lambda pp: g(JD, pp, t) + g(Q, pp, t) - mu_ab(x, w, pp, t), 5.0, 30.0)
        print(f'T {t - 273:.0f}: P {p:.2f} x(fa) {x:.4f} x(fb) {xb:.4f}')
        cols = {'fa': fsp(x), 'fb': fsp(xb), 'jd': PHASE['jd'], 'q': PHASE['q']}
        for b in range(1, 6):
            bk = bulk([78, 11, 7, 4], [78, 11, 5, 6], b, 5)
            for side in (['jd', 'q', 'fb'], ['fa', 'fb', 'q'], ['fa', 'fb', 'jd'], ['fa', 'jd', 'q']):
                m, seen = modes([cols[k] for k in side], bk)
                shown = ' '.join(f'{k} {v:.3f}' for k, v in zip(side, m))
                print(f'  {b} {"+" if seen else "-"} {shown}')


def solve2(cols, bk):
    """Modes in component units of two columns that make the bulk over two
    components; None when the columns are parallel (no balance)."""
    n = [[v / sum(c) for v in c] for c in cols]
    b = [v / sum(bk) for v in bk]
    det = n[0][0] * n[1][1] - n[1][0] * n[0][1]
    if abs(det) < 1e-12:
        return None
    return [(b[0] * n[1][1] - n[1][0] * b[1]) / det, (n[0][0] * b[1] - b[0] * n[0][1]) / det]


def alsquartz():
    print('\n3. als + q over Al2O3, SiO2; modes als q, their sd (forward)')
    h = 0.005
    for x, sdx, al2o3 in ((0.995, 0.003, 0.3), (0.9, 0.003, 6.0)):
        bk = [al2o3, 100 - al2o3]
        m = solve2([[1 - x, 1], [0, 1]], bk)
        mf = solve2([[1 - (x + h), 1], [0, 1]], bk)
        line = f'x {x} sd {sdx} Al2O3 {al2o3}: modes ' + ' '.join(f'{v:.3f}' for v in m)
        if mf is None:
            line += '  stepped balance singular: no sd'
        else:
            line += '  sd ' + ' '.join(f'{abs((u - v) / h) * sdx:.3f}' for u, v in zip(mf, m))
        print(line)


field()
univariant()
alsquartz()
