// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Buffer/OwnedColor3dBuffer.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"

#include <limits>

namespace graphics
{
namespace
{
/** Why the sizes cannot be stored with 32-bit strides, or empty when they can. */
juce::String checkStrides (const PixelFormat& format, int width, int height, int depth)
{
    // Negative sizes must be refused before the casts below, since -1 as a std::uint64_t becomes
    // 18446744073709551615.
    if (width < 0 || height < 0 || depth < 0)
        return "The image has a negative size";
    const auto lineBytes = (std::uint64_t) width * format.getPixelSize();
    // Depth stays out of the product because only the slice stride has to fit an int. With 4-byte
    // pixels, 32768 x 16383 gives 2147352576 and passes, while 32768 x 16384 gives 2147483648, one
    // above the limit.
    if (lineBytes * (std::uint64_t) height > (std::uint64_t) std::numeric_limits<int>::max())
        return "Image slices of " + juce::String (width) + " x " + juce::String (height) + " pixels do not fit a 32-bit slice stride";
    return {};
}
} // namespace

void OwnedColor3dBuffer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&OwnedColor3dBuffer::pixelFormat, "PixelFormat", "pixelFormat");
    c.variable (&OwnedColor3dBuffer::width, "PositiveInteger", "width");
    c.variable (&OwnedColor3dBuffer::height, "PositiveInteger", "height");
    c.variable (&OwnedColor3dBuffer::depth, "PositiveInteger", "depth");
    c.variable (&OwnedColor3dBuffer::pixelBuffer, "UInt8Buffer", "pixelBuffer");
}

OwnedColor3dBuffer::OwnedColor3dBuffer() : Color3dBuffer (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

OwnedColor3dBuffer::OwnedColor3dBuffer (const PixelFormat& format) : OwnedColor3dBuffer()
{
    pixelFormat.setFormat (format);
}

bool OwnedColor3dBuffer::allocate (const PixelFormat& format, int widthValue, int heightValue, int depthValue)
{
    // The format goes in first because setSize measures the strides with the stored pixelFormat.
    // It stays set even when setSize fails.
    pixelFormat.setFormat (format);
    return setSize (widthValue, heightValue, depthValue);
}

bool OwnedColor3dBuffer::setSize (int widthValue, int heightValue, int depthValue)
{
    // Checked before any size is stored, so refused values never reach the members.
    if (const auto problem = checkStrides (pixelFormat, widthValue, heightValue, depthValue); problem.isNotEmpty())
    {
        clear (true);
        qel::getExecutionContext()->error (problem);
        return false;
    }
    width.setValue (widthValue, true);
    height.setValue (heightValue, true);
    depth.setValue (depthValue, true);
    // The byte count follows from the sizes, so they have to be stored before this call.
    if (pixelBuffer.resize (getSizeInBytes(), true))
        return true;
    // The new sizes are already stored here, so they go back to 0 rather than describe pixels that
    // do not exist.
    clear (true);
    return false;
}

// Leaves pixelFormat alone, so a later setSize can reuse it.
void OwnedColor3dBuffer::clear (bool notify)
{
    width.setValue (0, notify);
    height.setValue (0, notify);
    depth.setValue (0, notify);
    pixelBuffer.clear (notify);
}

bool OwnedColor3dBuffer::isEmpty() const
{
    return Color3dBuffer::isEmpty() || pixelBuffer.getSizeInBytes() == 0;
}

bool OwnedColor3dBuffer::load (qel::ObjectImporter& importer)
{
    if (! Color3dBuffer::load (importer))
        return false;

    // Loading fills the variables without going through setSize, so the stride check is repeated
    // on what arrived.
    auto problem = checkStrides (pixelFormat, getWidth(), getHeight(), getDepth());
    // Compared only when the strides fit, so a stride problem is the one reported.
    if (problem.isEmpty() && pixelBuffer.getSizeInBytes() != getSizeInBytes())
        problem = "The image holds " + juce::String (pixelBuffer.getSizeInBytes()) + " bytes of pixels where its size needs " + juce::String (getSizeInBytes());
    if (problem.isEmpty())
        return true;
    // The message already holds both byte counts, so clearing first does not change what is
    // reported.
    clear (true);
    importer.sendError (getClassName() + "::load", problem);
    return false;
}

} // namespace graphics
