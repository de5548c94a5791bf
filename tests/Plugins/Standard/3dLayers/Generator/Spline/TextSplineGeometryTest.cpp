// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Text splines: the anchor and the justification, glyph heights and flattened outlines against the
// font's own metrics and contours read by python3-fonttools, and layouts kept between flattenings.
#include "../../_3dLayersTestSupport.h"

#include "Libraries/Framework/Object/View.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/TextNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/TextSplineGeometry.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace textSplineGeometryTest
{
using layer3dtest::Held;

// Runs a Python script over one font file, parses the printed metrics and contours into
// FontReference, and compares generated text outlines with them. The geometry side goes through
// boxOf or polylinesOf, which both read the subpaths of the last flattening, so a changed variable
// shows only after ensureGenerated. Reference coordinates are in font units and geometry
// coordinates in metres; dividing by ascent minus descent joins the two. Tests that need the
// reference skip when the machine lacks a prerequisite and fail on other errors. The remaining
// tests check anchors, line breaks and layout counts on the geometry alone.
const char* const dejaVuFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Reads argv[1]; prints the cap height and x-height (from the OS/2 table when its version has them,
// else the tops of "H" and "x" in the glyph table) and the hhea ascent and descent, then for
// each character of argv[2] a line "G code xMin yMin xMax yMax contours" (its control box in font
// units) followed by one line per contour: its outline sampled densely, x y pairs, closed.
const char* const fontReference = R"(
import sys
from fontTools.ttLib import TTFont
from fontTools.pens.basePen import BasePen
from fontTools.pens.boundsPen import ControlBoundsPen
font = TTFont(sys.argv[1])
glyphs = font.getGlyphSet()
cmap = font.getBestCmap()
os2 = font['OS/2']
def top(ch):
    bounds = ControlBoundsPen(glyphs)
    glyphs[cmap[ord(ch)]].draw(bounds)
    return bounds.bounds[3]
capHeight = os2.sCapHeight if os2.version >= 2 else top('H')
xHeight = os2.sxHeight if os2.version >= 2 else top('x')
print(capHeight, xHeight, font['hhea'].ascent, font['hhea'].descent)
class Sampler(BasePen):
    def __init__(self, glyphSet):
        BasePen.__init__(self, glyphSet)
        self.contours = []
    def add(self, f, n):
        for i in range(1, n + 1):
            self.contours[-1].append(f(i / n))
    def _moveTo(self, p):
        self.contours.append([p])
    def _lineTo(self, p):
        a = self._getCurrentPoint()
        self.add(lambda t: (a[0] + (p[0] - a[0]) * t, a[1] + (p[1] - a[1]) * t), 64)
    def _qCurveToOne(self, c, p):
        a = self._getCurrentPoint()
        self.add(lambda t: tuple((1 - t) ** 2 * a[k] + 2 * (1 - t) * t * c[k] + t * t * p[k] for k in range(2)), 256)
    def _curveToOne(self, c1, c2, p):
        a = self._getCurrentPoint()
        self.add(lambda t: tuple((1 - t) ** 3 * a[k] + 3 * (1 - t) ** 2 * t * c1[k] + 3 * (1 - t) * t * t * c2[k] + t ** 3 * p[k] for k in range(2)), 256)
    def _closePath(self):
        self._lineTo(self.contours[-1][0])
for ch in sys.argv[2]:
    glyph = glyphs[cmap[ord(ch)]]
    bounds = ControlBoundsPen(glyphs)
    glyph.draw(bounds)
    sampler = Sampler(glyphs)
    glyph.draw(sampler)
    print('G', ord(ch), *bounds.bounds, len(sampler.contours))
    for contour in sampler.contours:
        print(' '.join('%r %r' % p for p in contour))
)";

/** What fonttools reads of DejaVu Sans. */
struct FontReference
{
    // All four are in font units. The descent is negative for a font that reaches below the
    // baseline, which is why the tests form the font height as ascent - descent.
    double capHeight = 0, xHeight = 0, ascent = 0, descent = 0;
    struct Glyph
    {
        // Lower left corner of the control box. That box also encloses off-curve control points,
        // so it can reach beyond the visible outline.
        glm::dvec2 boxMin;
        std::vector<std::vector<glm::dvec2>> contours;
    };
    std::map<juce::juce_wchar, Glyph> glyphs;
};

/** The reference for the characters of text; an error text when it cannot be had, starting with
    "missing" when the machine lacks what it needs. */
juce::String readFontReference (const juce::String& text, FontReference& reference)
{
    // The word "missing" at the start is a contract with the callers: they skip the test on it,
    // and treat every other non-empty text as a failure.
    if (! juce::File (dejaVuFile).existsAsFile() || ! juce::File ("/usr/bin/python3").existsAsFile())
        return "missing fonts-dejavu-core or /usr/bin/python3: run scripts/setup";
    juce::ChildProcess python;
    // With -c, the arguments after the script become sys.argv[1] and sys.argv[2], here the font
    // file and the characters. Passing an array keeps the multi-line script as one argument
    // without quoting.
    if (! python.start (juce::StringArray { "/usr/bin/python3", "-c", fontReference, dejaVuFile, text }))
        return "/usr/bin/python3 does not start";
    // Reading comes before waiting: the contours can be more than a pipe holds, and a script
    // blocked on a full pipe would never finish.
    const auto output = python.readAllProcessOutput();
    python.waitForProcessToFinish (60000);
    // This must precede the exit code check, because a failed import also exits with a non-zero
    // code and would then fail the test instead of skipping it.
    if (output.contains ("No module named 'fontTools'"))
        return "missing python3-fonttools: run scripts/setup";
    if (python.getExitCode() != 0)
        return "the fonttools reference failed:\n" + output;
    auto lines = juce::StringArray::fromLines (output);
    lines.removeEmptyStrings();
    // Dropping the "G" token leaves a glyph head with exactly six numbers: character code, four
    // box values and the contour count.
    auto numbers = [] (const juce::String& line) {
        std::vector<double> values;
        for (const auto& token : juce::StringArray::fromTokens (line, " ", ""))
            if (token.isNotEmpty() && token != "G")
                values.push_back (token.getDoubleValue());
        return values;
    };
    // An index past the end of a StringArray gives an empty string, so empty output yields no
    // numbers and ends in the error below.
    const auto metrics = numbers (lines[0]);
    if (metrics.size() != 4)
        return "unexpected output: " + lines[0];
    reference.capHeight = metrics[0];
    reference.xHeight = metrics[1];
    reference.ascent = metrics[2];
    reference.descent = metrics[3];
    // The loop header has no increment because the body consumes the lines: one for the head and
    // one for each contour. A glyph with two contours advances i by 3.
    for (int i = 1; i < lines.size();)
    {
        const auto head = numbers (lines[i++]);
        if (head.size() != 6)
            return "unexpected output: " + lines[i - 1];
        // The characters asked for must be distinct. A repeated one would find its existing entry
        // here and append the same contours a second time.
        auto& glyph = reference.glyphs[(juce::juce_wchar) head[0]];
        glyph.boxMin = { head[1], head[2] };
        for (int c = 0; c < (int) head[5]; ++c)
        {
            const auto values = numbers (lines[i++]);
            auto& contour = glyph.contours.emplace_back();
            // Values are taken in x y pairs; the k + 1 bound keeps a lone last value from being
            // read as half a pair.
            for (std::size_t k = 0; k + 1 < values.size(); k += 2)
                contour.emplace_back (values[k], values[k + 1]);
        }
    }
    return {};
}

double distanceToSegment (glm::dvec2 p, glm::dvec2 a, glm::dvec2 b)
{
    const auto ab = b - a;
    const double l2 = glm::dot (ab, ab);
    // t is the projection of p onto the segment, clamped to its ends. For p (3, 4), a (0, 0) and b
    // (2, 0) it is 6 / 4 = 1.5, clamped to 1, so the distance is measured to b: about 4.12. A
    // segment of zero length uses t = 0, which avoids dividing by zero.
    const double t = l2 > 0.0 ? std::clamp (glm::dot (p - a, ab) / l2, 0.0, 1.0) : 0.0;
    return glm::distance (p, a + ab * t);
}

/** The distance from p to the nearest of the polylines. */
double distanceToPolylines (glm::dvec2 p, const std::vector<std::vector<glm::dvec2>>& polylines)
{
    // Without any points to measure against the result stays infinite, so an upper-bound check
    // fails rather than passing on nothing.
    double best = std::numeric_limits<double>::infinity();
    for (const auto& line : polylines)
    {
        // A single point forms no segment and the loop below would ignore it.
        if (line.size() == 1)
            best = std::min (best, glm::distance (p, line[0]));
        for (std::size_t k = 1; k < line.size(); ++k)
            best = std::min (best, distanceToSegment (p, line[k - 1], line[k]));
    }
    return best;
}

/** The subpaths of the geometry's last flattening, in metres. */
std::vector<std::vector<glm::dvec2>> polylinesOf (const vimor::TextSplineGeometry& text)
{
    // Nothing here brings the geometry up to date, so the caller must have called ensureGenerated
    // first. Points are widened to double to match the reference.
    std::vector<std::vector<glm::dvec2>> lines;
    for (const auto& subpath : text.getSubpaths())
    {
        auto& line = lines.emplace_back();
        for (const auto& p : subpath.points)
            line.emplace_back (p.x, p.y);
    }
    return lines;
}

/** The box of the generated vertices: min and max. */
std::pair<glm::vec2, glm::vec2> boxOf (vimor::TextSplineGeometry& text)
{
    text.ensureGenerated();
    // Starting from an inverted infinite box lets the first point set both corners. If there are
    // no points, high - low is negative infinity, which size checks reject.
    glm::vec2 low (INFINITY), high (-INFINITY);
    for (const auto& subpath : text.getSubpaths())
        for (const auto& p : subpath.points)
        {
            low = glm::min (low, glm::vec2 (p));
            high = glm::max (high, glm::vec2 (p));
        }
    return { low, high };
}

/** A text geometry that counts its layouts. */
class CountingText : public vimor::TextSplineGeometry
{
public:
    int layouts = 0;

protected:
    void buildPath (juce::Path& path) override
    {
        // Counts each time the base class asks for the path, which is how the last test tells a
        // new layout from a mere flattening.
        ++layouts;
        TextSplineGeometry::buildPath (path);
    }
};

class TextSpline : public _3dLayersTestSupport::PluginSuite
{
};

TEST_F (TextSpline, TheDefaultOutlineIsCentredAndBottomLeftPutsTheBoxCornerOnTheOrigin)
{
    Held<vimor::TextSplineGeometry> text ("TextSplineGeometry");
    ASSERT_EQ (text->text.getValue(), "VIMOR");
    EXPECT_EQ (text->anchor.getVector(), glm::vec2 (0.5f));
    const auto [low, high] = boxOf (*text);
    ASSERT_GT (text->getSubpaths().size(), 5u); // every letter has at least one contour
    // An anchor of 0.5 puts the middle of the box on the origin, so opposite edges cancel: a box
    // from -2 to 2 sums to 0.
    EXPECT_NEAR (low.x + high.x, 0.0f, 1e-3f);
    EXPECT_NEAR (low.y + high.y, 0.0f, 1e-3f);
    EXPECT_GT (high.x - low.x, 2.0f * (high.y - low.y)) << "a line of five letters";

    text->justification.setValue (qel::Justification::bottomLeft);
    EXPECT_EQ (text->anchor.getVector(), glm::vec2 (0.0f));
    const auto [corner, far] = boxOf (*text);
    EXPECT_NEAR (corner.x, 0.0f, 1e-5f);
    EXPECT_NEAR (corner.y, 0.0f, 1e-5f);
    // Moving the anchor must only shift the text, so with the left edge at 0 the right edge equals
    // the earlier width.
    EXPECT_NEAR (far.x, high.x - low.x, 1e-3f);
}

TEST_F (TextSpline, TheGeneratorShowsTheGeometrysVariablesAndHidesTheAnchorThatFollowsTheJustification)
{
    auto* cls = qel::findClassByName ("TextNodeGenerator");
    ASSERT_NE (cls, nullptr);
    juce::StringArray names;
    for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
        names.add (cls->getVariableSignature (i)->getName());
    EXPECT_EQ (names, juce::StringArray ({ "maxDeviation", "maxDistance", "anchor", "enableGroupId", "maxLineWidth", "text", "font", "justification" }));

    Held<vimor::TextNodeGenerator> generator ("TextNodeGenerator");
    auto* text = dynamic_cast<vimor::TextSplineGeometry*> (generator->getGeometryObject());
    ASSERT_NE (text, nullptr);
    qel::IgnoreVariableDependenciesDeclarator declarator;
    EXPECT_FALSE (generator->isVariableVisible (&text->anchor, declarator));
    // The casts give the differently typed variables one pointer type, which the braced list
    // needs.
    for (qel::Object* shown : { (qel::Object*) &text->maxDeviation, (qel::Object*) &text->justification, (qel::Object*) &text->text })
        EXPECT_TRUE (generator->isVariableVisible (shown, declarator));
    // The name list above ends with justification, so the last signature index has to lead to it.
    // Comparing addresses shows that the generator exposes the geometry's own variable, and
    // setting it must still move the hidden anchor.
    const int justification = cls->getNumVariableSignatures() - 1;
    EXPECT_EQ (generator->getVariable (justification), &text->justification);
    text->justification.setValue (qel::Justification::bottomLeft);
    EXPECT_EQ (text->anchor.getVector(), glm::vec2 (0.0f));
}

TEST_F (TextSpline, EachJustificationMovesTheAnchorToItsPointOfTheBox)
{
    using J = qel::Justification;
    struct Case
    {
        J::Value justification;
        glm::vec2 anchor;
    };
    // Anchors are fractions of the box measured from its lower left corner, with y upwards, so
    // topLeft is (0, 1). One geometry runs through all the cases; centred stands last because it
    // is also the default anchor and would prove little as the first case.
    const Case cases[] = { { J::centredLeft, { 0.0f, 0.5f } }, { J::centredRight, { 1.0f, 0.5f } }, { J::topLeft, { 0.0f, 1.0f } }, { J::centredTop, { 0.5f, 1.0f } }, { J::topRight, { 1.0f, 1.0f } }, { J::bottomLeft, { 0.0f, 0.0f } }, { J::centredBottom, { 0.5f, 0.0f } }, { J::bottomRight, { 1.0f, 0.0f } }, { J::centred, { 0.5f, 0.5f } } };
    Held<vimor::TextSplineGeometry> text ("TextSplineGeometry");
    for (const auto& c : cases)
    {
        text->justification.setValue (c.justification);
        EXPECT_EQ (text->anchor.getVector(), c.anchor) << (int) c.justification;
        const auto [low, high] = boxOf (*text);
        // The anchor's point of the box must lie on the origin. For centredRight, mix with 1 gives
        // the right edge and with 0.5 the middle height, and both have to be 0.
        EXPECT_NEAR (glm::mix (low.x, high.x, c.anchor.x), 0.0f, 1e-3f) << (int) c.justification;
        EXPECT_NEAR (glm::mix (low.y, high.y, c.anchor.y), 0.0f, 1e-3f) << (int) c.justification;
    }
    // The numbers 9 and -1 must both give (0, 0), the same anchor as bottomLeft.
    EXPECT_EQ (vimor::anchorOfJustification (9), glm::vec2 (0.0f));
    EXPECT_EQ (vimor::anchorOfJustification (-1), glm::vec2 (0.0f));
}

TEST_F (TextSpline, GlyphHeightsFollowTheFontsCapAndXHeightsAndTheFontSize)
{
    FontReference reference;
    if (const auto error = readFontReference ("Hx", reference); error.startsWith ("missing"))
        GTEST_SKIP() << error;
    else
        ASSERT_TRUE (error.isEmpty()) << error;
    auto heightOf = [] (const char* letter, int size) {
        Held<vimor::TextSplineGeometry> text ("TextSplineGeometry");
        text->font.name.setValue ("DejaVu Sans");
        text->font.size.setValue (size);
        text->text.setValue (letter);
        const auto [low, high] = boxOf (*text);
        return (double) (high.y - low.y);
    };
    const double h = heightOf ("H", 12), x = heightOf ("x", 12);
    // The ratio of the two heights cancels the scale from font units to metres, so this checks the
    // glyph shapes independently of the size rule tested next.
    EXPECT_NEAR (h / x, reference.capHeight / reference.xHeight, 0.01 * reference.capHeight / reference.xHeight);
    // 12 units of font height make 1 m.
    EXPECT_NEAR (h, reference.capHeight / (reference.ascent - reference.descent), 1e-3);
    // With a cap height of 1500, an ascent of 1900 and a descent of -500, for example, H is 1500 /
    // 2400 = 0.625 m at size 12 and must be 1.25 m at size 24.
    EXPECT_NEAR (heightOf ("H", 24), 2.0 * h, 1e-4 * h);
    EXPECT_NEAR (heightOf ("x", 24), 2.0 * x, 1e-4 * x);
}

TEST_F (TextSpline, FlattenedOutlinesStayWithinTheDeviationOfTheFontsContours)
{
    const juce::String letters ("S@g");
    FontReference reference;
    if (const auto error = readFontReference (letters, reference); error.startsWith ("missing"))
        GTEST_SKIP() << error;
    else
        ASSERT_TRUE (error.isEmpty()) << error;
    struct Setting
    {
        double maxDeviation, maxDistance, usedDeviation;
    };
    // The last row shows why usedDeviation is separate: a maxDeviation of 0 is expected to flatten
    // with 0.001 instead.
    const Setting settings[] = { { 0.6, 1.0, 0.6 }, { 0.02, 0.0, 0.02 }, { 0.002, 0.05, 0.002 }, { 0.0, 0.0, 0.001 } };
    // The glyphs' font units in metres: the font height of 1 m spans ascent - descent.
    const double metres = 1.0 / (reference.ascent - reference.descent);
    for (const auto letter : letters)
    {
        const auto& glyph = reference.glyphs[letter];
        std::vector<std::vector<glm::dvec2>> exact;
        for (const auto& contour : glyph.contours)
        {
            auto& line = exact.emplace_back();
            // Subtracting boxMin puts the box corner on the origin, matching the bottomLeft
            // justification set below. With boxMin (100, 0) and a font height of 2400, the point
            // (300, 1200) becomes about (0.083, 0.5).
            for (const auto& p : contour)
                line.push_back ((p - glyph.boxMin) * metres);
        }
        for (const auto& s : settings)
        {
            SCOPED_TRACE (juce::String::charToString (letter) + " " + juce::String (s.maxDeviation) + " " + juce::String (s.maxDistance));
            Held<vimor::TextSplineGeometry> text ("TextSplineGeometry");
            text->font.name.setValue ("DejaVu Sans");
            text->text.setValue (juce::String::charToString (letter));
            text->justification.setValue (qel::Justification::bottomLeft);
            text->maxDeviation.setValue (s.maxDeviation);
            text->maxDistance.setValue (s.maxDistance);
            text->ensureGenerated();
            const auto polylines = polylinesOf (*text);
            // Stops here if a contour was lost or added, since the distances below go to the
            // nearest contour and might not reveal it.
            ASSERT_EQ (polylines.size(), exact.size());
            // Both directions are measured: worstPoint finds vertices that stray from the font's
            // outline, worstOutline finds stretches of the outline that the vertices cut across or
            // leave out.
            double worstPoint = 0.0, worstOutline = 0.0;
            for (const auto& line : polylines)
                for (const auto& p : line)
                    worstPoint = std::max (worstPoint, distanceToPolylines (p, exact));
            for (const auto& line : exact)
                for (const auto& p : line)
                    worstOutline = std::max (worstOutline, distanceToPolylines (p, polylines));
            // 1e-5 m: the reference's own sampling and single-precision layout.
            EXPECT_LE (worstPoint, s.usedDeviation + 1e-5);
            // This direction also allows for maxDistance. The third setting, for instance, permits
            // 0.002 + 0.05 = 0.052 m, while its vertices may be off by only 0.002 m.
            EXPECT_LE (worstOutline, s.usedDeviation + s.maxDistance + 1e-5);
            // The maximum starts at 0 and would stay there if no contour point had been measured.
            EXPECT_GT (worstOutline, 0.0);
        }
    }
}

TEST_F (TextSpline, LinesBreakAtLineEndsAndAtTheMaximumWidth)
{
    Held<vimor::TextSplineGeometry> text ("TextSplineGeometry");
    text->text.setValue ("I");
    const auto [low1, high1] = boxOf (*text);
    text->text.setValue ("I\nI");
    const auto [low2, high2] = boxOf (*text);
    // The single "I" serves as the yardstick: a second line must add height while the width stays
    // that of one letter.
    EXPECT_GT (high2.y - low2.y, 1.5f * (high1.y - low1.y));
    EXPECT_NEAR (high2.x - low2.x, high1.x - low1.x, 1e-4f);

    text->text.setValue ("WIDE WORDS HERE");
    const auto [low3, high3] = boxOf (*text);
    text->maxLineWidth.setValue (4.0);
    const auto [low4, high4] = boxOf (*text);
    EXPECT_LT (high4.x - low4.x, 4.0f);
    // Confirms that the unlimited line really exceeds 4 m; otherwise the width limit would have
    // had nothing to break.
    EXPECT_GT (high3.x - low3.x, 4.0f);
    EXPECT_GT (high4.y - low4.y, 2.0f * (high3.y - low3.y));
}

TEST_F (TextSpline, AnchorAndToleranceChangesFlattenAgainWithoutLayingTheTextOut)
{
    // Created directly as the counting subclass, so that its buildPath override is the one that
    // runs.
    CountingText text;
    text.ensureGenerated();
    ASSERT_EQ (text.layouts, 1);
    const auto points = text.getNumVertices();
    text.anchor.setVector ({ 0.0f, 0.0f });
    text.ensureGenerated();
    text.maxDeviation.setValue (0.01);
    text.ensureGenerated();
    // More vertices at the tighter tolerance prove that a new flattening took place, so the
    // unchanged layout count is not simply the result of nothing having been done.
    EXPECT_GT (text.getNumVertices(), points);
    text.maxDistance.setValue (0.1);
    text.enableGroupId.setValue (true);
    text.ensureGenerated();
    EXPECT_EQ (text.layouts, 1);
    // Three primitives are expected for each subpath, so text with seven contours would give 21.
    EXPECT_EQ (text.getPrimitives().size(), 3 * (int) text.getSubpaths().size());

    // The unary plus turns each captureless lambda into a plain function pointer, giving the list
    // a single type. Justification belongs here although it also moves the anchor: setting it must
    // lay the text out again, whereas setting the anchor alone must not.
    for (auto* change : { +[] (CountingText& t) { t.text.setValue ("Other"); }, +[] (CountingText& t) { t.font.size.setValue (20); },
                          +[] (CountingText& t) { t.maxLineWidth.setValue (3.0); }, +[] (CountingText& t) { t.justification.setValue (qel::Justification::topLeft); } })
    {
        // Layouts accumulate over the loop, so each change is compared with the count just before
        // it and must add exactly one.
        const int before = text.layouts;
        change (text);
        text.ensureGenerated();
        EXPECT_EQ (text.layouts, before + 1);
    }
}

} // namespace textSplineGeometryTest
