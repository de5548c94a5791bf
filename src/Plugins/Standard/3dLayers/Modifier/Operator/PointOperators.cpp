// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Operator/PointOperators.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GroupGeometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/ComputedGeometry.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <array>
#include <initializer_list>

namespace vimor
{
namespace
{
/** value, clamped to [0, maximum]. */
std::uint64_t boundedCount (const qel::Integer& value, int maximum)
{
    // Clamping comes before the cast because a negative value cast straight to an unsigned type
    // would become a huge count; here -5 gives 0.
    return (std::uint64_t) std::clamp (value.getValue(), 0, maximum);
}

/** Brings a loaded count back within the declared maximum. */
void keepWithinMaximum (qel::Integer& value)
{
    // Only the upper end is handled here. A negative value stays as it is, and boundedCount turns
    // it into 0 where the count is used.
    if (value.getValue() > maximumPointOperatorCount)
        value.setValue (maximumPointOperatorCount, false);
}

// Returns true when it has settled the question and put the result in answer: yes for both line
// kinds, no for points. For any other kind, such as triangles, it returns false and leaves answer
// alone, and the caller asks its base class.
bool hasLineProperty (GeometryProperty::Value property, bool& answer)
{
    if (property == GeometryProperty::lines || property == GeometryProperty::linesAdjacency)
        answer = true;
    else if (property == GeometryProperty::points)
        answer = false;
    else
        return false;
    return true;
}

// Adds one color at the end of the buffer. Color k belongs to vertex k, so each call must be
// paired with one added vertex.
void appendColor (graphics::Vector4Buffer& buffer, const glm::vec4& color)
{
    std::memcpy (buffer.grow (sizeof (glm::vec4)), &color, sizeof (glm::vec4));
}
} // namespace

//==============================================================================
void DiscardPointsNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("masks", "visible", "False");
    c.variable (&DiscardPointsNodeModifier::threshold, "Percentage", "threshold", { { "default", "0.5" } });
    c.variable (&DiscardPointsNodeModifier::selector, "OwnedPointer(VertexMask)", "selector",
                { { "default", "=> 'RandomVertexMask void" }, { "displayInElementTree", "True" } });
}

DiscardPointsNodeModifier::DiscardPointsNodeModifier()
{
    qel::parentDeclaredMembers (*this);
}

Geometry* DiscardPointsNodeModifier::applyOperator (GraphicsRenderer&, Geometry&, VertexMask*)
{
    return nullptr;
}

//==============================================================================
void ConnectPointsGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ConnectPointsGeometry::maximumLinesCount, "PositiveInteger", "maximumLinesCount");
    c.variable (&ConnectPointsGeometry::generateTriangles, "Boolean", "generateTriangles");
    c.variable (&ConnectPointsGeometry::maximumTrianglesCount, "PositiveInteger", "maximumTrianglesCount");
}

ConnectPointsGeometry::ConnectPointsGeometry() : BufferArrayGeometry (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

std::uint64_t ConnectPointsGeometry::getMaximumLines() const noexcept
{
    // The property is clamped on each read, so a value that was set without passing through load
    // is held to the maximum too.
    return boundedCount (maximumLinesCount, maximumPointOperatorCount);
}

std::uint64_t ConnectPointsGeometry::getMaximumTriangles() const noexcept
{
    return boundedCount (maximumTrianglesCount, maximumPointOperatorCount);
}

bool ConnectPointsGeometry::hasProperty (GeometryProperty::Value property) const
{
    bool answer = false;
    // Lines are reported even while the buffers are empty, and points are denied although the
    // geometry has vertices.
    return hasLineProperty (property, answer) ? answer : BufferArrayGeometry::hasProperty (property);
}

std::uint32_t ConnectPointsGeometry::addColoredVertex (const glm::vec3& position, const glm::vec3& normal, const glm::vec2& texCoord, const glm::vec4& color)
{
    appendColor (getColorBuffer(), color);
    return addVertex (position, normal, texCoord);
}

void ConnectPointsGeometry::addLine (const DownloadedPoint& from, const DownloadedPoint& to, int segments)
{
    const auto count = (std::uint32_t) segments + 1;
    auto range = appendVertices (count);
    if (range.positions == nullptr)
        return;
    // The colors grow only once the vertices are there, so a refusal above leaves the two buffers
    // the same length.
    auto* colors = reinterpret_cast<glm::vec4*> (getColorBuffer().grow (count * sizeof (glm::vec4)));
    for (std::uint32_t k = 0; k < count; ++k)
    {
        const float t = k == 0 ? 0.0f : (k == count - 1 ? 1.0f : (float) k / (float) segments);
        // Both ends are copied instead of interpolated, so lines that meet at a point share
        // exactly the same position, free of rounding.
        range.positions[k] = k == 0 ? from.position : (k == count - 1 ? to.position : glm::mix (from.position, to.position, t));
        range.normals[k] = glm::vec3 (0.0f, 1.0f, 0.0f);
        range.texCoords[k] = glm::vec2 (t, t);
        colors[k] = k == 0 ? from.color : (k == count - 1 ? to.color : glm::mix (from.color, to.color, t));
    }
    addIndexSequence (range.first, count, 1);
    // Without the restart, the strip would join this line's last vertex to the first vertex of the
    // next line.
    restartPrimitive();
}

// Rebuilds everything from the given points: first a line for each connected pair, then, if asked,
// triangles from the neighbour lists gathered in the same pass. A grid limits the search for each
// point to its own cell and those touching it. The two maximums cut the output short in index
// order, so points with low indices are served first.
void ConnectPointsGeometry::connectPoints (const DownloadedPoints& points, double minimumDistance, double maximumDistance, int segments)
{
    // Clearing comes before the test for no points, so an empty input gives an empty geometry and
    // not the lines of the previous call.
    clear();
    neighbourStarts.clear();
    neighbours.clear();
    const auto n = points.size();
    if (n == 0)
        return;
    segments = std::max (segments, 1);
    const bool triangles = generateTriangles.getValue();
    const auto maximumLines = getMaximumLines();
    const auto maximumTriangles = getMaximumTriangles();

    reserveVertices ((std::uint32_t) std::min<std::uint64_t> (2 * n, UINT32_MAX), true, true, true);
    getColorBuffer().reserve (2 * n);
    // Squared limits spare a square root for each pair. The test that uses them is strict, so two
    // points at the same place (squared distance 0) do not connect even when the minimum is 0.
    const float A = (float) (minimumDistance * minimumDistance);
    const float B = (float) (maximumDistance * maximumDistance);
    beginLineStrip ("lines", (std::uint32_t) std::min<std::uint64_t> (n, UINT32_MAX));

    // The grid: cells at least as wide as the window's end (a little wider, so that rounding
    // never puts a connectable pair two cells apart), at most about two per point. Points with
    // a coordinate that is not finite never connect and stay out of it.
    const bool anyPair = B > 0.0f;
    std::array<std::int64_t, 3> dims { 1, 1, 1 };
    glm::dvec3 low (DBL_MAX), high (-DBL_MAX);
    double cell = std::sqrt ((double) B) * (1.0 + 1e-4);
    // UINT32_MAX marks a point that is in no cell. All points keep it when the window's end is 0,
    // since no pair can then connect.
    cellOfPoint.assign (n, UINT32_MAX);
    if (anyPair)
    {
        for (const auto& p : points)
            if (std::isfinite (p.position.x) && std::isfinite (p.position.y) && std::isfinite (p.position.z))
            {
                low = glm::min (low, glm::dvec3 (p.position));
                high = glm::max (high, glm::dvec3 (p.position));
            }
        // For 100 points the budget is 208 cells. If they span 10 on each axis with a window
        // ending at 0.1, the first try wants 100 cells per axis, a million in all. One widening
        // brings the cell to about 1.7 and 6 per axis, 216 in all, so the loop goes on until 5 per
        // axis, 125 in all, fit.
        const double budget = 2.0 * (double) n + 8.0;
        for (;;)
        {
            double total = 1.0;
            for (int k = 0; k < 3; ++k)
            {
                // When no point is finite, high is still below low; the extent is then taken as 0
                // and the grid has a single cell.
                const double extent = high[k] >= low[k] ? high[k] - low[k] : 0.0;
                const double cells = std::isfinite (cell) ? std::floor (extent / cell) + 1.0 : 1.0;
                // The cap keeps the cast in range for huge extents. An axis that reaches it
                // exceeds the budget alone, so the loop still sees that it must widen the cells.
                dims[(size_t) k] = (std::int64_t) std::min (cells, budget + 1.0);
                total *= (double) dims[(size_t) k];
            }
            if (total <= budget)
                break;
            // Near the budget the cube root is almost 1, and the extra 1.01 keeps the cell growing
            // until a count drops. Wider cells lose no pair; they only give more candidates to
            // test.
            cell *= std::cbrt (total / budget) * 1.01;
        }
        const auto cellCount = (size_t) (dims[0] * dims[1] * dims[2]);
        // Points are grouped by a counting sort. Counts go one slot up, so that the running sum
        // turns them into starts: counts 2, 0, 3 become 0, 2, 2, 5, and cell c occupies the range
        // from entry c to entry c + 1.
        cellStarts.assign (cellCount + 1, 0);
        for (size_t i = 0; i < n; ++i)
        {
            const auto& p = points[i].position;
            if (! (std::isfinite (p.x) && std::isfinite (p.y) && std::isfinite (p.z)))
                continue;
            std::int64_t c[3];
            for (int k = 0; k < 3; ++k)
                c[k] = std::isfinite (cell) ? std::min<std::int64_t> (dims[(size_t) k] - 1, (std::int64_t) ((p[k] - low[k]) / cell)) : 0;
            // The x index varies fastest, so cells next to each other in x are also next to each
            // other in cellStarts. In a 6 x 6 x 6 grid, cell (1, 2, 3) has number (3 * 6 + 2) * 6
            // + 1 = 121.
            cellOfPoint[i] = (std::uint32_t) ((c[2] * dims[1] + c[1]) * dims[0] + c[0]);
            ++cellStarts[cellOfPoint[i] + 1];
        }
        for (size_t c = 0; c < cellCount; ++c)
            cellStarts[c + 1] += cellStarts[c];
        pointsByCell.resize (cellStarts[cellCount]);
        // fill holds the next free slot of each cell. It is a copy because it advances as points
        // are placed, while the search below needs the starts unchanged.
        std::vector<std::uint32_t> fill (cellStarts.begin(), cellStarts.end() - 1);
        for (size_t i = 0; i < n; ++i)
            if (cellOfPoint[i] != UINT32_MAX)
                pointsByCell[fill[cellOfPoint[i]]++] = (std::uint32_t) i;
    }

    std::uint64_t lines = 0, plannedTriangles = 0;
    bool linesRoom = true;
    for (size_t i = 0; i + 1 < n; ++i)
    {
        if (lines >= maximumLines && ! triangles)
            break;
        // Decided before the point is searched, so its list is kept whole or not at all. The
        // planned total may pass the maximum; the triangle loop does the exact cut.
        const bool keepList = triangles && plannedTriangles < maximumTriangles;
        const auto listStart = neighbours.size();
        // A start is recorded for each visited point, even one whose list stays empty, so that
        // entry p of neighbourStarts belongs to point p.
        if (triangles)
            neighbourStarts.push_back (listStart);
        // Nothing is left to find once the lines are all drawn and the lists no longer kept.
        if (! anyPair || cellOfPoint[i] == UINT32_MAX || (! keepList && lines >= maximumLines))
            continue;

        // The connected points among those of the neighbouring cells, then visited in index
        // order, as a scan of every point would meet them (the test of a pair does not depend on
        // the order).
        connected.clear();
        const auto& pi = points[i];
        const auto ci = cellOfPoint[i];
        // Undoes the cell numbering: in a 6 x 6 x 6 grid, 121 gives x = 121 % 6 = 1, y = 20 % 6 =
        // 2 and z = 121 / 36 = 3.
        const std::int64_t cx = ci % dims[0], cy = (ci / dims[0]) % dims[1], cz = ci / (dims[0] * dims[1]);
        for (auto z = std::max<std::int64_t> (0, cz - 1); z <= std::min (dims[2] - 1, cz + 1); ++z)
            for (auto y = std::max<std::int64_t> (0, cy - 1); y <= std::min (dims[1] - 1, cy + 1); ++y)
            {
                const auto row = (z * dims[1] + y) * dims[0];
                // Up to three neighbouring cells in x form one unbroken range of pointsByCell, so
                // a single loop covers them. The limits are clamped to stay inside the row.
                const auto first = cellStarts[(size_t) (row + std::max<std::int64_t> (0, cx - 1))];
                const auto last = cellStarts[(size_t) (row + std::min (dims[0] - 1, cx + 1) + 1)];
                for (auto k = first; k < last; ++k)
                {
                    const auto j = pointsByCell[k];
                    // For triangles a point's list needs all its neighbours, so a pair is met from
                    // both of its ends, and the i < j test further down keeps its line from being
                    // drawn twice. For lines alone, higher indices are enough.
                    if (! (triangles ? j != i : j > i))
                        continue;
                    const auto& pj = points[j];
                    const float dx = pj.position.x - pi.position.x;
                    const float dy = pj.position.y - pi.position.y;
                    const float dz = pj.position.z - pi.position.z;
                    const float d2 = dx * dx + dy * dy + dz * dz;
                    // The mask test compares sums, so a high mask on one point can make up for a
                    // low one on the other: seeds 0.2 and 0.9 with masks 1.0 and 0.5 pass, as 1.1
                    // is below 1.5.
                    if (A < d2 && d2 < B && pi.seed + pj.seed < pi.mask + pj.mask)
                        connected.push_back (j);
                }
            }
        std::sort (connected.begin(), connected.end());

        for (const auto j : connected)
        {
            if (lines >= maximumLines && ! triangles)
                break;
            if (keepList)
                neighbours.push_back (j);
            // Once linesRoom is false it stays false and no further line is tried, but the
            // neighbour lists go on being filled for the triangles.
            if (i < j && lines < maximumLines && linesRoom)
            {
                const auto before = getNumVertices();
                addLine (pi, points[j], segments);
                // A buffer that cannot grow ends the lines.
                linesRoom = getNumVertices() != before;
                if (linesRoom)
                    ++lines;
            }
        }
        if (keepList)
        {
            const auto m = (std::uint64_t) (neighbours.size() - listStart);
            // Each pair of neighbours makes one triangle with the point, so 4 neighbours plan 4 *
            // 3 / 2 = 6, and fewer than 2 plan none.
            plannedTriangles += m > 1 ? m * (m - 1) / 2 : 0;
        }
    }
    endLineStrip();
    if (! triangles)
        return;

    // This closing entry gives the last list its end, so the loop below can read entry p + 1 for
    // each list.
    neighbourStarts.push_back (neighbours.size());
    addPrimitive ("triangles", graphics::PrimitiveType::triangles, 0);
    std::uint64_t made = 0;
    for (size_t p = 0; p + 1 < neighbourStarts.size() && made < maximumTriangles; ++p)
    {
        const auto first = neighbourStarts[p], end = neighbourStarts[p + 1];
        const auto& a = points[p];
        // Takes each pair of neighbours once. The two need not be connected to each other, and
        // three mutually connected points can give the same triangle again from another corner.
        for (auto k = first; k < end && made < maximumTriangles; ++k)
            for (auto l = k + 1; l < end && made < maximumTriangles; ++l)
            {
                const auto& b = points[neighbours[k]];
                const auto& c = points[neighbours[l]];
                const auto normal = glm::normalize (glm::cross (c.position - a.position, b.position - a.position));
                // Each triangle has three vertices of its own, because the normal belongs to the
                // face and could not be shared with another triangle at the same point.
                auto range = appendVertices (3);
                auto* indices = appendIndices (3);
                if (range.positions == nullptr || indices == nullptr)
                    return;
                const DownloadedPoint* corners[3] = { &a, &b, &c };
                const glm::vec2 uv[3] = { { 0.0f, 0.0f }, { 1.0f, 0.0f }, { 0.0f, 1.0f } };
                for (int v = 0; v < 3; ++v)
                {
                    range.positions[v] = corners[v]->position;
                    range.normals[v] = normal;
                    range.texCoords[v] = uv[v];
                    appendColor (getColorBuffer(), corners[v]->color);
                    indices[v] = range.first + (std::uint32_t) v;
                }
                ++made;
            }
    }
}

//==============================================================================
MotionLinesGeometry::MotionLinesGeometry() : BufferArrayGeometry (staticMetaClass) {}

bool MotionLinesGeometry::hasProperty (GeometryProperty::Value property) const
{
    bool answer = false;
    return hasLineProperty (property, answer) ? answer : BufferArrayGeometry::hasProperty (property);
}

// Stores the points as the newest entry of a ring of steps frames, then rebuilds all the trails,
// each running from a current point back through its earlier positions. Each call counts as one
// step, however much time has passed.
void MotionLinesGeometry::addFrame (const DownloadedPoints& points, int steps, float maximumLength)
{
    steps = std::max (steps, 1);
    const Frame* previous = nullptr;
    // A new number of steps discards the history, since positions in the ring are computed modulo
    // its size.
    if ((int) history.size() != steps)
    {
        history.assign ((size_t) steps, Frame {});
        head = frameCount = 0;
    }
    else if (frameCount > 0)
        previous = &history[(size_t) ((head + steps - 1) % steps)];

    // head is the slot to write, which holds the oldest frame once the ring is full. With steps =
    // 1 it is also the previous slot, but frameCount then stays at 1 and no trail is drawn.
    auto& current = history[(size_t) head];
    current.points = points;
    // A link is the index of the same point in the frame before; -1 means it has none, and its
    // trail ends there.
    current.links.assign (points.size(), -1);
    if (previous != nullptr)
    {
        // The order of the points is assumed kept: the cursor never goes back.
        size_t cursor = 0;
        const auto& before = previous->points;
        for (size_t k = 0; k < points.size(); ++k)
        {
            // Points are recognised by their seed. With seeds 1, 2, 3 before and 1, 3, 4 now, 1
            // links to index 0 and 3 to index 2; 4 runs the cursor to the end, and the points from
            // there on keep -1.
            while (cursor < before.size() && before[cursor].seed != points[k].seed)
                ++cursor;
            if (cursor == before.size())
                break;
            current.links[k] = (std::int32_t) cursor;
        }
    }
    head = (head + 1) % steps;
    frameCount = std::min (frameCount + 1, steps);

    clear();
    // A trail needs two frames, so the first call after a reset leaves the geometry empty. It also
    // means that steps is at least 2 below.
    if (frameCount < 2)
        return;
    const auto vertices = (std::uint64_t) frameCount * points.size();
    reserveVertices ((std::uint32_t) std::min<std::uint64_t> (vertices, UINT32_MAX), true, true, true);
    getColorBuffer().reserve (vertices);
    beginLineStrip ("lines", (std::uint32_t) std::min<std::uint64_t> (vertices, UINT32_MAX));
    const bool limited = maximumLength != FLT_MAX;
    const glm::vec3 up (0.0f, 1.0f, 0.0f);
    for (size_t i = 0; i < points.size(); ++i)
    {
        std::int64_t r = (std::int64_t) i;
        float travelled = 0.0f;
        glm::vec3 lastPosition (0.0f);
        glm::vec4 lastColor (0.0f);
        for (int j = 0; j < frameCount;)
        {
            // head has already moved on, so j = 0 reads the frame just stored. With steps = 5 and
            // head = 2, j = 0, 1, 2 read slots 1, 0 and 4.
            const auto& frame = history[(size_t) ((head + steps - 1 - j) % steps)];
            if (r < 0 || (size_t) r >= frame.points.size())
                break;
            const auto& record = frame.points[(size_t) r];
            // A masked point ends the trail at this frame, even if it was visible in older ones.
            if (record.mask < 0.5f)
                break;
            glm::vec3 position = record.position;
            glm::vec4 color = record.color;
            float t = 0.0f;
            // Divided by the steps asked for, not by the frames held: with 20 steps t reaches 1
            // only at j = 19, so trails stay below 1 while the ring fills. The divisor is not 0,
            // since two frames imply at least 2 steps.
            if (! limited)
                t = (float) j / (float) (steps - 1);
            else
            {
                const float v = j == 0 ? 0.0f : glm::distance (lastPosition, record.position);
                if (travelled + v > maximumLength)
                {
                    // Shortens the last segment to end exactly at the limit: with a maximum of
                    // 1.0, 0.8 travelled and a segment of 0.4, w is 0.5 and the trail stops
                    // halfway. v is above 0 here because travelled never passes the maximum.
                    const float w = (maximumLength - travelled) / v;
                    position = glm::mix (lastPosition, record.position, w);
                    color = glm::mix (lastColor, record.color, w);
                    t = 1.0f;
                }
                else
                {
                    t = (travelled + v) / maximumLength;
                    travelled += v;
                }
            }
            appendColor (getColorBuffer(), color);
            addIndex (addVertex (position, up, { t, t }));
            lastPosition = position;
            lastColor = color;
            if (t == 1.0f)
                break;
            // The link belongs to the frame just read and points into the one before it, so r must
            // be replaced before j moves back.
            r = frame.links[(size_t) r];
            ++j;
        }
        restartPrimitive();
    }
    endLineStrip();
}

//==============================================================================
void RandomPointsNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    // The seed property is the sampling shader's own object, so a new value reaches the shader
    // without being passed on by applyOperator.
    c.variableThrough ([] (qel::Object& o) -> qel::Object* { return &static_cast<RandomPointsNodeModifier&> (o).points.samplingShader.seed; }, "Seed", "seed");
    c.variable (&RandomPointsNodeModifier::count, "StrictlyPositiveInteger", "count", { { "default", "1000" }, { "maximum", "10000000" } });
}

RandomPointsNodeModifier::RandomPointsNodeModifier()
{
    qel::parentDeclaredMembers (*this);
    // These helpers are not declared variables, so they are given the modifier as their parent one
    // by one.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &sampler, &points, &copy })
        member->setParent (this);
}

RandomPointsNodeModifier::~RandomPointsNodeModifier()
{
    // sampler.geometry may refer to the member copy, so these pointers are emptied here, before
    // any member is destroyed.
    points.samplingShader.positions.set (nullptr, false);
    sampler.geometry.set (nullptr, false);
    sampler.mask.set (nullptr, false);
}

Geometry* RandomPointsNodeModifier::applyOperator (GraphicsRenderer& renderer, Geometry& input, VertexMask* extraMask)
{
    Geometry* source = &input;
    // A group or an instanced geometry cannot be sampled as it is: its points are copied first.
    if (qel::dynamicCast<ComputeIfInstancedGeometry> (&input) != nullptr || qel::dynamicCast<GroupGeometry> (&input) != nullptr)
    {
        copy.ready = input.isReady (false);
        copy.primitiveCount = input.getNumPoints();
        juce::String message;
        if (! copy.renderIntoFeedback (renderer, input, 1, copy.primitiveCount, copy.shader, message))
        {
            // Takes back the count read from the input, so that copy does not claim points that
            // were never written to it.
            copy.primitiveCount = 0;
            copy.ready = true;
            return nullptr;
        }
        source = &copy;
    }
    // The geometry to update is source, which is the copy when one was made, because that is what
    // the sampler reads.
    if (auto* context = renderer.getGraphicsContext())
        source->update (*context);
    sampler.geometry.set (source, false);
    sampler.mask.set (combineMasks (*source, extraMask), false);
    juce::String message;
    if (! points.generatePoints (renderer, sampler, boundedCount (count, maximumPointOperatorCount), message))
        return nullptr;
    return &points;
}

bool RandomPointsNodeModifier::load (qel::ObjectImporter& importer)
{
    // The base class writes the stored count, so the limit can only be applied after it has run.
    const bool loaded = OperatorNodeModifier::load (importer);
    keepWithinMaximum (count);
    return loaded;
}

bool RandomPointsNodeModifier::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    const bool loaded = OperatorNodeModifier::loadVariable (importer, name);
    if (name == "count")
        keepWithinMaximum (count);
    return loaded;
}

//==============================================================================
DownloadedPointsNodeModifier::DownloadedPointsNodeModifier()
{
    readBack.setParent (this);
}

// Computes the input's points under the combined masks and downloads them into points for the
// derived operators. error is emptied first, so checkValidity reports only what went wrong in the
// latest call.
bool DownloadedPointsNodeModifier::readPoints (GraphicsRenderer& renderer, Geometry& input, VertexMask* extraMask)
{
    error.clear();
    if (! readBack.computePoints (renderer, input, combineMasks (input, extraMask), error))
        return false;
    auto* context = renderer.getGraphicsContext();
    // Without a graphics context nothing can be downloaded. This counts as success with no points,
    // so the operators go on and return an empty geometry instead of null.
    if (context == nullptr)
    {
        points.clear();
        return true;
    }
    return readBack.downloadPoints (*context, points, error);
}

bool DownloadedPointsNodeModifier::checkValidity (qel::SuccessStatus& status)
{
    // A failure kept by readPoints takes precedence, and the base class is then not asked.
    if (error.isNotEmpty())
    {
        status.setError (error);
        return false;
    }
    return OperatorNodeModifier::checkValidity (status);
}

//==============================================================================
void ConnectPointsNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ConnectPointsNodeModifier::distance, "Interval(PositiveMeters)", "distance",
                { { "default", "{center = 0.05, size = 0.1, begin = 0.0, end = 0.1}" } });
    c.variable (&ConnectPointsNodeModifier::segments, "StrictlyPositiveInteger", "segments", { { "default", "1" } });
    // Makes an accessor for one member of connections, so that the three properties below act
    // directly on the objects connectPoints reads.
    const auto member = [] (auto pointer) {
        return [pointer] (qel::Object& o) -> qel::Object* { return &(static_cast<ConnectPointsNodeModifier&> (o).connections.*pointer); };
    };
    c.variableThrough (member (&ConnectPointsGeometry::maximumLinesCount), "PositiveInteger", "maximumLinesCount",
                       { { "default", "1000000" }, { "maximum", "10000000" }, { "advanced", "True" } });
    c.variableThrough (member (&ConnectPointsGeometry::generateTriangles), "Boolean", "generateTriangles");
    c.variableThrough (member (&ConnectPointsGeometry::maximumTrianglesCount), "PositiveInteger", "maximumTrianglesCount",
                       { { "default", "1000000" }, { "maximum", "10000000" }, { "advanced", "True" } });
}

ConnectPointsNodeModifier::ConnectPointsNodeModifier()
{
    qel::parentDeclaredMembers (*this);
    connections.setParent (this);
    distance.setClass (qel::findClassByName ("Interval(PositiveMeters)"));
    distance.setBeginEnd (0.0, 0.1);
}

Geometry* ConnectPointsNodeModifier::applyOperator (GraphicsRenderer& renderer, Geometry& input, VertexMask* extraMask)
{
    if (! readPoints (renderer, input, extraMask))
        return nullptr;
    connections.connectPoints (points, distance.getBegin(), distance.getEnd(), segments.getValue());
    return &connections;
}

bool ConnectPointsNodeModifier::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &connections.maximumTrianglesCount)
    {
        // The dependency is declared before the early return, so the caller learns of it even when
        // the answer is no.
        declarator.declareDependency (const_cast<qel::Boolean*> (&connections.generateTriangles));
        if (! connections.generateTriangles.getValue())
            return false;
    }
    return OperatorNodeModifier::isVariableEditable (variable, declarator);
}

bool ConnectPointsNodeModifier::load (qel::ObjectImporter& importer)
{
    const bool loaded = OperatorNodeModifier::load (importer);
    keepWithinMaximum (connections.maximumLinesCount);
    keepWithinMaximum (connections.maximumTrianglesCount);
    return loaded;
}

bool ConnectPointsNodeModifier::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    const bool loaded = OperatorNodeModifier::loadVariable (importer, name);
    if (name == "maximumLinesCount")
        keepWithinMaximum (connections.maximumLinesCount);
    else if (name == "maximumTrianglesCount")
        keepWithinMaximum (connections.maximumTrianglesCount);
    return loaded;
}

//==============================================================================
void MotionLinesNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MotionLinesNodeModifier::steps, "StrictlyPositiveInteger", "steps", { { "default", "20" } });
    c.variable (&MotionLinesNodeModifier::limitLength, "Boolean", "limitLength");
    c.variable (&MotionLinesNodeModifier::maximumLength, "PositiveMeters", "maximumLength", { { "default", "1.0" } });
}

MotionLinesNodeModifier::MotionLinesNodeModifier()
{
    qel::parentDeclaredMembers (*this);
    trails.setParent (this);
}

Geometry* MotionLinesNodeModifier::applyOperator (GraphicsRenderer& renderer, Geometry& input, VertexMask* extraMask)
{
    if (! readPoints (renderer, input, extraMask))
        return nullptr;
    // FLT_MAX is the value addFrame takes to mean no limit; t then follows the number of steps
    // instead of the distance travelled.
    const float length = limitLength.getValue() ? (float) maximumLength.getValue() : FLT_MAX;
    // Reached only when the points were read, so a failed call adds no frame and leaves the
    // earlier history in place.
    trails.addFrame (points, steps.getValue(), length);
    return &trails;
}

bool MotionLinesNodeModifier::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &maximumLength)
    {
        declarator.declareDependency (const_cast<qel::Boolean*> (&limitLength));
        if (! limitLength.getValue())
            return false;
    }
    return OperatorNodeModifier::isVariableEditable (variable, declarator);
}

} // namespace vimor
