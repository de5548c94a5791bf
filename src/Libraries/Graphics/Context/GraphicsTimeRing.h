// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Context/GraphicsTimer.h"

#include <array>
#include <cstdint>
#include <memory>

namespace graphics
{
class GraphicsContext;

/**
    Three GPU timestamps used in turn: each step issues one and reads the one issued two steps
    earlier, so that reading seldom waits for the GPU.

    @code
    GraphicsTimeRing ring;
    ring.initialize (context);
    std::uint64_t gpuTime = 0;
    if (ring.step (gpuTime))          // false for the first two steps
        record (gpuTime);
    @endcode

    Used on the thread of the native context current when it was initialised.
*/
class GraphicsTimeRing
{
public:
    /** Three empty slots. */
    GraphicsTimeRing() = default;
    /** Destroys the times, slot 0 first. */
    ~GraphicsTimeRing();
    GraphicsTimeRing (const GraphicsTimeRing&) = delete;
    GraphicsTimeRing& operator= (const GraphicsTimeRing&) = delete;

    /** Fills the three slots with new times of context and starts over (issue index 0, poll index
        1); nothing when all three are filled already. True. */
    bool initialize (GraphicsContext& context);
    /** Issues the time of the issue index and reads, into timestamp, the one of the poll index when
        it is pending (waiting for the GPU when needed); both indices then move on. Whether
        timestamp was written. The ring must be initialised. */
    bool step (std::uint64_t& timestamp);

private:
    std::array<std::unique_ptr<GraphicsTime>, 3> times;
    int issueIndex = 0, pollIndex = 1;
};

} // namespace graphics
