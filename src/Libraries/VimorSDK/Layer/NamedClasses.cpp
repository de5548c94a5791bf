// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/NamedClasses.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

namespace vimor
{
// Looks up classes and variables by name, so that layers can work with content maps, set-ups and
// shared elements without including their headers. Each helper holds a NamedClass, which caches
// the class found, and tests an object or its ancestors against it. The gamma getters then follow
// named variables step by step and answer null as soon as one is missing.
qel::Class* NamedClass::get()
{
    const auto current = qel::ClassRegistry::getClassRemovalCount();
    // A cached class is trusted only while the removal count is unchanged: found at count 4, it is
    // looked up again at count 5. A null result is never kept, so a class registered later is
    // still found.
    if (cls == nullptr || removals != current)
    {
        cls = qel::findClassByName (name);
        removals = current;
    }
    return cls;
}

bool NamedClass::isInstance (const qel::Object* object)
{
    if (object == nullptr)
        return false;
    auto* c = get();
    return c != nullptr && object->isInstanceOf (c);
}

bool isContentMap (const qel::Object* object)
{
    // One copy per thread, because get writes to its cache without a lock.
    thread_local NamedClass named { "ContentMap" };
    return named.isInstance (object);
}

bool isContentArea (const qel::Object* object)
{
    thread_local NamedClass named { "ContentArea" };
    return named.isInstance (object);
}

bool isSharedElement (const qel::Object* object)
{
    thread_local NamedClass named { "SharedElement" };
    return named.isInstance (object);
}

qel::Object* findAtOrAbove (qel::Object* object, NamedClass& cls)
{
    // Without a registered class no ancestor can match, so the climb, which would repeat the
    // failed lookup at each step, is skipped.
    if (cls.get() == nullptr)
        return nullptr;
    for (auto* o = object; o != nullptr; o = o->getParent())
        if (cls.isInstance (o))
            return o;
    return nullptr;
}

Element* findContentMap (qel::Object* object)
{
    thread_local NamedClass named { "ContentMap" };
    return dynamic_cast<Element*> (findAtOrAbove (object, named));
}

const graphics::GammaValue* getContentMapGamma (qel::Object* contentMap)
{
    auto* rasterizer = contentMap != nullptr ? contentMap->findVariable ("rasterizer") : nullptr;
    auto* quality = rasterizer != nullptr ? rasterizer->findVariable ("quality") : nullptr;
    return quality != nullptr ? dynamic_cast<const graphics::GammaValue*> (quality->findVariable ("gammaValue")) : nullptr;
}

qel::Object* findOwnSceneTarget (qel::Object& contentMap)
{
    return contentMap.findVariable ("rootArea");
}

Canvas* getContentMapCanvas (qel::Object* contentMap)
{
    // The cast gives null both for a null pointer and for an object that provides no canvas.
    auto* provider = dynamic_cast<CanvasProvider*> (contentMap);
    return provider != nullptr ? provider->getCanvasOf (contentMap) : nullptr;
}

const graphics::GammaValue* findSetupGamma (qel::Object* object)
{
    thread_local NamedClass named { "Setup" };
    auto* setup = findAtOrAbove (object, named);
    auto* parameters = setup != nullptr ? setup->findVariable ("parameters") : nullptr;
    auto* quality = parameters != nullptr ? parameters->findVariable ("defaultProcessorQuality") : nullptr;
    return quality != nullptr ? dynamic_cast<const graphics::GammaValue*> (quality->findVariable ("gammaValue")) : nullptr;
}

// A variable that is missing or is not a Boolean counts as not required.
bool isRequiredLocally (const Element& element)
{
    auto* required = qel::dynamicCast<qel::Boolean> (element.findVariable ("isRequiredLocaly"));
    return required != nullptr && required->getValue();
}

} // namespace vimor
