// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/SceneTarget.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"

namespace vimor
{
namespace
{
bool isInstanceOfNamed (const qel::Object* object, const char* name)
{
    if (object == nullptr)
        return false;
    auto* cls = qel::findClassByName (name);
    return cls != nullptr && object->isInstanceOf (cls);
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
    return isInstanceOfNamed (object, "Compo");
}

bool isScene (const qel::Object* object)
{
    return isInstanceOfNamed (object, "Scene");
}

bool isInsideCompo (const qel::Object* object)
{
    auto* compoClass = qel::findClassByName ("Compo");
    if (compoClass == nullptr)
        return false;
    for (auto* o = object; o != nullptr; o = o->getParent())
        if (o->isInstanceOf (compoClass))
            return true;
    return false;
}

bool findRenderContainer (qel::Object* object, Element*& container)
{
    container = nullptr;
    auto* compoClass = qel::findClassByName ("Compo");
    auto* sceneClass = qel::findClassByName ("Scene");
    for (auto* o = object; o != nullptr; o = o->getParent())
    {
        if (compoClass != nullptr && o->isInstanceOf (compoClass))
        {
            container = dynamic_cast<Element*> (o);
            return false;
        }
        if (sceneClass != nullptr && o->isInstanceOf (sceneClass))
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
