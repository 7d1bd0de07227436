#!/usr/bin/env python3
"""Thermodynamic data and enthalpy covariances of end-members made from
dataset end-members, computed from the formulas alone; the values printed are
the ones tests/unit/dataset/makeem_test.cpp and extractem_test.cpp hold.

A made end-member sum_i c_i x constituent_i (c_i = n_i/d, stored single):
H, S, V and the heat-capacity terms are sum c_i x value (single products,
double sums, stored single); a constituent's Landau term with Smax > 0 adds
c_i Smax Tc Q (1 - Q^2/3), c_i Smax Q and c_i Vmax Q with Q = sqrt(1 - 298.15/Tc);
alpha0 = sum w_i alpha0_i / V and K0 = V / sum w_i / K0_i with w_i = c_i V_i,
unless there is one constituent or the last coefficient is 0 (then the last
constituent's six values); DQF a, b, c add to H, -S, V afterwards. A direct
end-member whose Landau term is switched off gets the same fold with c = 1.
Covariances: c^T Cov c between made end-members, Cov c against direct ones,
single products summed in double.
"""
import math
import struct


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def fold(c, tc, smax, vmax, td):
    q = math.sqrt(1.0 - 298.15 / tc)
    td[0] = f32(td[0] + c * smax * tc * q * (1.0 - q * q / 3.0))
    td[1] = f32(td[1] + c * smax * q)
    td[2] = f32(td[2] + c * vmax * q)


def made(names, coefs, div, td, landau, aq, dqf=(0, 0, 0), three=False):
    """names: positions (0-based) of the constituents; coefs: integers n_i."""
    c = [f32(n / div) for n in coefs]
    out = [0.0] * 13
    for par in range(7):
        out[par] = f32(sum(f32(ci * td[p][par]) for ci, p in zip(c, names)))
    for ci, p in zip(c, names):
        tc, smax, vmax = landau[p]
        if smax > 0:
            fold(ci, tc, smax, vmax, out)
    first, last = td[names[0]], td[names[-1]]
    if len(names) == 1 or coefs[-1] == 0:
        out[7:13] = last[7:13]
    else:
        v = out[2]
        a = 0.0
        b = 0.0
        for ci, p in zip(c, names):
            w = f32(ci * td[p][2])
            a += w * td[p][7]
            if td[p][10] != 0:
                b += w / td[p][10]
        out[7] = 0.0 if v == 0 else f32(a / v)
        out[8], out[9] = (first[8], first[9]) if three else (10.0, 0.0)
        out[10] = 0.0 if b == 0 else f32(v / b)
        out[11], out[12] = first[11], first[12]
    out[0] = f32(out[0] + f32(dqf[0]))
    out[1] = f32(out[1] - f32(dqf[1]))
    out[2] = f32(out[2] + f32(dqf[2]))
    q = 0.0
    for ci, p in zip(c, names):
        q = f32(q + f32(ci * aq[p]))
    return out, q, c


def direct(p, td, landau, keep, dqf=(0, 0, 0)):
    out = list(td[p])
    out[0] = f32(out[0] + f32(dqf[0]))
    out[1] = f32(out[1] - f32(dqf[1]))
    out[2] = f32(out[2] + f32(dqf[2]))
    tc, smax, vmax = landau[p]
    if not keep and smax > 0:
        fold(1.0, tc, smax, vmax, out)
    return out


def covariances(ems, cov):
    """ems: per end-member in record order either ('d', position) or
    ('m', [positions], [single coefficients]). Returns the rows."""
    n = len(ems)
    rows = [[0.0] * n for _ in range(n)]
    for e, em in enumerate(ems):
        if em[0] == "d":
            for f, other in enumerate(ems):
                if other[0] == "d":
                    rows[e][f] = cov[em[1]][other[1]]
            continue
        _, pe, ce = em
        for f, other in enumerate(ems):
            if other[0] == "d":
                s = sum(f32(cov[other[1]][pj] * cj) for pj, cj in zip(pe, ce))
            else:
                _, pf, cf = other
                s = sum(f32(f32(bi * cov[qa][pj]) * cj)
                        for qa, bi in zip(pf, cf) for pj, cj in zip(pe, ce))
            rows[e][f] = f32(s)
    for e, em in enumerate(ems):
        if em[0] == "d":
            for f, other in enumerate(ems):
                if other[0] == "m":
                    rows[e][f] = rows[f][e]
    return rows


def show(name, values):
    print("  %-6s {%s}" % (name, ", ".join("%.9g" % v for v in values)))


def unit_fixture():
    f = lambda row: [f32(v) for v in row]
    # Name order: a, l, l, b, w.
    a = f([-1000, 0.1, 4.0, 0.2, 1e-5, -500, -1.5, 3e-5, 1e-8, 0.5, 1000, 4, -0.15])
    l = f([-900, 0.04, 2.3, 0.11, -5e-6, 0, -1.1, 6.5e-6, 10, 0, 750, 4, -0.1125])
    b = f([-2000, 0.2, 2.0, 0.3, 2e-5, -800, -2.0, 6e-5, 10, 0, 500, 5, -0.075])
    w = f([-500, 0.05, 1.5, 0.05, 1e-4, 100, 0, 2e-5, 5, 1e-9, 200, 6, -0.03])
    td = [a, l, l, b, w]
    landau = [(0, -1, -1), (f32(596.3), f32(0.01), f32(0.1)), (f32(596.3), f32(0.01), f32(0.1)),
              (0, -1, -1), (0, -1, -1)]
    aq = [0, 0, 0, 0, f32(0.4)]
    upper = {(0, 0): 1.0, (0, 1): 0.1, (0, 2): 0.1, (0, 3): 0.2, (0, 4): 0.05,
             (1, 1): 0.5, (1, 2): 0.5, (1, 3): 0.02, (1, 4): 0.03,
             (2, 2): 0.5, (2, 3): 0.02, (2, 4): 0.03,
             (3, 3): 2.0, (3, 4): 0.3, (4, 4): 0.8}
    cov = [[f32(upper[(min(i, j), max(i, j))]) for j in range(5)] for i in range(5)]
    for three in (False, True):
        print("unit fixture, three expansion terms %s" % three)
        e1 = direct(0, td, landau, True, (1, 0.002, 0.01))
        e2, q2, c2 = made([0, 3], [1, 1], 2, td, landau, aq, (0, 0, 0.01), three)
        e3 = direct(1, td, landau, False)
        e4 = direct(2, td, landau, True)
        e5, q5, c5 = made([0, 3], [1, 0], 2, td, landau, aq, three=three)
        e6, q6, c6 = made([1, 4], [1, 1], 2, td, landau, aq, three=three)
        for name, v in (("e1", e1), ("e2", e2), ("e3", e3), ("e4", e4), ("e5", e5), ("e6", e6)):
            show(name, v)
        print("  aqueous terms e2 %.9g e5 %.9g e6 %.9g" % (q2, q5, q6))
    rows = covariances([("d", 0), ("m", [0, 3], c2), ("d", 1), ("d", 2), ("m", [0, 3], c5),
                        ("m", [1, 4], c6)], cov)
    print("unit fixture covariances in record order")
    for e, r in enumerate(rows):
        show("row%d" % (e + 1), r)


def garnet_fixture():
    # Dataset order q, py, gr, ky, fo, fa; name order py, gr, q, ky, fa, fo.
    var = {"q": 0.09, "py": 1.0, "gr": 1.2, "ky": 0.49, "fo": 0.36, "fa": 0.64}
    off = {("py", "fo"): 0.3, ("py", "fa"): 0.1, ("fo", "fa"): 0.2, ("q", "ky"): 0.05}
    names = ["py", "gr", "q", "ky", "fa", "fo"]

    def c(x, y):
        if x == y:
            return f32(var[x])
        return f32(off.get((x, y), off.get((y, x), 0.0)))

    cov = [[c(x, y) for y in names] for x in names]
    alm = ("m", [0, 4, 5], [f32(2 / 2), f32(3 / 2), f32(-3 / 2)])
    rows = covariances([("d", 0), alm, ("d", 1), ("d", 2), ("d", 3)], cov)
    records = ["py", "alm", "gr", "q", "ky"]
    keep = [0, 1, 3, 4]  # gr is excluded
    print("garnet run: covariances in phase order py, alm, q, ky")
    for e in keep:
        show(records[e], [rows[e][f] for f in keep])


if __name__ == "__main__":
    unit_fixture()
    garnet_fixture()
