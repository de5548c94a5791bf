// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/File/PixelFileFormat.h"

namespace vimor
{
/**
    Reads TIFF data held in files with the extension "iff" (beside the TDI Explore IFF reader, which
    takes the IFF groups) with libtiff, from memory, into a LibTiffColor2dBuffer named "Tiff". Only
    8-bit contiguous strips of 1 to 4 samples are read, else "Unsupported TIFF pixel format"; an
    unreadable header gives "Unable to open TIFF for reading". Rows are top-down; the orientation
    tag is not read. A strip that fails to decode ends the reading; the rows left unread are zero.
*/
class TiffPixelFileFormat : public PixelFileFormat
{
    QEL_OBJECT (TiffPixelFileFormat, PixelFileFormat)

public:
    /** "TIFF". */
    juce::String getFormatName() const override;
    /** "iff". */
    const char* const* getFileExtensions() const override;
    /** Whether the file starts with "II*\0" or "MM\0*". */
    bool canLoad (FileLoadContext& context) const override;
    /** Decodes the stream from its position to its end, or null with the reason. */
    graphics::Color2dBuffer* loadColor2dBuffer (juce::InputStream& stream, juce::String& errorMessage) const override;

    /** The largest width or length accepted. */
    static constexpr int maxSize = 16384;
};

} // namespace vimor
