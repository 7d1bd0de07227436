#!/usr/bin/env python3
"""Reference values of one trust-region iteration that brackets the radius
and interpolates it with a cubic, for tests/unit/solver/trustregion_test.cpp.

The system: e1 = x - 0.49, e2 = 0.0005 (y - 0.499), its Jacobian
diag(1, 0.0005) reported exactly, x and y starting at 0.5 inside bounds 0 and
1, the radius of the earlier iteration 0.25. The singular value 0.0005 puts
the Gauss-Newton length at its cap, so the Gauss-Newton step is not tried,
while the true Gauss-Newton step is only about 0.01 long: the parameter v
that gives the longer radii a step of their length lies below -1, beyond both
poles of the step, where the steps point away from the root and the slope of
f along the curve of radii is positive. The radius is halved until the slope
turns, and the best radius of the bracket is taken from the cubic through
its ends (the cubic of solver_methods.py beside this script). Everything
else is worked out here from the formulas of the method; the Jacobian is
diagonal, so its singular vectors are the axes. Standard
library only; run by hand when a formula changes:

    python3 tests/reference/trust_bracket.py

and copy the printed values into the test.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from solver_methods import cubic as hcubic  # noqa: E402

SIGMA = [1.0, 0.0005]
X0 = [0.5, 0.5]
ROOT = [0.49, 0.499]


def residuals(x):
    return [SIGMA[0] * (x[0] - ROOT[0]), SIGMA[1] * (x[1] - ROOT[1])]


E0 = residuals(X0)
W = E0[:]                      # left singular vectors are the axes
G = [SIGMA[i] * E0[i] for i in range(2)]
F0 = sum(e * e for e in E0) / 2


def findv(h):
    v = 0.0
    for _ in range(25):
        c = [1 / (s * s + v) for s in SIGMA]
        t = [(W[j] * SIGMA[j] * c[j]) ** 2 for j in range(2)]
        length = math.sqrt(sum(t))
        phi = 1 / length - 1 / h
        q = 1 / h + phi
        nxt = v - phi / (q ** 3 * sum(c[j] * t[j] for j in range(2)))
        if abs(phi * h * length) < 1e-5:
            return nxt
        v = nxt
    raise RuntimeError('findv did not converge')


def direction(v):
    return [SIGMA[j] / (SIGMA[j] ** 2 + v) * W[j] for j in range(2)]


def feasible(d):
    """The largest step along x - s d inside the bounds 0 and 1."""
    slim = math.inf
    for i in range(2):
        if d[i] > 0:
            slim = min(slim, X0[i] / d[i])
        elif d[i] < 0:
            slim = min(slim, (X0[i] - 1) / d[i])
    return slim


def f_at(d):
    e = residuals([X0[i] - d[i] for i in range(2)])
    return sum(x * x for x in e) / 2


def slopeh(h, v):
    c = [1 / (s * s + v) for s in SIGMA]
    s0 = sum(SIGMA[j] ** 2 * W[j] ** 2 * c[j] ** 3 for j in range(2))
    a = [(h / s0) * SIGMA[j] * c[j] ** 2 * W[j] for j in range(2)]
    return -sum(G[i] * a[i] for i in range(2))


def main():
    print('// f0 %.17g' % F0)
    # The radius of the earlier iteration, evaluated.
    h = 0.25
    v = findv(h)
    d = direction(v)
    assert feasible(d) > 1.0
    f = f_at(d)
    dh = slopeh(h, v)
    print('old radius 0.25: v %.17g f %.17g slope %.17g' % (v, f, dh))
    assert dh > 0
    # Halvings until the slope turns.
    hl = h
    for _ in range(5):
        hl = hl / 2
        vl = findv(hl)
        dl_dir = direction(vl)
        assert feasible(dl_dir) > 1.0
        fl = f_at(dl_dir)
        dl = slopeh(hl, vl)
        print('s row: h %.17g v %.17g f %.17g slope %.17g' % (hl, vl, fl, dl))
        if dl <= 0:
            break
        h, v, f, dh = hl, vl, fl, dl
    else:
        raise RuntimeError('no bracket')
    r1, r2 = hcubic(h, f, dh, hl, fl, dl)
    print('bracket [%.17g, %.17g]; cubic stationary points %.17g %.17g' % (hl, h, r1, r2))
    hc = r1 if hl <= r1 <= h else r2 if hl <= r2 <= h else 0.0
    assert hc > 0
    delta = h - hl
    lo, hi = (hl + 0.1 * delta, hl + 0.5 * delta) if f > fl else (h - 0.5 * delta, h - 0.1 * delta)
    hc = min(max(hc, lo), hi)
    vc = findv(hc)
    dc = direction(vc)
    assert feasible(dc) > 1.0
    fc = f_at(dc)
    print('i row: h %.17g v %.17g f %.17g' % (hc, vc, fc))
    if fc <= f and fc <= fl:
        print('taken: the interpolated radius, dir %.17g %.17g' % tuple(dc))
    else:
        take = (hl, vl, fl, dl_dir) if fl < f else (h, v, f, direction(v))
        print('taken: h %.17g f %.17g dir %.17g %.17g' % (take[0], take[2], take[3][0], take[3][1]))


if __name__ == '__main__':
    main()
