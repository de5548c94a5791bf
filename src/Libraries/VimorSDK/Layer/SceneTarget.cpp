// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/SceneTarget.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"

namespace vimor
{
namespace
{
// The draws of every frame ask these classes by name: a class found is kept until the registry
// loses or replaces a class; a missing one is looked up again at each call. Each thread keeps its
// own copy.
struct NamedClass
{
    const char* name;
    qel::Class* cls = nullptr;
    std::uint64_t removals = 0;

    qel::Class* get()
    {
        const auto current = qel::ClassRegistry::getClassRemovalCount();
        if (cls == nullptr || removals != current)
        {
            cls = qel::findClassByName (name);
            removals = current;
        }
        return cls;
    }
};

qel::Class* compoClass()
{
    thread_local NamedClass named { "Compo" };
    return named.get();
}

qel::Class* sceneClass()
{
    thread_local NamedClass named { "Scene" };
    return named.get();
}

bool isInstanceOfClass (const qel::Object* object, qel::Class* cls)
{
    return object != nullptr && cls != nullptr && object->isInstanceOf (cls);
}

// Of a set-up, the gamma its parameters render with.
const graphics::GammaValue* findSetupGamma (qel::Object* owner)
{
    auto* setupClass = qel::findClassByName ("Setup");
    if (setupClass == nullptr)
        return nullptr;
    for (auto* o = owner; o != nullptr; o = o->getParent())
        if (o->isInstanceOf (setupClass))
        {
            if (auto* parameters = o->findVariable ("parameters"))
                if (auto* gamma = dynamic_cast<graphics::GammaValue*> (parameters->findVariable ("gammaValue")))
                    return gamma;
            return nullptr;
        }
    return nullptr;
}
} // namespace

//==============================================================================
SceneTarget* SceneTargetWeakPointer::getSceneTarget()
{
    return dynamic_cast<SceneTarget*> (get());
}

void SceneTargetWeakPointer::setSceneTarget (SceneTarget* target)
{
    set (dynamic_cast<Element*> (target), true);
}

bool SceneTargetWeakPointer::acceptsInterpreter (const LayerInterpreter& interpreter)
{
    if (auto* target = getSceneTarget())
        return interpreter.isTarget (*target);
    return isInsideCompo (getParent());
}

bool SceneTargetWeakPointer::validate (Element& owner, qel::SuccessStatus& status)
{
    const bool inScene = isScene (findRenderContainer (&owner));
    if (get() != nullptr)
    {
        if (! inScene)
        {
            qel::VolatileTransactionBuilder guard (*this);
            set (nullptr, true);
        }
        return true;
    }
    if (inScene)
    {
        status.setError ("Target is not specified");
        return false;
    }
    return true;
}

//==============================================================================
bool isCompo (const qel::Object* object)
{
    return isInstanceOfClass (object, compoClass());
}

bool isScene (const qel::Object* object)
{
    return isInstanceOfClass (object, sceneClass());
}

bool isInsideCompo (const qel::Object* object)
{
    auto* compo = compoClass();
    if (compo == nullptr)
        return false;
    for (auto* o = object; o != nullptr; o = o->getParent())
        if (o->isInstanceOf (compo))
            return true;
    return false;
}

bool findRenderContainer (qel::Object* object, Element*& container)
{
    container = nullptr;
    auto* compo = compoClass();
    auto* scene = sceneClass();
    for (auto* o = object; o != nullptr; o = o->getParent())
    {
        if (compo != nullptr && o->isInstanceOf (compo))
        {
            container = dynamic_cast<Element*> (o);
            return false;
        }
        if (scene != nullptr && o->isInstanceOf (scene))
        {
            container = dynamic_cast<Element*> (o);
            return true;
        }
    }
    return false;
}

Element* findRenderContainer (qel::Object* object)
{
    Element* container = nullptr;
    findRenderContainer (object, container);
    return container;
}

const graphics::GammaValue& getCommonRenderingGamma (const SceneTargetSet& targets, qel::Object* owner)
{
    const graphics::GammaValue* common = nullptr;
    bool agree = ! targets.empty();
    for (auto* target : targets)
    {
        auto& gamma = target->getRenderingGamma();
        if (common == nullptr)
            common = &gamma;
        else if (! common->equals (gamma))
            agree = false;
    }
    if (agree && common != nullptr)
        return *common;
    if (auto* gamma = findSetupGamma (owner))
        return *gamma;
    static const graphics::GammaValue standard (2.2);
    return standard;
}

} // namespace vimor
