#!/usr/bin/env python3
"""Reference values for tests/unit/phasediagrams/properties_test.cpp.

Entropy and density of an assemblage of an ideal garnet (py with a(py) =
xMg^(3/2), alm with a(alm) = xFe^3) at x = 0.3, an asymmetric plagioclase (ab,
an; W = 3.1 + 0.001 T + 0.02 P, sizes 0.674 and 0.55 + 0.0002 T + 0.003 P) at
x = 0.4, quartz and water, at 8 kbar and 873 K. Per mole of component units:
S = sum of mode * S(phase) / n, density = mass / (10 * sum of mode * V(phase) /
n), with n the component units of one formula unit; the density of the solids
takes the water's mode and 18.015 g per mole of it out. The phases' V and S
are forward differences of the end-member G (0.05 kbar, 1 K) plus the mixing
terms; the plagioclase's excess comes from the whole-phase form and is
differentiated by central differences. Standard library only; run by hand:

    python3 tests/reference/assemblage_properties.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from phase_properties import GARNET, R, f32, gem, solid  # noqa: E402

P, T = 8.0, 873.0
DATA = dict(GARNET)
DATA.update({
    "ab": solid(-3935.5, 0.2074, 10.067, 0.4520, -1.336e-5, -1275.9, -3.9536, 2.36e-5, 540.0),
    "an": solid(-4232.7, 0.2, 10.079, 0.3705, 1.001e-5, -4339.1, -1.9606, 1.41e-5, 860.0),
    "q": solid(-910.84, 0.0415, 2.2688, 0.1107, -5.189e-6, 0, -1.1283, 6.5e-6, 750),
})


def vfd(name, p, t):
    return (gem(DATA[name], p + 0.05, t) - gem(DATA[name], p, t)) / 0.05


def sfd(name, p, t):
    return gem(DATA[name], p, t) - gem(DATA[name], p, t + 1)


def pl_excess(p, t, x):
    prop = [1 - x, x]
    alpha = [f32(0.674), f32(0.55) + f32(0.0002) * t + f32(0.003) * p]
    total = alpha[0] * prop[0] + alpha[1] * prop[1]
    phi = [alpha[k] * prop[k] / total for k in range(2)]
    w = f32(3.1) + f32(0.001) * t + f32(0.02) * p
    return phi[0] * phi[1] * 2 * w * total / (alpha[0] + alpha[1])


def garnet(p, t, x=0.3):
    prop = [1 - x, x]
    lna = [1.5 * math.log(1 - x), 3 * math.log(x)]
    v = sum(prop[k] * vfd(em, p, t) for k, em in enumerate(["py", "alm"]))
    s = sum(prop[k] * (sfd(em, p, t) - R * lna[k]) for k, em in enumerate(["py", "alm"]))
    return v, s


def plagioclase(p, t, x=0.4):
    prop = [1 - x, x]
    h = 1e-4
    v = sum(prop[k] * vfd(em, p, t) for k, em in enumerate(["ab", "an"]))
    v += (pl_excess(p + h, t, x) - pl_excess(p - h, t, x)) / (2 * h)
    s = sum(prop[k] * (sfd(em, p, t) - R * math.log(prop[k])) for k, em in enumerate(["ab", "an"]))
    s -= (pl_excess(p, t + h, x) - pl_excess(p, t - h, x)) / (2 * h)
    return v, s


UNITS = [7, 4, 1, 1]
BULKWT = f32(58.5)

if __name__ == "__main__":
    phases = [garnet(P, T), plagioclase(P, T), (vfd("q", P, T), sfd("q", P, T))]
    modes = [0.35, 0.45, 0.2]
    s = sum(m * ph[1] / n for m, ph, n in zip(modes, phases, UNITS))
    vol = sum(m * ph[0] / n for m, ph, n in zip(modes, phases, UNITS))
    print("S = %.15g kJ/K" % s)
    print("rho = %.15g g/cm3" % (BULKWT / (10 * vol)))
    # With water: its volume left out, the others' volume and mass per unit of
    # their modes.
    modes = [0.3, 0.4, 0.2]
    water = 0.1
    tot = sum(modes)
    vol = sum(m * ph[0] / n for m, ph, n in zip(modes, phases, UNITS)) / tot
    mass = (BULKWT - water * 18.015) / tot
    print("rho(s) = %.15g g/cm3" % (mass / (10 * vol)))
