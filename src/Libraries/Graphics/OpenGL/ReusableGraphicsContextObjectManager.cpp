// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/ReusableGraphicsContextObjectManager.h"

#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/Type/GraphicsContextConfiguration.h"

namespace graphics
{
// Pools frame buffers by moving entries between two lists: acquire takes a match out of idle or
// adds a new entry to inUse, and giveBack moves it to idle. Release by age, by oldest use or of
// everything idle ends in releaseUnused. totalSize changes when an object is made or released, not
// when an entry changes lists.
ReusableGraphicsContextObjectManager::ReusableGraphicsContextObjectManager (GLGraphicsContext& c, const juce::String& blockName)
    : GraphicsContextObjectManager (c), name (blockName)
{
}

ReusableGraphicsContextObjectManager::~ReusableGraphicsContextObjectManager()
{
    releaseAllObjects();
    // Entries still in use are destroyed with these locals, while the pool's members are still
    // alive. A frame buffer held elsewhere only loses the pool's reference.
    auto droppedInUse = std::move (inUse);
    auto droppedIdle = std::move (idle);
}

std::shared_ptr<GraphicsContextObject> ReusableGraphicsContextObjectManager::acquire (GLGraphicsContext& graphicsContext, const FrameBufferParameters& parameters,
                                                                                      juce::String& error)
{
    for (size_t i = 0; i < idle.size(); ++i)
    {
        if (idle[i].key && idle[i].key->equals (parameters))
        {
            // The pointer is copied before the entry is moved, which leaves idle[i] empty.
            auto object = idle[i].object;
            inUse.push_back (std::move (idle[i]));
            idle.erase (idle.begin() + (std::ptrdiff_t) i);
            return object;
        }
    }

    // Made before the first creation attempt, so a failure below has something to return. It is
    // shared by all failed requests and never enters inUse.
    if (dummy == nullptr)
    {
        dummy = std::make_shared<DummyGLFrameBuffer> (graphicsContext, *this, "dummy");
        totalSize += dummy->measureMemoryUsage();
    }

    auto frameBuffer = std::make_shared<GLFrameBuffer> (graphicsContext, *this, juce::String());
    if (! frameBuffer->create (parameters, error))
        return dummy;

    std::shared_ptr<GraphicsContextObject> object = frameBuffer;
    // The key is a clone, so later changes to the caller's parameters do not alter what this entry
    // matches.
    inUse.push_back ({ qel::ObjectReference (parameters.clone (nullptr)), object });
    // releaseUnused measures the object again and subtracts that value, so its measured size must
    // stay the same in between or the total drifts.
    totalSize += object->measureMemoryUsage();
    return object;
}

void ReusableGraphicsContextObjectManager::giveBack (const std::shared_ptr<GraphicsContextObject>& frameBuffer)
{
    if (frameBuffer == nullptr || frameBuffer == dummy)
        return;
    for (auto entry = inUse.rbegin(); entry != inUse.rend(); ++entry)
    {
        if (entry->object == frameBuffer)
        {
            idle.push_back (std::move (*entry));
            // base() points one element past the one a reverse iterator refers to. With three
            // entries and a match at index 2, entry.base() is the end and std::next (entry).base()
            // is index 2.
            inUse.erase (std::next (entry).base());
            return;
        }
    }
}

std::int64_t ReusableGraphicsContextObjectManager::releaseUnused (size_t index)
{
    if (index >= idle.size())
        return 0;
    // Moved out first, so the object outlives its place in the list and can be measured before its
    // resources go.
    auto entry = std::move (idle[index]);
    idle.erase (idle.begin() + (std::ptrdiff_t) index);
    const auto bytes = entry.object->measureMemoryUsage();
    totalSize -= bytes;
    entry.object->releaseGraphicsResources();
    return bytes;
}

void ReusableGraphicsContextObjectManager::releaseUnusedObjects()
{
    // Taking the last entry spares shifting the others on each erase.
    while (! idle.empty())
        releaseUnused (idle.size() - 1);
}

void ReusableGraphicsContextObjectManager::releaseAllObjects()
{
    releaseUnusedObjects();
    if (dummy != nullptr)
    {
        totalSize -= dummy->measureMemoryUsage();
        dummy->releaseGraphicsResources();
        dummy.reset();
    }
}

void ReusableGraphicsContextObjectManager::describeMemoryUsage (qel::MemoryBlockDescription& parent)
{
    auto* block = new qel::MemoryBlockDescription (name, 0);
    const auto describe = [block] (GraphicsContextObject& object) {
        auto* objectBlock = new qel::MemoryBlockDescription ({}, 0);
        object.describeMemoryUsage (*objectBlock);
        block->addSubBlock (objectBlock);
    };
    for (auto& entry : inUse)
        describe (*entry.object);
    for (auto& entry : idle)
        describe (*entry.object);
    if (dummy != nullptr)
        describe (*dummy);
    // Both kinds of block start at size 0, so the sum has to wait until the last sub-block is
    // added.
    block->updateSizeFromSubBlocks();
    parent.addSubBlock (block);
}

std::int64_t ReusableGraphicsContextObjectManager::getOldestUnusedObjectFrame()
{
    std::int64_t oldest = -1;
    for (auto& entry : idle)
        if (oldest == -1 || entry.object->lastUsedFrame < oldest)
            oldest = entry.object->lastUsedFrame;
    return oldest;
}

std::int64_t ReusableGraphicsContextObjectManager::releaseOldestUnusedObject()
{
    if (idle.empty())
        return 0;
    size_t oldest = 0;
    // The strict comparison keeps the first of equals: for last-used frames 7, 5, 5 it picks index
    // 1.
    for (size_t i = 1; i < idle.size(); ++i)
        if (idle[i].object->lastUsedFrame < idle[oldest].object->lastUsedFrame)
            oldest = i;
    return releaseUnused (oldest);
}

void ReusableGraphicsContextObjectManager::update (std::int64_t frameNumber)
{
    const auto maximumAge = (std::int64_t) context.getConfiguration().maxAgeOfUnusedReusableObjectInFrames.getValue();
    for (size_t i = 0; i < idle.size();)
    {
        // With a maximum age of 10 at frame 100, an object last used in frame 90 stays and one
        // from 89 goes. The index stands still after a release because the next entry has moved
        // into its place.
        if (frameNumber - idle[i].object->lastUsedFrame > maximumAge)
            releaseUnused (i);
        else
            ++i;
    }
}

} // namespace graphics
