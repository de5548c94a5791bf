// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/File/FileFormat.h"

namespace graphics
{
class Color2dBuffer;
}

namespace vimor
{
/** The base of the picture readers: a FileFormat(Color2dBuffer) that decodes the file's stream
    with loadColor2dBuffer and names the picture after the file. */
class PixelFileFormat : public FileFormat
{
    QEL_OBJECT (PixelFileFormat, FileFormat)

public:
    /** Decodes the file's stream; reports "Could not open file " + name without stream, and
        "Could not load pixels from " + name (with " : " and the decoder's reason when it gave one)
        when decoding fails. The picture's name is the file name, followed by a space and the name
        the decoder gave it when not empty. */
    qel::Object* loadFileContent (FileLoadContext& context) const override;

    /** Decodes a picture from stream; null on failure, with a reason in errorMessage when known. */
    virtual graphics::Color2dBuffer* loadColor2dBuffer (juce::InputStream& stream, juce::String& errorMessage) const = 0;
};

} // namespace vimor
