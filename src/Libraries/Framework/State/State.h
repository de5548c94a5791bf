// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/State/BufferData.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <variant>
#include <vector>

namespace qel
{

class Class;
class ClassExpression;
class ExecutionContext;

namespace detail
{
struct StateAccess;
class PackedScalars;
} // namespace detail

/** The framework's value tree: every object is saved into a State and loaded from one.

    A State has a header (class expression, unique identifier, version, change count, source
    label) and a value of one of eleven types. Nested States are held by shared pointers, so one
    sub-tree can belong to several trees; copying a State shares its nested States. The text
    reader shares equal scalar entries (booleans, numbers and weak pointers without header) of a
    long list: change an entry of a read tree by replacing it (setVariableValue), not in place.

    The readers keep a long list of unnamed scalars of one type as one packed array; it answers
    as any variables State, its entry States made once on first request.

    Threads: a State is not locked. Several threads may read one that nobody changes any more
    (a posted message); a State being built or changed belongs to one thread.

    @code
    auto state = std::make_shared<qel::State>();
    state->addVariable ("radius", std::make_shared<qel::State> (4.0));
    state->addVariable ("name", std::make_shared<qel::State> ("blur"));
    juce::String text = qel::toText (*state);     // "{radius = 4.000000000000, name = \"blur\"}\n"
    @endcode

    @see toValueText, StateTextReader, writeBinary
*/
class State
{
public:
    /** What the value is; the numbers are those of the binary form. */
    enum class Type : std::int32_t
    {
        voidType = 0,
        booleanType = 1,
        integerType = 2,
        realType = 3,
        stringType = 4,
        weakPointerType = 5,
        ownedPointerType = 6,
        variablesType = 7,
        classExpressionType = 8,
        nativePointerType = 9,
        bufferType = 10
    };

    /** One entry of a variables State; the name may be empty. */
    struct Variable
    {
        juce::String name;
        std::shared_ptr<State> value;
    };

    using Ptr = std::shared_ptr<State>;

    /** A void State without header. */
    State() = default;
    /** A boolean State. */
    explicit State (bool value);
    /** An integer State. */
    explicit State (std::int64_t value);
    /** An integer State (widened). */
    explicit State (int value) : State (static_cast<std::int64_t> (value)) {}
    /** A real State. */
    explicit State (double value);
    /** A string State. */
    explicit State (const juce::String& value);
    /** A string State from UTF-8 text. */
    explicit State (const char* value);
    /** A classExpression State holding that interned expression. */
    explicit State (ClassExpression* expression);

    /** A weakPointer State to the object with that identifier (0 = null). */
    static State weakPointer (std::int64_t targetUid);
    /** A nativePointer State holding an in-process address. */
    static State nativePointer (void* address);

    /** Copies header and value; nested States are shared, owned buffer bytes duplicated. */
    State (const State& other);
    /** Copies like the copy constructor. */
    State& operator= (const State& other);
    /** Moves the header and the value. */
    State (State&& other) noexcept;
    /** Moves the header and the value. */
    State& operator= (State&& other) noexcept;
    /** Releases the value. */
    ~State();

    //==============================================================================
    /** The type of the value. */
    Type getType() const noexcept { return type; }

    /** Changes the type; a different type releases the value and makes an empty one. */
    void setType (Type newType);

    /** True when the type is the expected one; otherwise false with the text
        "Wrong type: expected <type>, found <type> (in <value text at depth 2>)". */
    bool checkType (Type expected, juce::String& error) const;

    /** The name of a type as messages print it ("void", "boolean", ...). */
    static const char* getTypeName (Type t) noexcept;

    //==============================================================================
    /** Makes the State void. */
    void setVoid() { setType (Type::voidType); }
    /** Makes the State a boolean. */
    void setBoolean (bool value);
    /** Makes the State an integer. */
    void setInteger (std::int64_t value);
    /** Makes the State a real. */
    void setReal (double value);
    /** Makes the State a string. */
    void setString (const juce::String& value);
    /** Makes the State a weak pointer to that identifier. */
    void setWeakPointer (std::int64_t targetUid);
    /** Makes the State an owned pointer; the pointee may be empty. */
    void setOwnedPointer (std::shared_ptr<State> pointee);
    /** Makes the State a native pointer. */
    void setNativePointer (void* address);
    /** Makes the State a class expression value. */
    void setClassExpressionValue (ClassExpression* expression);
    /** Makes the State a class expression value naming the class (none for no class). */
    void setClassValue (Class* cls);
    /** Makes the State a buffer holding a copy of (or reference to) the block. */
    void setBuffer (const BufferData& block);
    /** Makes the State a buffer that takes the block's bytes. */
    void setBuffer (BufferData&& block);
    /** Makes the State a buffer; with copy the bytes are copied, else referred to. */
    void setBuffer (std::uint64_t size, const void* data, bool copy);

    //==============================================================================
    /** The truth value of a boolean State. */
    bool getBoolean() const;
    /** The value of an integer State. */
    std::int64_t getInteger() const;
    /** The value of a real State. */
    double getReal() const;
    /** The text of a string State. */
    const juce::String& getString() const;
    /** The target identifier of a weakPointer State. */
    std::int64_t getWeakPointer() const;
    /** The pointee of an ownedPointer State, empty when absent. */
    const std::shared_ptr<State>& getOwnedPointer() const;
    /** The expression of a classExpression State. */
    ClassExpression* getClassExpressionValue() const;
    /** The address of a nativePointer State. */
    void* getNativePointer() const;
    /** The block of a buffer State. */
    BufferData& getBuffer();
    /** The block of a buffer State. */
    const BufferData& getBuffer() const;
    /** For a classExpression State, the class it resolves to (cached); null otherwise. */
    Class* getClassValue() const;

    //==============================================================================
    /** The class expression of the header, or null. */
    ClassExpression* getClassExpression() const noexcept { return classExpression; }
    /** Sets the class expression and forgets the resolved class. */
    void setClassExpression (ClassExpression* expression) noexcept;
    /** Sets the class expression of the class and records the class as resolved. */
    void setClass (Class* cls);
    /** The class of the header, resolved through the class registry and cached; null with an
        error text ("no class expression" or the registry's message) when there is none. */
    Class* getClass (juce::String* error = nullptr) const;
    /** The resolved classes of a classExpression State, or of the classExpression entries
        of a variables State, in order. */
    std::vector<Class*> getClasses() const;

    /** The unique identifier (0 = none). */
    std::int64_t getUid() const noexcept { return uid; }
    /** Sets the unique identifier. */
    void setUid (std::int64_t newUid) noexcept { uid = newUid; }
    /** The state version (0 = none). */
    std::int64_t getVersion() const noexcept { return version; }
    /** Sets the state version. */
    void setVersion (std::int64_t newVersion) noexcept { version = newVersion; }
    /** The change counter (-1 = none). */
    std::int64_t getNumChanges() const noexcept { return numChanges; }
    /** Sets the change counter. */
    void setNumChanges (std::int64_t newNumChanges) noexcept { numChanges = newNumChanges; }
    /** Where the State came from; ignored by equality, hash and the serial forms. */
    const juce::String& getSourceLabel() const noexcept { return sourceLabel != nullptr ? *sourceLabel : noSourceLabel(); }
    /** Sets the source label. */
    void setSourceLabel (const juce::String& label);

    //==============================================================================
    /** The entry count of a variables State; 0 for any other type. */
    int getNumVariables() const noexcept;
    /** The name of an entry. */
    const juce::String& getVariableName (int index) const;
    /** The value of an entry (shared). */
    const std::shared_ptr<State>& getVariable (int index) const;
    /** The value of an entry, without ownership. */
    State* getVariablePointer (int index) const;
    /** The value of the first entry with exactly that name; empty when none. */
    std::shared_ptr<State> findVariable (const juce::String& name) const;
    /** Same as findVariable, without ownership. */
    State* findVariablePointer (const juce::String& name) const;
    /** The index of the first entry with that name, or -1. */
    int getVariableIndex (const juce::String& name) const;
    /** Makes the State a variables State (keeping an existing list) and adds an entry. */
    void addVariable (const juce::String& name, std::shared_ptr<State> value, bool atFront = false);
    /** Adds an entry with an empty name. */
    void addUnnamedVariable (std::shared_ptr<State> value, bool atFront = false);
    /** Makes the State a variables State and reserves room for that many entries. */
    void reserveVariables (int count);
    /** Renames an entry. */
    void setVariableName (int index, const juce::String& name);
    /** Replaces the value of an entry. */
    void setVariableValue (int index, std::shared_ptr<State> value);
    /** Removes the first entry of that name and returns its value; empty when none. */
    std::shared_ptr<State> removeVariable (const juce::String& name);
    /** Removes the entry at index. */
    void removeVariableAt (int index);
    /** Removes every void entry; a list left empty makes the State void. */
    void removeVoidVariables();
    /** The entries of a variables State (empty for other types). */
    const std::vector<Variable>& getVariables() const noexcept;

    //==============================================================================
    /** Structural equality; numChanges and sourceLabel take no part. */
    bool operator== (const State& other) const;
    /** The negation of equality. */
    bool operator!= (const State& other) const { return ! operator== (other); }
    /** A 64-bit hash that agrees with equality (valid inside one process only). */
    std::uint64_t hash() const;

    /** Sets every uid of the tree to 0 (weak pointers are kept). */
    void clearUids();
    /** A deep copy whose non-zero uids, and the weak pointers to them, are XORed with key. */
    std::shared_ptr<State> copyWithNewUids (std::uint64_t key) const;

    //==============================================================================
    /** Parses one value of object text. On failure the reader's error and
        "Could not parse value \"<text>\"" go to the context and the result is empty. */
    static std::shared_ptr<State> parse (ExecutionContext& context, const juce::String& text, const juce::String& label);

private:
    friend struct detail::StateAccess;

    using Variables = std::vector<Variable>;
    /** A class expression value and the class it resolves to, cached on first use under the
        registry's class removal count (both read and written through std::atomic_ref). */
    struct ClassValue
    {
        ClassExpression* expression = nullptr;
        mutable Class* resolved = nullptr;
        mutable std::uint64_t resolvedCount = 0;
    };

    using Packed = std::shared_ptr<detail::PackedScalars>;
    using Value = std::variant<std::int64_t, double, ClassValue, void*, juce::String,
                               std::shared_ptr<State>, Variables, BufferData, Packed>;

    ClassExpression* classExpression = nullptr;
    std::int64_t uid = 0;
    std::int64_t version = 0;
    std::int64_t numChanges = -1;
    Type type = Type::voidType;
    // Most States have no label: it costs a pointer until one is set.
    std::unique_ptr<juce::String> sourceLabel;
    // Resolved on first use; a State may be read by several services at once.
    mutable std::atomic<Class*> resolvedClass { nullptr };
    // The registry's class removal count it was resolved under: stale under another count.
    mutable std::atomic<std::uint64_t> resolvedClassCount { 0 };
    Value value { std::int64_t (0) };

    void hashInto (std::uint64_t& seed) const;
    Variables& editableVariables();
    void unpack();

    friend class UidRemapper;
    static const juce::String& noSourceLabel() noexcept;
};

/** Copies State trees giving their objects new identifiers, consistently across calls. */
class UidRemapper
{
public:
    /** A remapper whose new identifiers are the old ones XOR key. */
    explicit UidRemapper (std::uint64_t key) : key (key) {}

    /** Records the identifiers of the tree, then returns its remapped deep copy. */
    std::shared_ptr<State> copy (const State& source);

    /** The deep copy of a tree with the identifiers recorded so far. */
    std::shared_ptr<State> copyTree (const State& source) const;

    /** The XOR key. */
    std::uint64_t getKey() const noexcept { return key; }

private:
    std::uint64_t key;
    std::unordered_set<std::int64_t> uids;

    void collect (const State& source);
};

} // namespace qel
