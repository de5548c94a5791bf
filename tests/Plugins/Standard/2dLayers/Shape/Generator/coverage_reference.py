# SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
# Reference coverage for the shape coverage tests: cairo's antialiased fill (Debian's python3-cairo)
# of an outline given in pixels, one command a line: "M x y", "L x y", "Q cx cy x y",
# "C c1x c1y c2x c2y x y", "Z", or an exact ellipse "E cx cy rx ry".
#   /usr/bin/python3 coverage_reference.py OUTLINE WIDTH HEIGHT  -> HEIGHT lines of WIDTH coverages in [0, 1]
import sys

import cairo


def main():
    width, height = int(sys.argv[2]), int(sys.argv[3])
    surface = cairo.ImageSurface(cairo.FORMAT_A8, width, height)
    context = cairo.Context(surface)
    context.set_antialias(cairo.ANTIALIAS_GRAY)
    context.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    last = (0.0, 0.0)
    for line in open(sys.argv[1]):
        op, *v = line.split()
        v = [float(x) for x in v]
        if op == "M":
            context.move_to(*v)
        elif op == "L":
            context.line_to(*v)
        elif op == "Q":
            c, e = v[0:2], v[2:4]
            context.curve_to(last[0] + 2.0 / 3.0 * (c[0] - last[0]), last[1] + 2.0 / 3.0 * (c[1] - last[1]),
                             e[0] + 2.0 / 3.0 * (c[0] - e[0]), e[1] + 2.0 / 3.0 * (c[1] - e[1]), e[0], e[1])
        elif op == "C":
            context.curve_to(*v)
        elif op == "E":
            context.save()
            context.translate(v[0], v[1])
            context.scale(v[2], v[3])
            context.arc(0.0, 0.0, 1.0, 0.0, 6.283185307179586)
            context.restore()
        elif op == "Z":
            context.close_path()
        if len(v) >= 2 and op != "E":
            last = (v[-2], v[-1])
    context.fill()
    surface.flush()
    stride, data = surface.get_stride(), surface.get_data()
    for y in range(height):
        print(" ".join("%.5f" % (data[y * stride + x] / 255.0) for x in range(width)))


main()
