#!/usr/bin/env python3
"""Reference values of the virial correction of the fluid equation of state,
for tests/unit/engine/fluideos_test.cpp: the volume and ln phi of the H2O
parameters at 6 kbar and 1000 K, without the correction and with it for a
pressure of 4 kbar past its start. The equation itself is solved by
engine_gem.py beside this script. Standard library only; run by hand when a
formula changes:

    python3 tests/reference/fluid_virial.py

and copy the printed values into the test.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engine_gem as eg  # noqa: E402

P, T = 6.0, 1000.0
A = 1037.2 + 0.53013 * T - 0.00073907 * T ** 2 + 1.7782e-7 * T ** 3
B, C, D, E = 1.465, 0.0019853, -0.08909, 0.080331


def main():
    start = eg.R * T / P + 3 * B
    print('// a(1000 K) %.17g' % A)
    for pv in (0.0, 4.0):
        v, lnphi, _ = eg.findvs(P, T, pv, 100.0, C, D, E, A, B, start)
        print('pv %g: v %.17g lnphi %.17g' % (pv, v, lnphi))


if __name__ == '__main__':
    main()
