// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/PixelEncoder/TextureExport.h"

#include "Libraries/Graphics/Buffer/Color2dBufferRerefenceImage.h"
#include "Libraries/Graphics/Buffer/ColorBuffer.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Graphics/PixelEncoder/PixelEncoder.h"

#include <cstdio>
#include <filesystem>
#include <juce_graphics/juce_graphics.h>

namespace vimor
{
namespace
{
/** A new empty file beside target, created exclusively; an invalid file when none could be made. */
juce::File createTemporaryBeside (const juce::File& target)
{
    const auto folder = target.getParentDirectory();
    // A new random number is drawn after a name clash only, up to 64 times.
    for (int attempt = 0; attempt < 64; ++attempt)
    {
        const auto number = static_cast<juce::uint32> (juce::Random::getSystemRandom().nextInt());
        // Going through uint32 keeps the hexadecimal number to eight digits at most, even for a
        // negative random value: -1 becomes "ffffffff". For "photo.png" the result has the form
        // "photo.temp_1a2b3c4d.png".
        const auto candidate = folder.getChildFile (target.getFileNameWithoutExtension() + ".temp_" + juce::String::toHexString ((juce::int64) number) + target.getFileExtension());
        // Mode "x" makes fopen fail if the file exists, so testing and creating are one step and
        // no existing file is emptied.
        if (auto* f = std::fopen (candidate.getFullPathName().toRawUTF8(), "wx"))
        {
            std::fclose (f);
            return candidate;
        }
        if (! candidate.exists())
            break; // not a name clash: the folder is not writable
    }
    return {};
}

/** Forwards to a stream and remembers whether any write failed: image writers do not all pass
    the failures of their stream on. */
class CheckedOutputStream : public juce::OutputStream
{
public:
    explicit CheckedOutputStream (juce::OutputStream& s) : stream (s) {}
    void flush() override { stream.flush(); }
    bool setPosition (juce::int64 position) override { return stream.setPosition (position); }
    juce::int64 getPosition() override { return stream.getPosition(); }
    bool write (const void* data, size_t size) override
    {
        const bool ok = stream.write (data, size);
        // Once set, the flag stays set: a later successful write does not hide an earlier failure.
        failed = failed || ! ok;
        return ok;
    }

    bool failed = false;

private:
    juce::OutputStream& stream;
};

// A JUCE file stream opens an existing file at its end, so it is moved to the start and truncated
// to write from an empty file.
std::unique_ptr<juce::OutputStream> openFileStream (const juce::File& file)
{
    auto stream = std::make_unique<juce::FileOutputStream> (file, 32768);
    if (! stream->openedOk())
        return nullptr;
    stream->setPosition (0);
    stream->truncate();
    return stream;
}
} // namespace

// Builds an encoder for this one picture. The format lacks the planar flag, so the whole image
// arrives in buffers[0]. That buffer belongs to the encoder and must be copied before the function
// returns.
juce::Image encodeTextureToImage (graphics::GraphicsContext& context, Texture* texture, const graphics::GammaValue& inputGamma, int width, int height,
                                  bool withAlpha, juce::String& error)
{
    // Premultiplied alpha matches the way JUCE stores ARGB pixels. The bottomToTop flag makes the
    // encoder leave verticalFlip off.
    const graphics::PixelFormat format (withAlpha ? graphics::PixelColorSpace::bgra : graphics::PixelColorSpace::rgb,
                                        graphics::PixelFormat::premultipliedAlpha | graphics::PixelFormat::bottomToTop, graphics::PixelSubSampling::none, 0,
                                        graphics::PixelCompression::none);
    PixelEncoder encoder (&context, &context, format, width, height, graphics::GammaValue (2.2));
    const auto buffers = encoder.encode (texture, inputGamma);
    if (buffers.empty())
    {
        error = "Could not encode texture";
        return {};
    }
    auto image = graphics::copyToJuceImage (*buffers[0]);
    if (! image.isValid())
        error = "Could not encode texture";
    return image;
}

bool saveImageToFile (const juce::Image& image, const juce::File& file, juce::String& error)
{
    return saveImageToFile (image, file, error, &openFileStream);
}

bool saveImageToFile (const juce::Image& image, const juce::File& file, juce::String& error, const ImageStreamOpener& openStream)
{
    auto* format = juce::ImageFileFormat::findImageFormatForFileExtension (file);
    if (format == nullptr)
    {
        error = "Could not find image file format for file " + file.getFullPathName();
        return false;
    }
    if (auto* jpeg = dynamic_cast<juce::JPEGImageFormat*> (format))
        jpeg->setQuality (0.75f);

    // In the same folder, the temporary is on the same file system as the target in ordinary
    // cases, which the final rename needs.
    const auto temporary = createTemporaryBeside (file);
    std::unique_ptr<juce::OutputStream> stream;
    if (temporary != juce::File())
        stream = openStream (temporary);
    if (stream == nullptr)
    {
        // Covers a temporary that was created but whose stream could not be opened.
        temporary.deleteFile();
        error = "Could not open file " + file.getFullPathName();
        return false;
    }
    CheckedOutputStream checked (*stream);
    // The write has to come first in this condition, because checked.failed is only meaningful
    // afterwards.
    bool written = format->writeImageToStream (image, checked) && ! checked.failed;
    if (written)
    {
        // The file stream buffers its data, so a full disk may show only at the flush. Streams of
        // another type are judged by their write results alone.
        stream->flush();
        if (auto* fileStream = dynamic_cast<juce::FileOutputStream*> (stream.get()))
            written = fileStream->getStatus().wasOk();
    }
    // The file must be closed before it is renamed, since Windows refuses to rename a file that is
    // still open this way. The checked wrapper is not used after this point.
    stream.reset();
    if (written)
    {
        std::error_code renameError;
        // Replaces an existing target, and the error_code form reports failure without throwing.
        std::filesystem::rename (temporary.getFullPathName().toStdString(), file.getFullPathName().toStdString(), renameError);
        written = ! renameError;
    }
    if (! written)
    {
        temporary.deleteFile();
        error = "Writting error on " + file.getFullPathName() + " disk full ?";
        return false;
    }
    return true;
}

} // namespace vimor
