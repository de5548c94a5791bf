// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The virtual screens component "VirtualScreen" of the set-up plugin: the 2D virtual screen,
    the colorizer of UV maps and the 3D virtual screen. Its classes are removed last first. */
class SetupVirtualScreenLibrary : public qel::Library
{
public:
    /** Registers the classes in order. */
    SetupVirtualScreenLibrary();

    /** "VirtualScreen". */
    juce::String getName() const override;
};

} // namespace vimor
