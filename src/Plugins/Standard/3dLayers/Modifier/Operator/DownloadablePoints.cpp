// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Operator/DownloadablePoints.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"

#include <algorithm>
#include <cstring>

namespace vimor
{
//==============================================================================
void DownloadablePointsGeometryShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DownloadablePointsGeometryShader::mask, "WeakPointer(VertexMask)", "mask");
}

DownloadablePointsGeometryShader::DownloadablePointsGeometryShader() : GeometryShader (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

DownloadablePointsGeometryShader::~DownloadablePointsGeometryShader()
{
    mask.set (nullptr, false);
}

//==============================================================================
DownloadablePointsRenderedGeometry::DownloadablePointsRenderedGeometry() : PointsRenderedGeometry (staticMetaClass)
{
    shader.setParent (this);
}

DownloadablePointsRenderedGeometry::~DownloadablePointsRenderedGeometry()
{
    shader.mask.set (nullptr, false);
}

void DownloadablePointsRenderedGeometry::getFeedbackBufferLayouts (qel::BufferArray& array)
{
    // Order and sizes must match DownloadedPoint, because downloadPoints copies raw bytes: 3 + 4 +
    // 1 + 1 = 9 floats, or 36 bytes per record.
    const std::pair<const char*, int> attributes[] = { { "position", 3 }, { "color", 4 }, { "seed", 1 }, { "mask", 1 } };
    for (const auto& [name, components] : attributes)
    {
        array.addBuffer (qel::BufferLayout ((std::uint64_t) components, qel::BufferComponentType::float32, 0, 0), false);
        // The entry just added is the last one, hence size() - 1.
        array.get (array.size() - 1)->layout.setName (name);
    }
}

bool DownloadablePointsRenderedGeometry::computePoints (GraphicsRenderer& renderer, Geometry& input, VertexMask* mask, juce::String& error)
{
    // Set before the pass that reads it; it stays set afterwards until the next call or the
    // destructor replaces it.
    shader.mask.set (mask, false);
    return renderPointsIntoFeedback (renderer, input, 1, input.getNumPoints(), shader, error);
}

bool DownloadablePointsRenderedGeometry::downloadPoints (graphics::GraphicsContext& context, DownloadedPoints& points, juce::String& error)
{
    const auto n = getNumWrittenVertices (context);
    // A point is a primitive of one vertex, so the written vertex count serves directly as the
    // primitive count.
    primitiveCount = n;
    // Nothing written counts as success and is settled before the buffer is looked at, so an empty
    // result needs no buffer.
    if (n == 0)
    {
        points.clear();
        return true;
    }
    auto* entry = getBufferArray().size() != 0 ? getBufferArray().get (0) : nullptr;
    const auto* buffer = entry != nullptr ? entry->getBuffer() : nullptr;
    if (buffer == nullptr)
    {
        error = "Invalid number of buffers";
        return false;
    }
    // Zero-filled first, so records the copy does not reach hold zeros rather than leftovers of an
    // earlier read-back.
    points.assign ((size_t) n, DownloadedPoint {});
    const void* bytes = buffer->lockForReading();
    // The smaller size wins: 12 records need 432 bytes, but a 360-byte buffer gives only the first
    // 10.
    if (bytes != nullptr)
        std::memcpy (points.data(), bytes, (size_t) std::min<std::uint64_t> (n * sizeof (DownloadedPoint), buffer->getSizeInBytes()));
    buffer->unlockForReading (bytes);
    return true;
}

} // namespace vimor
