// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The 320 × 180 previews of images, and the pixel format of images read back for export.
#pragma once

#include "Libraries/Graphics/Buffer/ColorBuffer.h"

#include <juce_graphics/juce_graphics.h>

namespace graphics
{
/** The image cropped to the target's aspect ratio around its centre, then rescaled to width ×
    height with high resampling quality; a null image when it has that size already (the caller
    then uses the image itself) or is null. */
juce::Image fitImage (const juce::Image& image, int width, int height);

/** fitImage to 320 × 180. */
juce::Image makePreviewImage (const juce::Image& image);

/** Converts a preview of the buffer (a copy, fitted to 320 × 180) into target, typically an
    OwnedColor2dBuffer; the buffer itself when no preview image results. False when nothing could
    be converted. */
bool storePreview (qel::Object& target, const Color2dBuffer& buffer);

/** Converts a preview of the image (fitted to 320 × 180) into target; the image itself when it
    has that size; nothing for a null image (false). */
bool storePreview (qel::Object& target, const juce::Image& image);

/** The format of images read back from textures for export: bgra (with alpha) or rgb, 8-bit,
    premultiplied, bottom to top. */
PixelFormat makeTexturePixelFormat (bool withAlpha);

} // namespace graphics
