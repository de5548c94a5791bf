// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/PlacementsState.h"

#include "Libraries/Framework/Exchange/ObjectValues.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"

namespace vimor
{
namespace
{
// The recorded element of an entry; null once it is gone.
Element* targetOf (qel::Object* key)
{
    // The keys of the map are the weak pointers themselves, seen as plain objects, so the cast
    // holds only for keys taken from this map's entries.
    auto* pointer = static_cast<qel::WeakPointer<Element>*> (key);
    return pointer->get();
}

Element* parentElementOf (Element& element)
{
    if (auto* parent = dynamic_cast<Element*> (element.getParent()))
        return parent;
    return element.findParentOfClass<Element>();
}
} // namespace

qel::Object* PlacementsState::findPlacementState (Element& element)
{
    // The lookup goes by variable name, so it needs no knowledge of the element's class; a missing
    // variable and an empty placement both end in null.
    static const juce::String placementName ("placement");
    static const juce::String stateName ("state");
    auto* pointer = qel::dynamicCast<qel::ObjectOwnedPointer> (element.findVariable (placementName));
    if (pointer == nullptr || pointer->get() == nullptr)
        return nullptr;
    return pointer->get()->findVariable (stateName);
}

void PlacementsState::capture (Element* element)
{
    for (auto* e = element; e != nullptr; e = parentElementOf (*e))
    {
        // One recorded ancestor ends the walk, because the capture that recorded it went on
        // upwards itself. With surfaces A and B in group G, capturing A records A and G; capturing
        // B then adds B and stops at G, whose first copy is kept.
        if (find (e) != nullptr)
            return;
        if (auto* state = findPlacementState (*e))
        {
            deliverPendingCleanUp();
            // The clone is made without a parent, apart from the element, so later moves leave the
            // recorded state as it was.
            set (e, state->clone (nullptr), true);
        }
    }
}

bool PlacementsState::matchesCurrentPlacements()
{
    deliverPendingCleanUp();
    for (const auto& [key, recorded] : getEntries())
    {
        auto* element = targetOf (key);
        auto* current = element != nullptr ? findPlacementState (*element) : nullptr;
        if (current == nullptr || ! qel::areEqual (current, recorded))
            return false;
    }
    return true;
}

void PlacementsState::restore()
{
    qel::TransactionBuilder transaction ("Load state " + getFriendlyName(), *this);
    deliverPendingCleanUp();
    // Copying a state back notifies listeners, which may edit the map: walk held copies.
    std::vector<std::pair<qel::Object*, qel::Object*>> entries (getEntries().begin(), getEntries().end());
    // All references are taken before the first copy back, since that copy's listeners may already
    // drop entries that come later in the walk.
    for (auto& [key, recorded] : entries)
    {
        key->addReference();
        recorded->addReference();
    }
    for (auto& [key, recorded] : entries)
    {
        // The target is looked up only when its turn comes, as an earlier copy's listeners may
        // have destroyed it.
        auto* element = targetOf (key);
        if (auto* current = element != nullptr ? findPlacementState (*element) : nullptr)
        {
            // The state joins the transaction before it is overwritten, so that undo can return to
            // the placement it had.
            transaction.addObject (*current, true);
            recorded->copyTo (*current);
        }
    }
    for (auto& [key, recorded] : entries)
    {
        key->releaseReference();
        recorded->releaseReference();
    }
}

} // namespace vimor
