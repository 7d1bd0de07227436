#!/usr/bin/env python3
"""Reference roots of made-up reactions A = B whose dG(T) leads a Newton
search astray, for tests/unit/engine/rootfinder_test.cpp.

A has H 0 and S 1/128; B takes H, S and the heat-capacity terms a, b, c, d of
each case (Cp = a + b T + c / T^2 + d / sqrt(T)), all in single precision as
the working arrays hold them; P is 1 kbar and neither has a volume. dG(T) is
integrated here from Cp on its own, its sign changes in 400..1000 K found on a
0.01 K grid and closed by bisection to 1e-10 K. Standard library only; run by
hand when a formula changes:

    python3 tests/reference/root_fallbacks.py

and copy the printed roots into the test.
"""
import math
import struct

TR = 298.15


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


def reaction(h, s, a, b, c=0.0, d=0.0):
    h, s, a, b, c, d = (f32(x) for x in (h, s, a, b, c, d))
    sa = f32(1.0 / 128)

    def dg(t):
        # H(T) - H(Tr) and S(T) - S(Tr) of B from its heat capacity.
        dh = a * (t - TR) + b * (t * t - TR * TR) / 2 - c * (1 / t - 1 / TR) + 2 * d * (math.sqrt(t) - math.sqrt(TR))
        ds = a * math.log(t / TR) + b * (t - TR) - c * (1 / (t * t) - 1 / (TR * TR)) / 2 \
            - 2 * d * (1 / math.sqrt(t) - 1 / math.sqrt(TR))
        return (h + dh) - t * (s + ds) - (0.0 - t * sa)
    return dg


def roots(dg, low=400.0, high=1000.0):
    found = []
    n = int(round((high - low) / 0.01))
    prev_t, prev_g = low, dg(low)
    for i in range(1, n + 1):
        t = low + i * 0.01
        g = dg(t)
        if (g > 0) != (prev_g > 0):
            lo, hi, glo = prev_t, t, prev_g
            while hi - lo > 1e-10:
                mid = (lo + hi) / 2
                gm = dg(mid)
                if (gm > 0) == (glo > 0):
                    lo, glo = mid, gm
                else:
                    hi = mid
            found.append((lo + hi) / 2)
        prev_t, prev_g = t, g
    return found


CASES = [
    ('Newton from the middle leaves above, clamped to 1000 K', (-117.83, 0.096, 0.0, -0.001)),
    ('Newton from the middle leaves below, clamped to 400 K', (-108.41, -0.238, 0.2, 0.0)),
    ('Newton from 1000 K leaves twice; bisection, then Newton', (-30.645, -0.1417, 0.5, -0.001, -1000.0, 5.0)),
    ('Newton fails before and after the bisection; bisection alone',
     (40.74333572387695, 0.12112369388341904, -1.0, 0.002)),
]


def main():
    for what, params in CASES:
        dg = reaction(*params)
        print('// %s: dG(400) %.6g dG(1000) %.6g' % (what, dg(400.0), dg(1000.0)))
        print('roots %s' % ', '.join('%.6f' % r for r in roots(dg)))


if __name__ == '__main__':
    main()
