// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Outlines filled on the CPU through the tessellator: the winding order's effect on each
// triangle, holes by the odd rule, intersection vertices with weighted attributes, segments chained
// into contours, points and triangles only, the refusals and their texts, transform decorators
// peeled off and drawn again, groups with a failing member, and normals kept perpendicular under a
// transform.
#include "OperatorTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GroupGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/HomogeneousTransformGeometry.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/TriangulateGeometry.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/TriangulateNodeModifier.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace triangulationTest
{
using namespace operatorTestSupport;
using graphics::PrimitiveType;
using Triangulation = OperatorSuite;

constexpr double pi = 3.14159265358979323846;

/** A new empty mesh. */
vimortest::Held makeMesh()
{
    return vimortest::Held (new vimor::OwnedBufferArrayGeometry());
}

// The reference is into the held object and is valid only as long as held keeps it.
vimor::OwnedBufferArrayGeometry& meshOf (const vimortest::Held& held)
{
    return *held.as<vimor::OwnedBufferArrayGeometry>();
}

/** Appends vertices at points (z = 0, normal +z), texture coordinates from x and y. */
void addPoints (vimor::BufferArrayGeometry& mesh, const std::vector<glm::vec2>& points)
{
    for (const auto& p : points)
        mesh.addVertexWithTangents ({ p, 0.0f }, { 0, 0, 1 }, p, { 1, 0, 0 }, { 0, 1, 0 });
}

/** A primitive of that type with those indices. */
void addPrimitive (vimor::BufferArrayGeometry& mesh, PrimitiveType::Value type, const std::vector<std::uint32_t>& indices)
{
    // The primitive is declared with its index count first and the indices are appended after it.
    // They count from the mesh's first vertex, not from the last addPoints call.
    mesh.addPrimitive ("outline", type, (std::uint32_t) indices.size());
    for (auto index : indices)
        mesh.addIndex (index);
}

// Starts at (radius, 0) and turns counter-clockwise. The first point isn't repeated at the end, so
// closing the outline is left to whoever uses the points: four sides of radius 1 give (1, 0), (0,
// 1), (−1, 0), (0, −1).
std::vector<glm::vec2> regularPolygon (int sides, float radius)
{
    std::vector<glm::vec2> points;
    for (int i = 0; i < sides; ++i)
        points.push_back (radius * glm::vec2 (std::cos (2.0 * pi * i / sides), std::sin (2.0 * pi * i / sides)));
    return points;
}

// The area enclosed by a closed outline that doesn't cross itself. The modulo adds the edge from
// the last point to the first, and the absolute value makes the turning direction irrelevant. For
// the unit square the four terms are 0, 1, 1 and 0, so the area is 2 · 0.5 = 1.
double shoelace (const std::vector<glm::vec2>& points)
{
    double sum = 0.0;
    for (size_t i = 0; i < points.size(); ++i)
    {
        const auto& a = points[i];
        const auto& b = points[(i + 1) % points.size()];
        sum += (double) a.x * b.y - (double) b.x * a.y;
    }
    return std::abs (sum) * 0.5;
}

/** The triangles of the geometry's primitives, as index triples. */
std::vector<std::array<std::uint32_t, 3>> trianglesOf (const vimor::BufferArrayGeometry& geometry)
{
    std::vector<std::uint32_t> plain;
    geometry.expandTriangles (plain);
    std::vector<std::array<std::uint32_t, 3>> triangles;
    // The test on i + 2 drops an incomplete triple at the end and, unlike a size minus 2, can't
    // wrap around for an empty list.
    for (size_t i = 0; i + 2 < plain.size(); i += 3)
        triangles.push_back ({ plain[i], plain[i + 1], plain[i + 2] });
    return triangles;
}

glm::vec3 positionOf (const vimor::BufferArrayGeometry& geometry, std::uint32_t index)
{
    return geometry.findPositionBuffer()->getElements()[index];
}

/** The summed unsigned area of the triangles. */
double areaOf (const vimor::BufferArrayGeometry& geometry)
{
    // Half the length of the cross product is taken for each triangle, so the winding has no
    // effect on the sum and overlapping triangles count twice. A right total therefore speaks
    // against both gaps and doubled covering.
    double area = 0.0;
    for (const auto& t : trianglesOf (geometry))
    {
        const auto a = positionOf (geometry, t[0]), b = positionOf (geometry, t[1]), c = positionOf (geometry, t[2]);
        area += 0.5 * (double) glm::length (glm::cross (b - a, c - a));
    }
    return area;
}

/** A fresh triangulation of geometry. */
struct Filled
{
    // The winding has to be set before triangulate, which writes the triangles in that order. The
    // renderer and the fill stay accessible as members so that a test can triangulate again into
    // the same fill.
    explicit Filled (vimor::Geometry& geometry, int winding = graphics::WindingOrder::clockwise, const glm::mat4& matrix = glm::mat4 (1.0f))
    {
        fill.windingOrder.setValue (winding);
        result = fill.triangulate (renderer, geometry, matrix);
    }

    vimor::DummyGraphicsRenderer renderer;
    vimor::TriangulateGeometry fill;
    bool result = false;
};

//==============================================================================
TEST_F (Triangulation, TheClassesAreRegisteredWithTheirProperties)
{
    // The classes are looked up by name first, then one modifier is made and one is loaded from
    // text, so the declared default, the default of a live object and a stored value are each
    // checked.
    auto* geometry = qel::findClassByName ("TriangulateGeometry");
    ASSERT_NE (geometry, nullptr);
    EXPECT_EQ (geometry->getBaseClass()->getName(), "BufferArrayGeometry");
    auto* winding = geometry->findVariableSignature ("windingOrder");
    ASSERT_NE (winding, nullptr);
    EXPECT_EQ (geometry->getVariableStringAttribute (winding, "default", ""), "clockwise");
    EXPECT_TRUE (geometry->getVariableBooleanAttribute (winding, "advanced", false));

    auto* modifier = qel::findClassByName ("TriangulateNodeModifier");
    ASSERT_NE (modifier, nullptr);
    EXPECT_EQ (modifier->getBaseClass()->getName(), "OperatorNodeModifier");
    EXPECT_EQ (modifier->getVariableStringAttribute (nullptr, "operatorOutputType", ""), "triangles");
    EXPECT_FALSE (modifier->getVariableBooleanAttribute (modifier->findVariableSignature ("masks"), "visible", true));

    auto held = maskTestSupport3d::make ("TriangulateNodeModifier");
    auto* triangulate = held.as<vimor::TriangulateNodeModifier>();
    ASSERT_NE (triangulate, nullptr);
    // The modifier must answer with the very variables of its inner triangulation, not with
    // copies. That is what lets the windingOrder stored on the modifier, loaded below, arrive in
    // the geometry that does the work.
    for (const char* name : { "positions", "texCoords", "samplingTriangles", "vertexToPositionIndices", "positionToUvwMatrix", "windingOrder" })
    {
        auto* variable = triangulate->findVariable (name);
        ASSERT_NE (variable, nullptr) << name;
        EXPECT_EQ (variable, triangulate->getTriangulation().findVariable (name)) << name;
    }
    EXPECT_EQ (triangulate->getTriangulation().windingOrder.get(), graphics::WindingOrder::clockwise);

    juce::String errors;
    auto loaded = maskTestSupport3d::parse ("'TriangulateNodeModifier {windingOrder = \"counterClockwise\"}", errors);
    ASSERT_NE (loaded.as<vimor::TriangulateNodeModifier>(), nullptr) << errors;
    EXPECT_EQ (loaded.as<vimor::TriangulateNodeModifier>()->getTriangulation().windingOrder.get(), graphics::WindingOrder::counterClockwise);
}

TEST_F (Triangulation, AUnitSquareGivesTwoTrianglesWhoseOrderTheWindingDecides)
{
    auto square = makeMesh();
    addPoints (meshOf (square), { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } });
    addPrimitive (meshOf (square), PrimitiveType::lineLoop, { 0, 1, 2, 3 });

    // Two separate fills of one outline, so that nothing but the winding differs between them and
    // their triangles can be compared index by index.
    Filled ccw (*square.as<vimor::Geometry>(), graphics::WindingOrder::counterClockwise);
    Filled cw (*square.as<vimor::Geometry>(), graphics::WindingOrder::clockwise);
    ASSERT_TRUE (ccw.result) << ccw.fill.getErrorText();
    ASSERT_TRUE (cw.result) << cw.fill.getErrorText();
    EXPECT_EQ (ccw.fill.getErrorText(), "");
    EXPECT_EQ (ccw.fill.getNumTriangles(), 2u);
    EXPECT_NEAR (areaOf (ccw.fill), 1.0, 1e-6);
    EXPECT_NEAR (areaOf (cw.fill), 1.0, 1e-6);
    ASSERT_EQ (ccw.fill.getPrimitives().size(), 1);
    // The fill makes one primitive of its own, without taking over the name \"outline\" of the
    // source.
    EXPECT_EQ (ccw.fill.getPrimitives().get (0)->getName(), "");
    EXPECT_EQ (ccw.fill.getPrimitives().get (0)->getType(), PrimitiveType::triangles);

    const auto a = trianglesOf (ccw.fill), b = trianglesOf (cw.fill);
    ASSERT_EQ (a.size(), 2u);
    ASSERT_EQ (b.size(), 2u);
    // Clockwise keeps the first corner and exchanges the other two: (a, b, c) becomes (a, c, b).
    // The number and order of the triangles stay the same, which is why triangle i can be compared
    // with triangle i.
    for (size_t i = 0; i < a.size(); ++i)
    {
        EXPECT_EQ (b[i][0], a[i][0]);
        EXPECT_EQ (b[i][1], a[i][2]);
        EXPECT_EQ (b[i][2], a[i][1]);
    }
    // The tessellator keeps the outline's counter-clockwise turn: +z faces, and the clockwise order
    // faces the other way.
    auto facing = [] (const vimor::BufferArrayGeometry& g, const std::array<std::uint32_t, 3>& t) {
        // The z of the cross product of two sides, positive for a counter-clockwise triangle seen
        // from +z. The corners (0, 0), (1, 0), (1, 1) give 1; with the last two exchanged they
        // give −1.
        return glm::cross (positionOf (g, t[1]) - positionOf (g, t[0]), positionOf (g, t[2]) - positionOf (g, t[0])).z;
    };
    EXPECT_GT (facing (ccw.fill, a[0]), 0.0f);
    EXPECT_LT (facing (cw.fill, b[0]), 0.0f);

    // A second triangulation appends: its vertices after the first's.
    ASSERT_TRUE (ccw.fill.triangulate (ccw.renderer, *square.as<vimor::Geometry>(), glm::mat4 (1.0f)));
    // The fill isn't cleared by triangulate: 2 + 2 triangles and 4 + 4 vertices. The new triangles
    // must use indices 4 to 7, so their indices are shifted by the vertices already there.
    EXPECT_EQ (ccw.fill.getNumTriangles(), 4u);
    EXPECT_EQ (ccw.fill.getNumVertices(), 8u);
    const auto appended = trianglesOf (ccw.fill);
    for (size_t i = 2; i < 4; ++i)
        for (auto index : appended[i])
            EXPECT_GE (index, 4u);
}

TEST_F (Triangulation, TwoConcentricPolygonsInOnePrimitiveMakeARing)
{
    const auto outer = regularPolygon (64, 1.0f), inner = regularPolygon (64, 0.5f);
    auto ring = makeMesh();
    addPoints (meshOf (ring), outer);
    addPoints (meshOf (ring), inner);
    // The restart index ends the first strip, so one primitive holds two contours: vertices 0 to
    // 63 and 64 to 127. Without it a strip edge would join the two polygons.
    std::vector<std::uint32_t> indices (64);
    std::iota (indices.begin(), indices.end(), 0u);
    indices.push_back (vimor::restartIndex);
    for (std::uint32_t i = 64; i < 128; ++i)
        indices.push_back (i);
    // A strip has no closing edge and the first point isn't repeated here, so the area below comes
    // out only if each contour is closed during the fill.
    addPrimitive (meshOf (ring), PrimitiveType::lineStrip, indices);

    Filled filled (*ring.as<vimor::Geometry>());
    ASSERT_TRUE (filled.result) << filled.fill.getErrorText();
    // About 3.1365 − 0.7841 = 2.3524. Both polygons turn the same way, so the hole comes from the
    // odd rule and not from an opposite direction of the inner one.
    EXPECT_NEAR (areaOf (filled.fill), shoelace (outer) - shoelace (inner), 1e-5);
    // The inner polygon comes nearest to the centre in the middle of its sides, at 0.5 · cos(π /
    // 64) ≈ 0.4994. A triangle of the ring may have its centroid just outside such a side, so the
    // radius 0.5 would be too strict a bound.
    const float apothem = 0.5f * (float) std::cos (pi / 64.0);
    for (const auto& t : trianglesOf (filled.fill))
    {
        const auto centroid = (positionOf (filled.fill, t[0]) + positionOf (filled.fill, t[1]) + positionOf (filled.fill, t[2])) / 3.0f;
        EXPECT_GE (glm::length (glm::vec2 (centroid)), apothem);
    }
}

TEST_F (Triangulation, AFigureEightMakesACombinedVertexWithWeightedAttributes)
{
    auto eight = makeMesh();
    auto& mesh = meshOf (eight);
    // Crossing edges 0-1 and 2-3 meet at (0.5, 0.5); every vertex has attributes of its own.
    const std::vector<glm::vec2> corners { { 0, 0 }, { 1, 1 }, { 1, 0 }, { 0, 1 } };
    // The attributes differ from vertex to vertex so that a wrong weight or a wrong source vertex
    // shows up in the mean. They aren't unit vectors, and under the identity matrix they are
    // expected to stay so.
    for (int i = 0; i < 4; ++i)
        mesh.addVertexWithTangents ({ corners[i], 0.0f }, { 0.1f * i, 0.2f, 1.0f }, { 0.25f * i, 1.0f - 0.125f * i }, { 1.0f, 0.3f * i, 0.0f },
                                    { 0.0f, 1.0f, 0.05f * i });
    addPrimitive (mesh, PrimitiveType::lineLoop, { 0, 1, 2, 3 });

    Filled filled (*eight.as<vimor::Geometry>());
    ASSERT_TRUE (filled.result) << filled.fill.getErrorText();
    // Four vertices of the outline and the one made at the crossing, which is appended and so has
    // index 4. The two lobes are triangles of area 0.25 each, 0.5 together.
    ASSERT_EQ (filled.fill.getNumVertices(), 5u);
    EXPECT_EQ (filled.fill.getNumTriangles(), 2u);
    EXPECT_NEAR (areaOf (filled.fill), 0.5, 1e-6);
    const auto crossing = positionOf (filled.fill, 4);
    EXPECT_NEAR (crossing.x, 0.5f, 1e-6f);
    EXPECT_NEAR (crossing.y, 0.5f, 1e-6f);
    // Each crossing edge is cut in its middle: the four weights are a quarter each.
    auto& fill = filled.fill;
    // The expected values are plain weighted means: texture x is 1.5 / 4 = 0.375, y is 1 − 0.75 /
    // 4 = 0.8125 and the normal's x is 0.6 / 4 = 0.15. A normalised normal would have x near 0.146
    // and fail.
    EXPECT_NEAR (fill.getTexCoordBuffer().getElements()[4].x, (0.0f + 0.25f + 0.5f + 0.75f) / 4.0f, 1e-5f);
    EXPECT_NEAR (fill.getTexCoordBuffer().getElements()[4].y, 1.0f - (0.0f + 0.125f + 0.25f + 0.375f) / 4.0f, 1e-5f);
    EXPECT_NEAR (fill.getNormalBuffer().getElements()[4].x, (0.0f + 0.1f + 0.2f + 0.3f) / 4.0f, 1e-5f);
    EXPECT_NEAR (fill.getTangentBuffer().getElements()[4].y, (0.0f + 0.3f + 0.6f + 0.9f) / 4.0f, 1e-5f);
    EXPECT_NEAR (fill.getBitangentBuffer().getElements()[4].z, (0.0f + 0.05f + 0.1f + 0.15f) / 4.0f, 1e-5f);
    // The lobes touch only at the crossing, so a triangle without vertex 4 would reach from one
    // lobe into the other.
    for (const auto& t : trianglesOf (fill))
        EXPECT_NE (std::find (t.begin(), t.end(), 4u), t.end());
}

TEST_F (Triangulation, SegmentsChainIntoContoursAndEveryBreakStartsANewOne)
{
    // A unit square around a half-size square: as chained segments they make a ring of area 0.75.
    auto makeSquares = [] (const std::vector<std::pair<std::uint32_t, std::uint32_t>>& segments) {
        // Builds the same eight vertices for whatever segments are given, so the cases differ only
        // in the order of the segments: 0 to 3 are the outer square, 4 to 7 the inner one.
        auto held = makeMesh();
        addPoints (meshOf (held), { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 }, { 0.25f, 0.25f }, { 0.75f, 0.25f }, { 0.75f, 0.75f }, { 0.25f, 0.75f } });
        std::vector<std::uint32_t> indices;
        for (const auto& [start, end] : segments)
        {
            indices.push_back (start);
            indices.push_back (end);
        }
        addPrimitive (meshOf (held), PrimitiveType::lines, indices);
        return held;
    };
    // Each segment starts where the one before it ends, and the last returns to the first point.
    // From 3-0 to 4-5 this chain breaks, and that break is what separates the two squares into two
    // contours.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> outer { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 0 } };
    std::vector<std::pair<std::uint32_t, std::uint32_t>> inner { { 4, 5 }, { 5, 6 }, { 6, 7 }, { 7, 4 } };

    struct Case
    {
        const char* name;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> segments;
        double area;
    };
    // The empty lists are filled in just below. The areas are 1 − 0.25 = 0.75 for the ring,
    // whichever square comes first, and 1 for the outer square alone.
    std::vector<Case> cases { { "outer then inner", {}, 0.75 }, { "inner then outer", {}, 0.75 }, { "outer only, odd index left over", outer, 1.0 } };
    cases[0].segments = outer;
    cases[0].segments.insert (cases[0].segments.end(), inner.begin(), inner.end());
    cases[1].segments = inner;
    cases[1].segments.insert (cases[1].segments.end(), outer.begin(), outer.end());

    // Shuffled so that no segment follows the one it continues: each is a contour of two points,
    // which encloses nothing.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> shuffled { { 2, 3 }, { 0, 1 }, { 6, 7 }, { 3, 0 }, { 4, 5 }, { 1, 2 }, { 7, 4 }, { 5, 6 } };
    // Only the direct neighbour counts for chaining: 2-3 is followed by 0-1, although 3-0 comes
    // later in the list. Filling nothing is still a success, so the result must be true with an
    // area of 0.
    cases.push_back ({ "no segment chains", shuffled, 0.0 });

    for (const auto& c : cases)
    {
        auto held = makeSquares (c.segments);
        // The word \"odd\" in the case's name switches on the extra index, so renaming that case
        // would change what it tests.
        if (std::string (c.name).find ("odd") != std::string::npos)
            meshOf (held).addIndex (5); // a last index without its pair is ignored
        Filled filled (*held.as<vimor::Geometry>());
        EXPECT_TRUE (filled.result) << c.name << filled.fill.getErrorText();
        EXPECT_NEAR (areaOf (filled.fill), c.area, 1e-6) << c.name;
    }

    // A random permutation of the chained order still fills whenever it keeps the chains.
    std::mt19937 random (7);
    // Counts the permutations that were really filled. Of the 24 orders of four segments only the
    // 4 rotations keep the chain, for example 1-2, 2-3, 3-0, 0-1, so about one attempt in six gets
    // past the filter.
    int checked = 0;
    for (int attempt = 0; attempt < 50; ++attempt)
    {
        auto segments = outer;
        std::shuffle (segments.begin(), segments.end(), random);
        bool chained = true;
        for (size_t i = 1; i < segments.size(); ++i)
            chained = chained && segments[i].first == segments[i - 1].second;
        if (! chained)
            continue;
        auto held = makeSquares (segments);
        Filled filled (*held.as<vimor::Geometry>());
        EXPECT_NEAR (areaOf (filled.fill), 1.0, 1e-6);
        ++checked;
    }
    // Without this the loop would also pass if the filter had rejected all 50 attempts. The seed
    // is fixed, but std::shuffle may give different orders with different standard libraries.
    EXPECT_GT (checked, 0);
}

TEST_F (Triangulation, PointsTrianglesAndEmptyGeometries)
{
    // Points only: one contour through the points in index order.
    auto points = makeMesh();
    // Four corners of a 2 by 1 rectangle, so the contour through the points, closed from the last
    // to the first, encloses 2.
    addPoints (meshOf (points), { { 0, 0 }, { 2, 0 }, { 2, 1 }, { 0, 1 } });
    addPrimitive (meshOf (points), PrimitiveType::points, { 0, 1, 2, 3 });
    Filled fromPoints (*points.as<vimor::Geometry>());
    EXPECT_TRUE (fromPoints.result);
    EXPECT_NEAR (areaOf (fromPoints.fill), 2.0, 1e-6);

    // Points beside lines are ignored.
    addPrimitive (meshOf (points), PrimitiveType::lineStrip, { 0, 1, 2 });
    // The strip 0, 1, 2 closes to a right triangle with legs 2 and 1, area 1. The point primitive
    // is still in the mesh and would have brought the rectangle's area of 2 into the fill.
    Filled besideLines (*points.as<vimor::Geometry>());
    EXPECT_TRUE (besideLines.result);
    EXPECT_NEAR (areaOf (besideLines.fill), 1.0, 1e-6);

    // Triangles only: an empty success.
    auto triangles = makeMesh();
    addPoints (meshOf (triangles), { { 0, 0 }, { 1, 0 }, { 0, 1 } });
    addPrimitive (meshOf (triangles), PrimitiveType::triangles, { 0, 1, 2 });
    // A geometry that already consists of triangles has no outline to fill. That counts as a
    // success with nothing added and no text, unlike the mesh without primitives below, which is a
    // failure with an error.
    Filled fromTriangles (*triangles.as<vimor::Geometry>());
    EXPECT_TRUE (fromTriangles.result);
    EXPECT_EQ (fromTriangles.fill.getNumTriangles(), 0u);
    EXPECT_EQ (fromTriangles.fill.getErrorText(), "");
    EXPECT_EQ (fromTriangles.fill.getWarningText(), "");

    // Nothing at all.
    auto empty = makeMesh();
    Filled fromNothing (*empty.as<vimor::Geometry>());
    EXPECT_FALSE (fromNothing.result);
    // The text names the class of the refused geometry and is compared as a whole, including the
    // missing space after the colon. The group test below expects the same text from its failing
    // member.
    EXPECT_EQ (fromNothing.fill.getErrorText(), "Can't triangulate OwnedBufferArrayGeometry:No points or lines inside the geometry");
    EXPECT_EQ (fromNothing.fill.getNumVertices(), 0u);
}

TEST_F (Triangulation, NonFiniteCoordinatesAreRefusedBeforeTheTessellator)
{
    // One bad coordinate in one corner is enough to refuse the whole outline. The loop covers NaN
    // and both infinities, as NaN fails ordinary comparisons and would slip through a mere range
    // check.
    for (float bad : { NAN, INFINITY, -INFINITY })
    {
        auto outline = makeMesh();
        addPoints (meshOf (outline), { { 0, 0 }, { 1, 0 }, { bad, 1 }, { 0, 1 } });
        addPrimitive (meshOf (outline), PrimitiveType::lineLoop, { 0, 1, 2, 3 });
        Filled filled (*outline.as<vimor::Geometry>());
        EXPECT_FALSE (filled.result);
        EXPECT_EQ (filled.fill.getErrorText(), "Can't triangulate OwnedBufferArrayGeometry:Invalid coordinates");
        EXPECT_EQ (filled.fill.getNumTriangles(), 0u);
    }
    // A matrix that sends points to infinity is refused the same way.
    auto square = makeMesh();
    addPoints (meshOf (square), { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } });
    addPrimitive (meshOf (square), PrimitiveType::lineLoop, { 0, 1, 2, 3 });
    glm::mat4 projective (1.0f);
    projective[0][3] = -1.0f; // w = 1 − x: the corners at x = 1 go to infinity
    // The source points are finite here and the corners at x = 0 keep w = 1, so the refusal shows
    // that the coordinates are checked after the matrix and the division by w.
    Filled filled (*square.as<vimor::Geometry>(), graphics::WindingOrder::clockwise, projective);
    EXPECT_FALSE (filled.result);
    EXPECT_EQ (filled.fill.getErrorText(), "Can't triangulate OwnedBufferArrayGeometry:Invalid coordinates");

    // Indices past the vertices are refused as well.
    auto pastEnd = makeMesh();
    // Three vertices and an index 7. The index has to be checked before a position is read with
    // it; only the beginning of the message is compared, not the reason it gives.
    addPoints (meshOf (pastEnd), { { 0, 0 }, { 1, 0 }, { 1, 1 } });
    addPrimitive (meshOf (pastEnd), PrimitiveType::lineLoop, { 0, 1, 2, 7 });
    Filled refused (*pastEnd.as<vimor::Geometry>());
    EXPECT_FALSE (refused.result);
    EXPECT_TRUE (refused.fill.getErrorText().startsWith ("Can't triangulate OwnedBufferArrayGeometry:")) << refused.fill.getErrorText();
}

TEST_F (Triangulation, ATransformedOutlineKeepsUnitNormalsPerpendicularToItsPlane)
{
    auto square = makeMesh();
    addPoints (meshOf (square), { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } });
    addPrimitive (meshOf (square), PrimitiveType::lineLoop, { 0, 1, 2, 3 });
    // A turn out of the plane, a stretch along z that shears the turned plane, and a translation.
    const auto matrix = glm::translate (glm::mat4 (1.0f), { 5, -2, 3 }) * glm::scale (glm::mat4 (1.0f), { 1, 1, 3 }) * glm::rotate (glm::mat4 (1.0f), glm::radians (40.0f), { 1, 0, 0 });
    // Applied from right to left: turn, stretch, move. The edge (0, 1, 0) becomes (0, 0.766,
    // 1.928). The turned normal (0, −0.643, 0.766) stays perpendicular to it only if its z is
    // divided by 3, giving (0, −0.643, 0.255); multiplied by 3 like a position it would lean
    // towards the edge. So normals need the inverse transpose of the matrix, and normalising
    // afterwards.
    Filled filled (*square.as<vimor::Geometry>(), graphics::WindingOrder::clockwise, matrix);
    ASSERT_TRUE (filled.result) << filled.fill.getErrorText();
    auto& fill = filled.fill;
    // The fill keeps the outline's vertices in their order, so 0, 1 and 3 are the corner at the
    // origin and its two neighbours. Their differences are the transformed x and y edges, and
    // corner 0 lands on the translation itself.
    const auto p0 = positionOf (fill, 0), p1 = positionOf (fill, 1), p3 = positionOf (fill, 3);
    EXPECT_NEAR (glm::distance (p0, glm::vec3 (5, -2, 3)), 0.0f, 1e-5f);
    const auto u = glm::normalize (p1 - p0), v = glm::normalize (p3 - p0);
    for (std::uint32_t i = 0; i < fill.getNumVertices(); ++i)
    {
        const auto n = fill.getNormalBuffer().getElements()[i];
        EXPECT_NEAR (glm::length (n), 1.0f, 1e-5f) << i;
        EXPECT_NEAR (glm::dot (n, u), 0.0f, 1e-5f) << i;
        EXPECT_NEAR (glm::dot (n, v), 0.0f, 1e-5f) << i;
        EXPECT_GT (glm::dot (n, glm::cross (u, v)), 0.0f) << i; // still on the front side
        // Tangents follow the outline's edges, as unit directions.
        EXPECT_NEAR (glm::distance (fill.getTangentBuffer().getElements()[i], u), 0.0f, 1e-5f) << i;
        EXPECT_NEAR (glm::distance (fill.getBitangentBuffer().getElements()[i], v), 0.0f, 1e-5f) << i;
    }
}

TEST_F (Triangulation, TheModifierTriangulatesInTheOutlinesSpaceAndDrawsThroughItsTransforms)
{
    auto square = makeMesh();
    addPoints (meshOf (square), { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } });
    addPrimitive (meshOf (square), PrimitiveType::lineLoop, { 0, 1, 2, 3 });
    auto held = maskTestSupport3d::make ("TriangulateNodeModifier");
    auto& modifier = *held.as<vimor::TriangulateNodeModifier>();
    vimor::DummyGraphicsRenderer renderer;

    // No transform: the triangulation itself.
    EXPECT_EQ (modifier.applyOperator (renderer, *square.as<vimor::Geometry>(), nullptr), &modifier.getTriangulation());
    // One unit square is two triangles; the same number is expected again after the next
    // applyOperator on this modifier.
    EXPECT_EQ (modifier.getTriangulation().getNumTriangles(), 2u);

    // Two nested transforms: triangles in the square's own space, drawn through the product.
    vimor::HomogeneousTransformGeometry inner (square.as<vimor::Geometry>()), outer (&inner);
    // The outer matrix is applied last. The corner (1, 1, 0) is doubled to (2, 2, 0) and then
    // moved to (5, 2, 0), which is a · b; the product b · a would put it at (8, 2, 0).
    const auto a = glm::translate (glm::mat4 (1.0f), { 3, 0, 0 }), b = glm::scale (glm::mat4 (1.0f), { 2, 2, 2 });
    inner.localMatrix.setMatrix (b);
    outer.localMatrix.setMatrix (a);
    auto* result = modifier.applyOperator (renderer, outer, nullptr);
    // With decorators around the outline the result is no longer the triangulation but the
    // modifier's own transform, which has the triangulation as its target and the combined matrix
    // as its own.
    ASSERT_EQ (result, &modifier.getTransform());
    EXPECT_EQ (modifier.getTransform().getTarget(), &modifier.getTriangulation());
    const auto drawn = modifier.getTransform().localMatrix.getMatrix(), product = a * b;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR (drawn[c][r], product[c][r], 1e-6f);
    EXPECT_EQ (modifier.getTriangulation().getNumTriangles(), 2u); // cleared, not appended
    // The area is 1 and not 4, and the box below ends at (1, 1, 0): the scale and the translation
    // are left to the transform and not worked into the vertices. If they were in both places, the
    // drawing would be transformed twice.
    EXPECT_NEAR (areaOf (modifier.getTriangulation()), 1.0, 1e-6);
    EXPECT_EQ (modifier.getTriangulation().getBoundingBox().max, glm::vec3 (1, 1, 0));

    // Triangulated through the decorators, the points land where the outline is drawn.
    Filled placed (outer);
    // Calling triangulate directly has no transform to hand back, so here the decorators' matrices
    // do go into the vertices. Vertex i of the fill is vertex i of the square, moved by the
    // product.
    ASSERT_TRUE (placed.result) << placed.fill.getErrorText();
    for (std::uint32_t i = 0; i < 4; ++i)
    {
        const auto expected = glm::vec3 (product * glm::vec4 (meshOf (square).findPositionBuffer()->getElements()[i], 1.0f));
        EXPECT_LT (glm::distance (positionOf (placed.fill, i), expected), 1e-6f) << i;
    }

    // Through the operator contract: the node shows the triangles.
    auto* output = modifier.apply (renderer, outer, nullptr);
    // apply is the call a node makes around applyOperator. It must pass the triangles on, and the
    // validity check must find no error from the runs before.
    ASSERT_NE (output, nullptr);
    EXPECT_EQ (output->getNumTriangles(), 2u);
    qel::SuccessStatus status;
    EXPECT_TRUE (modifier.checkValidity (status));
}

TEST_F (Triangulation, AGroupWithAFailingMemberKeepsTheOthersAndWarns)
{
    // The failing mesh is left without vertices and primitives and is placed between two good
    // squares, so the test also shows that the work goes on after a failure.
    auto first = makeMesh(), failing = makeMesh(), last = makeMesh();
    for (auto* held : { &first, &last })
    {
        addPoints (meshOf (*held), { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } });
        addPrimitive (meshOf (*held), PrimitiveType::lineLoop, { 0, 1, 2, 3 });
    }
    vimortest::Held group (new vimor::SelectionGroupGeometry());
    group.as<vimor::GroupGeometry>()->setGeometries ({ first.as<vimor::Geometry>(), failing.as<vimor::Geometry>(), last.as<vimor::Geometry>() });

    const juce::String failure = "Can't triangulate OwnedBufferArrayGeometry:No points or lines inside the geometry";
    Filled filled (*group.as<vimor::Geometry>());
    // One member that succeeds is enough for a true result: 2 + 2 triangles from the first and the
    // last. The failing member's text is then found both as the error and as the warning.
    EXPECT_TRUE (filled.result);
    EXPECT_EQ (filled.fill.getNumTriangles(), 4u);
    EXPECT_EQ (filled.fill.getErrorText(), failure);
    EXPECT_EQ (filled.fill.getWarningText(), failure);

    // The modifier shows the triangles and reports the failure as its error.
    auto held = maskTestSupport3d::make ("TriangulateNodeModifier");
    auto& modifier = *held.as<vimor::TriangulateNodeModifier>();
    vimor::DummyGraphicsRenderer renderer;
    EXPECT_NE (modifier.applyOperator (renderer, *group.as<vimor::Geometry>(), nullptr), nullptr);
    qel::SuccessStatus status;
    // Output and validity are separate: the modifier returns a geometry to draw and is still
    // reported as invalid, with the member's text as the message.
    EXPECT_FALSE (modifier.checkValidity (status));
    EXPECT_TRUE (status.isError());
    EXPECT_EQ (status.getMessage(), failure);

    // Only failures: null, and the error again.
    vimortest::Held alone (new vimor::SelectionGroupGeometry());
    alone.as<vimor::GroupGeometry>()->setGeometries ({ failing.as<vimor::Geometry>() });
    // The same modifier is used again, with the texts of the partial success still in it. The
    // warning must be cleared by this run, as it belongs only to a group from which something
    // could be filled; the error is set anew.
    EXPECT_EQ (modifier.applyOperator (renderer, *alone.as<vimor::Geometry>(), nullptr), nullptr);
    EXPECT_EQ (modifier.getTriangulation().getWarningText(), "");
    EXPECT_EQ (modifier.getTriangulation().getErrorText(), failure);
    // An empty group fails without a message.
    vimortest::Held none (new vimor::SelectionGroupGeometry());
    // No member, so nothing was filled and nothing failed: the result is null, but the error of
    // the run before must be gone, or checkValidity below would still report it.
    EXPECT_EQ (modifier.applyOperator (renderer, *none.as<vimor::Geometry>(), nullptr), nullptr);
    qel::SuccessStatus quiet;
    EXPECT_TRUE (modifier.checkValidity (quiet));
}

} // namespace triangulationTest
