// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/PluginLibrary.h"

namespace vimor
{
/**
    The stage set-up plugin's root library "Setup": creates its six child libraries "Calibration",
    "VirtualScreen", "LedScreen", "Fixture", "Mapper" and "Layer", in that order, then registers
    the converter NodeGeneratorToSurface. The library base removes the children, then the
    converter, last first.

    @code
    auto* plugin = vimor::createSetupPluginLibrary();
    plugin->initialize();
    qel::getTopLevelLibrary().addChildLibrary (plugin);
    @endcode
*/
class SetupLibrary : public PluginLibrary
{
public:
    /** Creates the child libraries, in order, then the converter. */
    SetupLibrary();

    /** "Setup". */
    juce::String getName() const override;
    /** "Stage Library". */
    juce::String getDescription() const override;
    /** "Stage Library" for the language code "us-en", else the empty string. */
    static juce::String getDescription (const juce::String& languageCode);
};

/** A new set-up plugin library; null when it cannot be allocated. */
PluginLibrary* createSetupPluginLibrary();

} // namespace vimor
