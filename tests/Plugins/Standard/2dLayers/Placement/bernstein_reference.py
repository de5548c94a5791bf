# The tensor-product Bernstein sum of a control grid, with scipy's binomial coefficients.
# Input file: "nH nV", then nH * nV lines "x y" (row by row), then "N", then N lines "u v".
# Output: N lines "X Y".
import sys
import numpy as np
from scipy.special import comb

with open(sys.argv[1]) as f:
    values = f.read().split()
nH, nV = int(values[0]), int(values[1])
grid = np.array([float(v) for v in values[2:2 + 2 * nH * nV]]).reshape(nV, nH, 2)
rest = values[2 + 2 * nH * nV:]
n = int(rest[0])
points = np.array([float(v) for v in rest[1:1 + 2 * n]]).reshape(n, 2)


def basis(count, t):
    k = np.arange(count)
    return comb(count - 1, k, exact=False) * t ** k * (1.0 - t) ** (count - 1 - k)


for u, v in points:
    q = np.einsum("r,c,rcd->d", basis(nV, v), basis(nH, u), grid)
    print("%.17g %.17g" % (q[0], q[1]))
