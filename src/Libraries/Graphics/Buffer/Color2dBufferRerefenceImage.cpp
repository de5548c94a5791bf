// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Buffer/Color2dBufferRerefenceImage.h"

#include <atomic>
#include <cstring>

namespace graphics
{
namespace
{
// Atomic because it may be installed on one thread while another starts a pixel access. It is one
// setting for all images, and null means that accesses run without a context.
std::atomic<Color2dBufferRerefenceImage::AccessContextFactory> accessContextFactory { nullptr };

/** The JUCE image format a copy of the colour space takes; UnknownFormat when it has none. */
juce::Image::PixelFormat copyFormatOf (std::int64_t colorSpace)
{
    // Gray takes ARGB because JUCE's one-channel format holds alpha, not brightness. UnknownFormat
    // lets copyToJuceImage give up before it creates an image or locks the buffer.
    switch (colorSpace)
    {
        case PixelColorSpace::rgb:
        case PixelColorSpace::bgr:
            return juce::Image::RGB;
        case PixelColorSpace::grayScale:
        case PixelColorSpace::grayScaleAndAlpha:
        case PixelColorSpace::rgba:
        case PixelColorSpace::bgra:
            return juce::Image::ARGB;
        default:
            return juce::Image::UnknownFormat;
    }
}
} // namespace

void Color2dBufferRerefenceImage::setAccessContextFactory (AccessContextFactory factory) noexcept
{
    accessContextFactory = factory;
}

// The lock must already be held in the given mode: the constructor takes none, it only takes on
// the duty to release it.
Color2dBufferRerefenceImage::Color2dBufferReleaser::Color2dBufferReleaser (Color2dBuffer& bufferToRelease, void* lockedPixels, juce::Image::BitmapData::ReadWriteMode accessMode,
                                                                           std::unique_ptr<AccessContext> context)
    : buffer (bufferToRelease), pixels (lockedPixels), mode (accessMode), accessContext (std::move (context))
{
}

Color2dBufferRerefenceImage::Color2dBufferReleaser::~Color2dBufferReleaser()
{
    // The mode kept from the lock selects the unlock, and the pointer handed back is the one the
    // lock returned, not the bitmap's data pointer, which may have been moved to another row or
    // column.
    switch (mode)
    {
        case juce::Image::BitmapData::readOnly: buffer.unlockForReading (pixels); break;
        case juce::Image::BitmapData::writeOnly: buffer.unlockForWriting (pixels); break;
        case juce::Image::BitmapData::readWrite: buffer.unlockForReadWrite (pixels); break;
    }
    // The access context goes after the unlock, which may need it.
    accessContext.reset();
}

// Width and height are read once, here, and JUCE keeps them for the life of the pixel data, so the
// buffer must keep its size while images of it exist.
Color2dBufferRerefenceImage::Color2dBufferRerefenceImage (Color2dBuffer& source, juce::Image::PixelFormat format)
    : juce::ImagePixelData (format, source.getWidth(), source.getHeight()), buffer (source)
{
}

std::unique_ptr<juce::LowLevelGraphicsContext> Color2dBufferRerefenceImage::createLowLevelContext()
{
    // Listeners of the pixel data are told first, because the renderer returned here is about to
    // change the pixels. The juce::Image built from this object adds a reference to it, so the
    // object must be on the heap and managed by reference counting.
    sendDataChangeMessage();
    return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (juce::Image (*this));
}

juce::ImagePixelData::Ptr Color2dBufferRerefenceImage::clone()
{
    return nullptr;
}

std::unique_ptr<juce::ImageType> Color2dBufferRerefenceImage::createType() const
{
    // JUCE asks this type when it creates further images to go with this one. Those get ordinary
    // memory of their own and do not share the buffer.
    return std::make_unique<juce::SoftwareImageType>();
}

void Color2dBufferRerefenceImage::initialiseBitmapData (juce::Image::BitmapData& bitmap, int x, int y, juce::Image::BitmapData::ReadWriteMode mode)
{
    bitmap.lineStride = buffer.getLineStride();
    bitmap.pixelStride = buffer.getPixelSize();
    bitmap.pixelFormat = pixelFormat;

    // Loaded once, so that the null test and the call use the same pointer even if the factory is
    // replaced in between.
    auto factory = accessContextFactory.load();
    // Made before the lock, since locking may already need the context, and handed to the releaser
    // so that it lasts until after the unlock.
    auto context = factory != nullptr ? factory (buffer) : nullptr;

    void* pixels = nullptr;
    switch (mode)
    {
        case juce::Image::BitmapData::readOnly: pixels = const_cast<void*> (buffer.lockForReading()); break;
        case juce::Image::BitmapData::writeOnly: pixels = buffer.lockForWriting(); break;
        case juce::Image::BitmapData::readWrite: pixels = buffer.lockForReadWrite(); break;
    }
    // Created even when the lock returned null, so each lock is paired with its unlock. JUCE
    // destroys the releaser together with the bitmap, which ends the access.
    bitmap.dataReleaser = std::make_unique<Color2dBufferReleaser> (buffer, pixels, mode, std::move (context));

    auto* origin = static_cast<juce::uint8*> (pixels);
    // With 4 rows and a stride of 16, the origin moves to byte 48 and the stride becomes -16, so y
    // = 0 is the last stored row and y = 3 is byte 0. The stride must be negated before the offset
    // below is computed from it.
    if (origin != nullptr && buffer.getPixelFormat().hasFlag (PixelFormat::bottomToTop))
    {
        // JUCE walks rows top down: start at the last stored row and step backwards.
        origin += (std::ptrdiff_t) (buffer.getHeight() - 1) * bitmap.lineStride;
        bitmap.lineStride = -bitmap.lineStride;
    }

    const auto offset = (std::ptrdiff_t) x * bitmap.pixelStride + (std::ptrdiff_t) y * bitmap.lineStride;
    bitmap.data = origin != nullptr ? origin + offset : nullptr;
    // The bytes from pixel (x, y) to the end of the remaining rows: with height 50, stride 400 and
    // 4 bytes per pixel, (5, 10) gives 40 * 400 - 20 = 15980. A failed lock gives null data and
    // size 0.
    bitmap.size = origin != nullptr ? (size_t) std::max<std::int64_t> (0, (std::int64_t) (height - y) * std::abs (bitmap.lineStride) - (std::int64_t) x * bitmap.pixelStride) : 0;
}

//==============================================================================
juce::Image toJuceImage (Color2dBuffer& buffer, juce::Image::PixelFormat format)
{
    if (buffer.isEmpty())
        return {};
    const auto& pixelFormat = buffer.getPixelFormat();
    // Sharing needs the buffer's layout to be one JUCE can use directly. SingleChannel is excluded
    // because its pixels are one byte, so such a request gets the ARGB copy. The new pixel data is
    // owned by the returned image through its reference count.
    if (pixelFormat.getColorSpace() == PixelColorSpace::bgra && pixelFormat.getComponentType() == qel::BufferComponentType::int8 && format != juce::Image::SingleChannel)
        return juce::Image (new Color2dBufferRerefenceImage (buffer, format));
    return copyToJuceImage (buffer);
}

juce::Image copyToJuceImage (const Color2dBuffer& buffer)
{
    const auto colorSpace = buffer.getPixelFormat().getColorSpace();
    const auto format = copyFormatOf (colorSpace);
    if (buffer.isEmpty() || format == juce::Image::UnknownFormat)
        return {};

    const int width = buffer.getWidth(), height = buffer.getHeight();
    // The image is not cleared, because the loops below overwrite its pixels.
    juce::Image image (format, width, height, false);
    juce::Image::BitmapData target (image, juce::Image::BitmapData::readWrite);
    if (target.data == nullptr)
        return {};
    const auto* pixels = static_cast<const juce::uint8*> (buffer.lockForReading());
    // The unlock is called for a failed lock too, as Color2dBufferReleaser does for shared images.
    if (pixels == nullptr)
    {
        buffer.unlockForReading (pixels);
        return {};
    }

    // Rows lie in storage order from the locked byte on; a bottom-to-top buffer is read from its
    // last row upwards so that the image is top down.
    const auto sourceStride = (std::ptrdiff_t) std::abs (buffer.getLineStride());
    const auto pixelSize = (std::ptrdiff_t) buffer.getPixelSize();
    const bool bottomToTop = buffer.getPixelFormat().hasFlag (PixelFormat::bottomToTop);
    // With 3 rows and a stride of 8, a bottom-to-top buffer is read at bytes 16, 8 and 0, and a
    // top-down one at 0, 8 and 16. The loops below need no case of their own for the direction.
    const auto* firstRow = bottomToTop ? pixels + (std::ptrdiff_t) (height - 1) * sourceStride : pixels;
    const auto rowStep = bottomToTop ? -sourceStride : sourceStride;

    switch (colorSpace)
    {
        case PixelColorSpace::grayScale:
        case PixelColorSpace::grayScaleAndAlpha:
        {
            const bool hasAlpha = colorSpace == PixelColorSpace::grayScaleAndAlpha;
            for (int row = 0; row < height; ++row)
            {
                const auto* source = firstRow + row * rowStep;
                auto* destination = target.getLinePointer (row);
                for (int column = 0; column < width; ++column, source += pixelSize, destination += target.pixelStride)
                {
                    // Gray is repeated in all three colour bytes: gray 90 with alpha 128 becomes
                    // 90, 90, 90, 128, and without alpha the fourth byte is 255, fully opaque.
                    destination[0] = destination[1] = destination[2] = source[0];
                    destination[3] = hasAlpha ? source[1] : 255;
                }
            }
            break;
        }
        case PixelColorSpace::bgr:
        case PixelColorSpace::bgra:
        {
            // One block copy is possible only when the rows run top down and both strides agree,
            // since it also copies any padding at the row ends. Otherwise the rows are copied one
            // by one.
            if (! bottomToTop && buffer.getLineStride() > 0 && buffer.getLineStride() == target.lineStride)
            {
                std::memcpy (target.data, pixels, (size_t) target.lineStride * (size_t) height);
                break;
            }
            // Never more than a row of the image holds, whatever the source's component size.
            const auto rowBytes = (size_t) std::min ((std::ptrdiff_t) width * pixelSize, (std::ptrdiff_t) width * target.pixelStride);
            for (int row = 0; row < height; ++row)
                std::memcpy (target.getLinePointer (row), firstRow + row * rowStep, rowBytes);
            break;
        }
        case PixelColorSpace::rgb:
        case PixelColorSpace::rgba:
        {
            const bool sourceHasAlpha = pixelSize >= 4;
            for (int row = 0; row < height; ++row)
            {
                const auto* source = firstRow + row * rowStep;
                auto* destination = target.getLinePointer (row);
                for (int column = 0; column < width; ++column, source += pixelSize, destination += target.pixelStride)
                {
                    // Bytes 0 and 2 change places: a source pixel 10, 20, 30 is written as 30, 20,
                    // 10.
                    destination[0] = source[2];
                    destination[1] = source[1];
                    destination[2] = source[0];
                    // With 3-byte pixels, index 3 would be the first byte of the next pixel, or
                    // lie past the row at its end, so alpha is written only where a fourth byte
                    // exists.
                    if (target.pixelStride == 4)
                        destination[3] = sourceHasAlpha ? source[3] : 255;
                }
            }
            break;
        }
        default:
            break;
    }

    // Reached from every case of the switch, as none of them returns early. It must come after the
    // last read of the source rows.
    buffer.unlockForReading (pixels);
    return image;
}

} // namespace graphics
