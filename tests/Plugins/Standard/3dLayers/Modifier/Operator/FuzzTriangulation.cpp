// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: random outlines filled on the CPU through the tessellator. Coordinates (small
// grid steps that make coincident and collinear points, or raw floats with NaN and infinities),
// primitive kinds, indices past the vertices and restart indices, the winding order and a
// transform all come from the input. Nothing crashes; a success leaves whole triangles over
// existing vertices and no error, a failure leaves an error text.
//
// Input: a flags byte (bit 0 winding order, bit 1 transformed, bit 2 raw floats), a vertex count,
// the vertices (two grid bytes and a z byte each, or three raw floats), then primitives until the
// input ends: a kind byte, a length byte and that many index bytes (255 is the restart index,
// other bytes are taken modulo the vertex count plus two, so that some point past the vertices).
#include "../../FuzzObjectTextSupport.h"

#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/TriangulateGeometry.h"

#include <cstdlib>
#include <cstring>

namespace
{
const graphics::PrimitiveType::Value kinds[] = { graphics::PrimitiveType::points, graphics::PrimitiveType::lines,
                                                 graphics::PrimitiveType::lineLoop, graphics::PrimitiveType::lineStrip,
                                                 graphics::PrimitiveType::triangles, graphics::PrimitiveType::triangleStrip };

struct Reader
{
    const std::uint8_t* data;
    size_t size;
    size_t at = 0;

    bool has (size_t count) const { return size - at >= count; }
    std::uint8_t byte() { return has (1) ? data[at++] : 0; }
    float real()
    {
        float value = 0.0f;
        if (has (sizeof value))
        {
            std::memcpy (&value, data + at, sizeof value);
            at += sizeof value;
        }
        return value;
    }
};

void check (bool condition)
{
    if (! condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    fuzzObjectTextSupport::ensurePluginLibraries();
    Reader in { data, size };
    const auto flags = in.byte();
    const std::uint32_t count = in.byte();

    auto* outline = new vimor::OwnedBufferArrayGeometry();
    outline->addReference();
    for (std::uint32_t i = 0; i < count && in.has (1); ++i)
    {
        glm::vec3 p;
        if ((flags & 4) != 0)
            p = { in.real(), in.real(), in.real() };
        else
            p = { ((float) in.byte() - 128.0f) / 16.0f, ((float) in.byte() - 128.0f) / 16.0f, (float) (in.byte() % 4) * 0.25f };
        outline->addVertexWithTangents (p, { 0, 0, 1 }, { p.x, p.y }, { 1, 0, 0 }, { 0, 1, 0 });
    }
    const auto vertices = outline->getNumVertices();
    while (in.has (2))
    {
        const auto kind = kinds[in.byte() % std::size (kinds)];
        const auto length = in.byte();
        outline->addPrimitive ("outline", kind, length);
        for (int k = 0; k < length && in.has (1); ++k)
        {
            const auto b = in.byte();
            outline->addIndex (b == 255 ? vimor::restartIndex : b % (vertices + 2));
        }
    }

    auto* fill = new vimor::TriangulateGeometry();
    fill->addReference();
    fill->windingOrder.setValue ((flags & 1) != 0 ? graphics::WindingOrder::counterClockwise : graphics::WindingOrder::clockwise);
    glm::mat4 matrix (1.0f);
    if ((flags & 2) != 0)
        matrix = glm::mat4 ({ 1.0f, 0.5f, 0.0f, 0.0f }, { -0.5f, 2.0f, 0.0f, 0.0f }, { 0.0f, 0.25f, 3.0f, 0.0f }, { 1.0f, -2.0f, 0.5f, 1.0f });

    vimor::DummyGraphicsRenderer renderer;
    const bool filled = fill->triangulate (renderer, *outline, matrix);
    check (filled == fill->getErrorText().isEmpty());
    std::vector<std::uint32_t> plain;
    fill->expandTriangles (plain);
    check (plain.size() % 3 == 0);
    for (auto index : plain)
        check (index < fill->getNumVertices());
    check (fill->getNumVertices() == 0 || fill->getNumVertices() >= vertices);

    fill->releaseReference();
    outline->releaseReference();
    return 0;
}
