// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/PluginLibrary.h"

namespace vimor
{
/**
    The stage set-up plugin's root library "Setup": creates its six child libraries in the order of
    childLibraryNames (a child whose component does not exist yet is an empty library of its name),
    then registers the converter NodeGeneratorToSurface. Removes the converter, then the children
    by name, last first.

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
    /** Removes the converter, then the child libraries by name, last first. */
    ~SetupLibrary() override;

    /** "Setup". */
    juce::String getName() const override;
    /** "Stage Library". */
    juce::String getDescription() const override;
    /** "Stage Library" for the language code "us-en", else the empty string. */
    static juce::String getDescription (const juce::String& languageCode);

    /** The names of the child libraries in the order of their creation. */
    static constexpr const char* childLibraryNames[] = { "Calibration", "VirtualScreen", "LedScreen", "Fixture", "Mapper", "Layer" };
};

/** A new set-up plugin library; null when it cannot be allocated. */
PluginLibrary* createSetupPluginLibrary();

} // namespace vimor
