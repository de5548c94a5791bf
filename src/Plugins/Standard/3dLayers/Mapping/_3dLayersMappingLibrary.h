// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The 3D plugin's mapping component "Mapping": mappings that wrap an image around a shape, in a
    fixed order. Destruction removes them last first.
*/
class _3dLayersMappingLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    _3dLayersMappingLibrary();
    /** "Mapping". */
    juce::String getName() const override;
};

/** A new Mapping component library; null when it cannot be allocated. */
qel::Library* create3dLayersMappingLibrary();

} // namespace vimor
