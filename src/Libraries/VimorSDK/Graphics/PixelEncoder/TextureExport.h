// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <functional>
#include <memory>

namespace juce
{
class File;
class Image;
class OutputStream;
class String;
} // namespace juce

namespace graphics
{
class GammaValue;
class GraphicsContext;
} // namespace graphics

namespace vimor
{
class Texture;

/** Encodes texture (produced at inputGamma) at width × height into a new image: ARGB with alpha,
    RGB without. Waits for the transfer. An invalid image with error "Could not encode texture"
    when nothing was encoded. Runs where context is current. */
juce::Image encodeTextureToImage (graphics::GraphicsContext& context, Texture* texture, const graphics::GammaValue& inputGamma, int width, int height,
                                  bool withAlpha, juce::String& error);

/** Opens an output stream on a file; null when it cannot. */
using ImageStreamOpener = std::function<std::unique_ptr<juce::OutputStream> (const juce::File&)>;

/**
    Writes image to file in the image format of its extension (JPEG at quality 0.75). The image
    is written to a temporary created exclusively beside the file, flushed, then renamed over it,
    so an existing file stays whole until the new one replaces it. False with error set on
    failure ("Could not find image file format for file " + path, "Could not open file " + path,
    "Writting error on " + path + " disk full ?"); the temporary is then removed.
*/
bool saveImageToFile (const juce::Image& image, const juce::File& file, juce::String& error);

/** The same, with the stream on the temporary opened by openStream (tests give failing streams). */
bool saveImageToFile (const juce::Image& image, const juce::File& file, juce::String& error, const ImageStreamOpener& openStream);

} // namespace vimor
