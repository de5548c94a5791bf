// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/Generator/PointLineShapes.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"
#include "Plugins/Standard/2dLayers/Shape/Generator/Path2d.h"

#include <glm/geometric.hpp>

namespace vimor
{
// Turns a point or a segment in canvas units into pixel positions and answers edge queries from
// them. placeShape projects the source variables through the matrix into the read-only placed
// ones, and the edge methods read only those, so a placement has to come first and a moved source
// shows in them only after the next placement. Bounding boxes and path conversion use the canvas
// values and need no placement.
void PointShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PointShape::position, "Canvas2dPosition", "position", { { "default", "{x=0.5,y=0.5}" } });
    c.readOnlyVariable (&PointShape::placedPosition, "Vector2d", "placedPosition", { { "internal", "True" } });
}

PointShape::PointShape()
{
    qel::parentDeclaredMembers (*this);
}

BoundingBox2d PointShape::getBoundingBox()
{
    return { position.getVector(), position.getVector() };
}

void PointShape::appendToPath (Path2d& path)
{
    path.addPoint (position.getVector());
}

void PointShape::placeShape (const glm::mat4& matrix, const glm::vec2& resolution)
{
    const auto p = projectPoint2d (matrix, position.getVector());
    placedPosition.setValue (p.x, p.y);
    Shape::placeShape (matrix, resolution);
}

bool PointShape::getEdgePoint (float, glm::vec2& outPosition, glm::vec2& tangent, glm::vec2& normal)
{
    outPosition = placedPosition.getVector();
    tangent = { 1.0f, 0.0f };
    normal = { 0.0f, -1.0f };
    return true;
}

//==============================================================================
void LineShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LineShape::segment, "Segment2d", "segment");
    c.readOnlyVariable (&LineShape::placedBegin, "Vector2d", "placedBegin", { { "internal", "True" } });
    c.readOnlyVariable (&LineShape::placedEnd, "Vector2d", "placedEnd", { { "internal", "True" } });
}

LineShape::LineShape()
{
    qel::parentDeclaredMembers (*this);
}

BoundingBox2d LineShape::getBoundingBox()
{
    BoundingBox2d box;
    box.extend (segment.begin.getVector());
    box.extend (segment.end.getVector());
    return box;
}

void LineShape::appendToPath (Path2d& path)
{
    path.addPoint (segment.begin.getVector());
    path.lineTo (segment.end.getVector());
}

void LineShape::placeShape (const glm::mat4& matrix, const glm::vec2& resolution)
{
    const auto b = projectPoint2d (matrix, segment.begin.getVector());
    const auto e = projectPoint2d (matrix, segment.end.getVector());
    placedBegin.setValue (b.x, b.y);
    placedEnd.setValue (e.x, e.y);
    Shape::placeShape (matrix, resolution);
}

// Neither end clamps k. With placed ends (10, 20) and (40, 60) the length is 50 and the tangent
// (0.6, 0.8): k = 25 gives (25, 40), while k = 60 gives (46, 68), past the end.
bool LineShape::getEdgePoint (float k, glm::vec2& position, glm::vec2& tangent, glm::vec2& normal)
{
    const auto begin = placedBegin.getVector();
    const auto d = placedEnd.getVector() - begin;
    const float length = glm::length (d);
    // Coinciding ends: the point at the beginning.
    if (length <= 0.0f)
    {
        position = begin;
        tangent = { 1.0f, 0.0f };
    }
    else
    {
        // The length is above zero here, so the division yields a unit tangent and k counts
        // pixels.
        tangent = d / length;
        position = begin + k * tangent;
    }
    // A quarter turn of the tangent: (1, 0) gives (0, -1), so a segment without length reports the
    // same tangent and normal as PointShape.
    normal = { tangent.y, -tangent.x };
    return true;
}

float LineShape::computeEdgeLength()
{
    return glm::length (placedEnd.getVector() - placedBegin.getVector());
}

} // namespace vimor
