#!/usr/bin/env python3
"""Activities of the solver's activity model, computed independently for the
fixture phases of tests/unit/solver/activities_test.cpp at P = 8 kbar,
T = 873 K: an ideal garnet with a rational power, a symmetric binary feldspar
(R T ln g1 = W p2^2) and an asymmetric binary plagioclase (van Laar form with
size parameters). The datafile gives its numbers in single precision; they
are rounded to single here as the phase reader stores them."""
import math
import struct

R = 0.0083144
P, T = 8.0, 873.0


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def w(a, b, c):
    return f32(a) + f32(b) * T + f32(c) * P


def ideal_garnet(x):
    # py: xMgX^(3/2), alm: xFeX^3
    return [(1 - x) ** 1.5, x ** 3]


def symmetric_feldspar(x):
    p1, p2 = 1 - x, x
    wv = w(4.2, 0.002, 0.03)
    return [p1 * math.exp(wv * p2 * p2 / (R * T)), p2 * math.exp(wv * p1 * p1 / (R * T))]


def asymmetric_plagioclase(x):
    p = [1 - x, x]
    alpha = [w(0.674, 0, 0), w(0.55, 0.0002, 0.003)]
    s = sum(a * q for a, q in zip(alpha, p))
    phi = [a * q / s for a, q in zip(alpha, p)]
    wv = w(3.1, 0.001, 0.02)
    out = []
    for j in range(2):
        wm = 2 * wv * alpha[j] / (alpha[0] + alpha[1])
        other = phi[1 - j]
        out.append(p[j] * math.exp(wm * other * other / (R * T)))
    return out


def main():
    for name, fn, x in (("gt", ideal_garnet, 0.3), ("fsp", symmetric_feldspar, 0.4),
                        ("pl", asymmetric_plagioclase, 0.4)):
        print(name, ", ".join("%.17g" % a for a in fn(x)))


if __name__ == "__main__":
    main()
