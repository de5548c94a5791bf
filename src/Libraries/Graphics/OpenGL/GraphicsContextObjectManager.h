// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qel
{
class MemoryBlockDescription;
}

namespace graphics
{
class GLGraphicsContext;

/**
    A manager of GPU objects of the OpenGL context: it accounts for their video memory, drops the
    ones nobody uses any more and frees memory on demand. The context calls its managers from the
    thread on which it does its frame work; they take no locks.

    @code
    while (free < needed)
        if (const auto freed = managers.releaseOldestUnusedObject(); freed > 0)
            free += freed;
        else
            break;
    @endcode
*/
class GraphicsContextObjectManager
{
public:
    /** A manager of the context's objects. */
    explicit GraphicsContextObjectManager (GLGraphicsContext& context) noexcept : context (context) {}

    //==============================================================================
    // Manager operations, in slot order

    virtual ~GraphicsContextObjectManager() = default;
    /** Releases the objects that nobody but the manager uses. */
    virtual void releaseUnusedObjects() = 0;
    /** Releases every object the manager can. */
    virtual void releaseAllObjects() = 0;
    /** Adds the manager's memory blocks to parent. */
    virtual void describeMemoryUsage (qel::MemoryBlockDescription& parent) = 0;
    /** Releases the idle object used longest ago; the bytes freed, 0 when nothing was freed. */
    virtual std::int64_t releaseOldestUnusedObject() = 0;
    /** The smallest last-used frame of the idle objects; -1 when there is none. */
    virtual std::int64_t getOldestUnusedObjectFrame() = 0;
    /** The bytes held by the manager's objects. */
    virtual std::int64_t getMemorySize() = 0;
    /** The per-frame work; nothing here. */
    virtual void update (std::int64_t frameNumber);

    //==============================================================================
    /** The context that owns the manager. */
    GLGraphicsContext& getContext() const noexcept { return context; }

    /** While set, uses of the manager's objects do not stamp their last-used frame (describing
        memory, for example, is no use). */
    bool usageTrackingSuspended = false;

protected:
    GLGraphicsContext& context;
};

/**
    Forwards every operation to a list of child managers (not owned), in list order. Asked for
    the oldest idle object, it chooses among the children's answers the smallest frame other than
    -1 and 0 (the earlier child on a tie), else the first child answering 0.
*/
class CompositeGraphicsContextObjectManager : public GraphicsContextObjectManager
{
public:
    using GraphicsContextObjectManager::GraphicsContextObjectManager;
    /** Releases every child's objects, then forgets the children. */
    ~CompositeGraphicsContextObjectManager() override;

    /** Appends a child (not owned). */
    void add (GraphicsContextObjectManager& child) { children.push_back (&child); }
    /** The number of children. */
    size_t size() const noexcept { return children.size(); }

    void releaseUnusedObjects() override;
    void releaseAllObjects() override;
    void describeMemoryUsage (qel::MemoryBlockDescription& parent) override;
    /** The chosen child's answer; 0 without a choice. */
    std::int64_t releaseOldestUnusedObject() override;
    /** The chosen child's answer; -1 without a choice. */
    std::int64_t getOldestUnusedObjectFrame() override;
    /** The sum of the children's sizes. */
    std::int64_t getMemorySize() override;
    void update (std::int64_t frameNumber) override;

private:
    GraphicsContextObjectManager* chooseOldest (std::int64_t& frame);

    std::vector<GraphicsContextObjectManager*> children;
};

} // namespace graphics
