// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/BufferArray.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Graphics/Buffer/TransformFeedback.h"
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"

#include <array>

namespace graphics
{
class GeometryShader;
}

namespace qel
{
class UInt32Buffer;
}

namespace vimor
{
/**
    A geometry whose vertices are computed on the GPU: a producer's pass draws an input geometry
    through its own geometry-stage shader while transform feedback captures the emitted vertices
    into buffers owned here. Afterwards the captured vertices are replayed without a round trip
    through main memory, and read by shaders as a texel buffer.

    @code
    if (rendered.beginCapture (context, capacity, graphics::GeometryType::points, error))
    {
        ... draw the input through the feedback shader ...
        rendered.endCapture (context, capacity);
    }
    @endcode
*/
class RenderedGeometry : public Geometry
{
    QEL_OBJECT (RenderedGeometry, Geometry)

public:
    /** One captured vertex: position, texCoord, color, normal, tangent and bitangent, 18 floats. */
    using Record = std::array<float, 18>;

    /** Declares the shader source of the class. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares geometryBuffer and geometryBufferNumVertices, internal. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Forgets the buffers. */
    ~RenderedGeometry() override;

    /** Appends one entry per captured attribute, with a layout and no buffer. */
    virtual void getFeedbackBufferLayouts (qel::BufferArray& array) = 0;

    /** Publishes the number of vertices the last pass wrote and the buffer holding them. */
    void update (graphics::GraphicsContext& context) override;
    /** True: a rendered geometry has no bounds. */
    bool updateBounds (graphics::GraphicsContext& context) override;
    /** Forgets the GPU copies of the buffers and the buffer array, and empties the geometry; the
        next pass creates the buffers again. */
    void releaseGpuResources (graphics::GraphicsContext& context) override;

    /** Whether input can feed a shader consuming inputType; otherwise error says what is missing. */
    static bool checkFeedbackInput (const Geometry& input, graphics::GeometryType::Value inputType, juce::String& error);
    /** Starts a capture of up to capacity vertices of outputType: makes the buffers big enough and
        begins the transform feedback. On failure error holds the message and nothing is captured. */
    bool beginCapture (graphics::GraphicsContext& context, std::uint64_t capacity, graphics::GeometryType::Value outputType, juce::String& error);
    /** Ends the capture begun by beginCapture: geometryBufferNumVertices holds the capacity until
        the next update replaces it by the count the GPU wrote. */
    void endCapture (graphics::GraphicsContext& context, std::uint64_t capacity);
    /** The vertices the last pass wrote; asks the GPU at most once per pass, 0 before any pass. */
    std::uint64_t getNumWrittenVertices (graphics::GraphicsContext& context);
    /** The vertices the last pass's shaders emitted, written or not (more than written when the
        capture ran out of room); asks the GPU at most once per pass, 0 before any pass. */
    std::uint64_t getNumGeneratedVertices (graphics::GraphicsContext& context);
    /** Starts a capture of up to capacity vertices of outputType through renderer, for a pass
        that binds its own stages (useShaders) and draws raw buffers: makes the buffers big
        enough and opens the renderer's capture. False, with error, when the buffers cannot be
        allocated or the renderer refuses the capture; nothing is open then. */
    bool beginRendererCapture (GraphicsRenderer& renderer, std::uint64_t capacity, graphics::GeometryType::Value outputType, juce::String& error);
    /** Ends the capture begun by beginRendererCapture and publishes what the GPU wrote (at most
        capacity). */
    void endRendererCapture (GraphicsRenderer& renderer, std::uint64_t capacity);
    /** One capture pass through renderer: input drawn with instances through shader (the producer's
        geometry stage, whose class says what it consumes and emits) under an opaque white
        colorizer, while up to capacity vertices are captured. False with error when the input
        lacks what the shader consumes, cannot be prepared, or the capture or the pass cannot start. */
    bool renderIntoFeedback (GraphicsRenderer& renderer, Geometry& input, int instances, std::uint64_t capacity, graphics::GeometryShader& shader, juce::String& error);
    /** Draws the captured vertices as points in the order of indices; true. */
    bool drawIndexedPoints (GraphicsRenderer& renderer, qel::UInt32Buffer& indices);

    /** Copies the captured vertices into records (left as they are when none were written); false
        with error when there is no buffer to read. */
    bool downloadVertices (graphics::GraphicsContext& context, std::vector<Record>& records, juce::String& error);

    /** The transform feedback capturing into the buffer array. */
    graphics::TransformFeedback& getTransformFeedback() noexcept { return transformFeedback; }
    /** The feedback buffers, one entry per captured attribute. */
    qel::BufferArray& getBufferArray() noexcept { return bufferArray; }

    /** The GPU buffer holding the captured vertices. */
    qel::WeakPointer<qel::Buffer> geometryBuffer;
    /** The number of captured vertices in it. */
    qel::PositiveInteger geometryBufferNumVertices;

protected:
    /** An empty geometry of the given class. */
    explicit RenderedGeometry (qel::Class* cls);

private:
    bool ensureBuffers (graphics::GraphicsContext& context, std::uint64_t capacity);
    qel::Buffer* createFeedbackBuffer (graphics::GraphicsContext& context, std::uint64_t size, const qel::BufferLayout& layout);
    qel::Buffer* replaceBuffer (graphics::GraphicsContext& context, const qel::Buffer& old, std::uint64_t required, const qel::BufferLayout& layout);
    void publish (std::uint64_t numVertices, qel::Buffer* buffer);

    graphics::TransformFeedback transformFeedback;
    bool hasResults = false;
    bool resultsCached = false;
    qel::BufferArray bufferArray;
    std::uint64_t generatedVertices = 0;
    std::uint64_t writtenVertices = 0;
};

/** Appends the six interleaved float attributes of a captured vertex record (72 bytes). */
void addFeedbackRecordLayouts (qel::BufferArray& array);

/** Captured points, drawn as points and sampled on the GPU through their texel buffer. */
class PointsRenderedGeometry : public RenderedGeometry
{
    QEL_OBJECT (PointsRenderedGeometry, RenderedGeometry)

public:
    /** Declares the shader source of the class. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** points and samplable. */
    bool hasProperty (GeometryProperty::Value property) const override;
    /** For points: replays the captured points (when the count is not 0) and answers true; false
        for any other property. */
    bool render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances) override;
    /** The primitive count. */
    std::uint64_t getNumPoints() const override { return primitiveCount; }
    /** 0. */
    std::uint64_t getNumLines() const override { return 0; }
    /** 0. */
    std::uint64_t getNumTriangles() const override { return 0; }
    /** The six record attributes. */
    void getFeedbackBufferLayouts (qel::BufferArray& array) override;

    /** renderIntoFeedback sized for capacity points: the primitive count is the capacity, or 0
        when the pass fails. */
    bool renderPointsIntoFeedback (GraphicsRenderer& renderer, Geometry& input, int instances, std::uint64_t capacity, graphics::GeometryShader& shader, juce::String& error);

    /** The number of points the last successful pass was sized for; set by producers. */
    std::uint64_t primitiveCount = 0;

protected:
    /** An empty geometry of the given class. */
    explicit PointsRenderedGeometry (qel::Class* cls) : RenderedGeometry (cls) {}
};

/** Captured lines, drawn as lines. */
class LinesRenderedGeometry : public RenderedGeometry
{
    QEL_OBJECT (LinesRenderedGeometry, RenderedGeometry)

public:
    /** lines and texCoords. */
    bool hasProperty (GeometryProperty::Value property) const override;
    /** For lines: replays the captured lines (when the count is not 0) and answers true; false
        for any other property. */
    bool render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances) override;
    /** 0. */
    std::uint64_t getNumPoints() const override { return 0; }
    /** The primitive count. */
    std::uint64_t getNumLines() const override { return primitiveCount; }
    /** 0. */
    std::uint64_t getNumTriangles() const override { return 0; }
    /** The six record attributes. */
    void getFeedbackBufferLayouts (qel::BufferArray& array) override;

    /** The number of lines the last successful pass was sized for; set by producers. */
    std::uint64_t primitiveCount = 0;

protected:
    /** An empty geometry of the given class. */
    explicit LinesRenderedGeometry (qel::Class* cls) : RenderedGeometry (cls) {}
};

} // namespace vimor
