// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Mapper/MapperGrid.h"

#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Widget/PointHelper.h"
#include "Libraries/VimorSDK/Type/PolygonMath.h"
#include "Plugins/Miscellaneous/Setup/Mapper/DelaunayTriangulator.h"

#include <Eigen/Dense>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace vimor
{
// Maintains a mesh of triangles and quads over a set of points and derives from it the mapping
// that bends a source. Cells name their corners by index, so a new point must be stored before it
// is connected, while a leaving point must be worked out of the cells before its index vanishes.
// Meshing reads inputs only; outputs matter for the matrix and for drawing. Edge and vertex maps
// are rebuilt from the cells on request, so each is a snapshot that later edits do not update.
void GridMapperItemMode::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("heightWhenUsedInParameterRow", "70");
    c.attribute ("resizableWhenUsedInParameterRow", "False");
}

void GridMapperItemMode::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("editSource", editSource);
    cls.addValue ("editTarget", editTarget);
    cls.addValue ("locked", locked);
}

//==============================================================================
MapperGrid::MapperGrid()
{
    points.setGrid (this);
}

MapperGrid::~MapperGrid()
{
    // The link is cut before any member is destroyed. The cells are declared after the points and
    // so die first; a callback from the points after that would reach a destroyed vector.
    points.setGrid (nullptr);
}

glm::vec2 MapperGrid::getInput (int index) const
{
    return index >= 0 && index < points.size() ? points[index]->input.getVector() : glm::vec2 (0.0f);
}

glm::vec2 MapperGrid::getOutput (int index) const
{
    return index >= 0 && index < points.size() ? points[index]->output.getVector() : glm::vec2 (0.0f);
}

MapperEdgeMap MapperGrid::buildEdgeMap() const
{
    MapperEdgeMap map;
    for (int i = 0; i < shapes.size(); ++i)
        shapes[i]->collectEdges (map);
    return map;
}

MapperVertexMap MapperGrid::buildVertexMap() const
{
    MapperVertexMap map;
    for (int i = 0; i < shapes.size(); ++i)
        shapes[i]->collectVertexShapes (map);
    return map;
}

bool MapperGrid::crossesAnyEdge (const MapperEdgeMap& map, const glm::vec2& from, const glm::vec2& to) const
{
    for (const auto& [edge, cells] : map)
    {
        bool touching = false;
        // Touching is not crossing: a segment that starts at the midpoint of an edge touches that
        // edge, and would otherwise be blocked by it.
        if (intersectSegments2d (from, to, getInput (edge.first), getInput (edge.second), touching) && ! touching)
            return true;
    }
    return false;
}

//==============================================================================
void MapperGrid::addPointAt (const glm::vec2& position)
{
    // Only inputs are compared. A second point on the same spot would give zero-length edges,
    // which cannot be normalised in connectNewPoint.
    for (int i = 0; i < points.size(); ++i)
        if (glm::distance (getInput (i), position) <= 0.001f)
            return;
    points.append (new MapperPoint (position), true);
    connectNewPoint (points.size() - 1);
}

void MapperGrid::connectNewPoint (int k)
{
    if (points.size() < 3)
        return;
    // Points that could not form a cell earlier, such as three on one line, get another chance
    // here, since all points are triangulated and not just the new one.
    if (shapes.size() == 0)
    {
        triangulate();
        return;
    }

    // Taken once before any triangle is appended, so the cells made for this point neither hide
    // other edges from it nor offer it new ones.
    const auto edges = buildEdgeMap();
    const glm::vec2 p = getInput (k);
    bool added = false;
    std::optional<MapperEdge> fallBack;

    for (const auto& [edge, cells] : edges)
    {
        const auto [i, j] = edge;
        const glm::vec2 from = getInput (i), to = getInput (j);
        // An edge counts as visible when the line from its midpoint to the new point crosses no
        // edge.
        if (crossesAnyEdge (edges, (from + to) * 0.5f, p))
            continue;

        // The angle at the edge's first point rejects slivers. For the edge (0, 0) to (1, 0), a
        // point at (0.5, 0.9) gives about 61 degrees and a triangle; (1, 0.2) gives about 11
        // degrees and is only a fallback. The clamp keeps a cosine rounded past 1 from turning
        // into NaN.
        const float cosine = glm::dot (glm::normalize (to - from), glm::normalize (p - from));
        const float angle = glm::degrees (std::acos (std::clamp (cosine, -1.0f, 1.0f)));
        if (angle > 20.0f && angle < 160.0f)
        {
            shapes.append (new TriangleMapperShape (i, j, k), false);
            added = true;
        }
        else if (! fallBack)
            fallBack = edge;
    }

    // A batch of triangles is announced once. If each visible edge was too flat, the first of them
    // is used anyway, so that the point still joins the mesh.
    if (added)
        shapes.changed();
    else if (fallBack)
        shapes.append (new TriangleMapperShape (fallBack->first, fallBack->second, k), true);
}

void MapperGrid::triangulate()
{
    if (points.size() < 3)
    {
        shapes.clear (true);
        return;
    }

    std::vector<double> coordinates;
    coordinates.reserve ((size_t) points.size() * 2);
    for (int i = 0; i < points.size(); ++i)
    {
        const auto input = getInput (i);
        coordinates.push_back (input.x);
        coordinates.push_back (input.y);
    }
    // One coordinate pair per point, in order, makes the triangulator's indices equal to point
    // indices.
    const DelaunayTriangulator delaunay (coordinates);

    shapes.clear (false);
    for (size_t t = 0; t + 2 < delaunay.triangles.size(); t += 3)
        shapes.append (new TriangleMapperShape ((int) delaunay.triangles[t], (int) delaunay.triangles[t + 1], (int) delaunay.triangles[t + 2]), false);
    shapes.changed();
}

void MapperGrid::removePoint (int k)
{
    const auto vertices = buildVertexMap();
    const auto found = vertices.find (k);
    const std::vector<MapperShape*> cellsUsingK = found != vertices.end() ? found->second : std::vector<MapperShape*>();

    // The hole is filled while the old cells and the old numbering are still in place, because
    // fillHole compares against shapes and reads inputs by index.
    for (auto* shape : fillHole (k, cellsUsingK))
        shapes.append (shape, false);
    for (auto* shape : cellsUsingK)
        shapes.remove (shape, false);
    shapes.changed();

    // Renumbering comes last and covers the new triangles too: with k = 2, a triangle (1, 3, 4)
    // becomes (1, 2, 3).
    for (int i = 0; i < shapes.size(); ++i)
        shapes[i]->removeIndex (k);
}

// The returned cells are newly allocated and belong to the caller, which must store or delete
// them.
std::vector<MapperShape*> MapperGrid::fillHole (int k, const std::vector<MapperShape*>& cellsUsingK) const
{
    std::vector<MapperShape*> result;

    // With a single cell, a triangle leaves nothing behind, while a quad leaves the triangle of
    // its other three corners: (4, 1, 7, 2) without 7 gives (1, 2, 4).
    if (cellsUsingK.size() == 1)
    {
        if (dynamic_cast<QuadMapperShape*> (cellsUsingK.front()) == nullptr)
            return result;
        std::vector<int> corners;
        for (int corner : cellsUsingK.front()->getCorners())
            if (corner != k)
                corners.push_back (corner);
        std::sort (corners.begin(), corners.end());
        if (corners.size() == 3)
            result.push_back (new TriangleMapperShape (corners[0], corners[1], corners[2]));
        return result;
    }
    if (cellsUsingK.size() < 2)
        return result;

    MapperEdgeMap remainingEdges;
    for (int i = 0; i < shapes.size(); ++i)
        if (std::find (cellsUsingK.begin(), cellsUsingK.end(), shapes[i]) == cellsUsingK.end())
            shapes[i]->collectEdges (remainingEdges);

    // The set removes corners shared by neighbouring cells, which would otherwise enter the
    // triangulation twice.
    std::set<int> ring;
    for (auto* shape : cellsUsingK)
        for (int corner : shape->getCorners())
            if (corner != k)
                ring.insert (corner);
    const std::vector<int> around (ring.begin(), ring.end());

    std::vector<double> coordinates;
    coordinates.reserve (around.size() * 2);
    for (int index : around)
    {
        const auto input = getInput (index);
        coordinates.push_back (input.x);
        coordinates.push_back (input.y);
    }
    const DelaunayTriangulator delaunay (coordinates);

    for (size_t t = 0; t + 2 < delaunay.triangles.size(); t += 3)
    {
        // The triangulator numbers the ring, not the grid, so its results are translated back:
        // with around = {1, 4, 6}, index 2 means point 6.
        const int m[3] = { around[delaunay.triangles[t]], around[delaunay.triangles[t + 1]], around[delaunay.triangles[t + 2]] };
        bool accepted = true;
        // The triangulation fills the convex hull of the ring, which can reach beyond the hole. A
        // triangle is kept only if none of its three medians crosses an edge of a surviving cell.
        for (int c = 0; c < 3 && accepted; ++c)
        {
            const glm::vec2 midpoint = (getInput (m[(c + 1) % 3]) + getInput (m[(c + 2) % 3])) * 0.5f;
            accepted = ! crossesAnyEdge (remainingEdges, getInput (m[c]), midpoint);
        }
        if (accepted)
            result.push_back (new TriangleMapperShape (m[0], m[1], m[2]));
    }
    return result;
}

//==============================================================================
glm::mat3 MapperGrid::computeMatrix (int width, int height) const
{
    const int count = points.size();
    glm::mat3 m (1.0f);
    if (count < 1 || count > 4)
        return m;

    // The map runs from output to input because drawing asks where each target position samples
    // the source. Input (0.5, 0.5) with output (0.7, 0.5) gives the offset (-0.2, 0).
    const auto translation = [&] {
        m = glm::mat3 (1.0f);
        m[2] = glm::vec3 (getInput (0) - getOutput (0), 1.0f);
        return m;
    };
    if (count == 1)
        return translation();

    if (count == 2)
    {
        // Lengths and angles are measured in pixels, since fractions distort them on a canvas that
        // is not square. At 200 x 100, (0.1, 0) and (0, 0.2) are both 20 pixels long, so the scale
        // is 1.
        const glm::vec2 size ((float) width, (float) height);
        const glm::dvec2 dIn = glm::dvec2 ((getInput (1) - getInput (0)) * size);
        const glm::dvec2 dOut = glm::dvec2 ((getOutput (1) - getOutput (0)) * size);
        const double lengthIn = glm::length (dIn), lengthOut = glm::length (dOut);
        // The negated comparisons also catch NaN lengths, which a plain test for <= 0 would let
        // through.
        if (! (lengthIn > 0.0) || ! (lengthOut > 0.0) || width <= 0 || height <= 0)
            return translation(); // coincident points give no rotation or scale

        const double s = lengthIn / lengthOut;
        // Theta turns the input direction into the output direction, so its negative is applied.
        // For input (20, 0) and output (0, 20) theta is 90 degrees, and turning the output by -90
        // gives the input again.
        const double theta = std::atan2 (dIn.x * dOut.y - dIn.y * dOut.x, glm::dot (dIn, dOut));
        const double cosine = std::cos (-theta), sine = std::sin (-theta);
        // diag (1/w, 1/h) · rotation (-theta) · diag (s w, s h)
        const double w = width, h = height;
        glm::dmat2 linear;
        linear[0] = glm::dvec2 (cosine * s * w / w, sine * s * w / h);
        linear[1] = glm::dvec2 (-sine * s * h / w, cosine * s * h / h);
        // Pins output 0 to input 0; output 1 then lands on input 1, because the linear part maps
        // one difference onto the other.
        const glm::dvec2 t = glm::dvec2 (getInput (0)) - linear * glm::dvec2 (getOutput (0));
        m[0] = glm::vec3 (glm::vec2 (linear[0]), 0.0f);
        m[1] = glm::vec3 (glm::vec2 (linear[1]), 0.0f);
        m[2] = glm::vec3 (glm::vec2 (t), 1.0f);
        return m;
    }

    glm::dvec2 in[4], out[4];
    for (int i = 0; i < count; ++i)
    {
        in[i] = glm::dvec2 (getInput (i));
        out[i] = glm::dvec2 (getOutput (i));
    }
    if (count == 3)
    {
        // Completing both parallelograms makes three points an affine case of the four-point
        // solution: (0, 0), (1, 0) and (0, 1) add (1, 1).
        in[3] = in[1] + in[2] - in[0];
        out[3] = out[1] + out[2] - out[0];
    }

    Eigen::Matrix<double, 8, 8> a;
    Eigen::Matrix<double, 8, 1> b;
    for (int i = 0; i < 4; ++i)
    {
        // Each point gives two equations, from u = (h1 x + h2 y + h3) / (h7 x + h8 y + 1) and its
        // counterpart for v, multiplied out to be linear in h.
        const double x = out[i].x, y = out[i].y, u = in[i].x, v = in[i].y;
        a.row (2 * i) << x, y, 1.0, 0.0, 0.0, 0.0, -x * u, -y * u;
        a.row (2 * i + 1) << 0.0, 0.0, 0.0, x, y, 1.0, -x * v, -y * v;
        b (2 * i) = u;
        b (2 * i + 1) = v;
    }
    if (! a.allFinite() || ! b.allFinite())
        return m; // no map through a non-finite position; the SVD would fail on it
    // The SVD yields a least-squares answer even when coincident or collinear points make the
    // system singular.
    const Eigen::Matrix<double, 8, 1> hv = a.jacobiSvd (Eigen::ComputeFullU | Eigen::ComputeFullV).solve (b);

    // Rows (h1, h2, h3), (h4, h5, h6), (h7, h8, 1); glm is column-major.
    m[0] = glm::vec3 ((float) hv (0), (float) hv (3), (float) hv (6));
    m[1] = glm::vec3 ((float) hv (1), (float) hv (4), (float) hv (7));
    m[2] = glm::vec3 ((float) hv (2), (float) hv (5), 1.0f);
    return m;
}

std::unique_ptr<MapperGrid> MapperGrid::createExtendedCopy() const
{
    auto copy = std::make_unique<MapperGrid>();
    // Points are copied in order, so the corner indices of the cells remain valid in the copy.
    for (int i = 0; i < points.size(); ++i)
    {
        auto* point = new MapperPoint (getInput (i));
        point->output.setVector (getOutput (i), false);
        point->highlighted = points[i]->highlighted;
        copy->points.append (point, false);
    }
    for (int i = 0; i < shapes.size(); ++i)
    {
        const auto corners = shapes[i]->getCorners();
        if (corners.size() == 4)
            copy->shapes.append (new QuadMapperShape (corners[0], corners[1], corners[2], corners[3]), false);
        else
            copy->shapes.append (new TriangleMapperShape (corners[0], corners[1], corners[2]), false);
    }

    glm::vec2 low (0.0f), high (0.0f);
    bool any = false;
    for (int i = 0; i < points.size(); ++i)
    {
        const auto input = getInput (i);
        // A single NaN or infinite input would spoil the bounds, so it is left out of the box.
        if (! std::isfinite (input.x) || ! std::isfinite (input.y))
            continue;
        low = any ? glm::min (low, input) : input;
        high = any ? glm::max (high, input) : input;
        any = true;
    }
    if (any && low.x <= 0.0f && low.y <= 0.0f && high.x >= 1.0f && high.y >= 1.0f)
        return copy;

    const float left = any ? std::min (0.0f, low.x) : 0.0f, top = any ? std::min (0.0f, low.y) : 0.0f;
    const float right = any ? std::max (1.0f, high.x) : 1.0f, bottom = any ? std::max (1.0f, high.y) : 1.0f;
    const float cx = (left + right) * 0.5f, cy = (top + bottom) * 0.5f;
    // Added points have equal input and output, which pins the border in place. Side midpoints
    // come before corners, and each point connects to the mesh left by the one before. For inputs
    // within 0.2 to 0.8 the box is the unit square and the first point is (0, 0.5).
    for (const glm::vec2 p : { glm::vec2 (left, cy), glm::vec2 (cx, bottom), glm::vec2 (right, cy), glm::vec2 (cx, top), glm::vec2 (left, top),
                               glm::vec2 (left, bottom), glm::vec2 (right, bottom), glm::vec2 (right, top) })
        copy->addPointAt (p);
    return copy;
}

//==============================================================================
void MapperGrid::renderCells (GraphicsRenderer& renderer, Texture* source, DepthMap* depth, float opacity)
{
    for (int i = 0; i < shapes.size(); ++i)
        shapes[i]->renderUV (*this, renderer, source, depth, opacity);
}

void MapperGrid::renderWireframe (GraphicsRenderer& renderer, const glm::vec4& colour, bool useInput)
{
    const auto positionOf = [&] (int index) { return glm::vec3 (useInput ? getInput (index) : getOutput (index), 0.0f); };
    const auto isValid = [&] (int index) { return index >= 0 && index < points.size(); };

    renderer.pushBlendingMode (BlendingMode::normal);
    // Highlighted edges wait for a second pass, as the colour is set per shader; drawn later, they
    // lie over the others.
    std::vector<MapperEdge> highlightedEdges;
    if (renderer.setUniformColorShader (colour, nullptr))
    {
        for (const auto& [edge, cells] : buildEdgeMap())
        {
            // An edge may name an index beyond the points; it is skipped, since the highlight test
            // below indexes points directly.
            if (! isValid (edge.first) || ! isValid (edge.second))
                continue;
            if (points[edge.first]->highlighted || points[edge.second]->highlighted)
                highlightedEdges.push_back (edge);
            else
                renderer.renderLine (positionOf (edge.first), positionOf (edge.second));
        }
        renderer.endFragmentColorShader();
    }
    if (! highlightedEdges.empty() && renderer.setUniformColorShader (glm::vec4 (1.0f), nullptr))
    {
        for (const auto& edge : highlightedEdges)
            renderer.renderLine (positionOf (edge.first), positionOf (edge.second));
        renderer.endFragmentColorShader();
    }
    renderer.popBlendingMode();

    // Handles are drawn last to lie over the lines, and do not depend on either colour shader
    // having been set.
    for (int i = 0; i < points.size(); ++i)
        drawPointHandle (renderer, positionOf (i), points[i]->highlighted ? glm::vec4 (1.0f, 0.0f, 0.0f, 1.0f) : glm::vec4 (0.0f, 1.0f, 0.0f, 1.0f));
}

} // namespace vimor
