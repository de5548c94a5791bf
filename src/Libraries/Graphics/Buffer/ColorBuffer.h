// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Images whose pixel bytes the processor reaches by locking: the interface of CPU images,
// GPU-backed colour buffers and decoded image files.
#pragma once

#include "Libraries/Framework/Value/NameableObject.h"
#include "Libraries/Graphics/Type/PixelFormat.h"

#include <cstdint>

namespace graphics
{
/**
    An image whose pixels are reached from the processor by locking. A lock returns the first
    byte of the storage (row 0 of slice 0, in storage order) or null when the pixels cannot be
    reached; the caller passes that pointer to the matching unlock exactly once after its last
    access. Locks send no change notification: a caller that changed the pixels calls changed().
    Whether locks may overlap or block is the implementation's; lockForWriting promises nothing
    about the bytes it hands out.

    @code
    if (auto* pixels = static_cast<const std::uint8_t*> (image.lockForReading()))
    {
        read (pixels, image.getSizeInBytes());
        image.unlockForReading (pixels);
    }
    @endcode
*/
class ColorBuffer : public qel::NameableObject
{
    QEL_OBJECT (ColorBuffer, qel::NameableObject)

public:
    /** Declares codec. */
    static void declareVariables (qel::DeclarationContext& c);

    //==============================================================================
    // Colour buffer operations, in slot order

    /** The layout of the pixels. */
    virtual const PixelFormat& getPixelFormat() const = 0;
    /** Bytes per pixel. */
    virtual int getPixelSize() const = 0;
    /** Bytes of the whole image. */
    virtual std::uint64_t getSizeInBytes() const = 0;
    /** Whether there are no pixels to reach. */
    virtual bool isEmpty() const = 0;
    /** The pixels for reading, or null. */
    virtual const void* lockForReading() const = 0;
    /** Ends a read lock; true here. */
    virtual bool unlockForReading (const void* pixels) const;
    /** The pixels for reading and writing, or null. */
    virtual void* lockForReadWrite() = 0;
    /** Ends a read-write lock; unlockForReading here. */
    virtual bool unlockForReadWrite (void* pixels);
    /** The pixels for overwriting, or null; lockForReadWrite here. */
    virtual void* lockForWriting();
    /** Ends a write lock; unlockForReadWrite here. */
    virtual bool unlockForWriting (void* pixels);

    //==============================================================================
    /** Free text naming the codec of the image data; the interface neither sets nor reads it. */
    qel::StringObject codec;

protected:
    /** A buffer of the given class, empty name and codec. */
    explicit ColorBuffer (qel::Class* cls);
};

/**
    A 2D image: width, height and line stride (bytes from one row to the next, possibly
    negative) over the colour buffer interface.
*/
class Color2dBuffer : public ColorBuffer
{
    QEL_OBJECT (Color2dBuffer, ColorBuffer)

public:
    /** Declares the friendly name "Image" and the parameter-row height. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** The pixel format's pixel size. */
    int getPixelSize() const override;
    /** The pixel format's 2D size of width, height and line stride. */
    std::uint64_t getSizeInBytes() const override;
    /** True unless width, height, pixel size and line stride are all non-zero. */
    bool isEmpty() const override;

    //==============================================================================
    // 2D operations, in slot order

    /** Pixels per row. */
    virtual int getWidth() const = 0;
    /** Rows. */
    virtual int getHeight() const = 0;
    /** Bytes from one row to the next; width × pixel size here. */
    virtual int getLineStride() const;

    //==============================================================================
    /** Whether the object's class inherits from Color2dBuffer. */
    static bool isColor2dBuffer (const qel::Object* object);
    /** The object as a Color2dBuffer, or null (also for null). */
    static Color2dBuffer* asColor2dBuffer (qel::Object* object);

    /** Copies the pixels into target, which has the same size: at once when compressed or when
        the strides are equal, else row by row the smaller of the two strides (the rest of each
        target row is left as it was); never more rows or bytes than either side holds. Then
        notifies target when asked. Nothing is copied when either side cannot be locked. */
    void copyPixelsTo (Color2dBuffer& target, bool notify) const;

protected:
    /** A 2D buffer of the given class. */
    explicit Color2dBuffer (qel::Class* cls) : ColorBuffer (cls) {}
};

/** A 3D image (a volume or a colour lookup table): width, height, depth, line and slice strides. */
class Color3dBuffer : public ColorBuffer
{
    QEL_OBJECT (Color3dBuffer, ColorBuffer)

public:
    /** Declares the friendly name "3D Image" and the parameter-row height. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** The pixel format's pixel size. */
    int getPixelSize() const override;
    /** The pixel format's 3D size: depth × |slice stride|, 0 when compressed. */
    std::uint64_t getSizeInBytes() const override;
    /** True unless width, height, depth, pixel size and both strides are all non-zero. */
    bool isEmpty() const override;

    //==============================================================================
    // 3D operations, in slot order

    /** Pixels per row. */
    virtual int getWidth() const = 0;
    /** Rows per slice. */
    virtual int getHeight() const = 0;
    /** Slices. */
    virtual int getDepth() const = 0;
    /** Bytes from one row to the next; width × pixel size here. */
    virtual int getLineStride() const;
    /** Bytes from one slice to the next; line stride × height here. */
    virtual int getSliceStride() const;

protected:
    /** A 3D buffer of the given class. */
    explicit Color3dBuffer (qel::Class* cls) : ColorBuffer (cls) {}
};

} // namespace graphics
