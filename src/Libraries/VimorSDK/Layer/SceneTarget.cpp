// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/SceneTarget.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRevision.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"
#include "Libraries/VimorSDK/Layer/NamedClasses.h"

namespace vimor
{
namespace
{
// The draws of every frame ask these classes by name.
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

/** own->inheritsFrom (cls), with the last answer kept per thread while the classes stay as they
    are: every layer's draw asks it of its renderer's class, whose chain up to the root is walked
    to fail. An answer about a class not initialised yet is not kept (a base may still be found by
    name). */
bool inheritsRemembered (const qel::Class& own, const qel::Class& cls)
{
    if (&own == &cls)
        return true;
    struct Last
    {
        std::uint64_t revision = 0;
        const qel::Class* own = nullptr;
        const qel::Class* cls = nullptr;
        bool inherits = false;
    };
    thread_local Last last;
    const auto revision = qel::getClassRevision();
    if (&own == last.own && &cls == last.cls && revision == last.revision)
        return last.inherits;
    const bool inherits = own.inheritsFrom (&cls);
    if (own.isClassInitialized() && cls.isClassInitialized())
        last = { revision, &own, &cls, inherits };
    return inherits;
}

// Bit tests reject, before the walk up the class chain, the objects of the given ancestries: the
// pointers and vectors met between the elements of every walk up are never compositions or scenes,
// and a renderable (a layer) is never a composition.
bool isInstanceOfClass (const qel::Object* object, const qel::Class* cls, std::uint32_t never = 0)
{
    if (object == nullptr || cls == nullptr)
        return false;
    const auto* own = object->getClass();
    never |= qel::ancestralOwnedPointer | qel::ancestralOwnedVector;
    return own != nullptr && (own->getAncestry() & never) == 0 && inheritsRemembered (*own, *cls);
}

bool isCompoObject (const qel::Object* object, const qel::Class* compo)
{
    return isInstanceOfClass (object, compo, qel::ancestralRenderable);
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
    return isCompoObject (object, compoClass());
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
        if (isCompoObject (o, compo))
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
        if (isCompoObject (o, compo))
        {
            container = dynamic_cast<Element*> (o);
            return false;
        }
        if (isInstanceOfClass (o, scene))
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

bool isPerServerLoadingOn (const Element& element)
{
    auto* configuration = findEngineConfiguration (&element);
    return configuration != nullptr && configuration->network.shouldRunServer() && ! configuration->network.disablePerServerLoading.getValue();
}

bool targetsReachRequiredElement (const SceneTargetSet& targets)
{
    if (targets.empty())
        return true;
    std::set<Element*> targeted;
    for (auto* target : targets)
        target->collectTargetedElements (targeted);
    for (auto* element : targeted)
        if (isRequiredLocally (*element))
            return true;
    return false;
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
