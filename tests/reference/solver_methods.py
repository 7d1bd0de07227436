#!/usr/bin/env python3
"""Reference values of the equilibrium solver's methods, from the formulas
alone. Run by hand when a formula changes:

    python3 tests/reference/solver_methods.py

and copy the printed values into tests/unit/solver/findlimit_test.cpp,
linesearch_test.cpp, trustregion_test.cpp and nle_test.cpp. Standard library
only; the Gibbs energies come from engine_gem.py beside this script.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engine_gem as eg  # noqa: E402

R = 0.0083144
EPS = 2.0 ** -53


def findlimit_cases():
    print('// Findlimit: slim of the bound and limit cases')
    # One variable at 0.3 moving up at 0.35 per unit step, and down.
    print('up   %.17g' % ((0.3 - 1 + 2 * EPS) / -0.35))
    print('down %.17g' % ((0.3 - 2 * EPS) / 0.35))
    # 1 - xa - xb > 0 at xa = 0.4 (scaled 0.2 over 0..2), xb = 0.3, rising at
    # 0.1 and 0.2 per unit step.
    v = 1.0 + (-1.0) * 0.4 + (-1.0) * 0.3
    w = (-1.0) * (-0.05 / 0.5) + (-1.0) * (-0.2)
    print('limit v %.17g w %.17g slim %.17g' % (v, w, (v - 2 * EPS) / w))


def sf_newton(xr, dd, slim, sf, dsf, maxit=10):
    """The site-fraction search on one site fraction of one variable: the
    iterations it takes (done in the iteration returned) and slim."""
    slim0 = slim
    worst = 0
    for it in range(1, 100):
        xt = xr - slim * 0.999999999 * dd
        value = sf(xt)
        minv = min(100.0, value)
        if value < 0:
            worst = 1
        done = (worst == 0) if it == 1 else abs(minv) < 1e-13
        if done:
            return it, slim
        d = dd * dsf(xt)
        nxt = slim + minv / d if d != 0 else -1
        slim = nxt if (d != 0 and 0 <= nxt <= slim0) else slim / 2
    return None


def findlimit_sitefractions():
    print('\n// Findlimit: site fraction 1/2 - x y along x = y = 0.5 + s/2')
    limit = (0.5 - 1 + 2 * EPS) / -0.5
    it, slim = sf_newton(0.5, -0.5, limit, lambda x: 0.5 - x * x, lambda x: -2 * x)
    print('iterations %d slim %.17g (zero at %.17g)' % (it, slim, (math.sqrt(0.5) - 0.5) / 0.5 / 0.999999999))
    print('// Findlimit: site fraction (1/2 - x)^3 with x = 0.4 + s under the limit L - x > 0')
    for num in (5015, 5022):
        lim = num / 10000.0
        slim = ((lim - 0.4) - 2 * EPS) / 1.0
        r = sf_newton(0.4, -1.0, slim, lambda x: (0.5 - x) ** 3, lambda x: -3 * (0.5 - x) ** 2, 20)
        print('L = %d/10000: done in iteration %d, slim %.17g' % (num, r[0], r[1]))


def cubic(a, fa, ga, b, fb, gb):
    w = b - a
    delta = fb - fa
    bq = 3 * delta - (2 * ga + gb) * w
    cq = (ga + gb) * w - 2 * delta
    if bq == 0 and cq == 0:
        return -a, -a
    if cq == 0:
        r = a - (w * ga / (2 * bq)) * w
        return r, r
    d = 4 * bq * bq - 12 * w * ga * cq
    if d < 0:
        return -a, -a
    return a + (-2 * bq - math.sqrt(d)) * w / (6 * cq), a + (math.sqrt(d) - 2 * bq) * w / (6 * cq)


def cubics():
    print('\n// Cubic, both ways round: stationary points of s^3 - 3s^2 + 2s at 1 -+ 1/sqrt(3)')
    print('%.17g %.17g' % (1 - 1 / math.sqrt(3), 1 + 1 / math.sqrt(3)))
    print('cubic on [0, 2]: %.17g %.17g' % cubic(0.0, 0.0, 2.0, 2.0, 0.0, 2.0))
    # The trust region takes the ends the other way round (the upper end first).
    print('cubic from 2 to 0: %.17g %.17g' % cubic(2.0, 0.0, 2.0, 0.0, 0.0, 2.0))
    print('cubic of (s - 0.5)^2 on [0, 2]: %.17g' % cubic(0.0, 0.25, -1.0, 2.0, 2.25, 3.0)[0])
    # e = x - 0.5 from 0.52 with a reported slope of 0.05: the first trial, a
    # step of 1, lands at 0.12; the slopes are those the reported slope gives.
    f0, fb = 0.02 ** 2 / 2, 0.38 ** 2 / 2
    print('cubic of the overshooting first trial on [0, 1]: %.17g %.17g'
          % cubic(0.0, f0, -2 * f0, 1.0, fb, 0.38 * 0.05 * 0.4))


def renormalise():
    print('\n// Modes 0.2, 0.2, 0.4 solved beside 0.1 fixed')
    f = (1 - 0.1) / (0.2 + 0.2 + 0.4)
    print('%.17g %.17g %.17g' % (0.2 * f, 0.2 * f, 0.4 * f))


def bisect(fun, lo, hi):
    flo = fun(lo)
    for _ in range(200):
        mid = (lo + hi) / 2
        fm = fun(mid)
        if (fm < 0) == (flo < 0):
            lo, flo = mid, fm
        else:
            hi = mid
    return (lo + hi) / 2


def systems():
    print('\n// x^2 + y^2 = 1/2, x = 2 y^2 with y > 0: y^2 = (-1 + 3)/8')
    y = math.sqrt((-1 + math.sqrt(1 + 8)) / 8)
    print('x %.17g y %.17g' % (2 * y * y, y))
    print('// ln(x / 0.05) = 0: x = 0.05')


def solvus():
    print('\n// Symmetric binary solvus, W = 20 kJ, T = 873 K: ln((1 - x)/x) = W (1 - 2x)/RT')
    t, w = 873.0, 20.0
    rt = R * t
    x = bisect(lambda x: math.log((1 - x) / x) - w * (1 - 2 * x) / rt, 1e-6, 0.5 - 1e-9)
    print('W/RT %.17g x %.17g 1-x %.17g' % (w / rt, x, 1 - x))


def kysill():
    print('\n// ky against an ideal and-sill solution, T = 873 K: ky = and, ky = sill;')
    print('// exp((G(ky) - G(and))/RT) + exp((G(ky) - G(sill))/RT) = 1, x(sill) the second term')
    t = 873.0
    rt = R * t
    ky = eg.KY
    sill = eg.old_layout('sill', -2585.86, 0.0955, 4.986, 0.2802, -6.9e-6, -1375.7, -2.3994, 2.21e-5, 1320,
                         (2200, 0.004, 0.035))
    andal = eg.old_layout('and', -2588.75, 0.0927, 5.153, 0.2773, -6.588e-6, -1914.1, -2.2656, 4.11e-5, 1334)
    world = eg.World()

    def g(em, p):
        return eg.gem(em, p, t, 0, 0, 0, world)

    def h(p):
        return math.exp((g(ky, p) - g(andal, p)) / rt) + math.exp((g(ky, p) - g(sill, p)) / rt) - 1

    p = bisect(h, 6.0, 20.0)
    print('P %.17g x(sill) %.17g' % (p, math.exp((g(ky, p) - g(sill, p)) / rt)))


def decarbonation():
    print('\n// cc + q = wo + CO2 in a fluid of x(CO2) 0.5 at 2 kbar: RT ln a(CO2) = RT ln x')
    print('// + phi(H2O)^2 2 W rho/(1 + rho), W = 10.5 (1/V(H2O) + 1/V(CO2)), rho = V(CO2)/V(H2O),')
    print('// phi(H2O) = x(H2O)/(x(H2O) + rho x(CO2)); T where the root is 1.9999 kbar, T rounded to 1e-4 K, root P there')
    cc = eg.old_layout('cc', -1207.47, 0.0925, 3.689, 0.1409, 5.029e-6, -950.7, -0.8584, 4.4e-5, 760)
    q = eg.old_layout('q', -910.84, 0.0415, 2.2688, 0.1107, -5.189e-6, 0, -1.1283, 6.5e-6, 750)
    wo = eg.old_layout('wo', -1634.11, 0.0825, 3.993, 0.1593, 0, -967.3, -1.0754, 4.6e-5, 795)
    world = eg.World()
    x = 0.5

    def dg(p, t):
        vh, vc = eg.h2o(p, t)[0], eg.co2(p, t)[0]
        w = 10.5 * (1 / vh + 1 / vc)
        rho = vc / vh  # the size of CO2, that of H2O 1
        phih = (1 - x) / ((1 - x) + rho * x)
        g = sum(n * eg.gem(em, p, t, x, 1 - x, 0, world) for em, n in ((cc, 1), (q, 1), (wo, -1), (eg.CO2, -1)))
        return g - (R * t * math.log(x) + phih ** 2 * 2 * w * rho / (1 + rho))

    # Just above 2 kbar W's slope is unbounded and dG turns twice; the root
    # taken is the one below 2 kbar, 0.0001 kbar under it.
    t = round(bisect(lambda t: dg(1.9999, t), 800.0, 1100.0), 4)
    p = bisect(lambda p: dg(p, t), 1.9, 2.0)
    print('T %r P %.17g' % (t, p))


def main():
    findlimit_cases()
    findlimit_sitefractions()
    cubics()
    renormalise()
    systems()
    solvus()
    kysill()
    decarbonation()


if __name__ == '__main__':
    main()
