// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Engine.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Space/ObjectSpaceScope.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"

namespace vimor
{
void Engine::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Engine::configuration, "EngineConfiguration", "configuration");
    c.variable (&Engine::renderingContext, "RenderingContext", "renderingContext");
    c.variable (&Engine::deviceFactories, "OwnedVector(DeviceFactory)", "deviceFactories");
    c.variable (&Engine::devices, "OwnedVector(Device)", "devices");
}

Engine::Engine()
{
    configuration.setParent (this);
    renderingContext.setParent (this);
    deviceFactories.setParent (this);
    devices.setParent (this);
}

Engine* findEngine (const qel::Object* object)
{
    if (object == nullptr)
        return nullptr;
    if (auto* space = object->getSpace(); space != nullptr && space->getName() == "engine")
        return dynamic_cast<Engine*> (space->getRootObject());
    for (auto* parent = object->getParent(); parent != nullptr; parent = parent->getParent())
        if (auto* engine = dynamic_cast<Engine*> (parent))
            return engine;
    if (auto* space = qel::findObjectSpace (const_cast<qel::Object&> (*object), "engine"))
        return dynamic_cast<Engine*> (space->getRootObject());
    return nullptr;
}

bool isRenderingServiceThread()
{
    auto* service = qel::getCurrentService();
    return service != nullptr && service->getName() == "rendering";
}

graphics::GraphicsContext* getCurrentGraphicsContext()
{
    if (! isRenderingServiceThread())
        return nullptr;
    auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (qel::getCurrentService()->findVariable ("graphicsContext"));
    return pointer != nullptr ? dynamic_cast<graphics::GraphicsContext*> (pointer->get()) : nullptr;
}

} // namespace vimor
