// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/VimorSDKEngineLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Element/DynamicallyLinkedPluginLibrary.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/LocalElementObjectSpace.h"
#include "Libraries/VimorSDK/Engine/RenderingEngine/VimorSDKEngineRenderingEngineLibrary.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/VimorSDK/Engine/VimorProgram.h"
#include "Libraries/VimorSDK/Engine/VimorServer.h"
#include "Libraries/VimorSDK/Engine/Device/VimorSDKDeviceLibrary.h"

namespace vimor
{
// Fills the library with the engine's classes and two child libraries on construction, and empties
// it in the opposite order on destruction. A declaration names its base class by a string, and
// where that base belongs to this library, as RenderingContext does for
// LocalElementRenderingContext, the base is declared first. The rendering engine's library sits
// between Engine and LocalElementObjectSpace, so the destructor has to take it out at that same
// place among the classes. A declaration added or moved here therefore changes the order of
// removal too.
VimorSDKEngineLibrary::VimorSDKEngineLibrary()
{
    // The registration order is fixed. Rows marked "later" are declared at their place once
    // their classes exist.
    addChildLibrary (new VimorSDKDeviceLibrary());
    qel::declareClass<FrameInformation> (*this, "FrameInformation", "Object");
    qel::declareClass<VimorServerDeviceInformation> (*this, "VimorServerDeviceInformation", "NameableObject");
    qel::declareClass<VimorServerInformation> (*this, "VimorServerInformation", "NetworkServerInformation");
    qel::declareClass<VimorServer> (*this, "VimorServer", "NetworkServer");
    qel::declareEnumeration<FlushStrategy> (*this, "FlushStrategy");
    qel::declareClass<RenderingClockAdvancedParameters> (*this, "RenderingClockAdvancedParameters", "Object");
    qel::declareClass<EngineGeneralConfiguration> (*this, "EngineGeneralConfiguration", "Object");
    qel::declareClass<EngineNetworkConfiguration> (*this, "EngineNetworkConfiguration", "Object");
    qel::declareClass<EngineConfiguration> (*this, "EngineConfiguration", "Object");
    qel::declareClass<RenderingContext> (*this, "RenderingContext", "Object");
    qel::declareClass<Engine> (*this, "Engine", "Object");
    addChildLibrary (new VimorSDKEngineRenderingEngineLibrary());
    qel::declareClass<LocalElementObjectSpace> (*this, "LocalElementObjectSpace", "ObjectSpace");
    qel::declareClass<LocalElementRenderingContext> (*this, "LocalElementRenderingContext", "RenderingContext");
    qel::declareClass<RenderingService> (*this, "RenderingService", "Service");
    qel::declareClass<DynamicallyLinkedPluginLibrary> (*this, "DynamicallyLinkedPluginLibrary", "Library");
    qel::declareClass<VimorProgram> (*this, "VimorProgram", "Program", { .isAbstract = true });
}

VimorSDKEngineLibrary::~VimorSDKEngineLibrary()
{
    // Reverse order: the classes after the rendering engine's library, that library, the
    // classes before it, then the devices' library.
    const auto classes = getClasses();
    // Read before the loop, because the meta-class pointer of Engine becomes null once that class
    // is removed.
    auto* engineClass = qel::classOf<Engine>();
    bool renderingEngineRemoved = false;
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
    {
        // Walking backwards, the loop first removes VimorProgram down to LocalElementObjectSpace.
        // On reaching Engine it takes out the child library, which was added just after Engine,
        // and then Engine itself.
        if (*it == engineClass)
        {
            removeChildLibrary ("RenderingEngine");
            renderingEngineRemoved = true;
        }
        removeClass (*it);
    }
    // Covers a class list in which Engine does not occur, so that the child library is still
    // removed.
    if (! renderingEngineRemoved)
        removeChildLibrary ("RenderingEngine");
    // Added before the first class, so it leaves after the last one.
    removeChildLibrary ("Device");
}

juce::String VimorSDKEngineLibrary::getName() const
{
    return "Engine";
}

} // namespace vimor
