// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The segment, circle, rectangle, star, helix and knot splines: their strips and dots, their
// vertices at the defaults, the corrections of the star and helix, stored counts below their
// minimums, the knot's slices, and independent checks of knot points, frames and tangents.
#include "SplineTestSupport.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/CircleSplineGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/HelixSplineGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/KnotSplineGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/RectangleSplineGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/SegmentSplineGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/StarSplineGeometry.h"

#include <cmath>
#include <random>

namespace parametricSplinesTest
{
using layer3dtest::Held;
using namespace splinetest;

class ParametricSplines : public _3dLayersTestSupport::PluginSuite
{
};

// Double precision, so that the reference values are finer than the float results they judge.
constexpr double pi = 3.14159265358979323846;

// Compares each component with an absolute tolerance, because many expected components are zero
// and a relative one would demand exactness there.
void expectNear (const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR (actual.x, expected.x, tolerance);
    EXPECT_NEAR (actual.y, expected.y, tolerance);
    EXPECT_NEAR (actual.z, expected.z, tolerance);
}

TEST_F (ParametricSplines, EachGeometryEmitsItsStripAndDotsAtTheDefaults)
{
    struct Case
    {
        const char* cls;
        // Counts the vertices along the curve, with the closing one of a loop but without the two
        // end copies of an open strip.
        std::uint32_t vertices;
        const char* strip;
        bool closed;
        const char* dots;
        // One less than the vertices for a closed curve, whose last vertex repeats the first and
        // would draw that dot twice. An open curve has a dot on each of its vertices.
        std::uint32_t numDots;
        // The order of the primitives is part of what is checked: the star puts its dots before
        // its strips.
        bool dotsFirst;
    };
    const Case cases[] = {
        { "SegmentSplineGeometry", 2, "Segment", false, "Segment Dots", 2, false },
        { "CircleSplineGeometry", 51, "Circle", true, "Circle Dots", 50, false },
        { "RectangleSplineGeometry", 21, "Rectangle", true, "Rectangle dots", 20, false },
        { "StarSplineGeometry", 61, "Star", true, "Star dots", 60, true },
        { "HelixSplineGeometry", 1001, "Helix", false, "Helix points", 1001, false },
        { "KnotSplineGeometry", 201, "Knot", true, "Knot Dots", 200, false },
        { "FunctionSplineGeometry", 101, "Function", false, "Function Dots", 101, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.cls);
        Held<vimor::ParametricGeometry> geometry (c.cls);
        ASSERT_NE (geometry.get(), nullptr);
        // The class is created by name and left at its defaults, so the table's counts also pin
        // the default precisions.
        geometry->ensureGenerated();
        // An open strip appends two end copies for its adjacency; a closed one wraps instead.
        EXPECT_EQ (geometry->getNumVertices(), c.vertices + (c.closed ? 0 : 2));
        const auto* strip = stripOf (*geometry, c.strip);
        ASSERT_NE (strip, nullptr);
        // The strip must visit the vertices in order, 0 to vertices - 1, with no restart.
        std::vector<std::uint32_t> all (c.vertices);
        for (std::uint32_t i = 0; i < c.vertices; ++i)
            all[i] = i;
        EXPECT_EQ (indicesOf (*strip), all);
        EXPECT_EQ (isClosed (*geometry, c.strip, c.vertices), c.closed);
        const auto dots = named (*geometry, c.dots);
        ASSERT_EQ (dots.size(), 1u);
        EXPECT_EQ (dots[0]->getType(), graphics::PrimitiveType::points);
        // Shortens the same list to the dots' indices: for the circle, 0 to 49 of the 51.
        all.resize (c.numDots);
        EXPECT_EQ (indicesOf (*dots[0]), all);
        // A strip with adjacency, a plain strip and the dots.
        ASSERT_EQ (geometry->getPrimitives().size(), 3);
        EXPECT_EQ (geometry->getPrimitives().get (0)->getType(), c.dotsFirst ? graphics::PrimitiveType::points : graphics::PrimitiveType::lineStripAdjacency);
    }
}

TEST_F (ParametricSplines, TheCircleRunsClockwiseFromPlusXAndBacksItsMinimum)
{
    Held<vimor::CircleSplineGeometry> circle ("CircleSplineGeometry");
    // 50 steps around the circle give 51 vertices.
    const auto v = verticesOf (*circle);
    ASSERT_GE (v.size(), 51u);
    expectNear (v[0].position, { 1.0f, 0.0f, 0.0f });
    EXPECT_LT (v[1].position.y, 0.0f);
    expectNear (v[50].position, v[0].position);
    // The closing vertex stands on the first but carries texture coordinate 1. Sharing vertex 0
    // instead would run the texture backwards over the last step.
    EXPECT_EQ (v[50].texCoord, glm::vec2 (1.0f, 1.0f));
    // The tangent is the change of position per unit of u. The whole circumference, 2 * pi at
    // radius 1, passes while u goes from 0 to 1, and the minus sign is the clockwise direction.
    expectNear (v[0].tangent, { 0.0f, -6.2831855f, 0.0f });
    // Normal x tangent with the normal on +Z, which points outwards on a clockwise curve.
    expectNear (v[0].bitangent, { 1.0f, 0.0f, 0.0f });

    // Precision 3 is the smallest circle; a stored 1 is drawn at that minimum.
    for (int stored : { 3, 1, 0 })
    {
        circle->precision.setValue (stored, true);
        circle->ensureGenerated();
        // Three steps need three dots and four strip indices, the fourth being the closing vertex.
        // The stored 1 and 0 must give the same numbers.
        EXPECT_EQ (stripOf (*circle, "Circle")->getNumIndices(), 4u) << stored;
        EXPECT_EQ (named (*circle, "Circle Dots")[0]->getNumIndices(), 3u) << stored;
    }
}

TEST_F (ParametricSplines, TheRectangleStartsAtItsCornerWithTheBisectorTangent)
{
    Held<vimor::RectangleSplineGeometry> rectangle ("RectangleSplineGeometry");
    const auto v = verticesOf (*rectangle);
    // Five steps on each of the four sides, and the closing vertex. The corners are therefore at
    // the multiples of 5.
    ASSERT_EQ (v.size(), 21u);
    expectNear (v[0].position, { 0.5f, 0.5f, 0.0f });
    // At a corner the directions of the two sides are averaged: right and down give (1, -1) / sqrt
    // (2), scaled by the perimeter 4 to 2.828.
    expectNear (v[0].tangent, { 2.828427f, -2.828427f, 0.0f });
    expectNear (v[5].position, { 0.5f, -0.5f, 0.0f });
    EXPECT_EQ (v[5].texCoord, glm::vec2 (0.25f, 0.25f));
    expectNear (v[20].position, { 0.5f, 0.5f, 0.0f });
    EXPECT_EQ (v[20].texCoord, glm::vec2 (1.0f, 1.0f));
    expectNear (v[20].bitangent, { 0.7071068f, 0.7071068f, 0.0f });
    // Inside a side the tangent follows that side, straight down, again as long as the perimeter.
    expectNear (v[1].tangent, { 0.0f, -4.0f, 0.0f });
}

TEST_F (ParametricSplines, TheStarAlternatesItsRadiiAndCorrectsItsVariables)
{
    Held<vimor::StarSplineGeometry> star ("StarSplineGeometry");
    auto v = verticesOf (*star);
    // Six branches make twelve edges of five steps each, and one vertex closes the loop.
    ASSERT_EQ (v.size(), 61u);
    expectNear (v[0].position, { 1.0f, 0.0f, 0.0f });
    EXPECT_NEAR (v[0].tangent.x, 0.0f, 1e-5f);
    EXPECT_LT (v[0].tangent.y, 0.0f);
    // Tips and notches alternate every 360 / 12 = 30 degrees. Vertex 5 is the first notch, and its
    // angle is negative because the star runs clockwise.
    const float angle = (float) (-pi / 6.0);
    expectNear (v[5].position, { 0.5f * std::cos (angle), 0.5f * std::sin (angle), 0.0f });
    // Kept as stored scenes render: steps of 1/61, the closing vertex jumping to 1.
    EXPECT_FLOAT_EQ (v[59].texCoord.x, 59.0f / 61.0f);
    EXPECT_EQ (v[60].texCoord, glm::vec2 (1.0f, 1.0f));
    // Every tangent is as long as the perimeter: twelve edges between radii 1 and 0.5.
    const float edge = glm::length (glm::vec3 (0.5f, 0.0f, 0.0f) - glm::vec3 (std::cos ((float) pi / 6.0f), 0.0f, std::sin ((float) pi / 6.0f)));
    // The edge was measured in another plane, which does not matter because only its length is
    // used: about 0.620, so the tangents are about 7.44 long.
    for (const auto& vertex : v)
        EXPECT_NEAR (glm::length (vertex.tangent), 12.0f * edge, 1e-4f);

    struct Correction
    {
        double inner, outer;
        int branches;
        // Names the one variable to be written. The values listed for the other two are the
        // defaults, which the correction must respect.
        const char* changed;
        double expectedInner, expectedOuter;
        int expectedBranches;
    };
    const Correction corrections[] = {
        { 0.5, 1.0, 1, "branchesCount", 0.5, 1.0, 2 },
        { 2.0, 1.0, 6, "innerRadius", 1.0, 1.0, 6 },
        { 0.5, 0.2, 6, "outerRadius", 0.5, 0.5, 6 },
    };
    for (const auto& c : corrections)
    {
        SCOPED_TRACE (c.changed);
        // A new star for each case, so that a value corrected earlier cannot influence the next
        // one.
        Held<vimor::StarSplineGeometry> s ("StarSplineGeometry");
        const juce::String changed (c.changed);
        // The variable being written gives way, not its partner: an inner radius of 2 falls to the
        // outer 1, and an outer radius of 0.2 rises to the inner 0.5. One branch becomes two.
        if (changed == "branchesCount")
            s->branchesCount.setValue (c.branches, true);
        else if (changed == "innerRadius")
            s->innerRadius.setValue (c.inner, true);
        else
            s->outerRadius.setValue (c.outer, true);
        // Read straight after the write with no generation between, so the correction must happen
        // when the variable is set.
        EXPECT_EQ (s->innerRadius.getValue(), c.expectedInner);
        EXPECT_EQ (s->outerRadius.getValue(), c.expectedOuter);
        EXPECT_EQ (s->branchesCount.getValue(), c.expectedBranches);
    }
}

TEST_F (ParametricSplines, TheHelixClimbsTwoMetresWhileItsRadiusShrinks)
{
    Held<vimor::HelixSplineGeometry> helix ("HelixSplineGeometry");
    // The count leaves out the two end copies that the open strip appends.
    const auto v = verticesOf (*helix, 1001);
    ASSERT_EQ (v.size(), 1001u);
    expectNear (v[0].position, { 2.0f, -1.0f, 0.0f });
    // The radius shrinks as 2 * (1 - u), and u advances by 1/1001, so the last vertex has u =
    // 1000/1001 and a radius of 2/1001, not 0. The angle has completed five turns, 10 * pi.
    const float last = 2.0f / 1001.0f, turn = (float) (10.0 * pi);
    expectNear (v[1000].position, { last * std::cos (turn), 1.0f, last * std::sin (turn) }, 1e-4f);
    EXPECT_NEAR (glm::length (glm::vec2 (v[1000].position.x, v[1000].position.z)), last, 1e-5f);
    // u stops just short of 1, which is what leaves the last radius above zero.
    EXPECT_FLOAT_EQ (v[1000].texCoord.x, 1000.0f / 1001.0f);
    expectNear (v[0].bitangent, { 1.0f, 0.0f, 0.0f });
    EXPECT_NEAR (glm::length (v[500].tangent), std::sqrt (pi * pi + 4.0), 1e-4);

    helix->precision.setValue (0, true);
    // Here the stored value itself is corrected and reads back as 1, which leaves one step between
    // two vertices.
    EXPECT_EQ (helix->precision.getValue(), 1);
    EXPECT_EQ (stripOf (*helix, "Helix")->getNumIndices(), 2u);
}

TEST_F (ParametricSplines, ASegmentKeepsOneFrameAndAZeroLengthOneTakesTheFrameOfZ)
{
    Held<vimor::SegmentSplineGeometry> segment ("SegmentSplineGeometry");
    auto v = verticesOf (*segment, 2);
    ASSERT_EQ (v.size(), 2u);
    expectNear (v[0].position, { 0.0f, 0.0f, 0.0f });
    expectNear (v[1].position, { 1.0f, 0.0f, 0.0f });
    for (const auto& vertex : v)
        expectNear (vertex.tangent, { 1.0f, 0.0f, 0.0f });

    // The end now falls on the start, so the segment has no direction. The frame must then be the
    // one a segment along Z would get, with no NaN from normalizing a zero vector.
    segment->segment.end.setValue (0.0, 0.0, 0.0, true);
    v = verticesOf (*segment, 2);
    ASSERT_EQ (v.size(), 2u);
    for (const auto& vertex : v)
    {
        EXPECT_EQ (vertex.normal, glm::vec3 (0.0f, 1.0f, 0.0f));
        EXPECT_EQ (vertex.bitangent, glm::vec3 (1.0f, 0.0f, 0.0f));
    }
}

TEST_F (ParametricSplines, SegmentFramesAreEigensShortestArcFrames)
{
    // A fixed seed, so that a failing end point comes up again on the next run.
    std::mt19937 random (99);
    std::uniform_real_distribution<double> coordinate (-3.0, 3.0);
    // The hand-picked ends cover the shortest arc's special cases. Opposite to Z the rotation axis
    // is undefined, along Z there is no rotation, and the third lies so close to the opposite that
    // the cross product giving the axis is tiny.
    std::vector<glm::dvec3> ends { { 0.0, 0.0, -1.0 }, { 0.0, 0.0, 1.0 }, { 1e-3, 0.0, -1.0 } };
    for (int i = 0; i < 20; ++i)
        ends.push_back ({ coordinate (random), coordinate (random), coordinate (random) });
    Held<vimor::SegmentSplineGeometry> segment ("SegmentSplineGeometry");
    segment->precision.setValue (3, true);
    for (const auto& end : ends)
    {
        SCOPED_TRACE (testing::Message() << end.x << " " << end.y << " " << end.z);
        // The start stays at the origin, so the end is also the direction of the segment.
        segment->segment.end.setValue (end.x, end.y, end.z, true);
        const auto v = verticesOf (*segment, 4);
        ASSERT_EQ (v.size(), 4u);
        for (const auto& vertex : v)
        {
            // The reference returns the bitangent first and the normal second. A straight segment
            // has one direction, so the four vertices must share this frame.
            const auto [b, n] = eigenFrame (end);
            EXPECT_LT (distance (glm::dvec3 (vertex.bitangent), b), 1e-6);
            EXPECT_LT (distance (glm::dvec3 (vertex.normal), n), 1e-6);
        }
    }
}

/** The knots' curves, written from their formulas in double. */
glm::dvec3 knotFormula (int type, double t)
{
    using std::cos, std::sin;
    // The parameter runs over 2 * pi. These formulas are kept apart from the geometry's code, so
    // that a mistake in one is not repeated in the other.
    switch (type)
    {
        case 0: return { (10 * (cos (t) + cos (3 * t)) + cos (2 * t) + cos (4 * t)) / 20, (6 * sin (t) + 10 * sin (3 * t)) / 20, (4 * sin (3 * t) * sin (5 * t / 2) + 4 * sin (4 * t) - 2 * sin (6 * t)) / 20 };
        case 1: return { (2 * cos (3 * t) + 4.0 / 3.0 * cos (t + pi)) / 3, (2 * sin (3 * t) + 4.0 / 3.0 * sin (t)) / 3, (sin (2 * t) / 2 + sin (4 * t)) / 3 };
        case 2: return { cos (10 * t) * (1 + cos (10 * t) / 2), sin (10 * t) * (1 + cos (10 * t) / 2), sin (10 * t) / 2 };
        case 3:
        {
            // Spherical form: r is the distance from the origin, phi the elevation and t the angle
            // around Z. At t = 0, r is 0.8 and phi is 0, which gives (0.4, 0, 0).
            const double r = 0.8 + 1.6 * sin (3 * t), phi = 0.6 * pi * sin (6 * t);
            return { r * cos (phi) * cos (t) / 2, r * cos (phi) * sin (t) / 2, r * sin (phi) / 2 };
        }
        case 4:
        {
            // The same form with the angle around Z running twice as fast. At t = 0 it gives
            // (0.72, 0, 0).
            const double r = 0.72 * sin (3 * t + pi / 2), phi = 0.2 * pi * sin (3 * t);
            return { r * cos (phi) * cos (2 * t), r * cos (phi) * sin (2 * t), r * sin (phi) };
        }
        case 5: return { -0.22 * cos (t) - 1.28 * sin (t) - 0.44 * cos (3 * t) - 0.78 * sin (3 * t), -0.1 * cos (2 * t) - 0.27 * sin (2 * t) + 0.38 * cos (4 * t) + 0.46 * sin (4 * t), 0.7 * cos (3 * t) - 0.4 * sin (3 * t) };
        case 6:
            return { 0.41 * cos (t) - 0.18 * sin (t) - 0.83 * cos (2 * t) - 0.83 * sin (2 * t) - 0.11 * cos (3 * t) + 0.27 * sin (3 * t),
                     0.36 * cos (t) + 0.27 * sin (t) - 1.13 * cos (2 * t) + 0.3 * sin (2 * t) + 0.11 * cos (3 * t) - 0.27 * sin (3 * t),
                     0.45 * sin (t) - 0.3 * cos (2 * t) + 1.13 * sin (2 * t) - 0.11 * cos (3 * t) + 0.27 * sin (3 * t) };
        case 7: return { cos (t) + cos (3 * t) + 0.1 * cos (2 * t) + 0.1 * cos (4 * t), 0.6 * sin (t) + sin (3 * t), 0.4 * sin (3 * t) * sin (5 * t / 2) + 0.4 * sin (4 * t) - 0.2 * sin (6 * t) };
        case 8: return { (2 - cos (2 * t)) * cos (7 * t) / 2, (2 - cos (2 * t)) * sin (7 * t) / 2, -sin (2 * t) / 2 };
        // The loop below asks for types 0 to 8, so this only completes the switch.
        default: return { 0, 0, 0 };
    }
}

TEST_F (ParametricSplines, EachKnotFollowsItsFormulaWithEigensFrames)
{
    Held<vimor::KnotSplineGeometry> knot ("KnotSplineGeometry");
    for (int type = 0; type < 9; ++type)
    {
        SCOPED_TRACE (type);
        knot->knotType.setValue (type);
        const auto v = verticesOf (*knot);
        ASSERT_EQ (v.size(), 201u);
        // Kept in float on purpose: i * step is rounded as in the geometry before it is widened to
        // double, so the comparison does not measure a difference in the parameter.
        const float step = 6.2831855f / 200.0f; // the parameters as the knot steps them
        for (int i = 0; i <= 200; ++i)
        {
            EXPECT_LT (distance (glm::dvec3 (v[(std::size_t) i].position), knotFormula (type, (double) ((float) i * step))), 1e-6) << i;
            // Knot tangents have unit length, unlike those of the planar curves, which are as long
            // as the perimeter.
            EXPECT_NEAR (glm::length (v[(std::size_t) i].tangent), 1.0f, 1e-5f) << i;
        }
        // The first vertex's tangent runs from the point before it to the one after it.
        const auto chord = knotFormula (type, (double) step) - knotFormula (type, (double) -step);
        // The curve is periodic, so -step stands for vertex 199. The neighbour cannot be vertex
        // 200, which coincides with vertex 0 and would give a one-sided direction.
        EXPECT_LT (distance (glm::dvec3 (v[0].tangent), chord / glm::length (chord)), 1e-5);
        expectEigenFrames (v);
    }
}

TEST_F (ParametricSplines, TheKnotSliceWrapsFromItsOffsetAndNeverUnderflows)
{
    Held<vimor::KnotSplineGeometry> knot ("KnotSplineGeometry");
    knot->offset.setValue (0.5, true);
    const auto* strip = stripOf (*knot, "Knot");
    ASSERT_NE (strip, nullptr);
    const auto indices = indicesOf (*strip);
    ASSERT_EQ (indices.size(), 201u);
    // The offset counts in vertices: 0.5 * 201 = 100.5 is cut to 100. The indices run from 100 to
    // 200 and go on at 0.
    for (std::size_t i = 0; i < indices.size(); ++i)
        EXPECT_EQ (indices[i], (100 + i) % 201) << i;
    EXPECT_TRUE (isClosed (*knot, "Knot", 201));
    // The dots drop one index even when the slice starts elsewhere, so the loop's doubled point is
    // not drawn twice.
    EXPECT_EQ (named (*knot, "Knot Dots")[0]->getNumIndices(), 200u);

    // Half a loop from 75 %: open, wrapping past the closing vertex.
    knot->offset.setValue (0.0, true);
    knot->slice.setBeginEnd (0.75, 1.25);
    const auto half = indicesOf (*stripOf (*knot, "Knot"));
    // Both ends are cut to whole vertices before subtracting: 251 - 150 = 101 indices. Cutting the
    // length alone, 0.5 * 201, would give 100.
    ASSERT_EQ (half.size(), (std::size_t) (std::uint64_t (1.25 * 201) - std::uint64_t (0.75 * 201)));
    EXPECT_EQ (half.front(), 150u);
    // The last index is 250 before wrapping, which becomes 49.
    EXPECT_EQ (half.back(), (std::uint32_t) ((std::uint64_t (1.25 * 201) - 1) % 201));
    EXPECT_FALSE (isClosed (*knot, "Knot", 201));

    // A slice reaching before 0 wraps back from the end of the loop: -50 .. 49 are the vertices
    // 151 .. 200, then 0 .. 49.
    knot->slice.setBeginEnd (-0.25, 0.25);
    // Makes sure that the interval kept the negative begin; were it clamped to 0, the wrapping
    // below would not be tested.
    ASSERT_EQ (knot->slice.getBegin(), -0.25);
    const auto wrapped = indicesOf (*stripOf (*knot, "Knot"));
    ASSERT_EQ (wrapped.size(), 100u);
    // The begin, -50.25, is cut towards zero to -50, and adding 201 gives 151. At i = 50 the sum
    // reaches 201 and wraps to 0.
    for (std::size_t i = 0; i < wrapped.size(); ++i)
        EXPECT_EQ (wrapped[i], (151 + i) % 201) << i;

    // More indices than the vertex bound draw nothing rather than exhaust memory.
    knot->slice.setBeginEnd (0.0, 1.0e6);
    // A slice of a million loops would need 201 million indices, although the vertices themselves
    // are still the usual 201.
    EXPECT_EQ (stripOf (*knot, "Knot")->getNumIndices(), 0u);

    // A slice whose end lies before its begin (its parts written without the interval's
    // correction) draws nothing.
    knot->slice.setBeginEnd (0.0, 1.0);
    // Writing the begin and end components directly leaves them reversed, which setBeginEnd might
    // not allow. The assertion below confirms that these indices are the begin and the end.
    dynamic_cast<qel::Percentage*> (knot->slice.getComponentObject (2))->setValue (0.8, false);
    dynamic_cast<qel::Percentage*> (knot->slice.getComponentObject (3))->setValue (0.2, false);
    ASSERT_GT (knot->slice.getBegin(), knot->slice.getEnd());
    // The components were set with false as their second argument, so the test asks for the new
    // generation itself.
    knot->invalidate();
    // The slice would run from vertex 160 to 40. That count of -120 would become enormous in an
    // unsigned type, so it has to be caught before the subtraction is used.
    EXPECT_EQ (stripOf (*knot, "Knot")->getNumIndices(), 0u);
    EXPECT_EQ (named (*knot, "Knot Dots")[0]->getNumIndices(), 0u);
}

TEST_F (ParametricSplines, AnUnknownKnotTypeCollapsesOntoTheOriginWithTheFrameOfZ)
{
    Held<vimor::KnotSplineGeometry> knot ("KnotSplineGeometry");
    knot->knotType.setValue (42);
    const auto v = verticesOf (*knot);
    // The vertex count depends on the precision alone and stays at 201 for an unknown type.
    ASSERT_EQ (v.size(), 201u);
    for (const auto& vertex : v)
    {
        EXPECT_EQ (vertex.position, glm::vec3 (0.0f));
        // Coinciding points leave no direction, so the frame is the same fallback as that of a
        // segment of length zero.
        EXPECT_EQ (vertex.normal, glm::vec3 (0.0f, 1.0f, 0.0f));
        EXPECT_EQ (vertex.bitangent, glm::vec3 (1.0f, 0.0f, 0.0f));
    }
}

TEST_F (ParametricSplines, PlanarTangentsAreTheCentralDifferencesPerUnitOfU)
{
    for (const char* cls : { "CircleSplineGeometry", "RectangleSplineGeometry" })
    {
        SCOPED_TRACE (cls);
        Held<vimor::ParametricGeometry> geometry (cls);
        const auto v = verticesOf (*geometry);
        const bool rectangle = juce::String (cls).startsWith ("Rectangle");
        // Leaves out the first and last vertex, which lack a neighbour on one side.
        for (std::size_t i = 1; i + 1 < v.size(); ++i)
        {
            if (rectangle && i % 5 == 0)
                continue; // a corner takes the bisector
            const auto difference = (v[i + 1].position - v[i - 1].position) / (v[i + 1].texCoord.x - v[i - 1].texCoord.x);
            // One percent allows for the chord being shorter than the arc. With 50 steps the
            // circle's central difference falls short by about 0.26 percent; along a straight side
            // there is no such error.
            EXPECT_LT (glm::length (difference - v[i].tangent), 0.01f * glm::length (v[i].tangent)) << i;
            EXPECT_NEAR (glm::dot (v[i].bitangent, glm::normalize (v[i].tangent)), 0.0f, 1e-6f) << i;
            EXPECT_EQ (v[i].normal, glm::vec3 (0.0f, 0.0f, 1.0f)) << i;
        }
    }
}

TEST_F (ParametricSplines, StoredCountsBeyondTheVertexBoundGenerateNothing)
{
    Held<vimor::KnotSplineGeometry> knot ("KnotSplineGeometry");
    struct Recorder : qel::ExecutionContextView
    {
        juce::StringArray* errors;
        explicit Recorder (juce::StringArray& e) : errors (&e) {}
        void error (const juce::String& text) override { errors->add (text); }
    };
    juce::StringArray errors;
    auto* recorder = new Recorder (errors);
    qel::getExecutionContext()->addView (recorder);
    // 1 << 30 still fits an int, and so does the extra vertex, so the bound is tested and not an
    // integer overflow.
    knot->precision.setValue (1 << 30, true);
    knot->ensureGenerated();
    // The view points at the local list, so it is taken out before the list can go away.
    qel::getExecutionContext()->removeView (recorder);
    EXPECT_EQ (errors, juce::StringArray ({ "Too many vertices: 1073741825" }));
    EXPECT_EQ (knot->getNumVertices(), 0u);
    // The strip can still be found by name but has no indices, so nothing refers to the vertices
    // that were not made.
    EXPECT_EQ (stripOf (*knot, "Knot")->getNumIndices(), 0u);
}

} // namespace parametricSplinesTest
