// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectMap.h"
#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Variable/DynamicVariableVector.h"
#include "Libraries/VimorSDK/Element/Element.h"

#include <cstdint>
#include <vector>

namespace vimor
{
class DefaultElementVisitor;
class Updatable;

/**
    The properties of an element that hold its child elements, in declaration order, each with
    its kind, and the element's variables that need work every frame. Built once per element, on
    first use; it refers to the properties, not to the children, so every traversal reads the
    current contents of the containers (an element appended to a vector is visited by the next
    traversal).

    Every tree traversal of elements runs over it: loading, activation, the per-frame update,
    content versions, editability, rebinding and visiting.

    @code
    element.getChildIndex().forEachChild ([] (vimor::Element& child) { ... });
    @endcode
*/
class ElementChildIndex
{
public:
    /** What a property holds. */
    enum Kind : std::uint8_t
    {
        elementVariable = 0, ///< the property is an element
        ownedPointer = 1,    ///< an owned pointer whose declared target class is an element class
        ownedVector = 2,     ///< an owned vector whose element class is an element class
        elementMap = 3,      ///< a map whose value class is an element class
        dynamicVariables = 4 ///< a dynamic-variable vector: its variables' element values
    };

    /** Masks of kinds for forEachChild. */
    enum KindMask : unsigned
    {
        allKinds = 0x1f,
        /** The kinds whose children are visited and counted in content versions: no maps. */
        withoutMaps = allKinds & ~(1u << elementMap),
        /** The kinds whose children visitors see: elements, pointers and vectors. */
        visitedKinds = (1u << elementVariable) | (1u << ownedPointer) | (1u << ownedVector)
    };

    /** One child-holding property. */
    struct Entry
    {
        qel::Object* property;
        Kind kind;
    };

    /** Indexes element's variables declared below Element. */
    explicit ElementChildIndex (Element& element);

    /** The child-holding properties, in declaration order. */
    const std::vector<Entry>& getEntries() const noexcept { return entries; }
    /** The variables updated every frame, in declaration order. */
    const std::vector<Updatable*>& getUpdatables() const noexcept { return updatables; }

    /** The element a dynamic variable holds: its value's target when the value is an owned
        pointer, else the target of the player of a standalone-playable transport value; null. */
    Element* findDynamicVariableChild (qel::DynamicVariable& variable) const;

    /** Calls visit (Element&) for every child element of the entries whose kind is in kinds, in
        index order: the element variable; the pointer's target when set; the vector's elements
        in order; the map's values; the dynamic variables' elements. */
    template <class Visit>
    void forEachChild (Visit&& visit, unsigned kinds = allKinds) const;

    /** Calls update on the updatable variables, then on each dynamic variable's updatable value.
        Inline: asked by every update of every element, most of which have nothing to update. */
    void updateUpdatables() const
    {
        if (! updatables.empty() || hasDynamicVariables)
            updateUpdatablesSlow();
    }
    /** Whether there is nothing to traverse nor to update. */
    bool isEmpty() const noexcept { return entries.empty() && updatables.empty(); }
    /** False when object lies outside the addresses of every entry's property, so that it is
        none of them (one test for most change notifications, whose origin is a value). */
    bool mayBeProperty (const qel::Object* object) const noexcept
    {
        const auto address = reinterpret_cast<std::uintptr_t> (object);
        return address >= lowestProperty && address <= highestProperty;
    }

    /** The kind a property of class cls has, or -1 when it holds no elements. */
    static int classify (qel::Class* cls);

private:
    std::vector<Entry> entries;
    std::vector<Updatable*> updatables;
    qel::Class* standaloneTransportClass = nullptr;
    // The lowest and highest addresses of the entries' properties (an empty range without any).
    std::uintptr_t lowestProperty = UINTPTR_MAX, highestProperty = 0;

    static Element* asElement (qel::Object* object) noexcept;
    void updateUpdatablesSlow() const;

    /** A child that its property's declared class guarantees to be an element. */
    static Element& asChild (qel::Object& object) noexcept
    {
        jassert (qel::isKindOf<Element> (&object)); // containers hold objects of their element class
        return static_cast<Element&> (object);
    }

    bool hasDynamicVariables = false;
};

/** Binds element's children to its engine and brings their loading in line, recursively, without
    preloading; used when a baked proxy comes or goes and when content is replaced. */
void rebindChildren (Element& element);

/** The children of element that a visitor sees (elements, pointers and vectors, not maps nor
    dynamic variables), each accepted when the visitor visits inactive elements or the child is
    active. */
void acceptChildren (Element& element, DefaultElementVisitor& visitor);

//==============================================================================
template <class Visit>
void ElementChildIndex::forEachChild (Visit&& visit, unsigned kinds) const
{
    for (const auto& entry : entries)
    {
        // Every update passes here with all kinds: the test then folds away.
        if (kinds != allKinds && (kinds & (1u << entry.kind)) == 0)
            continue;
        switch (entry.kind)
        {
            case elementVariable:
                visit (asChild (*entry.property));
                break;
            case ownedPointer:
                if (auto* target = static_cast<qel::ObjectOwnedPointer*> (entry.property)->get())
                    visit (asChild (*target));
                break;
            case ownedVector:
            {
                // Read the size at every step: a visit may add or remove elements.
                auto* vector = static_cast<qel::ObjectOwnedVector*> (entry.property);
                for (int i = 0; i < vector->size(); ++i)
                    visit (asChild (*vector->getElement (i)));
                break;
            }
            case elementMap:
            {
                auto* map = static_cast<qel::ObjectMap*> (entry.property);
                if (map->size() == 0)
                    break;
                std::vector<qel::Object*> values;
                values.reserve ((size_t) map->size());
                for (const auto& [key, value] : map->getEntries())
                    values.push_back (value);
                for (auto* value : values)
                    visit (asChild (*value));
                break;
            }
            case dynamicVariables:
            {
                auto* vector = static_cast<qel::DynamicVariableVector*> (entry.property);
                for (int i = 0; i < vector->size(); ++i)
                    if (auto* variable = vector->get (i))
                        if (auto* child = findDynamicVariableChild (*variable))
                            visit (*child);
                break;
            }
        }
    }
}

} // namespace vimor
