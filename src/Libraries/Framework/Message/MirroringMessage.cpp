// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Message/MirroringMessage.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Message/DiffObjectSpaceMessage.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Space/ObjectSpaceScope.h"
#include "Libraries/Framework/State/State.h"

namespace qel
{
// Carries edits of a mirror back to the source space and tells mirrors to empty themselves. Both
// messages hold their content in declared variables and act in process, where they look up their
// target by address or by name instead of holding the space itself. A MirroringMessage updates the
// addressed object, or makes it again when only its space is found. States with native pointers
// are refused both on load and in process.
MirroringMessage::MirroringMessage()
{
    parentDeclaredMembers (*this);
}

MirroringMessage::MirroringMessage (Object* object, std::shared_ptr<State> newState)
    : MirroringMessage()
{
    pointer.set (object, false);
    state.setState (std::move (newState), false);
}

MirroringMessage::MirroringMessage (const ObjectWeakPointer& source, std::shared_ptr<State> newState)
    : MirroringMessage()
{
    source.copyTo (pointer);
    state.setState (std::move (newState), false);
}

void MirroringMessage::declareVariables (DeclarationContext& c)
{
    c.variable (&MirroringMessage::pointer, "ObjectWeakPointer", "pointer");
    c.variable (&MirroringMessage::state, "State", "state");
}

// The check comes before Message::load, so a refused message has taken over nothing. Without a
// current State there is nothing to check and the base class decides.
bool MirroringMessage::load (ObjectImporter& importer)
{
    // The pointer would take an address for an object: such a message never crosses services.
    if (auto* loaded = importer.getCurrentState(); loaded != nullptr && containsNativePointer (*loaded))
    {
        importer.sendError ("MirroringMessage::load", "Refused a native pointer");
        return false;
    }
    return Message::load (importer);
}

void MirroringMessage::process (ExecutionContext& context)
{
    const auto& address = pointer.getVariableAddress();
    ObjectSpace* space = nullptr;
    // Fills space as well as returning the object. A null object with a space found means that the
    // object is gone, which leads to the creation below; a null space ends the work.
    auto* object = address.resolve (pointer, space, nullptr);
    if (space == nullptr)
        return;

    const auto& loaded = state.getState();
    if (loaded == nullptr)
        return;
    // Repeated here because the constructors set the State without passing through load.
    if (containsNativePointer (*loaded))
    {
        juce::Logger::outputDebugString ("Mirroring native pointer!! refused for " + address.toString());
        return;
    }

    if (object != nullptr)
    {
        // An existing object is loaded in place, whatever UID the State carries; the UID matters
        // just for making a new one.
        loadObjectFromState (*object, context, loaded, importEveryState);
        return;
    }

    // A UID of 0 means the State has none, and no object is made from it.
    if (loaded->getUid() == 0)
        return;
    // Made under the space itself: until a container of the tree takes it, nothing holds it, and
    // an owner that could go before it (the root) would leave it pointing at freed memory.
    if (auto* made = createObjectFromState (context, loaded, importEveryState, space))
        made->initialize (space, nullptr, space);
}

//==============================================================================
ClearObjectSpaceMessage::ClearObjectSpaceMessage()
{
    parentDeclaredMembers (*this);
}

ClearObjectSpaceMessage::ClearObjectSpaceMessage (ObjectSpace& space)
    : ClearObjectSpaceMessage()
{
    // The message carries the name because the receiver has its own copy of the space and finds it
    // in its own scope.
    objectSpaceName.setValue (space.getName(), false);
}

void ClearObjectSpaceMessage::declareVariables (DeclarationContext& c)
{
    c.variable (&ClearObjectSpaceMessage::objectSpaceName, "String", "objectSpaceName");
}

void ClearObjectSpaceMessage::process (ExecutionContext& context)
{
    auto* scope = findOriginScope();
    if (scope == nullptr)
    {
        context.error ("Could not find object space scope");
        return;
    }
    // A missing scope is reported above, while a name that yields no space simply ends the message
    // without an error from here.
    if (auto* space = scope->findObjectSpace (objectSpaceName.getValue()))
        space->clear();
}

} // namespace qel
