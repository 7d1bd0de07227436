#!/usr/bin/env python3
"""Reference roots of made-up reactions A = B whose two Newton runs, one from
each end of the window, end at the same root, so that the second root is
searched for beside the first, for tests/unit/engine/rootfinder_test.cpp.

The reactions are those of root_fallbacks.py beside this script (A with H 0
and S 1/128, B with H, S and heat-capacity terms a, b, c, d in single
precision, P 1 kbar, no volumes), whose exact roots it gives. Here the search
itself is also worked out from its rules at temperature precision 0 (steps
below 0.1 K, at most 10 Newton steps, one clamp to an end other than the
start, the slope of dG a forward difference over 0.1 K), so that the script prints which way each case goes: the Newton runs,
and whether the second root lies above the first, below it, or nowhere (one
root, given twice). Standard library only; run by hand when a formula
changes:

    python3 tests/reference/root_second.py

and copy the printed roots into the test.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from root_fallbacks import reaction, roots, TR  # noqa: E402

LIM = 0.1       # one decimal more than temperature precision 0 prints
STEPLIMIT = 9   # Newton ends after step 10 at the latest


def slope(g):
    """The derivative the search steps with: dG's forward difference over 0.1 K."""
    return lambda t: (g(t + 0.1) - g(t)) / 0.1


def same(a, b):
    return (a <= 0 and b <= 0) or (a >= 0 and b >= 0)


def search(params, low, high):
    g = reaction(*params)
    dg = slope(g)
    inside = lambda x: low <= x <= high  # noqa: E731
    ways = []

    def newton(x, side):
        i, clamped, failed = 0, False, False
        while True:
            i += 1
            dx = -g(x) / dg(x)
            x = x + dx
            if not inside(x):
                if clamped:
                    failed = True
                elif x < low and side != 'low':
                    x, clamped = low, True
                elif x > high and side != 'high':
                    x, clamped = high, True
                else:
                    failed = True
            if abs(dx) < LIM or i > STEPLIMIT or failed:
                break
        return x, abs(dx) < LIM and inside(x)

    def crossover(lo, hi):
        x, ok = newton((lo + hi) / 2, 'any')
        assert ok and lo <= x <= hi, 'these cases need no bisection'
        return x

    gl, gh = g(low), g(high)
    assert same(gl, gh) and not same(dg(low), dg(high)) and not same(gl, dg(low))
    r1, ok1 = newton(low, 'low')
    r2, ok2 = newton(high, 'high')
    ways.append('from the low end: %s' % ('%.6f' % r1 if ok1 else 'no root'))
    ways.append('from the high end: %s' % ('%.6f' % r2 if ok2 else 'no root'))
    if ok1 and not ok2:
        r2 = r1
    assert ok2 and (not ok1 or abs(r1 - r2) < 4 * LIM), 'the runs end at one root'
    xs = r2 + 4 * LIM
    if not same(g(xs), gh):
        ways.append('second root above')
        r1 = crossover(xs, high)
    else:
        xs = max(r2 - 4 * LIM, low)
        if not same(g(xs), gl):
            ways.append('second root below')
            r1 = crossover(low, xs)
        else:
            ways.append('one root, given twice')
            r1 = r2
    return ways, max(r1, r2), min(r1, r2)


CASES = [
    ('both runs end at the lower root; the second is above', (50.25, 0.142, -0.2, 0.0005, 0.0, -5.0), 400.0, 1000.0),
    ('both runs end at the upper root; the second is below', (0.5, -0.0389, 1.0, -0.002), 400.0, 1000.0),
    ('the run from the low end fails; the second is below', (10.5, 0.0563, 0.0, 0.001, -5000.0, -10.0), 400.0,
     1000.0),
    # b alone: dG = -(b/2)(T - 298.15)^2, a double root, which the run from
    # 200 K does not reach in 10 steps.
    ('a double root: one root, given twice', (0.0, 1.0 / 128, 0.0, -0.001), 200.0, 380.0),
]


def main():
    for what, params, low, high in CASES:
        ways, r1, r2 = search(params, low, high)
        print('// %s (window %g..%g K)' % (what, low, high))
        for way in ways:
            print('  ' + way)
        print('  search gives %.6f %.6f' % (r1, r2))
        exact = roots(reaction(*params), low, high)
        print('  exact roots %s' % ', '.join('%.6f' % r for r in exact))


if __name__ == '__main__':
    main()
