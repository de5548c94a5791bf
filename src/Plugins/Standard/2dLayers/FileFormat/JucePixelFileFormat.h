// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/File/PixelFileFormat.h"

namespace vimor
{
/**
    Reads JPEG files (and any picture JUCE recognises in them) into a graphics::JuceImageColor2dBuffer
    named after the JUCE format ("JPEG" …). The format comes from the content, so a ".jpg" holding
    PNG data still loads. JPEG and PNG data are decoded by libjpeg and libpng with a way out of their
    errors (JUCE's loaders return into the library); GIF data goes to FreeImagePixelFileFormat::decode.
*/
class JucePixelFileFormat : public PixelFileFormat
{
    QEL_OBJECT (JucePixelFileFormat, PixelFileFormat)

public:
    /** "Juce's Image Loader". */
    juce::String getFormatName() const override;
    /** "jpg", "jpe", "jpeg". */
    const char* const* getFileExtensions() const override;
    /** Whether a JUCE image format understands the stream. */
    bool canLoad (FileLoadContext& context) const override;
    /** Decodes the stream, or null with "Could not identity file format",
        "Unable to load image from stream" or "Unable to convert image into Color2dBuffer". */
    graphics::Color2dBuffer* loadColor2dBuffer (juce::InputStream& stream, juce::String& errorMessage) const override;
};

} // namespace vimor
