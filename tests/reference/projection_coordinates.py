"""Projected coordinates of the menu1-projection transcript.

The plane's apices are the four components H2O, CO2, SiO2, CaO themselves, so
a composition c is the combination sum_i c_i apex_i; the coordinates are the
apex coefficients over the sum of the free apices' coefficients (|s| for a
phase, s for a bulk composition, whose column is the composition in percent),
and the projected column's own coefficient is -1 over the same.
"""

def coordinates(comp, signed):
    s = sum(comp)
    d = s if signed else abs(s)
    return [x / d for x in comp] + [-1 / d]


print("cc", " ".join(f"{x:.3f}" for x in coordinates([0, 1, 0, 1], False)))
print("fluid", " ".join(f"{x:.3f}" for x in coordinates([0.5, 0.5, 0, 0], False)))
print("bulk 3", " ".join(f"{x:.3f}" for x in coordinates([10, 12.5, 40, 37.5], True)))
