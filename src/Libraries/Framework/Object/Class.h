// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"
#include "Libraries/Framework/Object/StateMapHost.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace qel
{
/** Reads a member variable of an instance. */
using VariableAccessor = std::function<Object*(Object&)>;

/** The meta-class of a framework class: its name (an interned class expression), base class,
    abstract flag, state version, class attributes, ordered variable signatures (inherited ones
    first), default object and friendly name. It creates instances and gives access to an
    instance's variables by index.

    Meta-classes are created by libraries, registered in the class registry and initialised once
    before use. Classes written in C++ get theirs from qel::TypedClass (see TypedClass.h).

    Threads: a meta-class is declared and initialised on the thread that adds its library;
    afterwards any thread may read it and create instances (the friendly name, the default
    object and the companions are computed under locks).

    @code
    qel::Class* cls = qel::findClassByName ("Blur");
    qel::Object* blur = cls->createObject (nullptr);   // holds the declared defaults
    blur->addReference();
    @endcode
*/
class Class : public Object, public StateMapHost
{
public:
    using ThisClass = Class;
    using BaseClass = Object;
    /** The meta-class of Class, set by the core library. */
    static inline Class* staticMetaClass = nullptr;

    /** A meta-class whose own class is the meta-class of Class. */
    Class();
    /** Deletes the default object and the signatures. */
    ~Class() override;

    using Object::getClass;
    using StateMapHost::getClass;

    //==============================================================================
    // Object operations overridden

    /** The meta-class of Class. */
    Class* findOwnClass() const override;
    /** False: classes do not convert. */
    bool canConvertTo (const Object& target) const override;
    /** The cached friendly name, computed on first use. */
    juce::String getFriendlyName() const override;
    /** 0. */
    int getNumComponents() const override;
    /** A class object target takes this class as its value; nothing otherwise. */
    void convertTo (Object& target) const override;

    //==============================================================================
    // Meta-class virtual operations, in slot order

    /** State version of the class; 0 here. */
    virtual int getVersion() const;
    /** Description; empty here. */
    virtual juce::String getDescription() const;
    /** Whether the class cannot be instantiated; false here. */
    virtual bool isAbstract() const;
    using Object::getVariable;
    /** Variable index of object; here the base class's, null without base class. */
    virtual Object* getVariable (Object* object, int index) const;
    /** The base class; null only for the root class Object. */
    virtual Class* getBaseClass() const = 0;
    /** A new instance (members constructed, not initialised); null for abstract classes. */
    virtual Object* createInstance() const = 0;
    /** Declares the class attributes with declareAttribute. Nothing here. */
    virtual void declareAttributes (ExecutionContext& context);
    /** Declares the own variables with declareVariable. Nothing here. */
    virtual void declareVariables (ExecutionContext& context);
    /** The attribute "friendlyName" when not inherited, else derived from the class name. */
    virtual juce::String computeFriendlyName() const;

    //==============================================================================
    // Identity

    /** The text of the class's expression (Layer, OwnedPointer(Layer), ...). */
    juce::String getName() const;
    /** The flat name of the class's expression. */
    juce::String getFlatName() const;
    /** The interned expression naming this class. */
    ClassExpression* getExpression() const noexcept { return expression; }
    /** Set by Library::declareClass and by the class registry for generated classes. */
    void setExpression (ClassExpression* newExpression) noexcept { expression = newExpression; }
    /** The library that declared the class. */
    Library* getLibrary() const noexcept { return library; }
    /** Set by Library::declareClass and by the class registry. */
    void setLibrary (Library* newLibrary) noexcept { library = newLibrary; }

    /** Resolves a class-expression text relative to this class (its template parameters resolve). */
    Class* findClassByName (const juce::String& text) const;

    //==============================================================================
    // Inheritance

    /** Whether this class is other, derives from it, or is a template instance matching it. */
    bool inheritsFrom (const Class* other) const;
    /** The nearest class both inherit from. */
    Class* findCommonBaseClass (Class* other);
    /** The base class found at initialisation. */
    Class* getInitializedBaseClass() const noexcept { return baseClass; }
    /** Bit set of the hot ancestors of this class (see TypedClass), for cheap is-a tests. */
    std::uint32_t getAncestry() const noexcept { return ancestry; }
    /** Sets this class's own hot-ancestor bits; the base class's bits join at initialisation. */
    void setOwnAncestry (std::uint32_t bits) noexcept { ownAncestry = bits; }

    //==============================================================================
    // Instances

    /** A new counted instance (count 0) holding the declared defaults; null for abstract classes. */
    Object* createObject (Object* parent);
    /** The prototype instance, created on first use. */
    Object* getDefaultObject();
    /** Deletes the prototype. */
    void releaseDefaultObject();
    /** Gives object this class and its variables their parents, classes and (from the default object) values. */
    void initializeInstance (Object* object, Object* defaultObject);
    /** Gives object this class and loads every declared "default" into its variables. */
    void applyDefaultValues (Object* object);
    /** Creates an object from a State (this class when the State names none); reports failures. */
    Object* createObjectFromState (ExecutionContext& context, const std::shared_ptr<State>& state, Object* parent);

    //==============================================================================
    // Schema

    /** Number of signatures, inherited ones included. */
    int getNumVariableSignatures() const noexcept { return (int) variableSignatures.size(); }
    /** Signature index of this class's schema (no bounds check). A meta-class object has no
        variables of its own, so this replaces the object operation of the same name. */
    VariableSignature* getVariableSignature (int index) const override { return variableSignatures[(size_t) index].get(); }
    /** Index of the first own signature. */
    int getFirstOwnVariable() const noexcept { return (int) firstOwnVariable; }
    /** Whether any signature, inherited ones included, is read-only. */
    bool declaresReadOnlyVariables() const noexcept { return numReadOnlySignatures != 0; }
    /** getVariable (object, index). Only TypedClass<T> itself names its own accessors, and its
        getVariable reads the flat table when every base reads that way: such a class's table is
        read here without the virtual call. */
    Object* readVariable (Object* object, int index) const
    {
        if (! flatAccess || ownAccessors == nullptr)
            return getVariable (object, index);
        if (index < 0 || (size_t) index >= flatAccessors.size())
            return nullptr;
        return readFlatVariable (object, (size_t) index);
    }
    /** Marks a variable memberOffsets does not place. */
    static constexpr std::ptrdiff_t notAMember = PTRDIFF_MIN;
    /** Where readVariable finds variables 0 .. count - 1 of every instance: at these distances
        from its start, except those marked notAMember; null (count 0) until they are known. */
    const std::ptrdiff_t* getMemberOffsets (size_t& count) const noexcept
    {
        const bool known = flatAccess && ownAccessors != nullptr && memberOffsetsKnown.load (std::memory_order_acquire);
        count = known ? memberOffsets.size() : 0;
        return known ? memberOffsets.data() : nullptr;
    }
    /** Index of the first variable of object (an instance of this class) that readVariable finds
        at variable; -1 when none. Members at known places are found by their distance from the
        object, without reading every variable; an object whose class this is teaches the places
        when no object made by the class did. */
    int findVariableIndexOf (Object* object, const Object* variable);
    /** Index of the first signature with that name; -1 when none. */
    int findVariableIndex (const juce::String& name) const;
    /** The first signature with that name, or null. */
    VariableSignature* findVariableSignature (const juce::String& name) const;
    /** Appends a signature; a class text that does not resolve is reported and gives the class Void. */
    void declareVariable (ExecutionContext& context, const juce::String& classText, const juce::String& name, bool readOnly, const StateMapHost& attributes);
    /** Records the accessor of a variable declared as a member of the instances. */
    void addMemberAccessor (VariableAccessor accessor) { memberAccessors.push_back (std::move (accessor)); }
    /** Records whether the own accessor at index own (of the table setOwnAccessors names) reads a
        member: such a variable lies at the same place from every instance's start. */
    void noteOwnAccessorKind (size_t own, bool readsMember);
    /** The accessors addMemberAccessor recorded, in declaration order. */
    const std::vector<VariableAccessor>& getMemberAccessors() const noexcept { return memberAccessors; }
    /** Appends, shared, signatures first .. first + count - 1 (count < 0: to the end) of the named class. */
    void declareVariablesOf (const juce::String& classText, int first, int count);
    /** Stores an attribute in the named variable's signature; ignored for a null State or unknown name. */
    void declareVariableAttribute (const juce::String& variableName, const juce::String& attributeName, std::shared_ptr<State> state);
    /** Stores a class attribute (a null State is reported on the debugger output). */
    void declareAttribute (ExecutionContext& context, const juce::String& name, std::shared_ptr<State> state);
    /** declareAttribute with a context whose output nobody reads. */
    void declareAttributeQuietly (const juce::String& name, std::shared_ptr<State> state);

    //==============================================================================
    // Attributes

    /** A class-valued attribute; "interpolationKey" and "diff" default to this class when the default is null. */
    Class* getClassAttribute (const juce::String& name, Class* defaultValue) const;
    /** The signature's class-valued attribute when it has one, else getClassAttribute. */
    Class* getClassAttributeOfVariable (const VariableSignature* signature, const juce::String& name, Class* defaultValue) const;
    /** The signature's boolean attribute when present, else the class's, else the default. */
    bool getVariableBooleanAttribute (const VariableSignature* signature, const juce::String& name, bool defaultValue) const;
    /** As getVariableBooleanAttribute, for integers. */
    std::int64_t getVariableIntegerAttribute (const VariableSignature* signature, const juce::String& name, std::int64_t defaultValue) const;
    /** As getVariableBooleanAttribute, for reals. */
    double getVariableRealAttribute (const VariableSignature* signature, const juce::String& name, double defaultValue) const;
    /** As getVariableBooleanAttribute, for strings. */
    juce::String getVariableStringAttribute (const VariableSignature* signature, const juce::String& name, const juce::String& defaultValue) const;
    /** The signature's State attribute when present, else the class's (may be empty). */
    std::shared_ptr<State> getVariableStateAttribute (const VariableSignature* signature, const juce::String& name) const;
    /** The class of a class-expression attribute, or the resolved class members of a variables attribute. */
    std::vector<Class*> getClassListAttribute (const juce::String& name) const;
    /** Names of the attributes of that State kind whose name starts with prefix (any when empty). */
    juce::StringArray getAttributeNamesOfType (int stateKind, const juce::String& prefix) const;

    //==============================================================================
    // Friendly names and companions

    /** The class named after this class (or its nearest base with one) followed by suffix; cached. */
    Class* findCompanionClass (const juce::String& suffix);

    //==============================================================================
    // Lifecycle

    /** Declares attributes and variables (base class first); once. */
    void initialize();
    /** Releases the default object and forgets the declarations. */
    void deinitialize();
    /** Whether initialize ran. */
    bool isClassInitialized() const noexcept { return initialized; }

    /** Lets the meta-class of Class forget itself as its own class (class system shutdown). */
    void forgetOwnClass() noexcept;

    /** Whether attributes whose name ends with "Origin" replace the attribute they name by the
        content of the file at that path. A developer setting, off by default: files found on disk
        must not change what the program runs. */
    static void setAttributeSourceFilesEnabled (bool enabled) noexcept;
    /** See setAttributeSourceFilesEnabled. */
    static bool areAttributeSourceFilesEnabled() noexcept;

protected:
    /** Object* getVariable of the base class, null without base class. */
    Object* getVariableFromBase (Object* object, int index) const;
    /** The base class's variable below getFirstOwnVariable, then the own variable read by its
        accessor; null past the accessors or for an empty one. */
    Object* getVariableThroughAccessors (Object* object, int index, const std::vector<VariableAccessor>& accessors) const;
    /** Tells the class, while it declares its variables, that its getVariable is
        getVariableThroughAccessors with these accessors (null: something else): a class whose
        bases all read that way reaches every variable through one table. */
    void setOwnAccessors (const std::vector<VariableAccessor>* accessors) noexcept { ownAccessors = accessors; }

private:
    Object* createDefaultObject();
    /** Flat variable index (within the table) of object: at its member offset once known, else
        through its accessor. */
    Object* readFlatVariable (Object* object, size_t index) const
    {
        if (memberOffsetsKnown.load (std::memory_order_acquire))
            if (const auto offset = memberOffsets[index]; offset != notAMember)
                return reinterpret_cast<Object*> (reinterpret_cast<char*> (object) + offset);
        const auto& accessor = flatAccessors[index];
        return accessor ? accessor (*object) : nullptr;
    }
    /** Finds the member offsets of the flat table from instance, an instance of this class,
        unless they are known. */
    void learnMemberOffsets (Object& instance);
    void addVariableSignature (std::shared_ptr<VariableSignature> signature);
    void computeCompanionCandidates (const ClassExpression* expression, const juce::String& suffix, juce::StringArray& out) const;

    bool initialized = false;
    Library* library = nullptr;
    ClassExpression* expression = nullptr;
    juce::CriticalSection defaultObjectLock;
    Object* defaultObject = nullptr;
    bool creatingDefaultObject = false;
    mutable juce::CriticalSection friendlyNameLock;
    mutable juce::String friendlyName;
    Class* baseClass = nullptr;
    size_t firstOwnVariable = 0;
    std::vector<std::shared_ptr<VariableSignature>> variableSignatures;
    /** How many of variableSignatures are read-only: every editability check of an object asks
        its parent's class, and most classes have none. */
    size_t numReadOnlySignatures = 0;
    juce::CriticalSection companionLock;
    std::map<juce::String, Class*> companionClasses;
    /** The registry's class removal count the companions were found under. */
    std::uint64_t companionRemovalCount = 0;
    std::uint32_t ownAncestry = 0;
    std::uint32_t ancestry = 0;
    const std::vector<VariableAccessor>* ownAccessors = nullptr;
    /** The accessor of every variable, inherited ones included, when flatAccess. */
    std::vector<VariableAccessor> flatAccessors;
    bool flatAccess = false;
    /** The own variables declared as members of the instances, each read by its accessor. */
    std::vector<VariableAccessor> memberAccessors;
    /** Per own accessor (see noteOwnAccessorKind): whether it reads a member. */
    std::vector<bool> ownAccessorReadsMember;
    /** Per entry of flatAccessors: whether it reads a member. */
    std::vector<bool> flatAccessorReadsMember;
    /** Per entry of flatAccessors: the member's distance from the instance's start, or
        notAMember. Learnt from the first instance made or initialised: a std::function call for
        every variable of every object made cost more than the rest of reading the variable. */
    std::vector<std::ptrdiff_t> memberOffsets;
    /** The known places by distance, each with the first index at it; and, in order, the indices
        of the flat table that memberOffsets does not place. Learnt with memberOffsets. */
    std::vector<std::pair<std::ptrdiff_t, int>> memberPlaces;
    std::vector<int> unplacedIndices;
    std::atomic<bool> memberOffsetsKnown { false };
    juce::SpinLock memberOffsetsLock;
};

/** Resolves the State's class and creates and imports an object from it; null (reported) on failure. */
Object* createObjectFromState (ExecutionContext& context, const std::shared_ptr<State>& state, int importFlags, Object* parent);

} // namespace qel
