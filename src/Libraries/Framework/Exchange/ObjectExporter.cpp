// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Exchange/ObjectExporter.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/Object.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/Implementation/StateNodePool.h"
#include "Libraries/Framework/State/State.h"

namespace qel
{

//==============================================================================
void ObjectExporter::exportVariable (const juce::String& name, const Object& object)
{
    // The scope opens the entry now and closes it when the method returns or throws, so
    // exportObject writes into the new entry and not into its parent. The class is left out, so a
    // reader has to know it from the declaration.
    VariableScope scope (*this, name);
    exportObject (object, false);
}

void ObjectExporter::exportVariable (const juce::String& name, const Object* target, Class* expectedClass)
{
    VariableScope scope (*this, name);
    writeObjectPointer (target, expectedClass);
}

void ObjectExporter::exportPointerVariable (const juce::String& name, const Object* target, Class* expectedClass)
{
    exportVariable (name, target, expectedClass);
}

void ObjectExporter::exportVariable (const juce::String& name, const juce::String& value)
{
    VariableScope scope (*this, name);
    writeString (value);
}

// Without this overload a string literal would pick the bool one, because pointer to bool is a
// built-in conversion and ranks above building a juce::String.
void ObjectExporter::exportVariable (const juce::String& name, const char* value)
{
    exportVariable (name, juce::String::fromUTF8 (value));
}

// An exact match for int is needed: without it the call would be ambiguous between the 64-bit,
// float, double and bool overloads.
void ObjectExporter::exportVariable (const juce::String& name, int value)
{
    exportVariable (name, static_cast<std::int64_t> (value));
}

void ObjectExporter::exportVariable (const juce::String& name, std::int64_t value)
{
    VariableScope scope (*this, name);
    writeInteger (value);
}

void ObjectExporter::exportVariable (const juce::String& name, float value)
{
    exportVariable (name, static_cast<double> (value));
}

void ObjectExporter::exportVariable (const juce::String& name, double value)
{
    VariableScope scope (*this, name);
    writeReal (value);
}

void ObjectExporter::exportVariable (const juce::String& name, bool value)
{
    VariableScope scope (*this, name);
    writeBoolean (value);
}

void ObjectExporter::exportVariable (const juce::String& name, std::shared_ptr<State> value)
{
    VariableScope scope (*this, name);
    writeState (std::move (value));
}

void ObjectExporter::exportWeakPointerVariable (const juce::String& name, std::uint64_t uid)
{
    VariableScope scope (*this, name);
    writeWeakPointer (uid);
}

void ObjectExporter::exportBufferVariable (const juce::String& name, std::uint64_t size, const void* bytes, bool copy)
{
    VariableScope scope (*this, name);
    writeBuffer (size, bytes, copy);
}

// A skipped variable opens no entry at all. The "internal" check comes second and has no flag to
// lift it, so includeReadOnly does not bring internal variables back.
void ObjectExporter::exportDeclaredVariable (const VariableSignature& signature, const Object& variable)
{
    if (signature.isReadOnly() && ! hasFlag (includeReadOnly))
        return;
    if (signature.getBoolean ("internal", false))
        return;
    exportVariable (signature.getName(), variable);
}

// These two do nothing by default, so an exporter with no use for a size hint or a UID need not
// override them.
void ObjectExporter::reserveVariables (int) {}
void ObjectExporter::setUid (std::uint64_t) {}

//==============================================================================
StateObjectExporter::StateObjectExporter (std::uint32_t exportFlags)
    : ObjectExporter (exportFlags)
{
    stack.reserve (32);
    // The root stays at the bottom of the stack for the exporter's whole life; getState returns
    // this front element.
    stack.push_back (detail::makePooledState());
}

void StateObjectExporter::exportObject (const Object& object, bool writeClass)
{
    // The reference is to the State and not to the stack slot, so it stays valid when nested
    // begins make the vector grow during save.
    auto& s = current();
    // Owned objects get no UID of their own, and a UID of 0 is not recorded because 0 stands for
    // null in references.
    if (! hasFlag (noUids) && ! object.isOwned())
    {
        s.setUid (static_cast<std::int64_t> (object.getUid()));
        if (object.getUid() != 0)
            exportedUids.insert (object.getUid());
    }
    if (hasFlag (withNumChanges))
        s.setNumChanges (static_cast<std::int64_t> (object.getNumChanges()));

    if (writeClass)
    {
        if (auto* cls = object.getClass())
            s.setClassExpression (cls->getExpression());
        else if (auto* context = getExecutionContext())
            context->error ("Error: object " + object.getClassName() + "has no class");
    }

    // An owned object equal to its default returns before save, so its State receives no variables
    // or value here; the enclosing object's removeVoidVariables call then runs over its entries.
    // The identity test keeps an object that is its own counterpart from being skipped.
    if (hasFlag (skipDefaults) && object.isOwned())
        if (auto* counterpart = object.findDefaultCounterpart())
            if (counterpart != &object && counterpart->equals (object))
                return;

    // Marks the object for the duration of save only. If A points to B and B points back to A, the
    // inner pointer finds A here and becomes a reference to its UID, which ends the recursion.
    // After the erase, another pointer to A is written in full again.
    inProgress.insert (&object);
    object.save (*this);
    inProgress.erase (&object);

    // Has to follow save, since the entries to be removed exist only once the variables have been
    // written.
    if (hasFlag (skipDefaults))
        s.removeVoidVariables();
}

// UIDs enter the set before save runs, so this is already true while the object is still being
// written. Under noUids the set stays empty.
bool StateObjectExporter::isExported (const std::uint64_t& uid) const
{
    return exportedUids.count (uid) != 0;
}

void StateObjectExporter::setClass (Class* cls) { current().setClass (cls); }
void StateObjectExporter::setVersion (std::int64_t version) { current().setVersion (version); }

// The parent State and the stack share one handle, so whatever is written to the new top appears
// in the tree, and popping it later does not destroy it.
void StateObjectExporter::beginVariable (const juce::String& name)
{
    auto entry = detail::makePooledState();
    current().addVariable (name, entry);
    stack.push_back (std::move (entry));
}

void StateObjectExporter::beginOwnedPointer (const juce::String& classText)
{
    auto pointee = detail::makePooledState();
    // With empty text the pointee simply carries no class expression.
    if (classText.isNotEmpty())
        pointee->setClassExpression (ClassRegistry::getInstance().internClassName (classText));
    current().setOwnedPointer (pointee);
    stack.push_back (std::move (pointee));
}

void StateObjectExporter::endVariable()
{
    jassert (stack.size() > 1); // every end closes a begin
    // Where jassert does not stop the program, this check keeps an extra end from popping the
    // root, which current() and getState need.
    if (stack.size() > 1)
        stack.pop_back();
}

void StateObjectExporter::writeBoolean (bool value) { current().setBoolean (value); }
void StateObjectExporter::writeInteger (std::int64_t value) { current().setInteger (value); }
void StateObjectExporter::writeReal (double value) { current().setReal (value); }
void StateObjectExporter::writeString (const juce::String& value) { current().setString (value); }
void StateObjectExporter::writeClass (Class* cls) { current().setClassValue (cls); }
void StateObjectExporter::writeNativePointer (void* address) { current().setNativePointer (address); }
void StateObjectExporter::writeBuffer (std::uint64_t size, const void* bytes, bool copy) { current().setBuffer (size, bytes, copy); }
void StateObjectExporter::reserveVariables (int count) { current().reserveVariables (count); }
void StateObjectExporter::setUid (std::uint64_t uid) { current().setUid (static_cast<std::int64_t> (uid)); }

// The State stores UIDs as signed 64-bit numbers, so one above 2^63 - 1 is held as a negative
// value.
void StateObjectExporter::writeWeakPointer (const std::uint64_t& uid)
{
    current().setWeakPointer (static_cast<std::int64_t> (uid));
}

void StateObjectExporter::writeState (std::shared_ptr<State> state)
{
    // A null handle leaves the current State as it was. Otherwise the given State itself joins the
    // tree, so later changes to it show up in the export.
    if (state != nullptr)
        current().setOwnedPointer (std::move (state));
}

// Picks one of three forms: null becomes a weak pointer to 0, a target under referencesOnly or
// still being written becomes a weak pointer to its UID, and anything else is written in full into
// a new owned State.
void StateObjectExporter::writeObjectPointer (const Object* target, Class* expectedClass)
{
    if (target == nullptr)
    {
        writeWeakPointer (0);
        return;
    }
    if (hasFlag (referencesOnly) || inProgress.count (target) != 0)
    {
        writeWeakPointer (target->getUid());
        return;
    }

    auto pointee = detail::makePooledState();
    current().setOwnedPointer (pointee);
    stack.push_back (std::move (pointee));
    // The class is written only when it differs from the one expected by the caller, so a reader
    // can take a missing class to mean the expected one.
    exportObject (*target, target->getClass() != expectedClass);
    stack.pop_back();
}

//==============================================================================
std::shared_ptr<State> exportToState (const Object& object, std::uint32_t flags)
{
    StateObjectExporter exporter (flags);
    // The root has no enclosing declaration to imply its class, so it is written here.
    exporter.exportObject (object, true);
    return exporter.getState();
}

std::shared_ptr<State> exportWithNumChanges (const Object& object, bool includeReadOnly, bool referencesOnly)
{
    // With both arguments true the flags are 0x08 | 0x10 | 0x01 = 0x19; with both false only 0x08
    // remains.
    return exportToState (object, ObjectExporter::withNumChanges | (includeReadOnly ? ObjectExporter::includeReadOnly : 0u) | (referencesOnly ? ObjectExporter::referencesOnly : 0u));
}

} // namespace qel
