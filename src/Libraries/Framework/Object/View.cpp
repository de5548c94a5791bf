// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/View.h"

#include "Libraries/Framework/Object/Object.h"

#include <vector>

namespace qel
{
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
    if (object == nullptr || ! observed.insert (object).second)
        return;
    object->addView (this);
    if (notifyNow)
        objectChanged (object, object);
}

void View::detachFrom (Object* object)
{
    if (observed.erase (object) != 0)
        object->removeView (this);
}

void View::detachFromAll()
{
    // Copy first: removeView must not run while the set is being iterated.
    std::vector<Object*> objects (observed.begin(), observed.end());
    observed.clear();
    for (auto* object : objects)
        object->removeView (this);
}

void View::detachFromAllExcept (Object* keep)
{
    const bool kept = observed.count (keep) != 0;
    std::vector<Object*> objects;
    for (auto* object : observed)
        if (object != keep)
            objects.push_back (object);
    observed.clear();
    for (auto* object : objects)
        object->removeView (this);
    if (kept)
        observed.insert (keep);
}

} // namespace qel
