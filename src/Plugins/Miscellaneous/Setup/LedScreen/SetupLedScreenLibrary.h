// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The LED screens component "LedScreen" of the set-up plugin: LED textures, the standard screen
    family with its pixel locators, and the converter from 3D files. Its classes are removed last
    first. */
class SetupLedScreenLibrary : public qel::Library
{
public:
    /** Registers the classes in order. */
    SetupLedScreenLibrary();

    /** "LedScreen". */
    juce::String getName() const override;
};

} // namespace vimor
