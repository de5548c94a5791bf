// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Exchange/ObjectValues.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/State/Fnv1a.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"

#include <bit>

namespace qel
{
// Null is never read-only, so a missing variable fails this test in allVariablesMatch.
bool IsReadonlyPredicate::evaluate (const Object* object)
{
    return object != nullptr && (object->isReadOnly() || (alsoNotEditable && ! object->isEditableIgnoringDependencies()));
}

//==============================================================================
std::uint64_t ComputeHashObjectExporter::hashBytes (const void* data, size_t size) noexcept
{
    return fnv1a (data, size);
}

std::uint64_t ComputeHashObjectExporter::hashValue (std::uint64_t value) noexcept
{
    // The bytes are taken from lowest to highest by shifting, so the hash does not depend on the
    // machine's byte order: 0x0102 becomes 02 01 followed by six zero bytes.
    std::uint8_t bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = (std::uint8_t) (value >> (8 * i));
    return hashBytes (bytes, sizeof (bytes));
}

// A polynomial in base 101 over the characters, wrapping on overflow: "ab" gives 97 * 101 + 98 =
// 9895, and an empty name gives 0. Callers here pass it through hashValue before combining it.
std::uint64_t ComputeHashObjectExporter::hashName (const juce::String& name) noexcept
{
    std::uint64_t h = 0;
    for (auto c : name)
        h = h * 101 + (std::uint64_t) c;
    return h;
}

// The object's save calls back into this exporter, and each callback mixes its part into the seed.
void ComputeHashObjectExporter::exportObject (const Object& object, bool)
{
    object.save (*this);
}

bool ComputeHashObjectExporter::isExported (const std::uint64_t&) const
{
    return false;
}

void ComputeHashObjectExporter::setClass (Class* cls)
{
    // The class counts by its name, not its address, so the value can be the same in another run.
    // No class hashes as 0.
    combine (hashValue (cls != nullptr ? hashName (cls->getName()) : 0));
}

// The version is left out, so a changed class version alone does not change the hash.
void ComputeHashObjectExporter::setVersion (std::int64_t) {}

void ComputeHashObjectExporter::beginVariable (const juce::String& name)
{
    combine (hashValue (hashName (name)));
}

void ComputeHashObjectExporter::beginOwnedPointer (const juce::String&) {}
void ComputeHashObjectExporter::endVariable() {}

void ComputeHashObjectExporter::writeBoolean (bool value)
{
    const std::uint8_t byte = value ? 1 : 0;
    combine (hashBytes (&byte, 1));
}

void ComputeHashObjectExporter::writeInteger (std::int64_t value)
{
    combine (hashValue ((std::uint64_t) value));
}

void ComputeHashObjectExporter::writeReal (double value)
{
    if (value == 0.0)
        value = 0.0; // -0 hashes as +0
    combine (hashValue (std::bit_cast<std::uint64_t> (value)));
}

void ComputeHashObjectExporter::writeString (const juce::String& value)
{
    combine (hashValue (hashName (value)));
}

void ComputeHashObjectExporter::writeClass (Class* cls)
{
    setClass (cls);
}

// Saves the target into the same seed, class first. inProgress holds the targets being saved at
// the moment and breaks cycles.
void ComputeHashObjectExporter::writeObjectPointer (const Object* target, Class*)
{
    // Hashed by value: addresses and UIDs differ between runs and between equal copies.
    if (target == nullptr)
    {
        combine (hashValue (0));
        return;
    }
    // A target already being saved is reduced to its UID. computeHash does not enter its root
    // here, so for a root A that points to B and back, A is saved a second time below B, and the
    // recursion ends at the second pointer to B.
    if (! inProgress.insert (target).second)
    {
        combine (hashValue (target->getUid()));
        return;
    }
    setClass (target->getClass());
    target->save (*this);
    // Removed again, so a second pointer to the same target hashes its full content, exactly as a
    // pointer to an equal copy would.
    inProgress.erase (target);
}

void ComputeHashObjectExporter::writeWeakPointer (const std::uint64_t& uid)
{
    combine (hashValue (uid));
}

void ComputeHashObjectExporter::writeNativePointer (void* address)
{
    combine (hashValue ((std::uint64_t) reinterpret_cast<std::uintptr_t> (address)));
}

void ComputeHashObjectExporter::writeState (std::shared_ptr<State> state)
{
    // Hashed through its text form, so equal text means an equal contribution; a null State adds
    // nothing.
    if (state != nullptr)
        combine (hashValue (hashName (toText (*state))));
}

void ComputeHashObjectExporter::writeBuffer (std::uint64_t size, const void* bytes, bool)
{
    // The size is mixed in separately, so buffers without bytes but of different sizes still
    // contribute different values.
    combine (hashValue (size));
    combine (bytes != nullptr ? hashBytes (bytes, (size_t) size) : 0);
}

std::uint64_t computeHash (const Object& object)
{
    ComputeHashObjectExporter exporter;
    object.save (exporter);
    return exporter.seed;
}

//==============================================================================
bool equalsIgnoringReadOnly (const Object& a, const Object& b, bool alsoNotEditable)
{
    IsReadonlyPredicate predicate (alsoNotEditable);
    return a.equalsFiltered (b, predicate);
}

bool isEqualTo (const Object& a, const Object& b)
{
    // Objects of different classes are unequal even if their values match; the cheap class
    // comparison also spares the call of equals.
    return a.getClass() == b.getClass() && a.equals (b);
}

bool areEqual (const Object* a, const Object* b)
{
    // Two null pointers are equal; null and an object are not.
    if (a == nullptr || b == nullptr)
        return a == b;
    return isEqualTo (*a, *b);
}

// Tests direct variables only and stops at the first failure. An object without variables matches.
// The predicate must accept null, since getVariable's result is passed on unchecked.
bool allVariablesMatch (const Object& object, ObjectPredicate& predicate)
{
    const int n = object.getNumVariables();
    for (int i = 0; i < n; ++i)
        if (! predicate.evaluate (object.getVariable (i)))
            return false;
    return true;
}

// Each variable is tested before its own variables, depth first, and the first failure ends the
// walk. The object passed in is not tested itself.
bool allVariablesMatchRecursively (const Object& object, ObjectPredicate& predicate, bool followOwnedPointers)
{
    const int n = object.getNumVariables();
    for (int i = 0; i < n; ++i)
    {
        auto* variable = object.getVariable (i);
        if (! predicate.evaluate (variable) || (variable != nullptr && ! allVariablesMatchRecursively (*variable, predicate, followOwnedPointers)))
            return false;
        // For an owned pointer the walk goes on into the variables of its target; the target
        // itself is not handed to the predicate. Empty pointers are passed over.
        if (followOwnedPointers)
            if (auto* pointer = variable != nullptr ? dynamicCast<ObjectOwnedPointer> (variable) : nullptr; pointer != nullptr && pointer->get() != nullptr)
                if (! allVariablesMatchRecursively (*pointer->get(), predicate, followOwnedPointers))
                    return false;
    }
    return true;
}

} // namespace qel
