# SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
# Median number of evaluations Debian's python3-cmaes needs to reach a fitness below 1e-10.
# Arguments: seeds, then "function:dimension:start:spread:lambda" per problem; one line per problem
# is printed: "function dimension median".
import sys

import numpy as np
from cmaes import CMA

TARGET = 1e-10
BUDGET = 200000
FAILED = 1e9


def sphere(x):
    return float(np.sum(x * x))


def ellipsoid(x):
    n = len(x)
    scales = 1e4 ** (np.arange(n) / (n - 1)) if n > 1 else np.ones(1)
    return float(np.sum(scales * x * x))


def rosenbrock(x):
    return float(np.sum(100.0 * (x[1:] - x[:-1] ** 2) ** 2 + (1.0 - x[:-1]) ** 2))


FUNCTIONS = {"sphere": sphere, "ellipsoid": ellipsoid, "rosenbrock": rosenbrock}


def evaluations(f, n, start, spread, lam, seed):
    optimizer = CMA(mean=np.full(n, start), sigma=spread, population_size=lam, seed=seed)
    count = 0
    while count < BUDGET:
        solutions = []
        best = np.inf
        for _ in range(optimizer.population_size):
            x = optimizer.ask()
            value = f(x)
            best = min(best, value)
            solutions.append((x, value))
        count += len(solutions)
        optimizer.tell(solutions)
        if best < TARGET:
            return count
    return FAILED


def main():
    seeds = int(sys.argv[1])
    for problem in sys.argv[2:]:
        name, n, start, spread, lam = problem.split(":")
        counts = [evaluations(FUNCTIONS[name], int(n), float(start), float(spread), int(lam), seed + 1) for seed in range(seeds)]
        print(name, n, float(np.median(counts)), flush=True)


main()
