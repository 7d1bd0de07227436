#!/usr/bin/env python3
"""Reference average PT on the linear end-members of avpt_linear.py, for
tests/unit/avpt/averagept_test.cpp.

The passes in double precision: each reaction's line P = a + b T (exact for
these end-members: a = -dH/dV, b = (dS - R ln Q)/dV), the generalised
least-squares step of the normal equations
    S1 dP + S2 dT = Y1,  S2 dP + S3 dT = Y2
solved by Cramer's rule, the adjustment of the lines within their
uncertainties, convergence from pass 3 (|dT| < 0.1 K, |dP| < 0.01 kbar), at
most ten passes, and the window test. Then the results from the weights and
residuals of the last pass, and the single end-member diagnostics, with the
pseudo-inverses formed from the normal equations instead of singular value
decompositions.

Standard library only; run by hand when a formula changes:

    python3 tests/reference/avpt_passes.py

and copy the printed values into the tests.
"""
import math

import avpt_linear
from avpt_linear import EM, NAMES, R, REACTIONS, Rock, critical, inverse


def matmul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(len(b))) for j in range(len(b[0]))] for i in range(len(a))]


def transpose(a):
    return [list(row) for row in zip(*a)]


def pseudoinverse(a):
    """(A^T A)^-1 A^T and the diagonal of A (A^T A)^-1 A^T."""
    at = transpose(a)
    p = matmul(inverse(matmul(at, a)), at)
    hat = [sum(a[i][k] * p[k][i] for k in range(len(p))) for i in range(len(a))]
    return p, hat


def avpt(rock, window, diagnostics_word_yes=False):
    tlow, thigh, plow, phigh = window
    nr = len(REACTIONS)
    t = (tlow + thigh) / 2
    p = (plow + phigh) / 2
    settled = False
    for npass in range(1, 11):
        if npass <= 2:
            a, b, c, d = [], [], [], []
            for r in REACTIONS:
                dh, ds, dv, lnq = rock.delta(r)
                a.append(-dh / dv)
                b.append((ds - R * lnq) / dv)
                c.append(-1 / dv)
                d.append(R * (-1 / dv))
            a0, b0 = a[:], b[:]
        v = [[rock.covrh[k][m] * c[k] * c[m] + t * t * d[k] * rock.covrk[k][m] * d[m] for m in range(nr)]
             for k in range(nr)]
        w = inverse(v)
        s1 = sum(w[k][m] for k in range(nr) for m in range(nr))
        s2 = -sum(w[k][m] * b0[m] for k in range(nr) for m in range(nr))
        s3 = sum(b0[k] * w[k][m] * b0[m] for k in range(nr) for m in range(nr))
        res = [(a[m] - p) + b[m] * t for m in range(nr)]
        y1 = sum(w[k][m] * res[m] for k in range(nr) for m in range(nr))
        y2 = -sum(b0[k] * w[k][m] * res[m] for k in range(nr) for m in range(nr))
        det = s1 * s3 - s2 * s2
        dp = (y1 * s3 - s2 * y2) / det
        dt = (s1 * y2 - s2 * y1) / det
        e = [(p + dp) - ((t + dt) * b0[l] + a0[l]) for l in range(nr)]
        we = [sum(w[m][l] * e[l] for l in range(nr)) for m in range(nr)]
        da = [sum(rock.covrh[k][m] * c[k] * c[m] * we[m] for m in range(nr)) for k in range(nr)]
        db = [sum(t * d[k] * rock.covrk[k][m] * d[m] * we[m] for m in range(nr)) for k in range(nr)]
        t += dt
        p += dp
        a0 = [a0[k] + da[k] for k in range(nr)]
        b0 = [b0[k] + db[k] for k in range(nr)]
        print('  pass %d: P %.10g T %.10g dP %.3g dT %.3g' % (npass, p, t, dp, dt))
        if t > thigh or t < tlow or p > phigh or p < plow:
            return None
        if npass >= 3 and abs(dt) < 0.1 and abs(dp) < 0.01:
            settled = True
            break
    ss = sum(res[k] * w[k][m] * res[m] for k in range(nr) for m in range(nr))
    fit = math.sqrt(ss / (nr - 2))
    sdp = math.sqrt(s3 / det)
    sdt = math.sqrt(s1 / det)
    cor = -s2 / math.sqrt(s1 * s3)
    scale = 1.0
    if fit > 1:
        scale = fit * fit
        sdp *= fit
        sdt *= fit
    out = {'p': p, 't': t, 'sdp': sdp, 'sdt': sdt, 'cor': cor, 'fit': fit, 'passes': npass, 'settled': settled, 'rows': []}
    if not (fit > critical(nr - 2) or diagnostics_word_yes):
        return out
    part = [j for j in NAMES if any(r.get(j, 0) != 0 for r in REACTIONS)]
    n = len(part)
    out['n'] = n
    amat = [[0.0] * nr for _ in range(2 * n)]
    for ia, j in enumerate(part):
        for k, r in enumerate(REACTIONS):
            amat[ia][k] = c[k] * r.get(j, 0) * math.sqrt(rock.cov[j])
            amat[n + ia][k] = math.sqrt(rock.varlna[j]) * t * r.get(j, 0) * d[k]
    bmat, hat = pseudoinverse(amat)
    estar = [sum(bmat[i][ia] * res[i] for i in range(nr)) for ia in range(2 * n)]
    xmat = [[-sum(bmat[i][ia] for i in range(nr)), sum(bmat[i][ia] * b0[i] for i in range(nr))]
            for ia in range(2 * n)]
    xp, hat2 = pseudoinverse(xmat)
    ss2 = sum(x * x for x in estar)
    for ia, j in enumerate(part):
        i = n + ia
        pp, pt = xp[0][i], xp[1][i]
        g = 1 / ((hat2[i] - hat[i]) + 1 / (1 - 2.0 ** 2))
        p2 = p - g * estar[i] * pp
        t2 = t - g * estar[i] * pt
        fit2 = math.sqrt((estar[i] ** 2 * g + ss2) / (nr - 2))
        sdp2 = math.sqrt(sdp ** 2 / scale - pp * pp * g)
        sdt2 = math.sqrt(sdt ** 2 / scale - pt * pt * g)
        cor2 = (cor * sdp * sdt / scale - g * pp * pt) / (sdp2 * sdt2)
        if fit2 > 1:
            sdp2 *= fit2
            sdt2 *= fit2
        out['rows'].append((j, p2, sdp2, t2, sdt2, cor2, fit2, estar[i], hat2[i]))
    return out


def scaled_rock(activities, sda_factor, sdh_factor):
    """The rock with every sd(a) and every sd(H) multiplied by a factor."""
    saved = dict(EM)
    for k, v in saved.items():
        avpt_linear.EM[k] = (v[0], v[1], v[2], v[3], v[4] * sda_factor, v[5] * sdh_factor)
    rock = Rock(activities)
    avpt_linear.EM.update(saved)
    return rock


def main():
    base = {k: v[3] for k, v in EM.items()}
    outlier = dict(base)
    outlier['D'] = 0.95
    far = dict(base)
    far['D'] = 0.99
    cases = (
        ('consistent rock, window 600-1100 K, 1-20 kbar', Rock(base), (600.0, 1100.0, 1.0, 20.0), False),
        ('consistent rock, diagnostics word yes', Rock(base), (600.0, 1100.0, 1.0, 20.0), True),
        ('rock with D at a = 0.95, window 400-1200 K, 0.1-20 kbar', Rock(outlier), (400.0, 1200.0, 0.1, 20.0),
         False),
        ('consistent rock, window 600-700 K, 1-20 kbar', Rock(base), (600.0, 700.0, 1.0, 20.0), False),
        ('rock with D at a = 0.99, sd(a) times 2, sd(H) times 0.1, window 1-3000 K, -100-200 kbar',
         scaled_rock(far, 2.0, 0.1), (1.0, 3000.0, -100.0, 200.0), False),
    )
    for title, rock, window, word in cases:
        print('=' * 20, title)
        out = avpt(rock, window, word)
        if out is None:
            print('  outside the window: P = T = 0')
            continue
        print('  P %.10g T %.10g sdP %.10g sdT %.10g cor %.10g fit %.10g after %d passes, %s (critical %.2f)' %
              (out['p'], out['t'], out['sdp'], out['sdt'], out['cor'], out['fit'], out['passes'],
               'settled' if out['settled'] else 'not settled', critical(len(REACTIONS) - 2)))
        if out['rows']:
            print('  diagnostics, hat limit %.10g' % (len(REACTIONS) / out['n']))
        for row in out['rows']:
            print('   %s: P\' %.10g sdP\' %.10g T\' %.10g sdT\' %.10g cor\' %.10g fit\' %.10g e* %.10g hat %.10g' % row)


if __name__ == '__main__':
    main()
