// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Buffer/JuceImageColor2dBuffer.h"

namespace graphics
{
namespace
{
std::int64_t colorSpaceOf (const juce::Image& image)
{
    switch (image.getFormat())
    {
        case juce::Image::ARGB: return PixelColorSpace::bgra;
        case juce::Image::RGB: return PixelColorSpace::bgr;
        case juce::Image::SingleChannel: return PixelColorSpace::grayScale;
        case juce::Image::UnknownFormat:
        default: return -1;
    }
}

PixelFormat formatOf (const juce::Image& image)
{
    const auto space = colorSpaceOf (image);
    if (space < 0)
        return PixelFormat (0, PixelFormat::premultipliedAlpha, PixelSubSampling::none, qel::BufferComponentType::int8, PixelCompression::none);
    return PixelFormat (space, PixelFormat::premultipliedAlpha, PixelSubSampling::none, qel::BufferComponentType::int8, PixelCompression::none);
}
} // namespace

JuceImageColor2dBuffer* JuceImageColor2dBuffer::create (const juce::Image& image)
{
    return image.isValid() ? new JuceImageColor2dBuffer (image) : nullptr;
}

JuceImageColor2dBuffer::JuceImageColor2dBuffer (const juce::Image& source)
    : Color2dBuffer (staticMetaClass),
      image (source),
      bitmap (std::make_unique<juce::Image::BitmapData> (image, juce::Image::BitmapData::readWrite)),
      pixelFormat (formatOf (source))
{
    pixelFormat.setParent (this);
}

JuceImageColor2dBuffer::~JuceImageColor2dBuffer() = default;

void* JuceImageColor2dBuffer::lockForReadWrite()
{
    auto* before = image.getPixelData();
    image.duplicateIfShared();
    // The image now holds pixels of its own: the view must look at those.
    if (image.getPixelData() != before)
        bitmap = std::make_unique<juce::Image::BitmapData> (image, juce::Image::BitmapData::readWrite);
    return bitmap->data;
}

} // namespace graphics
