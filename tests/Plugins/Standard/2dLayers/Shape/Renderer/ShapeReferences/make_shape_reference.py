# SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
# Makes StarAndCubic.png, the reference of the shape renderer's picture test: an 8-point star and a
# closed cubic path on a 512 x 512 transparent picture, each filled grey (0.5, 0.5, 0.5, 1) and
# then stroked white with a width of 10 and round joins, antialiased, by cairo.
#   /usr/bin/python3 make_shape_reference.py
import math
import os

import cairo

SIZE = 512


def star(context, centre, radius, inner, points):
    """The star generator's outline: vertex 0 on top, inner vertices at inner x radius."""
    count = 2 * points
    for i in range(count):
        t = math.pi / 2 - i * 2 * math.pi / count
        r = radius if i % 2 == 0 else inner * radius
        # Local y points up, picture rows down.
        p = (centre[0] + r * math.cos(t), centre[1] - r * math.sin(t))
        if i == 0:
            context.move_to(*p)
        else:
            context.line_to(*p)
    context.close_path()


# The cubic path in normalised picture coordinates: a start point, then (control, control, end).
# The controls on either side of each joint are mirrored, so that the path generator's tangents,
# linked or not, give the same outline.
CUBIC_START = (0.62, 0.22)
CUBIC_SECTIONS = [
    ((0.8, 0.08), (0.98, 0.3), (0.9, 0.55)),
    ((0.82, 0.8), (0.76, 0.92), (0.64, 0.86)),
    ((0.52, 0.8), (0.44, 0.36), (0.62, 0.22)),
]


def cubic(context):
    def px(p):
        return (p[0] * SIZE, p[1] * SIZE)

    context.move_to(*px(CUBIC_START))
    for c1, c2, end in CUBIC_SECTIONS:
        context.curve_to(*px(c1), *px(c2), *px(end))
    context.close_path()


surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, SIZE, SIZE)
context = cairo.Context(surface)
context.set_antialias(cairo.ANTIALIAS_GRAY)
context.set_line_width(10.0)
context.set_line_join(cairo.LINE_JOIN_ROUND)
for outline in (lambda: star(context, (150.0, 256.0), 100.0, 0.5, 8), lambda: cubic(context)):
    outline()
    context.set_source_rgba(0.5, 0.5, 0.5, 1.0)
    context.fill_preserve()
    context.set_source_rgba(1.0, 1.0, 1.0, 1.0)
    context.stroke()
surface.write_to_png(os.path.join(os.path.dirname(os.path.abspath(__file__)), "StarAndCubic.png"))
