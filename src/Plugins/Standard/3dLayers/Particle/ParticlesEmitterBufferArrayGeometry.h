// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Value/RandomGenerator.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"

#include <cstdint>

namespace vimor
{
/**
    The emitter slots of a particle system: points that the update pass turns into new particles.
    Slot i lies at the origin with life (i, -(i + 1), 0), the negative lifetime marking a particle
    still to be created, and a seed in [0, 1) that is the same in every emitter, the i-th draw of
    a generator seeded with 0. Slots are made on demand and never removed.

    @code
    emitter.ensureCount (emitted);
    renderer.drawArrays (&emitter, &emitter.getBufferArray(), graphics::PrimitiveType::points, 0, (int) emitted, 1);
    @endcode
*/
class ParticlesEmitterBufferArrayGeometry : public BufferArrayGeometry
{
    QEL_OBJECT (ParticlesEmitterBufferArrayGeometry, BufferArrayGeometry)

public:
    /** The slots reserved at construction. */
    static constexpr std::uint32_t initialReserve = 10000;

    /** Reserves room for 10000 slots, with the "life" and "seed" buffers and an empty point
        primitive "particles"; no slot yet. */
    ParticlesEmitterBufferArrayGeometry();
    /** Detaches the buffers from the buffer array. */
    ~ParticlesEmitterBufferArrayGeometry() override;

    /** Makes sure at least count slots exist, appending the missing ones and notifying both
        buffers' change once; false (nothing appended) when the buffers cannot grow. */
    bool ensureCount (std::uint64_t count);
    /** The number of slots. */
    std::uint64_t getNumSlots() const noexcept;

    /** Per slot: (slot index, -(index + 1), 0). */
    qel::OwnedPointer<graphics::Vector3Buffer> life;
    /** Per slot: its random seed in [0, 1). */
    qel::OwnedPointer<qel::Float32Buffer> seed;

private:
    qel::RandomGenerator random { (std::uint64_t) 0 };
};

} // namespace vimor
