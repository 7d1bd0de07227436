#!/usr/bin/env python3
"""Reference values for tests/unit/phasediagrams/aqueous_test.cpp.

Halite = NaCl(aq) at 873 K and at 1073 K, with the aqueous solution (H2O, NaCl, ideal on
one site) held at p(H2O) = w by an isopleth, so a(NaCl) = 1 - w. The
dissolved NaCl is a 1:1 charged compound with an aqueous heat-capacity term
of -0.02; both have linear data otherwise. Its ionic strength is
I = 1/2 * 1 * (1 - w) * 1, started at 1.8e-5, iterated until it changes by
less than 1e-5 or passes 0.00018, where it is capped. The pressure is the
root of dG = G(NaCl, aq; I) + R T ln(1 - w) - G(hl). Gibbs energies from
engine_gem.py (the aqueous term and the Debye-Hueckel term of a solute at
x(H2O) = 1). Standard library only; run by hand:

    python3 tests/reference/aqueous_point.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from engine_gem import R, Em, World, f32, gem  # noqa: E402

NACL = Em("NaCl", [-333.0, 0.1155, 1.67, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], aqcp=-0.02, z1=1, z2=1)
HL = Em("hl", [-411.3, 0.0721, 2.702, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0])


def dg(p, t, ionic, water):
    w = World(ionic=ionic)
    return gem(NACL, p, t, 0.0, 1.0, 0.0, w) + R * t * math.log(1.0 - water) - gem(HL, p, t, 0.0, 1.0, 0.0, w)


def pressure(t, ionic, water):
    lo, hi = 0.5, 10.0
    assert dg(lo, t, ionic, water) * dg(hi, t, ionic, water) < 0
    for _ in range(200):
        mid = (lo + hi) / 2
        if dg(lo, t, ionic, water) * dg(mid, t, ionic, water) <= 0:
            hi = mid
        else:
            lo = mid
    return (lo + hi) / 2


def iterate(water):
    strength = 1.8e-5
    lines = []
    for k in range(1, 11):
        previous = strength
        strength = (1.0 - water) / 2
        lines.append("%d) i = %9.5f" % (k, strength))
        if strength > 0.00018 or abs(previous - strength) < 1e-5:
            break
    if strength > 0.00018:
        strength = 0.00018
    lines.append("final i = %9.5f" % strength)
    return strength, lines


if __name__ == "__main__":
    for w, t in ((0.9999, 873.0), (0.9995, 1073.0)):
        water = f32(w)
        strength, lines = iterate(water)
        print("p(H2O) = %g, T = %g K: %s" % (w, t, " | ".join(lines)))
        print("  I = %.17g, P = %.17g kbar" % (strength, pressure(t, strength, water)))
