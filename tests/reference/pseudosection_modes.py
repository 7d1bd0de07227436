"""Modes of the bulk compositions of the menu1-pseudosection transcript.

The phases of the field over H2O, CO2, SiO2, CaO (one formula unit each, as
the rbi block of the log lists them): fluid at x(CO2) 0.5, cc, q, wo. A bulk
composition is seen when it is a non-negative combination of them; the modes
are the amounts in component units (formula units times the formula's
component total), normalised to 1.
"""
from fractions import Fraction as F

PHASES = {
    "fluid": [F(1, 2), F(1, 2), 0, 0],
    "cc": [0, 1, 0, 1],
    "q": [0, 0, 1, 0],
    "wo": [0, 0, 1, 1],
}
NAMES = list(PHASES)


def solve(a, b):
    n = len(b)
    m = [list(map(F, row)) + [F(b[i])] for i, row in enumerate(a)]
    for c in range(n):
        p = next(r for r in range(c, n) if m[r][c] != 0)
        m[c], m[p] = m[p], m[c]
        for r in range(n):
            if r != c and m[r][c] != 0:
                f = m[r][c] / m[c][c]
                m[r] = [x - f * y for x, y in zip(m[r], m[c])]
    return [m[i][n] / m[i][i] for i in range(n)]


def bulk(k, ncomp=5):
    f = F(k - 1, ncomp - 1)
    c1 = [10, 20, 40, 30]
    c2 = [10, 5, 40, 45]
    return [(1 - f) * x + f * y for x, y in zip(c1, c2)]


for k in range(1, 6):
    a = [[PHASES[p][i] for p in NAMES] for i in range(4)]
    amounts = solve(a, bulk(k))
    seen = all(x >= 0 for x in amounts)
    units = [x * sum(PHASES[p]) for x, p in zip(amounts, NAMES)]
    total = sum(units)
    modes = [float(u / total) for u in units]
    print(k, "+" if seen else "-", " ".join(f"{m:.5f}" for m in modes))
