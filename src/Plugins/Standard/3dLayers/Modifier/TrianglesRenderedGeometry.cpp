// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/TrianglesRenderedGeometry.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"

namespace vimor
{
// Presents triangles held in a transform-feedback buffer as a geometry and draws them by replaying
// that buffer, with the count stored by the subclass deciding whether a draw is issued.
bool TrianglesRenderedGeometry::hasProperty (GeometryProperty::Value property) const
{
    return property == GeometryProperty::triangles || property == GeometryProperty::texCoords;
}

bool TrianglesRenderedGeometry::render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances)
{
    if (property != GeometryProperty::triangles)
        return false;
    // An empty result still answers true below: the property is supported, there is just nothing
    // to draw.
    if (primitiveCount != 0)
        renderer.drawTransformFeedback (this, &getTransformFeedback(), graphics::PrimitiveType::triangles, instances);
    return true;
}

bool TrianglesRenderedGeometry::isReady (bool) const
{
    return true;
}

void TrianglesRenderedGeometry::getFeedbackBufferLayouts (qel::BufferArray& array)
{
    addFeedbackRecordLayouts (array);
}

} // namespace vimor
