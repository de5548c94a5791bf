// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/ParticlesEmitterBufferArrayGeometry.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <cstring>

namespace vimor
{
namespace
{
/** Registers buffer in array under name, pointing at it without owning it. */
void addNamedBuffer (qel::BufferArray& array, qel::ResizableBuffer& buffer, const char* name)
{
    auto* entry = new qel::BufferWithLayout();
    buffer.getLayout().copyTo (entry->layout);
    // The name goes on the entry's own copy of the layout, not on the layout of the buffer.
    entry->layout.setName (name);
    entry->buffer.set (&buffer, false);
    array.append (entry, true);
}
} // namespace

ParticlesEmitterBufferArrayGeometry::ParticlesEmitterBufferArrayGeometry() : BufferArrayGeometry (staticMetaClass)
{
    life.setParent (this);
    seed.setParent (this);
    reserveVertices (initialReserve, true, false, false);
    life.set (new graphics::Vector3Buffer(), false);
    life->reserve (initialReserve);
    // The entry keeps the address of the buffer just created, so life has to be set before this
    // line, and replacing the buffer later would leave the array pointing at the old one. The same
    // holds for seed below.
    addNamedBuffer (bufferArray, *life.get(), "life");
    seed.set (new qel::Float32Buffer(), false);
    seed->reserve (initialReserve);
    addNamedBuffer (bufferArray, *seed.get(), "seed");
    addPrimitive ("particles", graphics::PrimitiveType::points, initialReserve);
}

ParticlesEmitterBufferArrayGeometry::~ParticlesEmitterBufferArrayGeometry()
{
    // The array's entries point at the owned buffers, which go first.
    for (int i = 0; i < bufferArray.size(); ++i)
        if (auto* entry = bufferArray.get (i); entry != nullptr && (entry->getBuffer() == life.get() || entry->getBuffer() == seed.get()))
            entry->buffer.set (nullptr, false);
}

std::uint64_t ParticlesEmitterBufferArrayGeometry::getNumSlots() const noexcept
{
    // No separate counter is kept: life and seed grow by the same number of slots, and the length
    // of seed stands for both.
    return seed.get() != nullptr ? seed->getNumElements() : 0;
}

bool ParticlesEmitterBufferArrayGeometry::ensureCount (std::uint64_t count)
{
    const auto first = getNumSlots();
    if (first >= count)
        return true;
    // Both reservations come before any growth, so a refusal here leaves the slot count as it was.
    // The cap keeps the number of added slots and their indices within 32 bits.
    if (count > 0xffffffffull || ! life->reserve (count) || ! seed->reserve (count))
        return false;

    const auto added = (std::uint32_t) (count - first);
    auto* lives = life->grow (added * sizeof (glm::vec3));
    auto* seeds = seed->grow (added * sizeof (float));
    if (lives == nullptr || seeds == nullptr)
        return false;
    const auto range = appendVertices (added);
    auto* indices = appendIndices (added);
    if (range.positions == nullptr || indices == nullptr)
        return false;

    for (std::uint32_t k = 0; k < added; ++k)
    {
        // Numbering continues from the existing slots: growing from 100 to 150 adds 50, with i
        // running from 100 to 149, and the first new slot gets life (100, -101, 0). The extra 1
        // makes the lifetime of slot 0 negative as well, since -0 would not mark it.
        const auto i = (std::uint32_t) first + k;
        range.positions[k] = glm::vec3 (0.0f);
        range.normals[k] = glm::vec3 (0.0f);
        range.texCoords[k] = glm::vec2 (0.0f);
        indices[k] = range.first + k;
        const glm::vec3 slotLife ((float) i, -(float) (i + 1), 0.0f);
        std::memcpy (lives + k * sizeof (glm::vec3), &slotLife, sizeof (glm::vec3));
        // One draw per slot, in slot order: growing to 100 and then to 150 gives the same seeds as
        // growing to 150 at once. A draw of 2147483648 becomes 0.5.
        const float slotSeed = (float) ((double) random.nextUInt32() * (1.0 / 4294967296.0));
        std::memcpy (seeds + k * sizeof (float), &slotSeed, sizeof (float));
    }
    life->changed();
    seed->changed();
    return true;
}

} // namespace vimor
