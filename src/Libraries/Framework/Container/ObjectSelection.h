// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/Container.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Value/AsyncTrigger.h"

#include <functional>
#include <set>
#include <vector>

namespace qel
{
class ObjectWeakPointer;

/** An ordered list of references to objects that live elsewhere: what an editor has selected,
    the files a task works on.

    Each entry is a weak pointer owned by the selection. The selection never keeps its objects
    alive: when a selected object is deleted or leaves its space, its entry dies and the selection
    drops it, with one changed() for all entries that died together, at the next reading
    operation or when the service delivers its purge trigger.

    @code
    qel::Selection<Layer> selected;          // class Selection(Layer)
    selected.set ({ layerA, layerB }, true);
    juce::String text;
    selected.getText (text);                 // "Layer A and Layer B"
    @endcode
*/
class ObjectSelection : public Container
{
    QEL_OBJECT (ObjectSelection, Container)

public:
    /** Declares heightWhenUsedInParameterRow = 70. */
    static void declareAttributes (DeclarationContext& c);

    /** An empty selection; its class is found when first asked. */
    ObjectSelection();
    /** Deletes the entries without notification. */
    ~ObjectSelection() override;

    //==============================================================================
    // Changing the selection

    /** Adds object at index (-1 appends; other indexes are clamped to the entries). With unique,
        nothing happens when object is already selected. Nothing for null. */
    void add (Object* object, bool notify, bool unique, int index = -1);
    /** Adds every selected object of other at the end; one changed() when asked and the count changed. */
    void addAll (ObjectSelection& other, bool notify, bool unique);
    /** Adds what map gives for each selected object of other, leaving out null and objects
        already selected; one changed() when asked and map gave an object at least once. */
    void addMapped (ObjectSelection& other, const std::function<Object*(Object*)>& map, bool notify, bool updateOther);
    /** Removes the first entry selecting object; nothing when there is none. */
    void remove (Object* object, bool notify);
    /** Removes the entry at index; nothing when the index is out of range. */
    void removeAt (int index, bool notify);
    /** Removes every entry whose object other selects. */
    void removeAll (ObjectSelection& other, bool notify);
    /** Removes every entry whose object is one of other's objects or lies inside one (strict:
        only inside one). */
    void removeInside (ObjectSelection& other, bool strict, bool notify);
    /** Removes every entry whose object lies inside object, or is object unless strict. */
    void removeDescendantsOf (Object* object, bool strict, bool notify);
    /** Selects exactly these objects in this order; nothing when that is already the selection. */
    void set (const std::vector<Object*>& objects, bool notify);
    /** set, in the set's order. */
    void setFromSet (const std::set<Object*>& objects, bool notify);
    /** set, with the list taken from its last object to its first. */
    void setReversed (const std::vector<Object*>& objects, bool notify);
    /** Selects object alone, unless it already is the only selected object. */
    void select (Object* object, bool notify);

    //==============================================================================
    // Reading the selection (each brings the selection up to date first)

    /** The selected object at index; null when the index is out of range or the entry is dead. */
    Object* get (int index);
    /** The entry at index; null when the index is out of range. */
    ObjectWeakPointer* getEntry (int index);
    /** The first selected object, or null. */
    Object* first();
    /** The last selected object, or null. */
    Object* last();
    /** Index of the first entry selecting object, or -1. */
    int indexOf (Object* object);
    /** Whether object is selected. */
    bool contains (Object* object) { return indexOf (object) >= 0; }
    /** The first selected object that is object or an ancestor of it (strict: an ancestor only), or null. */
    Object* getSelectedAncestorOf (Object* object, bool strict);
    /** Whether getSelectedAncestorOf finds one. */
    bool containsAncestorOf (Object* object, bool strict) { return getSelectedAncestorOf (object, strict) != nullptr; }
    /** Whether a selected object is object or lies inside it (strict: lies inside it). */
    bool containsDescendantOf (Object* object, bool strict);
    /** Whether some selected object is editable. */
    bool anyEditable();
    /** Whether every selected object is editable (true when empty). */
    bool allEditable();
    /** Whether every selected object's class inherits from cls (true when empty). */
    bool allOfClass (Class* cls);
    /** Whether exactly one object is selected and its class inherits from cls. */
    bool isSingleOfClass (Class* cls);
    /** The most derived class every selected object inherits from; null when empty. */
    Class* getCommonBaseClass();
    /** Whether every selected object has the first one's parent (true when empty, false when
        the first has none). */
    bool haveSameParent();
    /** Adds the selected objects' parents to parents and returns their nearest common ancestor,
        or null. */
    Object* getCommonAncestor (std::set<Object*>& parents);
    /** The class attribute target of the selection's class; the root class when absent. */
    Class* getTargetClass() const;
    /** "<Empty selection>", one name, or the names joined by ", " with " and " before the last. */
    juce::String& getText (juce::String& out);
    /** Appends getText for up to 3 objects; beyond, one line per class of selected object: the
        count and the class's plural friendly name when more than 3, else their getText. */
    void getTextLines (juce::StringArray& out);
    /** The selected objects, in order. */
    std::vector<Object*> getObjects();

    /** Purges a pending deferred purge, then dead entries when not marked purged. */
    void update();
    /** Removes the entries that resolve to nothing (when purging is enabled); one changed() when any went. */
    void purgeDeadEntries();
    /** Whether dead entries are removed (true by default). */
    void setPurgeEnabled (bool enabled) noexcept { purgeEnabled = enabled; }
    /** The deferred purge signal. */
    AsyncTrigger& getPurgeTrigger() noexcept { return purgeTrigger; }

    //==============================================================================
    /** The text that names a selected object in descriptions: its friendly name. */
    virtual juce::String& getElementFriendlyName (juce::String& out, Object* object);

    int size() const override;
    void clear (bool notify) override;
    /** Clears destination and selects this selection's objects in it. */
    void copyTo (Object& destination) const override;
    /** Same number of entries selecting the very same objects in the same order. */
    bool equals (const Object& other) const override;
    bool equalsFiltered (const Object& other, ObjectPredicate& predicate) const override;
    /** "{" + the selected objects' texts joined by ", " + "}". */
    juce::String toString() const override;
    /** One unnamed weak pointer per entry whose target has an address. */
    void save (ObjectExporter& exporter) const override;
    /** Reads the entries; unreadable ones are reported and dropped. Unchanged selections send nothing. */
    bool load (ObjectImporter& importer) override;
    void childChanged (Object* child, Object* origin) override;
    void initializeVariables() override;
    void deinitializeVariables() override;

protected:
    /** A selection of the given class. */
    explicit ObjectSelection (Class* cls);

private:
    std::vector<ObjectWeakPointer*> entries;
    bool purgeEnabled = true;
    bool purged = false;
    AsyncTrigger purgeTrigger;

    ObjectWeakPointer* createEntry (Object* target);
    void deleteEntry (ObjectWeakPointer* entry);
    bool holdsExactly (const std::vector<Object*>& objects);
    template <class Predicate>
    int removeIf (Predicate&& predicate);
};

/** A typed selection: its class is Selection(T), or the registered class of a named subclass. */
template <class T>
class Selection : public ObjectSelection
{
public:
    /** An empty selection. */
    Selection() = default;
    ~Selection() override = default;

    /** The selected object at index when it is a T; null otherwise or when out of range. */
    T* get (int index) { return dynamicCast<T> (ObjectSelection::get (index)); }

    /** The class's name, or "<InvalidClass>" when no class can be found. */
    juce::String getClassName() const override
    {
        auto* cls = getClass();
        return cls != nullptr ? cls->getName() : juce::String ("<InvalidClass>");
    }
    /** The class registered for the C++ type, else Selection(T). */
    Class* findOwnClass() const override
    {
        if (auto* cls = findClassFromTypeInfo())
            return cls;
        return findTemplateClass ("Selection", classOf<T>());
    }

protected:
    /** A selection of the given class. */
    explicit Selection (Class* cls)
        : ObjectSelection (cls) {}
};

} // namespace qel
