// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/State.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qel
{

class BufferData;
class Class;
class ClassExpression;
class ExecutionContext;
class Object;

/** Turns a State tree back into objects.

    The importer walks the tree with a stack while the objects' own load operations pull values
    out of it. It creates the objects that owned pointers describe, resolves references by UID,
    keeps newer objects from being overwritten by older States and reports every problem on its
    execution context as the message followed by " (in " + context + ")".

    @code
    qel::ObjectImporter importer (context, state);
    bool ok = importer.importObject (composition);
    @endcode
*/
class ObjectImporter
{
public:
    /** States of objects that may be created on their first reference, by UID. */
    using PendingStates = std::unordered_map<std::uint64_t, std::shared_ptr<State>>;

    /** An importer reading root (may be empty when the caller pushes every State itself), with
        ImportFlags. */
    ObjectImporter (ExecutionContext& context, std::shared_ptr<State> root, PendingStates* pendingStates = nullptr,
                    std::uint32_t flags = 0);
    /** Releases the objects it made (those nobody took are destroyed) and frees its own tables;
        the pending States stay with their owner. */
    virtual ~ObjectImporter();

    /** Loads the current State into an existing object. False on errors, which are reported. */
    virtual bool importObject (Object& object);
    /** Creates (or re-uses by UID) the object an owned pointer's State describes and loads it. */
    virtual Object* createPointedObject (Object* parent, Class* expectedClass);

    /** Same as importObject. */
    bool loadObject (Object& object) { return importObject (object); }

    //==============================================================================
    /** Makes a State current. */
    void pushState (std::shared_ptr<State> state);
    /** Restores the previous current State. */
    void popState();
    /** The current State (may be null). */
    State* getCurrentState() const noexcept { return stack.empty() ? nullptr : stack.back().get(); }
    /** The current State, shared. */
    std::shared_ptr<State> getCurrentStatePointer() const { return stack.empty() ? nullptr : stack.back(); }
    /** The type of the current State (void when there is none). */
    State::Type getCurrentKind() const noexcept;
    /** The UID of the current State. */
    std::uint64_t getCurrentUid() const noexcept;
    /** The entry count of the current State. */
    int getNumVariables() const noexcept;
    /** The name of an entry of the current State. */
    juce::String getVariableName (int index) const;
    /** An entry's State, shared. */
    std::shared_ptr<State> getVariable (int index) const;
    /** An entry's State. */
    State* getVariablePointer (int index) const;
    /** The State of the entry with that name; empty when none. */
    std::shared_ptr<State> findVariable (const juce::String& name) const;

    /** Makes an entry of the current State current for its lifetime. */
    class VariableScope
    {
    public:
        /** By name: a void State is silently not entered; a State of another type than variables
            reports the mismatch; a missing entry is not entered. */
        VariableScope (ObjectImporter& importer, const juce::String& name);
        /** By index: entered when the index is in range. */
        VariableScope (ObjectImporter& importer, int index);
        /** Pops the entry when it was entered. */
        ~VariableScope();
        /** Whether an entry was made current. */
        bool isEntered() const noexcept { return entered; }

        VariableScope (const VariableScope&) = delete;
        VariableScope& operator= (const VariableScope&) = delete;

    private:
        ObjectImporter& importer;
        bool entered = false;
    };

    //==============================================================================
    /** True when the current State has that type; otherwise reports the mismatch. */
    bool checkType (State::Type type);
    /** Reads a boolean State. */
    bool readBoolean (bool& value);
    /** Reads an integer State. */
    bool readInteger (std::int64_t& value);
    /** Reads a real State. */
    bool readReal (double& value);
    /** Reads a string State. */
    bool readString (juce::String& value);
    /** Reads a class value (resolved and cached in the State). */
    bool readClass (Class*& value);
    /** Reads a weak pointer's UID. */
    bool readWeakPointer (std::uint64_t& uid);
    /** Reads a buffer: when its bytes differ from target's they pass to target (ownership moves
        when the State owns them) and changed is set. */
    bool readBuffer (BufferData& target, bool& changed);
    /** Reads an owned pointer's pointee (shared) or a void State (an empty handle). */
    bool readState (std::shared_ptr<State>& result);
    /** Reads an object reference: a weak pointer resolved by UID, or an owned pointer whose
        object is created under holder. */
    bool readObject (Object* holder, Object*& result, Class* expectedClass);
    /** Loads the named entry into object; false without message when there is none. */
    bool readVariable (const juce::String& name, Object& object);

    //==============================================================================
    /** The source label of the current State, else of the root, else defaultLabel. */
    juce::String getErrorContext (const juce::String& defaultLabel) const;
    /** Reports message + " (in " + context + ")" as an error. */
    void sendError (const juce::String& context, const juce::String& message);
    /** Reports message + " (in " + context + ")" as a warning. */
    void sendWarning (const juce::String& context, const juce::String& message);
    /** Warns "Unknown variable <name> in <class>", or "Missing variable name". */
    void sendUnknownVariableWarning (const juce::String& className, const juce::String& name);

    /** The context receiving the reports. */
    ExecutionContext& getContext() const noexcept { return context; }
    /** The import flags. */
    std::uint32_t getFlags() const noexcept { return flags; }
    /** Changes the import flags for what is imported from now on. */
    void setFlags (std::uint32_t newFlags) noexcept { flags = newFlags; }
    /** The objects made or re-used by createPointedObject, by their State's UID. The importer
        holds a counted reference on each until it is destroyed, so that a later reference to a
        UID never finds an object that its reader dropped meanwhile. */
    const std::unordered_map<std::uint64_t, Object*>& getCreatedObjects() const noexcept { return createdObjects; }

private:
    ExecutionContext& context;
    std::vector<std::shared_ptr<State>> stack;
    PendingStates* pendingStates;
    std::uint32_t flags;
    std::unordered_map<std::uint64_t, Object*> createdObjects;
    std::vector<Object*> heldObjects;

    juce::String describeHolder (Object* holder) const;
};

} // namespace qel
