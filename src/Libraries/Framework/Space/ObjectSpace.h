// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"
#include "Libraries/Framework/Value/RandomGenerator.h"
#include "Libraries/Framework/Value/StringObject.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qel
{
class Message;
class MessageProcessor;
class ObjectSpaceMirrorer;
class TransactionBuilderImplementation;
class TransactionMakerObjectSpaceView;

/** An observer of an object space: told when objects of the space come into use, change, are
    destroyed and leave the space. Added with ObjectSpace::addView, which owns it from then on. */
class ObjectSpaceView
{
public:
    virtual ~ObjectSpaceView() = default;

    /** A counted object came into use in the space. */
    virtual void objectCreated (Object* object) = 0;
    /** An initialised object of the space changed. */
    virtual void objectChanged (Object* object) = 0;
    /** An object of the space is being destroyed (before it leaves the space). Nothing here. */
    virtual void objectDestroyed (Object* object);
    /** An object left the space. Nothing here. */
    virtual void objectDeinitialized (Object* object);

    /** The observed space; null when the view is not added to one. */
    ObjectSpace* getSpace() const noexcept { return space; }

private:
    friend class ObjectSpace;
    ObjectSpace* space = nullptr;
};

/** The named home of one tree of framework objects.

    A space holds the tree's root object, indexes every counted object of the tree by its 64-bit
    UID, hands out UIDs and tells its views when objects appear, change, leave and are destroyed.
    UID 0 means none; UID 1 is the root of a space whose root is set by UID. Owned member variables
    are never indexed: they are reached from their nearest indexed ancestor by a variable path.

    @code
    qel::ObjectSpace space ("data");
    space.setRootObject (*composition, true);   // the root gets UID 1
    qel::Object* layer = space.findObject (layerUid);
    @endcode

    The UID index may be used from any thread; everything else belongs to the thread that owns
    the space.
*/
class ObjectSpace : public Object
{
public:
    /** A space without name. */
    ObjectSpace();
    /** A named space. */
    explicit ObjectSpace (const juce::String& name);
    /** Clears the space, then deletes its views. */
    ~ObjectSpace() override;

    /** The space's name. */
    juce::String getFriendlyName() const override;
    /** The variable "name"; null for any other name. */
    Object* getVariableByName (const juce::String& variableName) const override;

    /** The space's name: the key by which scopes find it and mirrored spaces are paired. */
    const juce::String& getName() const noexcept { return name.getValue(); }

    //==============================================================================
    /** Enters a counted object in the index (called when the object is initialised into this
        space). A requested UID that is taken is reported once per occupied UID and replaced by
        the first free one above it; UID 0 draws a new one. uid receives the final UID. The object
        that setRootObject installs by UID becomes the root even when UID 1 is taken; any other
        object asking for UID 1 only gets another UID. Owned objects are left out. */
    void registerObject (Object& object, std::uint64_t& uid);
    /** Removes the UID from the index; UID 1 first lets go of the root without deleting it. */
    void unregisterObject (std::uint64_t uid);
    /** The indexed object of that UID, else the fallback space's; null when none. */
    Object* findObject (std::uint64_t uid) const;
    /** Whether findObject would find an object. */
    bool hasObject (std::uint64_t uid) const;
    /** The number of indexed objects. */
    int getNumObjects() const;

    /** Consulted by findObject and hasObject for UIDs this space does not hold; not owned. */
    void setFallbackSpace (ObjectSpace* fallback) noexcept { fallbackSpace = fallback; }
    /** The fallback space, or null. */
    ObjectSpace* getFallbackSpace() const noexcept { return fallbackSpace; }

    /** Makes the object (counted from now on) the root: by UID (it gets UID 1) or directly, then
        initialises it and its tree into this space. */
    void setRootObject (Object& object, bool byUid);
    /** The root object, or null. */
    Object* getRootObject() const noexcept { return root; }
    /** Releases the root (its tree is destroyed when nobody else holds it); nothing when empty. */
    void clear();

    /** Releases the root, then lets the mirrorer send what is pending (a service closing down). */
    void close();

    //==============================================================================
    // Mirroring: the operations below are defined with the mirrorer (Message/ObjectSpaceMirroring.cpp).

    /** Creates the mirrorer (a view) with a period of 1 / rate seconds; nothing when there is one. */
    void enableMirroring (bool discardBasedOnNumChanges, unsigned rate);
    /** Removes and deletes the mirrorer, unless it is sending. */
    void disableMirroring();
    /** Whether a mirrorer exists. */
    bool isMirroringEnabled() const noexcept { return mirrorer != nullptr; }
    /** The mirrorer, or null. */
    ObjectSpaceMirrorer* getMirrorer() const noexcept { return mirrorer; }
    /** Adds a mirror target (the pending diff first goes to the current ones); nothing without mirrorer. */
    void addMirrorTarget (MessageProcessor* processor);
    /** Removes a mirror target; nothing without mirrorer. */
    void removeMirrorTarget (MessageProcessor* processor);
    /** Lets the mirrorer send when its period has elapsed; nothing without mirrorer. */
    void stepMirroring (double timeSeconds);
    /** Seconds until the mirrorer has something to send and may send it (0 when now); -1 when
        there is nothing to send or no mirrorer. */
    double getSecondsUntilMirroringDue (double timeSeconds) const;
    /** Posts a message to every mirror target; nothing without mirrorer. */
    void forwardMessageToMirrors (const Message& message);
    /** Names where the space's edits are posted; the first source set stays. */
    void setMirrorSource (MessageProcessor* processor);
    /** Forgets the mirror source. */
    void clearMirrorSource();
    /** The mirror source, or null. */
    MessageProcessor* getMirrorSource() const noexcept { return mirrorSource; }
    /** Asks remote for the whole content of its space spaceName, waits up to timeoutMs and makes it
        this space's content; false without an answer or with one that does not apply. */
    bool requestMirroring (const juce::String& spaceName, MessageProcessor& remote, int timeoutMs);
    /** Asks without waiting; the call number for receiveMirroringResponse. */
    std::int64_t postMirroringRequest (const juce::String& spaceName, MessageProcessor& remote);
    /** False while the answer has not arrived. Once it has: applies it and answers true, with
        errorText "Mirroring request empty response" or "Could not validate mirroring" when it
        could not be applied. */
    bool receiveMirroringResponse (MessageProcessor& remote, std::int64_t callNumber, juce::String& errorText);
    /** Makes the target of an owned pointer the root (by UID), or clears the space when it is
        empty; false for any other answer. */
    bool applyMirroringResponse (Object* answer);

    //==============================================================================
    // Transactions: the operations below are defined with the recorders
    // (Transaction/ObjectSpaceTransactions.cpp).

    /** Opens a level for a named edit of object: a recording level (the outermost one takes the
        calling service's history), or a volatile one inside a volatile level. Null without mirror
        source: nothing is recorded. Close it with leaveTransaction. */
    TransactionBuilderImplementation* enterTransaction (const juce::String& name, Object& object);
    /** Opens a level whose changes are only passed on; inside a recording level, a recording level
        named "Volatile". Null without mirror source. */
    TransactionBuilderImplementation* enterVolatileTransaction();
    /** Closes the innermost level (builder is the one its enter gave, or null for a suspension). */
    void leaveTransaction (TransactionBuilderImplementation* builder);
    /** Opens a level in which nothing is recorded (a modal loop); false, with nothing opened,
        without mirror source. Close it with leaveTransaction (nullptr). */
    bool suspendTransactions();
    /** Whether a volatile level is open. */
    bool isInVolatileTransaction() const;
    /** Lets the outermost recording level snapshot object before it changes; nothing without one. */
    void addObjectToTransaction (Object& object, bool deep);
    /** The transaction maker (a view, present while a mirror source is set), or null. */
    TransactionMakerObjectSpaceView* getTransactionMaker() const noexcept { return transactionMaker; }

    /** The generator new UIDs are drawn from when no service supplies one. */
    RandomGenerator& getOwnUidGenerator() noexcept { return ownUidGenerator; }

    //==============================================================================
    /** Appends a view and takes ownership of it. */
    void addView (ObjectSpaceView* view);
    /** Removes the view without deleting it; nothing when it is not a view of this space. */
    void removeView (ObjectSpaceView* view);
    /** The number of views. */
    int getNumViews() const noexcept { return (int) views.size(); }
    /** The view at index, or null. */
    ObjectSpaceView* getView (int index) const noexcept;

    /** Tells every view that a counted object came into use. */
    void notifyObjectCreated (Object* object);
    /** Tells every view that an initialised object changed; nothing for other objects. */
    void notifyObjectChanged (Object* object);
    /** Tells every view that an object is being destroyed. */
    void notifyObjectDestroyed (Object* object);
    /** Tells every view that an object left the space. */
    void notifyObjectDeinitialized (Object* object);

    /** The space of an object for lookups by UID: the object itself when it is a space, else the
        space it lives in, else its parent's; null at the top. */
    static ObjectSpace* findSpaceOf (Object* object);

private:
    static constexpr std::uint32_t forwardingMarker = 0xF000;

    StringObject name;
    ObjectSpace* fallbackSpace = nullptr;
    juce::CriticalSection lock;
    std::unordered_map<std::uint64_t, Object*> objects;
    Object* root = nullptr;
    Object* installingRoot = nullptr; // the object setRootObject installs by UID, while it does
    std::vector<std::unique_ptr<ObjectSpaceView>> views;
    ObjectSpaceMirrorer* mirrorer = nullptr;
    TransactionMakerObjectSpaceView* transactionMaker = nullptr;
    MessageProcessor* mirrorSource = nullptr;
    RandomGenerator ownUidGenerator;

    void sendMirrorClear();
    void flushMirrorer();

    RandomGenerator& findUidGenerator();
    std::uint64_t drawUid (RandomGenerator& generator) const;
    void setRoot (Object* object);

    template <class Call>
    void forEachView (Call&& call);
};

} // namespace qel
