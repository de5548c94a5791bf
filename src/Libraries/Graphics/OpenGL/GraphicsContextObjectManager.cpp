// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GraphicsContextObjectManager.h"

namespace graphics
{
// Lets several managers be driven as one: each operation of the composite loops over the children,
// and sizes are summed. Freeing the oldest object takes two steps, since chooseOldest first
// compares the children's answers and only the chosen child is then asked to release. The base
// class's per-frame work is empty, so a manager without any need not override it.
void GraphicsContextObjectManager::update (std::int64_t) {}

//==============================================================================
CompositeGraphicsContextObjectManager::~CompositeGraphicsContextObjectManager()
{
    // The children are called here, so they must outlive the composite.
    releaseAllObjects();
    children.clear();
}

void CompositeGraphicsContextObjectManager::releaseUnusedObjects()
{
    for (auto* child : children)
        child->releaseUnusedObjects();
}

void CompositeGraphicsContextObjectManager::releaseAllObjects()
{
    for (auto* child : children)
        child->releaseAllObjects();
}

void CompositeGraphicsContextObjectManager::describeMemoryUsage (qel::MemoryBlockDescription& parent)
{
    for (auto* child : children)
        child->describeMemoryUsage (parent);
}

void CompositeGraphicsContextObjectManager::update (std::int64_t frameNumber)
{
    for (auto* child : children)
        child->update (frameNumber);
}

std::int64_t CompositeGraphicsContextObjectManager::getMemorySize()
{
    std::int64_t total = 0;
    for (auto* child : children)
        total += child->getMemorySize();
    return total;
}

// Answers of -1, 0, 40 and 12 choose the child with 12; -1, 0 and 0 choose the second child with
// frame 0; only -1 gives null and -1.
GraphicsContextObjectManager* CompositeGraphicsContextObjectManager::chooseOldest (std::int64_t& frame)
{
    GraphicsContextObjectManager* chosen = nullptr;
    GraphicsContextObjectManager* firstAnsweringZero = nullptr;
    for (auto* child : children)
    {
        const auto answer = child->getOldestUnusedObjectFrame();
        if (answer == 0 && firstAnsweringZero == nullptr)
            firstAnsweringZero = child;
        // frame is compared only once a child is chosen, so the caller's initial value never
        // matters.
        if (answer != -1 && answer != 0 && (chosen == nullptr || answer < frame))
        {
            chosen = child;
            frame = answer;
        }
    }
    if (chosen == nullptr && firstAnsweringZero != nullptr)
    {
        chosen = firstAnsweringZero;
        frame = 0;
    }
    if (chosen == nullptr)
        frame = -1;
    return chosen;
}

std::int64_t CompositeGraphicsContextObjectManager::getOldestUnusedObjectFrame()
{
    std::int64_t frame = -1;
    chooseOldest (frame);
    return frame;
}

std::int64_t CompositeGraphicsContextObjectManager::releaseOldestUnusedObject()
{
    std::int64_t frame = -1;
    auto* chosen = chooseOldest (frame);
    // The child's release may still free nothing, and its 0 is passed on without trying another
    // child.
    return chosen != nullptr ? chosen->releaseOldestUnusedObject() : 0;
}

} // namespace graphics
