// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Exchange/StateObject.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"

namespace qel
{
// A shared State is held by pointer and handed on without being looked into. Copying and loading
// both go through setState, which compares instances and so notifies just when the pointer really
// changes.
StateObject::StateObject()
    : Object (staticMetaClass) {}

StateObject::StateObject (std::shared_ptr<State> initialState)
    : Object (staticMetaClass), state (std::move (initialState))
{
}

StateObject::~StateObject() = default;

void StateObject::setState (std::shared_ptr<State> newState, bool notify)
{
    // Compares pointers, not contents: a different instance with the same value still replaces the
    // held one and can notify.
    if (newState == state)
        return;
    state = std::move (newState);
    if (notify)
        changed();
}

void StateObject::copyTo (Object& target) const
{
    propagateClassTo (target);
    // A target of another class gets no State, and no error is raised.
    if (auto* other = dynamicCast<StateObject> (&target))
        other->setState (state, true);
}

bool StateObject::equals (const Object& other) const
{
    auto* that = dynamicCast<StateObject> (&other);
    return that != nullptr && that->state == state;
}

juce::String StateObject::toString() const
{
    return state != nullptr ? toValueText (*state, 1) : juce::String ("<null>");
}

void StateObject::save (ObjectExporter& exporter) const
{
    exporter.writeState (state);
}

bool StateObject::load (ObjectImporter& importer)
{
    // Read into a local first, so a failed read leaves the held State as it was and notifies
    // nobody.
    std::shared_ptr<State> loaded;
    if (! importer.readState (loaded))
        return false;
    setState (std::move (loaded), true);
    return true;
}

void declareStateObjectClass (Library& library)
{
    declareClass<StateObject> (library, "State", "Object");
}

} // namespace qel
