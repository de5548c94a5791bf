// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The file format library "FileFormat": the image, colour-lookup and text file formats. */
class _2dLayersFileFormatLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    _2dLayersFileFormatLibrary();
    /** Removes the classes, last first. */
    ~_2dLayersFileFormatLibrary() override;
    /** "FileFormat". */
    juce::String getName() const override;
};

/** A new file format library; null when it cannot be allocated. */
qel::Library* create2dLayersFileFormatLibrary();

} // namespace vimor
