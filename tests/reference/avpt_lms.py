#!/usr/bin/env python3
"""Reference least-median-of-squares outlier search, for
tests/unit/avpt/outliers_test.cpp.

The program's random generator (three multiplicative congruential generators
summed, fixed seeds 131, 137, 141) and its random k-subsets of 1..m (drawing
the m - k left out when k > m/2), with the first draws after the seeding.

Then a rock of eleven made-up end-members A..K with H, S and V only (G = H -
T S + P V exactly, parameters rounded to single precision as the dataset
stores them) and six reactions among them, nearly consistent at about 8 kbar
and 800 K, with F given a much higher activity than the rest of the rock
allows. For a search at T = 800 K (P window 1..15 kbar, so the reactions are
linearised at 8 kbar), the script runs every trial: which candidates the
subset selects, the linear system for P and the free ln a, its solution, the
residuals in units of sd(ln a), their median, the acceptance limit with the
held results, and the summary. It prints the lines the search writes from
its trial heading on.

Standard library only; run by hand when a formula changes:

    python3 tests/reference/avpt_lms.py

and copy the printed values into the tests.
"""
import math
from decimal import ROUND_HALF_UP, Decimal
import struct

R = 0.0083144


def single(x):
    return struct.unpack('f', struct.pack('f', x))[0]


class Generator:
    def __init__(self):
        self.s1, self.s2, self.s3 = 131, 137, 141

    def random(self):
        self.s1 = 171 * self.s1 % 30269
        self.s2 = 172 * self.s2 % 30307
        self.s3 = 170 * self.s3 % 30323
        w = single(self.s1 / 30269.0 + self.s2 / 30307.0 + self.s3 / 30323.0)
        return single(w - math.trunc(w))

    def combination(self, m, n):
        if n == m:
            return list(range(1, m + 1))
        complement = m / 2.0 < n
        ndraw = m - n if complement else n
        flags = set()
        while len(flags) < ndraw:
            flags.add(math.trunc(single(float(m) * self.random())) + 1)
        return [i for i in range(1, m + 1) if (i not in flags) == complement]


def subsets(m, k):
    """The k-subsets of 1..m in lexicographic order."""
    c = list(range(1, k + 1))
    while True:
        yield list(c)
        i = k - 1
        while i >= 0 and c[i] == m - k + i + 1:
            i -= 1
        if i < 0:
            return
        c[i] += 1
        for j in range(i + 1, k):
            c[j] = c[j - 1] + 1


# H (kJ), S (kJ/K), V (kJ/kbar), a, sd(a)
EM = [
    ('A', -1000.0, 0.100, 2.0, 0.8, 0.05),
    ('B', -1626.9, 0.090, 1.5, 0.6, 0.05),
    ('C', -500.0, 0.050, 1.0, 1.0, 0.0),
    ('D', -1504.1, 0.135, 2.4, 0.5, 0.05),
    ('E', -2732.4, 0.180, 2.9, 0.7, 0.05),
    ('F', -2005.8, 0.180, 3.3, 0.95, 0.06),
    ('G', -3428.0, 0.235, 4.1, 0.5, 0.04),
    ('H', -3637.2, 0.270, 4.6, 0.6, 0.05),
    ('I', -600.0, 0.040, 1.2, 0.7, 0.05),
    ('J', -603.0, 0.045, 0.8, 0.9, 0.04),
    ('K', -805.9, 0.080, 1.0, 0.6, 0.05),
]
REACTIONS = [
    {'A': -1, 'I': -1, 'B': 1},
    {'A': -1, 'C': -1, 'D': 1},
    {'B': -1, 'C': -1, 'J': -1, 'E': 1},
    {'A': -1, 'C': -2, 'F': 1},
    {'D': -1, 'E': -1, 'G': 1, 'K': 1},
    {'B': -1, 'F': -1, 'H': 1},
]
MINSDLNA = single(0.05)


def solve(a, b):
    """Gaussian elimination with partial pivoting; None when singular."""
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for col in range(n):
        piv = max(range(col, n), key=lambda r: abs(m[r][col]))
        if abs(m[piv][col]) < 1e-9:
            return None
        m[col], m[piv] = m[piv], m[col]
        for r in range(col + 1, n):
            f = m[r][col] / m[col][col]
            m[r] = [x - f * y for x, y in zip(m[r], m[col])]
    x = [0.0] * n
    for i in reversed(range(n)):
        x[i] = (m[i][n] - sum(m[i][j] * x[j] for j in range(i + 1, n))) / m[i][i]
    return x


def fixed(x, places, width=0):
    """As the program writes a single: halves away from zero."""
    v = Decimal(single(x)).quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP)
    return str(v).rjust(width)


class Held:
    def __init__(self):
        self.rows = []  # [sms (single), p (single), set of marked names]

    def keepbest(self, n, limit):
        self.rows = [h for h in self.rows[:n] if h[0] <= limit]

    def removeduplicates(self):
        keep = [True] * len(self.rows)
        for i in range(len(self.rows)):
            for j in range(i + 1, len(self.rows)):
                if self.rows[j][0] == self.rows[i][0]:
                    keep[i] = self.rows[j][1] != self.rows[i][1]
        self.rows = [h for h, k in zip(self.rows, keep) if k]


def search(activities, alim, repetitions, t=800.0, pmid=8.0, h2o=None):
    names = [e[0] for e in EM]
    h = {e[0]: single(e[1]) for e in EM}
    s = {e[0]: single(e[2]) for e in EM}
    v = {e[0]: single(e[3]) for e in EM}
    sda = {e[0]: e[5] for e in EM}
    sdlna = {j: (sda[j] / activities[j] if sda[j] != 0 else MINSDLNA) for j in names}
    nr = len(REACTIONS)
    k = nr - 1
    cand = [j for j in names if j != h2o and not activities[j] > alim]
    m = len(cand)
    lines = []
    if m < k:
        return ['too few possible outliers for this search']
    col1, y = [], []
    for r in REACTIONS:
        dv = sum(n * v[j] for j, n in r.items())
        dgdt = sum(-n * s[j] for j, n in r.items()) + R * sum(n * math.log(activities[j]) for j, n in r.items())
        dg = (sum(n * (h[j] - t * s[j] + pmid * v[j]) for j, n in r.items()) +
              R * t * sum(n * math.log(activities[j]) for j, n in r.items()))
        a = dg - dgdt * t - dv * pmid
        col1.append(dv)
        y.append(-(dgdt * t + a))
    if math.comb(m, k) <= repetitions:
        trials = subsets(m, k)
    else:
        gen = Generator()
        trials = (gen.combination(m, k) for _ in range(repetitions))
    lines.append('')
    lines.append('     P(kbar)  sMS   potential outliers')
    limit, shrink, best, bestp = 5.0, 1.5, 10000.0, None
    held = Held()
    unsolvable = 0
    for trial, sub in enumerate(trials, start=1):
        sel = [cand[c - 1] for c in sub]
        a = [[col1[q]] + [float(REACTIONS[q].get(j, 0)) for j in sel] for q in range(nr)]
        b = [y[q] + sum(REACTIONS[q].get(j, 0) * R * t * math.log(activities[j]) for j in sel) for q in range(nr)]
        x = solve(a, b)
        if x is None:
            unsolvable += 1
            continue
        p = x[0]
        e = [(math.log(activities[j]) - x[i + 1] / (t * R)) / sdlna[j] for i, j in enumerate(sel)]
        sq = sorted(single(ei * ei) for ei in e)
        med = sq[k // 2] if k % 2 else single((sq[k // 2 - 1] + sq[k // 2]) / 2)
        sms = math.sqrt(med)
        if sms <= limit:
            row = '%3d%s%s%s' % (trial, fixed(p, 1, 7), fixed(sms, 2, 6), '  *' if sms < best else '   ')
            if len(held.rows) == 200:
                if limit <= 1.5:
                    limit *= 0.95
                else:
                    shrink *= 0.95
                    limit = best * shrink
                held.keepbest(199, limit)
            marked = set()
            for j, ej in zip(sel, e):
                if ej > 5.0:
                    row += j.rjust(8) + fixed(ej, 2, 6)
                    marked.add(j)
            lines.append(row)
            held.rows.append([single(sms), single(p), marked])
        if sms < best:
            best, bestp = sms, p
            if limit > 1.5:
                limit = max(best * shrink, 1.5)
            held.keepbest(len(held.rows), limit)
            held.removeduplicates()
    held.removeduplicates()
    counts = {j: sum(1 for hr in held.rows if j in hr[2]) for j in names}
    outl = [j for j in names if counts[j] > 0]
    most = None
    for j in outl:
        if most is None or counts[j] > counts[most]:
            most = j
    order = sorted(range(len(held.rows)), key=lambda i: held.rows[i][0])
    lines += ['', '', 'LMS summary', '', '    MS P(kbar)      potential outliers']
    for i in order:
        hr = held.rows[i]
        lines.append(fixed(hr[0], 2, 6) + fixed(hr[1], 1, 8) +
                     ''.join((j if j in hr[2] else '').rjust(8) for j in outl))
    lines.append('sqrt LMS = %s giving P = %s kbars' % (fixed(best, 2) if bestp is not None else '-',
                                                         fixed(bestp, 1) if bestp is not None else '-'))
    lines.append('not solvable = %d%%' % round(unsolvable / repetitions * 100))
    if most:
        lines.append('most featured outlier ' + most)
    ps = [hr[1] for hr in held.rows]
    mean = sum(ps) / len(ps) if ps else None
    spread = math.sqrt(sum((q - mean) ** 2 for q in ps) / (len(ps) - 1)) if len(ps) > 1 else None
    lines += ['', '', 'of the best MS results (MS<1.5 LMS), average P = %skbar, ' %
              (fixed(mean, 1) if mean is not None else '-'),
              'with +/- = %s kbars (2 sigma on distribution)' % (fixed(2 * spread, 1) if spread is not None else '-')]
    return lines


def main():
    gen = Generator()
    print('after seeding, three subsets (10, 5):', [gen.combination(10, 5) for _ in range(3)])
    gen = Generator()
    print('after seeding, three subsets (8, 6):', [gen.combination(8, 6) for _ in range(3)])
    acts = {e[0]: e[4] for e in EM}
    for title, alim, reps in (('every end-member a candidate, 100 random trials of C(11, 5) = 462', 2.0, 100),
                              ('a(lim) 0.8: candidates A B D E G H I K, all C(8, 5) = 56 of 60 trials', 0.8, 60),
                              ('a(lim) 0.6: five candidates, the one subset, not solvable', 0.6, 1),
                              ('a(lim) 0.55: four candidates, too few', 0.55, 10)):
        print('=' * 20, title)
        for line in search(acts, alim, reps):
            print(repr(line))


if __name__ == '__main__':
    main()
