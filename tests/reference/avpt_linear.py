#!/usr/bin/env python3
"""Reference average P and average T on end-members whose Gibbs energy is
linear, for tests/unit/avpt/.

Six made-up end-members A..F with H, S and V only (no heat capacity, no
expansion, no compression), so that G = H - T S + P V exactly; each parameter
rounded to single precision as the dataset stores it. Four independent
reactions among them, activities below 1 with their uncertainties, and a
diagonal enthalpy covariance (variances stored in single precision).

For each case the script gives, from the closed forms:
  - the root of every reaction, P_k = -(dH - T dS + R T ln Q)/dV at T (average
    P) or T_k = (dH + P dV)/(dS - R ln Q) at P (average T);
  - c_k = -1/(dG/dP or dG/dT at the root), d_k = R T_d c_k;
  - V = Covrh c c + Covrk d d and the weighted least-squares average, its sd
    (times the fit when the fit is above 1) and the fit sqrt(MSWD);
  - the regression through the origin behind the diagnostics, built from the
    square root of the diagonal covariance and the pseudo-inverse A+ = W A^T
    (no singular value decomposition), with the effect of doubling each
    end-member's ln a uncertainty, which must agree with the weighted least
    squares recomputed with that variance times 4;
  - the whitened design of the diagnostics as both averages form it at one
    temperature: average P folds T into d_k = R T c_k, average PT keeps
    d_k = R c_k and multiplies the ln a rows by T; the two must give the same
    hat matrix and the same column sums of the pseudo-inverse;
  - the linearised reaction table: a = dH, b = -dS, c = dV, ln K, their sds
    and the pressure (temperature) of each reaction at the window's middle.

Standard library only; run by hand when a formula changes:

    python3 tests/reference/avpt_linear.py

and copy the printed values into the tests.
"""
import math
import struct

R = 0.0083144
NAMES = ['A', 'B', 'C', 'D', 'E', 'F']
# H (kJ), S (kJ/K), V (kJ/kbar), a, sd(a), sd(H) (kJ)
EM = {
    'A': (-1000.0, 0.100, 2.0, 0.8, 0.05, 1.0),
    'B': (-1002.6, 0.090, 1.5, 0.6, 0.05, 0.8),
    'C': (-500.0, 0.050, 1.0, 0.9, 0.03, 0.6),
    'D': (-1504.8, 0.135, 2.4, 0.5, 0.05, 1.2),
    'E': (-1513.3, 0.125, 2.1, 0.7, 0.05, 1.0),
    'F': (-2006.8, 0.180, 3.3, 0.4, 0.06, 1.5),
}
REACTIONS = [
    {'A': -1, 'B': 1},
    {'A': -1, 'C': -1, 'D': 1},
    {'B': -1, 'C': -1, 'E': 1},
    {'A': -1, 'C': -2, 'F': 1},
]


def single(x):
    return struct.unpack('f', struct.pack('f', x))[0]


def inverse(m):
    n = len(m)
    a = [row[:] + [1.0 if i == j else 0.0 for j in range(n)] for i, row in enumerate(m)]
    for col in range(n):
        piv = max(range(col, n), key=lambda r: abs(a[r][col]))
        a[col], a[piv] = a[piv], a[col]
        p = a[col][col]
        a[col] = [v / p for v in a[col]]
        for r in range(n):
            if r != col:
                f = a[r][col]
                a[r] = [v - f * w for v, w in zip(a[r], a[col])]
    return [row[n:] for row in a]


def critical(f):
    table = {1: 1.96, 2: 1.73, 3: 1.61, 4: 1.54, 5: 1.49, 6: 1.45, 7: 1.42, 8: 1.39, 9: 1.37, 10: 1.35}
    return table.get(f, 1.34)


class Rock:
    def __init__(self, activities):
        self.h = {k: single(v[0]) for k, v in EM.items()}
        self.s = {k: single(v[1]) for k, v in EM.items()}
        self.v = {k: single(v[2]) for k, v in EM.items()}
        self.a = dict(activities)
        self.sda = {k: v[4] for k, v in EM.items()}
        self.cov = {k: single(v[5] * v[5]) for k, v in EM.items()}
        self.varlna = {k: (self.sda[k] / self.a[k]) ** 2 if 0 < self.a[k] < 1 else 0.0 for k in NAMES}
        nr = len(REACTIONS)
        self.covrh = [[0.0] * nr for _ in range(nr)]
        self.covrk = [[0.0] * nr for _ in range(nr)]
        for k, rk in enumerate(REACTIONS):
            for m, rm in enumerate(REACTIONS):
                sh = 0.0
                sk = 0.0
                for j in NAMES:
                    nk, nm = rk.get(j, 0), rm.get(j, 0)
                    sh += single(single(float(nk) * self.cov[j]) * float(nm))
                    sk += nk * self.varlna[j] * nm
                self.covrh[k][m] = single(sh)
                self.covrk[k][m] = single(sk)

    def delta(self, r):
        dh = sum(n * self.h[j] for j, n in r.items())
        ds = sum(n * self.s[j] for j, n in r.items())
        dv = sum(n * self.v[j] for j, n in r.items())
        lnq = sum(n * math.log(self.a[j]) for j, n in r.items())
        return dh, ds, dv, lnq

    def roots(self, mode, x, tmid):
        """mode 0: pressures at temperature x; mode 1: temperatures at pressure x."""
        xs, cs, ds = [], [], []
        for r in REACTIONS:
            dh, dS, dv, lnq = self.delta(r)
            if mode == 0:
                root = -(dh - x * dS + R * x * lnq) / dv
                deriv = dv
                td = x
            else:
                root = (dh + x * dv) / (dS - R * lnq)
                deriv = -dS + R * lnq
                td = tmid
            c = -1.0 / deriv
            xs.append(root)
            cs.append(c)
            ds.append(R * td * c)
        return xs, cs, ds

    def gls(self, xs, cs, ds, varlna=None):
        nr = len(xs)
        if varlna is None:
            covrk = self.covrk
        else:
            covrk = [[sum(REACTIONS[k].get(j, 0) * varlna[j] * REACTIONS[m].get(j, 0) for j in NAMES)
                      for m in range(nr)] for k in range(nr)]
        v = [[self.covrh[k][m] * cs[k] * cs[m] + covrk[k][m] * ds[k] * ds[m] for m in range(nr)]
             for k in range(nr)]
        w = inverse(v)
        sw = sum(sum(row) for row in w)
        av = sum(xs[i] * w[j][i] for i in range(nr) for j in range(nr)) / sw
        mswd = sum((xs[i] - av) * (xs[j] - av) * w[i][j] for i in range(nr) for j in range(nr)) / (nr - 1)
        fit = math.sqrt(mswd)
        sd = 1 / math.sqrt(sw)
        if fit > 1:
            sd *= fit
        return v, av, sd, fit

    def diagnostics(self, xs, cs, ds):
        nr = len(xs)
        part = [j for j in NAMES if any(r.get(j, 0) != 0 for r in REACTIONS)]
        n = len(part)
        a = [[0.0] * nr for _ in range(2 * n)]
        for ia, j in enumerate(part):
            for k, r in enumerate(REACTIONS):
                a[ia][k] = cs[k] * r.get(j, 0) * math.sqrt(self.cov[j])
                a[n + ia][k] = math.sqrt(self.varlna[j]) * r.get(j, 0) * ds[k]
        ata = [[sum(a[i][k] * a[i][m] for i in range(2 * n)) for m in range(nr)] for k in range(nr)]
        w = inverse(ata)
        b = [[sum(w[i][k] * a[ia][k] for k in range(nr)) for ia in range(2 * n)] for i in range(nr)]
        hat = [sum(a[ia][k] * b[k][ia] for k in range(nr)) for ia in range(2 * n)]
        x = [sum(b[i][ia] for i in range(nr)) for ia in range(2 * n)]
        y = [sum(b[i][ia] * xs[i] for i in range(nr)) for ia in range(2 * n)]
        sxy = sum(p * q for p, q in zip(x, y))
        sxx = sum(p * p for p in x)
        syy = sum(q * q for q in y)
        av = sxy / sxx
        ss = syy - av * sxy
        fit = math.sqrt(ss / (nr - 1))
        sd = 1 / math.sqrt(sxx)
        if fit > 1:
            sd *= fit
        rows = []
        for ia, j in enumerate(part):
            i = n + ia
            h = x[i] / sxx
            lev = x[i] * h
            e = x[i] * av - y[i]
            g = 1 / ((lev - hat[i]) + 1 / (1 - 2.0 ** 2))
            av2 = av - g * e * h
            fit2 = math.sqrt((e * e * g + ss) / (nr - 1))
            sd2 = math.sqrt(1 / sxx - h * h * g)
            if fit > 1:
                sd2 *= fit2
            acalc = math.exp(math.log(self.a[j]) + math.sqrt(self.varlna[j]) * e)
            doubled = dict(self.varlna)
            doubled[j] *= 4
            _, avcheck, _, _ = self.gls(xs, cs, ds, doubled)
            rows.append((j, av2, sd2, fit2, e, lev, hat[i], self.a[j], acalc, x[i], y[i], avcheck))
        return av, sd, fit, n, rows

    def table(self, tmid, pmid, avmode):
        out = []
        for k, r in enumerate(REACTIONS):
            dh, dS, dv, lnq = self.delta(r)
            a = dh
            b = -dS
            c = dv
            # no fluid among A..F, so b is -dS whatever the activities
            s = b if avmode == 1 else c
            g = -1 / s
            hh = R * tmid * g
            var = single(self.covrh[k][k] * g * g + self.covrk[k][k] * hh * hh)
            if avmode == 1:
                root = (dh + pmid * dv) / (dS - R * lnq)
            else:
                root = -(dh - tmid * dS + R * tmid * lnq) / dv
            out.append((k + 1, root, math.sqrt(var), a, math.sqrt(self.covrh[k][k]), b, c, lnq,
                        math.sqrt(self.covrk[k][k])))
        return out


def show(title, rock, mode, x, tmid):
    xs, cs, ds = rock.roots(mode, x, tmid)
    v, av, sd, fit = rock.gls(xs, cs, ds)
    print(title)
    for k in range(len(xs)):
        print('  reaction %d: root %.12g  c %.12g  d %.12g' % (k + 1, xs[k], cs[k], ds[k]))
    print('  V =')
    for row in v:
        print('   ', ', '.join('%.12g' % e for e in row))
    print('  gls av %.12g  sd %.12g  fit %.12g  (critical fit %.2f)' % (av, sd, fit, critical(len(xs) - 1)))
    dav, dsd, dfit, n, rows = rock.diagnostics(xs, cs, ds)
    print('  regression through the origin: av %.12g  sd %.12g  fit %.12g  hat limit %.12g' %
          (dav, dsd, dfit, len(xs) / n))
    for (j, av2, sd2, fit2, e, lev, hat, aobs, acalc, xx, yy, check) in rows:
        print('   %s: av\' %.10g sd\' %.10g fit\' %.10g e* %.10g lev %.10g hat %.10g a %.6g a(calc) %.10g'
              ' x %.10g y %.10g | gls with sd(ln a) doubled %.10g' %
              (j, av2, sd2, fit2, e, lev, hat, aobs, acalc, xx, yy, check))


def whitened(rock, cs, ds, scale):
    """hat_a and x_a = sum_i B[i, a] of the design with ln a rows scaled by scale."""
    nr = len(cs)
    part = [j for j in NAMES if any(r.get(j, 0) != 0 for r in REACTIONS)]
    n = len(part)
    a = [[0.0] * nr for _ in range(2 * n)]
    for ia, j in enumerate(part):
        for k, r in enumerate(REACTIONS):
            a[ia][k] = cs[k] * r.get(j, 0) * math.sqrt(rock.cov[j])
            a[n + ia][k] = math.sqrt(rock.varlna[j]) * scale * r.get(j, 0) * ds[k]
    ata = [[sum(a[i][k] * a[i][m] for i in range(2 * n)) for m in range(nr)] for k in range(nr)]
    w = inverse(ata)
    b = [[sum(w[i][k] * a[ia][k] for k in range(nr)) for ia in range(2 * n)] for i in range(nr)]
    hat = [sum(a[ia][k] * b[k][ia] for k in range(nr)) for ia in range(2 * n)]
    x = [sum(b[i][ia] for i in range(nr)) for ia in range(2 * n)]
    return hat, x


def both_forms(rock, t):
    """The design of average P at t and of average PT at the estimate t."""
    cs = [-1.0 / rock.delta(r)[2] for r in REACTIONS]
    hatp, xp = whitened(rock, cs, [R * t * c for c in cs], 1.0)
    hatpt, xpt = whitened(rock, cs, [R * c for c in cs], t)
    print('whitened design at T = %g K, rows: enthalpy of A..F, then ln a of A..F' % t)
    for ia in range(len(hatp)):
        assert abs(hatp[ia] - hatpt[ia]) < 1e-12 and abs(xp[ia] - xpt[ia]) < 1e-12
        print('  row %2d: hat %.10g  x %.10g' % (ia + 1, hatp[ia], xp[ia]))


# A seventh end-member G whose heat capacity a (kJ/K) makes dG of A = G
# concave in T, so that the reaction holds at two temperatures in the window.
G_ROOTS = (700.0, 950.0)
G_DA = 0.05
G_DV = -0.1
G_ACT = (0.7, 0.05, 1.0)  # a, sd(a), sd(H)
TR = 298.15


def cpterm(a, t):
    return a * ((t - TR) - t * math.log(t / TR))


def curved_member(rock, p):
    """H and S of G such that A = G holds at both G_ROOTS at pressure p."""
    lnq = math.log(G_ACT[0] / rock.a['A'])
    # dH - T dS = -(cp term + p dV + R T ln Q) at both roots
    (t1, t2) = G_ROOTS
    r1 = -(cpterm(G_DA, t1) + p * G_DV + R * t1 * lnq)
    r2 = -(cpterm(G_DA, t2) + p * G_DV + R * t2 * lnq)
    ds = -(r2 - r1) / (t2 - t1)
    dh = r1 + t1 * ds
    return single(rock.h['A'] + dh), single(rock.s['A'] + ds), single(rock.v['A'] + G_DV), single(G_DA)


def two_roots(p, tlow, thigh):
    """Average T at p with reaction 5, A = G, whose second root is the nearer."""
    rock = Rock({k: v[3] for k, v in EM.items()})
    h, s, v, a = curved_member(rock, p)
    print('G: H %.10g  S %.10g  V %.10g  Cp a %.10g (single precision)' % (h, s, v, a))
    lnq = math.log(G_ACT[0] / rock.a['A'])

    def dg(t):
        return (h - rock.h['A']) - t * (s - rock.s['A']) + cpterm(a, t) + p * (v - rock.v['A']) + R * t * lnq

    def ddg(t):
        return -(s - rock.s['A']) + a * (-math.log(t / TR)) + R * lnq

    def bisect(lo, hi):
        flo = dg(lo)
        for _ in range(200):
            mid = (lo + hi) / 2
            if (dg(mid) > 0) == (flo > 0):
                lo, flo = mid, dg(mid)
            else:
                hi = mid
        return (lo + hi) / 2

    tmax = TR * math.exp((-(s - rock.s['A']) + R * lnq) / a)
    low, high = bisect(tlow, tmax), bisect(tmax, thigh)
    xs, cs, ds = rock.roots(1, p, (tlow + thigh) / 2)
    start = sum(xs) / len(xs)
    chosen = low if abs(low - start) < abs(high - start) else high
    print('  roots of A = G: %.10g and %.10g; start value %.10g; chosen %.10g' % (high, low, start, chosen))
    # the engine's slope: a forward difference over 0.1 K
    c5 = -1 / ((dg(chosen + 0.1) - dg(chosen)) / 0.1)
    print('  slope at the chosen root %.10g (exact %.10g)' % (-1 / c5, ddg(chosen)))
    d5 = R * (tlow + thigh) / 2 * c5
    # the reaction list grows by A = G, with its variances
    REACTIONS.append({'A': -1, 'G': 1})
    NAMES.append('G')
    EM['G'] = (h, s, v, G_ACT[0], G_ACT[1], G_ACT[2])
    rock2 = Rock({k: v[3] for k, v in EM.items()})
    rock2.h['G'], rock2.s['G'], rock2.v['G'] = h, s, v
    v_, av, sd, fit = rock2.gls(xs + [chosen], cs + [c5], ds + [d5])
    print('  gls av %.12g  sd %.12g  fit %.12g' % (av, sd, fit))
    c5 = -1 / ((dg(high + 0.1) - dg(high)) / 0.1)
    _, av, sd, fit = rock2.gls(xs + [high], cs + [c5], ds + [R * (tlow + thigh) / 2 * c5])
    print('  (with the other root: av %.12g  sd %.12g  fit %.12g)' % (av, sd, fit))
    REACTIONS.pop()
    NAMES.pop()
    del EM['G']


def main():
    base = {k: v[3] for k, v in EM.items()}
    outlier = dict(base)
    outlier['D'] = 0.95
    for name, acts in (('consistent rock', base), ('rock with D at a = 0.95', outlier)):
        rock = Rock(acts)
        print('=' * 20, name)
        print('Covrh =', [['%.9g' % e for e in row] for row in rock.covrh])
        print('Covrk =', [['%.9g' % e for e in row] for row in rock.covrk])
        for t in (700.0, 800.0, 900.0):
            show('average P at T = %g K' % t, rock, 0, t, 800.0)
        for p in (6.0, 8.0):
            show('average T at P = %g kbar (Fixedt 850 K)' % p, rock, 1, p, 850.0)
        print('table, average P, at Fixedt 800 K')
        for row in rock.table(800.0, 10.5, 0):
            print('  %d  P %.10g sd %.10g  a %.10g sd(a) %.10g  b %.10g  c %.10g  lnK %.10g sd(lnK) %.10g' % row)
        print('table, average T, at Fixedt 850 K, Fixedp 8 kbar')
        for row in rock.table(850.0, 8.0, 1):
            print('  %d  T %.10g sd %.10g  a %.10g sd(a) %.10g  b %.10g  c %.10g  lnK %.10g sd(lnK) %.10g' % row)
    print('=' * 20, 'both averages, rock with D at a = 0.95')
    both_forms(Rock(outlier), 800.0)
    print('=' * 20, 'average T at 8 kbar, T window 600..1100 K, with a reaction of two roots')
    two_roots(8.0, 600.0, 1100.0)


if __name__ == '__main__':
    main()
