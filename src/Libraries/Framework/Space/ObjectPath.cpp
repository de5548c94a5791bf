// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Space/ObjectPath.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"

#include <algorithm>

namespace qel
{
namespace
{
// Records how to get from an ancestor down to a nested object, and follows the same way inside
// another object. build climbs the parents, asks stepFor for a name and class at each level, then
// reverses the result; resolve walks down from its start. Both distinguish owned pointers, vectors
// and named variables, so a change to one of these cases in stepFor needs its match in resolve.
bool isDynamicVariableVector (const Object& object)
{
    // The vector of dynamic variables names its elements by their friendly names.
    auto* dynamicVectorClass = findClassByName ("DynamicVariableVector");
    // While no class of that name is registered, the vector is treated as an ordinary one.
    return dynamicVectorClass != nullptr && object.isInstanceOf (dynamicVectorClass);
}
} // namespace

bool ObjectPath::stepFor (Object& object, Object* parent, Step& step)
{
    if (parent == nullptr)
        return false;
    step.objectClass = object.getClass();
    // build reuses one Step for the whole climb, so a name left from the level below must be
    // wiped.
    step.name = {};

    if (dynamicCast<ObjectOwnedPointer> (parent) != nullptr)
        return true;
    if (auto* vector = dynamicCast<ObjectOwnedVector> (parent))
    {
        if (isDynamicVariableVector (*vector))
        {
            step.name = object.getFriendlyName();
            return true;
        }
        // Elements of an ordinary vector have no name to record, so the step is unambiguous only
        // when there is a single element.
        return vector->size() == 1;
    }
    auto* signature = object.getVariableSignatureInParent();
    if (signature == nullptr)
        return false;
    step.name = signature->getName();
    return true;
}

bool ObjectPath::build (Object& ancestor, Object& object)
{
    steps.clear();
    Step step;
    if (&object == &ancestor)
    {
        // The loop below would record nothing for this case, so the object's own step stands for
        // it; an object without a parent fails.
        if (! stepFor (object, object.getParent(), step))
            return false;
        steps.push_back (step);
        return true;
    }

    for (Object* current = &object; current != &ancestor; current = current->getParent())
    {
        // If ancestor is not above object, the climb ends at an object without a parent, which
        // stepFor refuses, and the path is left empty.
        if (current == nullptr || ! stepFor (*current, current->getParent(), step))
        {
            steps.clear();
            return false;
        }
        steps.push_back (step);
    }
    // Steps were gathered from the object upwards: for c inside b inside the ancestor, [c, b]
    // becomes [b, c].
    std::reverse (steps.begin(), steps.end());
    return true;
}

Object* ObjectPath::resolve (Object& start) const
{
    // Matches the single step build makes when object is the ancestor; the class must be identical
    // here, not merely derived.
    if (steps.size() == 1 && start.getClass() == steps.front().objectClass)
        return &start;

    Object* current = &start;
    for (auto& step : steps)
    {
        Object* next = nullptr;
        if (auto* pointer = dynamicCast<ObjectOwnedPointer> (current))
        {
            next = pointer->get();
        }
        else if (auto* vector = dynamicCast<ObjectOwnedVector> (current))
        {
            if (isDynamicVariableVector (*vector))
            {
                for (auto* element : vector->getElements())
                {
                    // With duplicate friendly names, the first element wins.
                    if (element != nullptr && element->getFriendlyName() == step.name)
                    {
                        next = element;
                        break;
                    }
                }
            }
            else if (vector->size() > 0)
            {
                next = vector->getElement (0);
            }
        }
        else
        {
            next = current->getVariableByName (step.name);
        }

        if (next == nullptr)
            return nullptr;
        auto* nextClass = next->getClass();
        // Unlike the test on start, a derived class is accepted here.
        if (nextClass == nullptr || ! nextClass->inheritsFrom (step.objectClass))
            return nullptr;
        current = next;
    }
    // An empty path, as a failed build leaves it, ends here with start itself, so callers check
    // build's result first.
    return current;
}

} // namespace qel
