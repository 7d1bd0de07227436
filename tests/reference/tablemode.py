#!/usr/bin/env python3
"""Reference values of the table mode's G, V, fluid and linearised tables.

Builds on the engine's reference formulas (engine_gem.py, imported). Run by
hand when a formula changes:

    python3 tests/reference/tablemode.py

and copy the printed values into tests/unit/dataset/tablemode_test.cpp.
Standard library only.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engine_gem as eg  # noqa: E402

SILL = eg.old_layout('sill', -2585.86, 0.0955, 4.986, 0.2802, -6.9e-6, -1375.7, -2.3994, 2.21e-5, 1320,
                     (2200, 0.004, 0.035))
W = eg.World()


def g(em, p, t):
    return eg.gem(em, p, t, 0, 0, 0, W)


def main():
    p, t = 2.0, 773.0
    print('// G and V tables at %r kbar, %r K: name, G, V' % (p, t))
    for em in (eg.KY, SILL):
        print('{"%s", %.17g, %.17g},' % (em.name, g(em, p, t), (g(em, p + 0.01, t) - g(em, p, t)) / 0.01))
    vh, fh = eg.h2o(p, t)
    vc, fc = eg.co2(p, t)
    print('// fluid tables: RT ln f(H2O), V(H2O), RT ln f(CO2), V(CO2)')
    print('%.17g, %.17g, %.17g, %.17g' % (fh, vh, fc, vc))

    # ky = sill linearised at 5 kbar, 500 C (773 K), with forward differences
    # of 0.001 kbar and 0.1 K; the error at 4 kbar, 400 C.
    def dg(p, t):
        return g(eg.KY, p, t) - g(SILL, p, t)
    fp, ft = 5.0, 773.0
    d0 = dg(fp, ft)
    c = (dg(fp + 0.001, ft) - d0) / 0.001
    b = (dg(fp, ft + 0.1) - d0) / 0.1
    a = d0 - b * ft - c * fp
    err = dg(4.0, 673.0) - ((673.0 * b + a) + 4.0 * c)
    print('// ky = sill: a, b, c, error at 4 kbar 673 K, dG at 4 kbar 673 K')
    print('%.17g, %.17g, %.17g, %.17g, %.17g' % (a, b, c, err, dg(4.0, 673.0)))


if __name__ == '__main__':
    main()
