// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Object/ObjectPredicate.h"

#include <cstdint>
#include <unordered_set>

namespace qel
{
/** Accepts read-only objects and, with alsoNotEditable, objects that are not editable. */
class IsReadonlyPredicate : public ObjectPredicate
{
public:
    /** A predicate that also accepts objects that are not editable when alsoNotEditable. */
    explicit IsReadonlyPredicate (bool alsoNotEditable) noexcept
        : alsoNotEditable (alsoNotEditable) {}
    bool evaluate (const Object* object) override;

    /** See the constructor. */
    bool alsoNotEditable;
};

/** Folds an object's value into a 64-bit hash as the object saves itself, without building a
    State. Names, strings, numbers and class names are hashed by content, and pointed objects by
    their values, so that equal values give equal hashes in every run. */
class ComputeHashObjectExporter : public ObjectExporter
{
public:
    /** Flags 0x11 (pointed objects by reference, read-only variables included), seed 0. */
    ComputeHashObjectExporter() noexcept
        : ObjectExporter (referencesOnly | includeReadOnly) {}

    /** The hash so far. */
    std::uint64_t seed = 0;

    /** Folds v into the seed. */
    void combine (std::uint64_t v) noexcept { seed ^= v + 0x9E3779B9ull + (seed << 6) + (seed >> 2); }
    /** 64-bit FNV-1a of the bytes. */
    static std::uint64_t hashBytes (const void* data, size_t size) noexcept;
    /** 64-bit FNV-1a of a value's 8 bytes, little-endian. */
    static std::uint64_t hashValue (std::uint64_t value) noexcept;
    /** h := h * 101 + c over the code points. */
    static std::uint64_t hashName (const juce::String& name) noexcept;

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

private:
    std::unordered_set<const Object*> inProgress;
};

/** The content hash of an object's value (its own class and version left out). Equal values
    give equal hashes, in every run; native pointers, which only weak pointers to objects outside
    any space write, are hashed by address. */
std::uint64_t computeHash (const Object& object);

/** equalsFiltered with an IsReadonlyPredicate: read-only (and, when asked, non-editable) parts
    count as equal. */
bool equalsIgnoringReadOnly (const Object& a, const Object& b, bool alsoNotEditable);
/** False unless both have the same class; then equals. */
bool isEqualTo (const Object& a, const Object& b);
/** Both null: true; one null: false; else isEqualTo. */
bool areEqual (const Object* a, const Object* b);
/** Whether the predicate accepts every variable of object. */
bool allVariablesMatch (const Object& object, ObjectPredicate& predicate);
/** Whether the predicate accepts every variable, recursively, and, with followOwnedPointers, the
    objects owned pointers point to. */
bool allVariablesMatchRecursively (const Object& object, ObjectPredicate& predicate, bool followOwnedPointers);

} // namespace qel
