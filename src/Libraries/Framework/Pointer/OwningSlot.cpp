// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Pointer/OwningSlot.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/Object.h"

namespace qel
{
// Takes, checks and gives up counted references for slots that own objects. Attaching adds a
// reference and hands the element its container as parent; releasing drops the reference and
// clears the parent only while that is still the releasing owner, so an object also held elsewhere
// keeps a different parent. The two load checks leave the object as it is and report a refusal
// through the importer.
Object* attachToContainer (Object* element, Object* container)
{
    if (element == nullptr)
        return nullptr;
    element->addReference();
    if (container == nullptr || ! container->isInitialized() || element->isInitialized())
        element->setParent (container);
    else
        element->initialize (container->getSpace(), nullptr, container);
    return element;
}

bool canAdoptLoadedObject (ObjectImporter& importer, const Object& owner, const Object& object, const juce::String& where)
{
    // Every loaded element passes here: the name is made only for an error.
    const auto name = [&object] { return "Object @" + juce::String::toHexString ((juce::int64) object.getUid()); };
    if (Object::isDescendantOf (&owner, &object, false))
    {
        importer.sendError (where, name() + " cannot be its own ancestor");
        return false;
    }
    // An object nobody holds (one a mirroring message made again under the space's root, for
    // its container to take back) belongs to no owner yet.
    const bool held = object.isOwned() || object.getReferenceCounter() > 0;
    // An object with a foreign parent, a count of 0 and no owner passes; with a count of 1 it is
    // refused.
    if (object.getParent() != nullptr && object.getParent() != &owner && held)
    {
        importer.sendError (where, name() + " already belongs to " + object.getParent()->getFriendlyName());
        return false;
    }
    return true;
}

bool isOfTargetClass (ObjectImporter& importer, const Object& object, const Class* targetClass, const juce::String& where)
{
    if (targetClass == nullptr || object.isInstanceOf (targetClass))
        return true;
    importer.sendError (where, object.getClassName() + " does not inherit from " + targetClass->getName());
    return false;
}

void releaseOwnedObject (Object*& slot, Object* owner)
{
    auto* element = slot;
    if (element == nullptr)
        return;
    // Emptied before the object is touched, so code reached from the calls below finds a null
    // slot.
    slot = nullptr;
    if (element->getParent() == owner)
        element->setParent (nullptr);
    // Last, because it may delete the object, whose parent could not be read afterwards.
    element->releaseReference (true);
}

bool isHeldOnlyBy (const Object* object, const Object* owner)
{
    return object != nullptr && object->getParent() == owner && object->getReferenceCounter() == 1;
}

} // namespace qel
