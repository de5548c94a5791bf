// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Graphics/Geometry/RenderedGeometry.h"

#include <cstdint>

namespace vimor
{
/**
    The base of the triangle geometries computed on the GPU: a producer's transform-feedback pass
    writes 18-float records (position, texCoord, color, normal, tangent, bitangent) into its buffer,
    and drawing replays the records written. The subclass supplies the shader that fills the buffer
    and sets primitiveCount after each pass.

    @code
    copy.primitiveCount = source.getNumTriangles();
    if (! copy.renderIntoFeedback (renderer, source, 1, 3 * copy.primitiveCount, copy.shader, error))
        copy.primitiveCount = 0;
    @endcode
*/
class TrianglesRenderedGeometry : public RenderedGeometry
{
    QEL_OBJECT (TrianglesRenderedGeometry, RenderedGeometry)

public:
    /** triangles and texCoords. */
    bool hasProperty (GeometryProperty::Value property) const override;
    /** For triangles: replays the records written (nothing when the stored count is 0) with
        instances instances and answers true; false for any other property. */
    bool render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances) override;
    /** 0. */
    std::uint64_t getNumPoints() const override { return 0; }
    /** 0. */
    std::uint64_t getNumLines() const override { return 0; }
    /** The stored count. */
    std::uint64_t getNumTriangles() const override { return primitiveCount; }
    /** True. */
    bool isReady (bool flag) const override;
    /** The six record attributes, 72 bytes per vertex. */
    void getFeedbackBufferLayouts (qel::BufferArray& array) override;

    /** The number of triangles of the last computation; set by the subclass. */
    std::uint64_t primitiveCount = 0;

protected:
    /** An empty geometry of the given class. */
    explicit TrianglesRenderedGeometry (qel::Class* cls) : RenderedGeometry (cls) {}
};

} // namespace vimor
