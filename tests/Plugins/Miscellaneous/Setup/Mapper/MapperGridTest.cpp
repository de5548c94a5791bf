// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "MapperTestSupport.h"

#include "Libraries/Framework/Object/Class.h"

#include <glm/mat2x2.hpp>
#include <glm/mat3x3.hpp>

#include <functional>
#include <limits>

namespace mapperGridTest
{
using mappertest::Cells;
using mappertest::cellsOf;
using mappertest::makeGrid;
using vimor::MapperGrid;
using vimor::MapperShape;
using vimor::QuadMapperShape;
using vimor::TriangleMapperShape;

// Exercises a grid of points, each with an input and an output position, and of cells that name
// their corners by point index. A test builds its grid with makeGrid from inputs, corner lists
// and, for the warps, outputs, runs an operation on it and compares the corner lists read back
// through cellsOf. Because corners are indices, adding, removing or splitting shows up as changed
// numbers. The matrix and extended-copy tests go on to use the outputs. Grids are local to their
// test, so no state passes from one to the next.
class MapperGridTest : public mappertest::MapperSuite
{
};

// Works on its own copy and orders the corners inside each cell, not the cells among themselves: {
// 3, 0, 2 } matches { 0, 2, 3 }, while the sequence of cells still counts. Use it only where
// winding and starting corner are free.
Cells sorted (Cells cells)
{
    for (auto& c : cells)
        std::sort (c.begin(), c.end());
    return cells;
}

// Lifts p to (x, y, 1) and divides by the resulting z. An affine matrix gives z = 1, so the
// division matters only for the projective four-point map; p must not lie where z becomes 0.
glm::vec2 apply (const glm::mat3& m, const glm::vec2& p)
{
    const glm::vec3 h = m * glm::vec3 (p, 1.0f);
    return glm::vec2 (h) / h.z;
}

//==============================================================================
TEST_F (MapperGridTest, AddingPointsSkipsNearInputsAndMakesTheFirstTriangleWithTheThird)
{
    auto grid = makeGrid ({});
    grid->addPointAt ({ 0.1f, 0.1f });
    grid->addPointAt ({ 0.9f, 0.1f });
    EXPECT_EQ (grid->points.size(), 2);
    EXPECT_EQ (grid->shapes.size(), 0) << "two points make no cell";
    grid->addPointAt ({ 0.5f, 0.9f });
    EXPECT_EQ (sorted (cellsOf (*grid)), (Cells { { 0, 1, 2 } }));
    EXPECT_EQ (grid->points[2]->output.getVector(), glm::vec2 (0.5f, 0.9f)) << "output starts at the input";

    // A point 0.001 from an existing input is still skipped and one 0.002 away is added, so the
    // limit lies between them.
    const std::pair<float, int> cases[] = { { 0.0005f, 3 }, { 0.001f, 3 }, { 0.002f, 4 } };
    for (const auto& [offset, count] : cases)
    {
        // A fresh grid per offset, so a point added by one row cannot be the near neighbour that
        // makes the next row skip.
        auto g = makeGrid ({ { 0.1f, 0.1f }, { 0.9f, 0.1f }, { 0.5f, 0.9f } }, { { 0, 1, 2 } });
        g->addPointAt (glm::vec2 (0.5f, 0.9f + offset));
        EXPECT_EQ (g->points.size(), count) << "offset " << offset;
    }
}

TEST_F (MapperGridTest, ANewPointConnectsToTheEdgesItSeesOrFallsBackToANarrowTriangle)
{
    //   2 (0.5,1)
    //   /\            a point outside the edge 0-2 sees that edge only
    //  /  \           a point just below 0-1 sees 0-1 only, at 5.7 degrees from it
    // 0----1
    struct Case
    {
        const char* name;
        glm::vec2 added;
        Cells expected;
    };
    // Narrow triangles give way only to wider ones. In the second row the new corner lies atan
    // (0.05 / 0.5) = 5.7 degrees off the base, yet its triangle is made because there is no other.
    // In the third, 7.6 degrees is the angle at corner 0, atan (0.2 / 1.5), and 138 the angle at
    // corner 1, so the triangle on 0-1 is dropped.
    const Case cases[] = {
        { "outside one edge", { -0.5f, 0.8f }, { { 0, 1, 2 }, { 0, 2, 3 } } },
        { "below the base, nearly on its line", { 0.5f, -0.05f }, { { 0, 1, 2 }, { 0, 1, 3 } } },
        // 0-1 seen at 7.6 degrees, 1-2 at 138: only the wide triangle is made
        { "beyond a corner, seeing two edges", { 1.5f, -0.2f }, { { 0, 1, 2 }, { 1, 2, 3 } } },
    };
    for (const auto& c : cases)
    {
        auto grid = makeGrid ({ { 0.0f, 0.0f }, { 1.0f, 0.0f }, { 0.5f, 1.0f } }, { { 0, 1, 2 } });
        // Read after makeGrid, so the changes made while building the grid are not counted.
        const auto before = grid->shapes.getNumChanges();
        grid->addPointAt (c.added);
        // Compared unsorted: the old cell stays first, and the new one lists the edge's corners
        // and then the new point.
        EXPECT_EQ (cellsOf (*grid), c.expected) << c.name;
        EXPECT_EQ (grid->shapes.getNumChanges(), before + 1) << c.name << ": one notification";
    }
}

TEST_F (MapperGridTest, TriangulatingReplacesTheCellsByTheDelaunayTriangles)
{
    // A square's corners lie on one circle, so either diagonal is Delaunay; the first row pins
    // 0-2, and the corner order too, as the comparison is not sorted.
    const std::pair<std::vector<glm::vec2>, Cells> cases[] = {
        { { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } }, { { 0, 2, 1 }, { 0, 3, 2 } } },
        { { { 0, 0 }, { 0.5f, 0.5f }, { 1, 1 } }, {} }, // collinear
        { { { 0, 0 }, { 1, 0 } }, {} },
        { { { 0, 0 }, { 0, 0 }, { 0, 0 }, { 1, 1 } }, {} }, // two distinct points
    };
    for (const auto& [inputs, expected] : cases)
    {
        // The grid starts with a cell that no triangulation would produce. The rows expecting no
        // cells therefore also prove that the old ones go even when nothing can replace them.
        auto grid = makeGrid (inputs, { { 0, 1, 0, 1 } });
        grid->triangulate();
        EXPECT_EQ (cellsOf (*grid), expected) << inputs.size() << " points";
    }
}

TEST_F (MapperGridTest, RemovingAPointRefillsItsHoleAndRenumbersTheCorners)
{
    struct Case
    {
        const char* name;
        std::vector<glm::vec2> inputs;
        Cells cells;
        int removed;
        Cells expected; // corners of the new triangles compared as sets
    };
    // Indices above the removed one drop by one, surviving cells keep their order and the filling
    // triangles follow them. A quad losing corner 3 leaves 0, 1 and 2, enough for a triangle; a
    // triangle losing corner 1 leaves two corners and nothing to fill. In the second row the
    // median and the edge 0-5 meet near (-0.09, 0.18).
    const Case cases[] = {
        // 3 ---- 2            the fan around 4 becomes the Delaunay pair of the square; the
        // | \  / |  5         triangle 1-5-2 keeps its place and 5 becomes 4
        // |  4   |
        // | /  \ |
        // 0 ---- 1
        { "the centre of a fan of four",
          { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 }, { 0.5f, 0.5f }, { 2, 0.5f } },
          { { 0, 1, 4 }, { 1, 2, 4 }, { 2, 3, 4 }, { 3, 0, 4 }, { 1, 5, 2 } },
          4,
          { { 1, 2, 4 }, { 0, 1, 2 }, { 0, 2, 3 } } },
        //  1 ------- 2         of the Delaunay pair 0-1-3 and 1-2-3 of the outer four, 0-1-3 has
        //  |    4    |         a median (1 to the middle of 0-3) crossing the edge 0-5 of the cell
        //  |  / 5 \  |         under the fan, so only 1-2-3 fills the hole
        //  0 ------- 3
        { "a triangle whose median crosses a remaining edge",
          { { -1, 0 }, { -0.5f, 1 }, { 0.6f, 1 }, { 1, 0 }, { 0, 0.5f }, { 0, 0.2f } },
          { { 0, 1, 4 }, { 1, 2, 4 }, { 2, 3, 4 }, { 0, 3, 5 } },
          4,
          { { 0, 3, 4 }, { 1, 2, 3 } } },
        { "the only point of a quad",
          { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 }, { 2, 0.5f } },
          { { 0, 1, 2, 3 }, { 1, 4, 2 } },
          3,
          { { 1, 2, 3 }, { 0, 1, 2 } } },
        { "the only point of a triangle",
          { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } },
          { { 0, 1, 2 }, { 0, 2, 3 } },
          1,
          { { 0, 1, 2 } } },
        { "a point no cell uses", { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 5, 5 } }, { { 0, 1, 2 } }, 3, { { 0, 1, 2 } } },
        { "corners beyond the points drop too", { { 0, 0 }, { 1, 0 }, { 1, 1 } }, { { 0, 2, 9 } }, 1, { { 0, 1, 8 } } },
    };
    for (const auto& c : cases)
    {
        auto grid = makeGrid (c.inputs, c.cells);
        grid->points.removeAt (c.removed, true);
        EXPECT_EQ (grid->points.size(), (int) c.inputs.size() - 1) << c.name;
        // Sorting frees the corner order within a cell, but the order of the cells is still
        // compared.
        EXPECT_EQ (sorted (cellsOf (*grid)), sorted (c.expected)) << c.name;
    }
}

TEST_F (MapperGridTest, CellOperationsReplaceCellsAndNotifyOnce)
{
    struct Case
    {
        const char* name;
        Cells cells;
        std::function<void (MapperShape& first, vimor::MapperShapeVector& shapes)> operation;
        Cells expected;
    };
    // A quad's diagonal is chosen by the first argument alone: 0 cuts 0-2, 1 cuts 1-3, and 5 names
    // no corner. A triangle needs a neighbour whose far corner is the second argument: 0-1-2 and
    // 2-1-3 share 1-2, which is swapped for 0-3. Splitting a quad edge makes a fan around the new
    // point that starts at the first named end and walks away from the second, so (2, 3) visits 2,
    // 1, 0, 3 and (1, 0) visits 1, 2, 3, 0.
    const Case cases[] = {
        { "quad diagonal at its first corner", { { 0, 1, 2, 3 } }, [] (MapperShape& s, auto& v) { s.setDiagonal (0, 5, v); }, { { 0, 1, 2 }, { 0, 2, 3 } } },
        { "quad diagonal at its second corner", { { 0, 1, 2, 3 } }, [] (MapperShape& s, auto& v) { s.setDiagonal (1, 5, v); }, { { 0, 1, 3 }, { 3, 1, 2 } } },
        { "quad diagonal at another corner", { { 0, 1, 2, 3 } }, [] (MapperShape& s, auto& v) { s.setDiagonal (2, 5, v); }, { { 0, 1, 2, 3 } } },
        { "triangle flipped toward the neighbour's far corner",
          { { 0, 1, 2 }, { 2, 1, 3 } },
          [] (MapperShape& s, auto& v) { s.setDiagonal (0, 3, v); },
          { { 1, 3, 0 }, { 3, 2, 0 } } },
        { "triangle given two of its own corners", { { 0, 1, 2 }, { 2, 1, 3 } }, [] (MapperShape& s, auto& v) { s.setDiagonal (0, 1, v); }, { { 0, 1, 2 }, { 2, 1, 3 } } },
        { "triangle without a neighbour across", { { 0, 1, 2 }, { 2, 1, 3 } }, [] (MapperShape& s, auto& v) { s.setDiagonal (0, 7, v); }, { { 0, 1, 2 }, { 2, 1, 3 } } },
        { "triangle point inserted", { { 0, 1, 2 } }, [] (MapperShape& s, auto& v) { s.insertPoint (9, v); }, { { 9, 0, 1 }, { 9, 1, 2 }, { 9, 2, 0 } } },
        { "quad point inserted", { { 0, 1, 2, 3 } }, [] (MapperShape& s, auto& v) { s.insertPoint (9, v); }, { { 0, 1, 9 }, { 1, 2, 9 }, { 2, 3, 9 }, { 3, 0, 9 } } },
        { "triangle edge split", { { 0, 1, 2 } }, [] (MapperShape& s, auto& v) { s.splitEdge (0, 1, 9, v); }, { { 0, 9, 2 }, { 9, 2, 1 } } },
        { "quad edge split toward the next corner", { { 0, 1, 2, 3 } }, [] (MapperShape& s, auto& v) { s.splitEdge (2, 3, 9, v); }, { { 9, 2, 1 }, { 9, 1, 0 }, { 9, 0, 3 } } },
        { "quad edge split toward the previous corner", { { 0, 1, 2, 3 } }, [] (MapperShape& s, auto& v) { s.splitEdge (1, 0, 9, v); }, { { 9, 1, 2 }, { 9, 2, 3 }, { 9, 3, 0 } } },
    };
    for (const auto& c : cases)
    {
        // The grid has no points at all: these operations work on corner indices and need no
        // positions.
        auto grid = makeGrid ({}, c.cells);
        const auto before = grid->shapes.getNumChanges();
        const Cells original = cellsOf (*grid);
        c.operation (*grid->shapes[0], grid->shapes);
        EXPECT_EQ (cellsOf (*grid), c.expected) << c.name;
        // However many cells are swapped, one change is counted; an operation that leaves the
        // cells as they were must count none.
        EXPECT_EQ (grid->shapes.getNumChanges(), before + (cellsOf (*grid) == original ? 0u : 1u)) << c.name;
    }
}

TEST_F (MapperGridTest, AdjacencyMergingAndDiagonalsOfCells)
{
    // 2 ---- 3
    // | \    |      triangles 0-1-2 and 2-1-3 share the edge 1-2
    // |   \  |
    // 0 ---- 1
    auto grid = makeGrid ({ { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } }, { { 0, 1, 2 }, { 2, 1, 3 }, { 0, 1, 3, 2 } });
    auto& first = *grid->shapes[0];
    auto& second = *grid->shapes[1];
    auto& quad = *grid->shapes[2];
    TriangleMapperShape apart (5, 6, 7);

    EXPECT_TRUE (first.isAdjacentTo (second));
    EXPECT_FALSE (first.isAdjacentTo (first));
    EXPECT_FALSE (first.isAdjacentTo (apart));
    // The quad contains the edge 0-1 of the first triangle, yet adjacency holds only between
    // triangles, whichever side asks.
    EXPECT_FALSE (first.isAdjacentTo (quad));
    EXPECT_FALSE (quad.isAdjacentTo (first));
    EXPECT_EQ (quad.mergeWith (first), nullptr);
    EXPECT_EQ (first.mergeWith (apart), nullptr);

    // The merged quad belongs to the caller and not to the grid, so the holder deletes it. Its
    // deleter is not run for null.
    std::unique_ptr<QuadMapperShape, void (*) (QuadMapperShape*)> merged (first.mergeWith (second), [] (QuadMapperShape* q) { delete q; });
    ASSERT_NE (merged, nullptr);
    // The corners follow the outline, with the shared corners 1 and 2 opposite each other.
    EXPECT_EQ (merged->getCorners(), (std::vector<int> { 1, 3, 2, 0 }));

    std::vector<vimor::MapperSegment> diagonals;
    first.collectDiagonals (grid->shapes, diagonals);
    quad.collectDiagonals (grid->shapes, diagonals);
    // The triangle offers one diagonal, from its corner 0 across the shared edge to 3. The quad
    // 0-1-3-2 adds both of its own, 0-3 and 1-2. The repeated 0-3 is kept, and each end is a pair
    // holding the same index twice.
    const std::vector<vimor::MapperSegment> expected { { { 0, 0 }, { 3, 3 } }, { { 0, 0 }, { 3, 3 } }, { { 1, 1 }, { 2, 2 } } };
    EXPECT_EQ (diagonals, expected);

    // The flags are in cell order: lower triangle, upper triangle, quad. The triangles split the
    // unit square along x + y = 1, and the quad covers all of it.
    const std::pair<glm::vec2, std::array<bool, 3>> probes[] = {
        { { 0.2f, 0.2f }, { true, false, true } },
        { { 0.8f, 0.8f }, { false, true, true } },
        { { 1.5f, 0.5f }, { false, false, false } },
    };
    for (const auto& [p, inside] : probes)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (grid->shapes[i]->containsPoint (grid->points, p), inside[(size_t) i]) << "cell " << i << " at " << p.x << ", " << p.y;
}

TEST_F (MapperGridTest, IndicesBeyondThePointsReadAsTheOrigin)
{
    auto grid = makeGrid ({ { 0.5f, 0.5f }, { 1, 0.5f } }, { { 0, 1, 40 } });
    EXPECT_EQ (grid->getInput (40), glm::vec2 (0.0f));
    EXPECT_EQ (grid->getOutput (-1), glm::vec2 (0.0f));
    // At x = 0.5 this triangle spans y from 0.25, on the edge from (0, 0) to (1, 0.5), up to 0.5,
    // so 0.3 is inside and 0.6 is not.
    EXPECT_TRUE (grid->shapes[0]->containsPoint (grid->points, { 0.5f, 0.3f })) << "the third corner is at (0, 0)";
    EXPECT_FALSE (grid->shapes[0]->containsPoint (grid->points, { 0.5f, 0.6f }));
}

TEST_F (MapperGridTest, PointsAreLabelledByLocatorOrByDistinctLetters)
{
    // The letters count without a zero digit: 26 one-letter labels take 0 to 25, and 26 * 26
    // two-letter ones take 26 to 701, so AAA starts at 702.
    const std::pair<int, const char*> letters[] = { { 0, "A" }, { 25, "Z" }, { 26, "AA" }, { 27, "AB" }, { 51, "AZ" }, { 52, "BA" }, { 701, "ZZ" }, { 702, "AAA" } };
    for (const auto& [index, label] : letters)
        EXPECT_EQ (vimor::MapperPointOwnedVector::getLetterLabel (index), juce::String (label)) << index;

    auto grid = makeGrid ({ { 0, 0 }, { 1, 0 } });
    auto* cls = qel::findClassByName ("PointLocator");
    ASSERT_NE (cls, nullptr);
    auto* locator = cls->createObject (nullptr);
    // The test's own reference keeps the locator alive when the point lets go of it below; the
    // release at the end pairs with it.
    locator->addReference();
    grid->points[1]->locator.set (locator, false);
    juce::String label;
    EXPECT_EQ (grid->points.getElementLabel (label, 0), "A");
    EXPECT_EQ (grid->points.getElementLabel (label, 1), locator->getFriendlyName());

    // A bound point's input is computed from its locator: read-only until the locator is cleared.
    auto& point = *grid->points[1];
    EXPECT_TRUE (grid->points[0]->input.isEditableIgnoringDependencies());
    EXPECT_FALSE (point.input.isEditableIgnoringDependencies());
    EXPECT_TRUE (point.output.isEditableIgnoringDependencies());
    point.locator.set (nullptr, false);
    EXPECT_TRUE (point.input.isEditableIgnoringDependencies());
    locator->releaseReference();
}

TEST_F (MapperGridTest, MatricesMapOutputsOntoInputs)
{
    // One point: a translation (moved right by 0.1, the content samples x - 0.1).
    {
        auto grid = makeGrid ({ { 0.5f, 0.5f } }, {}, { { 0.6f, 0.5f } });
        const auto m = grid->computeMatrix (1920, 1080);
        EXPECT_NEAR (apply (m, { 0.3f, 0.7f }).x, 0.2f, 1e-6f);
        EXPECT_NEAR (apply (m, { 0.3f, 0.7f }).y, 0.7f, 1e-6f);
    }
    // Two points, the second output turned 90 degrees about the first in pixels.
    {
        const float w = 1920.0f, h = 1080.0f;
        // The inputs are 0.1 * 1920 = 192 pixels apart horizontally and the outputs 192 pixels
        // apart vertically, so in pixels the lengths agree, though 0.1 and 0.178 differ as
        // fractions.
        auto grid = makeGrid ({ { 0.5f, 0.5f }, { 0.6f, 0.5f } }, {}, { { 0.5f, 0.5f }, { 0.5f, 0.5f + 192.0f / h } });
        const auto m = grid->computeMatrix (1920, 1080);
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_NEAR (apply (m, grid->getOutput (i)).x, grid->getInput (i).x, 1e-6f);
            EXPECT_NEAR (apply (m, grid->getOutput (i)).y, grid->getInput (i).y, 1e-6f);
        }
        // In pixels the linear part is a rotation: orthogonal columns of equal length.
        const glm::vec2 columnX (m[0].x, m[0].y * h / w), columnY (m[1].x * w / h, m[1].y);
        EXPECT_NEAR (glm::dot (columnX, columnY), 0.0f, 1e-6f);
        EXPECT_NEAR (glm::length (columnX), glm::length (columnY), 1e-6f);
        EXPECT_NEAR (glm::length (columnX), 1.0f, 1e-6f) << "same length on both sides";
    }
    // Two points with coincident outputs: the first pair's translation, nothing divided by zero.
    {
        auto grid = makeGrid ({ { 0.5f, 0.5f }, { 0.6f, 0.5f } }, {}, { { 0.4f, 0.5f }, { 0.4f, 0.5f } });
        const auto m = grid->computeMatrix (1920, 1080);
        EXPECT_EQ (glm::mat2 (m), glm::mat2 (1.0f));
        EXPECT_NEAR (m[2].x, 0.1f, 1e-7f);
        EXPECT_EQ (glm::vec2 (m[2].y, m[2].z), glm::vec2 (0.0f, 1.0f));
    }
    // A non-finite position (a document may hold one) leaves three or four points at the identity.
    for (const size_t count : { 3u, 4u })
    {
        std::vector<glm::vec2> inputs { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } };
        inputs.resize (count);
        inputs[1].x = std::numeric_limits<float>::quiet_NaN();
        // NaN compares unequal to everything, so the comparison also fails if one slips into the
        // matrix.
        EXPECT_EQ (makeGrid (inputs)->computeMatrix (1920, 1080), glm::mat3 (1.0f)) << count;
    }
    // Three points: the affine map of the triangle, the parallelogram's fourth corner included.
    // Four: a projective map through the four pairs.
    const std::vector<glm::vec2> square { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } };
    // The last output, (0.7, 0.8), is not the fourth corner of the parallelogram that the other
    // three span, so no affine map fits all four pairs.
    const std::pair<std::vector<glm::vec2>, std::vector<glm::vec2>> cases[] = {
        { { { 0.2f, 0.1f }, { 0.9f, 0.2f }, { 0.1f, 0.8f } }, { { 0, 0 }, { 1, 0 }, { 0, 1 } } },
        { square, { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 0.7f, 0.8f } } },
    };
    for (const auto& [inputs, outputs] : cases)
    {
        auto grid = makeGrid (inputs, {}, outputs);
        const auto m = grid->computeMatrix (1920, 1080);
        for (size_t i = 0; i < inputs.size(); ++i)
        {
            EXPECT_NEAR (apply (m, outputs[i]).x, inputs[i].x, 1e-5f) << inputs.size() << " points, pair " << i;
            EXPECT_NEAR (apply (m, outputs[i]).y, inputs[i].y, 1e-5f) << inputs.size() << " points, pair " << i;
        }
        if (inputs.size() == 3)
        {
            EXPECT_NEAR (m[0].z, 0.0f, 1e-6f) << "affine";
            EXPECT_NEAR (m[1].z, 0.0f, 1e-6f) << "affine";
            // An affine map keeps parallelograms: output (1, 1) must land on (0.9 + 0.1 - 0.2, 0.2
            // + 0.8 - 0.1) = (0.8, 0.9).
            const glm::vec2 fourth = apply (m, outputs[1] + outputs[2] - outputs[0]);
            EXPECT_NEAR (fourth.x, inputs[1].x + inputs[2].x - inputs[0].x, 1e-5f);
            EXPECT_NEAR (fourth.y, inputs[1].y + inputs[2].y - inputs[0].y, 1e-5f);
        }
        else
            EXPECT_GT (std::abs (m[0].z) + std::abs (m[1].z), 0.01f) << "projective";
    }
}

TEST_F (MapperGridTest, TheExtendedCopyBendsBackToTheIdentityAtTheBorder)
{
    // Inputs already covering the unit square: a plain copy.
    {
        auto grid = makeGrid ({ { -0.1f, -0.1f }, { 1.1f, -0.1f }, { 1.1f, 1.1f }, { -0.1f, 1.1f } }, { { 0, 1, 2, 3 } },
                              { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } });
        auto copy = grid->createExtendedCopy();
        EXPECT_EQ (copy->points.size(), 4);
        EXPECT_EQ (cellsOf (*copy), cellsOf (*grid));
        EXPECT_EQ (copy->getOutput (2), glm::vec2 (1.0f, 1.0f));
    }
    // Inputs reaching x = 1.5 on the right only: eight points on the box (0, 0)-(1.5, 1).
    {
        auto grid = makeGrid ({ { 0.2f, 0.2f }, { 1.5f, 0.3f }, { 0.4f, 0.8f } }, { { 0, 1, 2 } }, { { 0.25f, 0.2f }, { 0.9f, 0.3f }, { 0.4f, 0.7f } });
        auto copy = grid->createExtendedCopy();
        // The box joins the unit square with the inputs, hence a midpoint at x = 0.75. The edge
        // midpoints come first, then the corners.
        const std::vector<glm::vec2> added { { 0, 0.5f }, { 0.75f, 1 }, { 1.5f, 0.5f }, { 0.75f, 0 }, { 0, 0 }, { 0, 1 }, { 1.5f, 1 }, { 1.5f, 0 } };
        ASSERT_EQ (copy->points.size(), 3 + (int) added.size());
        for (size_t i = 0; i < added.size(); ++i)
        {
            // Input and output agree on the border, which makes the warp the identity there. The
            // added points follow the user's three, so those keep their indices.
            EXPECT_EQ (copy->getInput (3 + (int) i), added[i]) << i;
            EXPECT_EQ (copy->getOutput (3 + (int) i), added[i]) << i;
        }
        EXPECT_EQ (copy->getOutput (0), glm::vec2 (0.25f, 0.2f));
        EXPECT_EQ (cellsOf (*copy)[0], (std::vector<int> { 0, 1, 2 })) << "the user's cells come first";
        const auto cells = cellsOf (*copy);
        for (int i = 3; i < copy->points.size(); ++i)
            EXPECT_TRUE (std::any_of (cells.begin(), cells.end(), [i] (const auto& c) { return std::find (c.begin(), c.end(), i) != c.end(); }))
                << "point " << i << " is connected";
        EXPECT_EQ (grid->points.size(), 3) << "the grid itself is untouched";
        for (const auto& cell : cellsOf (*copy))
            for (int corner : cell)
                EXPECT_LT (corner, copy->points.size());
    }
}

} // namespace mapperGridTest
