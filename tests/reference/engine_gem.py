#!/usr/bin/env python3
"""Reference values of the thermodynamic engine.

Implements the engine's formulas on their own, in double precision, from
parameters rounded to single precision (struct pack 'f') as the dataset
reader stores them. Run by hand when a formula changes:

    python3 tests/reference/engine_gem.py

and copy the printed tables into tests/unit/engine/gem_test.cpp and
tests/unit/engine/fluideos_test.cpp. Standard library only.
"""
import math
import struct

R = 0.0083144
TR = 298.15
TR2 = 88893.4225
INVTR = 0.0033540164346805303
INVTR2 = 1.1249426244107095e-05


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


# ---------------------------------------------------------------- H2O and CO2 equations of state

class NoConvergence(Exception):
    pass


def newton(p, t, pswitch, a, b, v, limit):
    """Findvs's Newton iteration: (v, steps), or None after limit steps without convergence."""
    rt = R * t
    c1 = a / math.sqrt(t) - b * (b * p + rt)
    c0 = -a * b / math.sqrt(t)
    i = 0
    while True:
        i += 1
        f = ((v * p - rt) * v + c1) * v + c0
        fd = (3 * v * p - 2 * rt) * v + c1
        dv = f / fd
        v = v - dv
        if v < b:
            v = 1.001 * b if p > pswitch else rt / p
        if abs(dv) < 0.001 * v:
            return v, i
        if limit is not None and i >= limit:
            return None


def cubic_roots(p, t, a, b):
    """The real roots of p v^3 - RT v^2 + c1 v + c0 by the closed form
    (trigonometric for three real roots), ascending."""
    rt = R * t
    c1 = a / math.sqrt(t) - b * (b * p + rt)
    c0 = -a * b / math.sqrt(t)
    a2, a1, a0 = -rt / p, c1 / p, c0 / p
    q = (3 * a1 - a2 * a2) / 9
    r = (9 * a2 * a1 - 27 * a0 - 2 * a2 ** 3) / 54
    disc = q ** 3 + r * r
    if disc > 0:
        s = r + math.sqrt(disc)
        u = r - math.sqrt(disc)
        roots = [math.copysign(abs(s) ** (1 / 3), s) + math.copysign(abs(u) ** (1 / 3), u) - a2 / 3]
    else:
        th = math.acos(max(-1.0, min(1.0, r / math.sqrt(-q ** 3))))
        roots = [2 * math.sqrt(-q) * math.cos((th + 2 * math.pi * k) / 3) - a2 / 3 for k in range(3)]
    # One step of Newton polishes the closed form's rounding.
    out = []
    for v in roots:
        fd = (3 * v * p - 2 * rt) * v + c1
        if fd != 0:
            v = v - (((v * p - rt) * v + c1) * v + c0) / fd
        out.append(v)
    return sorted(out)


def cubic_root_near(p, t, a, b, start):
    """The root above b nearest the start volume: where Newton gives up."""
    roots = [v for v in cubic_roots(p, t, a, b) if v > b]
    if not roots:
        raise NoConvergence()
    return min(roots, key=lambda v: abs(v - start))


def newton_ab(name, t):
    """a and b of the supercritical or vapour-start equation of the fluid."""
    if name == 'CO2':
        return 659.8 + 0.21078 * t - 0.00063976 * t ** 2, 3.057
    return 1037.2 + 0.53013 * t - 0.00073907 * t ** 2 + 1.7782e-7 * t ** 3, 1.465


def findvs(p, t, pv, pswitch, c, d, e, a, b, v):
    """Returns (v, lnphi, steps); steps None where Newton did not converge."""
    result = newton(p, t, pswitch, a, b, v, 21)
    if result is None:
        result = cubic_root_near(p, t, a, b, v), None
    v, steps = result
    rt = R * t
    z = p * v / rt
    bb = p * b / rt
    aa = a / (b * rt * math.sqrt(t))
    lnphi = z - 1 - math.log(z - bb) - aa * math.log(1 + bb / z)
    if pv > 0:
        v = v + c * pv + d * math.sqrt(pv) + e * math.sqrt(math.sqrt(pv))
        lnphi = lnphi + (c * pv ** 2 / 2 + 2.0 / 3.0 * d * (pv * math.sqrt(pv))
                         + 4.0 / 5.0 * e * (pv * math.sqrt(math.sqrt(pv)))) / rt
    return v, lnphi, steps


def satp(t):
    ps = -0.013628 + 7.29395e-7 * t ** 2 - 2.34622e-9 * t ** 3 + 4.83607e-15 * t ** 5
    return max(ps, 0.001)


def h2o_branch(p, t):
    """0 at 695 K and above, 1 liquid, 2 vapour."""
    if t >= 695:
        return 0
    return 1 if p > satp(t) else 2


def pstep(p, t, h):
    """A forward difference in P turns backward across 2 or 5 kbar or the saturation pressure."""
    if (p <= 2 < p + h) or (p <= 5 < p + h) or h2o_branch(p + h, t) != h2o_branch(p, t):
        return -h
    return h


def tstep(p, t, h):
    """A forward difference in T turns backward across the saturation curve."""
    return -h if h2o_branch(p, t + h) != h2o_branch(p, t) else h


def h2o(p, t):
    rt = R * t
    pv = p - 2 if p > 2 else 0.0
    b, c, d, e = 1.465, 0.0019853, -0.08909, 0.080331
    if t >= 673:
        a = 1037.2 + 0.53013 * t - 0.00073907 * t ** 2 + 1.7782e-7 * t ** 3
    else:
        a = -1451.88 + 12.718 * t - 0.02212 * t ** 2 + 1.3204e-5 * t ** 3
    if t < 695:
        av = 16137.46 - 69.656 * t + 0.11618 * t ** 2 - 6.8128e-5 * t ** 3 if t < 673 else a
        ps = -0.013628 + 7.29395e-7 * t ** 2 - 2.34622e-9 * t ** 3 + 4.83607e-15 * t ** 5
        ps = max(ps, 0.001)
    else:
        av, ps = a, 100.0
    lvap = lliq = 0.0
    if t < 695 and p > ps:
        lvap = findvs(ps, t, pv, ps, c, d, e, av, b, rt / ps + 5 * b)[1]
        lliq = findvs(ps, t, pv, ps, c, d, e, a, b, b)[1]
    if t >= 695:
        v, lnphi, _ = findvs(p, t, pv, ps, c, d, e, a, b, rt / p + 3 * b)
    elif p > ps:
        v, lnphi, _ = findvs(p, t, pv, ps, c, d, e, a, b, b)
    else:
        v, lnphi, _ = findvs(p, t, pv, ps, c, d, e, av, b, rt / p + 3 * b)
    return v, rt * (math.log(1000 * p) + lnphi - lliq + lvap)


def co2(p, t):
    rt = R * t
    pv = p - 5 if p > 5 else 0.0
    b = 3.057
    a = 659.8 + 0.21078 * t - 0.00063976 * t ** 2
    c = 0.00540776 - 1.59046e-6 * t
    d = 2.45317e-5 * t - 0.178198
    v, lnphi, _ = findvs(p, t, pv, 100.0, c, d, 0.0, a, b, rt / p + 3 * b)
    return v, rt * (math.log(1000 * p) + lnphi)


def vmix(p, t, xc, xh):
    """Vh2oco2: a forward step across 2 or 5 kbar or the saturation pressure goes backward."""
    if not xc > 0:
        return h2o(p, t)[0]
    h = pstep(p, t, 0.0001)
    s0 = xc * co2(p, t)[0] + xh * h2o(p, t)[0]
    s1 = xc * co2(p + h, t)[0] + xh * h2o(p + h, t)[0]
    return s0 + 21 * xc * xh * (1 / s1 - 1 / s0) / h


# ---------------------------------------------------------------- aqueous species

def awgf(p, t, xc, xh, v):
    rho = (1.8015 * xh + 4.401 * xc) / v
    return 1 + rho * (103.618 / math.sqrt(t) - 4.044525 * p / t + 75.32165 / (t - 215)
                      - 23.23778 / math.sqrt(t - 215) - 3.548184 / math.sqrt(math.sqrt(t - 215))
                      + math.exp(263307.7 / t ** 2 - 1246.311 / t - 69.28953 * p / t - 20444.73 * p / t ** 2))


def dielectric(p, t, xc, xh, v):
    y = 1 + 22.7024 / v * (0.265 * xc + (835.25 * awgf(p, t, xc, xh, v) / t + 0.147) * xh)
    return (y + math.sqrt(y * y + 8)) / 4


def dhsolute(p, t, xc, xh, ionic, zz):
    tot = xc + xh
    xc, xh = (0.0, 1.0) if tot == 0 else (xc / tot, xh / tot)
    v = vmix(p, t, xc, xh)
    if not v > 0:
        # no density: the ideal mixture instead
        v = xc * co2(p, t)[0] + xh * h2o(p, t)[0]
    eps = dielectric(p, t, xc, xh, v)
    s = 1 / math.sqrt(1e-5 * v * eps * t)
    a = 57674.4 * s / (eps * t)
    b = 15902100000 * s
    return -a * zz * math.sqrt(ionic) / (1 + 4.5e-10 * b * math.sqrt(ionic))


# ---------------------------------------------------------------- Gibbs energy of an end-member

class Em:
    """An end-member as Gem sees it: 13 parameters and the extra terms."""

    def __init__(self, name, td, tc0=0.0, smax=-1.0, vmax=-1.0, aqcp=0.0, z1=0, z2=0):
        self.name = name
        self.td = [f32(x) for x in td]
        self.tc0, self.smax, self.vmax, self.aqcp = f32(tc0), f32(smax), f32(vmax), f32(aqcp)
        self.z1, self.z2 = z1, z2


def old_layout(name, h, s, v, a, b, c, d, alpha0, k0, landau=None):
    """A 9-value dataset entry as the reader normalises it."""
    k0f = f32(k0)
    td = [h, s, v, a, b, c, d, alpha0, 10.0, 0.0, k0f, 4.0, f32(-0.00015 * k0f)]
    if landau:
        return Em(name, td, *landau)
    return Em(name, td)


class World:
    def __init__(self, threealpha=False, fluidtype=0, calcmode=0, lnaname='', logconv=1.0,
                 lnapos=0, h2opos=0, co2pos=0, ionic=0.0):
        self.threealpha = threealpha
        self.fluidtype = fluidtype
        self.calcmode = calcmode
        self.lnaname = lnaname
        self.logconv = logconv
        self.lnapos, self.h2opos, self.co2pos = lnapos, h2opos, co2pos
        self.ionic = ionic


def gem(em, p, t, xc, xh, lna, w):
    (h, s, v, a, b, c, d, al0, al1, al2, k0, kp, dkdt) = em.td
    if abs(s) < 1e-8:
        return h
    rt = R * t
    icp = a * (t - TR) + b * (t * t - TR2) / 2 - c * (1 / t - INVTR) + 2 * d * (math.sqrt(t) - math.sqrt(TR))
    icpt = (a * math.log(t / TR) + b * (t - TR) - c * (1 / (t * t) - INVTR2) / 2
            - 2 * d * (1 / math.sqrt(t) - 1 / math.sqrt(TR)))
    gcp = icp - t * icpt
    if w.threealpha:
        theta = al0 * (t - TR) + al1 * (t * t - TR2) / 2 - al2 * (1 / t - INVTR)
    else:
        theta = al0 * ((t - TR) - 2 * al1 * (math.sqrt(t) - math.sqrt(TR)))
    kt = k0 + (t - TR) * dkdt
    if v == 0:
        gv = 0.0
    elif k0 == 0:
        gv = p * v
    else:
        gv = v * (1 + theta) * kt / (kp - 1) * (math.exp((1 - 1 / kp) * math.log(1 + kp * p / kt)) - 1)
    gf = gmix = 0.0
    if em.name in ('H2O', 'CO2'):
        vh, fh = h2o(p, t)
        vc, fc = co2(p, t)
        W = 10.5 * (vc + vh) / (vc * vh)
        den = (vc + vh) * (xc * vc + xh * vh) ** 2
        if em.name == 'H2O':
            gf = fh
            if w.fluidtype == 4 and xc > 0 and xh < 1:
                gmix = 2 * W * xc ** 2 * vc ** 2 * vh / den
        else:
            gf = fc
            if w.fluidtype == 4 and xc < 1 and xh > 0:
                gmix = 2 * W * xh ** 2 * vh ** 2 * vc / den
    gl = 0.0
    if em.smax > 0:
        q298 = math.sqrt(1 - TR / em.tc0)
        tcrit = em.tc0 + p * em.vmax / em.smax
        q = 0.0 if t > tcrit else math.sqrt(1 - t / tcrit)
        sl = em.smax * (q298 - q)
        hl = (em.smax * (em.tc0 * q298 * (1 - q298 ** 2 / 3) - tcrit * q * (1 - q ** 2 / 3))
              + (1 + theta) * em.vmax * kt * q298 / 3 * ((1 + 4 * p / kt) ** 0.75 - 1))
        gl = hl - t * sl
    gch = 0.0
    if em.name in ('crd', 'fcrd') and w.calcmode != 3:
        tot = 1.0
        if xh > 0:
            k = math.exp(-(41.79 - 0.109 * t - 0.0083 * ((t - TR) - t * math.log(t / TR))) / rt)
            f = math.exp(h2o(p, t)[1] / rt)
            act = math.exp(w.logconv * lna) if w.lnapos != 0 and w.lnapos == w.h2opos else xh
            tot += act * f / k
        if xc > 0:
            k = math.exp(12.73 - 1930 / t)
            f = math.exp(co2(p, t)[1] / rt)
            act = math.exp(w.logconv * lna) if w.lnapos != 0 and w.lnapos == w.co2pos else xc
            tot += act * f / k
        gch = -rt * math.log(tot)
    gaq = 0.0
    if em.aqcp != 0:
        tp = min(t, 500.0)
        vw = h2o(p, t)[0]
        gaq = em.aqcp * (0.09086 * t - 27.091 + 350.42 * (t / tp) * math.log(1.81799456 / vw) - 15.8 * p) + 0.03354 * t
        if em.z1 != 0 and w.ionic > 0:
            gaq += 0.019144612724 * t * dhsolute(p, t, xc, xh, w.ionic, float(em.z1 * em.z2))
    ga = rt * w.logconv * lna if em.name == w.lnaname else 0.0
    g = h - t * s
    for term in (gcp, gv, gf, gmix, gl, gch, gaq, ga):
        g += term
    return g


# ------------------------------------------------------------------ the data

# ../shared/data/endmember-data.csv, as a 9-value (old-layout) dataset entry.
Q = old_layout('q', -910.84, 0.0415, 2.2688, 0.1107, -5.189e-6, 0, -1.1283, 6.5e-6, 750, (847, 0.00495, 0.1188))
KY = old_layout('ky', -2593.11, 0.0835, 4.414, 0.2794, -7.124e-6, -2055.6, -2.2894, 4.04e-5, 1590)
CC = old_layout('cc', -1207.47, 0.0925, 3.689, 0.1409, 5.029e-6, -950.7, -0.8584, 4.4e-5, 760, (1240, 0.01, 0.04))
BR = old_layout('br', -924.82, 0.0645, 2.463, 0.1584, -4.076e-6, -1052.3, -1.1713, 1.3e-4, 485)
MU = old_layout('mu', -5984.18, 0.292, 14.083, 0.7564, -1.984e-5, -2170, -6.9792, 5.96e-5, 490)
H2O = old_layout('H2O', -241.81, 0.1888, 0, 0.0401, 8.656001e-6, 487.5, -0.2512, 0, 0)
CO2 = old_layout('CO2', -393.51, 0.2137, 0, 0.0878, -2.644e-6, 706.4, -0.9989, 0, 0)
# Made-up end-members for the terms the data file has no example of.
KY3 = Em('ky3', [-2593.11, 0.0835, 4.414, 0.2794, -7.124e-6, -2055.6, -2.2894,
                 2.1e-5, 1.2e-8, 0.6, 1590, 4.1, -0.21])                      # three expansion terms
CRD = old_layout('crd', -9163.4, 0.4075, 23.322, 1.6488, -1.6548e-5, -5360.3, -7.7924, 2.5e-5, 1290)
NAP = Em('Na+', [-240.34, 0.0585, -0.12, 0.0377, 0, 0, 0, 0, 0, 0, 0, 0, 0], aqcp=-0.0223, z1=1, z2=1)

POINTS = [(0.01, 500.0), (1.0, 600.0), (3.0, 800.0), (8.0, 1000.0), (15.0, 1200.0), (1.0, 1300.0)]


def main():
    plain = World()
    print('// Gem: end-member, P (kbar), T (K), G (kJ); phase 0, x(CO2) = x(H2O) = lna = 0')
    for em in (Q, KY, CC, BR, MU, H2O, CO2):
        for p, t in POINTS:
            print('{"%s", %r, %r, %.17g},' % (em.name, p, t, gem(em, p, t, 0, 0, 0, plain)))
    for p, t in POINTS:
        print('{"%s", %r, %r, %.17g},  // three expansion terms' % (
            KY3.name, p, t, gem(KY3, p, t, 0, 0, 0, World(threealpha=True))))

    print('\n// Gem of the fluids mixed (Fluidtype 4): name, P, T, x(CO2), G')
    mixed = World(fluidtype=4)
    for p, t in ((3.0, 800.0), (8.0, 1000.0)):
        for em in (H2O, CO2):
            print('{"%s", %r, %r, 0.3, %.17g},' % (em.name, p, t, gem(em, p, t, 0.3, 0.7, 0, mixed)))

    print('\n// Gem of crd with its channel term: P, T, x(CO2), x(H2O), G')
    for p, t, xc, xh in ((5.0, 900.0, 0.3, 0.7), (2.0, 800.0, 0.0, 1.0), (2.0, 800.0, 1.0, 0.0)):
        print('{%r, %r, %r, %r, %.17g},' % (p, t, xc, xh, gem(CRD, p, t, xc, xh, 0, World())))

    print('\n// Gem of Na+ (aqueous, ionic strength 0.1): P, T, x(CO2), x(H2O), G')
    for p, t, xc, xh in ((2.0, 450.0, 0.0, 1.0), (5.0, 873.0, 0.1, 0.9), (5.0, 873.0, 0.0, 0.0)):
        print('{%r, %r, %r, %r, %.17g},' % (p, t, xc, xh, gem(NAP, p, t, xc, xh, 0, World(ionic=0.1))))

    print('\n// H2oprops and Co2props: P, T, V(H2O), RT ln f(H2O), V(CO2), RT ln f(CO2)')
    for p, t in ((0.0008, 350.0), (0.002, 350.0), (0.001, 400.0), (0.01, 500.0), (1.0, 600.0), (2.0, 680.0), (3.0, 690.0),
                 (1.5, 700.0), (2.0, 900.0), (5.0, 900.0), (4.0, 873.0),
                 (10.0, 1273.0), (30.0, 1473.0)):
        vh, fh = h2o(p, t)
        vc, fc = co2(p, t)
        print('{%r, %r, %.17g, %.17g, %.17g, %.17g},' % (p, t, vh, fh, vc, fc))

    print('\n// Vh2oco2: P, T, x(CO2), x(H2O), V')
    for p, t, xc in ((1.0, 873.0, 0.3), (2.0, 873.0, 0.3), (5.0, 873.0, 0.3), (8.0, 1073.0, 0.5),
                     (1.0, 873.0, 0.0)):
        print('{%r, %r, %r, %r, %.17g},' % (p, t, xc, 1 - xc, vmix(p, t, xc, 1 - xc)))

    print('\n// Dhsolute: P, T, x(CO2), x(H2O), I, zz, log10 gamma')
    for p, t, xc, xh, i, zz in ((2.0, 873.0, 0.3, 0.7, 0.1, 1.0), (2.0, 873.0, 0.0, 0.0, 0.1, 1.0),
                                (5.0, 1073.0, 0.1, 0.4, 0.5, 2.0), (1.0, 673.5, 0.0, 1.0, 0.01, -1.0)):
        print('{%r, %r, %r, %r, %r, %r, %.17g},' % (p, t, xc, xh, i, zz, dhsolute(p, t, xc, xh, i, zz)))

    print('\n// Volumes next to the two-phase regions, where Newton alone fails at some points')
    print('// (marked x in the comment): rows T, columns P; the root of the cubic nearest the start')
    for name, fn, temps, pressures in (
            ('CO2', co2, [290 + i * 0.8 for i in range(18)], [0.058 + j * 0.001 for j in range(14)]),
            ('H2O', h2o, [695 + i * 0.25 for i in range(11)], [0.336 + j * 0.0005 for j in range(14)])):
        print('// %s: T from %r, P from %r to %r' % (name, temps[0], pressures[0], pressures[-1]))
        for t in temps:
            marks = ''.join('.' if newton(p, t, 100.0, *newton_ab(name, t), R * t / p + 3 * newton_ab(name, t)[1], 21)
                            else 'x' for p in pressures)
            print('{' + ', '.join('%.12g' % fn(p, t)[0] for p in pressures) + '},  // %r %s' % (t, marks))

    print('\n// Vh2oco2 1/20000 kbar below the saturation pressure: T, P, x(CO2), V, V 0.001 kbar lower')
    for t in (450.0, 550.0, 650.0, 690.0):
        p = satp(t) - 0.00005
        print('{%r, %.17g, 0.3, %.17g, %.17g},' % (t, p, vmix(p, t, 0.3, 0.7), vmix(p - 0.001, t, 0.3, 0.7)))

    print('\n// Gem of Na+ just above 2 kbar, 873 K, x(CO2) 0.3, ionic strength 0.00018: P, G')
    for p in (2.0, 2.000001, 2.0001):
        print('{%r, %.17g},' % (p, gem(NAP, p, 873.0, 0.3, 0.7, 0, World(ionic=0.00018))))

    print('\n// Findvs steps of the H2O equation at 1 kbar, 1000 K (no virial term): start volume, steps')
    t, p = 1000.0, 1.0
    a = 1037.2 + 0.53013 * t - 0.00073907 * t ** 2 + 1.7782e-7 * t ** 3
    found = {}
    v0 = 10.0
    while len(found) < 2 and v0 < 1e30:
        n = newton(p, t, 100.0, a, 1.465, v0, None)[1]
        if n in (21, 22) and n not in found:
            found[n] = v0
        v0 *= 1.25
    for n in sorted(found):
        print('{%r, %d},' % (found[n], n))


if __name__ == '__main__':
    main()
