// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The point operators on the CPU: connect points on hand-made records (the window, segments,
// masks, triangle fans, caps) and on ten thousand random points against a plain run of the
// pair scan; motion-line trails over frames; discard; the counts a document can ask for.
#include "OperatorTestSupport.h"

#include "Plugins/Standard/3dLayers/Modifier/Operator/PointOperators.h"

#include "Libraries/Framework/Object/View.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace pointOperatorsTest
{
using operatorTestSupport::OperatorSuite;
using vimor::DownloadedPoint;
using vimor::DownloadedPoints;
using vimor::GeometryProperty;

// With the defaults a pair has a seed sum of 0 against a mask sum of 2, so it passes the mask test
// and distance alone decides whether it is joined.
DownloadedPoint point (glm::vec3 position, float seed = 0.0f, float mask = 1.0f, glm::vec4 color = glm::vec4 (1.0f))
{
    DownloadedPoint p;
    p.position = position;
    p.color = color;
    p.seed = seed;
    p.mask = mask;
    return p;
}

// Returns a copy, which stays valid when the geometry is rebuilt by a later call. A geometry
// without a position buffer gives an empty list.
std::vector<glm::vec3> positionsOf (const vimor::BufferArrayGeometry& geometry)
{
    const auto* buffer = geometry.findPositionBuffer();
    if (buffer == nullptr)
        return {};
    const auto* p = buffer->getElements();
    return { p, p + buffer->getNumElements() };
}

std::vector<glm::vec2> texCoordsOf (const vimor::BufferArrayGeometry& geometry)
{
    const auto* buffer = geometry.findTexCoordBuffer();
    if (buffer == nullptr)
        return {};
    const auto* t = buffer->getElements();
    return { t, t + buffer->getNumElements() };
}

/** The sub-strips of the line strip named "lines", as lists of vertex indices. */
std::vector<std::vector<std::uint32_t>> strips (const vimor::BufferArrayGeometry& geometry)
{
    std::vector<std::vector<std::uint32_t>> result;
    for (int p = 0; p < geometry.getPrimitives().size(); ++p)
    {
        // Strips are picked by primitive type, not by name, so several line strips would be
        // gathered into one list in primitive order.
        const auto* primitive = geometry.getPrimitives().get (p);
        if (primitive->getType() != graphics::PrimitiveType::lineStrip)
            continue;
        std::vector<std::uint32_t> current;
        for (std::uint64_t k = 0; k < primitive->getNumIndices(); ++k)
        {
            const auto index = primitive->getIndices()[k];
            // The restart index separates sub-strips and is no vertex: 0 1 R 2 3 becomes {0, 1}
            // and {2, 3}. The test for an empty list keeps a leading or doubled restart from
            // counting as a strip.
            if (index == vimor::restartIndex)
            {
                if (! current.empty())
                    result.push_back (current);
                current.clear();
            }
            else
                current.push_back (index);
        }
        // The last sub-strip need not be followed by a restart, so what is left over is added
        // here.
        if (! current.empty())
            result.push_back (current);
    }
    return result;
}

/** The corners of the triangles primitive, in order. */
std::vector<glm::vec3> triangleCorners (const vimor::BufferArrayGeometry& geometry)
{
    std::vector<glm::vec3> corners;
    const auto at = positionsOf (geometry);
    // Corners are resolved to positions through the indices, so the tests need not know how the
    // geometry numbers or shares its vertices. Without a triangles primitive the list is empty.
    if (const auto* triangles = geometry.findPrimitiveOfType (graphics::PrimitiveType::triangles))
        for (std::uint64_t k = 0; k < triangles->getNumIndices(); ++k)
            corners.push_back (at[triangles->getIndices()[k]]);
    return corners;
}

/** The plain run of the pair scan: the lines as (i, j) and the triangles as (p, k, l). */
struct BruteForce
{
    // Each pair appears once with i < j, ordered by i and then j; the comparison with the geometry
    // relies on this order.
    std::vector<std::pair<size_t, size_t>> lines;
    std::vector<std::array<size_t, 3>> triangles;
};

// Reference result for the geometry: the window runs from a to b, both ends excluded. It tests the
// pairs one by one without a spatial index, so its result and its order follow directly from the
// loops.
BruteForce scanAllPairs (const DownloadedPoints& points, double a, double b, std::uint64_t maximumLines, bool triangles, std::uint64_t maximumTriangles)
{
    BruteForce result;
    // The limits are squared as doubles and narrowed once. Squaring floats could round differently
    // and move a pair that lies right at the edge of the window.
    const float A = (float) (a * a), B = (float) (b * b);
    const auto n = points.size();
    std::vector<std::vector<size_t>> lists;
    // Written as i + 1 < n because n - 1 would wrap round for an empty list. The last point is
    // thus never a centre: its lines were found from the earlier points, and it gets no fan of its
    // own.
    for (size_t i = 0; i + 1 < n; ++i)
    {
        // A full set of lines ends the scan only when no triangles are wanted; with triangles the
        // neighbour lists still have to be completed.
        if (result.lines.size() >= maximumLines && ! triangles)
            break;
        if (triangles)
            lists.emplace_back();
        // For triangles a point's list must also hold neighbours that come before it, so j starts
        // at 0. Without them, starting after i visits each pair once.
        for (size_t j = triangles ? 0 : i + 1; j < n; ++j)
        {
            if (j == i)
                continue;
            if (result.lines.size() >= maximumLines && ! triangles)
                break;
            const auto& p = points[i].position;
            const auto& q = points[j].position;
            const float dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
            // An early way out that cannot change the result, since adding the remaining squares
            // never makes the sum smaller. An infinite coordinate on one side is refused here or
            // by the full test below.
            if (dx * dx >= B || dx * dx + dy * dy >= B)
                continue;
            const float d2 = dx * dx + dy * dy + dz * dz;
            // The condition is negated as a whole so that a NaN, which makes comparisons false,
            // leads to refusal. Strict bounds refuse coincident points even when a is 0. Seeds 0.9
            // and 0.8 with masks of 0.5 fail, as 1.7 is not below 1; seeds 0.2 and 0.2 pass with
            // 0.4.
            if (! (A < d2 && d2 < B && points[i].seed + points[j].seed < points[i].mask + points[j].mask))
                continue;
            if (triangles)
                lists.back().push_back (j);
            // The line is recorded only from its lower index, because with triangles the same pair
            // is met a second time from the other end.
            if (i < j && result.lines.size() < maximumLines)
                result.lines.push_back ({ i, j });
        }
    }
    // Every two neighbours of p make a triangle with it, in list order. For three close points the
    // lists are {1, 2} and {0, 2}, giving (0, 1, 2) and (1, 0, 2): the same three corners, once
    // around each centre.
    for (size_t p = 0; p < lists.size(); ++p)
        for (size_t k = 0; k < lists[p].size(); ++k)
            for (size_t l = k + 1; l < lists[p].size(); ++l)
                if (result.triangles.size() < maximumTriangles)
                    result.triangles.push_back ({ p, lists[p][k], lists[p][l] });
    return result;
}

class ConnectPointsTest : public OperatorSuite
{
protected:
    // Built anew for each test but reused by the calls within one, so the tests also depend on
    // connectPoints replacing the earlier result.
    vimor::ConnectPointsGeometry geometry;
};

TEST_F (ConnectPointsTest, TheWindowTheSegmentsAndTheMasksDecideWhichPairsAreJoined)
{
    struct Case
    {
        const char* name;
        DownloadedPoints points;
        int segments;
        size_t lines;
    };
    const Case cases[] = {
        { "5 cm apart", { point ({ 0, 0, 0 }), point ({ 0.05f, 0, 0 }) }, 1, 1 },
        { "coincident", { point ({ 0.2f, 0, 0 }), point ({ 0.2f, 0, 0 }) }, 1, 0 },
        { "at the window's end", { point ({ 0, 0, 0 }), point ({ 0, 0.5f, 0 }) }, 1, 0 },
        { "seeds 0.9 and 0.8, masks 0.5", { point ({ 0, 0, 0 }, 0.9f, 0.5f), point ({ 0.05f, 0, 0 }, 0.8f, 0.5f) }, 1, 0 },
        { "seeds 0.2 and 0.2, masks 0.5", { point ({ 0, 0, 0 }, 0.2f, 0.5f), point ({ 0.05f, 0, 0 }, 0.2f, 0.5f) }, 1, 1 },
        { "one point", { point ({ 0, 0, 0 }) }, 1, 0 },
        { "not finite", { point ({ NAN, 0, 0 }), point ({ 0.01f, 0, 0 }), point ({ INFINITY, 0, 0 }) }, 1, 0 },
    };
    for (const auto& c : cases)
    {
        // The case at the window's end uses 0.5 because its square, 0.25, is exact in float: the
        // distance equals the limit and the strict comparison refuses it. The other cases use 0.1.
        geometry.connectPoints (c.points, 0.0, c.name == std::string ("at the window's end") ? 0.5 : 0.1, c.segments);
        EXPECT_EQ (strips (geometry).size(), c.lines) << c.name;
        EXPECT_EQ (geometry.getNumLines(), c.lines) << c.name;
    }

    // Four segments need five vertices on one strip. Both texture coordinates run from 0 to 1 in
    // quarters, and x advances by 0.05 / 4 = 0.0125 for each vertex.
    geometry.connectPoints ({ point ({ 0, 0, 0 }, 0, 1, { 1, 0, 0, 1 }), point ({ 0.05f, 0, 0 }, 0, 1, { 0, 0, 1, 1 }) }, 0.0, 0.1, 4);
    const auto lines = strips (geometry);
    ASSERT_EQ (lines.size(), 1u);
    ASSERT_EQ (lines[0].size(), 5u);
    const auto uv = texCoordsOf (geometry);
    const auto at = positionsOf (geometry);
    for (int k = 0; k < 5; ++k)
    {
        EXPECT_FLOAT_EQ (uv[lines[0][(size_t) k]].x, 0.25f * (float) k);
        EXPECT_FLOAT_EQ (uv[lines[0][(size_t) k]].y, 0.25f * (float) k);
        EXPECT_NEAR (at[lines[0][(size_t) k]].x, 0.0125f * (float) k, 1e-7f);
    }
    EXPECT_TRUE (geometry.hasProperty (GeometryProperty::lines));
    EXPECT_TRUE (geometry.hasProperty (GeometryProperty::linesAdjacency));
    EXPECT_FALSE (geometry.hasProperty (GeometryProperty::points));

    // An empty input must clear the five vertices left by the call above.
    geometry.connectPoints ({}, 0.0, 0.1, 1);
    EXPECT_EQ (geometry.getNumVertices(), 0u);
}

TEST_F (ConnectPointsTest, ThreeClosePointsMakeFansAroundTheFirstTwoAndOneLineUnderACapOfOne)
{
    const DownloadedPoints three { point ({ 0, 0, 0 }), point ({ 0.05f, 0, 0 }), point ({ 0, 0.05f, 0 }) };
    geometry.generateTriangles.setValue (true, false);
    geometry.connectPoints (three, 0.0, 0.1, 1);
    // The sides are 0.05, 0.05 and about 0.071, all inside the window of 0.1, so each of the three
    // pairs gives a line.
    EXPECT_EQ (geometry.getNumLines(), 3u);
    ASSERT_EQ (geometry.getNumTriangles(), 2u);
    // (p0, p1, p2), then (p1, p0, p2).
    const std::vector<glm::vec3> expected { three[0].position, three[1].position, three[2].position, three[1].position, three[0].position, three[2].position };
    EXPECT_EQ (triangleCorners (geometry), expected);

    geometry.generateTriangles.setValue (false, false);
    geometry.maximumLinesCount.setValue (1, false);
    // The same geometry is used with triangles switched off, so the count of 0 below shows that
    // the two made before are gone, and the cap leaves one of the three lines.
    geometry.connectPoints (three, 0.0, 0.1, 1);
    EXPECT_EQ (strips (geometry).size(), 1u);
    EXPECT_EQ (geometry.getNumTriangles(), 0u);
}

TEST_F (ConnectPointsTest, TenThousandRandomPointsGiveTheLinesAndTrianglesOfThePlainScan)
{
    // A fixed seed repeats the points from run to run with the same standard library. Another
    // library may map the numbers to floats differently, which does no harm: the expected result
    // is scanned from the same points.
    std::mt19937 random (7);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    DownloadedPoints points;
    // About six neighbours within 0.1 m per point in a 1.6 m cube, some pairs refused by their masks.
    for (int i = 0; i < 10000; ++i)
        points.push_back (point ({ 1.6f * unit (random) - 0.3f, 1.6f * unit (random), 1.6f * unit (random) + 5.0f }, 0.5f * unit (random), 0.2f + unit (random)));
    points[10] = points[11]; // coincident
    // A point that is not a number must neither join a pair nor upset the search for its
    // neighbours.
    points[20].position.x = NAN;

    struct Case
    {
        double a, b;
        std::uint64_t lines;
        bool triangles;
        std::uint64_t maximumTriangles;
    };
    // Every line; lines and triangles under caps that stop both early; a line cap alone.
    for (const auto& c : { Case { 0.0, 0.1, 1000000, false, 0 }, Case { 0.02, 0.1, 5000, true, 30000 }, Case { 0.0, 0.15, 700, false, 0 } })
    {
        geometry.maximumLinesCount.setValue ((int) c.lines, false);
        geometry.generateTriangles.setValue (c.triangles, false);
        geometry.maximumTrianglesCount.setValue ((int) c.maximumTriangles, false);
        geometry.connectPoints (points, c.a, c.b, 1);
        const auto expected = scanAllPairs (points, c.a, c.b, c.lines, c.triangles, c.maximumTriangles);
        // Keeps the comparison from passing on nearly empty results; the smallest cap, 700, still
        // leaves room above 500.
        ASSERT_GT (expected.lines.size(), 500u);

        const auto at = positionsOf (geometry);
        const auto lines = strips (geometry);
        // Not just the set of lines but their order must match, since under a cap the order
        // decides which lines are kept.
        ASSERT_EQ (lines.size(), expected.lines.size()) << c.b;
        for (size_t k = 0; k < lines.size(); ++k)
        {
            ASSERT_EQ (lines[k].size(), 2u);
            // Ends are compared by position, as a vertex index in the geometry need not be the
            // index of the point it came from.
            ASSERT_EQ (at[lines[k][0]], points[expected.lines[k].first].position) << k;
            ASSERT_EQ (at[lines[k][1]], points[expected.lines[k].second].position) << k;
        }
        ASSERT_EQ (geometry.getNumTriangles(), expected.triangles.size());
        const auto corners = triangleCorners (geometry);
        ASSERT_EQ (corners.size(), 3 * expected.triangles.size());
        for (size_t t = 0; t < expected.triangles.size(); ++t)
            for (size_t v = 0; v < 3; ++v)
                ASSERT_EQ (corners[3 * t + v], points[expected.triangles[t][v]].position) << t;
        // The neighbour lists are kept only while triangles are still to be made.
        if (c.triangles)
        {
            // For the capped case the bound is 2 * 30000 + 10000 = 70000 entries.
            EXPECT_LE (geometry.neighbours.size(), 2 * c.maximumTriangles + points.size());
        }
    }
}

//==============================================================================
class MotionLinesTest : public OperatorSuite
{
protected:
    /** One point per frame at x, seed 1. */
    void frame (float x, int steps, float length = FLT_MAX, float mask = 1.0f) { trails.addFrame ({ point ({ x, 0, 0 }, 1.0f, mask) }, steps, length); }

    // Holds the history of frames, so the result of a call depends on the calls before it in the
    // same test.
    vimor::MotionLinesGeometry trails;
};

TEST_F (MotionLinesTest, TrailsRunBackThroughTheFramesAtMostStepsLong)
{
    // With one step there is nothing to run back to, so five frames leave no vertices. The change
    // to 20 steps below then starts a new history.
    for (int f = 0; f < 5; ++f)
        frame ((float) f, 1);
    EXPECT_EQ (trails.getNumVertices(), 0u);

    // Ten frames more than the trail can hold, so the oldest must drop out: the strip runs from x
    // = 29, the newest, back to x = 10, with its texture coordinate going from 0 to 19 / 19 = 1.
    for (int f = 0; f < 30; ++f)
        frame ((float) f, 20);
    const auto lines = strips (trails);
    ASSERT_EQ (lines.size(), 1u);
    ASSERT_EQ (lines[0].size(), 20u);
    const auto uv = texCoordsOf (trails);
    const auto at = positionsOf (trails);
    for (size_t j = 0; j < 20; ++j)
    {
        EXPECT_FLOAT_EQ (uv[lines[0][j]].x, (float) j / 19.0f);
        EXPECT_EQ (at[lines[0][j]].x, 29.0f - (float) j);
    }
    EXPECT_FALSE (trails.hasProperty (GeometryProperty::points));
}

TEST_F (MotionLinesTest, ALimitedTrailIsCutAtItsLength)
{
    // The points stand 0.4 apart, ending at x = 2. Going back, the lengths are 0, 0.4 and 0.8; the
    // next would be 1.2, so the last segment is cut at 1.0 and ends at x = 1, between two frames.
    for (int f = 0; f < 6; ++f)
        frame (0.4f * (float) f, 20, 1.0f);
    const auto lines = strips (trails);
    ASSERT_EQ (lines.size(), 1u);
    ASSERT_EQ (lines[0].size(), 4u);
    const auto uv = texCoordsOf (trails);
    const auto at = positionsOf (trails);
    const float lengths[] = { 0.0f, 0.4f, 0.8f, 1.0f };
    for (size_t j = 0; j < 4; ++j)
    {
        EXPECT_NEAR (2.0f - at[lines[0][j]].x, lengths[j], 1e-6f) << j;
        // With a limited length the coordinate is the distance covered and not the share of steps;
        // a limit of 1 makes the two numbers equal here.
        EXPECT_NEAR (uv[lines[0][j]].x, lengths[j], 1e-6f) << j;
    }
    EXPECT_EQ (uv[lines[0][3]].x, 1.0f);
}

TEST_F (MotionLinesTest, AMaskBelowOneHalfEndsTheTrail)
{
    frame (0.0f, 10);
    frame (1.0f, 10, FLT_MAX, 0.2f);
    frame (2.0f, 10);
    frame (3.0f, 10);
    auto lines = strips (trails);
    ASSERT_EQ (lines.size(), 1u);
    EXPECT_EQ (lines[0].size(), 2u); // frames 3 and 2; frame 1 is masked
    // Now the newest point itself is masked, so its trail has no start and nothing is drawn,
    // though the frames behind it are valid.
    frame (4.0f, 10, FLT_MAX, 0.4f);
    EXPECT_TRUE (strips (trails).empty());
}

TEST_F (MotionLinesTest, APointMissingFromAFrameBreaksTheTrailsListedAfterIt)
{
    // The seed tells which point is which across frames. The second frame lists the same seeds in
    // another order, 0.1, 0.3, 0.2, and each search of the older frame goes on from where the last
    // one stopped.
    trails.addFrame ({ point ({ 0, 0, 0 }, 0.1f), point ({ 0, 1, 0 }, 0.2f), point ({ 0, 2, 0 }, 0.3f) }, 5, FLT_MAX);
    trails.addFrame ({ point ({ 1, 0, 0 }, 0.1f), point ({ 1, 2, 0 }, 0.3f), point ({ 1, 1, 0 }, 0.2f) }, 5, FLT_MAX);
    const auto lines = strips (trails);
    ASSERT_EQ (lines.size(), 3u);
    EXPECT_EQ (lines[0].size(), 2u);
    EXPECT_EQ (lines[1].size(), 2u); // seed 0.3 found after skipping 0.2
    EXPECT_EQ (lines[2].size(), 1u); // the cursor never goes back
    // A new number of steps starts the history again.
    trails.addFrame ({ point ({ 2, 0, 0 }, 0.1f) }, 6, FLT_MAX);
    EXPECT_EQ (trails.frameCount, 1);
    // A single frame makes no trail, and the vertices made from the two earlier frames must not
    // remain.
    EXPECT_EQ (trails.getNumVertices(), 0u);
}

//==============================================================================
class PointModifiersTest : public OperatorSuite
{
};

TEST_F (PointModifiersTest, DefaultsCapsOnLoadAndEditability)
{
    auto connectHeld = maskTestSupport3d::make ("ConnectPointsNodeModifier");
    auto& connect = *connectHeld.as<vimor::ConnectPointsNodeModifier>();
    EXPECT_DOUBLE_EQ (connect.distance.getBegin(), 0.0);
    EXPECT_DOUBLE_EQ (connect.distance.getEnd(), 0.1);
    EXPECT_EQ (connect.getConnections().maximumLinesCount.getValue(), 1000000);
    EXPECT_EQ (connect.getOutputGeometry().operatorMode.getValue(), 0);
    juce::String errors;
    // Both counts are above the limit and come back as 10000000, while segments, being within its
    // range, is kept as written.
    ASSERT_TRUE (vimortest::loadText (connect, "{maximumLinesCount = 20000000, maximumTrianglesCount = 99999999, segments = 3}", errors)) << errors;
    EXPECT_EQ (connect.getConnections().maximumLinesCount.getValue(), 10000000);
    EXPECT_EQ (connect.getConnections().maximumTrianglesCount.getValue(), 10000000);
    EXPECT_EQ (connect.segments.getValue(), 3);

    auto randomHeld = maskTestSupport3d::make ("RandomPointsNodeModifier");
    auto& random = *randomHeld.as<vimor::RandomPointsNodeModifier>();
    EXPECT_EQ (random.count.getValue(), 1000);
    // The count asked for still fits an int, so it is the cap on loading that brings it down and
    // not an overflow.
    ASSERT_TRUE (vimortest::loadText (random, "{count = 2000000000}", errors)) << errors;
    EXPECT_EQ (random.count.getValue(), 10000000);

    qel::IgnoreVariableDependenciesDeclarator declarator;
    auto* triangles = connect.findVariable ("maximumTrianglesCount");
    ASSERT_NE (triangles, nullptr);
    // The triangle cap can be edited only while triangles are generated; the same variable is
    // asked before and after the switch. The maximum length of motion lines follows limitLength in
    // the same way.
    EXPECT_FALSE (connect.isVariableEditable (triangles, declarator));
    connect.getConnections().generateTriangles.setValue (true, false);
    EXPECT_TRUE (connect.isVariableEditable (triangles, declarator));

    auto motionHeld = maskTestSupport3d::make ("MotionLinesNodeModifier");
    auto& motion = *motionHeld.as<vimor::MotionLinesNodeModifier>();
    EXPECT_EQ (motion.steps.getValue(), 20);
    EXPECT_FALSE (motion.isVariableEditable (&motion.maximumLength, declarator));
    motion.limitLength.setValue (true, false);
    EXPECT_TRUE (motion.isVariableEditable (&motion.maximumLength, declarator));
}

TEST_F (PointModifiersTest, DiscardLeavesNothing)
{
    auto held = maskTestSupport3d::make ("DiscardPointsNodeModifier");
    auto& discard = *held.as<vimor::DiscardPointsNodeModifier>();
    EXPECT_DOUBLE_EQ (discard.threshold.getValue(), 0.5);
    EXPECT_NE (discard.selector.get(), nullptr);
    juce::StringArray log;
    operatorTestSupport::RecordingGeometry input ("input", log);
    // The input reports three points, so the null result below cannot be put down to an empty
    // input.
    input.numPoints = 3;
    vimor::DummyGraphicsRenderer renderer;
    EXPECT_EQ (discard.modify (renderer, input, nullptr), nullptr);
}

} // namespace pointOperatorsTest
