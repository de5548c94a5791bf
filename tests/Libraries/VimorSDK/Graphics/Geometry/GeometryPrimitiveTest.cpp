// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "GeometryTestSupport.h"

namespace geometryPrimitiveTest
{
using geometrytest::GeometryTest;
using graphics::PrimitiveType;
using vimor::GeometryPrimitive;
// A short name keeps the index tables below readable; R ends one strip, loop or fan and starts the
// next.
constexpr auto R = vimor::restartIndex;

// One row of the table: the input, the three element counts, the output of expandTo and the
// expected result of getDrawnProperty.
struct Case
{
    const char* what;
    PrimitiveType::Value type;
    std::vector<std::uint32_t> indices;
    std::uint64_t points, lines, triangles;
    std::vector<std::uint32_t> expanded;
    int drawn;
};

using GeometryPrimitiveCounts = GeometryTest;

TEST_F (GeometryPrimitiveCounts, EachTypeCountsAndExpandsItsElements)
{
    // A loop is closed only by a restart: { 0, 1, 2 } gives two lines, and a trailing R adds 2-0.
    // In the two loops, 3, 4, R gives 3-4 and 4-3, so 3 + 2 = 5. Lists are copied with their
    // incomplete rest, though it is not counted. Pieces too short for an element, such as 3, 4 in
    // the restarted strip, yield nothing, and the adjacency types count and expand to nothing.
    const Case cases[] = {
        { "points", PrimitiveType::points, { 4, 5, 6 }, 3, 0, 0, { 4, 5, 6 }, 0 },
        { "lines, odd count", PrimitiveType::lines, { 0, 1, 2 }, 0, 1, 0, { 0, 1, 2 }, 1 },
        { "open loop", PrimitiveType::lineLoop, { 0, 1, 2 }, 0, 2, 0, { 0, 1, 1, 2 }, 1 },
        { "closed loop", PrimitiveType::lineLoop, { 0, 1, 2, R }, 0, 3, 0, { 0, 1, 1, 2, 2, 0 }, 1 },
        { "two loops", PrimitiveType::lineLoop, { 0, 1, 2, R, 3, 4, R }, 0, 5, 0, { 0, 1, 1, 2, 2, 0, 3, 4, 4, 3 }, 1 },
        { "strip with a restart", PrimitiveType::lineStrip, { 0, 1, 2, R, 3, 4 }, 0, 3, 0, { 0, 1, 1, 2, 3, 4 }, 1 },
        { "triangle list", PrimitiveType::triangles, { 0, 1, 2, 3 }, 0, 0, 1, { 0, 1, 2, 3 }, 3 },
        { "triangle strip", PrimitiveType::triangleStrip, { 0, 1, 2, 3 }, 0, 0, 2, { 0, 1, 2, 1, 2, 3 }, 3 },
        { "restarted strip", PrimitiveType::triangleStrip, { 0, 1, 2, R, 3, 4, R, 5, 6, 7 }, 0, 0, 2, { 0, 1, 2, 5, 6, 7 }, 3 },
        { "fan", PrimitiveType::triangleFan, { 0, 1, 2, 3, R, 4, 5, 6 }, 0, 0, 3, { 0, 1, 2, 0, 2, 3, 4, 5, 6 }, 3 },
        { "line strip adjacency", PrimitiveType::lineStripAdjacency, { 0, 1, 2, 3 }, 0, 0, 0, {}, 2 },
        { "triangles adjacency", PrimitiveType::trianglesAdjacency, { 0, 1, 2, 3, 4, 5 }, 0, 0, 0, {}, 4 },
    };
    for (const auto& c : cases)
    {
        vimortest::Held held (new GeometryPrimitive (c.type, c.indices));
        auto& primitive = *held.as<GeometryPrimitive>();
        EXPECT_EQ (primitive.getNumPoints(), c.points) << c.what;
        EXPECT_EQ (primitive.getNumLines(), c.lines) << c.what;
        EXPECT_EQ (primitive.getNumTriangles(), c.triangles) << c.what;
        std::vector<std::uint32_t> expanded;
        primitive.expandTo (expanded);
        EXPECT_EQ (expanded, c.expanded) << c.what;
        EXPECT_EQ (primitive.getDrawnProperty(), c.drawn) << c.what;
    }
}

TEST_F (GeometryPrimitiveCounts, TrianglesAsGLDrawsThemKeepTheirWindingAndLastVertexInAList)
{
    struct Drawn
    {
        const char* what;
        PrimitiveType::Value type;
        std::vector<std::uint32_t> indices, list;
    };
    // Every second triangle of a strip has its first two indices swapped, so 1, 2, 3 becomes 2, 1,
    // 3: the winding agrees with its neighbours and 3 stays last, which matters for flat shading,
    // where GL by default takes the last vertex. expandTo above leaves that order unturned. A
    // restart begins the alternation afresh, so 4, 5, 6 is not swapped, and it drops an unfinished
    // triangle such as 0, 1.
    const Drawn cases[] = {
        { "triangle list", PrimitiveType::triangles, { 0, 1, 2, 3, 4, 5, 6 }, { 0, 1, 2, 3, 4, 5 } },
        { "restarted list", PrimitiveType::triangles, { 0, 1, R, 2, 3, 4 }, { 2, 3, 4 } },
        { "strip: odd triangles turned", PrimitiveType::triangleStrip, { 0, 1, 2, 3, 4 }, { 0, 1, 2, 2, 1, 3, 2, 3, 4 } },
        { "strip restarted at an odd place", PrimitiveType::triangleStrip, { 0, 1, 2, 3, R, 4, 5, 6, 7 }, { 0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7 } },
        { "fan with a restart", PrimitiveType::triangleFan, { 0, 1, 2, 3, R, 4, 5, 6 }, { 0, 1, 2, 0, 2, 3, 4, 5, 6 } },
        { "too short", PrimitiveType::triangleStrip, { 0, 1, R, 2 }, {} },
        { "lines", PrimitiveType::lines, { 0, 1, 2, 3 }, {} },
        { "triangles adjacency", PrimitiveType::trianglesAdjacency, { 0, 1, 2, 3, 4, 5 }, {} },
    };
    for (const auto& c : cases)
    {
        vimortest::Held held (new GeometryPrimitive (c.type, c.indices));
        // The leading 9 shows that triangles are appended: it must still be first afterwards, and
        // is removed before comparing.
        std::vector<std::uint32_t> list { 9 };
        held.as<GeometryPrimitive>()->appendDrawnTriangles (list);
        list.erase (list.begin());
        EXPECT_EQ (list, c.list) << c.what;
    }
}

TEST_F (GeometryPrimitiveCounts, TheLargestIndexIgnoresRestarts)
{
    vimortest::Held held (new GeometryPrimitive (PrimitiveType::lineStrip, { 3, 9, R, 2 }));
    EXPECT_EQ (held.as<GeometryPrimitive>()->getLargestIndex(), 9);
    // With nothing but restarts there is no vertex, and -1 says so because 0 would be a valid
    // index.
    vimortest::Held empty (new GeometryPrimitive (PrimitiveType::lineStrip, { R }));
    EXPECT_EQ (empty.as<GeometryPrimitive>()->getLargestIndex(), -1);
}

} // namespace geometryPrimitiveTest
