# SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
# Reference glyph data for the text shape tests, read from the font file by fontTools and
# filled by cairo (Debian's python3-fonttools and python3-cairo):
#   /usr/bin/python3 glyph_reference.py FONT info CHARS          -> "capHeight N" (H's height without OS/2 cap height) then "CHAR contours" per glyph
#   /usr/bin/python3 glyph_reference.py FONT area SCALE CHARS    -> "CHAR area" per glyph, in pixels² at SCALE pixels per font unit
import sys

import cairo
from fontTools.pens.basePen import BasePen
from fontTools.pens.recordingPen import RecordingPen
from fontTools.ttLib import TTFont


class CairoPen(BasePen):
    """Draws a glyph outline into a cairo context, y pointing down, scaled and moved."""

    def __init__(self, glyphSet, context, scale, dx, dy):
        super().__init__(glyphSet)
        self.context, self.scale, self.dx, self.dy = context, scale, dx, dy
        self.last = (0.0, 0.0)

    def map(self, p):
        return (self.dx + p[0] * self.scale, self.dy - p[1] * self.scale)

    def _moveTo(self, p):
        self.context.move_to(*self.map(p))
        self.last = p

    def _lineTo(self, p):
        self.context.line_to(*self.map(p))
        self.last = p

    def _curveToOne(self, p1, p2, p3):
        self.context.curve_to(*self.map(p1), *self.map(p2), *self.map(p3))
        self.last = p3

    def _qCurveToOne(self, p1, p2):
        p0 = self.last
        c1 = (p0[0] + 2.0 / 3.0 * (p1[0] - p0[0]), p0[1] + 2.0 / 3.0 * (p1[1] - p0[1]))
        c2 = (p2[0] + 2.0 / 3.0 * (p1[0] - p2[0]), p2[1] + 2.0 / 3.0 * (p1[1] - p2[1]))
        self._curveToOne(c1, c2, p2)

    def _closePath(self):
        self.context.close_path()


def glyphOf(font, char):
    return font.getBestCmap()[ord(char)]


def main():
    font = TTFont(sys.argv[1])
    glyphs = font.getGlyphSet()
    if sys.argv[2] == "info":
        # Fonts of an OS/2 table before version 2 (DejaVu's) give no cap height: H's height is it.
        capHeight = getattr(font["OS/2"], "sCapHeight", 0)
        if not capHeight:
            h = font["glyf"][glyphOf(font, "H")]
            h.recalcBounds(font["glyf"])
            capHeight = h.yMax - h.yMin
        print("capHeight", capHeight)
        for char in sys.argv[3]:
            pen = RecordingPen()
            glyphs[glyphOf(font, char)].draw(pen)
            print(char, sum(1 for op, _ in pen.value if op in ("closePath", "endPath")))
        return
    scale = float(sys.argv[3])
    glyf = font["glyf"]
    for char in sys.argv[4]:
        name = glyphOf(font, char)
        g = glyf[name]
        g.recalcBounds(glyf)
        margin = 4
        width = int((g.xMax - g.xMin) * scale) + 2 * margin
        height = int((g.yMax - g.yMin) * scale) + 2 * margin
        surface = cairo.ImageSurface(cairo.FORMAT_A8, width, height)
        context = cairo.Context(surface)
        context.set_antialias(cairo.ANTIALIAS_GRAY)
        context.set_fill_rule(cairo.FILL_RULE_WINDING)
        glyphs[name].draw(CairoPen(glyphs, context, scale, margin - g.xMin * scale, margin + g.yMax * scale))
        context.fill()
        surface.flush()
        stride = surface.get_stride()
        data = surface.get_data()
        total = sum(data[y * stride + x] for y in range(height) for x in range(width))
        print(char, total / 255.0)


main()
