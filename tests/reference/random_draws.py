#!/usr/bin/env python3
"""Reference draws of the program's random generator and of its random
subsets, for tests/unit/numerics/randomstats_test.cpp.

The generator sums three multiplicative congruential sequences (multipliers
171, 172, 170 modulo 30269, 30307, 30323, started at 131, 137, 141), rounds
the sum of their fractions to single precision and keeps its fractional part.
A subset of n of 1..m draws trunc(m r) + 1 in single precision until it has
n distinct integers, or, when n is more than half of m, draws the m - n
integers to leave out. Standard library only; run by hand when the generator
changes:

    python3 tests/reference/random_draws.py

and copy the printed values into the test.
"""
import math
import struct


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


class Generator:
    def __init__(self):
        self.seeds = [131, 137, 141]

    def next(self):
        s1, s2, s3 = self.seeds
        s1, s2, s3 = 171 * s1 % 30269, 172 * s2 % 30307, 170 * s3 % 30323
        self.seeds = [s1, s2, s3]
        w = f32(s1 / 30269 + s2 / 30307 + s3 / 30323)
        return w - math.trunc(w)


def subset(m, n):
    g = Generator()
    leave_out = n > m / 2
    want = m - n if leave_out else n
    drawn = set()
    while len(drawn) < want:
        drawn.add(math.trunc(f32(m * g.next())) + 1)
    return [i for i in range(1, m + 1) if (i not in drawn) == leave_out]


def main():
    g = Generator()
    first = [g.next() for _ in range(6)]
    print('// seeds after the first draw: %d %d %d' % tuple(Generator().seeds[i] * (171, 172, 170)[i]
                                                          for i in range(3)))
    print('// the first six draws')
    print(', '.join('%.9gf' % r for r in first))
    for m, n in ((10, 8), (10, 3), (7, 1), (20, 10), (12, 11)):
        print('// subset of %d of 1..%d: %s' % (n, m, ', '.join(str(i) for i in subset(m, n))))


if __name__ == '__main__':
    main()
