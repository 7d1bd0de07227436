#!/usr/bin/env python3
"""Reference values of four trust-region iterations that reach the bracket
and its cubic, for tests/unit/solver/trustregion_test.cpp: the cubic's first
stationary point taken, moved down to the upper end of its window and
accepted; an interpolated radius whose step leaves the bounds; five halvings
without a bracket; and halvings that all leave the bounds.

Each system has two variables x and y, scaled, inside bounds 0 and 1, with
    e1 = w1 + (x - x0)
    e2 = s ly + s (y - y0) + b (y - y0)^2
and its Jacobian diag(1, s + 2b (y - y0)). The singular value s
is at most 0.001, so the Gauss-Newton length counts as 1000 and its step is
not tried, while the true Gauss-Newton step (w1, ly) is far shorter than the
radii tried: the parameter v of those radii falls beyond a pole of the step,
where f rises along the curve of radii (a positive slope) or, just beside
the pole of s, nearly flat. The Jacobian at the start is diagonal, so its
singular vectors are the axes and w is the residual vector.

One call of the trust-region step is worked out here from the formulas of
the method, stage by stage (Gauss-Newton trial, old radius, feasible radius,
sufficient reduction, bracket and cubic), each sum in the order the method
forms it; the cubic is the one of solver_methods.py beside this script. The
script prints, for each case, the stages and branches it took, every
evaluation, and what the call returns. Standard library only; run by hand
when a formula changes:

    python3 tests/reference/trust_bracket_paths.py

and copy the printed values into the test.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from solver_methods import cubic as hcubic  # noqa: E402

EPS = 2.0 ** -53           # the machine epsilon the solver finds
TYPX = 1e-4                # tolerance of each variable, scaled
GOODGAIN = 0.25

# name: x0, y0, w1, ly, s, radius of the earlier iteration, b
CASES = [
    ('first root, upper clamp, accepted', 0.9, 0.6, -0.05, 0.02, 1e-8, 0.25, -2.0),
    ('interpolation infeasible', 0.4, 0.8, 0.002, -0.01, 1e-6, 0.75, -1.0),
    ('no bracket in five halvings', 0.4, 0.5, 0.001, -0.002, 1e-6, 0.75, -1.0),
    ('every halving infeasible', 0.5, 0.99, -0.005, -0.02, 1e-4, 0.5, 2.0),
]


class System:
    def __init__(self, x0, y0, w1, ly, s, b):
        self.x0 = [x0, y0]
        self.sig = [1.0, s]
        self.w = [w1, s * ly]
        self.b = b

    def residuals(self, x):
        dx = x[0] - self.x0[0]
        dy = x[1] - self.x0[1]
        return [self.w[0] + dx, self.w[1] + self.sig[1] * dy + self.b * dy * dy]


def calch(sy, h, out):
    sig, w, x0 = sy.sig, sy.w, sy.x0
    n = 2
    trail = []
    f0 = 0.0
    for e in w:
        f0 = f0 + e * e / 2.0
    g = [sig[i] * w[i] for i in range(n)]

    # Gauss-Newton length, 1000 at a singular value of at most 0.001.
    total = 0.0
    for j in range(n):
        if sig[j] <= 0.001:
            total = 1000000.0
            break
        total = total + (w[j] / sig[j]) * (w[j] / sig[j])
    hn = math.sqrt(total)

    def direction(v):
        return [(sig[i] / (sig[i] * sig[i] + v)) * w[i] for i in range(n)]

    def findv(h):
        v = 0.0
        for _ in range(25):
            lsq = total2 = 0.0
            for j in range(n):
                c = 1.0 / (sig[j] * sig[j] + v)
                wsc = w[j] * sig[j] * c
                lsq = lsq + wsc * wsc
                total2 = total2 + c * wsc * wsc
            length = math.sqrt(lsq)
            phi = 1.0 / length - 1.0 / h
            q = 1.0 / h + phi
            nxt = v - phi / (q * q * q * total2)
            if abs(phi * h * length) < 1e-5:
                return nxt
            v = nxt
        raise RuntimeError('findv did not converge')

    def feasible(d):
        """The largest step along x - t d inside the bounds 0 and 1."""
        slim = 1e20
        for j in range(n):
            if d[j] < 0.0 and 1.0 - x0[j] < -d[j] * slim:
                slim = (x0[j] - 1.0 + 2 * EPS) / d[j]
            elif d[j] > 0.0 and x0[j] < d[j] * slim:
                slim = (x0[j] - 2 * EPS) / d[j]
        return slim

    def calcslim(h):
        v = 0.0 if h == hn else findv(h)
        d = direction(v)
        return feasible(d), v, d

    def slopeh(h, v):
        s0 = 0.0
        for j in range(n):
            c = 1.0 / (sig[j] * sig[j] + v)
            s0 = s0 + sig[j] * sig[j] * w[j] * w[j] * c * c * c
        slope = 0.0
        for i in range(n):
            c = 1.0 / (sig[i] * sig[i] + v)
            slope = slope + g[i] * ((h / s0) * (sig[i] * c * c * w[i]))
        return -slope

    def evaluate(d, ident):
        x = [x0[i] - 1.0 * d[i] for i in range(n)]
        assert all(0.0 <= t <= 1.0 for t in x)
        e = sy.residuals(x)
        f = 0.0
        for t in e:
            f = f + t * t / 2.0
        ok = max(abs(t) for t in e) <= 1e-8 or f < 1e-12 or max(abs(t / TYPX) for t in d) < 0.05
        out.append('  evaluation %d: f %.17g dir %.17g %.17g%s' % (ident, f, d[0], d[1], ' ok' if ok else ''))
        return ok, f

    def gain(f, v, d):
        if f > f0:
            return -1.0
        jd = dd = 0.0
        for i in range(n):
            jd = jd + (sig[i] * d[i]) * (sig[i] * d[i])
            dd = dd + d[i] * d[i]
        return (1.0 - f / f0) / (jd / (2.0 * f0) + v * dd / f0)

    hp, v, fp, slope, d = h, 0.0, f0, 0.0, None
    ok = evaluated = gntried = oldtried = fresh = False
    slim0, slim, fgn = -1.0, 0.0, 0.0
    # Gauss-Newton trial.
    if hn > 1.0:
        hn = 1.0
        trail.append('Gauss-Newton length capped, not tried')
    else:
        slim0, v, d = calcslim(hn)
        if slim0 > 1.0:
            gntried = evaluated = True
            hp, v = hn, 0.0
            ok, fp = evaluate(d, 1)
            fresh, fgn = True, fp
            if ok or gain(fp, v, d) > GOODGAIN:
                return trail + ['Gauss-Newton step taken'], hp, fp, d
    # Old radius.
    if h > hn:
        slim = -1.0
    else:
        hp = h
        slim, v, d = calcslim(hp)
        fresh = False
        if slim > 1.0:
            oldtried = evaluated = True
            ok, fp = evaluate(d, 0)
            fresh = True
            slope = slopeh(hp, v)
            trail.append('old radius evaluated, slope %.17g' % slope)
            if ok or (slope <= 0.0 and gain(fp, v, d) > GOODGAIN):
                return trail + ['old radius taken'], hp, fp, d
        else:
            trail.append('old radius infeasible, slim %.17g' % slim)
    # Feasible radius.
    if not evaluated:
        hp = hp / 2.0 if slim > 0.0 else hn / 2.0 if slim0 > 0.0 else 1.0
        for _ in range(10):
            slim, v, d = calcslim(hp)
            fresh = False
            trail.append('feasible search: h %.17g slim %.17g' % (hp, slim))
            if slim > 1.001:
                break
            hp = hp / 2.0
        else:
            return trail + ['no feasible radius'], hp, fp, d
    if not gntried and not oldtried:
        ok, fp = evaluate(d, 2)
        fresh = True
    if not fresh:
        hp, v, fp, d = hn, 0.0, fgn, direction(0.0)
    if ok:
        return trail + ['taken at once'], hp, fp, d
    # Sufficient reduction: only the branch these cases take is followed.
    slope = slopeh(hp, v)
    assert slope > 0.0, 'these cases go on to the bracket at once'
    trail.append('slope %.17g > 0 at h %.17g: bracket' % (slope, hp))

    # Bracket and cubic.
    hl, vl, fl, dl, dlow = hp, 0.0, 0.0, 0.0, None
    bracket = False
    for _ in range(5):
        hl = hl / 2.0
        slim, vl, dlow = calcslim(hl)
        fresh = False
        if slim > 1.0:
            ok, fl = evaluate(dlow, 4)
            fresh = True
            if ok:
                break
            dl = slopeh(hl, vl)
            trail.append('s row: h %.17g v %.17g f %.17g slope %.17g' % (hl, vl, fl, dl))
            if dl <= 0.0:
                bracket = True
                break
            hp, v, fp, slope, d = hl, vl, fl, dl, dlow
        else:
            trail.append('halving to %.17g infeasible, slim %.17g' % (hl, slim))
    if ok or not bracket:
        if fresh:
            trail.append('no bracket: the last halving taken')
            return trail, hl, fl, dlow
        trail.append('no bracket, last halving infeasible: the upper end taken and evaluated again')
        d = direction(v)
        ok, fp = evaluate(d, 6)
        return trail, hp, fp, d
    r1, r2 = hcubic(hp, fp, slope, hl, fl, dl)
    trail.append('bracket [%.17g, %.17g], stationary points %.17g %.17g' % (hl, hp, r1, r2))
    hc = fc = 0.0
    if hl <= r1 <= hp:
        hc = r1
        trail.append('first root taken')
    elif hl <= r2 <= hp:
        hc = r2
        trail.append('second root taken')
    if hc > 0.0:
        delta = hp - hl
        lo, hi = (hl + 0.1 * delta, hl + 0.5 * delta) if fp > fl else (hp - 0.5 * delta, hp - 0.1 * delta)
        if hc > hi:
            hc = hi
            trail.append('moved down to the upper end of [%.17g, %.17g]' % (lo, hi))
        elif hc < lo:
            hc = lo
            trail.append('moved up to the lower end of [%.17g, %.17g]' % (lo, hi))
        slim, vc, dc = calcslim(hc)
        if slim > 1.0:
            ok, fc = evaluate(dc, 5)
            trail.append('i row: h %.17g v %.17g f %.17g' % (hc, vc, fc))
        else:
            trail.append('interpolated radius %.17g infeasible, slim %.17g' % (hc, slim))
            hc = 0.0
    if hc > 0.0 and fc <= fp and fc <= fl:
        trail.append('interpolated radius accepted')
        return trail, hc, fc, dc
    trail.append('interpolated radius not taken')
    if fl < fp:
        hp, v, fp = hl, vl, fl
    d = direction(v)
    ok, fp = evaluate(d, 6)
    return trail, hp, fp, d


def main():
    for name, x0, y0, w1, ly, s, h, b in CASES:
        out = []
        trail, h, f, d = calch(System(x0, y0, w1, ly, s, b), h, out)
        print('// %s' % name)
        for line in trail:
            print('  ' + line)
        for line in out:
            print(line)
        print('  taken: h %.17g f %.17g dir %.17g %.17g' % (h, f, d[0], d[1]))


if __name__ == '__main__':
    main()
