// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/Buffer.h"

#include <memory>

namespace graphics
{
class GLBuffer;
class GLBufferManager;
class GLGraphicsContext;

/**
    A framework buffer whose bytes live in a GL buffer, so that code handling every buffer
    through the same operations (lock, unlock, copy) can hold GPU buffers; locks map the GL
    buffer. It may carry the layout of its elements.

    @code
    auto* adapter = new graphics::GLBufferAdapter (context, context.getBufferManager(), "particles", layout);
    adapter->getBuffer()->allocate (bytes, nullptr, graphics::BufferType::transformFeedback, graphics::BufferUsage::dynamicCopy);
    @endcode

    An adapter made by class name (by the framework) has no GL buffer: it has no bytes, its locks
    give null and its unlocks and copies false. Locks need a native context current.
*/
class GLBufferAdapter : public qel::Buffer
{
    QEL_OBJECT (GLBufferAdapter, qel::Buffer)

public:
    /** An adapter without GL buffer. */
    GLBufferAdapter();
    /** An adapter over a new GL buffer without storage, holding a reference on layout (may be
        null) and knowing the framework buffer class of its component type. */
    GLBufferAdapter (GLGraphicsContext& context, GLBufferManager& manager, const juce::String& name, qel::BufferLayout* layout);
    /** Drops its reference on the layout and its share of the GL buffer. */
    ~GLBufferAdapter() override;

    /** The GL buffer's size; 0 without one. */
    std::uint64_t getSizeInBytes() const override;
    /** The GL buffer mapped read-only; null without one. */
    const void* lockForReading() const override;
    /** Unmaps; false without GL buffer. */
    bool unlockForReading (const void* bytes) const override;
    /** The GL buffer mapped read-write; null without one. */
    void* lockForReadWrite() override;
    /** Unmaps; false without GL buffer. */
    bool unlockForReadWrite (void* bytes) override;
    /** The GL buffer mapped write-only; null without one. */
    void* lockForWriting() override;
    /** Unmaps; false without GL buffer. */
    bool unlockForWriting (void* bytes) override;
    /** Copies on the GPU into another adapter (notifying it when asked and the copy was made);
        through the locks into any other buffer. */
    bool copyBytesTo (qel::Buffer& target, std::uint64_t sourceOffset, std::uint64_t targetOffset, std::uint64_t byteCount, bool notify) const override;

    /** The GL buffer, shared; empty for an adapter made by class name. */
    const std::shared_ptr<GLBuffer>& getBuffer() const noexcept { return buffer; }
    /** The element layout, or null. */
    qel::BufferLayout* getLayout() const noexcept { return layout; }
    /** The framework buffer class of the layout's component type (Int32Buffer, UInt32Buffer or
        Float32Buffer); null without layout or for the packed types. */
    qel::Class* getElementClass() const noexcept { return elementClass; }

    /** The framework buffer class whose elements hold components of that type; null for the
        packed types and for a value that is no component type. */
    static qel::Class* getElementClassOf (std::int64_t componentType) noexcept;

private:
    std::shared_ptr<GLBuffer> buffer;
    qel::BufferLayout* layout = nullptr;
    qel::Class* elementClass = nullptr;
};

} // namespace graphics
