// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/ElementChildIndex.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Engine/Updatable.h"

#include <algorithm>

namespace vimor
{
// Indexing starts after the variables that Element itself declares: if Element has 12 signatures,
// scanning begins at index 12, so what a subclass adds is indexed. The index stores pointers to
// the variables themselves, so these must outlive it.
ElementChildIndex::ElementChildIndex (Element& element)
    : standaloneTransportClass (qel::findClassByName ("StandalonePlayableCueTransport"))
{
    auto* elementClass = qel::classOf<Element>();
    const int first = elementClass != nullptr ? elementClass->getNumVariableSignatures() : 0;
    const int count = element.getNumVariables();
    for (int i = first; i < count; ++i)
    {
        auto* variable = element.getVariable (i);
        if (variable == nullptr)
            continue;
        auto* signature = element.getVariableSignature (i);
        // The declared class in the signature decides, not the object's runtime class, so an empty
        // pointer or vector is indexed too. A variable that matches is neither searched for inner
        // holders nor listed as updatable.
        if (const int kind = signature != nullptr ? classify (signature->variableClass) : -1; kind >= 0)
        {
            entries.push_back ({ variable, (Kind) kind });
            hasDynamicVariables = hasDynamicVariables || kind == dynamicVariables;
            continue;
        }
        // No continue here: an updatable variable is still searched below for child holders.
        if (auto* updatable = dynamic_cast<Updatable*> (variable))
            updatables.push_back (updatable);

        // A compound variable may hold elements itself, one level down.
        const int innerCount = variable->getNumVariables();
        for (int j = 0; j < innerCount; ++j)
        {
            auto* inner = variable->getVariable (j);
            auto* innerSignature = variable->getVariableSignature (j);
            if (inner == nullptr || innerSignature == nullptr)
                continue;
            if (const int kind = classify (innerSignature->variableClass); kind >= 0)
            {
                entries.push_back ({ inner, (Kind) kind });
                hasDynamicVariables = hasDynamicVariables || kind == dynamicVariables;
            }
        }
    }
    // Without entries the bounds stay at UINTPTR_MAX and 0, so mayBeProperty rejects any address.
    // With properties at 0x100 and 0x300 it also accepts 0x200: a true result still needs an exact
    // comparison.
    for (const auto& entry : entries)
    {
        const auto address = reinterpret_cast<std::uintptr_t> (entry.property);
        lowestProperty = std::min (lowestProperty, address);
        highestProperty = std::max (highestProperty, address);
    }
}

// The element test comes first. A pointer, vector or map qualifies only when its declared held
// class derives from Element; asChild relies on that for its static_cast.
int ElementChildIndex::classify (qel::Class* cls)
{
    auto* elementClass = qel::classOf<Element>();
    if (cls == nullptr || elementClass == nullptr)
        return -1;
    if (cls->inheritsFrom (elementClass))
        return elementVariable;
    // Accepted without looking at what it holds, since the values are known only at run time;
    // findDynamicVariableChild sorts them out during traversal.
    if (auto* dynamicClass = qel::classOf<qel::DynamicVariableVector>(); dynamicClass != nullptr && cls->inheritsFrom (dynamicClass))
        return dynamicVariables;

    const auto holdsElements = [cls, elementClass] (const char* attribute) {
        auto* held = cls->getClassAttribute (attribute, nullptr);
        return held != nullptr && held->inheritsFrom (elementClass);
    };
    if (auto* pointerClass = qel::classOf<qel::ObjectOwnedPointer>(); pointerClass != nullptr && cls->inheritsFrom (pointerClass))
        return holdsElements ("target") ? ownedPointer : -1;
    if (auto* vectorClass = qel::classOf<qel::ObjectOwnedVector>(); vectorClass != nullptr && cls->inheritsFrom (vectorClass))
        return holdsElements ("target") ? ownedVector : -1;
    if (auto* mapClass = qel::classOf<qel::ObjectMap>(); mapClass != nullptr && cls->inheritsFrom (mapClass))
        return holdsElements ("value") ? elementMap : -1;
    return -1;
}

Element* ElementChildIndex::asElement (qel::Object* object) noexcept
{
    return qel::dynamicCast<Element> (object);
}

// The value is examined at each call, so a replaced value needs no new index. A target that is not
// an element gives null.
Element* ElementChildIndex::findDynamicVariableChild (qel::DynamicVariable& variable) const
{
    auto* value = variable.getValue();
    if (value == nullptr)
        return nullptr;
    auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (value);
    // Skipped when the transport class was not registered at construction. A missing "player"
    // variable leaves pointer null, because dynamic_cast of null is null.
    if (pointer == nullptr && standaloneTransportClass != nullptr && value->isInstanceOf (standaloneTransportClass))
        pointer = dynamic_cast<qel::ObjectOwnedPointer*> (value->findVariable ("player"));
    return pointer != nullptr ? asElement (pointer->get()) : nullptr;
}

void ElementChildIndex::updateUpdatablesSlow() const
{
    // This list is fixed at construction, while the dynamic values below are looked up again in
    // each call because they can be replaced.
    for (auto* updatable : updatables)
        updatable->update();
    if (! hasDynamicVariables)
        return;
    for (const auto& entry : entries)
    {
        if (entry.kind != dynamicVariables)
            continue;
        auto* vector = static_cast<qel::DynamicVariableVector*> (entry.property);
        // The size is read again at each step, so an update that shrinks the vector does not leave
        // the loop running past its end. An empty value fails the cast and is skipped.
        for (int i = 0; i < vector->size(); ++i)
            if (auto* variable = vector->get (i))
                if (auto* updatable = dynamic_cast<Updatable*> (variable->getValue()))
                    updatable->update();
    }
}

//==============================================================================
namespace
{
// Works from the top down: a child is bound and its loading state brought in line before its own
// children are reached. The same engine is handed to the whole subtree.
void rebindChildrenTo (Element& element, Engine* engine)
{
    element.getChildIndex().forEachChild ([engine] (Element& child) {
        child.bindToEngine (engine);
        child.syncLoadingState();
        rebindChildrenTo (child, engine);
    });
}
} // namespace

void rebindChildren (Element& element)
{
    rebindChildrenTo (element, element.getEngine());
}

// Goes one level down; what happens below a child is up to its accept. The visitor is asked first,
// so a child's activation matters only when the visitor declines inactive elements.
void acceptChildren (Element& element, DefaultElementVisitor& visitor)
{
    element.getChildIndex().forEachChild (
        [&visitor] (Element& child) {
            if (visitor.shouldVisitInactiveElement (child) || child.activation.getValue() == qel::ActivationState::active)
                child.accept (visitor);
        },
        ElementChildIndex::visitedKinds);
}

} // namespace vimor
