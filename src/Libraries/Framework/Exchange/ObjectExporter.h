// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace qel
{

class Class;
class Object;
class State;
class VariableSignature;

/** The writer that an object's save operation talks to; it knows nothing of files or text.

    An object writes its version and its variables; pointers, containers and values write their
    own value with the write operations. Each begin is closed by one endVariable.

    @code
    void Blur::save (qel::ObjectExporter& e) const
    {
        qel::Object::save (e);                    // version and declared variables
        e.exportVariable ("cacheKey", cacheKey);  // an extra entry
    }
    @endcode

    @see StateObjectExporter, exportToState
*/
class ObjectExporter
{
public:
    /** Export flags; callers pass them as numbers, so the values are fixed. */
    enum Flags : std::uint32_t
    {
        referencesOnly = 0x01,  ///< pointed objects are written as weak pointers to their UID
        skipDefaults = 0x02,    ///< members equal to their default are left out
        noUids = 0x04,          ///< no UID is written
        withNumChanges = 0x08,  ///< change counters are copied into the States
        includeReadOnly = 0x10, ///< read-only variables are written too
        savingFile = 0x20       ///< the States go into a document or another state file
    };

    /** An exporter with these flags. */
    explicit ObjectExporter (std::uint32_t flags) noexcept : flags (flags) {}
    /** Nothing to release here. */
    virtual ~ObjectExporter() = default;

    /** Writes one object into the current State (with its class expression when writeClass). */
    virtual void exportObject (const Object& object, bool writeClass) = 0;
    /** Whether an object with that UID has already been written in full by this exporter. */
    virtual bool isExported (const std::uint64_t& uid) const = 0;
    /** Sets the current State's class (null clears it). */
    virtual void setClass (Class* cls) = 0;
    /** Sets the current State's version. */
    virtual void setVersion (std::int64_t version) = 0;
    /** Opens a named entry (empty name: an unnamed list entry) and makes it current. */
    virtual void beginVariable (const juce::String& name) = 0;
    /** Makes the current State an owned pointer to a new State of that class and makes it current. */
    virtual void beginOwnedPointer (const juce::String& classText) = 0;
    /** Closes what the last begin opened. */
    virtual void endVariable() = 0;
    /** The current State becomes a boolean. */
    virtual void writeBoolean (bool value) = 0;
    /** The current State becomes an integer. */
    virtual void writeInteger (std::int64_t value) = 0;
    /** The current State becomes a real. */
    virtual void writeReal (double value) = 0;
    /** The current State becomes a string. */
    virtual void writeString (const juce::String& value) = 0;
    /** The current State becomes a class value. */
    virtual void writeClass (Class* cls) = 0;
    /** A pointer to an object the pointer owns or shares: null gives a weak pointer to 0. */
    virtual void writeObjectPointer (const Object* target, Class* expectedClass) = 0;
    /** A reference by UID (0 = null). */
    virtual void writeWeakPointer (const std::uint64_t& uid) = 0;
    /** A raw in-process address. */
    virtual void writeNativePointer (void* address) = 0;
    /** A State taken as it is (shared); an empty handle writes nothing. */
    virtual void writeState (std::shared_ptr<State> state) = 0;
    /** A block of bytes; without copy the bytes must outlive the State. */
    virtual void writeBuffer (std::uint64_t size, const void* bytes, bool copy) = 0;

    //==============================================================================
    /** The flags. */
    std::uint32_t getFlags() const noexcept { return flags; }
    /** Changes the flags (save operations restore them after one nested write). */
    void setFlags (std::uint32_t newFlags) noexcept { flags = newFlags; }
    /** Whether every bit of mask is set. */
    bool hasFlag (std::uint32_t mask) const noexcept { return (flags & mask) == mask; }

    /** An entry holding the object written without its class. */
    void exportVariable (const juce::String& name, const Object& object);
    /** An entry holding a pointer. */
    void exportVariable (const juce::String& name, const Object* target, Class* expectedClass);
    /** An entry holding a string. */
    void exportVariable (const juce::String& name, const juce::String& value);
    /** An entry holding a string. */
    void exportVariable (const juce::String& name, const char* value);
    /** An entry holding an integer. */
    void exportVariable (const juce::String& name, int value);
    /** An entry holding an integer. */
    void exportVariable (const juce::String& name, std::int64_t value);
    /** An entry holding a real. */
    void exportVariable (const juce::String& name, float value);
    /** An entry holding a real. */
    void exportVariable (const juce::String& name, double value);
    /** An entry holding a boolean. */
    void exportVariable (const juce::String& name, bool value);
    /** An entry holding a State (shared). */
    void exportVariable (const juce::String& name, std::shared_ptr<State> value);
    /** An entry holding a weak pointer to a UID. */
    void exportWeakPointerVariable (const juce::String& name, std::uint64_t uid);
    /** An entry holding a pointer (same as exportVariable with a target). */
    void exportPointerVariable (const juce::String& name, const Object* target, Class* expectedClass);
    /** An entry holding a buffer. */
    void exportBufferVariable (const juce::String& name, std::uint64_t size, const void* bytes, bool copy);

    /** Writes a declared variable: nothing when read-only (without includeReadOnly) or "internal";
        otherwise an entry of the signature's name holding the object without its class. */
    void exportDeclaredVariable (const VariableSignature& signature, const Object& variable);
    /** Same as exportDeclaredVariable. */
    void writeVariable (const VariableSignature& signature, const Object& variable) { exportDeclaredVariable (signature, variable); }

    /** Makes the current State a list with room for that many entries. */
    virtual void reserveVariables (int count);
    /** Sets the current State's UID. */
    virtual void setUid (std::uint64_t uid);

    /** Opens an entry for its lifetime. */
    class VariableScope
    {
    public:
        /** Calls beginVariable (name). */
        VariableScope (ObjectExporter& exporter, const juce::String& name) : exporter (exporter) { exporter.beginVariable (name); }
        /** Calls endVariable. */
        ~VariableScope() { exporter.endVariable(); }
        VariableScope (const VariableScope&) = delete;
        VariableScope& operator= (const VariableScope&) = delete;

    private:
        ObjectExporter& exporter;
    };

private:
    std::uint32_t flags;
};

/** Builds a State tree in memory from the calls of objects' save operations.

    @code
    qel::StateObjectExporter exporter (qel::ObjectExporter::skipDefaults);
    exporter.exportObject (composition, true);
    std::shared_ptr<qel::State> state = exporter.getState();
    @endcode
*/
class StateObjectExporter : public ObjectExporter
{
public:
    /** An exporter whose root State is a new void State. */
    explicit StateObjectExporter (std::uint32_t flags);

    /** The root State (shared, not copied). */
    std::shared_ptr<State> getState() const { return stack.front(); }

    void exportObject (const Object& object, bool writeClass) override;
    bool isExported (const std::uint64_t& uid) const override;
    void setClass (Class* cls) override;
    void setVersion (std::int64_t version) override;
    void beginVariable (const juce::String& name) override;
    void beginOwnedPointer (const juce::String& classText) override;
    void endVariable() override;
    void writeBoolean (bool value) override;
    void writeInteger (std::int64_t value) override;
    void writeReal (double value) override;
    void writeString (const juce::String& value) override;
    void writeClass (Class* cls) override;
    void writeObjectPointer (const Object* target, Class* expectedClass) override;
    void writeWeakPointer (const std::uint64_t& uid) override;
    void writeNativePointer (void* address) override;
    void writeState (std::shared_ptr<State> state) override;
    void writeBuffer (std::uint64_t size, const void* bytes, bool copy) override;
    void reserveVariables (int count) override;
    void setUid (std::uint64_t uid) override;

private:
    std::vector<std::shared_ptr<State>> stack;
    std::unordered_set<std::uint64_t> exportedUids;
    // Objects whose export has begun and not ended: a pointer back to one of them (a cycle of
    // shared pointers, which UIDs alone cannot catch under noUids) is written as a reference.
    std::unordered_set<const Object*> inProgress;

    State& current() const { return *stack.back(); }
};

/** Exports the object with its class expression into a new State. */
std::shared_ptr<State> exportToState (const Object& object, std::uint32_t flags);

/** exportToState with withNumChanges, plus includeReadOnly and referencesOnly when asked. */
std::shared_ptr<State> exportWithNumChanges (const Object& object, bool includeReadOnly, bool referencesOnly);

} // namespace qel
