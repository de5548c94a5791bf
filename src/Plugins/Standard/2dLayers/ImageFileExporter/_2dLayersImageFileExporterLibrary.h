// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The library "ImageFileExporter": the JPEG, PNG and Targa writers and their enumerations. */
class _2dLayersImageFileExporterLibrary : public qel::Library
{
public:
    /** Declares the classes in their fixed order. */
    _2dLayersImageFileExporterLibrary();
    /** "ImageFileExporter". */
    juce::String getName() const override;
};

/** A new image writer library; null when it cannot be allocated. */
qel::Library* create2dLayersImageFileExporterLibrary();

} // namespace vimor
