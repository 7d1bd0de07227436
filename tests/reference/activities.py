#!/usr/bin/env python3
"""Activities of end-members of solution phases at given compositions, with
their uncertainties, and the default activity uncertainties, computed from the
formulas alone. The values printed here are the ones the unit tests hold
(tests/unit/dataset/activities_test.cpp, extractem_test.cpp).

Activity of end-member e: the ideal-mixing activity (a constant times site
fractions raised to rational powers), times exp(g / RT) where
g = -sum over interaction terms W(i,j) of W * 2 q_i q_j alpha_e / (alpha_i + alpha_j),
q_k = [e = k] - phi_k, phi the proportions weighted by the size parameters
alpha = a + b T + c P. The sd comes from the variables' sd through a forward
difference of 0.001 per variable (backward where the forward step would take
a site fraction of the activity to zero or below) and from sd(W).

Default sd: in single precision, x = a^(1/n), s = t when x < t/sd(s) else
(1-x)^2 x sd(s), at least x min(sd(a)/a); default n a s / x, kept when larger
than the given sd.
"""
import math
import struct

R = 0.0083144


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


class Phase:
    """vars: list of (guess, sd); prop, sf: functions of the variable list x;
    ems: list of (constant, [(sf index, num, den)], excluded);
    w: list of (i, j, a, b, c, sd) with 1-based end-member numbers;
    alpha: list of (a, b, c) or None (all 1)."""

    def __init__(self, variables, prop, sf, ems, w=(), alpha=None):
        self.vars = [(f32(g), f32(s)) for g, s in variables]
        self.prop = prop
        self.sf = sf
        self.ems = [(f32(c), terms, excl) for c, terms, excl in ems]
        self.w = [(i, j, f32(a), f32(b), f32(c), f32(sd)) for i, j, a, b, c, sd in w]
        self.alpha = [(f32(a), f32(b), f32(c)) for a, b, c in alpha] if alpha else None


def ideal(ph, e, x):
    const, terms, _ = ph.ems[e]
    a = const
    for s, num, den in terms:
        a *= math.exp(num / den * math.log(ph.sf[s](x)))
    return a


def activities(ph, p, t):
    x = [g for g, _ in ph.vars]
    n = len(ph.ems)
    alpha = [a + b * t + c * p for a, b, c in ph.alpha] if ph.alpha else [1.0] * n
    raw = [alpha[i] * ph.prop[i](x) for i in range(n)]
    phi = [r / sum(raw) for r in raw]
    rt = R * t
    out = []
    for e in range(n):
        if ph.ems[e][2]:
            continue
        aid = ideal(ph, e, x)
        var = 0.0
        for v, (_, sd) in enumerate(ph.vars):
            moved = list(x)
            moved[v] += 0.001
            if all(ph.sf[s](moved) > 0 for s, _, _ in ph.ems[e][1]):
                change = ideal(ph, e, moved) - aid
            else:  # backward when the forward step leaves the site fractions
                moved[v] = x[v] - 0.001
                change = aid - ideal(ph, e, moved)
            var += (sd * change / 0.001) ** 2
        if not ph.w:
            out.append((aid, math.sqrt(var)))
            continue
        g = 0.0
        varw = 0.0
        for i, j, a, b, c, sd in ph.w:
            i -= 1
            j -= 1
            qi = (1.0 if e == i else 0.0) - phi[i]
            qj = (1.0 if e == j else 0.0) - phi[j]
            f = 2 * qi * qj * alpha[e] / (alpha[i] + alpha[j])
            g -= (a + b * t + c * p) * f
            varw += (sd * f) ** 2
        act = aid * math.exp(g / rt)
        out.append((act, act * math.sqrt(var / aid ** 2 + varw / rt ** 2)))
    return out


def defaultsd(a, given, n, sdwp=0.3, arb=0.01, minsdlna=0.05):
    a = f32(a)
    given = max(f32(given), 0.0)
    sdwp, arb, minsdlna = f32(sdwp), f32(arb), f32(minsdlna)
    if n < 1:
        n = 1
    if a == 1.0:
        return 0.0
    x = f32(math.exp(math.log(a) / n))
    if sdwp == 0.0 or x < f32(arb / sdwp):
        s = arb
    else:
        s = f32(f32(f32(f32(1 - x) * f32(1 - x)) * x) * sdwp)
    if f32(s / x) < minsdlna:
        s = f32(x * minsdlna)
    d = f32(f32(f32(n * a) * s) / x)
    return given if d <= given else d


# An ideal phase of three end-members (py, alm, gr in the test's datafile):
# the first two the squares of their site fractions, the third 4 times the
# square roots of two site fractions.
IDEAL = Phase(
    variables=[(0.3, 0.05), (0.2, 0.04)],
    prop=[lambda x: 1 - x[0] - x[1], lambda x: x[0], lambda x: x[1]],
    sf=[lambda x: 1 - x[0] - x[1], lambda x: x[0], lambda x: x[1]],
    ems=[(1, [(0, 2, 1)], False), (1, [(1, 2, 1)], False), (4, [(0, 1, 2), (2, 1, 2)], False)],
)

# An asymmetric ternary feldspar: x = x(an), y = x(san).
FSP = Phase(
    variables=[(0.3, 0.02), (0.1, 0.01)],
    prop=[lambda x: 1 - x[0] - x[1], lambda x: x[0], lambda x: x[1]],
    sf=[lambda x: 1 - x[0] - x[1], lambda x: x[0], lambda x: x[1]],
    ems=[(1, [(0, 1, 1)], False), (1, [(1, 1, 1)], False), (1, [(2, 1, 1)], False)],
    w=[(1, 2, 3.1, 0, 0.338, 2.0), (1, 3, 25.1, -0.0108, 0.343, 1.0), (2, 3, 40, 0, 0, 1.0)],
    alpha=[(0.674, 0, 0), (0.55, 0, 0.01), (1, 0, 0)],
)

# An ideal binary plagioclase (ab = xNa, an = xCa) with a starting value
# within 0.001 of its limit: the step for ab's sd is taken backward.
NEARLIMIT = Phase(
    variables=[(0.9995, 0.01)],
    prop=[lambda x: 1 - x[0], lambda x: x[0]],
    sf=[lambda x: 1 - x[0], lambda x: x[0]],
    ems=[(1, [(0, 1, 1)], False), (1, [(1, 1, 1)], False)],
)

# A symmetric garnet: x = x(alm), z = x(gr); py, alm, gr each a site fraction
# cubed; gr excluded. Small sd everywhere, so that the default sd decides.
GT = Phase(
    variables=[(0.2, 0.001), (0.1, 0.001)],
    prop=[lambda x: 1 - x[0] - x[1], lambda x: x[0], lambda x: x[1]],
    sf=[lambda x: 1 - x[0] - x[1], lambda x: x[0], lambda x: x[1]],
    ems=[(1, [(0, 3, 1)], False), (1, [(1, 3, 1)], False), (1, [(2, 3, 1)], True)],
    w=[(1, 2, 2.5, 0, 0, 0.1), (1, 3, 30, 0, 0.1, 0.1), (2, 3, 1, 0, 0, 0.1)],
)


def show(title, rows):
    print(title)
    for a, sd in rows:
        print("  %.17g, %.17g" % (a, sd))


if __name__ == "__main__":
    show("ideal phase at any P, T", activities(IDEAL, 5.0, 873.0))
    show("asymmetric fsp at 5 kbar, 873 K", activities(FSP, 5.0, 873.0))
    show("asymmetric fsp at 12 kbar, 1073 K", activities(FSP, 12.0, 1073.0))
    show("ideal plagioclase near its limit", activities(NEARLIMIT, 1.0, 900.0))
    gt = activities(GT, 5.0, 873.0)
    show("symmetric gt at 5 kbar, 873 K (py, alm)", gt)
    print("defaults of the gt run: py (3 sites), alm (made, 3), q (a = 1), ky (0.9, 0.02, 2 sites)")
    for (a, sd), n in zip(gt, (3, 3)):
        print("  %.9g" % defaultsd(a, sd, n))
    print("  %.9g" % defaultsd(1.0, 0.0, 1))
    print("  %.9g" % defaultsd(0.9, 0.02, 2))
    print("the same with alm taking gr's 20 sites:  %.9g" % defaultsd(gt[1][0], gt[1][1], 20))
    print("default sd table (a, given, sites)")
    for a, given, n in [(1, 0.3, 1), (0.5, 0, 1), (0.1, 0, 1), (0.9, 0, 1), (0.01, 0, 1),
                        (0.001, 0, 1), (0.25, 0, 2), (0.5, 0.2, 1), (0.5, -0.2, 1), (0.5, 0, 0)]:
        print("  %g %g %d: %.9g" % (a, given, n, defaultsd(a, given, n)))
    print("typed parameters 0.5 0.02 0.1:")
    for a in (0.5, 0.1, 0.01):
        print("  %g: %.9g" % (a, defaultsd(a, 0, 1, 0.5, 0.02, 0.1)))
    print("  0.5 with 2 sites: %.9g" % defaultsd(0.5, 0, 2, 0.5, 0.02, 0.1))
