#!/usr/bin/env python3
"""Reference values for the bulk-composition tests (tests/unit/choices/bulk_test.cpp
and tests/unit/choices/bulkfromphases_test.cpp).

Amounts scaled to 100 (the sum in double precision, each product in single),
mixtures of end-members and phases (each entry scaled to a sum of 1 first, the
mixing in single precision), the automatic fluid of 120 beside the 100 of the
given components, the compositions of a line and its table, and the masses of
compositions from the molar masses of the oxides or, for components named
after their elements, of the elements. Standard library only; run by hand:

    python3 tests/reference/bulk_compositions.py
"""
import struct


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


# Oxide, element, molar mass of the oxide, cations and oxygens per formula.
TABLE = {
    "SiO2": ("Si", 60.08, 1, 2),
    "Al2O3": ("Al", 101.96, 2, 3),
    "FeO": ("Fe", 71.85, 1, 1),
    "MgO": ("Mg", 40.30, 1, 1),
    "CaO": ("Ca", 56.08, 1, 1),
    "H2O": ("H", 18.015, 2, 1),
}


def scale100(amounts):
    amounts = [f32(a) for a in amounts]
    total = sum(amounts)
    return [f32(f32(a * f32(100.0)) / total) for a in amounts]


def scale1(amounts):
    amounts = [f32(a) for a in amounts]
    total = sum(amounts)
    return [f32(a / total) for a in amounts]


def mix(entries, proportions):
    entries = [scale1(e) for e in entries]
    result = [f32(0.0)] * len(entries[0])
    for p, e in zip(proportions, entries):
        result = [f32(r + f32(f32(p) * x)) for r, x in zip(result, e)]
    return scale100(result)


def molar_mass(name):
    for oxide, (element, molwt, metals, oxygens) in TABLE.items():
        if name == oxide:
            return f32(molwt)
    for oxide, (element, molwt, metals, oxygens) in TABLE.items():
        if name == element:
            return f32(f32(f32(molwt) - f32(16.0 * oxygens)) / f32(metals))
    return None


def mass(names, amounts):
    total = f32(0.0)
    for name, a in zip(names, amounts):
        m = molar_mass(name)
        if m is None:
            return 0.0
        total = f32(total + f32(f32(f32(a) * m) / f32(100.0)))
    return total


def show(title, values):
    print(title + ": " + ", ".join(repr(v) for v in values))


# The fluid added automatically: H2O first among H2O, SiO2, Al2O3, MgO, FeO;
# 50, 20, 15 and 15 given for the other four.
given = scale100([50, 20, 15, 15])
with_fluid = [120.0] + given
show("automatic fluid Comp1", [a * 100.0 / 220.0 for a in with_fluid])

# A line from 1, 1 to 1, 3 over SiO2 and MgO with the H2O fluid first.
for point in ([1, 1], [1, 3]):
    show("automatic fluid line", [a * 100.0 / 220.0 for a in [120.0] + scale100(point)])

# The same with CO2 the fluid, third of SiO2, MgO, CO2, CaO; 30, 30, 40 given.
given = scale100([30, 30, 40])
with_fluid = given[:2] + [120.0] + given[2:]
show("automatic CO2 Comp1", [a * 100.0 / 220.0 for a in with_fluid])

# Amounts that do not sum to 100: 1, 2, 4.
show("scaled 1 2 4", scale100([1, 2, 4]))

# End-members over SiO2, MgO: 1 MgO + 1 SiO2 and 2 MgO + 1 SiO2, 1 and 1.
show("en + fo mixture", mix([[1, 1], [1, 2]], [1, 1]))
# The second alone.
show("fo alone", mix([[1, 2]], [1]))
# The first named twice, with proportions 1, 2 and 1.
show("en twice + fo", mix([[1, 1], [1, 1], [1, 2]], [1, 2, 1]))

# A garnet over SiO2, Al2O3, FeO, MgO at x = 0.25 (py: 3 MgO, 1 Al2O3, 3 SiO2;
# alm: 3 FeO, 1 Al2O3, 3 SiO2; p(py) = 1 - x, p(alm) = x) with quartz, 1 and 1.
x = 0.25
garnet = [f32((1 - x) * 3 + x * 3), f32((1 - x) * 1 + x * 1), f32(x * 3), f32((1 - x) * 3)]
show("garnet at 0.25", garnet)
show("garnet + quartz", mix([garnet, [1, 0, 0, 0]], [1, 1]))

# Masses: SiO2, Al2O3, MgO at 40, 30, 30, and the same named after elements.
show("mass oxides", [mass(["SiO2", "Al2O3", "MgO"], [40, 30, 30])])
show("mass elements", [mass(["Si", "Al", "Mg"], [40, 30, 30])])
show("mass line first", [mass(["SiO2", "Al2O3", "MgO"], [50, 25, 25])])
show("mass line second", [mass(["SiO2", "Al2O3", "MgO"], [20, 30, 50])])

# A line from 40, 30, 30 to 20, 50, 30 in 23 increments: step 5, columns 1, 6,
# 11, 16, 21 and 24; the places and amounts as the table shows them.
first, second = [40, 30, 30], [20, 50, 30]
ncomp, step = 24, 5
shown = [0, 5, 10, 15, 20]
print("table prop: " + "".join("%6.3f" % f32(k / (ncomp - 1)) for k in shown) + "%6.3f" % 1.0)
for a, b in zip(first, second):
    row = [f32((1 - k / (ncomp - 1)) * a + (k / (ncomp - 1)) * b) for k in shown] + [b]
    print("table row: " + "".join("%6.2f" % v for v in row))

# The script's line 50, 30, 20 to 20, 30, 50: one composition at 0.3, and the
# part from 0.2 to 0.6.
first, second = [50, 30, 20], [20, 30, 50]
show("at 0.3", [f32(0.7 * a + 0.3 * b) for a, b in zip(first, second)])
p1, p2 = f32(0.2), f32(0.6)
show("part Comp1", [(1 - p1) * a + p1 * b for a, b in zip(first, second)])
show("part Comp2", [(1 - p2) * a + p2 * b for a, b in zip(first, second)])
