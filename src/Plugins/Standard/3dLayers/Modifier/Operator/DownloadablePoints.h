// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Points read back to the CPU: one transform-feedback pass writes a 36-byte record per input
// point (position, colour, seed, mask value), then the records are copied into main memory.
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/RenderedGeometry.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace vimor
{
/** One point read back: 9 floats, in the order the pass writes them. */
struct DownloadedPoint
{
    glm::vec3 position { 0.0f };
    glm::vec4 color { 0.0f };
    float seed = 0.0f;
    float mask = 0.0f;
};
static_assert (sizeof (DownloadedPoint) == 36, "the record is 9 packed floats");

/** The list of records of one read-back, contiguous. */
using DownloadedPoints = std::vector<DownloadedPoint>;

/** Carries the shader source declaring the point record. */
class DownloadablePointAttributes : public qel::Object
{
    QEL_OBJECT (DownloadablePointAttributes, qel::Object)

public:
    /** An instance. */
    DownloadablePointAttributes() : Object (staticMetaClass) {}
};

/** The geometry stage writing one record per input point (points in, points out). */
class DownloadablePointsGeometryShader : public graphics::GeometryShader
{
    /** Declares mask. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DownloadablePointsGeometryShader, graphics::GeometryShader);
    /** No mask. */
    DownloadablePointsGeometryShader();
    /** Forgets the mask. */
    ~DownloadablePointsGeometryShader() override;

    /** Gives each record its mask value. */
    qel::WeakPointer<VertexMask> mask;
};

/**
    The records of the read-back pass on the GPU, and their copy into main memory.

    @code
    if (readBack.computePoints (renderer, input, mask, error)
        && readBack.downloadPoints (*renderer.getGraphicsContext(), points, error))
        use (points);
    @endcode
*/
class DownloadablePointsRenderedGeometry : public PointsRenderedGeometry
{
    QEL_OBJECT (DownloadablePointsRenderedGeometry, PointsRenderedGeometry)

public:
    /** An empty buffer. */
    DownloadablePointsRenderedGeometry();
    /** Forgets the shader's mask. */
    ~DownloadablePointsRenderedGeometry() override;

    /** position 3, color 4, seed 1 and mask 1 floats, interleaved. */
    void getFeedbackBufferLayouts (qel::BufferArray& array) override;

    /** Writes one record per point of input through the pass, mask giving the mask values. On
        failure the point count is 0, error holds the pass's message and the result is false. */
    bool computePoints (GraphicsRenderer& renderer, Geometry& input, VertexMask* mask, juce::String& error);
    /** Copies the records the GPU wrote into points (empty when none was written). False with
        "Invalid number of buffers" when there is no buffer to read. */
    bool downloadPoints (graphics::GraphicsContext& context, DownloadedPoints& points, juce::String& error);

    /** The pass's geometry stage. */
    DownloadablePointsGeometryShader shader;
};

} // namespace vimor
