// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/QelForward.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace qel
{
/** An observer of framework objects.

    A view attached to an object hears when the object or something it owns changes, when the
    object is deinitialised or deleted, and the events posted to it. A view may attach and detach
    itself or other views while it is being notified.

    @code
    struct Counter : qel::View
    {
        void objectChanged (qel::Object*, qel::Object*) override { ++count; }
        int count = 0;
    };
    Counter counter;
    counter.attachTo (&object, false);
    @endcode
*/
class View
{
public:
    /** A view observing nothing. */
    View();
    View (const View&) = delete;
    View& operator= (const View&) = delete;

    /** Detaches from every observed object. */
    virtual ~View();
    /** The viewed object, or something it owns, changed; changed is the object that changed. */
    virtual void objectChanged (Object* viewed, Object* changed);
    /** The viewed object left its object space. */
    virtual void objectDeinitialized (Object* object);
    /** The viewed object is being deleted. */
    virtual void objectDeleted (Object* object);
    /** An event was posted to the viewed object. */
    virtual void objectEvent (Object* event);
    /** The object that stands for the viewed objects when a transaction needs a space; null here. */
    virtual Object* getSubstitute();

    /** Starts observing object; nothing when already observed. With notifyNow, objectChanged (object, object) follows. */
    void attachTo (Object* object, bool notifyNow);
    /** Stops observing object; nothing when not observed. */
    void detachFrom (Object* object);
    /** Stops observing every object. */
    void detachFromAll();
    /** Stops observing every object except keep. */
    void detachFromAllExcept (Object* keep);
    /** Whether object is observed. */
    bool isAttachedTo (Object* object) const { return object != nullptr && (object == firstObserved || (! moreObserved.empty() && moreObserved.count (object) != 0)); }

    /** Set by an object while it calls one of this view's notifications. */
    std::uint8_t reentryFlag = 0;

    /** Whether view was made as an ObjectWeakPointer (read without a virtual call). */
    static bool isKnownWeakPointer (const View& view) noexcept { return view.knownWeakPointer != 0; }

protected:
    /** Set by ObjectWeakPointer before it observes anything: the view is a weak pointer (its
        isWeakPointer is final), hears no change and offers no substitute, so objects skip it
        without asking. */
    std::uint8_t knownWeakPointer = 0;

public:
    /** Whether this view is an object weak pointer; false by default. */
    virtual bool isWeakPointer() const noexcept { return false; }
    /** The viewed object is being deleted: a weak pointer sets itself to null, with notification.
        Nothing by default. */
    virtual void resetWeakPointer() {}
    /** A weak pointer to the viewed object changed; nothing by default (attachables pass it on). */
    virtual void referencingPointerChanged (ObjectWeakPointerBase* pointer);

private:
    friend class Object;
    /** Forgets a deleted object without touching it (its view list is going away). */
    void forgetObject (Object* object);
    /** Empties the observed set, appending what it held to objects. */
    void takeObserved (std::vector<Object*>& objects);

    // Most views observe one object: it is kept here, without a set of its own.
    Object* firstObserved = nullptr;
    std::unordered_set<Object*> moreObserved;
};

/** Receives the objects a computation read. */
class VariableDependenciesDeclarator
{
public:
    /** Destructor. */
    virtual ~VariableDependenciesDeclarator() = default;
    /** The computation read object. */
    virtual void declareDependency (Object* object) = 0;
};

/** A declarator for callers that only want the answer. */
class IgnoreVariableDependenciesDeclarator : public VariableDependenciesDeclarator
{
public:
    /** Does nothing. */
    void declareDependency (Object*) override {}
};

} // namespace qel
