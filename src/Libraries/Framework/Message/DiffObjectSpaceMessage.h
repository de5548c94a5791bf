// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Message/Message.h"
#include "Libraries/Framework/Space/VariableAddress.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qel
{
/** Objects held by references while a diff is applied, as a forest: the objects of a node's
    children lie inside the node's object, and no object is held twice. Releasing drops the
    references from the leaves up, so an element moved between two containers of one diff
    survives and one only removed is destroyed once the diff is applied. */
class PinnedObjects
{
public:
    PinnedObjects() = default;
    /** Releases what is still pinned. */
    ~PinnedObjects();
    PinnedObjects (const PinnedObjects&) = delete;
    PinnedObjects& operator= (const PinnedObjects&) = delete;

    /** Holds a reference on object, under the nearest pinned ancestor; nothing when it is pinned. */
    void pin (Object& object);
    /** Drops every reference, descendants before their ancestors; the forest is left empty. */
    void releasePinned();
    /** Whether nothing is pinned. */
    bool isEmpty() const noexcept { return top.children.empty(); }
    /** The objects in the order releasePinned would drop them (for checks). */
    std::vector<Object*> getReleaseOrder() const;

private:
    struct Node
    {
        Object* object = nullptr;
        std::vector<std::unique_ptr<Node>> children;
    };
    Node top;

    static void release (Node& node);
    static void collect (const Node& node, std::vector<Object*>& out);
};

/**
    The changes of an object space during one mirroring period: the objects that entered it
    (creations, by UID) and the objects and members that changed (changes, by variable address),
    each with its State. A mirrorer fills one and posts it to its targets; the receiving service
    merges the diffs of one space that arrive in one step and applies them to its copy.

    @code
    qel::DiffObjectSpaceMessage diff (space, true);
    diff.recordCreation (layer);
    diff.recordChange (layer.opacity);      // folded into the creation
    target.postMessage (diff, nullptr);
    @endcode
*/
class DiffObjectSpaceMessage : public Message
{
    QEL_OBJECT (DiffObjectSpaceMessage, Message)

public:
    /** The creations, by UID. */
    using Creations = std::unordered_map<std::uint64_t, std::shared_ptr<State>>;
    /** The changes, in address order. */
    using Changes = std::map<VariableAddress, std::shared_ptr<State>>;

    /** An empty diff without space. */
    DiffObjectSpaceMessage();
    /** An empty diff of a source space. */
    DiffObjectSpaceMessage (ObjectSpace& space, bool discardBasedOnNumChanges);
    /** Releases the States and what is pinned. */
    ~DiffObjectSpaceMessage() override;

    /** Records the object's State under its UID, replacing an earlier one. */
    void recordCreation (Object& object);
    /** Records the object's State under its address, or writes it into the creation of its
        counted owner when that was created in the same period. */
    void recordChange (Object& object);
    /** Drops the creation of the object (it left the space before it was sent). */
    void forgetObject (Object& object);
    /** No creation and no change. */
    bool isEmpty() const noexcept { return creations.empty() && changes.empty(); }
    /** Empties both maps; with notify, the message's change notification when it was not empty. */
    void clear (bool notify);
    /** Takes newer's creations and changes, replacing entries of the same UID or address (States shared). */
    void merge (DiffObjectSpaceMessage& newer);
    /** The space the diff applies to: the source space, or the space named targetSpace in the
        scope of the message's origin (found once). Null, with "Could not find object space scope"
        reported, when a received diff has no scope. */
    ObjectSpace* getTargetSpace();

    /** targetSpace (when the space is known), discardBasedOnNumChanges, creations, changes. */
    void save (ObjectExporter& exporter) const override;
    /** Reads the State form; false on a malformed entry (reported, the readable ones kept) or
        without discardBasedOnNumChanges. */
    bool load (ObjectImporter& importer) override;
    /** "DiffObjectSpaceMessage: " + "<n> creations, " + "<n> changes", each part only when not empty. */
    juce::String toString() const override;
    /** Applies the diff to the receiving copy of its target space. */
    void process (ExecutionContext& context) override;

    /** The creations. */
    const Creations& getCreations() const noexcept { return creations; }
    /** The changes. */
    const Changes& getChanges() const noexcept { return changes; }
    /** The name read by load; empty on a diff made by a mirrorer. */
    const juce::String& getTargetSpaceName() const noexcept { return targetSpace; }
    /** The source space, or the receiving space once found; null after load. */
    ObjectSpace* getSpace() const noexcept { return space; }
    /** Whether the receiver skips States older than its objects. */
    bool getDiscardBasedOnNumChanges() const noexcept { return discardBasedOnNumChanges; }
    /** The objects held while the diff is applied. */
    PinnedObjects& getPinnedObjects() noexcept { return pinnedObjects; }

    /** What the last process could not apply: changes whose address never resolved, changes of
        objects without a counted ancestor and States refused for holding a native pointer. */
    struct Unapplied
    {
        int unresolved = 0;
        int withoutUid = 0;
        int nativePointers = 0;
    };
    /** The counts of the last process. */
    const Unapplied& getUnapplied() const noexcept { return unapplied; }

private:
    juce::String targetSpace;
    ObjectSpace* space = nullptr;
    bool discardBasedOnNumChanges = false;
    Creations creations;
    Changes changes;
    PinnedObjects pinnedObjects;
    Unapplied unapplied;
};

/** Whether a State holds a native pointer at any depth (such States never cross services). */
bool containsNativePointer (const State& state);

} // namespace qel
