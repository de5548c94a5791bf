// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"

#include "Libraries/VimorSDK/Element/VimorSDKElementLibrary.h"
#include "Libraries/VimorSDK/Engine/VimorSDKEngineLibrary.h"
#include "Libraries/VimorSDK/File/VimorSDKFileLibrary.h"
#include "Libraries/VimorSDK/Graphics/VimorSDKGraphicsLibrary.h"
#include "Libraries/VimorSDK/Layer/VimorSDKLayerLibrary.h"
#include "Libraries/VimorSDK/Project/VimorSDKProjectLibrary.h"
#include "Libraries/VimorSDK/Tool/VimorSDKToolLibrary.h"
#include "Libraries/VimorSDK/Type/VimorSDKTypeLibrary.h"

namespace vimor
{
// Assembles the SDK's component libraries under one root and takes them down by name in reverse.
// The constructor and the list in getComponentNames must keep the same components in the same
// order, since removal works from the list alone.
VimorSDKLibrary::VimorSDKLibrary()
{
    try
    {
        addChildLibrary (new VimorSDKTypeLibrary());
        addChildLibrary (new VimorSDKGraphicsLibrary());
        addChildLibrary (new VimorSDKFileLibrary());
        addChildLibrary (new VimorSDKEngineLibrary());
        addChildLibrary (new VimorSDKElementLibrary());
        addChildLibrary (new VimorSDKToolLibrary());
        addChildLibrary (new VimorSDKLayerLibrary());
        addChildLibrary (new VimorSDKProjectLibrary());
    }
    catch (...)
    {
        // The destructor does not run when the constructor throws, so the components added so far
        // are removed here.
        removeComponents();
        throw;
    }
}

VimorSDKLibrary::~VimorSDKLibrary()
{
    removeComponents();
}

juce::String VimorSDKLibrary::getName() const
{
    return "VimorSDK";
}

const juce::StringArray& VimorSDKLibrary::getComponentNames()
{
    static const juce::StringArray names { "Type", "Graphics", "File", "Engine", "Element", "Tool", "Layer", "Project" };
    return names;
}

void VimorSDKLibrary::removeComponents()
{
    const auto& names = getComponentNames();
    // With eight names, i runs from 7 down to 0, so "Project" goes first and "Type" last. After a
    // partial build this also passes names that were not added.
    for (int i = names.size(); --i >= 0;)
        removeChildLibrary (names[i]);
}

} // namespace vimor
