#!/usr/bin/env python3
"""Reference computer-algebra lists of an average P-T calculation on the
linear end-members of avpt_linear.py, for tests/unit/avpt/algebralists_test.cpp.

For these end-members the reaction linearised at any (P, T) is exactly
a = dH, b = -dS (ln K at the given activities taken out), c = dV; ln a and
sd(ln a) = sd(a)/a come from the activities, and the enthalpy covariance of
the reactions from the diagonal covariance of the end-members. A fluid
end-member takes ln of the fluid's mole fraction (0 when that is 0) and an
sd of 0. The script prints the four lists as the program writes them, the
numbers rounded to single precision first.

Standard library only; run by hand when a formula changes:

    python3 tests/reference/avpt_lists.py
"""
import math
from decimal import ROUND_HALF_UP, Decimal

from avpt_linear import EM, NAMES, REACTIONS, Rock, single


def fixed(x, places, width):
    """As the program writes a single: halves away from zero, '0' for 0."""
    v = single(x)
    text = str(Decimal(v).quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP))
    if abs(v) < 1e-12:
        text = '0'
    return text.rjust(width)


def lists(rock, fluid=None, xfluid=None):
    lines = ['', '', '{name,lna,sdlna}=Transpose[{']
    rows = []
    for j in NAMES:
        if j == fluid:
            lna = math.log(xfluid) if xfluid > 0 else 0.0
            sd = 0.0
        else:
            lna = math.log(rock.a[j])
            sd = math.sqrt(rock.varlna[j])
        rows.append('  {%s, %s, %s' % (j.rjust(6), fixed(lna, 3, 8), fixed(sd, 3, 8)))
    lines += [r + '},' for r in rows[:-1]] + [rows[-1] + '}}];', '']
    lines.append('r = {')
    rows = ['  {' + ', '.join(('%d' % r.get(j, 0)).rjust(3) for j in NAMES) for r in REACTIONS]
    lines += [r + '},' for r in rows[:-1]] + [rows[-1] + '}};']
    lines += ['', '{a,b,c,lnK,sdlnK}=Transpose[{']
    rows = []
    for k, r in enumerate(REACTIONS):
        dh, ds, dv, lnq = rock.delta(r)
        rows.append('  {%s, %s, %s, %s, %s' % (fixed(dh, 2, 7), fixed(-ds, 5, 9), fixed(dv, 3, 8), fixed(lnq, 3, 8),
                                              fixed(math.sqrt(rock.covrk[k][k]), 3, 8)))
    lines += [r + '},' for r in rows[:-1]] + [rows[-1] + '}}];', '']
    lines.append('cova = {')
    rows = ['  {' + ', '.join(fixed(x, 4, 10) for x in row) for row in rock.covrh]
    lines += [r + '},' for r in rows[:-1]] + [rows[-1] + '}};']
    return lines


def main():
    base = {k: v[3] for k, v in EM.items()}
    print('=' * 20, 'consistent rock')
    for line in lists(Rock(base)):
        print(repr(line))
    print('=' * 20, 'C as the H2O end-member, x(H2O) = 0: the end-member list')
    for line in lists(Rock(base), 'C', 0.0)[:10]:
        print(repr(line))


if __name__ == '__main__':
    main()
