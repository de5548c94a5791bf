// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/RenderedGeometry.h"

#include <array>

namespace vimor
{
/** Passes each point through unchanged but for its mask attribute, which receives the point's
    normalised device depth (-1 at the near plane, 1 at the far plane). */
class PointsToSortGeometryShader : public graphics::GeometryShader
{
    QEL_OBJECT (PointsToSortGeometryShader, graphics::GeometryShader)

public:
    /** A stage without properties. */
    PointsToSortGeometryShader() : GeometryShader (staticMetaClass) {}
};

/**
    The points of a node captured with their depths for sorting: one interleaved record of 28
    floats per point (position, texCoord, color, normal, tangent, bitangent, seed, scale,
    rotation, age, velocity and mask, the depth), replayed in a host-sorted order.

    @code
    sorted.ready = source.isReady (false);
    sorted.renderPointsIntoFeedback (renderer, source, 1, source.getNumPoints(), sorted.shader, error);
    @endcode
*/
class PointsToSortRenderedGeometry : public PointsRenderedGeometry
{
    QEL_OBJECT (PointsToSortRenderedGeometry, PointsRenderedGeometry)

public:
    /** One captured point, 112 bytes. */
    using Record = std::array<float, 28>;
    /** The float index of the depth in a record. */
    static constexpr int maskOffset = 27;

    /** Empty, not ready. */
    PointsToSortRenderedGeometry();
    /** True with the flag set, else the ready flag. */
    bool isReady (bool flag) const override;
    /** The twelve attributes of a record, in order. */
    void getFeedbackBufferLayouts (qel::BufferArray& array) override;

    /** The stage writing the depths. */
    PointsToSortGeometryShader shader;
    /** Whether the source's points were known on the CPU at the last capture. */
    bool ready = false;
};

} // namespace vimor
