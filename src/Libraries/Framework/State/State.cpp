// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/State/State.h"

#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/State/Fnv1a.h"
#include "Libraries/Framework/State/Implementation/StateAccess.h"
#include "Libraries/Framework/State/Implementation/StateNodePool.h"
#include "Libraries/Framework/State/StatePackedScalars.h"
#include "Libraries/Framework/State/StateTextWriter.h"

#include <bit>
#include <cstring>

namespace qel
{

namespace
{
// Holds one typed value with a class expression, an identifier and a version, and nests such
// values into trees through owned pointers and variable lists. The type tag and the variant are
// kept in step by setType, which the setters call before they write and on which the std::get
// calls of the getters rely. A variable list is stored either as ordinary entries or as a packed
// array of scalars: comparing, hashing and copying work on the array directly, while adding,
// replacing or removing an entry goes through unpack first. Copies of a State share their nested
// States; a separate tree comes from UidRemapper, which gathers the identifiers of a tree and then
// copies it with remapped ones.
const std::shared_ptr<State> noState;
// getVariables returns a reference, so a State that is no list needs an empty vector that outlives
// the call; noString does the same for the names of packed entries.
const std::vector<State::Variable> noVariables;
const juce::String noString;

/** The packed array of a list while it still serves the list (its entries not made), or null. */
const detail::PackedScalars* servingArray (const std::shared_ptr<detail::PackedScalars>* packed) noexcept
{
    // Once the entries exist they may have been handed out and changed, so the array no longer
    // speaks for the list and callers must walk getVariables instead. The shared pointer inside
    // the variant must not be null here.
    return packed != nullptr && ! (*packed)->hasEntries() ? packed->get() : nullptr;
}

// The bytes of v are hashed, so the width of T counts: callers cast to a fixed type first. The
// shifts of the old seed make the order of the values matter.
template <typename T>
void combine (std::uint64_t& seed, T v) noexcept
{
    // fnv1a reads v as it lies in memory, so another byte order would give other hashes for the
    // same value.
    static_assert (std::endian::native == std::endian::little);
    seed ^= fnv1a (&v, sizeof (v)) + 0x9e3779b9ull + (seed << 6) + (seed >> 2);
}
} // namespace

const detail::PackedScalars* detail::StateAccess::servingArray (const State& state) noexcept
{
    // The qualified name is needed: inside this member, a plain servingArray would find the member
    // itself and not the function above.
    return qel::servingArray (std::get_if<State::Packed> (&state.value));
}

//==============================================================================
State::State (bool v) : type (Type::booleanType), value (std::int64_t (v ? 1 : 0)) {}
State::State (std::int64_t v) : type (Type::integerType), value (v) {}
State::State (double v) : type (Type::realType), value (v) {}
State::State (const juce::String& v) : type (Type::stringType), value (v) {}
// Without this overload a string literal would become a bool, because the built-in conversion from
// pointer to bool ranks before the one to juce::String.
State::State (const char* v) : type (Type::stringType), value (juce::String::fromUTF8 (v)) {}
State::State (ClassExpression* expression) : type (Type::classExpressionType), value (ClassValue { expression }) {}

const juce::String& State::noSourceLabel() noexcept
{
    // Built on the first call, so the reference is valid even when another static object asks for
    // it during start-up.
    static const juce::String none;
    return none;
}

// An empty label is stored as a null pointer, so a State without a label carries no string. An
// existing string is reused rather than allocated again.
void State::setSourceLabel (const juce::String& label)
{
    if (label.isEmpty())
        sourceLabel.reset();
    else if (sourceLabel != nullptr)
        *sourceLabel = label;
    else
        sourceLabel = std::make_unique<juce::String> (label);
}

// A named function, because the constructor from std::int64_t already stands for a plain integer.
State State::weakPointer (std::int64_t targetUid)
{
    State s;
    s.setWeakPointer (targetUid);
    return s;
}

State State::nativePointer (void* address)
{
    State s;
    s.setNativePointer (address);
    return s;
}

// Copying value copies shared pointers, not what they point to: the new State shares its nested
// States and a packed array with other, and a change made through one is seen through both. The
// label is duplicated, as its owner cannot be shared. The resolved class is not taken over.
State::State (const State& other)
    : classExpression (other.classExpression),
      uid (other.uid),
      version (other.version),
      numChanges (other.numChanges),
      type (other.type),
      sourceLabel (other.sourceLabel != nullptr ? std::make_unique<juce::String> (*other.sourceLabel) : nullptr),
      value (other.value)
{
}

// The resolved class moves along, since the expression it belongs to does too; atomics cannot be
// moved, hence the loads. other keeps its type and identifier although its value has been moved
// out, so it should not be read before it is assigned anew.
State::State (State&& other) noexcept
    : classExpression (other.classExpression),
      uid (other.uid),
      version (other.version),
      numChanges (other.numChanges),
      type (other.type),
      sourceLabel (std::move (other.sourceLabel)),
      resolvedClass (other.resolvedClass.load (std::memory_order_relaxed)),
      resolvedClassCount (other.resolvedClassCount.load (std::memory_order_relaxed)),
      value (std::move (other.value))
{
}

State& State::operator= (State&& other) noexcept
{
    // Moving a State into itself would empty its own label and value, so that case changes
    // nothing.
    if (this != &other)
    {
        classExpression = other.classExpression;
        uid = other.uid;
        version = other.version;
        numChanges = other.numChanges;
        type = other.type;
        sourceLabel = std::move (other.sourceLabel);
        resolvedClass = other.resolvedClass.load (std::memory_order_relaxed);
        resolvedClassCount = other.resolvedClassCount.load (std::memory_order_relaxed);
        value = std::move (other.value);
    }
    return *this;
}

State& State::operator= (const State& other)
{
    if (this != &other)
    {
        classExpression = other.classExpression;
        uid = other.uid;
        version = other.version;
        numChanges = other.numChanges;
        type = other.type;
        // Goes through the setter so that a label already allocated here is reused and an empty
        // one is stored as null.
        setSourceLabel (other.getSourceLabel());
        // The cached class belongs to the expression just replaced. It is dropped rather than
        // copied, so it has to be resolved again.
        resolvedClass.store (nullptr, std::memory_order_relaxed);
        value = other.value;
    }
    return *this;
}

State::~State()
{
    // Trees are destroyed recursively up to a depth; below it, children that this State alone
    // holds are unlinked first and destroyed one by one, so that long chains of nested States
    // cannot exhaust the stack.
    constexpr int maxRecursion = 256;
    // Counts the State destructors now nested on this thread. Each raises it only around the
    // emplace that destroys its children, so it is 0 again when the outermost one ends.
    thread_local int depth = 0;
    // Only these two alternatives can hold nested States to be taken apart here. Scalars, strings,
    // buffers and packed arrays leave the count alone and are released by the ordinary member
    // destructors.
    if (! std::holds_alternative<std::shared_ptr<State>> (value) && ! std::holds_alternative<Variables> (value))
        return;
    if (depth == 0)
    {
        // The nodes of the tree are given back to their chunks in runs.
        detail::StateNodeReleaseBatch batch;
        ++depth;
        // The children are destroyed here and not by the member destructor, which would run only
        // after depth had been lowered and the batch had ended.
        value.emplace<std::int64_t> (0);
        --depth;
        return;
    }
    // In a chain of 1000 States, each held by the one before alone, the first sees depth 0 and the
    // 256th sees 255, so these recurse. The 257th sees 256 and takes the remaining 743 apart in
    // the loop below.
    if (depth < maxRecursion)
    {
        ++depth;
        value.emplace<std::int64_t> (0);
        --depth;
        return;
    }

    std::vector<std::shared_ptr<State>> pending;
    auto detach = [&pending] (State& s) {
        if (auto* p = std::get_if<std::shared_ptr<State>> (&s.value))
        {
            // A count of 1 means that no one else holds the child. A child that is shared merely
            // loses one reference when its holder goes, and its own tree stays whole.
            if (*p != nullptr && p->use_count() == 1)
                pending.push_back (std::move (*p));
        }
        else if (auto* list = std::get_if<Variables> (&s.value))
        {
            for (auto& v : *list)
                if (v.value != nullptr && v.value.use_count() == 1)
                    pending.push_back (std::move (v.value));
        }
    };

    detach (*this);
    while (! pending.empty())
    {
        // Taken out of the vector before detach runs, because detach appends to the same vector
        // and may move its elements. At the end of each round last is destroyed with no child that
        // it alone holds, so its destructor goes no deeper.
        auto last = std::move (pending.back());
        pending.pop_back();
        detach (*last);
    }
}

//==============================================================================
void State::setType (Type newType)
{
    // Setting the type a State already has keeps its value, and a packed list stays packed. Code
    // that needs an emptied value cannot rely on this call.
    if (newType == type)
        return;

    type = newType;
    // Each type gets the alternative its getter asks for, at an empty or zero value. Types that
    // share std::int64_t are reset as well: an integer 5 switched to boolean becomes 0, not true.
    // A list starts with ordinary entries, never packed.
    switch (newType)
    {
        case Type::stringType: value.emplace<juce::String>(); break;
        case Type::ownedPointerType: value.emplace<std::shared_ptr<State>>(); break;
        case Type::variablesType: value.emplace<Variables>(); break;
        case Type::bufferType: value.emplace<BufferData>(); break;
        case Type::realType: value.emplace<double> (0.0); break;
        case Type::classExpressionType: value.emplace<ClassValue>(); break;
        case Type::nativePointerType: value.emplace<void*> (nullptr); break;
        case Type::voidType:
        case Type::booleanType:
        case Type::integerType:
        case Type::weakPointerType:
        default: value.emplace<std::int64_t> (0); break;
    }
}

const char* State::getTypeName (Type t) noexcept
{
    switch (t)
    {
        case Type::voidType: return "void";
        case Type::booleanType: return "boolean";
        case Type::integerType: return "integer";
        case Type::realType: return "real";
        case Type::stringType: return "string";
        case Type::weakPointerType: return "weakPointer";
        case Type::ownedPointerType: return "ownedPointer";
        case Type::variablesType: return "variables";
        case Type::classExpressionType: return "classExpression";
        case Type::nativePointerType: return "nativePointer";
        case Type::bufferType: return "buffer";
    }
    return "unknown";
}

bool State::checkType (Type expected, juce::String& error) const
{
    if (type == expected)
        return true;
    // error is written only on a mismatch; on success the caller's text stays as it was.
    error = juce::String ("Wrong type: expected ") + getTypeName (expected) + ", found " + getTypeName (type) + " (in " + toValueText (*this, 2) + ")";
    return false;
}

//==============================================================================
void State::setBoolean (bool v)
{
    setType (Type::booleanType);
    std::get<std::int64_t> (value) = v ? 1 : 0;
}

void State::setInteger (std::int64_t v)
{
    setType (Type::integerType);
    std::get<std::int64_t> (value) = v;
}

void State::setReal (double v)
{
    setType (Type::realType);
    std::get<double> (value) = v;
}

void State::setString (const juce::String& v)
{
    setType (Type::stringType);
    std::get<juce::String> (value) = v;
}

void State::setWeakPointer (std::int64_t targetUid)
{
    setType (Type::weakPointerType);
    std::get<std::int64_t> (value) = targetUid;
}

// The pointee is taken by value, so it stays alive while setType destroys the old value, even if
// that old value was what held it.
void State::setOwnedPointer (std::shared_ptr<State> pointee)
{
    setType (Type::ownedPointerType);
    std::get<std::shared_ptr<State>> (value) = std::move (pointee);
}

void State::setNativePointer (void* address)
{
    setType (Type::nativePointerType);
    std::get<void*> (value) = address;
}

void State::setClassExpressionValue (ClassExpression* expression)
{
    setType (Type::classExpressionType);
    // A new expression forgets the class the old one resolved to.
    std::get<ClassValue> (value) = ClassValue { expression };
}

void State::setBuffer (const BufferData& block)
{
    setType (Type::bufferType);
    std::get<BufferData> (value) = block;
}

void State::setBuffer (BufferData&& block)
{
    setType (Type::bufferType);
    std::get<BufferData> (value) = std::move (block);
}

void State::setBuffer (std::uint64_t size, const void* data, bool copy)
{
    setType (Type::bufferType);
    std::get<BufferData> (value).set (size, data, copy);
}

//==============================================================================
bool State::getBoolean() const { return std::get<std::int64_t> (value) != 0; }
// Void, boolean, integer and weak pointer States share one alternative, so this also reads a
// boolean as 0 or 1. For a type with another alternative std::get throws std::bad_variant_access,
// as it does in the other getters.
std::int64_t State::getInteger() const { return std::get<std::int64_t> (value); }
double State::getReal() const { return std::get<double> (value); }
const juce::String& State::getString() const { return std::get<juce::String> (value); }
std::int64_t State::getWeakPointer() const { return std::get<std::int64_t> (value); }
const std::shared_ptr<State>& State::getOwnedPointer() const { return std::get<std::shared_ptr<State>> (value); }
ClassExpression* State::getClassExpressionValue() const { return std::get<ClassValue> (value).expression; }
void* State::getNativePointer() const { return std::get<void*> (value); }
BufferData& State::getBuffer() { return std::get<BufferData> (value); }
const BufferData& State::getBuffer() const { return std::get<BufferData> (value); }

void State::setClassExpression (ClassExpression* expression) noexcept
{
    classExpression = expression;
    // The cached class was resolved from the old expression and would otherwise be taken for that
    // of the new one.
    resolvedClass.store (nullptr, std::memory_order_relaxed);
}

//==============================================================================
int State::getNumVariables() const noexcept
{
    if (auto* list = std::get_if<Variables> (&value))
        return static_cast<int> (list->size());
    // The size comes from the array itself, so counting does not ask for the entries.
    if (auto* packed = std::get_if<Packed> (&value))
        return static_cast<int> ((*packed)->size());
    return 0;
}

const std::vector<State::Variable>& State::getVariables() const noexcept
{
    if (auto* list = std::get_if<Variables> (&value))
        return *list;
    // Asks the packed array for its entries. Code that only needs the scalars should try
    // servingArray first.
    if (auto* packed = std::get_if<Packed> (&value))
        return (*packed)->getEntries();
    return noVariables;
}

const juce::String& State::getVariableName (int index) const
{
    if (std::holds_alternative<Packed> (value))
        return noString; // packed entries have no names
    return std::get<Variables> (value)[static_cast<size_t> (index)].name;
}

const std::shared_ptr<State>& State::getVariable (int index) const
{
    if (auto* packed = std::get_if<Packed> (&value))
        return (*packed)->getEntries()[static_cast<size_t> (index)].value;
    // The index is not checked: it must lie from 0 to getNumVariables() - 1. A State that is no
    // list makes std::get throw.
    return std::get<Variables> (value)[static_cast<size_t> (index)].value;
}

State* State::getVariablePointer (int index) const
{
    return getVariable (index).get();
}

int State::getVariableIndex (const juce::String& name) const
{
    // Packed entries are all unnamed, so an empty name matches the first one, as the search below
    // would find it, and any other name matches none.
    if (auto* packed = std::get_if<Packed> (&value))
        return name.isEmpty() && (*packed)->size() > 0 ? 0 : -1;
    const auto& list = getVariables();
    // A linear search that returns the first match, so later entries with the same name are
    // reached by index only. A State that is no list yields the empty vector and thus -1.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name)
            return static_cast<int> (i);
    return -1;
}

std::shared_ptr<State> State::findVariable (const juce::String& name) const
{
    const auto index = getVariableIndex (name);
    return index < 0 ? noState : getVariable (index);
}

State* State::findVariablePointer (const juce::String& name) const
{
    const auto index = getVariableIndex (name);
    return index < 0 ? nullptr : getVariable (index).get();
}

State::Variables& State::editableVariables()
{
    // A State of another type loses its value here and becomes an empty list. An existing list is
    // kept, but may still be packed, which is why unpack follows.
    setType (Type::variablesType);
    unpack();
    return std::get<Variables> (value);
}

void State::unpack()
{
    auto* packed = std::get_if<Packed> (&value);
    if (packed == nullptr)
        return;
    // A packed list that is changed becomes an ordinary one; its entries are taken when this
    // State alone holds them, else copied (copies of a State share their nested States).
    auto& holder = *packed;
    // The entries are held in a local first, because the emplace below destroys the shared pointer
    // that holder refers to.
    Variables list = holder.use_count() == 1 ? holder->takeEntries() : holder->getEntries();
    value.emplace<Variables> (std::move (list));
}

void State::addVariable (const juce::String& name, std::shared_ptr<State> v, bool atFront)
{
    auto& list = editableVariables();
    if (atFront)
        list.insert (list.begin(), Variable { name, std::move (v) });
    else
        list.push_back (Variable { name, std::move (v) });
}

void State::addUnnamedVariable (std::shared_ptr<State> v, bool atFront)
{
    addVariable ({}, std::move (v), atFront);
}

void State::reserveVariables (int count)
{
    // Called even for a count of 0, so the State becomes a list in any case; copyTree relies on
    // this for lists without entries.
    auto& list = editableVariables();
    if (count > 0)
        list.reserve (static_cast<size_t> (count));
}

void State::setVariableName (int index, const juce::String& name)
{
    unpack();
    // Unlike addVariable this does not turn another type into a list: std::get throws if the State
    // holds none. The index is not checked.
    std::get<Variables> (value)[static_cast<size_t> (index)].name = name;
}

void State::setVariableValue (int index, std::shared_ptr<State> v)
{
    unpack();
    std::get<Variables> (value)[static_cast<size_t> (index)].value = std::move (v);
}

std::shared_ptr<State> State::removeVariable (const juce::String& name)
{
    const auto index = getVariableIndex (name);
    if (index < 0)
        return {};
    // A copy of the shared pointer, not a reference: removing the entry would otherwise destroy
    // the value about to be returned.
    auto removed = getVariable (index);
    removeVariableAt (index);
    return removed;
}

void State::removeVariableAt (int index)
{
    unpack();
    auto& list = std::get<Variables> (value);
    list.erase (list.begin() + index);
}

void State::removeVoidVariables()
{
    // Null for a packed list, which is therefore left as it is. Only the entries of this list are
    // looked at, not those of nested lists.
    auto* list = std::get_if<Variables> (&value);
    if (list == nullptr || type != Type::variablesType)
        return;

    // An entry without value State counts as void.
    std::erase_if (*list, [] (const Variable& v) { return v.value == nullptr || v.value->type == Type::voidType; });
    // A list with nothing left becomes void itself, and so does one that was empty from the start.
    if (list->empty())
        setType (Type::voidType);
}

//==============================================================================
bool State::operator== (const State& other) const
{
    if (this == &other)
        return true;
    // The header counts as part of the value, so equal contents under different identifiers are
    // unequal. The source label and numChanges are not compared.
    if (uid != other.uid || version != other.version || type != other.type)
        return false;
    // Interned expressions: the same pointer is the same expression.
    if (classExpression != other.classExpression && ! ClassExpression::equals (classExpression, other.classExpression))
        return false;

    // Compares the pointees in depth; a null pointer equals only another null pointer.
    auto samePointee = [] (const std::shared_ptr<State>& a, const std::shared_ptr<State>& b) {
        if (a == nullptr || b == nullptr)
            return a == b;
        return *a == *b;
    };

    switch (type)
    {
        case Type::stringType:
            return getString() == other.getString();
        case Type::ownedPointerType:
            return samePointee (getOwnedPointer(), other.getOwnedPointer());
        case Type::variablesType:
        {
            const auto* arrayA = servingArray (std::get_if<Packed> (&value));
            const auto* arrayB = servingArray (std::get_if<Packed> (&other.value));
            if (arrayA != nullptr && arrayB != nullptr)
            {
                // Copies of a State share one array, so the same address settles the comparison
                // without reading the elements.
                if (arrayA == arrayB)
                    return true;
                if (arrayA->size() != arrayB->size() || arrayA->getType() != arrayB->getType())
                    return false;
                // Payloads are compared as raw bits, which for reals agrees with the realType case
                // below.
                for (size_t i = 0; i < arrayA->size(); ++i)
                    if (arrayA->getPayload (i) != arrayB->getPayload (i))
                        return false;
                return true;
            }
            if (arrayA != nullptr || arrayB != nullptr)
            {
                // One side is packed and the other has entries. Each scalar is made into a
                // temporary State for its comparison, so the array goes on serving its list. An
                // entry with a name or without a value cannot match, because packed entries have
                // neither names nor nulls.
                const auto& array = arrayA != nullptr ? *arrayA : *arrayB;
                const auto& list = (arrayA != nullptr ? other : *this).getVariables();
                if (list.size() != array.size())
                    return false;
                for (size_t i = 0; i < list.size(); ++i)
                    if (list[i].name.isNotEmpty() || list[i].value == nullptr || *list[i].value != array.makeEntry (i))
                        return false;
                return true;
            }
            const auto& a = getVariables();
            const auto& b = other.getVariables();
            if (a.size() != b.size())
                return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (a[i].name != b[i].name || ! samePointee (a[i].value, b[i].value))
                    return false;
            return true;
        }
        case Type::bufferType:
            return getBuffer() == other.getBuffer();
        case Type::realType:
            // Bits are compared, not numbers: a NaN equals a NaN with the same bits, while 0.0 and
            // -0.0 differ.
            return std::bit_cast<std::uint64_t> (getReal()) == std::bit_cast<std::uint64_t> (other.getReal());
        case Type::classExpressionType:
            return getClassExpressionValue() == other.getClassExpressionValue();
        case Type::nativePointerType:
            return getNativePointer() == other.getNativePointer();
        case Type::voidType:
        case Type::booleanType:
        case Type::integerType:
        case Type::weakPointerType:
            return std::get<std::int64_t> (value) == std::get<std::int64_t> (other.value);
    }
    return false;
}

std::uint64_t State::hash() const
{
    std::uint64_t seed = 0;
    hashInto (seed);
    return seed;
}

// Identifier, version and type are not mixed in, so States that differ only there collide: an
// integer 5 and a weak pointer to 5 under the same expression hash alike. Such collisions are for
// operator== to tell apart.
void State::hashInto (std::uint64_t& seed) const
{
    combine (seed, reinterpret_cast<std::uintptr_t> (classExpression));
    switch (type)
    {
        case Type::voidType:
            seed ^= 0xED7562032EDF812Full + (seed << 6) + (seed >> 2);
            break;
        case Type::booleanType:
            combine (seed, static_cast<std::uint8_t> (getBoolean() ? 1 : 0));
            break;
        case Type::integerType:
        case Type::weakPointerType:
            combine (seed, std::get<std::int64_t> (value));
            break;
        case Type::realType:
        {
            auto r = getReal();
            if (r == 0.0)
                r = 0.0; // -0.0 hashes as +0.0
            combine (seed, std::bit_cast<std::uint64_t> (r));
            break;
        }
        case Type::stringType:
            combine (seed, static_cast<std::uint64_t> (getString().hashCode64()));
            break;
        case Type::ownedPointerType:
            // Only the identifier of the pointee counts, not its contents. Null hashes like a
            // pointee with identifier 0, and a change inside the pointee leaves this hash as it
            // was.
            combine (seed, getOwnedPointer() != nullptr ? getOwnedPointer()->uid : std::int64_t (0));
            break;
        case Type::variablesType:
            if (const auto* array = servingArray (std::get_if<Packed> (&value)))
            {
                // As the entries would hash: an empty name and a header-less scalar each.
                const auto noName = static_cast<std::uint64_t> (juce::String().hashCode64());
                for (size_t i = 0; i < array->size(); ++i)
                {
                    combine (seed, noName);
                    array->makeEntry (i).hashInto (seed);
                }
                break;
            }
            for (const auto& v : getVariables())
            {
                combine (seed, static_cast<std::uint64_t> (v.name.hashCode64()));
                if (v.value != nullptr)
                    v.value->hashInto (seed);
                else
                    combine (seed, std::uint64_t (0));
            }
            break;
        case Type::classExpressionType:
            combine (seed, reinterpret_cast<std::uintptr_t> (getClassExpressionValue()));
            break;
        case Type::nativePointerType:
            combine (seed, reinterpret_cast<std::uintptr_t> (getNativePointer()));
            break;
        // The contents of a buffer add nothing, so all buffers under the same expression have the
        // same hash when hashed alone.
        case Type::bufferType:
            break;
    }
}

//==============================================================================
void State::clearUids()
{
    // The walk changes the nested States in place. Copies of this State share them, so their
    // nested identifiers are cleared too.
    uid = 0;
    if (type == Type::ownedPointerType)
    {
        if (auto& p = getOwnedPointer())
            p->clearUids();
    }
    else if (type == Type::variablesType && servingArray (std::get_if<Packed> (&value)) == nullptr)
    {
        // Packed scalars have no identifiers.
        for (const auto& v : getVariables())
            if (v.value != nullptr)
                v.value->clearUids();
    }
}

std::shared_ptr<State> State::copyWithNewUids (std::uint64_t key) const
{
    // Each identifier is combined with key by exclusive or: 0x12 with key 0xF0 becomes 0xE2.
    // Distinct identifiers stay distinct, and a key of 0 leaves them as they are.
    UidRemapper remapper (key);
    return remapper.copy (*this);
}

//==============================================================================
std::shared_ptr<State> UidRemapper::copy (const State& source)
{
    // All identifiers must be known before the copy starts, since a weak pointer may refer to a
    // State that comes later in the tree. The set is not emptied between calls, so a second copy
    // with the same remapper also remaps pointers into the trees copied before.
    collect (source);
    return copyTree (source);
}

void UidRemapper::collect (const State& source)
{
    // An identifier of 0 means none. It stays out of the set, and copyTree keeps it 0.
    if (source.getUid() != 0)
        uids.insert (source.getUid());
    if (source.getType() == State::Type::ownedPointerType)
    {
        if (auto& p = source.getOwnedPointer())
            collect (*p);
    }
    else if (source.getType() == State::Type::variablesType && servingArray (std::get_if<State::Packed> (&source.value)) == nullptr)
    {
        // Packed scalars have no identifiers of their own.
        for (const auto& v : source.getVariables())
            if (v.value != nullptr)
                collect (*v.value);
    }
}

std::shared_ptr<State> UidRemapper::copyTree (const State& source) const
{
    auto remap = [this] (std::int64_t id) { return static_cast<std::int64_t> (static_cast<std::uint64_t> (id) ^ key); };

    // A nested State held in two places is copied once for each, so the result does not share what
    // the source shared. numChanges is not carried over.
    auto result = std::make_shared<State>();
    result->setClassExpression (source.getClassExpression());
    result->setVersion (source.getVersion());
    result->setSourceLabel (source.getSourceLabel());
    result->setUid (source.getUid() == 0 ? 0 : remap (source.getUid()));

    switch (source.getType())
    {
        case State::Type::ownedPointerType:
            result->setOwnedPointer (source.getOwnedPointer() != nullptr ? copyTree (*source.getOwnedPointer()) : nullptr);
            break;
        case State::Type::variablesType:
            if (const auto* array = servingArray (std::get_if<State::Packed> (&source.value)))
            {
                // A copy of the array, with the weak pointers of a weak pointer list remapped.
                std::vector<std::uint64_t> payloads (array->size());
                for (size_t i = 0; i < payloads.size(); ++i)
                {
                    const auto target = array->getInteger (i);
                    // Integers in a packed list may happen to equal an identifier, so the element
                    // type has to be checked before a payload is treated as a weak pointer.
                    const bool mapped = array->getType() == State::Type::weakPointerType && target != 0 && uids.count (target) != 0;
                    payloads[i] = mapped ? static_cast<std::uint64_t> (remap (target)) : array->getPayload (i);
                }
                // Assigning value alone would not set the type tag. setType comes first because it
                // puts an ordinary empty list in place, which the packed array then replaces.
                result->setType (State::Type::variablesType);
                result->value = std::make_shared<detail::PackedScalars> (array->getType(), payloads.data(), payloads.size(), false);
                break;
            }
            result->reserveVariables (source.getNumVariables());
            // Null entries are copied as null, so the indices of the copy match those of the
            // source.
            for (const auto& v : source.getVariables())
                result->addVariable (v.name, v.value != nullptr ? copyTree (*v.value) : nullptr);
            break;
        case State::Type::weakPointerType:
        {
            const auto target = source.getWeakPointer();
            // A pointer to a State outside the collected trees keeps its target, so the copy still
            // refers to the same one. With key 0xF0, a pointer to 0x12 inside the tree becomes
            // 0xE2, as that State itself does.
            result->setWeakPointer (target != 0 && uids.count (target) != 0 ? remap (target) : target);
            break;
        }
        default:
        {
            // Scalars, strings, buffers and class values: a header-less copy of the value.
            const State& scalar = source;
            // Enough by itself for a void State, which has no value to copy and falls to the inner
            // default.
            result->setType (source.getType());
            switch (source.getType())
            {
                case State::Type::booleanType: result->setBoolean (scalar.getBoolean()); break;
                case State::Type::integerType: result->setInteger (scalar.getInteger()); break;
                case State::Type::realType: result->setReal (scalar.getReal()); break;
                case State::Type::stringType: result->setString (scalar.getString()); break;
                case State::Type::classExpressionType: result->setClassExpressionValue (scalar.getClassExpressionValue()); break;
                case State::Type::nativePointerType: result->setNativePointer (scalar.getNativePointer()); break;
                // The const getter and the copying setter are chosen here, so the source keeps its
                // buffer.
                case State::Type::bufferType: result->setBuffer (scalar.getBuffer()); break;
                default: break;
            }
            break;
        }
    }
    return result;
}

} // namespace qel
