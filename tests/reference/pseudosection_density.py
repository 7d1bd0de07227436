#!/usr/bin/env python3
"""Densities of the field rows of the menu1-pseudosection-density transcript.

The field of the H2O-CO2 fluid (held at x(CO2) = 0.5), cc, q and wo: at each
grid temperature the pressure of cc + q = wo + CO2 with CO2 of the fluid, the
fluid an asymmetric solution whose W and CO2 size come from the volumes of
H2O and CO2 (W = 10.5 (1/V(H2O) + 1/V(CO2)), sizes 1 and V(CO2)/V(H2O)). The
modes of each bulk composition by mass balance (formula units per component
unit of the bulk), the phases' molar volumes as forward differences of G over
0.05 kbar plus the fluid's excess volume (the derivative by P of its excess,
W and the size linear in P from differences over 0.001 kbar, as the mixing
model takes them), and the bulk's mass per component unit from the
single-precision molar masses. rho = mass / (10 V), g/cm3. Gibbs energies from
engine_gem.py. Standard library only; run by hand:

    python3 tests/reference/pseudosection_density.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from engine_gem import CC, CO2, H2O, Q, R, World, co2, f32, gem, h2o, old_layout  # noqa: E402

WO = old_layout('wo', -1634.11, 0.0825, 3.993, 0.1593, 0, -967.3, -1.0754, 4.6e-5, 795)
WORLD = World(fluidtype=3, calcmode=3)
X = f32(0.5)


def g(em, p, t):
    return gem(em, p, t, X, 1 - X, 0.0, WORLD)


def fluid_parameters(p, t):
    """W, its P slope, the CO2 size and its P slope, as the mixing model
    linearises them about (p, t)."""
    vh, vc = h2o(p, t)[0], co2(p, t)[0]
    vhp, vcp = h2o(p + 0.001, t)[0], co2(p + 0.001, t)[0]
    w = 10.5 * (1 / vh + 1 / vc)
    wc = 10.5 * ((1 / vhp - 1 / vh) + (1 / vcp - 1 / vc)) / 0.001
    rho = vc / vh
    ac = (vcp / vhp - rho) / 0.001
    return w, wc, rho, ac


def excess(w, alpha2):
    """Whole-phase excess of the binary at x(CO2) = X."""
    p1, p2 = 1 - X, X
    s = p1 + alpha2 * p2
    phi1, phi2 = p1 / s, alpha2 * p2 / s
    return phi1 * phi2 * 2 * w * s / (1 + alpha2)


def rtlngamma_co2(p, t):
    w, _, alpha2, _ = fluid_parameters(p, t)
    s = (1 - X) + alpha2 * X
    phi1 = (1 - X) / s
    return phi1 * phi1 * 2 * w * alpha2 / (1 + alpha2)


def dg(p, t):
    return g(WO, p, t) + g(CO2, p, t) + R * t * math.log(X) + rtlngamma_co2(p, t) - g(CC, p, t) - g(Q, p, t)


def pressure(t):
    lo, hi = 0.1, 10.0
    assert dg(lo, t) * dg(hi, t) < 0
    for _ in range(200):
        mid = (lo + hi) / 2
        if dg(lo, t) * dg(mid, t) <= 0:
            hi = mid
        else:
            lo = mid
    return (lo + hi) / 2


def vfd(em, p, t):
    return (g(em, p + 0.05, t) - g(em, p, t)) / 0.05


def fluid_volume(p, t):
    w, wc, alpha2, ac = fluid_parameters(p, t)
    h = 1e-6
    dex = (excess(w + wc * h, alpha2 + ac * h) - excess(w - wc * h, alpha2 - ac * h)) / (2 * h)
    return (1 - X) * vfd(H2O, p, t) + X * vfd(CO2, p, t) + dex


# Bulk compositions: H2O, CO2, SiO2, CaO (mole per cent), ends of the line.
COMP1 = [10, 20, 40, 30]
COMP2 = [10, 5, 40, 45]
MOLWT = [18.015, 44.01, 60.08, 56.08]


def bulkmass(amounts):
    mass = f32(0.0)
    for a, m in zip(amounts, MOLWT):
        mass = f32(mass + f32(f32(f32(a) * f32(m)) / 100.0))
    return mass


def modes(comp):
    """Formula units of fluid, cc, q and wo per component unit of the bulk."""
    h2o_, co2_, sio2, cao = [c / 100 for c in comp]
    nf = h2o_ / (1 - X)
    ncc = co2_ - X * nf
    nwo = cao - ncc
    nq = sio2 - nwo
    return [nf, ncc, nq, nwo]


if __name__ == "__main__":
    w1, w2 = bulkmass(COMP1), bulkmass(COMP2)
    for tc in (600, 700, 800):
        t = tc + 273.0
        p = pressure(t)
        vols = [fluid_volume(p, t), vfd(CC, p, t), vfd(Q, p, t), vfd(WO, p, t)]
        row = []
        for b in range(1, 6):
            f = (b - 1) / 4
            comp = [(1 - f) * c1 + f * c2 for c1, c2 in zip(COMP1, COMP2)]
            n = modes(comp)
            if min(n) < 0:
                break
            mass = f32((1 - f) * w1 + f * w2)
            v = sum(ni * vi for ni, vi in zip(n, vols))
            row.append("%d: %.6f" % (b, mass / (10 * v)))
        print("T = %d C, P = %.6f kbar; rho %s" % (tc, p, ", ".join(row)))
