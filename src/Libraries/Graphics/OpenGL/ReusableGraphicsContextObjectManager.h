// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Graphics/OpenGL/GraphicsContextObjectManager.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace graphics
{
class FrameBufferParameters;
class GraphicsContextObject;

/**
    The pool of frame buffers: a frame buffer given back by its user is kept, handed out again
    to the next request with equal parameters, and released once it has been idle for more than
    the configuration's maxAgeOfUnusedReusableObjectInFrames frames, or when video memory runs
    short (the idle one used longest ago first).

    @code
    juce::String error;
    auto frameBuffer = pool.acquire (context, parameters, error);   // the dummy when creation fails
    ...
    pool.giveBack (frameBuffer);
    @endcode

    When a frame buffer cannot be made, the caller receives the pool's dummy frame buffer, which
    binds to nothing, with the reason in error.
*/
class ReusableGraphicsContextObjectManager : public GraphicsContextObjectManager
{
public:
    /** An empty pool whose memory block is called name. */
    ReusableGraphicsContextObjectManager (GLGraphicsContext& context, const juce::String& name);
    /** Releases the idle frame buffers and the dummy. */
    ~ReusableGraphicsContextObjectManager() override;

    /** An idle frame buffer made with equal parameters, else a new one; the dummy, with the reason
        in error, when a new one cannot be made. error may also hold a warning on success. */
    std::shared_ptr<GraphicsContextObject> acquire (GLGraphicsContext& context, const FrameBufferParameters& parameters, juce::String& error);
    /** Makes a frame buffer handed out by acquire idle; nothing for an empty reference, the dummy
        or a frame buffer that is not in use. */
    void giveBack (const std::shared_ptr<GraphicsContextObject>& frameBuffer);
    /** Releases idle entry index; the bytes it held. */
    std::int64_t releaseUnused (size_t index);

    /** Releases every idle frame buffer, the last first. */
    void releaseUnusedObjects() override;
    /** Releases the idle frame buffers and the dummy; frame buffers in use stay. */
    void releaseAllObjects() override;
    /** A block named after the pool, with one block per frame buffer in use, then idle, then the
        dummy. */
    void describeMemoryUsage (qel::MemoryBlockDescription& parent) override;
    /** Releases the idle frame buffer with the smallest last-used frame (the earliest given back
        on a tie); the bytes freed, 0 when none is idle. */
    std::int64_t releaseOldestUnusedObject() override;
    /** The smallest last-used frame of the idle frame buffers; -1 when none is idle. */
    std::int64_t getOldestUnusedObjectFrame() override;
    /** The bytes of every frame buffer held, the dummy included. */
    std::int64_t getMemorySize() override { return totalSize; }
    /** Releases the idle frame buffers unused for more than maxAgeOfUnusedReusableObjectInFrames. */
    void update (std::int64_t frameNumber) override;

    /** The name of the memory block. */
    const juce::String& getName() const noexcept { return name; }
    /** The number of frame buffers in use. */
    size_t getNumInUse() const noexcept { return inUse.size(); }
    /** The number of idle frame buffers. */
    size_t getNumIdle() const noexcept { return idle.size(); }
    /** The dummy, or null before the first request that made a frame buffer. */
    GraphicsContextObject* getDummy() const noexcept { return dummy.get(); }

private:
    struct Entry
    {
        qel::ObjectReference key;
        std::shared_ptr<GraphicsContextObject> object;
    };

    juce::String name;
    std::int64_t totalSize = 0;
    std::vector<Entry> inUse, idle;
    std::shared_ptr<GraphicsContextObject> dummy;
};

} // namespace graphics
