// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/FileFormat/JucePixelFileFormat.h"

#include "Libraries/VimorSDK/File/File.h"
#include "Libraries/Graphics/Buffer/JuceImageColor2dBuffer.h"

namespace vimor
{
juce::String JucePixelFileFormat::getFormatName() const
{
    return "Juce's Image Loader";
}

const char* const* JucePixelFileFormat::getFileExtensions() const
{
    static const char* const extensions[] = { "jpg", "jpe", "jpeg", nullptr };
    return extensions;
}

bool JucePixelFileFormat::canLoad (FileLoadContext& context) const
{
    auto* stream = context.getInputStream();
    return stream != nullptr && juce::ImageFileFormat::findImageFormatForStream (*stream) != nullptr;
}

graphics::Color2dBuffer* JucePixelFileFormat::loadColor2dBuffer (juce::InputStream& stream, juce::String& errorMessage) const
{
    auto* format = juce::ImageFileFormat::findImageFormatForStream (stream);
    if (format == nullptr)
    {
        errorMessage = "Could not identity file format";
        return nullptr;
    }
    const auto image = format->decodeImage (stream);
    if (! image.isValid())
    {
        errorMessage = "Unable to load image from stream";
        return nullptr;
    }
    auto* buffer = graphics::JuceImageColor2dBuffer::create (image);
    if (buffer == nullptr)
    {
        errorMessage = "Unable to convert image into Color2dBuffer";
        return nullptr;
    }
    buffer->setName (format->getFormatName());
    return buffer;
}

} // namespace vimor
