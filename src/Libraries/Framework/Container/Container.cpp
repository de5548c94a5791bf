// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Container/Container.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/State/State.h"

namespace qel
{
void Container::copyTo (Object& destination) const
{
    if (&destination == this)
        return;
    propagateClassTo (destination);
    if (equals (destination))
        return;
    auto state = exportToState (*this, ObjectExporter::includeReadOnly);
    state->setClassExpression (nullptr);
    ExecutionContext* context = getExecutionContext();
    ExecutionContext fallback;
    loadObjectFromState (destination, context != nullptr ? *context : fallback, state, 0);
}

juce::String Container::toString() const
{
    return getClassName();
}

void Container::initializeElement (Object* element)
{
    if (element == nullptr)
        return;
    if (element->isInitialized())
        element->setParent (this);
    else
        element->initialize (getSpace(), nullptr, this);
}

void Container::deinitializeElement (Object* element)
{
    if (isHeldOnlyBy (element, this))
        element->deinitialize();
}

//==============================================================================
Object* attachToContainer (Object* element, Container* container)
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
    const auto name = "Object @" + juce::String::toHexString ((juce::int64) object.getUid());
    if (Object::isDescendantOf (&owner, &object, false))
    {
        importer.sendError (where, name + " cannot be its own ancestor");
        return false;
    }
    if (object.getParent() != nullptr && object.getParent() != &owner)
    {
        importer.sendError (where, name + " already belongs to " + object.getParent()->getFriendlyName());
        return false;
    }
    return true;
}

void releaseOwnedObject (Object*& slot, Object* owner)
{
    auto* element = slot;
    if (element == nullptr)
        return;
    slot = nullptr;
    if (element->getParent() == owner)
        element->setParent (nullptr);
    element->releaseReference (true);
}

} // namespace qel
