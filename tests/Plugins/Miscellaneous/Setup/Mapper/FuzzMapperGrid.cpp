// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: builds a mapper grid from a script of operations (adding points at any
// coordinates, non-finite ones included, removing points, triangulating, setting diagonals,
// inserting points into cells, splitting edges, extended copies, matrices, and cells with raw
// corner indices as a document may hold). After every operation the cells of a grid built only
// through its operations refer to existing points; nothing reads outside the points or cells.
//
// Input: a sequence of operations, each an opcode byte followed by its operand bytes (positions
// as 4-byte floats). Seeds: FuzzMapperGridSeeds.
#include "MapperTestSupport.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
class Reader
{
public:
    Reader (const std::uint8_t* d, std::size_t n) : data (d), size (n) {}
    bool atEnd() const { return position >= size; }
    std::uint8_t byte() { return position < size ? data[position++] : 0; }
    float real()
    {
        float value = 0.0f;
        std::uint8_t bytes[4] = { byte(), byte(), byte(), byte() };
        std::memcpy (&value, bytes, sizeof (value));
        return value;
    }
    glm::vec2 point() { return { real(), real() }; }

private:
    const std::uint8_t* data;
    std::size_t size, position = 0;
};

void check (bool condition)
{
    if (! condition)
        std::abort();
}

/** Every corner of every cell names an existing point. */
void checkIndices (const vimor::MapperGrid& grid)
{
    for (int i = 0; i < grid.shapes.size(); ++i)
        for (int corner : grid.shapes[i]->getCorners())
            check (corner >= 0 && corner < grid.points.size());
}

/** Reads everything that walks the cells, as drawing and editing do. */
void walk (vimor::MapperGrid& grid, const glm::vec2& probe)
{
    const auto edges = grid.buildEdgeMap();
    grid.buildVertexMap();
    grid.crossesAnyEdge (edges, probe, glm::vec2 (0.5f));
    std::vector<vimor::MapperSegment> diagonals;
    for (int i = 0; i < grid.shapes.size(); ++i)
    {
        grid.shapes[i]->containsPoint (grid.points, probe);
        grid.shapes[i]->collectDiagonals (grid.shapes, diagonals);
        if (i > 0 && grid.shapes[i]->isAdjacentTo (*grid.shapes[i - 1]))
            if (auto* merged = grid.shapes[i]->mergeWith (*grid.shapes[i - 1]))
                delete merged;
    }
    for (int i = 0; i < grid.points.size(); ++i)
    {
        juce::String label;
        grid.points.getElementLabel (label, i);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > 4096)
        return 0;
    mappertest::ensureMapperClasses();

    constexpr int maximumPoints = 48;
    vimor::MapperGrid grid;
    Reader in (data, size);
    bool rawCorners = false;

    for (int step = 0; step < 256 && ! in.atEnd(); ++step)
    {
        const auto opcode = in.byte() % 12;
        const int count = grid.points.size();
        const auto pick = [&] (int n) { return n > 0 ? (int) (in.byte() % n) : 0; };

        switch (opcode)
        {
            case 0: // add a point, connected to the cells
            case 1:
                if (count < maximumPoints)
                    grid.addPointAt (in.point());
                break;
            case 2: // remove a point
                if (count > 0)
                    grid.points.removeAt (pick (count), true);
                break;
            case 3:
                grid.triangulate();
                break;
            case 4: // set a diagonal
                if (grid.shapes.size() > 0)
                {
                    const int cell = pick (grid.shapes.size());
                    grid.shapes[cell]->setDiagonal (pick (count), pick (count), grid.shapes);
                }
                break;
            case 5: // a new point inserted into a cell
            case 6: // a new point on an edge of a cell
                if (grid.shapes.size() > 0 && count < maximumPoints)
                {
                    auto* shape = grid.shapes[pick (grid.shapes.size())];
                    const auto corners = shape->getCorners();
                    const int k = pick ((int) corners.size());
                    const int i = corners[(size_t) k], j = corners[(size_t) (k + 1) % corners.size()];
                    grid.points.append (new vimor::MapperPoint (in.point()), true);
                    if (opcode == 5)
                        shape->insertPoint (count, grid.shapes);
                    else
                        shape->splitEdge (i, j, count, grid.shapes);
                }
                break;
            case 7: // an extended copy, with its own edits
            {
                auto copy = grid.createExtendedCopy();
                if (! rawCorners)
                    checkIndices (*copy);
                walk (*copy, in.point());
                if (copy->points.size() > 0)
                    copy->points.removeAt (pick (copy->points.size()), true);
                break;
            }
            case 8:
            {
                const glm::mat3 m = grid.computeMatrix (1 + in.byte() * 8, 1 + in.byte() * 8);
                (void) m;
                break;
            }
            case 9: // move a point
                if (count > 0)
                {
                    auto* point = grid.points[pick (count)];
                    point->input.setVector (in.point());
                    point->output.setVector (in.point());
                }
                break;
            case 10: // a cell with raw corners, as a document may hold
            {
                const int a = in.byte(), b = in.byte(), c = in.byte(), d = in.byte();
                if ((a & 1) != 0)
                    grid.shapes.append (new vimor::QuadMapperShape (a, b, c, d), true);
                else
                    grid.shapes.append (new vimor::TriangleMapperShape (a, b, c), true);
                rawCorners = rawCorners || a >= count || b >= count || c >= count || ((a & 1) != 0 && d >= count);
                break;
            }
            default:
                walk (grid, in.point());
                break;
        }
        if (! rawCorners)
            checkIndices (grid);
    }
    walk (grid, glm::vec2 (0.5f));
    return 0;
}
