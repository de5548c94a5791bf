// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"

#include <glm/vec2.hpp>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace vimor
{
class Bilerp2dTransform;
class DepthMap;
class GraphicsRenderer;
class MapperExtractedTexture;
class MapperGrid;
class MapperPointOwnedVector;
class MapperShape;
class QuadMapperShape;
class Texture;

/** An edge as (smaller index, larger index). */
using MapperEdge = std::pair<int, int>;
/** Each edge of a grid's cells, in edge order, with the cells that have it. */
using MapperEdgeMap = std::map<MapperEdge, std::vector<MapperShape*>>;
/** Each corner index of a grid's cells with the cells that use it. */
using MapperVertexMap = std::map<int, std::vector<MapperShape*>>;
/** One end of a segment: the midpoint of two points (the same point twice for a corner). */
using MapperSegmentEnd = std::pair<int, int>;
/** A segment between two ends. */
using MapperSegment = std::pair<MapperSegmentEnd, MapperSegmentEnd>;
/** The cells of a grid. */
using MapperShapeVector = qel::OwnedVector<MapperShape>;

/**
    A cell of a mapper grid: a triangle or a quadrilateral whose corners are point indices. An
    index at or beyond the number of points reads as (0, 0). The operations that replace a cell
    append the new cells, remove the old ones and then notify shapes once.

    Each cell keeps the transforms and texture node it draws with (not saved), made on first draw.
*/
class MapperShape : public qel::Object
{
    QEL_OBJECT (MapperShape, qel::Object)

public:
    ~MapperShape() override;

    /** Whether position lies inside the cell's input polygon. */
    virtual bool containsPoint (const MapperPointOwnedVector& points, const glm::vec2& position) const = 0;
    /** Appends the cell's diagonals: a quad's two, or for a triangle the segment to the opposite
        corner of every adjacent triangle of shapes. */
    virtual void collectDiagonals (const MapperShapeVector& shapes, std::vector<MapperSegment>& out) const = 0;
    /** Replaces the cell (and for a triangle its neighbour across a or b) by the pair of
        triangles across the other diagonal; nothing when the indices do not name a diagonal. */
    virtual void setDiagonal (int a, int b, MapperShapeVector& shapes) = 0;
    /** Replaces the cell by a fan of triangles around point n. */
    virtual void insertPoint (int n, MapperShapeVector& shapes) = 0;
    /** Adds the cell to the entry of each of its corners. */
    virtual void collectVertexShapes (MapperVertexMap& map) = 0;
    /** Adds the cell to the entry of each of its edges. */
    virtual void collectEdges (MapperEdgeMap& map) = 0;
    /** Replaces the cell by triangles through point n, which lies on its edge i-j. */
    virtual void splitEdge (int i, int j, int n, MapperShapeVector& shapes) = 0;
    /** Whether other is a triangle sharing an edge with this triangle; false for quads. */
    virtual bool isAdjacentTo (const MapperShape& other) const;
    /** The quad of this triangle and an adjacent one (isAdjacentTo must hold); owned by the
        caller. Null for quads. */
    virtual QuadMapperShape* mergeWith (const MapperShape& other) const;
    /** Draws the cell's piece of source, bent from its input to its output corners, into the
        renderer's target as UV colours. depth may be null. */
    virtual void renderUV (const MapperGrid& grid, GraphicsRenderer& renderer, Texture* source, DepthMap* depth, float opacity) = 0;

    /** The corner indices, in order. */
    virtual std::vector<int> getCorners() const = 0;
    /** Whether index is one of the corners. */
    bool hasCorner (int index) const;
    /** Decreases every corner index >= k by one, with notification. */
    virtual void removeIndex (int k) = 0;

protected:
    /** A cell of the given class. */
    explicit MapperShape (qel::Class* cls);

    /** Draws through the cell's own transforms the input quadrilateral in onto the output
        quadrilateral out (corners at (0, 0), (1, 0), (1, 1), (0, 1)). */
    void renderQuad (GraphicsRenderer& renderer, const glm::vec2 (&in)[4], const glm::vec2 (&out)[4], Texture* source, DepthMap* depth,
                     float opacity, bool discardHalfTriangle);

private:
    struct Drawing;
    std::unique_ptr<Drawing> drawing;
};

/** A triangular cell (a, b, c). */
class TriangleMapperShape : public MapperShape
{
    /** Declares a, b and c. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TriangleMapperShape, MapperShape);
    /** (0, 0, 0). */
    TriangleMapperShape() : TriangleMapperShape (0, 0, 0) {}
    /** The triangle of three point indices. */
    TriangleMapperShape (int a, int b, int c);

    bool containsPoint (const MapperPointOwnedVector& points, const glm::vec2& position) const override;
    void collectDiagonals (const MapperShapeVector& shapes, std::vector<MapperSegment>& out) const override;
    /** Flips the edge shared with the adjacent triangle whose opposite corner is a or b. */
    void setDiagonal (int a, int b, MapperShapeVector& shapes) override;
    /** (n, a, b), (n, b, c), (n, c, a). */
    void insertPoint (int n, MapperShapeVector& shapes) override;
    void collectVertexShapes (MapperVertexMap& map) override;
    void collectEdges (MapperEdgeMap& map) override;
    /** (i, n, f) and (n, f, j), f the corner off the edge. */
    void splitEdge (int i, int j, int n, MapperShapeVector& shapes) override;
    bool isAdjacentTo (const MapperShape& other) const override;
    QuadMapperShape* mergeWith (const MapperShape& other) const override;
    /** The parallelogram spanned at a by b and c, its far half discarded. */
    void renderUV (const MapperGrid& grid, GraphicsRenderer& renderer, Texture* source, DepthMap* depth, float opacity) override;
    std::vector<int> getCorners() const override;
    void removeIndex (int k) override;

    /** (p, f, q, o): the first of this triangle's edges (a, b), (b, c), (c, a) that other also
        has is p-q (in this triangle's order), o this triangle's remaining corner and f other's
        corner off that edge. False when no edge is shared. */
    bool getMergedQuadIndices (const TriangleMapperShape& other, int& p, int& f, int& q, int& o) const;

    /** The corners. */
    qel::PositiveInteger a, b, c;
};

/** A quadrilateral cell (a, b, c, d), corners in order around it. */
class QuadMapperShape : public MapperShape
{
    /** Declares a, b, c and d. */
    VIMOR_OBJECT_DECLARING_VARIABLES (QuadMapperShape, MapperShape);
    /** (0, 0, 0, 0). */
    QuadMapperShape() : QuadMapperShape (0, 0, 0, 0) {}
    /** The quad of four point indices. */
    QuadMapperShape (int a, int b, int c, int d);

    bool containsPoint (const MapperPointOwnedVector& points, const glm::vec2& position) const override;
    /** a-c and b-d. */
    void collectDiagonals (const MapperShapeVector& shapes, std::vector<MapperSegment>& out) const override;
    /** First corner: (a, b, c) and (a, c, d); second corner: (a, b, d) and (d, b, c); b ignored. */
    void setDiagonal (int a, int b, MapperShapeVector& shapes) override;
    /** (a, b, n), (b, c, n), (c, d, n), (d, a, n). */
    void insertPoint (int n, MapperShapeVector& shapes) override;
    void collectVertexShapes (MapperVertexMap& map) override;
    void collectEdges (MapperEdgeMap& map) override;
    void splitEdge (int i, int j, int n, MapperShapeVector& shapes) override;
    /** Bilinear on both sides. */
    void renderUV (const MapperGrid& grid, GraphicsRenderer& renderer, Texture* source, DepthMap* depth, float opacity) override;
    std::vector<int> getCorners() const override;
    void removeIndex (int k) override;

    /** The corners. */
    qel::PositiveInteger a, b, c, d;
};

} // namespace vimor
