// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Type/Segment.h"
#include "Plugins/Standard/2dLayers/Shape/Shape.h"

namespace vimor
{
/** A single point: the distance to it, edge position 0, never inside. */
class PointShape : public Shape
{
    /** Declares position and placedPosition. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PointShape, Shape);
    /** At (0.5, 0.5). */
    PointShape();

    bool isClosed() override { return false; }
    /** The box reduced to the point. */
    BoundingBox2d getBoundingBox() override;
    /** One point. */
    void appendToPath (Path2d& path) override;
    /** placedPosition, then the base placement. */
    void placeShape (const glm::mat4& matrix, const glm::vec2& resolution) override;
    /** The placed point, tangent (1, 0), whatever the position asked. */
    bool getEdgePoint (float edgePosition, glm::vec2& position, glm::vec2& tangent, glm::vec2& normal) override;

    /** The point, in canvas units. */
    Canvas2dPosition position { glm::vec2 (0.5f) };
    /** The point in pixels, from the last placement. */
    graphics::Vector2d placedPosition;
};

/** A straight segment; a segment whose ends coincide behaves as the point at its beginning. */
class LineShape : public Shape
{
    /** Declares segment, placedBegin and placedEnd. */
    VIMOR_OBJECT_DECLARING_VARIABLES (LineShape, Shape);
    /** Both ends at (0, 0). */
    LineShape();

    bool isClosed() override { return false; }
    /** The box of both ends. */
    BoundingBox2d getBoundingBox() override;
    /** Two linear points, open. */
    void appendToPath (Path2d& path) override;
    /** The placed ends, then the base placement. */
    void placeShape (const glm::mat4& matrix, const glm::vec2& resolution) override;
    /** On the segment's line, edgePosition pixels from the beginning. */
    bool getEdgePoint (float edgePosition, glm::vec2& position, glm::vec2& tangent, glm::vec2& normal) override;
    /** The placed length. */
    float computeEdgeLength() override;

    /** The segment, in canvas units. */
    Segment2d segment;
    /** The beginning in pixels. */
    graphics::Vector2d placedBegin;
    /** The end in pixels. */
    graphics::Vector2d placedEnd;
};

} // namespace vimor
