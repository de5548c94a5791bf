// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The 2D layer plugin's library "FileFormat": the image readers and the colour buffers they
    return, and the text format, declared in order (DdsGLColor2dBuffer, DdsPixelFileFormat,
    TdiIffPixelFileFormat, FreeImageColor2dBuffer, FreeImagePixelFileFormat, LibTiffColor2dBuffer,
    TiffPixelFileFormat, JucePixelFileFormat, TextFileFormat).
    Destruction removes them last first.
*/
class _2dLayersFileFormatLibrary : public qel::Library
{
public:
    /** Declares the classes. */
    _2dLayersFileFormatLibrary();
    /** "FileFormat". */
    juce::String getName() const override;
};

/** A new file format library; null when it cannot be allocated. */
qel::Library* create2dLayersFileFormatLibrary();

} // namespace vimor
