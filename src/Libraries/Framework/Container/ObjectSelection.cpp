// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Container/ObjectSelection.h"

#include "Libraries/Framework/Object/ObjectPredicate.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"

#include <algorithm>

namespace qel
{
void ObjectSelection::declareAttributes (DeclarationContext& c)
{
    c.attribute ("heightWhenUsedInParameterRow", "70");
}

ObjectSelection::ObjectSelection()
{
    // Being the trigger's parent brings its delivery to childChanged, where the deferred purge
    // runs.
    purgeTrigger.setParent (this);
}

ObjectSelection::ObjectSelection (Class* cls)
    : Container (cls)
{
    purgeTrigger.setParent (this);
}

ObjectSelection::~ObjectSelection()
{
    // Entries are raw pointers owned here, so they are deleted by hand. No notification is sent,
    // because parts of a derived class are already gone at this point.
    clear (false);
}

//==============================================================================
ObjectWeakPointer* ObjectSelection::createEntry (Object* target)
{
    // Owned by the selection, so that a dying entry's change reaches childChanged; it carries the
    // selection's space to resolve addresses without being registered there.
    // Typed, so that a State naming another class cannot turn an entry into something else.
    auto* entry = new ObjectWeakPointer (ObjectWeakPointer::staticMetaClass, nullptr);
    entry->setParent (this);
    entry->setSpaceField (getSpace());
    if (target != nullptr)
        entry->set (target, false);
    return entry;
}

void ObjectSelection::deleteEntry (ObjectWeakPointer* entry)
{
    // The entry is detached first, so that this selection is no longer its parent while it is
    // destroyed.
    entry->setParent (nullptr);
    delete entry;
}

bool ObjectSelection::holdsExactly (const std::vector<Object*>& objects)
{
    // Dead entries must go before sizes are compared, otherwise one of them would make an
    // unchanged selection look different.
    update();
    if (objects.size() != entries.size())
        return false;
    for (size_t i = 0; i < objects.size(); ++i)
        if (entries[i]->get() != objects[i])
            return false;
    return true;
}

// Hands each entry's object to predicate and deletes the entries it accepts. It never notifies for
// them: callers use the returned count to send one changed() for the whole batch. The predicate
// can receive null, from an entry that resolves to nothing, so callers test for it.
template <class Predicate>
int ObjectSelection::removeIf (Predicate&& predicate)
{
    update();
    int removed = 0;
    // Walking from the back keeps the indexes still to be visited valid after an erase. With 3
    // entries i takes 2, 1, 0, and erasing 1 does not move entry 0.
    for (size_t i = entries.size(); i-- > 0;)
    {
        if (predicate (entries[i]->get()))
        {
            auto* entry = entries[i];
            entries.erase (entries.begin() + (std::ptrdiff_t) i);
            deleteEntry (entry);
            ++removed;
        }
    }
    return removed;
}

//==============================================================================
void ObjectSelection::add (Object* object, bool notify, bool unique, int index)
{
    if (object == nullptr)
        return;
    // Purging comes first so that index counts live entries, not ones about to vanish.
    update();
    if (unique && indexOf (object) >= 0)
        return;
    auto* entry = createEntry (object);
    // Only -1 appends. With 3 entries an index of 10 is clamped to 3 and also lands at the end,
    // but -2 is clamped to 0 and inserts at the front.
    if (index == -1)
        entries.push_back (entry);
    else
        entries.insert (entries.begin() + juce::jlimit (0, (int) entries.size(), index), entry);
    if (notify)
        changed();
}

void ObjectSelection::addAll (ObjectSelection& other, bool notify, bool unique)
{
    // size() purges before counting, so entries that were already dead do not distort the
    // comparison after the loop.
    const auto before = size();
    // getObjects returns a copy, so the loop stays valid when other is this selection; without
    // unique that doubles the list. Each add is silent, leaving one changed() for the end.
    for (auto* object : other.getObjects())
        add (object, false, unique);
    if (notify && size() != before)
        changed();
}

void ObjectSelection::addMapped (ObjectSelection& other, const std::function<Object*(Object*)>& map, bool notify, bool updateOther)
{
    if (updateOther)
        other.update();
    bool mapped = false;
    // The loop runs over a copy of the pointer list because add may grow entries when other is
    // this selection, which would invalidate iterators into it.
    for (auto* entry : std::vector<ObjectWeakPointer*> (other.entries))
    {
        auto* object = entry->get();
        if (object == nullptr)
            continue;
        if (auto* result = map (object))
        {
            mapped = true;
            add (result, false, true);
        }
    }
    if (notify && mapped)
        changed();
}

void ObjectSelection::remove (Object* object, bool notify)
{
    const int index = indexOf (object);
    if (index >= 0)
        removeAt (index, notify);
}

void ObjectSelection::removeAt (int index, bool notify)
{
    update();
    if (index < 0 || index >= (int) entries.size())
        return;
    auto* entry = entries[(size_t) index];
    entries.erase (entries.begin() + index);
    deleteEntry (entry);
    if (notify)
        changed();
}

void ObjectSelection::removeAll (ObjectSelection& other, bool notify)
{
    // For itself the answer is known: everything goes. The general path would call indexOf, and
    // through it update(), on the very list that removeIf is walking.
    if (&other == this)
    {
        clear (notify);
        return;
    }
    // Purging other now lets its own changed() go out before the removal loop starts instead of in
    // the middle of it.
    other.update();
    const int removed = removeIf ([&other] (Object* object) { return object != nullptr && other.indexOf (object) >= 0; });
    if (notify && removed > 0)
        changed();
}

void ObjectSelection::removeInside (ObjectSelection& other, bool strict, bool notify)
{
    // The containers are copied before anything is removed, so other may be this selection. With
    // strict, a group and a layer inside it then reduce to the group alone.
    const auto containers = other.getObjects();
    const int removed = removeIf ([&containers, strict] (Object* object) {
        return object != nullptr && std::any_of (containers.begin(), containers.end(), [object, strict] (Object* container) { return isDescendantOf (object, container, strict); });
    });
    if (notify && removed > 0)
        changed();
}

void ObjectSelection::removeDescendantsOf (Object* object, bool strict, bool notify)
{
    const int removed = removeIf ([object, strict] (Object* selected) { return selected != nullptr && isDescendantOf (selected, object, strict); });
    if (notify && removed > 0)
        changed();
}

// Replaces the contents with silent steps and at most one changed(). Duplicates are kept, since
// add is called without unique, and nulls are skipped: {A, A, null} gives two entries for A.
void ObjectSelection::set (const std::vector<Object*>& objects, bool notify)
{
    if (holdsExactly (objects))
        return;
    clear (false);
    for (auto* object : objects)
        add (object, false, false);
    if (notify)
        changed();
}

void ObjectSelection::setFromSet (const std::set<Object*>& objects, bool notify)
{
    // std::set orders pointers by their value, so the resulting order follows memory addresses and
    // may differ from one run to the next.
    set (std::vector<Object*> (objects.begin(), objects.end()), notify);
}

void ObjectSelection::setReversed (const std::vector<Object*>& objects, bool notify)
{
    set (std::vector<Object*> (objects.rbegin(), objects.rend()), notify);
}

void ObjectSelection::select (Object* object, bool notify)
{
    if (object == nullptr)
    {
        clear (notify);
        return;
    }
    if (holdsExactly ({ object }))
        return;
    clear (false);
    // The notification is left to add, so replacing several objects by one sends a single
    // changed() after the new entry is in place.
    add (object, notify, false);
}

//==============================================================================
Object* ObjectSelection::get (int index)
{
    auto* entry = getEntry (index);
    return entry != nullptr ? entry->get() : nullptr;
}

// The entry stays owned by the selection. The pointer is good only until that entry is removed,
// purged or replaced by a load, so it should not be kept across calls that update the selection.
ObjectWeakPointer* ObjectSelection::getEntry (int index)
{
    update();
    return index >= 0 && index < (int) entries.size() ? entries[(size_t) index] : nullptr;
}

Object* ObjectSelection::first()
{
    update();
    return entries.empty() ? nullptr : entries.front()->get();
}

Object* ObjectSelection::last()
{
    update();
    return entries.empty() ? nullptr : entries.back()->get();
}

// A linear search that returns the first match, so duplicates after it are not seen. A null object
// matches an entry that resolves to nothing, if one is still in the list.
int ObjectSelection::indexOf (Object* object)
{
    update();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i]->get() == object)
            return (int) i;
    return -1;
}

// The result is the first match in selection order, not the nearest ancestor. With {document,
// group} selected and an object inside the group, it is the document.
Object* ObjectSelection::getSelectedAncestorOf (Object* object, bool strict)
{
    for (auto* selected : getObjects())
        if (selected != nullptr && isDescendantOf (object, selected, strict))
            return selected;
    return nullptr;
}

bool ObjectSelection::containsDescendantOf (Object* object, bool strict)
{
    const auto objects = getObjects();
    return std::any_of (objects.begin(), objects.end(), [object, strict] (Object* selected) { return selected != nullptr && isDescendantOf (selected, object, strict); });
}

bool ObjectSelection::anyEditable()
{
    const auto objects = getObjects();
    return std::any_of (objects.begin(), objects.end(), [] (Object* object) { return object != nullptr && object->isEditableIgnoringDependencies(); });
}

bool ObjectSelection::allEditable()
{
    const auto objects = getObjects();
    // An entry that resolves to nothing counts as not editable, so one such entry makes the result
    // false.
    return std::all_of (objects.begin(), objects.end(), [] (Object* object) { return object != nullptr && object->isEditableIgnoringDependencies(); });
}

bool ObjectSelection::allOfClass (Class* cls)
{
    const auto objects = getObjects();
    return std::all_of (objects.begin(), objects.end(), [cls] (Object* object) { return object != nullptr && object->isInstanceOf (cls); });
}

bool ObjectSelection::isSingleOfClass (Class* cls)
{
    update();
    if (entries.size() != 1)
        return false;
    auto* object = entries.front()->get();
    return object != nullptr && object->isInstanceOf (cls);
}

Class* ObjectSelection::getCommonBaseClass()
{
    Class* common = nullptr;
    // The flag tells "nothing looked at yet" from "no common class". Without it, a null result
    // would be taken for the start and replaced by the next object's class.
    bool firstObject = true;
    for (auto* object : getObjects())
    {
        auto* cls = object != nullptr ? object->getClass() : nullptr;
        if (firstObject)
            common = cls;
        else if (common != nullptr && cls != nullptr)
            common = common->findCommonBaseClass (cls);
        else
            common = nullptr;
        firstObject = false;
    }
    return common;
}

bool ObjectSelection::haveSameParent()
{
    const auto objects = getObjects();
    if (objects.empty())
        return true;
    auto* parent = objects.front() != nullptr ? objects.front()->getParent() : nullptr;
    if (parent == nullptr)
        return false;
    return std::all_of (objects.begin(), objects.end(), [parent] (Object* object) { return object != nullptr && object->getParent() == parent; });
}

namespace ObjectSelectionHelpers
{
// Climbs from b, b itself included, until it meets a candidate that is a or contains a. For two
// layers in different groups of one document it tries b, then b's group, then returns the
// document. Since the climb goes upwards, the first hit is the nearest.
Object* commonAncestor (Object* a, Object* b)
{
    // Parent chains, not recursion: documents can be deep.
    for (Object* candidate = b; candidate != nullptr; candidate = candidate->getParent())
        if (isDescendantOf (a, candidate, false))
            return candidate;
    return nullptr;
}
} // namespace ObjectSelectionHelpers

Object* ObjectSelection::getCommonAncestor (std::set<Object*>& parents)
{
    const auto objects = getObjects();
    if (objects.empty())
        return nullptr;
    bool allHaveParents = true;
    // The loop does not stop at an object without a parent: the caller gets every parent found
    // even when the result is null. Parents already in the set are left there.
    for (auto* object : objects)
    {
        auto* parent = object != nullptr ? object->getParent() : nullptr;
        if (parent != nullptr)
            parents.insert (parent);
        allHaveParents = allHaveParents && parent != nullptr;
    }
    if (! allHaveParents)
        return nullptr;
    // The search starts from parents, not from the objects, so a single selected object gives its
    // parent and never itself. For a group and a layer inside it, the parents are the group's
    // parent and the group, and the former is returned.
    Object* common = objects.front()->getParent();
    for (auto* object : objects)
        if ((common = ObjectSelectionHelpers::commonAncestor (common, object->getParent())) == nullptr)
            return nullptr;
    return common;
}

Class* ObjectSelection::getTargetClass() const
{
    auto* cls = getClass();
    auto* target = cls != nullptr ? cls->getClassAttribute ("target", nullptr) : nullptr;
    return target != nullptr ? target : Object::staticMetaClass;
}

juce::String& ObjectSelection::getText (juce::String& out)
{
    const auto objects = getObjects();
    if (objects.empty())
        return out = "<Empty selection>";
    out.clear();
    for (size_t i = 0; i < objects.size(); ++i)
    {
        // The separator is chosen by whether this is the last name. With 3 objects, i = 1 gives ",
        // " and i = 2 gives " and ", as in "A, B and C".
        if (i > 0)
            out << (i + 1 == objects.size() ? " and " : ", ");
        juce::String name;
        if (objects[i] != nullptr)
            getElementFriendlyName (name, objects[i]);
        out << name;
    }
    return out;
}

void ObjectSelection::getTextLines (juce::StringArray& out)
{
    const auto objects = getObjects();
    // Up to three objects share one line even when their classes differ; grouping starts at the
    // fourth.
    if (objects.size() <= 3)
    {
        juce::String text;
        out.add (getText (text));
        return;
    }

    // A vector rather than a map keeps the groups in the order in which their classes first
    // appear. Classes are compared exactly, so a derived class gets a line of its own. Four
    // objects of one class and two of another give a count line, then a line with two names.
    std::vector<std::pair<Class*, std::vector<Object*>>> groups;
    for (auto* object : objects)
    {
        auto* cls = object != nullptr ? object->getClass() : nullptr;
        auto group = std::find_if (groups.begin(), groups.end(), [cls] (const auto& g) { return g.first == cls; });
        if (group == groups.end())
            groups.push_back ({ cls, { object } });
        else
            group->second.push_back (object);
    }

    for (auto& [cls, members] : groups)
    {
        if (members.size() > 3)
        {
            out.add (juce::String ((int) members.size()) + " " + (cls != nullptr ? cls->getFriendlyName() : juce::String()) + "s");
            continue;
        }
        // A selection of this one's class names the objects as this one would.
        auto* ownClass = getClass();
        // The class may create nothing or something that is no selection. The latter is destroyed
        // and a plain ObjectSelection is used, which needs reference counting enabled before the
        // reference taken below.
        auto* created = ownClass != nullptr ? ownClass->createObject (nullptr) : nullptr;
        auto* group = dynamic_cast<ObjectSelection*> (created);
        if (group == nullptr)
        {
            if (created != nullptr)
                created->destroy();
            group = new ObjectSelection();
            group->enableReferenceCounting();
        }
        group->addReference();
        group->set (members, true);
        juce::String text;
        out.add (group->getText (text));
        group->releaseReference();
    }
}

// Most reading methods work on this copy, so they are not disturbed if the selection changes
// meanwhile. It has one element per entry, in order, and is null where an entry resolves to
// nothing, which can remain when purging is disabled. Callers therefore have to test each element.
std::vector<Object*> ObjectSelection::getObjects()
{
    update();
    std::vector<Object*> objects;
    objects.reserve (entries.size());
    for (auto* entry : entries)
        objects.push_back (entry->get());
    return objects;
}

//==============================================================================
void ObjectSelection::update()
{
    // A pending trigger is delivered now rather than later, so the reader sees the purged list. If
    // that already ran the purge, childChanged has set purged and the step below is skipped.
    if (purgeTrigger.isPending())
        purgeTrigger.flush (true);
    if (! purged)
    {
        // The purge may send changed(), and a listener reading the selection then comes back here
        // with purged still false. That ends at once, because the dead entries are already out of
        // the list.
        purgeDeadEntries();
        purged = true;
    }
}

void ObjectSelection::purgeDeadEntries()
{
    if (! purgeEnabled || entries.empty())
        return;
    int removed = 0;
    for (size_t i = entries.size(); i-- > 0;)
    {
        if (! entries[i]->isSet())
        {
            auto* entry = entries[i];
            entries.erase (entries.begin() + (std::ptrdiff_t) i);
            deleteEntry (entry);
            ++removed;
        }
    }
    // Sent after the loop, never inside it: a listener may read or alter the selection, which
    // would upset the indexes.
    if (removed > 0)
        changed();
}

// Both getText and getTextLines take names from here, so one override changes all descriptions.
// The caller has already ruled out null.
juce::String& ObjectSelection::getElementFriendlyName (juce::String& out, Object* object)
{
    return out = object->getFriendlyName();
}

int ObjectSelection::size() const
{
    // Despite being const, this can delete dead entries and send changed(). The same holds for the
    // other const methods that go through getObjects.
    const_cast<ObjectSelection*> (this)->update();
    return (int) entries.size();
}

void ObjectSelection::clear (bool notify)
{
    if (entries.empty())
        return;
    // The list is emptied before the entries are deleted, so code reached during deletion finds an
    // empty selection rather than pointers to deleted entries.
    auto removed = std::move (entries);
    entries.clear();
    for (auto* entry : removed)
        deleteEntry (entry);
    if (notify)
        changed();
}

void ObjectSelection::copyTo (Object& destination) const
{
    auto* other = dynamic_cast<ObjectSelection*> (&destination);
    // Equal contents end the copy here, before the class is passed on, and destination sends no
    // changed().
    if (other == nullptr || other == this || equals (*other))
        return;
    propagateClassTo (*other);
    other->clear (false);
    for (auto* object : const_cast<ObjectSelection*> (this)->getObjects())
        other->add (object, false, false);
    other->changed();
}

bool ObjectSelection::equals (const Object& other) const
{
    if (&other == this)
        return true;
    auto* selection = dynamic_cast<const ObjectSelection*> (&other);
    if (selection == nullptr)
        return false;
    // Compares identity, order and count, not contents: two different objects with equal values
    // make the selections unequal. The class of the selection plays no part.
    return const_cast<ObjectSelection*> (this)->getObjects() == const_cast<ObjectSelection*> (selection)->getObjects();
}

bool ObjectSelection::equalsFiltered (const Object& other, ObjectPredicate& predicate) const
{
    // When the predicate accepts both selections they count as equal without a look at their
    // objects.
    if (predicate.evaluate (this) && predicate.evaluate (&other))
        return true;
    auto* selection = dynamic_cast<const ObjectSelection*> (&other);
    if (selection == nullptr)
        return false;
    const auto mine = const_cast<ObjectSelection*> (this)->getObjects();
    const auto theirs = const_cast<ObjectSelection*> (selection)->getObjects();
    if (mine.size() != theirs.size())
        return false;
    for (size_t i = 0; i < mine.size(); ++i)
    {
        if (mine[i] == theirs[i])
            continue;
        // Unlike equals, different objects at the same position may still match if their own
        // filtered comparison says so. A null matches only another null, which the pointer test
        // above has handled.
        if (mine[i] == nullptr || theirs[i] == nullptr || ! mine[i]->equalsFiltered (*theirs[i], predicate))
            return false;
    }
    return true;
}

juce::String ObjectSelection::toString() const
{
    juce::String text ("{");
    bool firstObject = true;
    for (auto* object : const_cast<ObjectSelection*> (this)->getObjects())
    {
        if (! firstObject)
            text << ", ";
        firstObject = false;
        text << (object != nullptr ? object->toString() : juce::String ("nil"));
    }
    return text + "}";
}

void ObjectSelection::save (ObjectExporter& exporter) const
{
    // This is an upper bound, since entries without an address are skipped below. The list is read
    // directly, without update(), so saving neither purges nor notifies.
    exporter.reserveVariables ((int) entries.size());
    for (auto* entry : entries)
    {
        // An object in no space (or without an identified ancestor) has no name a reader could find.
        if (entry->hasEmptyAddress())
            continue;
        ObjectExporter::VariableScope scope (exporter, {});
        entry->save (exporter);
    }
}

bool ObjectSelection::load (ObjectImporter& importer)
{
    bool result = true;
    // Entries are read into a separate list, so the present selection stays whole until the two
    // have been compared. An unreadable one is dropped without stopping the rest: if the second of
    // three fails, two are kept and the result is false.
    std::vector<ObjectWeakPointer*> loaded;
    const int count = importer.getNumVariables();
    loaded.reserve ((size_t) count);
    for (int i = 0; i < count; ++i)
    {
        ObjectImporter::VariableScope scope (importer, i);
        auto* entry = createEntry (nullptr);
        if (importer.loadObject (*entry))
        {
            loaded.push_back (entry);
        }
        else
        {
            deleteEntry (entry);
            result = false;
        }
    }

    // Equal sizes are required first, which also keeps entries[i] in range in the loop.
    bool same = loaded.size() == entries.size();
    for (size_t i = 0; same && i < loaded.size(); ++i)
    {
        // Entries that do not resolve yet (their objects are still to be loaded) compare by address.
        auto* target = loaded[i]->get();
        same = target == entries[i]->get() && (target != nullptr || loaded[i]->equals (*entries[i]));
    }

    if (same)
    {
        for (auto* entry : loaded)
            deleteEntry (entry);
        return result;
    }

    // After the swap loaded holds the former entries, which are then deleted.
    std::swap (entries, loaded);
    for (auto* entry : loaded)
        deleteEntry (entry);
    // Loaded entries have not been checked for dead ones, so the next reading operation must do
    // it.
    purged = false;
    changed();
    return result;
}

void ObjectSelection::childChanged (Object* child, Object* origin)
{
    if (child == &purgeTrigger)
    {
        // The trigger's delivery is handled entirely here and not passed to the base class. A
        // listener hears of it only through the changed() that the purge sends when something was
        // removed.
        if (purgeEnabled)
            purgeDeadEntries();
        purged = true;
        return;
    }
    if (auto* entry = dynamicCast<ObjectWeakPointer> (child); entry != nullptr && ! entry->isSet())
    {
        // The dead entry is only noted, not deleted, because it is the object whose change is
        // being reported. Deferring also gathers several deaths into one purge, and clearing
        // purged makes a reader that comes before the trigger do the work itself.
        purged = false;
        purgeTrigger.trig();
        return;
    }
    Container::childChanged (child, origin);
}

void ObjectSelection::initializeVariables()
{
    Container::initializeVariables();
    // Entries created while the selection was in no space received a null one, so they get the
    // current space here, after the base class has done its part.
    for (auto* entry : entries)
        entry->setSpaceField (getSpace());
}

void ObjectSelection::deinitializeVariables()
{
    // Entries must not keep a space the selection is leaving: it may be destroyed first.
    for (auto* entry : entries)
        entry->setSpaceField (nullptr);
    Container::deinitializeVariables();
}

} // namespace qel
