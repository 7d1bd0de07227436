#!/usr/bin/env python3
"""Reference values for the phase-property tests (tests/unit/engine/phaseprops_test.cpp).

Molar G, V and S of an ideal and a symmetric solution phase and of two pure
phases (one of fixed activity 0.5, one whose log activity is fixed), from the
end-member Gibbs energy (heat capacity and volume terms only, the two-term
expansion form) and the phases' mixing terms. Also the same ternary garnet as
an asymmetric phase with sizes that depend on T and P: its excess is taken
from the whole-phase form sum_{i<j} phi_i phi_j 2 W_ij (sum_k alpha_k p_k) /
(alpha_i + alpha_j), and its excess volume and entropy by central differences
of that excess. Parameters are rounded to single
precision, as the program stores them. Standard library only; run by hand:

    python3 tests/reference/phase_properties.py
"""
import csv
import math
import os
import struct

R = 0.0083144
TR = 298.15


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def gem(prm, p, t):
    """G (kJ) of an end-member without special terms at p (kbar), t (K)."""
    h, s, v, a, b, c, d, a0, a1, a2, k0, kp, dkdt = [f32(x) for x in prm]
    if abs(s) < 1e-8:
        return h
    intcp = a * (t - TR) + b * (t * t - 88893.4225) / 2 - c * (1 / t - 0.0033540164346805303) \
        + 2 * d * (math.sqrt(t) - math.sqrt(TR))
    intcpt = a * math.log(t / TR) + b * (t - TR) - c * (1 / (t * t) - 1.1249426244107095e-05) / 2 \
        - 2 * d * (1 / math.sqrt(t) - 1 / math.sqrt(TR))
    gcp = intcp - t * intcpt
    theta = a0 * ((t - TR) - 2 * a1 * (math.sqrt(t) - math.sqrt(TR)))
    kt = k0 + (t - TR) * dkdt
    if v == 0:
        gv = 0.0
    elif k0 == 0:
        gv = p * v
    else:
        gv = v * (1 + theta) * kt / (kp - 1) * (math.exp((1 - 1 / kp) * math.log(1 + kp * p / kt)) - 1)
    return h - t * s + gcp + gv


def solid(h, s, v, a, b, c, d, a0, k0):
    """An entry of 9 values as the dataset reader completes it: alpha1 10,
    alpha2 0, K' 4 and dK/dT -0.00015 K0 of the single-precision K0."""
    return [h, s, v, a, b, c, d, a0, 10.0, 0.0, k0, 4.0, -0.00015 * f32(k0)]


# Garnet end-members, made up for the tests with plausible values.
GARNET = {
    "py": solid(-6281.1, 0.2665, 11.313, 0.6335, 0.0, -5196.1, -4.3152, 2.37e-5, 1743.0),
    "alm": solid(-5260.7, 0.3420, 11.525, 0.6773, 0.0, -3772.7, -5.0440, 2.12e-5, 1900.0),
    "gr": solid(-6643.0, 0.2550, 12.535, 0.6260, 0.0, -5779.2, -4.0029, 2.20e-5, 1720.0),
}


def datafile():
    """The shared end-member data, found from this script's folder upwards."""
    here = os.path.dirname(os.path.abspath(__file__))
    while True:
        path = os.path.join(here, "shared", "data", "endmember-data.csv")
        if os.path.exists(path):
            return path
        if os.path.dirname(here) == here:
            raise FileNotFoundError("shared/data/endmember-data.csv")
        here = os.path.dirname(here)


def fromcsv(name):
    with open(datafile()) as f:
        rows = list(csv.reader(line for line in f if not line.startswith("#")))
    for r in rows:
        if r[0] == name:
            h, s, v, a, b, c, d, a0, k0 = [float(x) for x in r[2:11]]
            return solid(h, s, v, a, b, c, d, a0, k0)
    raise KeyError(name)


PURE = {"and": fromcsv("and"), "ky": fromcsv("ky")}

# Interaction terms of the symmetric phase: (i, j, a, b, c) over end-members py, alm, gr.
WTERMS = [(0, 1, 2.5, 0.0, 0.0), (0, 2, 45.4, -0.01, 0.04), (1, 2, 10.0, 0.0, 0.03)]

P, T = 8.0, 873.0
XGT = 0.3
XSP, ZSP = 0.2, 0.1
ACTIVITY = 0.5
LOGCONV, FIXEDLNA = 2.3026, -0.5


def q(k, i, j, prop):
    return ((1.0 if k == i else 0.0) - prop[i]) * ((1.0 if k == j else 0.0) - prop[j])


def phases(p, t, pelmo=False):
    """G of each phase, in phase order gt, sp, and, ky."""
    out = []
    # ideal: p = (1 - x, x), a = sf^3
    prop = [1 - XGT, XGT]
    act = [math.exp(3 * math.log(1 - XGT)), math.exp(3 * math.log(XGT))]
    g = 0.0
    for k, em in enumerate(["py", "alm"]):
        gk = 0.0 if pelmo else gem(GARNET[em], p, t)
        g += prop[k] * (gk + R * t * math.log(act[k]))
    out.append(g)
    # symmetric: p = (1 - x - z, x, z), a = sf
    prop = [1 - XSP - ZSP, XSP, ZSP]
    act = prop[:]
    g = 0.0
    for k, em in enumerate(["py", "alm", "gr"]):
        gk = 0.0 if pelmo else gem(GARNET[em], p, t)
        ex = -sum(q(k, i, j, prop) * (f32(a) + f32(b) * t + f32(c) * p) for i, j, a, b, c in WTERMS)
        g += prop[k] * (gk + R * t * math.log(act[k]) + ex)
    out.append(g)
    if not pelmo:
        out.append(gem(PURE["and"], p, t) + R * t * math.log(ACTIVITY))
        out.append(gem(PURE["ky"], p, t) + R * t * LOGCONV * FIXEDLNA)
    return out


def volumes(p, t):
    out = []
    prop = [1 - XGT, XGT]
    out.append(sum(prop[k] * (gem(GARNET[em], p + 0.05, t) - gem(GARNET[em], p, t)) / 0.05
                   for k, em in enumerate(["py", "alm"])))
    prop = [1 - XSP - ZSP, XSP, ZSP]
    v = 0.0
    for k, em in enumerate(["py", "alm", "gr"]):
        vk = (gem(GARNET[em], p + 0.05, t) - gem(GARNET[em], p, t)) / 0.05
        ex = -sum(q(k, i, j, prop) * f32(c) for i, j, a, b, c in WTERMS)
        v += prop[k] * (vk + ex)
    out.append(v)
    for name in ("and", "ky"):
        out.append((gem(PURE[name], p + 0.05, t) - gem(PURE[name], p, t)) / 0.05)
    return out


def entropies(p, t):
    out = []
    prop = [1 - XGT, XGT]
    act = [math.exp(3 * math.log(1 - XGT)), math.exp(3 * math.log(XGT))]
    out.append(sum(prop[k] * (gem(GARNET[em], p, t) - gem(GARNET[em], p, t + 1) - R * math.log(act[k]))
                   for k, em in enumerate(["py", "alm"])))
    prop = [1 - XSP - ZSP, XSP, ZSP]
    s = 0.0
    for k, em in enumerate(["py", "alm", "gr"]):
        sk = gem(GARNET[em], p, t) - gem(GARNET[em], p, t + 1)
        mix = -R * math.log(prop[k]) + sum(q(k, i, j, prop) * f32(b) for i, j, a, b, c in WTERMS)
        s += prop[k] * (sk + mix)
    out.append(s)
    for name in ("and", "ky"):
        out.append(gem(PURE[name], p, t) - gem(PURE[name], p, t + 1))
    return out


# Sizes of the asymmetric garnet: (a, b, c) of py, alm, gr.
SIZES = [(1.0, 0.0, 0.0), (2.0, 0.0005, 0.0), (3.0, 0.0, 0.02)]


def vanlaar_excess(p, t):
    """Excess G of one mole of the asymmetric garnet at (XSP, ZSP)."""
    prop = [1 - XSP - ZSP, XSP, ZSP]
    alpha = [f32(a) + f32(b) * t + f32(c) * p for a, b, c in SIZES]
    total = sum(al * pk for al, pk in zip(alpha, prop))
    phi = [al * pk / total for al, pk in zip(alpha, prop)]
    return sum(phi[i] * phi[j] * 2 * (f32(a) + f32(b) * t + f32(c) * p) * total / (alpha[i] + alpha[j])
               for i, j, a, b, c in WTERMS)


def asymmetric(p, t):
    """G, V and S of the asymmetric garnet: end-member part as in the
    symmetric phase (forward differences for V and S), ideal mixing, and the
    whole-phase excess."""
    prop = [1 - XSP - ZSP, XSP, ZSP]
    names = ["py", "alm", "gr"]
    g = sum(prop[k] * (gem(GARNET[em], p, t) + R * t * math.log(prop[k])) for k, em in enumerate(names))
    g += vanlaar_excess(p, t)
    h = 1e-4
    v = sum(prop[k] * (gem(GARNET[em], p + 0.05, t) - gem(GARNET[em], p, t)) / 0.05 for k, em in enumerate(names))
    v += (vanlaar_excess(p + h, t) - vanlaar_excess(p - h, t)) / (2 * h)
    s = sum(prop[k] * (gem(GARNET[em], p, t) - gem(GARNET[em], p, t + 1) - R * math.log(prop[k]))
            for k, em in enumerate(names))
    s -= (vanlaar_excess(p, t + h) - vanlaar_excess(p, t - h)) / (2 * h)
    return [g, v, s]


def show(label, values):
    print(label + " = {" + ", ".join("%.15g" % v for v in values) + "};")


if __name__ == "__main__":
    print("// P = %g kbar, T = %g K; phases gt, sp, and, ky" % (P, T))
    show("G", phases(P, T))
    show("Gpelmo", phases(P, T, pelmo=True))
    show("V", volumes(P, T))
    show("S", entropies(P, T))
    show("Asymmetric G, V, S", asymmetric(P, T))
    print("Valm = %.15g;" % ((gem(GARNET["alm"], P + 0.05, T) - gem(GARNET["alm"], P, T)) / 0.05))
