// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Mapper/MapperShape.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"
#include "Libraries/VimorSDK/Type/PolygonMath.h"
#include "Plugins/Miscellaneous/Setup/Mapper/MapperExtractedTexture.h"
#include "Plugins/Miscellaneous/Setup/Mapper/MapperGrid.h"

#include <algorithm>

namespace vimor
{
namespace
{
// Implements the triangle and quad cells of a mapper grid: hit tests, corner and edge lookups,
// re-meshing and drawing. Cells hold point indices, not positions, so positions are looked up at
// each test or draw and a moved point needs no change to its cells. An edit builds new triangles
// from those indices and passes them to one shared replacing step, after which the edited cell may
// be gone. What triangles know of their neighbours rests on one search for a shared edge. Drawing
// feeds the grid's input and output positions to a node that each cell keeps for itself.
glm::vec2 inputOf (const MapperPointOwnedVector& points, int index)
{
    return index >= 0 && index < points.size() ? points[index]->input.getVector() : glm::vec2 (0.0f);
}

// Neighbouring cells may list a shared edge in opposite directions. Sorting gives both the same
// key: (5, 2) and (2, 5) both become (2, 5).
MapperEdge makeEdge (int i, int j) noexcept
{
    return i < j ? MapperEdge (i, j) : MapperEdge (j, i);
}

// Keeps a cell with repeated corners, such as (0, 0, 0), from entering the same list more than
// once.
void addOnce (std::vector<MapperShape*>& list, MapperShape* shape)
{
    if (std::find (list.begin(), list.end(), shape) == list.end())
        list.push_back (shape);
}

/** Appends the new cells, removes the old ones, then notifies once. The old cells may be
    deleted on removal, so the caller must not touch them afterwards. */
void replaceCells (MapperShapeVector& shapes, std::initializer_list<MapperShape*> added, std::initializer_list<MapperShape*> removed)
{
    // A listener told halfway through would see new and old cells covering the same area, hence
    // the silent calls.
    for (auto* shape : added)
        shapes.append (shape, false);
    for (auto* shape : removed)
        shapes.remove (shape, false);
    shapes.changed();
}

} // namespace

//==============================================================================
struct MapperShape::Drawing
{
    // Declared before texture, which is given a pointer to input: members are destroyed in reverse
    // order, so the transform outlives its user.
    Bilerp2dTransform input, output;
    MapperExtractedTexture texture;
};

MapperShape::MapperShape (qel::Class* cls) : qel::Object (cls)
{
}

// Defined here because unique_ptr needs the complete Drawing type to delete it, and the header
// only declares that type.
MapperShape::~MapperShape() = default;

bool MapperShape::isAdjacentTo (const MapperShape&) const
{
    return false;
}

QuadMapperShape* MapperShape::mergeWith (const MapperShape&) const
{
    return nullptr;
}

bool MapperShape::hasCorner (int index) const
{
    // getCorners builds a new vector on each call, so both iterators must come from this one copy.
    const auto corners = getCorners();
    return std::find (corners.begin(), corners.end(), index) != corners.end();
}

void MapperShape::renderQuad (GraphicsRenderer& renderer, const glm::vec2 (&in)[4], const glm::vec2 (&out)[4], Texture* source, DepthMap* depth,
                              float opacity, bool discardHalfTriangle)
{
    if (drawing == nullptr)
        drawing = std::make_unique<Drawing>();

    auto& d = *drawing;
    d.input.setCorners (in[0], in[1], in[2], in[3]);
    // The bilinear transform's own shader structure maps the unit square forward onto the input
    // quadrilateral, which is the lookup wanted here.
    d.texture.transform.set (&d.input, true);
    d.texture.texture.set (source, true);
    // Set on every draw, so a depth map from an earlier draw does not linger when this one has
    // none.
    d.texture.depth.set (depth != nullptr ? depth : &EmptyDepthMap::getShared(), true);
    // Opacity is applied through the node, with 1.2 drawn as 1. The draw call below therefore
    // passes a fixed 1.0.
    d.texture.opacity.setValue (std::clamp (opacity, 0.0f, 1.0f), true);
    // The flag is not set back to false. That works because the node belongs to one cell, and a
    // cell's class passes the same value on every draw.
    if (discardHalfTriangle)
        d.texture.discardHalfTriangle.setValue (true, true);
    d.output.setCorners (out[0], out[1], out[2], out[3]);
    renderer.renderTransformedTexture (&d.texture, &d.output, 1.0f);
}

//==============================================================================
void TriangleMapperShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TriangleMapperShape::a, "PositiveInteger", "a");
    c.variable (&TriangleMapperShape::b, "PositiveInteger", "b");
    c.variable (&TriangleMapperShape::c, "PositiveInteger", "c");
}

TriangleMapperShape::TriangleMapperShape (int ia, int ib, int ic) : MapperShape (staticMetaClass), a (ia), b (ib), c (ic)
{
    qel::parentDeclaredMembers (*this);
}

bool TriangleMapperShape::containsPoint (const MapperPointOwnedVector& points, const glm::vec2& position) const
{
    return isPointInTriangle2d (inputOf (points, a.getValue()), inputOf (points, b.getValue()), inputOf (points, c.getValue()), position);
}

void TriangleMapperShape::collectDiagonals (const MapperShapeVector& shapes, std::vector<MapperSegment>& out) const
{
    for (int i = 0; i < shapes.size(); ++i)
    {
        // Quads give null here and are skipped; they report their own diagonals.
        auto* other = dynamic_cast<const TriangleMapperShape*> (shapes[i]);
        int p, f, q, o;
        // isAdjacentTo keeps this triangle from pairing with itself, where o and f would be the
        // same corner and the segment would have no length. For (0, 1, 2) beside (2, 1, 3), o = 0
        // and f = 3, so the segment joins points 0 and 3.
        if (other != nullptr && isAdjacentTo (*other) && getMergedQuadIndices (*other, p, f, q, o))
            out.push_back ({ { o, o }, { f, f } });
    }
}

void TriangleMapperShape::setDiagonal (int va, int vb, MapperShapeVector& shapes)
{
    if (hasCorner (va) && hasCorner (vb))
        return; // would only repeat this triangle and add a flat one

    for (int i = 0; i < shapes.size(); ++i)
    {
        auto* other = dynamic_cast<TriangleMapperShape*> (shapes[i]);
        int p, f, q, o;
        if (other == nullptr || ! isAdjacentTo (*other) || ! getMergedQuadIndices (*other, p, f, q, o))
            continue;
        // f is the neighbour's corner across the shared edge. Matching it against both arguments
        // lets the ends of the diagonal come in either order.
        if (f != va && f != vb)
            continue;
        // For (0, 1, 2) beside (2, 1, 3), p = 1, f = 3, q = 2 and o = 0: edge 1-2 gives way to
        // 0-3, leaving (1, 3, 0) and (3, 2, 0). This cell and other may be deleted here and the
        // list being looped over has changed, so the method must return at once.
        replaceCells (shapes, { new TriangleMapperShape (p, f, o), new TriangleMapperShape (f, q, o) }, { other, this });
        return;
    }
}

void TriangleMapperShape::insertPoint (int n, MapperShapeVector& shapes)
{
    const int ia = a.getValue(), ib = b.getValue(), ic = c.getValue();
    // Each new triangle keeps one old edge in its old direction, so with n inside the triangle the
    // winding stays the same.
    replaceCells (shapes, { new TriangleMapperShape (n, ia, ib), new TriangleMapperShape (n, ib, ic), new TriangleMapperShape (n, ic, ia) }, { this });
}

void TriangleMapperShape::collectVertexShapes (MapperVertexMap& map)
{
    for (int corner : getCorners())
        addOnce (map[corner], this);
}

void TriangleMapperShape::collectEdges (MapperEdgeMap& map)
{
    const int ia = a.getValue(), ib = b.getValue(), ic = c.getValue();
    addOnce (map[makeEdge (ia, ib)], this);
    addOnce (map[makeEdge (ib, ic)], this);
    addOnce (map[makeEdge (ic, ia)], this);
}

void TriangleMapperShape::splitEdge (int i, int j, int n, MapperShapeVector& shapes)
{
    // f: the single corner off the edge; nothing when i-j is not an edge of the triangle.
    int f = -1, offEdge = 0;
    for (int corner : getCorners())
        if (corner != i && corner != j)
        {
            f = corner;
            ++offEdge;
        }
    // The count alone is not enough: (4, 4, 7) with edge 4-9 has one corner off the edge, yet 9 is
    // not a corner, so the triangle is left as it is.
    if (offEdge != 1 || ! hasCorner (i) || ! hasCorner (j))
        return;
    // Splitting (0, 1, 2) on edge 1-2 at point 5 gives f = 0 and the triangles (1, 5, 0) and (5,
    // 0, 2).
    replaceCells (shapes, { new TriangleMapperShape (i, n, f), new TriangleMapperShape (n, f, j) }, { this });
}

bool TriangleMapperShape::isAdjacentTo (const MapperShape& other) const
{
    auto* triangle = dynamic_cast<const TriangleMapperShape*> (&other);
    int p, f, q, o;
    // A triangle shares its edges with itself, so it has to be ruled out by address.
    return triangle != nullptr && triangle != this && getMergedQuadIndices (*triangle, p, f, q, o);
}

QuadMapperShape* TriangleMapperShape::mergeWith (const MapperShape& other) const
{
    auto* triangle = dynamic_cast<const TriangleMapperShape*> (&other);
    int p, f, q, o;
    if (triangle == nullptr || ! getMergedQuadIndices (*triangle, p, f, q, o))
        return nullptr;
    // The shared edge p-q becomes an inner diagonal. Putting f and o between its ends makes the
    // corners run around the quad instead of crossing it. Both triangles stay as they were;
    // swapping them for the quad is up to the caller.
    return new QuadMapperShape (p, f, q, o);
}

bool TriangleMapperShape::getMergedQuadIndices (const TriangleMapperShape& other, int& p, int& f, int& q, int& o) const
{
    const int corners[3] = { a.getValue(), b.getValue(), c.getValue() };
    const auto otherCorners = other.getCorners();
    const auto otherHas = [&] (int index) { return std::find (otherCorners.begin(), otherCorners.end(), index) != otherCorners.end(); };

    for (int k = 0; k < 3; ++k)
    {
        const int from = corners[k], to = corners[(k + 1) % 3];
        // Equal ends come from a repeated corner and make a point, not an edge that two cells
        // could share.
        if (from == to || ! otherHas (from) || ! otherHas (to))
            continue;
        // If other has no corner off this edge, as (1, 1, 2) has none for edge 1-2, there is no f
        // and the search moves on to the next edge.
        for (int corner : otherCorners)
            if (corner != from && corner != to)
            {
                p = from;
                q = to;
                o = corners[(k + 2) % 3];
                f = corner;
                return true;
            }
    }
    return false;
}

void TriangleMapperShape::renderUV (const MapperGrid& grid, GraphicsRenderer& renderer, Texture* source, DepthMap* depth, float opacity)
{
    // The parallelogram spanned at a by b and c; the shader drops its half beyond b-c.
    const int ia = a.getValue(), ib = b.getValue(), ic = c.getValue();
    // With pa (0.2, 0.2), pb (0.6, 0.2) and pc (0.2, 0.8), the fourth corner is (0.6, 0.8). Since
    // pb and pc land on unit square corners (1, 0) and (0, 1), the edge b-c is the square's
    // diagonal, where the cut is made. Building both sides this way also makes the mapping affine
    // across the triangle.
    const auto parallelogram = [] (glm::vec2 pa, glm::vec2 pb, glm::vec2 pc, glm::vec2 (&out)[4]) {
        out[0] = pa;
        out[1] = pb;
        out[2] = pb + pc - pa;
        out[3] = pc;
    };
    glm::vec2 in[4], out[4];
    parallelogram (grid.getInput (ia), grid.getInput (ib), grid.getInput (ic), in);
    parallelogram (grid.getOutput (ia), grid.getOutput (ib), grid.getOutput (ic), out);
    renderQuad (renderer, in, out, source, depth, opacity, true);
}

std::vector<int> TriangleMapperShape::getCorners() const
{
    return { a.getValue(), b.getValue(), c.getValue() };
}

// Keeps indices in line with a point list that closes up after losing entry k: with k = 2, (0, 3,
// 5) becomes (0, 2, 4).
void TriangleMapperShape::removeIndex (int k)
{
    for (auto* v : { &a, &b, &c })
        if (v->getValue() >= k)
            v->setValue (v->getValue() - 1, true);
}

//==============================================================================
void QuadMapperShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&QuadMapperShape::a, "PositiveInteger", "a");
    c.variable (&QuadMapperShape::b, "PositiveInteger", "b");
    c.variable (&QuadMapperShape::c, "PositiveInteger", "c");
    c.variable (&QuadMapperShape::d, "PositiveInteger", "d");
}

QuadMapperShape::QuadMapperShape (int ia, int ib, int ic, int id) : MapperShape (staticMetaClass), a (ia), b (ib), c (ic), d (id)
{
    qel::parentDeclaredMembers (*this);
}

bool QuadMapperShape::containsPoint (const MapperPointOwnedVector& points, const glm::vec2& position) const
{
    return isPointInQuadrilateral (inputOf (points, a.getValue()), inputOf (points, b.getValue()), inputOf (points, c.getValue()),
                                   inputOf (points, d.getValue()), position);
}

void QuadMapperShape::collectDiagonals (const MapperShapeVector&, std::vector<MapperSegment>& out) const
{
    const int ia = a.getValue(), ib = b.getValue(), ic = c.getValue(), id = d.getValue();
    out.push_back ({ { ia, ia }, { ic, ic } });
    out.push_back ({ { ib, ib }, { id, id } });
}

// The first argument alone picks the diagonal. collectDiagonals puts a and b at the first ends of
// its segments, so ends passed on in that order match a branch here. For (0, 1, 2, 3), vertex 1
// gives (0, 1, 3) and (3, 1, 2).
void QuadMapperShape::setDiagonal (int vertex, int, MapperShapeVector& shapes)
{
    const int ia = a.getValue(), ib = b.getValue(), ic = c.getValue(), id = d.getValue();
    if (vertex == ia)
        replaceCells (shapes, { new TriangleMapperShape (ia, ib, ic), new TriangleMapperShape (ia, ic, id) }, { this });
    else if (vertex == ib)
        replaceCells (shapes, { new TriangleMapperShape (ia, ib, id), new TriangleMapperShape (id, ib, ic) }, { this });
    // Any other vertex names no diagonal of this quad: the quad stays.
}

void QuadMapperShape::insertPoint (int n, MapperShapeVector& shapes)
{
    const int ia = a.getValue(), ib = b.getValue(), ic = c.getValue(), id = d.getValue();
    replaceCells (shapes,
                  { new TriangleMapperShape (ia, ib, n), new TriangleMapperShape (ib, ic, n), new TriangleMapperShape (ic, id, n),
                    new TriangleMapperShape (id, ia, n) },
                  { this });
}

void QuadMapperShape::collectVertexShapes (MapperVertexMap& map)
{
    for (int corner : getCorners())
        addOnce (map[corner], this);
}

void QuadMapperShape::collectEdges (MapperEdgeMap& map)
{
    const auto corners = getCorners();
    // The wrap at k = 3 yields the closing edge d-a. The diagonals are not edges and get no entry.
    for (int k = 0; k < 4; ++k)
        addOnce (map[makeEdge (corners[(size_t) k], corners[(size_t) (k + 1) % 4])], this);
}

void QuadMapperShape::splitEdge (int i, int j, int n, MapperShapeVector& shapes)
{
    auto corners = getCorners();
    const auto first = std::find (corners.begin(), corners.end(), i);
    // Turning the corners so that i comes first leaves its two neighbours in p and r and the
    // opposite corner in q. This needs i-j to be an edge of the quad.
    if (first != corners.end())
        std::rotate (corners.begin(), first, corners.end());
    const int p = corners[1], q = corners[2], r = corners[3];
    // For (0, 1, 2, 3) with n = 5 on edge 1-2, p = 2, q = 3 and r = 0, giving (5, 1, 0), (5, 0, 3)
    // and (5, 3, 2). Naming the edge as 2-1 makes j equal r, and the other branch cuts the same
    // three triangles.
    if (j == p)
        replaceCells (shapes, { new TriangleMapperShape (n, i, r), new TriangleMapperShape (n, r, q), new TriangleMapperShape (n, q, p) }, { this });
    else
        replaceCells (shapes, { new TriangleMapperShape (n, i, p), new TriangleMapperShape (n, p, q), new TriangleMapperShape (n, q, r) }, { this });
}

void QuadMapperShape::renderUV (const MapperGrid& grid, GraphicsRenderer& renderer, Texture* source, DepthMap* depth, float opacity)
{
    const auto corners = getCorners();
    glm::vec2 in[4], out[4];
    for (size_t k = 0; k < 4; ++k)
    {
        // Input and output are filled in the same corner order, because renderQuad pairs them by
        // position in the arrays.
        in[k] = grid.getInput (corners[k]);
        out[k] = grid.getOutput (corners[k]);
    }
    renderQuad (renderer, in, out, source, depth, opacity, false);
}

std::vector<int> QuadMapperShape::getCorners() const
{
    return { a.getValue(), b.getValue(), c.getValue(), d.getValue() };
}

void QuadMapperShape::removeIndex (int k)
{
    // Corners below k keep their value: with k = 4, (1, 2, 6, 7) becomes (1, 2, 5, 6).
    for (auto* v : { &a, &b, &c, &d })
        if (v->getValue() >= k)
            v->setValue (v->getValue() - 1, true);
}

} // namespace vimor
