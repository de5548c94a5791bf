#!/usr/bin/python3
# SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
# An independent growth of the demo tree, in double precision, with Python's own Mersenne Twister
# put in the state a 32-bit std::mt19937 seeded with the seed has.
#
#   /usr/bin/python3 plant_reference.py SEED MAX_DEPTH LAST_DEPTH_GROW
#
# Prints one line per branch, in growth order (a branch, then its children's subtrees oldest
# first): depth, origin x y z, direction x y z, length.
import math
import random
import sys

import numpy

seed, max_depth, last_depth_grow = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])

state = [seed & 0xFFFFFFFF]
for i in range(1, 624):
    state.append((1812433253 * (state[-1] ^ (state[-1] >> 30)) + i) & 0xFFFFFFFF)
engine = random.Random()
engine.setstate((3, tuple(state + [624]), None))


def draw():
    return float(numpy.float32(engine.getrandbits(32)) / numpy.float32(2.0**32))


def add(a, b):
    return [a[i] + b[i] for i in range(3)]


def scale(a, s):
    return [a[i] * s for i in range(3)]


def sub(a, b):
    return [a[i] - b[i] for i in range(3)]


def norm(a):
    return math.sqrt(sum(x * x for x in a))


def normalize(a):
    n = norm(a)
    return [x / n for x in a]


def rotation_between_up_and(t):
    # cos I + [v]x + v v^T / (1 + cos), v = up x t
    v = [t[2], 0.0, -t[0]]
    c = t[1]
    k = 1.0 / (1.0 + c)
    cross = [[0.0, -v[2], v[1]], [v[2], 0.0, -v[0]], [-v[1], v[0], 0.0]]
    return [[(c if r == col else 0.0) + cross[r][col] + v[r] * v[col] * k for col in range(3)] for r in range(3)]


def apply(m, b):
    return [sum(m[r][col] * b[col] for col in range(3)) for r in range(3)]


class Branch:
    def __init__(self, parent):
        self.parent = parent
        self.depth = 0 if parent is None else parent.depth + 1
        self.children = []
        self.ring_segments = 10
        self.position = 0.0
        self.origin = [0.0, 0.0, 0.0]
        self.samples = []
        self.radius = 0.2
        self.direction = None

    def length(self):
        return sum(norm(sub(self.samples[i + 1], self.samples[i])) for i in range(len(self.samples) - 1))

    def segment_direction(self, i):
        if i + 1 < len(self.samples):
            return normalize(sub(self.samples[i + 1], self.samples[i]))
        return normalize(sub(self.samples[i], self.samples[i - 1]))

    def tangent_at(self, x):
        total = 0.0
        for i in range(len(self.samples) - 1):
            total += norm(sub(self.samples[i + 1], self.samples[i]))
            if x <= total:
                return self.segment_direction(i)
        return [0.0, 0.0, 0.0]

    def point_at(self, x):
        before = 0.0
        for i in range(len(self.samples) - 1):
            length = norm(sub(self.samples[i + 1], self.samples[i]))
            if x <= before + length:
                return add(self.samples[i], scale(self.segment_direction(i), x - before))
            before += length
        return None


def build_curve(branch, d):
    branch.direction = d
    radius = 0.2 if branch.parent is None else branch.parent.radius * 0.5 * 2.0 ** (-branch.position / 5.0)
    grow = last_depth_grow if branch.depth == max_depth - 1 else 1.0
    step = 15.0 * radius * grow
    points = []
    p = [0.0, 0.0, 0.0]
    for i in range(4):
        if i == 3:
            p = add(p, [0.0, 0.1, 0.0])
        points.append(p)
        p = add(p, scale(d, step))
        d = normalize(add(d, [0.02, -0.05, 0.01]))
    per_segment = 2 if branch.parent is None else 1
    samples = []
    for k in range(3):
        for j in range(per_segment):
            t = j / per_segment
            samples.append(add(scale(points[k], 1.0 - t), scale(points[k + 1], t)))
    samples.append(points[3])
    branch.radius = radius
    branch.samples = samples


def spawn_children(branch, start):
    length = branch.length()
    x = start
    while x < length:
        child = Branch(branch)
        branch.children.append(child)
        point = branch.point_at(x)
        child.origin = [math.nan] * 3 if point is None or math.isnan(branch.origin[0]) else add(branch.origin, point)
        child.position = x
        child.ring_segments = max(branch.ring_segments - 4, 5)
        tangent = branch.tangent_at(x)
        ratio = 0.2 / branch.radius
        r1 = draw()
        theta = 0.6 * math.pi - (r1 * 0.4 * math.pi) * ratio
        r2 = draw()
        phi = r2 * 0.4 * math.pi * 2.0 * math.pi
        local = [math.sin(phi) * math.sin(theta), math.cos(theta), -math.cos(phi) * math.sin(theta)]
        build_curve(child, apply(rotation_between_up_and(tangent), local))
        if child.depth < max_depth - 1:
            spawn_children(child, 0.1 * child.length())
        x += 1.0


root = Branch(None)
build_curve(root, [0.0, 1.0, 0.0])
if 0 < max_depth - 1:
    spawn_children(root, 1.5)


def output(branch):
    values = branch.origin + branch.direction + [branch.length()]
    print(branch.depth, " ".join(repr(v) for v in values))
    for child in branch.children:
        output(child)


output(root)
