// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Buffer/ImagePreview.h"

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Graphics/Buffer/Color2dBufferRerefenceImage.h"
#include "Libraries/Graphics/Buffer/JuceImageColor2dBuffer.h"

#include <memory>

namespace graphics
{
namespace
{
// Fits images to a small preview size and stores them in an object that can convert from a colour
// buffer. Both storePreview overloads get their preview from makePreviewImage, which relies on
// fitImage, and convert it through a temporary JUCE image wrapper. A null image from fitImage
// means that there is nothing to fit, and each overload then falls back to its own input.
bool convertImageInto (qel::Object& target, const juce::Image& image)
{
    std::unique_ptr<JuceImageColor2dBuffer> wrapped (JuceImageColor2dBuffer::create (image));
    return wrapped != nullptr && qel::convertObject (*wrapped, target);
}
} // namespace

juce::Image fitImage (const juce::Image& image, int width, int height)
{
    // The size checks also keep zero out of the divisions below.
    if (! image.isValid() || width <= 0 || height <= 0 || (image.getWidth() == width && image.getHeight() == height))
        return {};

    auto fitted = image;
    const float sourceRatio = (float) image.getWidth() / (float) image.getHeight();
    const float targetRatio = (float) width / (float) height;
    if (sourceRatio > targetRatio)
    {
        // Too wide, so the sides are cut: 1000 × 500 fitted to 320 × 180 keeps 888 columns,
        // starting at x = 56.
        const int cropWidth = (int) ((float) image.getHeight() * targetRatio);
        fitted = image.getClippedImage ({ (image.getWidth() - cropWidth) / 2, 0, cropWidth, image.getHeight() });
        // A clipped JUCE image still refers to the original's pixels; this gives the crop its own.
        fitted.duplicateIfShared();
    }
    else if (sourceRatio < targetRatio)
    {
        // Too tall, so top and bottom are cut: 300 × 400 fitted to 320 × 180 keeps 168 rows,
        // starting at y = 116.
        const int cropHeight = (int) ((float) image.getWidth() / targetRatio);
        fitted = image.getClippedImage ({ 0, (image.getHeight() - cropHeight) / 2, image.getWidth(), cropHeight });
        fitted.duplicateIfShared();
    }

    if (fitted.getWidth() != width || fitted.getHeight() != height)
        fitted = fitted.rescaled (width, height, juce::Graphics::highResamplingQuality);
    return fitted;
}

juce::Image makePreviewImage (const juce::Image& image)
{
    return fitImage (image, 320, 180);
}

bool storePreview (qel::Object& target, const Color2dBuffer& buffer)
{
    const auto preview = makePreviewImage (copyToJuceImage (buffer));
    if (preview.isValid())
        return convertImageInto (target, preview);
    // Reached when the buffer already has the preview size or gives no valid JUCE image.
    return qel::convertObject (buffer, target);
}

bool storePreview (qel::Object& target, const juce::Image& image)
{
    const auto preview = makePreviewImage (image);
    // A null image falls through as itself; the wrapper's create then returns null and the result
    // is false.
    return convertImageInto (target, preview.isValid() ? preview : image);
}

PixelFormat makeTexturePixelFormat (bool withAlpha)
{
    // Only the colour space depends on withAlpha; both flags are set either way.
    return PixelFormat (withAlpha ? PixelColorSpace::bgra : PixelColorSpace::rgb, PixelFormat::premultipliedAlpha | PixelFormat::bottomToTop, PixelSubSampling::none,
                        qel::BufferComponentType::int8, PixelCompression::none);
}

} // namespace graphics
