// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Points/PointsToSortRenderedGeometry.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <utility>

namespace vimor
{
// Describes a captured point twice, as a Record for the CPU and as twelve named float attributes
// for the feedback buffer, and the two must agree. The assertion guards only the Record's size, so
// the attribute list has to be kept in step by hand.
static_assert (sizeof (PointsToSortRenderedGeometry::Record) == 112, "a captured point is 112 bytes");

PointsToSortRenderedGeometry::PointsToSortRenderedGeometry() : PointsRenderedGeometry (staticMetaClass)
{
    shader.setParent (this);
}

bool PointsToSortRenderedGeometry::isReady (bool flag) const
{
    return flag || ready;
}

void PointsToSortRenderedGeometry::getFeedbackBufferLayouts (qel::BufferArray& array)
{
    // The counts add up to 28 floats, or 112 bytes. The eleven attributes before mask take 27,
    // which puts the depth at maskOffset.
    const std::pair<const char*, int> attributes[] = { { "position", 3 }, { "texCoord", 2 }, { "color", 4 }, { "normal", 3 }, { "tangent", 3 }, { "bitangent", 3 }, { "seed", 1 }, { "scale", 3 }, { "rotation", 3 }, { "age", 1 }, { "velocity", 1 }, { "mask", 1 } };
    for (const auto& [name, components] : attributes)
    {
        array.addBuffer (qel::BufferLayout ((std::uint64_t) components, qel::BufferComponentType::float32, 0, 0), true);
        array.get (array.size() - 1)->layout.setName (name);
    }
}

} // namespace vimor
