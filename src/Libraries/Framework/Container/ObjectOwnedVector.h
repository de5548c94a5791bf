// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/Container.h"
#include "Libraries/Framework/Object/ClassRegistry.h"

#include <vector>

namespace qel
{
/** The property through which an object owns an ordered list of children of one element class
    (or of its subclasses). Each element holds one counted reference of the vector and has the
    vector as parent.

    @code
    qel::OwnedVector<LayerModifier> modifiers;          // class OwnedVector(LayerModifier)
    modifiers.append (new Blur(), true);
    modifiers.insert (0, new Tint(), true, true);      // renamed to a name no element uses
    @endcode
*/
class ObjectOwnedVector : public Container
{
    QEL_OBJECT (ObjectOwnedVector, Container)
    QEL_ANCESTRAL_CLASS (ObjectOwnedVector, ancestralOwnedVector)

public:
    /** Declares target = Object. */
    static void declareAttributes (DeclarationContext& c);

    /** An empty vector; its class is found when first asked. */
    ObjectOwnedVector() noexcept = default;
    /** Releases every element without notification. */
    ~ObjectOwnedVector() override;

    //==============================================================================
    /** Inserts element at index (index == size appends). Nothing for a null element or an index
        past the end. With uniqueName, the element's naming text is first made unique. */
    void insert (int index, Object* element, bool notify, bool uniqueName = false);
    /** Appends element, without renaming. */
    void append (Object* element, bool notify);
    /** Removes the element at index (which must exist); it is deleted when unused. */
    void removeAt (int index, bool notify);
    /** Removes element when present; false when it is not. */
    bool remove (Object* element, bool notify);
    /** Removes the first element; the vector must not be empty. */
    void removeFirst (bool notify);
    /** Removes the last element; nothing when empty. */
    void removeLast (bool notify);
    /** Moves the element at from to position to (counted after its removal). */
    void move (int from, int to, bool notify);
    /** Grows with new instances of the element class or shrinks. False, with an error on the
        calling thread's context and nothing added, when the element class cannot be instantiated. */
    bool resize (int count, bool notify);
    /** Ensures room for count elements. */
    void reserve (int count);
    /** Makes the vector hold exactly these objects, in this order. */
    void assign (const std::vector<Object*>& objects, bool notify);
    /** Makes the vector hold the elements of other. */
    void assign (const ObjectOwnedVector& other, bool notify);

    /** Index of element (pointer identity), or -1. */
    int indexOf (const Object* element) const;
    /** Whether element is held. */
    bool contains (const Object* element) const { return indexOf (element) >= 0; }
    /** Index of the first element the predicate accepts, or -1. */
    int findIndexIf (ObjectPredicate& predicate) const;
    /** The first element whose naming text equals name, or null. */
    Object* findByName (const juce::String& name) const;
    /** name, or a numbered variant of it that no element uses; the last candidate tried when
        every number up to 9999 is taken (see isUniqueName). */
    juce::String makeUniqueName (const juce::String& name) const;
    /** Whether no element's naming text equals name. */
    bool isUniqueName (const juce::String& name) const { return findByName (name) == nullptr; }
    /** Whether the vector holds exactly these objects in this order. */
    bool hasElements (const std::vector<Object*>& objects) const;
    /** The class attribute target of the vector's class (the root class when absent); cached. */
    Class* getElementClass() const;
    /** The "canUserRemoveObject" attribute of the signature in the parent, else of the class; true by default. */
    bool canUserRemoveObject() const;

    /** Element index (no bounds check). */
    Object* getElement (int index) const noexcept { return elements[(size_t) index]; }
    /** The elements. */
    const std::vector<Object*>& getElements() const noexcept { return elements; }

    /** The object whose text names element: its "label", else its "name", else itself when it is
        a string, else its "friendlyName"; null when it has none. */
    static Object* findNamingObject (const Object* element);

    //==============================================================================
    /** The vector's friendly name without a final "s", a space and index + 1. */
    virtual juce::String& getElementLabel (juce::String& out, int index) const;
    /** Called before an element leaves; nothing here. */
    virtual void aboutToRemove (int index, bool notify);

    int size() const override { return (int) elements.size(); }
    void clear (bool notify) override;
    void setClass (Class* cls) override;
    /** Copies element values into elements of the same class, clones the others. */
    void copyTo (Object& destination) const override;
    /** Same count, and element by element the same class and equal values. */
    bool equals (const Object& other) const override;
    bool equalsFiltered (const Object& other, ObjectPredicate& predicate) const override;
    /** "[" + element texts joined by ", " + "]", abbreviated beyond 32 elements. */
    juce::String toString() const override;
    /** One unnamed entry per element, written as an object pointer. */
    void save (ObjectExporter& exporter) const override;
    /** Reads the list, re-using elements named by UID; bad entries are reported and skipped. */
    bool load (ObjectImporter& importer) override;
    void initializeVariables() override;
    void deinitializeVariables() override;
    void beginDestruction() override;

protected:
    /** A vector of the given class. */
    explicit ObjectOwnedVector (Class* cls) noexcept
        : Container (cls) {}

    std::vector<Object*> elements;
    mutable Class* elementClassCache = nullptr;
};

/** A typed owned vector: its class is OwnedVector(T), or the registered class of a named subclass. */
template <class T>
class OwnedVector : public ObjectOwnedVector
{
public:
    /** An empty vector. */
    OwnedVector() noexcept = default;
    ~OwnedVector() override = default;

    /** Element index, typed. */
    T* operator[] (int index) const noexcept { return static_cast<T*> (getElement (index)); }
    /** Element index, typed. */
    T* get (int index) const noexcept { return static_cast<T*> (getElement (index)); }
    /** Appends a typed element. */
    void append (T* element, bool notify) { ObjectOwnedVector::append (element, notify); }
    /** Inserts a typed element. */
    void insert (int index, T* element, bool notify, bool uniqueName = false) { ObjectOwnedVector::insert (index, element, notify, uniqueName); }

    /** The class's name, or "<InvalidClass>" when no class can be found. */
    juce::String getClassName() const override
    {
        auto* cls = getClass();
        return cls != nullptr ? cls->getName() : juce::String ("<InvalidClass>");
    }
    /** The class registered for the C++ type, else OwnedVector(T). */
    Class* findOwnClass() const override
    {
        if (auto* cls = findClassFromTypeInfo())
            return cls;
        return findTemplateClass ("OwnedVector", classOf<T>());
    }

protected:
    /** A vector of the given class. */
    explicit OwnedVector (Class* cls) noexcept
        : ObjectOwnedVector (cls) {}
};

} // namespace qel
