// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/Implementation/EngineSettings.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Space/ObjectSpaceScope.h"
#include "Libraries/Framework/Value/Enumeration.h"

namespace vimor::engineSettings
{
qel::Object* findEngine (qel::Object& object)
{
    static const juce::String engineClassName ("Engine");
    // The lookup runs on each call, so a class registered after an earlier null answer is found.
    auto* engineClass = qel::findClassByName (engineClassName);
    // Leaves before the space tests, so even an object inside a space named "engine" gets null
    // until the class is registered.
    if (engineClass == nullptr)
        return nullptr;

    if (auto* space = object.getSpace(); space != nullptr && space->getName() == "engine")
        return space->getRootObject();
    if (auto* owner = object.findParentOfClass (engineClass))
        return owner;
    if (auto* space = qel::findObjectSpace (object, "engine"))
        return space->getRootObject();
    return nullptr;
}

int getCurrentCanvasUnit (qel::Object& object)
{
    qel::Object* node = findEngine (object);
    static const juce::String path[] = { "configuration", "general", "currentCanvasUnit" };
    // Once a step yields null, the remaining names are skipped; the cast of null below gives null,
    // so a broken path ends in 0 just as a missing engine does.
    for (const auto& name : path)
        if (node != nullptr)
            node = node->findVariable (name);
    if (auto* unit = dynamic_cast<qel::Enumeration*> (node))
        return (int) unit->getValue();
    return 0;
}

} // namespace vimor::engineSettings
