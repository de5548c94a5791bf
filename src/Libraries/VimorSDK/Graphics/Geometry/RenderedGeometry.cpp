// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Geometry/RenderedGeometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryShaderSources.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace vimor
{
namespace
{
// Captures the vertices a geometry shader emits into GPU buffers through transform feedback, then
// publishes the buffer and the vertex count for shaders, or copies the records back to memory. A
// capture sizes the buffers, begins, draws, ends and publishes, in that order. It can be run whole
// by renderIntoFeedback, or in two halves around the caller's own drawing, through the context or
// through the renderer. The counts are fetched once per capture and shared by the later queries.
// The derived classes at the end choose the record layout and draw the result as points or lines.
constexpr std::uint64_t recordBytes = sizeof (RenderedGeometry::Record);

// The published count is an int property, so larger values stop at its maximum instead of turning
// negative: 3000000000 becomes 2147483647.
int toCount (std::uint64_t value)
{
    return (int) std::min<std::uint64_t> (value, (std::uint64_t) INT_MAX);
}

// Transform feedback records plain points, lines or triangles only. Lines with adjacency are
// therefore captured as lines, and the types not listed as triangles.
graphics::PrimitiveType::Value capturedPrimitive (graphics::GeometryType::Value type)
{
    switch (type)
    {
        case graphics::GeometryType::points:
            return graphics::PrimitiveType::points;
        case graphics::GeometryType::lines:
        case graphics::GeometryType::linesAdjacency:
            return graphics::PrimitiveType::lines;
        default:
            return graphics::PrimitiveType::triangles;
    }
}

// Asks a layout of a single component for its element size, so that the sizes of the component
// types are not repeated here. A float32 gives 4.
std::uint64_t componentBytes (std::int64_t componentType)
{
    return qel::BufferLayout (1, componentType, 0, 0).getElementSizeInBytes();
}
} // namespace

void RenderedGeometry::declareAttributes (qel::DeclarationContext& c)
{
    declareGeometryShaderSource (c, "RenderedGeometry.kglsl");
}

void RenderedGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RenderedGeometry::geometryBuffer, "WeakPointer(Buffer)", "geometryBuffer", { { "internal", "True" } });
    c.variable (&RenderedGeometry::geometryBufferNumVertices, "PositiveInteger", "geometryBufferNumVertices", { { "internal", "True" } });
}

RenderedGeometry::RenderedGeometry (qel::Class* cls) : Geometry (cls)
{
    qel::parentDeclaredMembers (*this);
    for (qel::Object* member : std::initializer_list<qel::Object*> { &transformFeedback, &bufferArray })
        member->setParent (this);
    // The feedback object refers to a sibling member, so the destructor must break this link
    // before the members go.
    transformFeedback.bufferArray.set (&bufferArray, false);
}

RenderedGeometry::~RenderedGeometry()
{
    transformFeedback.bufferArray.set (nullptr, false);
}

// Sets the two values shaders read together. The buffer may be null, when nothing has been
// allocated.
void RenderedGeometry::publish (std::uint64_t numVertices, qel::Buffer* buffer)
{
    geometryBufferNumVertices.setValue (toCount (numVertices), true);
    geometryBuffer.set (buffer, true);
}

void RenderedGeometry::update (graphics::GraphicsContext& context)
{
    // Repeating this on each update is cheap, as the count is cached after the first query that
    // follows a capture.
    publish (getNumWrittenVertices (context), bufferArray.size() != 0 ? bufferArray.get (0)->getBuffer() : nullptr);
}

bool RenderedGeometry::updateBounds (graphics::GraphicsContext&)
{
    return true;
}

void RenderedGeometry::releaseGpuResources (graphics::GraphicsContext& context)
{
    // The buffers are reached through the array's entries, so they are released before the array
    // is cleared. An empty array also makes the next ensureBuffers ask for the layouts again.
    for (int i = 0; i < bufferArray.size(); ++i)
        context.releaseBuffer (bufferArray.get (i)->getBuffer());
    context.releaseBufferArray (&bufferArray);
    bufferArray.clear (true);
    writtenVertices = 0;
    geometryBufferNumVertices.setValue (0, true);
    // With both flags down, the count is 0 without a query to the context until the next capture
    // ends.
    hasResults = resultsCached = false;
}

// Having the property is not enough: the input must also hold at least one such primitive.
// Adjacency lines are counted with the ordinary lines, and types without a case are refused. The
// error is written only on refusal.
bool RenderedGeometry::checkFeedbackInput (const Geometry& input, graphics::GeometryType::Value inputType, juce::String& error)
{
    bool accepted = false;
    switch (inputType)
    {
        case graphics::GeometryType::points:
            accepted = input.hasProperty (GeometryProperty::points) && input.getNumPoints() > 0;
            break;
        case graphics::GeometryType::lines:
            accepted = input.hasProperty (GeometryProperty::lines) && input.getNumLines() > 0;
            break;
        case graphics::GeometryType::linesAdjacency:
            accepted = input.hasProperty (GeometryProperty::linesAdjacency) && input.getNumLines() > 0;
            break;
        case graphics::GeometryType::triangles:
            accepted = input.hasProperty (GeometryProperty::triangles) && input.getNumTriangles() > 0;
            break;
        default:
            break;
    }
    if (! accepted)
        error = "no " + graphics::GeometryType (inputType).toString() + " in input geometry!";
    return accepted;
}

qel::Buffer* RenderedGeometry::createFeedbackBuffer (graphics::GraphicsContext& context, std::uint64_t size, const qel::BufferLayout& layout)
{
    // The adapter gives up ownership here, so the caller receives a raw pointer, null on failure,
    // which is later handed back with releaseBuffer.
    return context
        .createBufferAdapterWithLayout (getFriendlyName(), size, nullptr, graphics::BufferType::transformFeedback, graphics::BufferUsage::dynamicCopy, layout)
        .release();
}

// Growth to less than twice the old size is rounded up to twice, so that slowly rising capacities
// do not reallocate each time. From 1000 bytes, a need of 1200 gives 2000, a need of 2500 gives
// exactly 2500, and a need of 300 shrinks to 300. The old buffer stays with the caller, who
// releases it once the new one exists.
qel::Buffer* RenderedGeometry::replaceBuffer (graphics::GraphicsContext& context, const qel::Buffer& old, std::uint64_t required, const qel::BufferLayout& layout)
{
    const auto oldSize = old.getSizeInBytes();
    const auto size = (oldSize < required && required < 2 * oldSize) ? 2 * oldSize : required;
    auto* buffer = createFeedbackBuffer (context, size, layout);
    if (buffer == nullptr)
        return nullptr;
    // The previous contents survive the replacement.
    old.copyBytesTo (*buffer, 0, 0, std::min (size, oldSize), false);
    return buffer;
}

// Keeps a buffer while its size lies between the need and three times the need, and replaces it
// otherwise. For a need of 1200 bytes, sizes from 1200 to 3600 stay. The doubling in replaceBuffer
// ends below twice the need, so the same capacity does not trigger another replacement.
bool RenderedGeometry::ensureBuffers (graphics::GraphicsContext& context, std::uint64_t capacity)
{
    // On first use the derived class supplies the layouts, and all of them share one buffer of
    // stride times capacity bytes.
    if (bufferArray.size() == 0)
    {
        getFeedbackBufferLayouts (bufferArray);
        const qel::BufferLayout layout (1, bufferArray.getCommonComponentType(), 0, 0);
        auto* buffer = createFeedbackBuffer (context, bufferArray.computeStride() * capacity, layout);
        geometryBuffer.set (buffer, true);
        if (buffer == nullptr)
        {
            // Dropping the layouts again lets the next call start over, instead of finding entries
            // without a buffer.
            bufferArray.clear (true);
            return false;
        }
        bufferArray.setSharedBuffer (buffer);
    }

    if (bufferArray.sharesOneBuffer())
    {
        const auto required = bufferArray.computeStride() * capacity;
        auto* old = bufferArray.get (0)->getBuffer();
        if (old == nullptr)
            return false;
        const auto size = old->getSizeInBytes();
        if (size < required || size > 3 * required)
        {
            const qel::BufferLayout layout (1, bufferArray.getCommonComponentType(), 0, 0);
            auto* buffer = replaceBuffer (context, *old, required, layout);
            if (buffer == nullptr)
                return false;
            // Released only now that the replacement exists and holds the old contents: a failed
            // allocation leaves the old buffer in use.
            context.releaseBuffer (old);
            geometryBuffer.set (buffer, true);
            bufferArray.setSharedBuffer (buffer);
            // The capture binds the array's buffers again only when the array itself changed.
            bufferArray.changed();
        }
        return true;
    }

    for (int i = 0; i < bufferArray.size(); ++i)
    {
        auto* entry = bufferArray.get (i);
        // With separate buffers each entry is sized by itself. Three float32 components at a
        // capacity of 100 need 4 * 3 * 100 = 1200 bytes.
        const auto required = componentBytes (entry->layout.getComponentType()) * entry->layout.getComponentCount() * capacity;
        auto* old = entry->getBuffer();
        if (old != nullptr && old->getSizeInBytes() >= required && old->getSizeInBytes() <= 3 * required)
            continue;
        auto* buffer = old != nullptr ? replaceBuffer (context, *old, required, entry->layout) : createFeedbackBuffer (context, required, entry->layout);
        if (buffer == nullptr)
            return false;
        if (old != nullptr)
            context.releaseBuffer (old);
        entry->buffer.set (buffer, true);
        geometryBuffer.set (buffer, true);
    }
    return true;
}

// The variant for drawing directly on the context. The buffers must be large enough before the
// feedback binds them, hence the order of the two calls. When it returns true, endCapture has to
// follow with the same capacity.
bool RenderedGeometry::beginCapture (graphics::GraphicsContext& context, std::uint64_t capacity, graphics::GeometryType::Value outputType, juce::String& error)
{
    if (! ensureBuffers (context, capacity) || ! context.beginTransformFeedback (transformFeedback, capturedPrimitive (outputType), false))
    {
        error = "Could not start transform feedback (try to update your graphics card drivers or free video memory)!";
        return false;
    }
    resultsCached = false;
    return true;
}

void RenderedGeometry::endCapture (graphics::GraphicsContext& context, std::uint64_t capacity)
{
    context.endTransformFeedback (transformFeedback);
    // Set before the count is asked for, because getNumWrittenVertices answers 0 as long as no
    // capture has ended.
    hasResults = true;
    resultsCached = false;
    // Publish what the GPU wrote, not the capacity: shaders never read records left unwritten.
    const auto written = std::min (getNumWrittenVertices (context), capacity);
    publish (written, bufferArray.size() != 0 ? bufferArray.get (0)->getBuffer() : nullptr);
}

// Input checks and prepareRender come before the capture begins, so their failures leave nothing
// to close. From there on, the begin and end calls must stay paired on every path.
bool RenderedGeometry::renderIntoFeedback (GraphicsRenderer& renderer, Geometry& input, int instances, std::uint64_t capacity, graphics::GeometryShader& shader, juce::String& error)
{
    const auto inputType = shader.getInputGeometryType();
    if (! checkFeedbackInput (input, inputType, error))
        return false;
    // The geometry properties share the first four geometry types' values.
    const auto property = (GeometryProperty::Value) inputType;
    juce::String message;
    if (! input.prepareRender (renderer, property, instances > 1, message))
    {
        error = "Cannot pre render geometry " + input.getClass()->getFriendlyName() + ": " + message;
        return false;
    }

    // The capture begins before the pass binds its shaders: the renderer refuses it afterwards.
    auto* context = renderer.getGraphicsContext();
    if (context == nullptr || ! ensureBuffers (*context, capacity) || ! renderer.beginTransformFeedback (&transformFeedback, capturedPrimitive (shader.getOutputGeometryType())))
    {
        error = "Could not start transform feedback (try to update your graphics card drivers or free video memory)!";
        return false;
    }
    resultsCached = false;
    const bool bound = renderer.setUniformColorShader ({ 1.0f, 1.0f, 1.0f, 1.0f }, &shader);
    if (bound)
    {
        input.render (renderer, property, instances);
        renderer.endFragmentColorShader();
    }
    // Ends the capture even when the shader could not be bound, as the renderer would otherwise
    // stay in capture mode.
    renderer.endTransformFeedback();
    hasResults = true;
    if (! bound)
    {
        error = "Could not start rendering pass (try to update your graphics card drivers or free video memory)!";
        return false;
    }
    // As endCapture: what the GPU wrote, never records left unwritten.
    publish (std::min (getNumWrittenVertices (*context), capacity), bufferArray.size() != 0 ? bufferArray.get (0)->getBuffer() : nullptr);
    return true;
}

// Draws from the buffer array rather than through the feedback object, so each index names a
// captured record and must lie below the written count.
bool RenderedGeometry::drawIndexedPoints (GraphicsRenderer& renderer, qel::UInt32Buffer& indices)
{
    renderer.drawElements (this, &bufferArray, graphics::PrimitiveType::points, &indices, 1);
    return true;
}

std::uint64_t RenderedGeometry::getNumGeneratedVertices (graphics::GraphicsContext& context)
{
    // Called for its side effect: it fetches both counts. If nothing is cached afterwards, no
    // capture has ended yet and the answer is 0. More vertices generated than written, such as 800
    // against 500, mean that the buffers were too small.
    getNumWrittenVertices (context);
    return resultsCached ? generatedVertices : 0;
}

// The counterpart of beginCapture for drawing through the renderer. On false no capture is open.
// On true, endRendererCapture must follow.
bool RenderedGeometry::beginRendererCapture (GraphicsRenderer& renderer, std::uint64_t capacity, graphics::GeometryType::Value outputType, juce::String& error)
{
    auto* context = renderer.getGraphicsContext();
    if (context == nullptr || ! ensureBuffers (*context, capacity))
    {
        error = "Could not allocate the transform feedback buffers (free video memory)!";
        return false;
    }
    if (! renderer.beginTransformFeedback (&transformFeedback, capturedPrimitive (outputType)))
    {
        error = "Could not start transform feedback (try to update your graphics card drivers or free video memory)!";
        return false;
    }
    resultsCached = false;
    return true;
}

void RenderedGeometry::endRendererCapture (GraphicsRenderer& renderer, std::uint64_t capacity)
{
    renderer.endTransformFeedback();
    hasResults = true;
    resultsCached = false;
    // Without a context the previous values stay published, and the next update fetches the counts
    // of this capture.
    if (auto* context = renderer.getGraphicsContext())
        publish (std::min (getNumWrittenVertices (*context), capacity), bufferArray.size() != 0 ? bufferArray.get (0)->getBuffer() : nullptr);
}

std::uint64_t RenderedGeometry::getNumWrittenVertices (graphics::GraphicsContext& context)
{
    if (resultsCached)
        return writtenVertices;
    if (! hasResults)
        return 0;
    std::int64_t generated = 0, written = 0;
    // A failed query counts as nothing written, and that zero is cached too, so the context is not
    // asked again before the next capture.
    if (! context.getTransformFeedbackCounts (transformFeedback, generated, written))
        generated = written = 0;
    // Clamped before the cast, since a negative value would turn into a huge unsigned count.
    generatedVertices = (std::uint64_t) std::max<std::int64_t> (0, generated);
    writtenVertices = (std::uint64_t) std::max<std::int64_t> (0, written);
    resultsCached = true;
    return writtenVertices;
}

// Copies whole records from the first entry's buffer, which therefore has to hold all attributes
// interleaved in the layout of Record. With nothing written it succeeds and leaves records as it
// was passed in.
bool RenderedGeometry::downloadVertices (graphics::GraphicsContext& context, std::vector<Record>& records, juce::String& error)
{
    const auto n = getNumWrittenVertices (context);
    if (n == 0)
        return true;
    if (bufferArray.size() == 0 || bufferArray.get (0)->getBuffer() == nullptr)
    {
        error = "Invalid number of buffers";
        return false;
    }
    // Filled with default records first, so that those keep defined values if the buffer cannot be
    // locked or is shorter than the count demands.
    records.assign (n, Record {});
    const auto* buffer = bufferArray.get (0)->getBuffer();
    const void* bytes = buffer->lockForReading();
    if (bytes != nullptr)
        std::memcpy (records.data(), bytes, (size_t) std::min (n * recordBytes, buffer->getSizeInBytes()));
    buffer->unlockForReading (bytes);
    return true;
}

//==============================================================================
void addFeedbackRecordLayouts (qel::BufferArray& array)
{
    // The order and component counts have to match Record, because downloadVertices copies the
    // bytes as they are. They add up to 3 + 2 + 4 + 3 + 3 + 3 = 18 floats, or 72 bytes per vertex.
    const std::pair<const char*, int> attributes[] = { { "position", 3 }, { "texCoord", 2 }, { "color", 4 }, { "normal", 3 }, { "tangent", 3 }, { "bitangent", 3 } };
    for (const auto& [name, components] : attributes)
    {
        array.addBuffer (qel::BufferLayout ((std::uint64_t) components, qel::BufferComponentType::float32, 0, 0), false);
        array.get (array.size() - 1)->layout.setName (name);
    }
}

void PointsRenderedGeometry::declareAttributes (qel::DeclarationContext& c)
{
    declareGeometryShaderSource (c, "PointsRenderedGeometry.kglsl");
}

bool PointsRenderedGeometry::hasProperty (GeometryProperty::Value property) const
{
    return property == GeometryProperty::points || property == GeometryProperty::samplable;
}

void PointsRenderedGeometry::getFeedbackBufferLayouts (qel::BufferArray& array)
{
    addFeedbackRecordLayouts (array);
}

bool PointsRenderedGeometry::renderPointsIntoFeedback (GraphicsRenderer& renderer, Geometry& input, int instances, std::uint64_t capacity, graphics::GeometryShader& shader,
                                                       juce::String& error)
{
    // Holds the capacity, not the number of points captured. The render method only tests it
    // against zero, and a failed capture sets it back so that nothing is drawn.
    primitiveCount = capacity;
    if (renderIntoFeedback (renderer, input, instances, capacity, shader, error))
        return true;
    primitiveCount = 0;
    return false;
}

// False means that the property is not supported. An empty capture still returns true and just
// skips the draw. No vertex count is passed on, since the feedback object knows how many it
// recorded.
bool PointsRenderedGeometry::render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances)
{
    if (property != GeometryProperty::points)
        return false;
    if (primitiveCount != 0)
        renderer.drawTransformFeedback (this, &getTransformFeedback(), graphics::PrimitiveType::points, instances);
    return true;
}

// Works like the points version, with lines as the primitive. Lines with adjacency are refused,
// because the capture holds plain lines.
bool LinesRenderedGeometry::render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances)
{
    if (property != GeometryProperty::lines)
        return false;
    if (primitiveCount != 0)
        renderer.drawTransformFeedback (this, &getTransformFeedback(), graphics::PrimitiveType::lines, instances);
    return true;
}

bool LinesRenderedGeometry::hasProperty (GeometryProperty::Value property) const
{
    return property == GeometryProperty::lines || property == GeometryProperty::texCoords;
}

void LinesRenderedGeometry::getFeedbackBufferLayouts (qel::BufferArray& array)
{
    // The same records as for points, so downloadVertices reads both kinds alike.
    addFeedbackRecordLayouts (array);
}

} // namespace vimor
