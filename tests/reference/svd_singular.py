#!/usr/bin/env python3
"""Reference singular values of exactly singular 3 x 3 matrices, for
tests/unit/numerics/svd_test.cpp.

One-sided Jacobi rotations: pairs of columns of A are rotated until every
pair is orthogonal; the column norms are then the singular values (the
square roots of the eigenvalues of A^T A), and a column that A maps to zero
ends with a norm of rounding size, printed as 0 (below 1e-14 of the
largest). Standard library only; run by hand when a case changes:

    python3 tests/reference/svd_singular.py

and copy the printed values into the test's table.
"""
import math

CASES = [
    ('rank 1', [[-3, -1, -4], [6, 2, 8], [-12, -4, -16]]),
    ('rank 2', [[-4, 1, 4], [-3, -4, 1], [-1, -14, -5]]),
    ('two fully correlated variances', [[0.49, 0, 0], [0, 2.25, 2.25], [0, 2.25, 2.25]]),
    ('zero row', [[-3, 0, 4], [0, 0, 0], [-1, 3, -2]]),
    ('repeated column', [[-1, -1, 4], [4, 4, -4], [-4, -4, -1]]),
]


def singular_values(a):
    m, n = len(a), len(a[0])
    cols = [[float(a[i][j]) for i in range(m)] for j in range(n)]
    for _ in range(100):
        rotated = False
        for p in range(n - 1):
            for q in range(p + 1, n):
                alpha = sum(x * x for x in cols[p])
                beta = sum(x * x for x in cols[q])
                gamma = sum(x * y for x, y in zip(cols[p], cols[q]))
                if gamma == 0 or abs(gamma) <= 1e-17 * math.sqrt(alpha * beta):
                    continue
                rotated = True
                zeta = (beta - alpha) / (2 * gamma)
                t = math.copysign(1.0, zeta) / (abs(zeta) + math.sqrt(1 + zeta * zeta))
                c = 1 / math.sqrt(1 + t * t)
                s = c * t
                cp, cq = cols[p], cols[q]
                cols[p] = [c * x - s * y for x, y in zip(cp, cq)]
                cols[q] = [s * x + c * y for x, y in zip(cp, cq)]
        if not rotated:
            break
    return sorted((math.sqrt(sum(x * x for x in col)) for col in cols), reverse=True)


def main():
    for name, a in CASES:
        s = singular_values(a)
        s = [x if x > 1e-14 * s[0] else 0.0 for x in s]
        print('{"%s", {%s}, {%s}},' % (name, ', '.join('{%s}' % ', '.join('%g' % x for x in row) for row in a),
                                      ', '.join('%.17g' % x for x in s)))


if __name__ == '__main__':
    main()
