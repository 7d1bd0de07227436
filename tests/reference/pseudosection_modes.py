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

# The univariant line of menu1-pseudosection-univariant: over SiO2, CaO the
# columns are cc (0, 1), q (1, 0) and wo (1/2, 1/2), normalised over the bulk
# components; component units per formula: cc 2, q 1, wo 2.
def sidemodes(names, bulkcomp):
    cols = {"cc": ([0, 1], 2, 1), "q": ([1, 0], 1, 1), "wo": ([F(1, 2), F(1, 2)], 2, 2)}
    a = [[cols[n][0][i] for n in names] for i in range(2)]
    x = solve(a, bulkcomp)
    if any(v < 0 for v in x):
        return None
    units = [v * cols[n][1] / cols[n][2] for v, n in zip(x, names)]
    return [float(u / sum(units)) for u in units]


for k in range(5):
    f = F(k, 4)
    b = [(1 - f) * 40 + f * 60, (1 - f) * 60 + f * 40]
    sideb = sidemodes(["wo", "q"], b) if sidemodes(["wo", "q"], b) else sidemodes(["wo", "cc"], b)
    print(f"{float(f):.3f}", "A", sidemodes(["cc", "q"], b), "B", sideb)
