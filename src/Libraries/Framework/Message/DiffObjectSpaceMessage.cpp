// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Message/DiffObjectSpaceMessage.h"

#include "Libraries/Framework/Container/ObjectMap.h"
#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Space/ObjectSpaceScope.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"

#include <algorithm>

namespace qel
{
namespace
{
// Differences between two copies of an object space are gathered, sent and applied here. On the
// sending side, new objects are recorded as States by UID and changes as States by address, a
// change to a freshly created object being folded into its creation. Saving and loading carry both
// lists along with the name of the space. On the receiving side, process finds the space, creates
// a missing root, then applies changes in repeated passes until nothing more resolves. Objects
// whose containers are being loaded stay pinned throughout, and what could not be applied is
// counted and logged.
constexpr const char* loadContext = "DiffObjectSpaceMessage::load";

// How many addresses a report of unapplied changes names.
constexpr int reportedAddresses = 3;

juce::String currentServiceName()
{
    auto* service = findCurrentService();
    return service != nullptr ? getServiceName (*service) : juce::String ("???");
}
} // namespace

// Searches with an explicit stack, stopping at the first native pointer. For variables holding a
// number and an owned pointer to a native pointer, the root pushes two States, popping the owned
// pointer pushes its pointee, and popping that returns true. Null pointees and null entries are
// skipped.
bool containsNativePointer (const State& root)
{
    // Iterative: a State may be nested deeper than the stack allows.
    std::vector<const State*> pending { &root };
    while (! pending.empty())
    {
        const auto* state = pending.back();
        pending.pop_back();
        switch (state->getType())
        {
            case State::Type::nativePointerType:
                return true;
            case State::Type::ownedPointerType:
                if (auto& pointee = state->getOwnedPointer())
                    pending.push_back (pointee.get());
                break;
            case State::Type::variablesType:
                for (auto& entry : state->getVariables())
                    if (entry.value != nullptr)
                        pending.push_back (entry.value.get());
                break;
            default:
                break;
        }
    }
    return false;
}

//==============================================================================
PinnedObjects::~PinnedObjects()
{
    releasePinned();
}

// Pinned objects form a tree that mirrors containment. If A contains B and B contains C, pinning B
// and then C puts C under B; pinning A afterwards moves B, with C, under A. The release order is
// then C, B, A, whatever the order of pinning. Pinning an object twice has no further effect.
void PinnedObjects::pin (Object& object)
{
    Node* current = &top;
    for (;;)
    {
        Node* inside = nullptr;
        for (auto& child : current->children)
        {
            if (child->object == &object)
                return; // pinned already
            // Keeps the first child that contains the object, but the loop goes on so that the
            // remaining siblings are still compared for identity.
            if (inside == nullptr && isDescendantOf (&object, child->object, true))
                inside = child.get();
        }
        if (inside == nullptr)
            break;
        current = inside;
    }

    auto node = std::make_unique<Node>();
    node->object = &object;
    // The node holds this reference until release gives it back, which keeps the object alive even
    // when its container lets go of it.
    object.addReference();

    // Pinned objects that lie inside the new one move under it, in their order.
    auto& siblings = current->children;
    // Splits the siblings into those that stay and those inside the new object. With siblings B,
    // X, D and a new A containing B and D, the order becomes X, B, D; B and D move under A,
    // leaving X, A.
    auto firstMoved = std::stable_partition (siblings.begin(), siblings.end(),
                                             [&object] (const std::unique_ptr<Node>& n) { return ! isDescendantOf (n->object, &object, true); });
    for (auto it = firstMoved; it != siblings.end(); ++it)
        node->children.push_back (std::move (*it));
    // The moved-from pointers are null and must go before the next pin walks the list and
    // dereferences its children. The erase also precedes push_back, which may invalidate
    // firstMoved.
    siblings.erase (firstMoved, siblings.end());
    siblings.push_back (std::move (node));
}

// Works from the leaves up, so an object loses its pin before the one containing it. The top node
// holds no object and just passes the call on.
void PinnedObjects::release (Node& node)
{
    for (auto& child : node.children)
        release (*child);
    node.children.clear();
    if (node.object != nullptr)
    {
        auto* object = node.object;
        // Cleared before the reference is given back, so the node no longer names an object that
        // the release may destroy.
        node.object = nullptr;
        object->releaseReference (true);
    }
}

void PinnedObjects::releasePinned()
{
    release (top);
}

// Follows the same children-first walk as release, so the list matches the real release order.
void PinnedObjects::collect (const Node& node, std::vector<Object*>& out)
{
    for (auto& child : node.children)
        collect (*child, out);
    if (node.object != nullptr)
        out.push_back (node.object);
}

std::vector<Object*> PinnedObjects::getReleaseOrder() const
{
    std::vector<Object*> order;
    collect (top, order);
    return order;
}

//==============================================================================
DiffObjectSpaceMessage::DiffObjectSpaceMessage() = default;

DiffObjectSpaceMessage::DiffObjectSpaceMessage (ObjectSpace& sourceSpace, bool discard)
    : space (&sourceSpace), discardBasedOnNumChanges (discard)
{
}

DiffObjectSpaceMessage::~DiffObjectSpaceMessage()
{
    // Gives back references still held if the message goes away without process having reached its
    // own release.
    pinnedObjects.releasePinned();
}

void DiffObjectSpaceMessage::recordCreation (Object& object)
{
    // Keyed by UID, so recording the same object again replaces its earlier State.
    creations[object.getUid()] = exportWithNumChanges (object, true, true);
}

// Exports the object's present State and files it by address, which is a UID plus a path below
// that object. If UID 7 was created in this period, a change at 7 with an empty path replaces the
// creation's State, and one with a path is written into that State at the path.
void DiffObjectSpaceMessage::recordChange (Object& object)
{
    auto state = exportWithNumChanges (object, true, true);
    VariableAddress address;
    address.setFromObject (object, nullptr);

    if (address.uid != 0)
    {
        if (auto created = creations.find (address.uid); created != creations.end())
        {
            // Created in the same period: the change goes into the creation's State.
            if (address.path.empty())
            {
                created->second = std::move (state);
                return;
            }
            // When the path cannot be set in the creation's State, the change is kept as a
            // separate entry below instead of being lost.
            if (setStateAtPath (address.path, *created->second, state))
                return;
        }
    }
    // A later change at the same address overwrites the earlier one, so just the latest State is
    // sent.
    changes[address] = std::move (state);
}

void DiffObjectSpaceMessage::forgetObject (Object& object)
{
    // Objects with UID 0 are skipped. Changes already recorded for the object are left in place.
    if (object.getUid() != 0)
        creations.erase (object.getUid());
}

void DiffObjectSpaceMessage::clear (bool notify)
{
    if (isEmpty())
        return;
    creations.clear();
    changes.clear();
    if (notify)
        changed();
}

// Where both messages have an entry for the same UID or address, the newer State wins. States are
// shared, not copied, and newer keeps its own entries.
void DiffObjectSpaceMessage::merge (DiffObjectSpaceMessage& newer)
{
    for (auto& [uid, state] : newer.creations)
        creations[uid] = state;
    for (auto& [address, state] : newer.changes)
        changes[address] = state;
}

ObjectSpace* DiffObjectSpaceMessage::getTargetSpace()
{
    // An already known space is returned without a lookup. With no name to look for, the result is
    // null and no error is reported.
    if (space != nullptr || targetSpace.isEmpty())
        return space;

    auto* scope = findOriginScope();
    if (scope == nullptr)
    {
        qel::getExecutionContext()->error ("Could not find object space scope");
        return nullptr;
    }
    // A failed lookup leaves space null, so the next call searches again.
    space = scope->findObjectSpace (targetSpace);
    return space;
}

//==============================================================================
void DiffObjectSpaceMessage::save (ObjectExporter& exporter) const
{
    // The space travels by name, since a pointer means nothing to the receiver; getTargetSpace
    // turns the name back into a space.
    if (space != nullptr)
        exporter.exportVariable ("targetSpace", space->getName());
    exporter.exportVariable ("discardBasedOnNumChanges", discardBasedOnNumChanges);

    if (! creations.empty())
    {
        const ObjectExporter::VariableScope list (exporter, "creations");
        exporter.reserveVariables (static_cast<int> (creations.size()));
        for (auto& [uid, state] : creations)
        {
            // The UID is not written beside the State: load takes it from the State itself.
            const ObjectExporter::VariableScope entry (exporter, {});
            exporter.writeState (state);
        }
    }

    if (! changes.empty())
    {
        const ObjectExporter::VariableScope list (exporter, "changes");
        exporter.reserveVariables (static_cast<int> (changes.size()));
        for (auto& [address, state] : changes)
        {
            const ObjectExporter::VariableScope entry (exporter, {});
            {
                // The inner block closes the address entry before the state entry opens. Load
                // relies on this order: it reads the address at index 0 and the State at index 1.
                const ObjectExporter::VariableScope addressEntry (exporter, "address");
                address.save (exporter);
            }
            const ObjectExporter::VariableScope stateEntry (exporter, "state");
            exporter.writeState (state);
        }
    }
}

bool DiffObjectSpaceMessage::load (ObjectImporter& importer)
{
    clear (false);
    // Forgets the resolved space so that getTargetSpace looks it up by the name read below.
    space = nullptr;
    bool ok = true;

    {
        const ObjectImporter::VariableScope entry (importer, juce::String ("targetSpace"));
        // The read stands left of && so that it runs even when ok is already false. A missing name
        // is accepted, because save omits it when there is no space; a missing flag below makes
        // the load fail.
        if (entry.isEntered())
            ok = importer.readString (targetSpace) && ok;
    }
    {
        const ObjectImporter::VariableScope entry (importer, juce::String ("discardBasedOnNumChanges"));
        if (entry.isEntered())
            ok = importer.readBoolean (discardBasedOnNumChanges) && ok;
        else
            ok = false;
    }

    {
        const ObjectImporter::VariableScope list (importer, juce::String ("creations"));
        if (list.isEntered())
        {
            const int count = importer.getNumVariables();
            for (int i = 0; i < count; ++i)
            {
                // A malformed entry is reported and skipped. Later entries are still read, but the
                // result is false.
                const ObjectImporter::VariableScope entry (importer, i);
                auto* state = importer.getCurrentState();
                juce::String error;
                if (state == nullptr || ! state->checkType (State::Type::ownedPointerType, error))
                {
                    importer.sendError (loadContext, error.isNotEmpty() ? error : juce::String ("invalid format"));
                    ok = false;
                    continue;
                }
                auto& pointee = state->getOwnedPointer();
                if (pointee == nullptr)
                {
                    importer.sendError (loadContext, "invalid format");
                    ok = false;
                    continue;
                }
                // The key is the UID the State carries, so two entries with the same UID leave the
                // later one.
                creations[static_cast<std::uint64_t> (pointee->getUid())] = pointee;
            }
        }
    }

    {
        const ObjectImporter::VariableScope list (importer, juce::String ("changes"));
        if (list.isEntered())
        {
            const int count = importer.getNumVariables();
            for (int i = 0; i < count; ++i)
            {
                const ObjectImporter::VariableScope entry (importer, i);
                auto* pair = importer.getCurrentState();
                // Anything but exactly two entries is rejected before the second is fetched by
                // index.
                const bool twoEntries = pair != nullptr && pair->getType() == State::Type::variablesType && pair->getNumVariables() == 2;
                auto* second = twoEntries ? pair->getVariablePointer (1) : nullptr;
                if (second == nullptr || second->getType() != State::Type::ownedPointerType || second->getOwnedPointer() == nullptr)
                {
                    importer.sendError (loadContext, "invalid format");
                    ok = false;
                    continue;
                }

                VariableAddress address;
                {
                    const ObjectImporter::VariableScope addressEntry (importer, 0);
                    ok = address.load (importer) && ok;
                }
                changes[address] = second->getOwnedPointer();
            }
        }
    }

    // Notifies once after the whole read, also when some entries failed.
    changed();
    return ok;
}

juce::String DiffObjectSpaceMessage::toString() const
{
    juce::String text ("DiffObjectSpaceMessage: ");
    if (! creations.empty())
        text << static_cast<juce::int64> (creations.size()) << " creations, ";
    if (! changes.empty())
        text << static_cast<juce::int64> (changes.size()) << " changes";
    return text;
}

//==============================================================================
void DiffObjectSpaceMessage::process (ExecutionContext& context)
{
    // The counts describe the latest call, not a running total.
    unapplied = {};
    // A failed scope lookup gives null, and dynamic_cast of null is null, so one check covers both
    // a missing scope and a scope that is not an Object.
    auto* scopeObject = dynamic_cast<Object*> (findOriginScope());
    if (scopeObject == nullptr)
        return;
    auto* target = getTargetSpace();
    if (target == nullptr)
        return;

    auto reportNativePointer = [this] (const State& state, const Object* object) {
        ++unapplied.nativePointers;
        juce::Logger::outputDebugString ("Mirroring native pointer!! " + currentServiceName() + " => " + toValueText (*saveObjectToState (*this, false), ~0u) + " (state version = " + juce::String (state.getNumChanges()) + ", object version = " + (object != nullptr ? juce::String (static_cast<juce::int64> (object->getNumChanges())) : juce::String ("none")) + ")");
    };

    // Creations an object may be made from on its first reference; a native pointer never
    // reaches an object, at whatever depth it lies.
    ObjectImporter::PendingStates pending;
    // Filled before the importer is made and declared ahead of it, because the importer receives
    // its address and must not outlive it.
    pending.reserve (creations.size());
    for (auto& [uid, state] : creations)
    {
        if (containsNativePointer (*state))
            reportNativePointer (*state, nullptr);
        else
            pending.emplace (uid, state);
    }

    ObjectImporter importer (context, nullptr, &pending, importDiscardsOutdated);

    // The root first, unless the copy has one already (then it is updated as any existing object).
    if (auto root = pending.find (1); root != pending.end() && target->findObject (1) == nullptr)
    {
        auto state = root->second;
        pending.erase (root);
        juce::String error;
        auto* cls = state->getClass (&error);
        auto* object = cls != nullptr ? cls->createObject (target) : nullptr;
        if (object == nullptr)
        {
            context.error ("Could not create the root of " + target->getName().quoted() + ": " + (cls == nullptr ? error : "class " + cls->getName() + " cannot be instantiated"));
        }
        else
        {
            importer.pushState (state);
            importer.importObject (*object);
            importer.popState();
            target->setRootObject (*object, true);
        }
    }

    // The loop below consumes its entries, so it works on a copy and the message itself keeps its
    // changes.
    Changes toApply (changes);

    // Creations of objects the copy has already are loaded into them. The State is copied (it is
    // shared with the other receivers of the diff) to carry the object's own change count, so
    // that the copy neither discards it nor moves its counter.
    for (auto it = pending.begin(); it != pending.end();)
    {
        auto* object = target->findObject (it->first);
        VariableAddress address;
        // Objects not found stay in pending, where the importer can still create them when a
        // loaded State first refers to them.
        if (object == nullptr || ! address.setFromObject (*object, nullptr))
        {
            ++it;
            continue;
        }
        auto state = std::make_shared<State> (*it->second);
        // If the object stands at change count 12 and the creation's State at 9, the copy is
        // stamped 12.
        state->setNumChanges (static_cast<std::int64_t> (object->getNumChanges()));
        toApply[address] = std::move (state);
        it = pending.erase (it);
    }

    // Up to here outdated States were discarded; from now on the message's own flag decides
    // whether change counts matter.
    importer.setFlags (discardBasedOnNumChanges ? std::uint32_t (importDiscardsOutdated) : std::uint32_t (importEveryState));

    std::vector<Object*> marked;
    // An address may resolve only after another change has been loaded. If A lies in an object
    // that B brings in, the first pass may skip A and apply B, and the second applies A. The loop
    // ends when nothing is left or a whole pass removes no entry, so it cannot run forever.
    for (bool progress = true; progress && ! toApply.empty();)
    {
        progress = false;
        for (auto it = toApply.begin(); it != toApply.end();)
        {
            ObjectSpace* foundSpace = nullptr;
            // A UID of 0 is never resolved, so such a change remains to the end and is counted as
            // having no UID.
            auto* object = it->first.uid != 0 ? it->first.resolve (*scopeObject, foundSpace, nullptr) : nullptr;
            if (object == nullptr)
            {
                ++it;
                continue;
            }

            // Elements are held while their container loads, so that one moved to another
            // container of this diff survives.
            if (auto* vector = dynamicCast<ObjectOwnedVector> (object))
            {
                for (auto* element : vector->getElements())
                    if (element != nullptr)
                        pinnedObjects.pin (*element);
            }
            else if (auto* pointer = dynamicCast<ObjectOwnedPointer> (object))
            {
                if (auto* pointed = pointer->get())
                    pinnedObjects.pin (*pointed);
            }
            else if (auto* map = dynamicCast<ObjectMap> (object))
            {
                for (auto& [key, value] : map->getEntries())
                {
                    pinnedObjects.pin (*key);
                    if (value != nullptr)
                        pinnedObjects.pin (*value);
                }
            }

            auto& state = it->second;
            if (containsNativePointer (*state))
            {
                // The change is dropped without touching the object. It still leaves toApply
                // below, so it appears in the native pointer count and not among the unresolved
                // changes.
                reportNativePointer (*state, object);
            }
            else
            {
                // The flags are set just for this import and cleared right after it through the
                // same list, before the next object is handled.
                object->markOwnershipChainVisited (marked);
                importer.pushState (state);
                importer.importObject (*object);
                importer.popState();
                clearVisitedFlags (marked);
            }
            it = toApply.erase (it);
            progress = true;
        }
    }
    // Must wait until the last pass: an element removed from one container may find its new
    // container several passes later, and releasing it earlier could destroy it in between.
    pinnedObjects.releasePinned();

    if (! toApply.empty())
    {
        juce::StringArray first;
        for (auto& [address, state] : toApply)
        {
            // What remains is split by cause. With five entries left, two of them with UID 0, the
            // log reports 5 changes not applied, 2 without UID, and names the first three
            // addresses.
            if (address.uid == 0)
                ++unapplied.withoutUid;
            else
                ++unapplied.unresolved;
            if (first.size() < reportedAddresses)
                first.add (address.toString());
        }
        juce::Logger::outputDebugString ("Mirroring " + target->getName() + ": " + juce::String (unapplied.unresolved + unapplied.withoutUid) + " changes not applied (" + juce::String (unapplied.withoutUid) + " without UID): " + first.joinIntoString (", "));
    }
}

} // namespace qel
