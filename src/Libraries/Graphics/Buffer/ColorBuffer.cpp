// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Buffer/ColorBuffer.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <algorithm>
#include <cstring>

namespace graphics
{
// Supplies the shared half of the locking interface and the size arithmetic for 2D and 3D images.
// Of the locks, a subclass must provide only lockForReading and lockForReadWrite; the write lock
// forwards to the latter, and the unlocks chain down to unlockForReading, which just answers true.
// Sizes, strides and emptiness are computed on each call from the virtual getters, so overriding
// one getter changes what the others report. copyPixelsTo joins both halves: it locks the target,
// then the source, copies, and unlocks the source before the target.
void ColorBuffer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ColorBuffer::codec, "String", "codec");
}

ColorBuffer::ColorBuffer (qel::Class* cls) : NameableObject (cls, {})
{
    qel::parentDeclaredMembers (*this);
}

bool ColorBuffer::unlockForReading (const void*) const
{
    return true;
}

bool ColorBuffer::unlockForReadWrite (void* pixels)
{
    // A subclass that overrides only unlockForReading therefore also sees the end of its
    // read-write and write locks.
    return unlockForReading (pixels);
}

void* ColorBuffer::lockForWriting()
{
    // Any work a subclass does to make existing pixels readable is also done for a plain
    // overwrite, unless it overrides this method.
    return lockForReadWrite();
}

bool ColorBuffer::unlockForWriting (void* pixels)
{
    return unlockForReadWrite (pixels);
}

//==============================================================================
void Color2dBuffer::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Image\"");
    c.attribute ("heightWhenUsedInParameterRow", "180");
}

int Color2dBuffer::getPixelSize() const
{
    return (int) getPixelFormat().getPixelSize();
}

std::uint64_t Color2dBuffer::getSizeInBytes() const
{
    return getPixelFormat().getSizeInBytes2d (getWidth(), getHeight(), getLineStride());
}

bool Color2dBuffer::isEmpty() const
{
    // Tests for zero rather than for a positive value, so a negative line stride still counts as
    // an image.
    return getWidth() == 0 || getHeight() == 0 || getPixelSize() == 0 || getLineStride() == 0;
}

int Color2dBuffer::getLineStride() const
{
    // Assumes rows without padding: 1920 pixels of 4 bytes give 7680. A subclass with padded or
    // negative strides must override this.
    return (int) ((std::int64_t) getWidth() * getPixelSize());
}

bool Color2dBuffer::isColor2dBuffer (const qel::Object* object)
{
    return object != nullptr && qel::isKindOf<Color2dBuffer> (object);
}

Color2dBuffer* Color2dBuffer::asColor2dBuffer (qel::Object* object)
{
    // The class check has to come first, because static_cast itself verifies nothing.
    return isColor2dBuffer (object) ? static_cast<Color2dBuffer*> (object) : nullptr;
}

void Color2dBuffer::copyPixelsTo (Color2dBuffer& target, bool notify) const
{
    auto* destination = static_cast<std::uint8_t*> (target.lockForWriting());
    if (destination != nullptr)
    {
        if (const auto* source = static_cast<const std::uint8_t*> (lockForReading()))
        {
            // Rows lie in storage order from the locked byte on; both sides are read and written
            // only within their own size, so a target of another size is not overrun.
            const auto sourceStride = (std::uint64_t) std::abs (getLineStride());
            // With strides of 300 and 304, row 2 is read at byte 600 and written at byte 608, 300
            // bytes long. Bytes are copied raw, so both sides need the same pixel format.
            const auto targetStride = (std::uint64_t) std::abs (target.getLineStride());
            // Clamped to 0 before it is used as unsigned, since a height of -1 would otherwise
            // become a huge row count.
            const auto rows = (std::uint64_t) std::max (0, std::min (getHeight(), target.getHeight()));
            // Compressed data cannot be addressed by pixel rows, so it is copied as one block,
            // bounded by the smaller size.
            if (getPixelFormat().isCompressed())
                std::memcpy (destination, source, (size_t) std::min (getSizeInBytes(), target.getSizeInBytes()));
            else if (sourceStride == targetStride)
                std::memcpy (destination, source, (size_t) (targetStride * rows));
            else
                for (std::uint64_t row = 0; row < rows; ++row)
                    std::memcpy (destination + row * targetStride, source + row * sourceStride, (size_t) std::min (sourceStride, targetStride));
            unlockForReading (source);
        }
    }
    target.unlockForWriting (destination);
    if (notify)
        target.changed();
}

//==============================================================================
void Color3dBuffer::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"3D Image\"");
    c.attribute ("heightWhenUsedInParameterRow", "180");
}

int Color3dBuffer::getPixelSize() const
{
    return (int) getPixelFormat().getPixelSize();
}

std::uint64_t Color3dBuffer::getSizeInBytes() const
{
    return getPixelFormat().getSizeInBytes3d (getWidth(), getHeight(), getDepth(), getLineStride(), getSliceStride());
}

bool Color3dBuffer::isEmpty() const
{
    return getWidth() == 0 || getHeight() == 0 || getDepth() == 0 || getPixelSize() == 0 || getLineStride() == 0 || getSliceStride() == 0;
}

int Color3dBuffer::getLineStride() const
{
    return (int) ((std::int64_t) getWidth() * getPixelSize());
}

int Color3dBuffer::getSliceStride() const
{
    // Builds on the virtual line stride, so row padding carries into the slices. With the default
    // stride, 33 × 33 pixels of 4 bytes give 132 per row and 4356 per slice.
    return (int) ((std::int64_t) getLineStride() * getHeight());
}

} // namespace graphics
