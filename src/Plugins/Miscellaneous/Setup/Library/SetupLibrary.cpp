// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Library/SetupLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Miscellaneous/Setup/Calibration/SetupCalibrationLibrary.h"
#include "Plugins/Miscellaneous/Setup/Fixture/SetupFixtureLibrary.h"
#include "Plugins/Miscellaneous/Setup/Layer/SetupLayerLibrary.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/SetupLedScreenLibrary.h"
#include "Plugins/Miscellaneous/Setup/Mapper/SetupMapperLibrary.h"
#include "Plugins/Miscellaneous/Setup/Library/NodeGeneratorToSurface.h"
#include "Plugins/Miscellaneous/Setup/VirtualScreen/SetupVirtualScreenLibrary.h"

#include <new>

namespace vimor
{
// Assembles the set-up plugin's library from a table of child libraries and one converter, and
// supplies its name, its description and the factory function that creates it.
SetupLibrary::SetupLibrary()
{
    // Pairs each child's name with the function that creates it; the order of the entries is the
    // order of creation.
    static constexpr ChildLibrary children[] = { { "Calibration", &create<SetupCalibrationLibrary> }, { "VirtualScreen", &create<SetupVirtualScreenLibrary> }, { "LedScreen", &create<SetupLedScreenLibrary> }, { "Fixture", &create<SetupFixtureLibrary> }, { "Mapper", &create<SetupMapperLibrary> }, { "Layer", &create<SetupLayerLibrary> } };
    addChildLibraries (children);
    qel::declareClass<NodeGeneratorToSurface> (*this, "NodeGeneratorToSurface", "OwnedPointerConverter({sourcePointed=NodeGenerator, targetPointed=Surface})");
}

juce::String SetupLibrary::getName() const
{
    return "Setup";
}

juce::String SetupLibrary::getDescription() const
{
    return getDescription ("us-en");
}

juce::String SetupLibrary::getDescription (const juce::String& languageCode)
{
    // The comparison is exact and case-sensitive, so "en" or "US-EN" gives the empty string too.
    return languageCode == "us-en" ? "Stage Library" : juce::String();
}

PluginLibrary* createSetupPluginLibrary()
{
    // Only a failed allocation of the library object itself gives null; an exception thrown inside
    // the constructor still reaches the caller.
    return new (std::nothrow) SetupLibrary();
}

} // namespace vimor
