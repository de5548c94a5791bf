// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Miscellaneous/Setup/Mapper/MapperPoint.h"
#include "Plugins/Miscellaneous/Setup/Mapper/MapperShape.h"

#include <glm/mat3x3.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace vimor
{
/** What editing a grid item changes: its sources, its targets, or nothing. */
class GridMapperItemMode : public qel::Enumeration
{
    /** Declares heightWhenUsedInParameterRow and resizableWhenUsedInParameterRow. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (GridMapperItemMode, qel::Enumeration);
    /** The values. */
    enum Value
    {
        editSource,
        editTarget,
        locked
    };
    /** editSource. */
    GridMapperItemMode() noexcept : Enumeration (staticMetaClass, editSource) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** Adds the three values. */
    static void addValues (qel::EnumerationClass& cls);
};

/**
    The points and cells of a grid mapper item, with the operations that keep the cells
    consistent as points come and go. Cells refer to points by index; an index beyond the points
    reads as (0, 0). Only input positions take part in meshing.

    The owner of a grid declares points and shapes as its properties and makes itself their
    parent; a grid made alone (createExtendedCopy) has no parent.

    @code
    grid.addPointAt ({ 0.1f, 0.1f });
    grid.addPointAt ({ 0.9f, 0.1f });
    grid.addPointAt ({ 0.5f, 0.9f });    // the third point makes the first triangle
    grid.points.removeAt (2, true);      // cells re-meshed, indices above 2 drop by one
    @endcode
*/
class MapperGrid
{
public:
    /** No points, no cells. */
    MapperGrid();
    ~MapperGrid();
    MapperGrid (const MapperGrid&) = delete;
    MapperGrid& operator= (const MapperGrid&) = delete;

    /** The points; a point's index is its position here. */
    MapperPointOwnedVector points;
    /** The cells, in drawing order. */
    MapperShapeVector shapes;

    /** Input position of point index, (0, 0) when there is no such point. */
    glm::vec2 getInput (int index) const;
    /** Output position of point index, (0, 0) when there is no such point. */
    glm::vec2 getOutput (int index) const;

    /** Appends a point with input = output = position and connects it to the cells; nothing
        when some input lies within 0.001 of position. */
    void addPointAt (const glm::vec2& position);
    /** Connects point k (just appended) to the visible edges, or triangulates a grid without
        cells. */
    void connectNewPoint (int k);
    /** Replaces the cells by the Delaunay triangles of the inputs (none for fewer than three
        distinct, non-collinear points). */
    void triangulate();
    /** Re-meshes the hole point k leaves and renumbers the corners above it; run before point k
        leaves points (the points vector does it on removal). */
    void removePoint (int k);
    /** The triangles that fill the hole of point k used by the cells S, as appended by removePoint. */
    std::vector<MapperShape*> fillHole (int k, const std::vector<MapperShape*>& cellsUsingK) const;

    /** The edge map of every cell. */
    MapperEdgeMap buildEdgeMap() const;
    /** The vertex map of every cell. */
    MapperVertexMap buildVertexMap() const;
    /** Whether the segment from-to properly crosses (no touching) an edge of map, by inputs. */
    bool crossesAnyEdge (const MapperEdgeMap& map, const glm::vec2& from, const glm::vec2& to) const;

    /** For one to four points, the matrix mapping output positions to input positions
        (canvas fractions) on a canvas of width x height pixels; the identity for other counts,
        and for three or four points when a position is not finite. */
    glm::mat3 computeMatrix (int width, int height) const;
    /** A copy of the grid with points added toward the border of the box spanning the inputs
        and the unit square, so that content outside the cells bends back to the identity. */
    std::unique_ptr<MapperGrid> createExtendedCopy() const;
    /** Draws every cell in order (see MapperShape::renderUV). */
    void renderCells (GraphicsRenderer& renderer, Texture* source, DepthMap* depth, float opacity);
    /** Draws the cells' edges in colour (white for edges of highlighted points) and the points
        (red when highlighted, else green), at the inputs or the outputs. */
    void renderWireframe (GraphicsRenderer& renderer, const glm::vec4& colour, bool useInput);

    /** Set while a removal runs, so that a nested removal does nothing. */
    bool removingPoint = false;
};

} // namespace vimor
