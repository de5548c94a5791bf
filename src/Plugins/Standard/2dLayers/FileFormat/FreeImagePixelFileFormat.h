// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/File/PixelFileFormat.h"

namespace vimor
{
/**
    Reads BMP, ICO, Targa, GIF, PCX, PSD, JPEG 2000, HDR, TIFF and PNG pictures with
    FreeImage into a FreeImageColor2dBuffer named after FreeImage's format name ("PNG" …). The type
    comes from the content; a type outside that list is refused with "Unknown image format", so
    FreeImage's other decoders never see media files. A decoding failure, or a header giving a size
    of 0 or above 16384 (checked before the pixels are allocated, for the formats FreeImage can read
    without pixels), gives "Unable to load bitmap". Debian's FreeImage trusts the counts and
    sizes of icon and PSD files: an icon's first picture is checked against the file's length and
    handed to FreeImage's PNG or BMP decoder, and a PSD's composite picture is decoded by
    stb_image. FreeImage must be initialised (the 2D layer library does it).
*/
class FreeImagePixelFileFormat : public PixelFileFormat
{
    QEL_OBJECT (FreeImagePixelFileFormat, PixelFileFormat)

public:
    /** "FreeImage". */
    juce::String getFormatName() const override;
    /** "bmp", "ico", "tga", "gif", "pcx", "psd", "j2k", "j2c", "jp2", "hdr", "tif", "tiff", "png".
        XPM and XBM are not read: on malformed files Debian's FreeImage reads past an XPM's rows and
        never ends an XBM. */
    const char* const* getFileExtensions() const override;
    /** True: the content decides at loading. */
    bool canLoad (FileLoadContext& context) const override;
    /** Decodes the stream from its position to its end, or null with the reason. */
    graphics::Color2dBuffer* loadColor2dBuffer (juce::InputStream& stream, juce::String& errorMessage) const override;
    /** What loadColor2dBuffer does, for readers that hand some formats to FreeImage. */
    static graphics::Color2dBuffer* decode (juce::InputStream& stream, juce::String& errorMessage);

    /** The largest width or height accepted. */
    static constexpr int maxSize = 16384;
};

} // namespace vimor
