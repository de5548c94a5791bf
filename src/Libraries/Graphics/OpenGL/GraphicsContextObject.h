// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>
#include <memory>

namespace qel
{
class MemoryBlockDescription;
}

namespace graphics
{
/**
    The part every managed GPU object carries (pooled frame buffers, uploaded textures): a
    manager holds it by a shared reference, and further shared references are made from the one
    it is held by. The object stamps the frame of its last use, releases its OpenGL objects on
    request and describes its video memory.

    @code
    auto frameBuffer = std::make_shared<GLFrameBuffer> (context, pool, "");
    std::shared_ptr<GraphicsContextObject> reference = frameBuffer->getSharedObject();
    @endcode

    The object is deleted through its own class when the last shared reference goes, never
    through this part.
*/
class GraphicsContextObject : public std::enable_shared_from_this<GraphicsContextObject>
{
public:
    //==============================================================================
    // Managed object operations, in slot order

    /** Frees the object's OpenGL objects and what it holds for them; the object stays usable and
        can be created again. */
    virtual void releaseGraphicsResources() = 0;
    /** Fills block: its identifier, its size in bytes and sub-blocks for its parts. */
    virtual void describeMemoryUsage (qel::MemoryBlockDescription& block) = 0;

    //==============================================================================
    /** A new shared reference to the object; empty while no shared reference holds it. */
    std::shared_ptr<GraphicsContextObject> getSharedObject() { return weak_from_this().lock(); }

    /** The bytes describeMemoryUsage gives on a fresh block. */
    std::int64_t measureMemoryUsage();

    /** The graphics context's frame number at the object's last use; 0 before any. */
    std::int64_t lastUsedFrame = 0;

protected:
    GraphicsContextObject() = default;
    ~GraphicsContextObject() = default;
    GraphicsContextObject (const GraphicsContextObject&) = delete;
    GraphicsContextObject& operator= (const GraphicsContextObject&) = delete;
};

} // namespace graphics
