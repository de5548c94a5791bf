// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/VimorSDKEngineLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Element/DynamicallyLinkedPluginLibrary.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/LocalElementObjectSpace.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/VimorSDK/Function/SampledRealFunction.h"
#include "Libraries/VimorSDK/Engine/VimorProgram.h"
#include "Libraries/VimorSDK/Engine/Device/VimorSDKDeviceLibrary.h"

namespace vimor
{
VimorSDKEngineLibrary::VimorSDKEngineLibrary()
{
    // The registration order is fixed. Rows marked "later" are declared at their place once
    // their classes exist.
    addChildLibrary (new VimorSDKDeviceLibrary());
    // The engine's curves are sampled functions: the class is declared here, before the engine's
    // classes name it, and its base resolves once the function library is loaded.
    qel::declareClass<SampledRealFunction> (*this, "SampledRealFunction", "ScalarFunction({input=PositiveInteger,output=Real})");
    qel::declareClass<FrameInformation> (*this, "FrameInformation", "Object");
    // later: VimorServerDeviceInformation, VimorServerInformation, VimorServer
    qel::declareEnumeration<FlushStrategy> (*this, "FlushStrategy");
    qel::declareClass<RenderingClockAdvancedParameters> (*this, "RenderingClockAdvancedParameters", "Object");
    qel::declareClass<EngineGeneralConfiguration> (*this, "EngineGeneralConfiguration", "Object");
    qel::declareClass<EngineNetworkConfiguration> (*this, "EngineNetworkConfiguration", "Object");
    qel::declareClass<EngineConfiguration> (*this, "EngineConfiguration", "Object");
    qel::declareClass<RenderingContext> (*this, "RenderingContext", "Object");
    qel::declareClass<Engine> (*this, "Engine", "Object");
    // later: child library "RenderingEngine"
    qel::declareClass<LocalElementObjectSpace> (*this, "LocalElementObjectSpace", "ObjectSpace");
    // later: LocalElementRenderingContext
    qel::declareClass<RenderingService> (*this, "RenderingService", "Service");
    qel::declareClass<DynamicallyLinkedPluginLibrary> (*this, "DynamicallyLinkedPluginLibrary", "Library");
    qel::declareClass<VimorProgram> (*this, "VimorProgram", "Program", { .isAbstract = true });
}

VimorSDKEngineLibrary::~VimorSDKEngineLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
    removeChildLibrary ("Device");
}

juce::String VimorSDKEngineLibrary::getName() const
{
    return "Engine";
}

} // namespace vimor
