#!/usr/bin/env python3
"""Uncertainties and chemical potentials at a solved point, from the balance
of the reaction itself.

1. ky = and at T = 873 K, ky in an ideal one-site solution (ky, q) held at
   x = 0.3 (a(ky) = 0.7, a(q) = 0.3), linear end-members G = H - T S + P V.
   With enthalpy variances on the diagonal only, sd(P) = sqrt(nu' Cov nu)/|dV|.
   The chemical potentials of Al2O3 and SiO2 solve sum_j n_ij mu_j =
   G_i + RT ln a_i for the phases present (q and ky of the solution).
2. Two solved variables, two reactions, two end-members: Jacobian J, reaction
   matrix R, enthalpy covariance Cov; the sensitivities s = -J^-1 R give the
   covariance of the variables s Cov s'.
3. The same with the second equation dropped (J = [[2]]): the second solved
   variable has no row of sensitivities, so its variance is 0 (no sd).
"""
import math
import struct


def single(v):
    return struct.unpack("f", struct.pack("f", v))[0]


R = 0.0083144
ky = tuple(map(single, (-2593.11, 0.0835, 4.414)))
q = tuple(map(single, (-910.84, 0.0415, 2.2688)))
andal = tuple(map(single, (-2588.75, 0.0927, 5.153)))
x = single(0.3)
var_ky, var_q, var_and = single(0.64), single(0.25), single(0.36)
t = 873.0
dh, ds, dv = (andal[i] - ky[i] for i in range(3))
p = -(dh - t * ds - R * t * math.log(1 - x)) / dv
print(f"P = {p:.6f} kbar")
print(f"sd(P) = {math.sqrt(var_ky + var_and) / abs(dv):.6f} kbar")


def g(e):
    return e[0] - t * e[1] + p * e[2]


mu_sio2 = g(q) + R * t * math.log(x)
mu_al2o3 = g(ky) + R * t * math.log(1 - x) - mu_sio2
print(f"mu(Al2O3) = {mu_al2o3:.4f} kJ, mu(SiO2) = {mu_sio2:.4f} kJ")
print(f"check with and: {g(andal) - mu_al2o3 - mu_sio2:.2e}")

# 2.
J = [[2.0, 1.0], [0.0, 4.0]]
Rm = [[1.0, 0.0], [0.0, 1.0]]
Cov = [[4.0, 2.0], [2.0, 16.0]]
det = J[0][0] * J[1][1] - J[0][1] * J[1][0]
Ji = [[J[1][1] / det, -J[0][1] / det], [-J[1][0] / det, J[0][0] / det]]
s = [[-sum(Ji[a][k] * Rm[k][c] for k in range(2)) for c in range(2)] for a in range(2)]
covx = [[sum(Cov[k][l] * s[a][k] * s[b][l] for k in range(2) for l in range(2)) for b in range(2)] for a in range(2)]
print("covx =", covx)
print(f"sd = {math.sqrt(covx[0][0]):.6f}, {math.sqrt(covx[1][1]):.6f}; "
      f"corr = {single(covx[0][1] / math.sqrt(covx[0][0] * covx[1][1])):.6f}")

# 3.
s1 = [-Rm[0][c] / J[0][0] for c in range(2)]
s2 = [0.0, 0.0]
v1 = sum(Cov[k][l] * s1[k] * s1[l] for k in range(2) for l in range(2))
v2 = sum(Cov[k][l] * s2[k] * s2[l] for k in range(2) for l in range(2))
c12 = sum(Cov[k][l] * s1[k] * s2[l] for k in range(2) for l in range(2))
print(f"one equation: sd = {math.sqrt(v1):.6f}, variance of the second = {v2}, covariance = {c12}")
