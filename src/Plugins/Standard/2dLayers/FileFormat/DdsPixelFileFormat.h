// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/File/PixelFileFormat.h"

namespace vimor
{
/**
    Reads DirectDraw Surface files with DXT1, DXT3 or DXT5 blocks into a DdsGLColor2dBuffer named
    after the block kind, without decoding the blocks. Fails with "DDS header not found",
    "DDS CubeMaps are not supported yet" or "Invalid DDS Image" (another block kind, a size of 0 or
    above 16384, or a file shorter than its header and the blocks of its declared mip levels).
*/
class DdsPixelFileFormat : public PixelFileFormat
{
    QEL_OBJECT (DdsPixelFileFormat, PixelFileFormat)

public:
    /** "Direct Draw Surface". */
    juce::String getFormatName() const override;
    /** "dds". */
    const char* const* getFileExtensions() const override;
    /** Whether the file starts with "DDS ". */
    bool canLoad (FileLoadContext& context) const override;
    /** The whole stream as a DdsGLColor2dBuffer, or null with the reason. */
    graphics::Color2dBuffer* loadColor2dBuffer (juce::InputStream& stream, juce::String& errorMessage) const override;
};

} // namespace vimor
