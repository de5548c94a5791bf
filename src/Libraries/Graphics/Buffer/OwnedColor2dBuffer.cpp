// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"

#include <cstring>
#include <limits>

namespace graphics
{
namespace
{
/** Why the bytes do not fit the geometry, or empty when they do. */
juce::String checkGeometry (const PixelFormat& format, int width, int height, int lineStride, std::uint64_t byteCount)
{
    // Must come before the casts to unsigned below, which would turn -1 into a huge width.
    if (width < 0 || height < 0)
        return "The image has a negative size";

    if (! format.isCompressed())
    {
        // The cast widens the product to 64 bits. A row of 100 pixels of 3 bytes needs 300:
        // strides of 304 and -304 pass, 256 fails.
        const auto rowBytes = (std::uint64_t) width * format.getPixelSize();
        const auto strideBytes = (std::uint64_t) std::abs ((std::int64_t) lineStride);
        // Without rows the stride does not matter, so an image of height 0 passes with any stride.
        if (height > 0 && strideBytes < rowBytes)
            return "The image's rows of " + juce::String (rowBytes) + " bytes do not fit its line stride of " + juce::String (lineStride);
    }

    // The match must be exact: surplus bytes are refused just like missing ones.
    const auto expected = format.getSizeInBytes2d (width, height, lineStride);
    if (byteCount != expected)
        return "The image holds " + juce::String (byteCount) + " bytes of pixels where its size needs " + juce::String (expected);
    return {};
}
} // namespace

void OwnedColor2dBuffer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&OwnedColor2dBuffer::pixelFormat, "PixelFormat", "pixelFormat");
    c.variable (&OwnedColor2dBuffer::lineStride, "Integer", "lineStride");
    c.variable (&OwnedColor2dBuffer::width, "PositiveInteger", "width");
    c.variable (&OwnedColor2dBuffer::height, "PositiveInteger", "height");
    c.variable (&OwnedColor2dBuffer::pixelBuffer, "UInt8Buffer", "pixelBuffer");
}

OwnedColor2dBuffer::OwnedColor2dBuffer() : Color2dBuffer (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

OwnedColor2dBuffer::OwnedColor2dBuffer (const PixelFormat& format, int widthValue, int heightValue) : OwnedColor2dBuffer()
{
    // A constructor cannot return allocate's result; after a failure the object is an empty image,
    // which isEmpty() reports.
    allocate (format, widthValue, heightValue);
}

OwnedColor2dBuffer::OwnedColor2dBuffer (const PixelFormat& format, int widthValue, int heightValue, int lineStrideValue) : OwnedColor2dBuffer()
{
    pixelFormat.setFormat (format);
    width.setValue (widthValue, true);
    height.setValue (heightValue, true);
    // Taken as given, so unlike in allocate the rows may be padded or the stride negative.
    lineStride.setValue (lineStrideValue, true);
    sizeBytesToGeometry();
}

bool OwnedColor2dBuffer::allocate (const PixelFormat& format, int widthValue, int heightValue)
{
    pixelFormat.setFormat (format);
    width.setValue (widthValue, true);
    height.setValue (heightValue, true);

    // Computed in 64 bits and checked before narrowing: 600,000,000 pixels of 4 bytes make
    // 2,400,000,000, more than an int holds. A negative width counts as 0 here.
    const auto rowBytes = (std::uint64_t) std::max (0, widthValue) * pixelFormat.getPixelSize();
    if (rowBytes > (std::uint64_t) std::numeric_limits<int>::max())
    {
        // Width and height are already set at this point, so they are reset rather than left
        // describing pixels that were not allocated.
        clear (true);
        qel::getExecutionContext()->error ("Image rows of " + juce::String (widthValue) + " pixels do not fit a 32-bit line stride");
        return false;
    }
    lineStride.setValue ((int) rowBytes, true);
    return sizeBytesToGeometry();
}

bool OwnedColor2dBuffer::sizeBytesToGeometry()
{
    // getSizeInBytes reads the format, width, height and stride members, so callers must set all
    // four first.
    if (pixelBuffer.resize (getSizeInBytes(), true))
        return true;
    // Geometry without its bytes would mislead readers of the pixels, so a failed resize leaves an
    // empty image.
    clear (true);
    return false;
}

// The pixel format is kept; only the geometry and the bytes are reset.
void OwnedColor2dBuffer::clear (bool notify)
{
    lineStride.setValue (0, notify);
    width.setValue (0, notify);
    height.setValue (0, notify);
    pixelBuffer.clear (notify);
}

bool OwnedColor2dBuffer::isEmpty() const
{
    // The geometry and the bytes are separate members, so a non-zero size alone does not prove
    // that there are pixels.
    return Color2dBuffer::isEmpty() || pixelBuffer.getSizeInBytes() == 0;
}

bool OwnedColor2dBuffer::load (qel::ObjectImporter& importer)
{
    if (! Color2dBuffer::load (importer))
        return false;

    // The loaded geometry and bytes need not agree, while code such as copyPixelsTo takes its copy
    // lengths from the geometry alone.
    const auto problem = checkGeometry (pixelFormat, getWidth(), getHeight(), getLineStride(), pixelBuffer.getSizeInBytes());
    if (problem.isEmpty())
        return true;
    clear (true);
    importer.sendError (getClassName() + "::load", problem);
    return false;
}

bool OwnedColor2dBuffer::canConvertFrom (const qel::Object& source) const
{
    return dynamic_cast<const Color2dBuffer*> (&source) != nullptr;
}

void OwnedColor2dBuffer::convertFrom (const qel::Object& source)
{
    // Tested again because convertFrom can be called without canConvertFrom; another kind of
    // source leaves the image untouched and sends no notification.
    const auto* image = dynamic_cast<const Color2dBuffer*> (&source);
    if (image == nullptr)
        return;

    {
        // The inner braces end this object's lifetime before changed() is called below.
        qel::VolatileTransactionBuilder transaction (*this);
        pixelFormat.setFormat (image->getPixelFormat());
        width.setValue (image->getWidth(), true);
        height.setValue (image->getHeight(), true);
        // The source's stride is taken over with its padding and sign, so the layouts match and
        // one memcpy can move all rows.
        lineStride.setValue (image->getLineStride(), true);

        if (sizeBytesToGeometry())
        {
            auto* destination = lockForWriting();
            const auto* pixels = image->lockForReading();
            if (destination != nullptr && pixels != nullptr)
                std::memcpy (destination, pixels, (size_t) getSizeInBytes());
            image->unlockForReading (pixels);
            unlockForWriting (destination);
        }
    }
    // Also sent when sizing failed, since the image was then cleared, which is a change too.
    changed();
}

} // namespace graphics
