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
namespace
{
/** A component library that registers nothing yet: a name and, where the component has them,
    its own empty children. */
class PendingSetupLibrary : public qel::Library
{
public:
    PendingSetupLibrary (const char* name, std::initializer_list<const char*> children) : name (name), children (children)
    {
        for (const char* child : children)
            addChildLibrary (new PendingSetupLibrary (child, {}));
    }
    ~PendingSetupLibrary() override
    {
        for (auto i = children.size(); i-- > 0;)
            removeChildLibrary (children[i]);
    }
    juce::String getName() const override { return name; }

private:
    const char* name;
    std::vector<const char*> children;
};

qel::Library* createChildLibrary (const juce::String& name)
{
    if (name == "VirtualScreen")
        return new SetupVirtualScreenLibrary();

    if (name == "Layer")
        return new SetupLayerLibrary();
    if (name == "LedScreen")
        return new SetupLedScreenLibrary();
    if (name == "Calibration")
        return new SetupCalibrationLibrary();
    if (name == "Mapper")
        return new SetupMapperLibrary();
    if (name == "Fixture")
        return new SetupFixtureLibrary();
    for (const char* pending : SetupLibrary::childLibraryNames)
        if (name == pending)
            return new PendingSetupLibrary (pending, {});
    return nullptr;
}
} // namespace

SetupLibrary::SetupLibrary()
{
    for (const char* name : childLibraryNames)
        addChildLibrary (createChildLibrary (name));
    qel::declareClass<NodeGeneratorToSurface> (*this, "NodeGeneratorToSurface", "OwnedPointerConverter({sourcePointed=NodeGenerator, targetPointed=Surface})");
}

SetupLibrary::~SetupLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
    for (auto i = std::size (childLibraryNames); i-- > 0;)
        removeChildLibrary (childLibraryNames[i]);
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
    return languageCode == "us-en" ? "Stage Library" : juce::String();
}

PluginLibrary* createSetupPluginLibrary()
{
    return new (std::nothrow) SetupLibrary();
}

} // namespace vimor
