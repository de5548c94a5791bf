// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Buffer/JuceImageColor2dBuffer.h"

namespace graphics
{
namespace
{
/** JUCE keeps its pixels premultiplied, 8 bits per component, blue first; an unknown format
    leaves the colour space at 0. */
PixelFormat formatOf (const juce::Image& image)
{
    std::int64_t space = 0;
    switch (image.getFormat())
    {
        case juce::Image::ARGB: space = PixelColorSpace::bgra; break;
        case juce::Image::RGB: space = PixelColorSpace::bgr; break;
        case juce::Image::SingleChannel: space = PixelColorSpace::grayScale; break;
        case juce::Image::UnknownFormat: break;
    }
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
