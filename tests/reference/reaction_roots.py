#!/usr/bin/env python3
"""Reference roots of reactions among end-members, for tests/unit/engine/.

Builds the Gibbs energy of each end-member from its own formulas (heat
capacity, thermal expansion with the square-root term, compression, Landau
ordering, and the Redlich-Kwong equation of state with the virial terms for
H2O and CO2) from shared/data/endmember-data.csv, every parameter
rounded to single precision as the dataset stores it, and finds where a
reaction's dG is zero by bisection to 1e-10. Standard library only; run by
hand when a formula changes:

    python3 tests/reference/reaction_roots.py

and copy the printed tables into the tests.
"""
import csv
import math
import os
import struct

R = 0.0083144
TR = 298.15
# The published end-member data sit in shared/, beside the checkout.
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'shared', 'data',
                    'endmember-data.csv')


def single(x):
    return struct.unpack('f', struct.pack('f', x))[0]


# ----------------------------------------------------------- fluids

def cubic_volume(p, t, a, b, v, pswitch):
    rt = R * t
    c1 = a / math.sqrt(t) - b * (b * p + rt)
    c0 = -a * b / math.sqrt(t)
    for _ in range(21):
        f = ((v * p - rt) * v + c1) * v + c0
        df = (3 * v * p - 2 * rt) * v + c1
        dv = f / df
        v = v - dv
        if v < b:
            v = 1.001 * b if p > pswitch else rt / p
        if abs(dv) < 0.001 * v:
            return v
    raise RuntimeError('no convergence')


def rk(p, t, pv, pswitch, c, d, e, a, b, v0):
    """(volume, ln phi) of the modified Redlich-Kwong fluid with its virial part."""
    rt = R * t
    v = cubic_volume(p, t, a, b, v0, pswitch)
    z = p * v / rt
    bb = p * b / rt
    aa = a / (b * rt * math.sqrt(t))
    lnphi = z - 1 - math.log(z - bb) - aa * math.log(1 + bb / z)
    if pv > 0:
        v += c * pv + d * math.sqrt(pv) + e * pv ** 0.25
        lnphi += (c * pv * pv / 2 + 2.0 / 3.0 * d * pv ** 1.5 + 0.8 * e * pv ** 1.25) / rt
    return v, lnphi


def h2o(p, t):
    rt = R * t
    pv = p - 2 if p > 2 else 0.0
    b, c, d, e = 1.465, 0.0019853, -0.08909, 0.080331
    if t >= 673:
        a = 1037.2 + 0.53013 * t - 0.00073907 * t ** 2 + 1.7782e-7 * t ** 3
    else:
        a = -1451.88 + 12.718 * t - 0.02212 * t ** 2 + 1.3204e-5 * t ** 3
    ps = 100.0
    if t < 695:
        av = 16137.46 - 69.656 * t + 0.11618 * t ** 2 - 6.8128e-5 * t ** 3 if t < 673 else a
        ps = max(-0.013628 + 7.29395e-7 * t ** 2 - 2.34622e-9 * t ** 3 + 4.83607e-15 * t ** 5, 0.001)
    lnvap = lnliq = 0.0
    if t < 695 and p > ps:
        lnvap = rk(ps, t, pv, ps, c, d, e, av, b, rt / ps + 5 * b)[1]
        lnliq = rk(ps, t, pv, ps, c, d, e, a, b, b)[1]
    if t >= 695:
        v, lnphi = rk(p, t, pv, ps, c, d, e, a, b, rt / p + 3 * b)
    elif p > ps:
        v, lnphi = rk(p, t, pv, ps, c, d, e, a, b, b)
    else:
        v, lnphi = rk(p, t, pv, ps, c, d, e, av, b, rt / p + 3 * b)
    return v, rt * (math.log(1000 * p) + lnphi - lnliq + lnvap)


def co2(p, t):
    rt = R * t
    pv = p - 5 if p > 5 else 0.0
    a = 659.8 + 0.21078 * t - 0.00063976 * t ** 2
    c = 0.00540776 - 1.59046e-6 * t
    d = 2.45317e-5 * t - 0.178198
    v, lnphi = rk(p, t, pv, 100.0, c, d, 0.0, a, 3.057, rt / p + 3 * 3.057)
    return v, rt * (math.log(1000 * p) + lnphi)


# ----------------------------------------------------------- end-members

def load():
    ems = {}
    with open(DATA) as f:
        rows = [line for line in f if not line.startswith('#')]
    for row in csv.DictReader(rows):
        num = lambda key: float(row[key]) if row[key] else 0.0
        k0 = num('K0')
        ems[row['name']] = dict(
            name=row['name'],
            h=single(num('H')), s=single(num('S')), v=single(num('V')),
            a=single(num('a')), b=single(num('b')), c=single(num('c')), d=single(num('d')),
            alpha0=single(num('alpha0')), alpha1=single(10.0),
            k0=single(k0), kp=single(4.0), dkdt=single(-0.00015 * k0),
            tc0=single(num('Tc0')), smax=single(num('Smax')) if row['Smax'] else -1.0,
            vmax=single(num('Vmax')), sdh=single(num('sdH')))
    return ems


def gibbs(em, p, t):
    h, s = em['h'], em['s']
    if abs(s) < 1e-8:
        return h
    a, b, c, d = em['a'], em['b'], em['c'], em['d']
    intcp = a * (t - TR) + b * (t * t - TR * TR) / 2 - c * (1 / t - 1 / TR) + 2 * d * (math.sqrt(t) - math.sqrt(TR))
    intcpt = (a * math.log(t / TR) + b * (t - TR) - c * (1 / t ** 2 - 1 / TR ** 2) / 2
              - 2 * d * (1 / math.sqrt(t) - 1 / math.sqrt(TR)))
    g = h - t * s + intcp - t * intcpt
    theta = em['alpha0'] * ((t - TR) - 2 * em['alpha1'] * (math.sqrt(t) - math.sqrt(TR)))
    kt = em['k0'] + (t - TR) * em['dkdt']
    v, kp = em['v'], em['kp']
    if v != 0:
        if em['k0'] == 0:
            g += p * v
        else:
            g += v * (1 + theta) * kt / (kp - 1) * ((1 + kp * p / kt) ** (1 - 1 / kp) - 1)
    if em['name'] == 'H2O':
        g += h2o(p, t)[1]
    elif em['name'] == 'CO2':
        g += co2(p, t)[1]
    if em['smax'] > 0:
        tc0, smax, vmax = em['tc0'], em['smax'], em['vmax']
        q298 = math.sqrt(1 - TR / tc0)
        tcrit = tc0 + p * vmax / smax
        q = 0.0 if t > tcrit else math.sqrt(1 - t / tcrit)
        sl = smax * (q298 - q)
        hl = (smax * (tc0 * q298 * (1 - q298 ** 2 / 3) - tcrit * q * (1 - q * q / 3))
              + (1 + theta) * vmax * kt * q298 / 3 * ((1 + 4 * p / kt) ** 0.75 - 1))
        g += hl - t * sl
    return g


EMS = load()


def dg(reaction, p, t, xco2=1.0, xh2o=1.0, activities=None):
    """dG of a reaction {name: coefficient}, with the activity and fluid terms."""
    total = sum(nu * gibbs(EMS[n], p, t) for n, nu in reaction.items())
    lnq = 0.0
    for n, nu in reaction.items():
        if activities and n in activities:
            lnq += nu * math.log(activities[n])
        if n == 'CO2' and 0 < xco2 < 1:
            lnq += nu * math.log(xco2)
        if n == 'H2O' and 0 < xh2o < 1:
            lnq += nu * math.log(xh2o)
    return total + R * t * lnq


def bisect(f, lo, hi):
    flo = f(lo)
    for _ in range(200):
        mid = (lo + hi) / 2
        fm = f(mid)
        if (fm <= 0) == (flo <= 0):
            lo, flo = mid, fm
        else:
            hi = mid
        if hi - lo < 1e-10:
            break
    return (lo + hi) / 2


REACTIONS = {
    'ky = sill': {'ky': -1, 'sill': 1},
    'and = sill': {'and': -1, 'sill': 1},
    'br = per + H2O': {'br': -1, 'per': 1, 'H2O': 1},
    'cc + q = wo + CO2': {'cc': -1, 'q': -1, 'wo': 1, 'CO2': 1},
}


def main():
    print('# T (K) of each reaction at P (kbar), fluid pure unless x(CO2) given; window T 473..1473')
    t_cases = [('ky = sill', 4.0, 1.0), ('ky = sill', 8.0, 1.0), ('and = sill', 2.0, 1.0),
               ('br = per + H2O', 0.5, 1.0), ('br = per + H2O', 2.0, 1.0), ('br = per + H2O', 8.0, 1.0),
               ('cc + q = wo + CO2', 1.0, 1.0), ('cc + q = wo + CO2', 6.0, 1.0),
               ('cc + q = wo + CO2', 2.0, 0.5)]
    for name, p, x in t_cases:
        r = REACTIONS[name]
        t = bisect(lambda tt: dg(r, p, tt, xco2=x, xh2o=1 - x if x < 1 else 1.0), 473.0, 1473.0)
        print('{"%s", %.1f, %.2f, %.6f},' % (name, p, x, t))
    print('# P (kbar) of each reaction at T (K); window P 0.1..20')
    p_cases = [('ky = sill', 900.0), ('ky = sill', 1000.0), ('and = sill', 900.0),
               ('br = per + H2O', 800.0), ('br = per + H2O', 900.0), ('cc + q = wo + CO2', 1000.0)]
    for name, t in p_cases:
        r = REACTIONS[name]
        p = bisect(lambda pp: dg(r, pp, t), 0.1, 20.0)
        print('{"%s", %.1f, %.8f},' % (name, t, p))

    # Uncertainties of br = per + H2O with activities below 1 and the
    # dataset's sdH on the diagonal plus one covariance between br and per.
    r = REACTIONS['br = per + H2O']
    acts = {'br': 0.8, 'per': 0.6}
    sds = {'br': 0.08, 'per': 0.09}
    cov = {('br', 'br'): EMS['br']['sdh'] ** 2, ('per', 'per'): EMS['per']['sdh'] ** 2,
           ('H2O', 'H2O'): EMS['H2O']['sdh'] ** 2, ('br', 'per'): single(0.05), ('per', 'br'): single(0.05)}
    cov = {k: single(v) for k, v in cov.items()}
    va = sum(r[n] ** 2 * (sds[n] / acts[n]) ** 2 for n in acts)
    vc = sum(single(single(r[i] * cov.get((i, j), 0.0)) * r[j]) for i in r for j in r)

    def dgo(p, t):
        return sum(nu * gibbs(EMS[n], p, t) for n, nu in r.items())

    def full(p, t):
        return dg(r, p, t, activities=acts)

    def slopes(p, t):
        g0 = dgo(p, t)
        lnq = sum(r[n] * math.log(acts[n]) for n in acts)
        dv = (dgo(p + 0.001, t) - g0) / 0.001
        dgdt = (dgo(p, t + 0.1) - g0) / 0.1 + R * lnq
        return dv, dgdt

    print('# br = per + H2O, a(br) 0.8 sd 0.08, a(per) 0.6 sd 0.09, cov(br, per) 0.05')
    t = 850.0
    p = bisect(lambda pp: full(pp, t), 0.1, 20.0)
    dv, dgdt = slopes(p, t)
    sd = math.sqrt((R * t) ** 2 * va + vc)
    print('Pfixedt t=%.1f: p %.8f sigma %.8f slope %.8f' % (t, p, sd / dv, -dv / dgdt))
    p = 3.0
    t = bisect(lambda tt: full(p, tt), 473.0, 1473.0)
    dv, dgdt = slopes(p, t)
    sd = math.sqrt((R * t) ** 2 * va + vc)
    print('Tfixedp p=%.1f: t %.6f sigma %.6f slope %.8f' % (p, t, sd / dgdt, -dv / dgdt))

    # Made-up reactions A = B in T, window 400..1000 K: A has H 0 and S 1/128
    # only; B has H, S and the heat-capacity term a. With a the curve is bent,
    # turning where -dS0 = a ln(T/Tr).
    print('# made-up A = B: B (H, S, a) and the roots in 400..1000 K')

    def made(h, s, a, t):
        return h - t * s + a * ((t - TR) - t * math.log(t / TR))

    cases = [('straight, falling', 21.875, 1 / 128 + 1 / 32, 0.0, None),
             ('hump near the low end', -20.0, None, 0.1, 550.0),
             ('hump near the high end', -45.0, None, 0.1, 850.0),
             ('hump above zero', -20.0, None, 0.1, 700.0),
             ('valley crossing twice', 36.0, None, -0.1, 700.0),
             ('valley above zero', 45.0, None, -0.1, 700.0)]
    for label, h, s, a, turn in cases:
        if s is None:
            s = 1 / 128 - a * math.log(turn / TR)
        h, s, a = single(h), single(s), single(a)

        def f(t):
            return made(h, s, a, t) - made(0.0, 1 / 128, 0.0, t)
        grid = [400.0 + 0.5 * i for i in range(1201)]
        roots = [bisect(f, grid[i], grid[i + 1]) for i in range(1200) if (f(grid[i]) <= 0) != (f(grid[i + 1]) <= 0)]
        print('%-24s h %.9g s %.9g a %.9g: dG(400) %.4f dG(1000) %.4f roots %s'
              % (label, h, s, a, f(400.0), f(1000.0), ' '.join('%.6f' % r for r in roots)))


    # Made-up A = B in P, window 0.1..20 kbar: equal S; A has V 1 and K0 10000,
    # B has H -0.4, V 1.1 and K0 100 (K' 4, no expansion), so that dV changes
    # sign inside the window.
    def gv(v, k0, p):
        return v * k0 / 3 * ((1 + 4 * p / k0) ** 0.75 - 1)

    def fp(p):
        return single(-0.4) + gv(single(1.1), 100.0, p) - gv(1.0, 10000.0, p)
    grid = [0.1 + 0.01 * i for i in range(1991)]
    roots = [bisect(fp, grid[i], grid[i + 1]) for i in range(1990) if (fp(grid[i]) <= 0) != (fp(grid[i + 1]) <= 0)]
    print('made-up A = B in P: dG(0.1) %.5f dG(20) %.5f roots %s'
          % (fp(0.1), fp(20.0), ' '.join('%.8f' % r for r in roots)))


if __name__ == '__main__':
    main()
