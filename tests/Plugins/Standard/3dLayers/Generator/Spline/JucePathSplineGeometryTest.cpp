// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Path splines on hand-made paths: subdivision, anchoring, tangents, texture coordinates, the
// primitive layouts with and without group ids, settings below their minimums and the vertex bound.
#include "../../_3dLayersTestSupport.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryPrimitive.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/JucePathSplineGeometry.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

namespace jucePathSplineGeometryTest
{
/** A path spline drawing a path the test sets, counting its builds. */
class TestPath : public vimor::JucePathSplineGeometry
{
public:
    // The base gets its own meta class, so this subclass registers none. The constructor takes the
    // one reference that Release gives back, so a path made with new starts out owned.
    TestPath() : JucePathSplineGeometry (JucePathSplineGeometry::staticMetaClass) { addReference(); }

    // In path units with y down. It is read when buildPath runs, so it must be set before the
    // first ensureGenerated, or be followed by markPathDirty and invalidate.
    juce::Path source;
    float scale = 1.0f;
    // Counts calls of buildPath, which lets a test tell a rebuilt path from one that was merely
    // flattened again.
    int builds = 0;

protected:
    void buildPath (juce::Path& path) override
    {
        ++builds;
        // Copied rather than moved, so that a second build draws the same path.
        path = source;
    }
    float getPathScale() override { return scale; }
};

/** Releases the test path at the end of the scope. */
struct Release
{
    // The geometry is reference counted, so the holder gives up its reference instead of deleting
    // the object.
    void operator() (TestPath* p) const { p->releaseReference(); }
};
using PathHolder = std::unique_ptr<TestPath, Release>;

// Stores the settings without generating anything; the caller may change more of them before
// ensureGenerated. The default maxDistance of 0 turns subdivision off, so the point counts are
// then those of the flattened path alone.
PathHolder makePath (const juce::Path& source, double maxDistance = 0.0)
{
    PathHolder p (new TestPath());
    p->source = source;
    p->maxDistance.setValue (maxDistance, true);
    return p;
}

// Copies the first count positions. The count must not exceed what the buffer holds, so callers
// generate first and pass pointCount. A missing buffer gives an empty vector, which fails the
// caller's size check instead of being read through null.
std::vector<glm::vec3> positionsOf (vimor::BufferArrayGeometry& g, std::uint32_t count)
{
    const auto* b = g.findPositionBuffer();
    return b == nullptr ? std::vector<glm::vec3> {} : std::vector<glm::vec3> (b->getElements(), b->getElements() + count);
}

std::vector<std::uint32_t> indicesOf (const vimor::GeometryPrimitive& p)
{
    return std::vector<std::uint32_t> (p.getIndices(), p.getIndices() + p.getNumIndices());
}

// Sums the points of the subpaths, counting a closed one's repeated first point. The end copies
// that open subpaths add for adjacency lie behind these points in the vertex buffer and are not
// counted: the triangle and polyline give 7, while their strips also use the vertices 7 and 8.
std::uint32_t pointCount (const TestPath& p)
{
    std::uint32_t n = 0;
    for (const auto& subpath : p.getSubpaths())
        n += (std::uint32_t) subpath.points.size();
    return n;
}

// Separates the subpaths inside a shared strip, so that no line joins the end of one to the start
// of the next.
constexpr auto R = vimor::restartIndex;

// In path units (y down): a closed triangle (0,0) (1,0) (1,1), 4 points with the repeated first,
// and an open polyline (2,0) (3,0) (3,2), 3 points. With anchor (0, 0) the output (y up) is
//
//   (0,2)--(1,2)   (2,2)--(3,2)
//       \    |              |
//         (1,1)              |
//                          (3,0)
juce::Path triangleAndPolyline()
{
    juce::Path path;
    // addTriangle closes its subpath, which makes the flattened triangle end on a copy of its
    // first point: vertices 0 to 3. The polyline below stays open and takes 4 to 6.
    path.addTriangle (0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f);
    path.startNewSubPath (2.0f, 0.0f);
    path.lineTo (3.0f, 0.0f);
    path.lineTo (3.0f, 2.0f);
    return path;
}

class PathSpline : public _3dLayersTestSupport::PluginSuite
{
};

TEST_F (PathSpline, StepsLongerThanMaxDistanceAreSubdividedAndSettingsBelowTheirMinimumsAreUsedAtThem)
{
    // A straight edge of 1 m: its steps, with the stored maxDistance.
    struct Case
    {
        double maxDistance;
        std::uint32_t points;
    };
    // An edge is cut into the fewest equal steps no longer than maxDistance: 1 / 0.3 = 3.33 gives
    // 4 steps and 5 points. A step of exactly maxDistance is left whole, and 0 means no
    // subdivision. Both 0.001 and -1 give 100 steps, as a minimum of 0.01 would.
    const Case cases[] = { { 0.0, 2 }, { 0.25, 5 }, { 0.3, 5 }, { 1.0, 2 }, { 0.001, 101 }, { -1.0, 101 } };
    juce::Path edge;
    edge.startNewSubPath (0.0f, 0.0f);
    edge.lineTo (1.0f, 0.0f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.maxDistance);
        auto p = makePath (edge, c.maxDistance);
        p->ensureGenerated();
        // An assertion, because the lines below index the first subpath and divide by one less
        // than the expected count.
        ASSERT_EQ (pointCount (*p), c.points);
        const auto& points = p->getSubpaths()[0].points;
        // The steps must be equal: at 0.3 they are 0.25 each, not three of 0.3 and a remainder of
        // 0.1.
        for (std::size_t k = 1; k < points.size(); ++k)
            EXPECT_NEAR (points[k].x - points[k - 1].x, 1.0f / (float) (c.points - 1), 1e-6f);
    }

    // A circle of radius 1000 m flattened at a stored deviation of 0 is flattened within 1 mm,
    // not point by point down to the float's resolution.
    juce::Path circle;
    circle.addEllipse (0.0f, 0.0f, 2000.0f, 2000.0f);
    auto round = makePath (circle);
    // Written as a stored value of 0, which would ask for endless refinement if it were used as it
    // stands.
    round->maxDeviation.setValue (0.0, true);
    round->ensureGenerated();
    const auto n = pointCount (*round);
    // A chord of an n-gon strays from a circle of radius r by about r * pi^2 / (2 * n^2). For 1000
    // m and 1 mm that gives n of about 2200, so the bounds leave room for how the flattening
    // places its points. With only 500 points the deviation would be near 2 cm.
    EXPECT_GT (n, 500u);
    EXPECT_LT (n, 20000u);
}

TEST_F (PathSpline, TheAnchorPutsItsPointOfTheBoxOnTheOriginWithYUp)
{
    struct Case
    {
        glm::vec2 anchor, first;
    };
    // The rectangle (0,0)-(2,1) in path units starts at its top-left corner.
    const Case cases[] = { { { 0.5f, 0.5f }, { -1.0f, 0.5f } }, { { 0.0f, 0.0f }, { 0.0f, 1.0f } }, { { 1.0f, 1.0f }, { -2.0f, 0.0f } } };
    // Drawn by hand instead of with addRectangle, which fixes the first point and the direction
    // the checks rely on.
    juce::Path rectangle;
    rectangle.startNewSubPath (0.0f, 0.0f);
    rectangle.lineTo (2.0f, 0.0f);
    rectangle.lineTo (2.0f, 1.0f);
    rectangle.lineTo (0.0f, 1.0f);
    rectangle.closeSubPath();
    for (const auto& c : cases)
    {
        auto p = makePath (rectangle);
        // The scale applies after anchoring: with the anchor at the centre the first corner goes
        // from (-1, 0.5) to (-2, 1).
        p->scale = 2.0f;
        p->anchor.setVector (c.anchor, true);
        p->ensureGenerated();
        const auto positions = positionsOf (*p, pointCount (*p));
        // Four corners and the repeated first one that closes the subpath.
        ASSERT_EQ (positions.size(), 5u);
        // Exact comparison is possible because these coordinates are small multiples of one half,
        // which floats hold without rounding.
        EXPECT_EQ (positions[0], glm::vec3 (c.first * 2.0f, 0.0f));
        EXPECT_EQ (positions[1], glm::vec3 ((c.first + glm::vec2 (2.0f, 0.0f)) * 2.0f, 0.0f)) << "the top edge runs along +X";
        EXPECT_EQ (positions[4], positions[0]);
    }
}

TEST_F (PathSpline, TangentsFollowTheSubpathScaledByItsLengthAndTexCoordsRunOverAllAndWithinEach)
{
    auto p = makePath (triangleAndPolyline());
    p->anchor.setVector ({ 0.0f, 0.0f }, true);
    p->ensureGenerated();
    ASSERT_EQ (p->getSubpaths().size(), 2u);
    const auto& triangle = p->getSubpaths()[0];
    const auto& polyline = p->getSubpaths()[1];
    EXPECT_TRUE (triangle.closed);
    EXPECT_FALSE (polyline.closed);
    ASSERT_EQ (triangle.points.size(), 4u);
    ASSERT_EQ (polyline.points.size(), 3u);
    // Two legs of 1 and the hypotenuse back to the start. The closing edge counts towards the
    // length even though the path holds no explicit line for it.
    const float triangleLength = 2.0f + std::sqrt (2.0f);
    EXPECT_FLOAT_EQ (triangle.length, triangleLength);
    EXPECT_FLOAT_EQ (polyline.length, 3.0f);

    const auto* b = p->findTangentBuffer();
    const auto* bt = p->findBitangentBuffer();
    const auto* uv = p->findTexCoordBuffer();
    ASSERT_TRUE (b != nullptr && bt != nullptr && uv != nullptr);
    auto tangent = [b] (std::uint32_t v) { return b->getElements()[v]; };
    // Compares by absolute distance, which also works where components are expected to be zero.
    auto near = [] (glm::vec3 a, glm::vec3 e) { return glm::distance (a, e) < 1e-5f; };
    // The closed triangle's first and last points share the direction across the seam, from the
    // point before the last, (1,1), to the second, (1,2).
    const auto seam = glm::normalize (glm::vec3 (1.0f, 2.0f, 0.0f) - glm::vec3 (1.0f, 1.0f, 0.0f)) * triangleLength;
    // The seam direction is (0, 1), so the expected tangent is about (0, 3.414). The point before
    // the last is used because the last repeats the first and would give a one-sided direction.
    EXPECT_TRUE (near (tangent (0), seam)) << tangent (0).x << " " << tangent (0).y;
    // Exactly equal, not just near: a difference here would show as a crease where the loop
    // closes.
    EXPECT_EQ (tangent (3), tangent (0));
    // The open polyline: one-sided at its ends, its last along its last segment (down).
    EXPECT_TRUE (near (tangent (4), glm::vec3 (3.0f, 0.0f, 0.0f)));
    EXPECT_TRUE (near (tangent (6), glm::vec3 (0.0f, -3.0f, 0.0f)));
    // The corner (3,2) takes the direction between its neighbours (2,2) and (3,0), which is (1,
    // -2). It is normalized before the length 3 is applied, so the uneven segment lengths turn the
    // tangent without changing its size.
    EXPECT_TRUE (near (tangent (5), glm::normalize (glm::vec3 (1.0f, -2.0f, 0.0f)) * 3.0f));
    for (std::uint32_t v = 0; v < 7; ++v)
    {
        const auto t = tangent (v), n = glm::vec3 (0.0f, 0.0f, 1.0f);
        // The bitangent is the unit vector along normal x tangent, with +Z as the normal. For the
        // polyline's first tangent (3, 0, 0) that is (0, 1, 0).
        EXPECT_TRUE (near (bt->getElements()[v], glm::normalize (glm::cross (n, t)))) << v;
    }

    // u over both subpaths (total length L1 + 3), v restarting on each.
    const float total = triangleLength + 3.0f;
    // Vertices 3 and 4 show the difference between the two coordinates: both have u = 3.414 /
    // 6.414 = 0.532, since the gap between subpaths adds no length, while v falls from 1 back to
    // 0.
    const glm::vec2 expected[] = { { 0.0f, 0.0f },
                                   { 1.0f / total, 1.0f / triangleLength },
                                   { 2.0f / total, 2.0f / triangleLength },
                                   { triangleLength / total, 1.0f },
                                   { triangleLength / total, 0.0f },
                                   { (triangleLength + 1.0f) / total, 1.0f / 3.0f },
                                   { 1.0f, 1.0f } };
    for (std::uint32_t v = 0; v < 7; ++v)
    {
        EXPECT_NEAR (uv->getElements()[v].x, expected[v].x, 1e-6f) << v;
        EXPECT_NEAR (uv->getElements()[v].y, expected[v].y, 1e-6f) << v;
    }
}

TEST_F (PathSpline, PrimitivesShareOneStripAndOneDotsListOrComePerSubpathWithGroupIds)
{
    struct Expected
    {
        juce::String name;
        graphics::PrimitiveType::Value type;
        // An adjacency strip has one extra index at each end. The closed triangle wraps: 2 comes
        // before 0, and 1 follows the repeated point 3. The open polyline has no neighbours there,
        // so it uses the vertices 7 and 8, appended behind the 7 path points.
        std::vector<std::uint32_t> indices;
    };
    using Type = graphics::PrimitiveType;
    // Shared: one strip restarted between the subpaths, the triangle closing as a loop; the dots
    // leave out the triangle's repeated point.
    const std::vector<Expected> shared = { { "PathSpline", Type::lineStripAdjacency, { 2, 0, 1, 2, 3, 1, R, 7, 4, 5, 6, 8 } },
                                           { "PathSpline", Type::lineStrip, { 0, 1, 2, 3, R, 4, 5, 6 } },
                                           { "Path Dots", Type::points, { 0, 1, 2, 4, 5, 6 } } };
    // Grouped: both strips, then both dots lists.
    const std::vector<Expected> grouped = { { "PathSpline", Type::lineStripAdjacency, { 2, 0, 1, 2, 3, 1 } },
                                            { "PathSpline", Type::lineStrip, { 0, 1, 2, 3 } },
                                            { "PathSpline", Type::lineStripAdjacency, { 7, 4, 5, 6, 8 } },
                                            { "PathSpline", Type::lineStrip, { 4, 5, 6 } },
                                            { "Path Dots", Type::points, { 0, 1, 2 } },
                                            { "Path Dots", Type::points, { 4, 5, 6 } } };
    for (const bool groups : { false, true })
    {
        SCOPED_TRACE (groups);
        auto p = makePath (triangleAndPolyline());
        // Group ids need a primitive for each subpath to carry its own id, so no restart index
        // appears in the grouped lists.
        p->enableGroupId.setValue (groups, true);
        p->ensureGenerated();
        const auto& expected = groups ? grouped : shared;
        const auto& primitives = p->getPrimitives();
        // Checked first, since the loop indexes the expected list by the primitives' count.
        ASSERT_EQ (primitives.size(), (int) expected.size());
        for (int i = 0; i < primitives.size(); ++i)
        {
            EXPECT_EQ (primitives.get (i)->getName(), expected[(std::size_t) i].name) << i;
            EXPECT_EQ (primitives.get (i)->getType(), expected[(std::size_t) i].type) << i;
            EXPECT_EQ (indicesOf (*primitives.get (i)), expected[(std::size_t) i].indices) << i;
        }
    }
}

TEST_F (PathSpline, AnOutlineOfNoLengthHasFiniteAttributesAndUZero)
{
    juce::Path dot;
    dot.startNewSubPath (1.0f, 1.0f);
    dot.lineTo (1.0f, 1.0f);
    auto p = makePath (dot);
    p->ensureGenerated();
    // Both points survive although they coincide, so the attributes are really computed for a
    // subpath of length 0.
    ASSERT_EQ (pointCount (*p), 2u);
    for (std::uint32_t v = 0; v < 2; ++v)
    {
        // Dividing by the length or normalizing a zero direction would give NaN, which compares
        // unequal to everything; exact zeros show that these divisions are avoided.
        EXPECT_EQ (p->findTexCoordBuffer()->getElements()[v], glm::vec2 (0.0f));
        EXPECT_EQ (p->findTangentBuffer()->getElements()[v], glm::vec3 (0.0f));
        EXPECT_EQ (p->findBitangentBuffer()->getElements()[v], glm::vec3 (0.0f));
    }
}

TEST_F (PathSpline, AnEmptyPathGivesNoVerticesAndEmptyPrimitives)
{
    auto p = makePath (juce::Path());
    p->ensureGenerated();
    EXPECT_EQ (p->getNumVertices(), 0u);
    // The number of primitives is left open; those that exist must have no indices, so that none
    // refers to a vertex that is not there.
    for (int i = 0; i < p->getPrimitives().size(); ++i)
        EXPECT_EQ (p->getPrimitives().get (i)->getNumIndices(), 0u) << i;
}

TEST_F (PathSpline, FlatteningSettingsFlattenTheKeptPathAgainWithoutBuildingIt)
{
    auto p = makePath (triangleAndPolyline());
    p->ensureGenerated();
    EXPECT_EQ (p->builds, 1);
    p->anchor.setVector ({ 0.0f, 0.0f }, true);
    p->ensureGenerated();
    p->maxDistance.setValue (0.5, true);
    p->ensureGenerated();
    // Two settings were changed, each followed by a generation, and the path kept from the first
    // build served both.
    EXPECT_EQ (p->builds, 1);
    // The triangle's 7 steps give 8 points and the polyline's 6 give 7, which also proves that the
    // new maxDistance took effect.
    EXPECT_EQ (pointCount (*p), 15u); // steps of 1, 1, 1.41 and 1, 2 m cut in 2, 2, 3 and 2, 4
    // Two calls are made: one marks the kept path as outdated, the other the geometry generated
    // from it. The source is unchanged, so only the build count can show the effect.
    p->markPathDirty();
    p->invalidate();
    p->ensureGenerated();
    EXPECT_EQ (p->builds, 2);
}

TEST_F (PathSpline, AFlatteningBeyondTheVertexBoundReportsAndGeneratesNothing)
{
    struct Recorder : qel::ExecutionContextView
    {
        // Points at the test's list, which must live as long as the view is registered.
        juce::StringArray* errors;
        explicit Recorder (juce::StringArray& e) : errors (&e) {}
        void error (const juce::String& text) override { errors->add (text); }
    };
    juce::StringArray errors;
    auto* recorder = new Recorder (errors);
    qel::getExecutionContext()->addView (recorder);
    juce::Path edge;
    edge.startNewSubPath (0.0f, 0.0f);
    edge.lineTo (1.0e6f, 0.0f);
    auto p = makePath (edge, 0.01);
    p->ensureGenerated();
    // Removed before the checks, so the context holds no view that points into this test's local
    // list when the test ends.
    qel::getExecutionContext()->removeView (recorder);
    EXPECT_EQ (p->getNumVertices(), 0u);
    // 1e6 m in steps of 0.01 m makes 100000000 steps and one more point. The single message also
    // shows that the failure is reported once.
    EXPECT_EQ (errors, juce::StringArray ({ "Too many vertices: 100000001" }));
}

} // namespace jucePathSplineGeometryTest
