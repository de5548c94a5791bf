// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/View.h"

#include "Libraries/Framework/Object/Object.h"

#include <vector>

namespace qel
{
// Keeps the link between a view and its observed objects on both sides: attaching records the
// object here and calls addView on it, detaching drops the record and calls removeView. One object
// sits in firstObserved and further ones in moreObserved. firstObserved may be null while the set
// still has entries, because detaching moves none of them up. The notification hooks do nothing
// unless overridden.
void View::referencingPointerChanged (ObjectWeakPointerBase*) {}

// No room is reserved: most views (weak pointers left null, dependency lists not yet filled)
// never observe anything, and objects make many of them.
View::View() = default;

View::~View()
{
    detachFromAll();
}

void View::objectChanged (Object*, Object*) {}
void View::objectDeinitialized (Object*) {}
void View::objectDeleted (Object*) {}
void View::objectEvent (Object*) {}
Object* View::getSubstitute() { return nullptr; }

void View::attachTo (Object* object, bool notifyNow)
{
    // Turning away an object already observed keeps it from being recorded in both places and from
    // receiving a second addView.
    if (object == nullptr || isAttachedTo (object))
        return;
    if (firstObserved == nullptr)
        firstObserved = object;
    else
        moreObserved.insert (object);
    object->addView (this);
    if (notifyNow)
        objectChanged (object, object);
}

void View::detachFrom (Object* object)
{
    if (object == nullptr)
        return;
    if (object == firstObserved)
        firstObserved = nullptr;
    else if (moreObserved.empty() || moreObserved.erase (object) == 0)
        return;
    object->removeView (this);
}

// No removeView here: the object is going away, so only this side of the link is cleared.
void View::forgetObject (Object* object)
{
    if (object != nullptr && object == firstObserved)
        firstObserved = nullptr;
    else if (! moreObserved.empty())
        moreObserved.erase (object);
}

void View::takeObserved (std::vector<Object*>& objects)
{
    if (firstObserved != nullptr)
        objects.push_back (firstObserved);
    objects.insert (objects.end(), moreObserved.begin(), moreObserved.end());
    firstObserved = nullptr;
    moreObserved.clear();
}

void View::detachFromAll()
{
    if (firstObserved == nullptr && moreObserved.empty())
        return;
    // Taken first: removeView must not run while the set is being iterated.
    std::vector<Object*> objects;
    takeObserved (objects);
    for (auto* object : objects)
        object->removeView (this);
}

void View::detachFromAllExcept (Object* keep)
{
    // Must be asked before takeObserved, which empties the record that isAttachedTo reads.
    const bool kept = isAttachedTo (keep);
    std::vector<Object*> objects;
    takeObserved (objects);
    for (auto* object : objects)
        if (object != keep)
            object->removeView (this);
    if (kept)
    {
        // Only the record is put back; keep never had removeView called, so it still lists this
        // view and needs no addView.
        if (firstObserved == nullptr)
            firstObserved = keep;
        else
            moreObserved.insert (keep);
    }
}

} // namespace qel
