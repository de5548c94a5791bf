// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/File/PixelFileFormat.h"

namespace vimor
{
/**
    Reads tiled IFF images (TDI Explore, Maya): a "FOR4" group of form "CIMG" with a "TBHD"
    header and a "TBMP" group of "RGBA" and "ZBUF" tiles, raw or run-length encoded per byte
    plane, every field big-endian. The colour comes back as an 8-bit `bgr` buffer, or `bgra` with
    premultiplied alpha (flag "M"), rows bottom-up (flag "V"), named "TdiIff"; depth tiles are
    decoded and dropped.

    The file is outside input: every chunk must fit in what remains of the stream, a tile must lie
    inside the header's image (else it is skipped), a run never reads past its tile's data, groups
    nest at most maxGroupDepth deep, and a header larger than maxSize either way or with 16-bit
    channels gives no buffer. The reader writes no message: a file that gives no colour buffer
    fails with the common "Could not load pixels from " message. A truncated file gives what its
    complete tiles decoded.
*/
class TdiIffPixelFileFormat : public PixelFileFormat
{
    QEL_OBJECT (TdiIffPixelFileFormat, PixelFileFormat)

public:
    /** "TDI Explore IFF". */
    juce::String getFormatName() const override;
    /** "iff". */
    const char* const* getFileExtensions() const override;
    /** Whether the file starts with a group whose form type is "CIMG". */
    bool canLoad (FileLoadContext& context) const override;
    /** Decodes the stream from its start; null when it holds no colour image. The stream's
        position is restored. */
    graphics::Color2dBuffer* loadColor2dBuffer (juce::InputStream& stream, juce::String& errorMessage) const override;

    /** The largest width or height accepted. */
    static constexpr int maxSize = 16384;
    /** The deepest nesting of groups parsed. */
    static constexpr int maxGroupDepth = 16;
};

} // namespace vimor
