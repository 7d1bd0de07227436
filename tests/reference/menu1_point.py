#!/usr/bin/env python3
"""Pressure of ky = and at given T, ky taken from an ideal one-site solution
(ky, q) held at x = 0.3 by an isopleth, so a(ky) = 1 - x, and pure
andalusite. Linear end-members: G = H - T S + P V (kJ, kJ/K, kJ/kbar)."""
import math
import struct


def single(v):
    """The value as the program stores end-member data, in single precision."""
    return struct.unpack("f", struct.pack("f", v))[0]


R = 0.0083144
ky = tuple(map(single, (-2593.11, 0.0835, 4.414)))
andal = tuple(map(single, (-2588.75, 0.0927, 5.153)))
x = single(0.3)  # the isopleth value, a single
dh = andal[0] - ky[0]
ds = andal[1] - ky[1]
dv = andal[2] - ky[2]
for t in (873.0, 973.0):
    sum_nu_lna = -math.log(1 - x)  # nu(ky) = -1, a(and) = 1
    p = -(dh - t * ds + R * t * sum_nu_lna) / dv
    print(f"T = {t:.1f} K: P = {p:.6f} kbar")
