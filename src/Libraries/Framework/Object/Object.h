// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/QelForward.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

/** Declares the framework identity of an object class. Put it first in the class body:

    @code
    class Blur : public qel::Object
    {
        QEL_OBJECT (Blur, qel::Object)
    public:
        qel::Real radius;
        static void declareVariables (qel::DeclarationContext& c);
    };
    @endcode

    Registering a class that lacks it (qel::declareClass<T>, qel::classOf<T>) fails to compile.
    Instances find their class through the meta-class their library declared for the type (under
    whatever name), else by their type name.
*/
#define QEL_OBJECT(Type, Base)                                                       \
public:                                                                              \
    using ThisClass = Type;                                                          \
    using BaseClass = Base;                                                          \
    static inline ::qel::Class* staticMetaClass = nullptr;                           \
    ::qel::Class* findOwnClass() const override                                      \
    {                                                                                \
        return staticMetaClass != nullptr ? staticMetaClass : findClassByTypeName(); \
    }                                                                                \
                                                                                     \
private:

namespace qel
{
class ViewList;

/** Root of every framework object.

    An object has an identity inside an object space, a meta-class holding its schema, an owner
    (its parent), is either owned by that parent or reference counted, counts its changes, and
    tells its views when it changes. Its variables are member objects declared by its meta-class.

    Threads: an object is used by one thread at a time, the thread of the service that owns its
    object space (before it joins a space, the thread that made it); its reference count, flags
    and views are not locked. Other threads reach it through messages.

    @see Class, View
*/
class Object
{
public:
    using ThisClass = Object;
    using BaseClass = Object;
    /** The meta-class of Object itself, set by the core library. */
    static inline Class* staticMetaClass = nullptr;

    /** Declares class attributes; classes declare theirs in a static function of this name. */
    static void declareAttributes (DeclarationContext&) {}
    /** Declares variables; classes declare theirs in a static function of this name. */
    static void declareVariables (DeclarationContext&) {}

    /** Stamped into uid when the destructor has run. */
    static constexpr std::uint64_t deletedUidStamp = 0xDDDDDDDDDDDDDDDDull;
    /** Reference counter value of an object owned by its parent. */
    static constexpr std::int64_t ownedMarker = 0xA0A0A0A0ll;

    /** Bits of the flags word. */
    enum Flag : std::uint32_t
    {
        flagInitialized = 0x1,
        flagDestroying = 0x2,
        flagNotifying = 0x4,
        flagPropagateChildrenChanges = 0x8,
        flagVisited = 0x10,
        flagPrototype = 0x20,
        flagPrototypeTree = 0x40
    };

    /** A new owned, unregistered, uninitialised object without class. */
    Object() noexcept = default;
    /** A new object whose class is already known. */
    explicit Object (Class* cls) noexcept : metaClass (cls) {}
    Object (const Object&) = delete;
    Object& operator= (const Object&) = delete;

    //==============================================================================
    // Virtual operations, in slot order.

    /** Reports deletion inside a notification, tells the views, resets weak pointers. */
    virtual ~Object();
    /** The class's name; without a class, the reduced language-level type name. */
    virtual juce::String getClassName() const;
    /** Looks the class up by getClassName in the class registry. */
    virtual Class* findOwnClass() const;
    /** Stores the class, unless a non-null class is one the current class already inherits from. */
    virtual void setClass (Class* cls);
    /** Copies this object's value into target (of this class or a derived one). */
    virtual void copyTo (Object& target) const;
    /** True when target has this class, a converter exists, or target can convert from this. */
    virtual bool canConvertTo (const Object& target) const;
    /** Value equality, variable by variable. */
    virtual bool equals (const Object& other) const;
    /** Equality where objects the predicate accepts count as equal. */
    virtual bool equalsFiltered (const Object& other, ObjectPredicate& predicate) const;
    /** Short text form, for example Point(1, 2). */
    virtual juce::String toString() const;
    /** Display name: the variable's name in its parent, a name or label variable, or the class's. */
    virtual juce::String getFriendlyName() const;
    /** Writes the version and every variable into the exporter. Nothing without class. */
    virtual void save (ObjectExporter& exporter) const;
    /** Reads the importer's current State into the variables. False on errors, which it reports. */
    virtual bool load (ObjectImporter& importer);
    /** Writes variable index through the exporter's writeVariable. */
    virtual void saveVariable (ObjectExporter& exporter, int index) const;
    /** Loads the named variable; an unknown name is a warning and gives true. */
    virtual bool loadVariable (ObjectImporter& importer, const juce::String& name);
    /** The signature of the variable that is this very object, null when none. */
    virtual VariableSignature* findVariableSignatureOf (const Object* variable) const;
    /** The class's signature at index (no bounds check). */
    virtual VariableSignature* getVariableSignature (int index) const;
    /** The first variable whose signature has that name, null when none. */
    virtual Object* getVariableByName (const juce::String& name) const;
    /** Number of scalar components of a compound value; 0 here. */
    virtual int getNumComponents() const;
    /** Component variable of a compound value; null here. */
    virtual Object* getComponent (int index) const;
    /** Called on each ancestor reached by a change of origin; child is the ancestor's own child. */
    virtual void childChanged (Object* child, Object* origin);
    /** Tells every attachable view except the pointer's own that a weak pointer to this changed. */
    virtual void notifyWeakPointerChanged (ObjectWeakPointerBase* pointer);
    /** Passes an event object to every view's objectEvent. */
    virtual void notifyViews (Object* event);
    /** Ends a counted object: unregisters and deletes it. */
    virtual void destroy();
    /** Same class: copyTo; otherwise target's convertFrom. */
    virtual void convertTo (Object& target) const;
    /** Whether this object can take its value from source; false here. */
    virtual bool canConvertFrom (const Object& source) const;
    /** Takes the value of source; nothing here. */
    virtual void convertFrom (const Object& source);
    /** Initialises every variable into this object's space, with this as parent. */
    virtual void initializeVariables();
    /** Deinitialises every variable. */
    virtual void deinitializeVariables();
    /** Marks this object and its variables as being destroyed. */
    virtual void beginDestruction();
    /** A variable is editable when this object is. */
    virtual bool isVariableEditable (Object* variable, VariableDependenciesDeclarator& declarator) const;
    /** The variable's "visible" attribute, true by default. */
    virtual bool isVariableVisible (Object* variable, VariableDependenciesDeclarator& declarator) const;
    /** Called first by changed() on the changed object itself. */
    virtual void onChanged();
    /** True for compound values that transactions record as one value. */
    virtual bool recordsChangesAsWhole() const;

    //==============================================================================
    // Identity and class

    /** The meta-class, found through findOwnClass on first use and cached. Null when none is found. */
    Class* getClass() const { return metaClass != nullptr ? metaClass : findAndKeepOwnClass(); }
    /** The class pointer as stored, without lookup. */
    Class* getStoredClass() const noexcept { return metaClass; }
    /** The class when stored, else the registry class named by the reduced type name when that
        name is a plain class name; null otherwise. */
    Class* findClassFromTypeInfo() const;
    /** Gives other this object's class when this has one and other has none. */
    void propagateClassTo (Object& other) const;
    /** Sets the class of this prototype object and, variable by variable, of its tree. */
    void setClassRecursively (Class* cls);
    /** The friendly name of the object's class. */
    juce::String getClassFriendlyName() const;
    /** Whether the object's class inherits from cls. */
    bool isInstanceOf (const Class* cls) const;
    /** A new counted instance of this object's class under parent, holding a copy of this value;
        null when the class is abstract or unknown. */
    Object* clone (Object* parent) const;

    /** Identifier in the object space; 0 when none. */
    std::uint64_t getUid() const noexcept { return uid; }
    /** Stores the identifier (object spaces and importers). */
    void setUid (std::uint64_t newUid) noexcept { uid = newUid; }
    /** The object space the object is registered in, or null. */
    ObjectSpace* getSpace() const noexcept { return space; }
    /** Stores the space without registering the object or initialising it: helper objects (a
        selection's entries) then resolve addresses in their owner's space without belonging to it. */
    void setSpaceField (ObjectSpace* newSpace) noexcept { space = newSpace; }

    //==============================================================================
    // Ownership and reference counting

    /** The owner: the object of which this is a variable, an owning pointer or container, or a meta-class. */
    Object* getParent() const noexcept { return parent; }
    /** Stores the parent, without notification. */
    void setParent (Object* newParent) noexcept { parent = newParent; }
    /** Stores the parent, then makes this the parent of every variable, recursively. */
    void setParentRecursively (Object* newParent);
    /** True while owned by the parent rather than counted. */
    bool isOwned() const noexcept { return referenceCounter == ownedMarker; }
    /** Marks the object owned by its parent. */
    void markOwned() noexcept { referenceCounter = ownedMarker; }
    /** Turns an owned object into a counted one with count 0. */
    void enableReferenceCounting() noexcept;
    /** Takes a counted reference; the first one of an initialised object is told to its space. */
    void addReference();
    /** Drops a counted reference; at 0 destroys the object when asked. No effect on owned objects. */
    void releaseReference (bool deleteWhenUnused = true);
    /** The raw counter (ownedMarker while owned). */
    std::int64_t getReferenceCounter() const noexcept { return referenceCounter; }
    /** Stores object in an owning slot and marks it owned. */
    static void holdObject (Object*& slot, Object* object) noexcept;
    /** Deinitialises and deletes the object of an owning slot and empties it. */
    static void destroyHeldObject (Object*& slot);
    /** True for null and for the memory of an object whose destructor has run. */
    static bool isDeletedObject (const Object* object) noexcept;

    //==============================================================================
    // Flags and change counter

    /** The flags word. */
    std::uint32_t getFlags() const noexcept { return flags; }
    /** Sets flagVisited on this object and its owners up to and including the first counted one,
        appending those it set to marked (for clearVisitedFlags). */
    void markOwnershipChainVisited (std::vector<Object*>& marked);
    /** True when every bit of mask is set. */
    bool hasFlag (std::uint32_t mask) const noexcept { return (flags & mask) == mask; }
    /** Sets the bits of mask. */
    void setFlag (std::uint32_t mask) noexcept { flags |= mask; }
    /** Clears the bits of mask. */
    void clearFlag (std::uint32_t mask) noexcept { flags &= ~mask; }
    /** True while initialised into a space. */
    bool isInitialized() const noexcept { return (flags & flagInitialized) != 0; }
    /** The change counter. */
    std::uint64_t getNumChanges() const noexcept { return numChanges; }
    /** Overwrites the change counter. */
    void setNumChanges (std::uint64_t value) noexcept { numChanges = value; }

    //==============================================================================
    // Lifecycle

    /** Gives the object its class and parent, registers it in space and initialises its variables. */
    void initialize (ObjectSpace* space, Class* cls, Object* parent);
    /** Leaves the space: tells it and the views, deinitialises the variables, forgets the uid. */
    void deinitialize();
    /** Begins destruction, tells the space the object is removed, deinitialises. */
    void unregister();

    //==============================================================================
    // Variables

    /** Number of variable signatures of the class; 0 without class. */
    int getNumVariables() const;
    /** Variable index, as the class gives it. */
    Object* getVariable (int index) const;
    /** getVariableByName. */
    Object* findVariable (const juce::String& name) const { return getVariableByName (name); }
    /** Index of the first signature with that name; -1 when none or without class. */
    int findVariableIndexByName (const juce::String& name) const;
    /** First variable with that name whose signature class inherits from cls. */
    Object* findVariableOfName (const juce::String& name, Class* cls) const;
    /** First variable whose signature class inherits from cls. */
    Object* findVariableOfClass (Class* cls) const;
    /** Index of the variable that is that object; -1 when none. */
    int getVariableIndex (const Object* variable) const;
    /** The signature under which this is a variable of its parent; null for a root or a default object. */
    VariableSignature* getVariableSignatureInParent() const;
    /** Appends the variable indexes from the root down to this object. */
    void getVariablePath (std::vector<int>& path) const;
    /** True when this object's variable path sorts before other's. */
    bool comparePaths (const Object& other) const;
    /** The object at this object's place inside a freshly created object (its declared default). */
    Object* findDefaultCounterpart() const;
    /** First variable of that name, of a class inheriting from cls, on this object or an ancestor. */
    Object* findAncestorVariable (const juce::String& name, Class* cls) const;
    /** findAncestorVariable with the root class. */
    Object* findAncestorVariableOfAnyClass (const juce::String& name) const;
    /** True when ancestor is on object's parent chain (object itself counts unless strict). */
    static bool isDescendantOf (const Object* object, const Object* ancestor, bool strict);
    /** Nearest ancestor (from the parent up, at most maxDepth levels; -1 unlimited) of class cls. */
    Object* findParentOfClass (Class* cls, int maxDepth = -1) const;

    /** Typed form: nearest ancestor that is a T. */
    template <class T>
    T* findParentOfClass (int maxDepth = -1) const;

    //==============================================================================
    // Editability and visibility

    /** True when declared read-only in the parent, or owned by a read-only parent. */
    bool isReadOnly() const;
    /** False when read-only; else the parent's judgement of this variable. */
    bool isEditable (VariableDependenciesDeclarator& declarator) const;
    /** isEditable without recording dependencies. */
    bool isEditableIgnoringDependencies() const;
    /** Whether the parent shows this variable. */
    bool isVisibleInParent() const;

    //==============================================================================
    // Change notification and views

    /** Counts the change, climbs the owner chain (childChanged) and notifies the views on the way. */
    void changed();
    /** Tells the changes of descendants written together (each already holding its new value and
        owned, link by link, by this object) as one change of this object. Each descendant is
        counted, gets onChanged, is told to its owners up to this object as changed() tells it and
        raises its space event; the owners above count every descendant but are told once, and the
        views of this object and above hear once, each with this object as origin. When a single
        descendant changed, or one or an owner below this object has views, each descendant's own
        changed() tells it instead. */
    void changedAsWhole (Object* const* descendants, int count);
    /** Attaches a view (View::attachTo calls it). */
    void addView (View* view);
    /** Detaches a view without disturbing running notification loops. */
    void removeView (View* view);
    /** Number of attached views. */
    int getNumViews() const noexcept;
    /** The first substitute a view offers, else this object. */
    Object* resolveSubstitute();
    /** Appends the views that are weak pointers. */
    void getWeakPointerViews (std::vector<View*>& result) const;
    /** Whether a view is a weak pointer. */
    bool hasWeakPointerViews() const;

protected:
    /** A plain value's write: stores newValue in held when it differs (a NaN on either side never
        compares equal, so it always counts as a change) and calls changed() when notify is set.
        False when unchanged. Inline, so that a write meeting the value held costs no call. */
    template <typename Value>
    bool storeValue (Value& held, Value newValue, bool notify)
    {
        if (newValue == held)
            return false;
        held = newValue;
        if (notify)
            changed();
        return true;
    }

    /** The name a language-level type name gives: everything up to the first "::" removed, or,
        without "::", the first 6 characters ("class "). */
    static juce::String typeNameToClassName (const juce::String& typeName);
    /** The demangled language-level type name of this object. */
    juce::String getTypeName() const;
    /** The class registered under getClassName, or null. */
    Class* findClassByTypeName() const;

private:
    friend class Class;

    template <class Call>
    void runNotificationLoop (Call&& call, bool setReentryFlag);
    void notifyViewsOfChange (Object* origin);
    /** getClass past a stored class: findOwnClass, kept. Out of line, so that getClass stays
        small enough for the casts built on it to be inlined. */
    Class* findAndKeepOwnClass() const;

    std::uint64_t uid = 0;
    mutable Class* metaClass = nullptr;
    Object* parent = nullptr;
    ObjectSpace* space = nullptr;
    std::int64_t referenceCounter = ownedMarker;
    std::uint64_t numChanges = 0;
    ViewList* views = nullptr;
    std::uint32_t flags = 0;
};

/** Clears flagVisited on the objects markOwnershipChainVisited marked, last marked first. */
void clearVisitedFlags (std::vector<Object*>& marked);

/** qel::Object::isDescendantOf as a free function. */
inline bool isDescendantOf (const Object* object, const Object* ancestor, bool strict)
{
    return Object::isDescendantOf (object, ancestor, strict);
}

} // namespace qel
