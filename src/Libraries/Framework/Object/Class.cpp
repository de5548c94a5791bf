// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/Class.h"

#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ClassRevision.h"
#include "Libraries/Framework/Object/FriendlyName.h"
#include "Libraries/Framework/Object/ScopedObjectFlag.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Value/ClassObject.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>

namespace qel
{
namespace
{
std::atomic<bool> attributeSourceFilesEnabled { false };

/** Largest source file an "...Origin" attribute may pull in. */
constexpr juce::int64 maxAttributeSourceFileSize = 16 * 1024 * 1024;

bool templateParametersMatch (const State* a, const State* b)
{
    if (a == nullptr || b == nullptr || a->getType() != b->getType())
        return false;
    if (a->getType() == State::Type::classExpressionType)
    {
        auto* classA = a->getClassValue();
        auto* classB = b->getClassValue();
        return classA != nullptr && classB != nullptr && classA->inheritsFrom (classB);
    }
    if (a->getType() == State::Type::variablesType)
    {
        if (a->getNumVariables() != b->getNumVariables())
            return false;
        for (int i = 0; i < a->getNumVariables(); ++i)
            if (! templateParametersMatch (a->getVariablePointer (i), b->getVariablePointer (i)))
                return false;
        return true;
    }
    return false;
}

juce::String valueTextForCompanion (const State& state)
{
    if (state.getType() == State::Type::classExpressionType && state.getClassExpressionValue() != nullptr)
        return state.getClassExpressionValue()->getFlatName();
    return toValueText (state, ~0u);
}

/** Whether a template instance's expression matches other: a plain class name naming its
    template, or the same template with matching parameters. */
bool matchesTemplate (const ClassExpression* expression, const ClassExpression& other)
{
    if (expression == nullptr || expression->form != ClassExpression::templateInstance)
        return false;
    if (other.form == ClassExpression::className)
        return other.name == expression->name;
    if (other.form == ClassExpression::templateInstance && other.name == expression->name)
        return templateParametersMatch (expression->parameter.get(), other.parameter.get());
    return false;
}
} // namespace

//==============================================================================
Class::Class() : Object (Class::staticMetaClass)
{
}

Class::~Class()
{
    delete defaultObject;
    defaultObject = nullptr;
}

Class* Class::findOwnClass() const { return Class::staticMetaClass; }
bool Class::canConvertTo (const Object&) const { return false; }

juce::String Class::getFriendlyName() const
{
    const juce::ScopedLock lock (friendlyNameLock);
    if (friendlyName.isEmpty())
        friendlyName = computeFriendlyName();
    return friendlyName;
}

int Class::getNumComponents() const { return 0; }

void Class::convertTo (Object& target) const
{
    if (auto* classObject = dynamicCast<ClassObject> (&target))
        classObject->setValue (const_cast<Class*> (this), true);
}

//==============================================================================
int Class::getVersion() const { return 0; }
juce::String Class::getDescription() const { return {}; }
bool Class::isAbstract() const { return false; }

Object* Class::getVariable (Object* object, int index) const
{
    return getVariableFromBase (object, index);
}

Object* Class::getVariableFromBase (Object* object, int index) const
{
    return baseClass != nullptr ? baseClass->getVariable (object, index) : nullptr;
}

Object* Class::getVariableThroughAccessors (Object* object, int index, const std::vector<VariableAccessor>& accessors) const
{
    // Every class up the chain reads through accessors: one table, no walk down the bases.
    if (flatAccess && &accessors == ownAccessors)
        return readVariable (object, index);
    const int firstOwn = getFirstOwnVariable();
    if (index < firstOwn)
        return getVariableFromBase (object, index);
    const auto own = (size_t) (index - firstOwn);
    return own < accessors.size() && accessors[own] ? accessors[own](*object) : nullptr;
}

void Class::declareAttributes (ExecutionContext&) {}
void Class::declareVariables (ExecutionContext&) {}

juce::String Class::computeFriendlyName() const
{
    const auto own = getString ("friendlyName", {});
    if (own.isNotEmpty() && (baseClass == nullptr || own != baseClass->getString ("friendlyName", {})))
        return own;

    auto name = getName();
    for (const Class* base = baseClass; base != nullptr; base = base->baseClass)
    {
        const auto suffix = base->getString ("nameForFriendlyNames", base->getFlatName());
        if (name.endsWith (suffix) && ! base->getBoolean ("keepNameInFriendlyNames", false))
        {
            if (suffix.length() < name.length())
                name = name.dropLastCharacters (suffix.length());
            break;
        }
    }
    return makeFriendlyName (name, true);
}

//==============================================================================
juce::String Class::getName() const
{
    return expression != nullptr ? expression->toString() : juce::String();
}

juce::String Class::getFlatName() const
{
    return expression != nullptr ? expression->getFlatName() : juce::String();
}

Class* Class::findClassByName (const juce::String& text) const
{
    auto& registry = ClassRegistry::getInstance();
    juce::String error;
    auto* parsed = registry.parseClassExpressionCached (text, error);
    if (parsed == nullptr)
        return nullptr;
    return registry.resolveClassExpression (parsed->bindToClass (const_cast<Class*> (this)));
}

//==============================================================================
bool Class::inheritsFrom (const Class* other) const
{
    if (other == nullptr)
        return false;

    // Up the base chain in a loop: is-a tests run on every draw, through deep hierarchies.
    const auto* otherExpression = other->expression;
    for (const Class* current = this; current != nullptr;)
    {
        if (current == other)
            return true;
        if (otherExpression != nullptr && matchesTemplate (current->expression, *otherExpression))
            return true;
        const Class* base = current->initialized ? current->baseClass : current->getBaseClass();
        if (base == current)
            break;
        current = base;
    }
    return false;
}

Class* Class::findCommonBaseClass (Class* other)
{
    if (other == nullptr)
        return nullptr;
    if (inheritsFrom (other))
        return other;
    if (other->inheritsFrom (this))
        return this;
    auto* root = Object::staticMetaClass;
    if (this == root || other == root)
        return root;
    auto* a = baseClass != nullptr ? baseClass->findCommonBaseClass (other) : root;
    auto* b = other->baseClass != nullptr ? findCommonBaseClass (other->baseClass) : root;
    if (a == nullptr)
        return b;
    return b == nullptr || a->inheritsFrom (b) ? a : b;
}

//==============================================================================
Object* Class::createObject (Object* parent)
{
    if (isAbstract())
        return nullptr;
    auto* prototype = getDefaultObject();
    auto* object = createInstance();
    if (object == nullptr)
        return nullptr;
    object->enableReferenceCounting();
    object->setParent (parent);
    if (parent != nullptr && parent->hasFlag (flagPrototypeTree))
        object->setClassRecursively (this);
    initializeInstance (object, prototype);
    object->setNumChanges (0);
    return object;
}

Object* Class::getDefaultObject()
{
    // Asked for every object made: once made, the prototype is read without taking the lock.
    if (auto* made = std::atomic_ref<Object*> (defaultObject).load (std::memory_order_acquire))
        return made;
    const juce::ScopedLock lock (defaultObjectLock);
    // A declared default that creates an instance of this very class reaches here again while the
    // prototype is being built: that instance starts from its constructed values.
    if (defaultObject == nullptr && ! creatingDefaultObject)
    {
        creatingDefaultObject = true;
        auto* made = createDefaultObject();
        std::atomic_ref<Object*> (defaultObject).store (made, std::memory_order_release);
        creatingDefaultObject = false;
    }
    return defaultObject;
}

void Class::releaseDefaultObject()
{
    advanceClassRevision();
    const juce::ScopedLock lock (defaultObjectLock);
    delete defaultObject;
    std::atomic_ref<Object*> (defaultObject).store (nullptr, std::memory_order_release);
}

Object* Class::createDefaultObject()
{
    auto* object = createInstance();
    if (object == nullptr)
        return nullptr;
    object->setParent (this);
    object->markOwned();
    learnMemberOffsets (*object);
    object->setClassRecursively (this);
    applyDefaultValues (object);
    return object;
}

void Class::noteOwnAccessorKind (size_t own, bool readsMember)
{
    ownAccessorReadsMember.resize (own);
    ownAccessorReadsMember.push_back (readsMember);
}

void Class::learnMemberOffsets (Object& instance)
{
    if (! flatAccess || ownAccessors == nullptr || memberOffsetsKnown.load (std::memory_order_acquire))
        return;
    // Learnt once per declaration: readers may use the offsets as soon as they are known. Only
    // the accessors run under the lock.
    const juce::SpinLock::ScopedLockType lock (memberOffsetsLock);
    if (memberOffsetsKnown.load (std::memory_order_acquire))
        return;
    // Without virtual bases a member lies at the same distance from the start of every
    // instance, whatever the instance's most derived type.
    std::vector<std::ptrdiff_t> offsets (flatAccessors.size(), notAMember);
    const auto* start = reinterpret_cast<const char*> (&instance);
    for (size_t i = 0; i < flatAccessors.size(); ++i)
        if (i < flatAccessorReadsMember.size() && flatAccessorReadsMember[i] && flatAccessors[i])
            if (auto* member = flatAccessors[i](instance))
                offsets[i] = reinterpret_cast<const char*> (member) - start;
    memberPlaces.clear();
    unplacedIndices.clear();
    for (size_t i = 0; i < offsets.size(); ++i)
    {
        if (offsets[i] == notAMember)
            unplacedIndices.push_back ((int) i);
        else
            memberPlaces.emplace_back (offsets[i], (int) i);
    }
    // By distance, then index: of a place declared twice only the first index is kept.
    std::sort (memberPlaces.begin(), memberPlaces.end());
    memberPlaces.erase (std::unique (memberPlaces.begin(), memberPlaces.end(), [] (const auto& a, const auto& b) { return a.first == b.first; }), memberPlaces.end());
    memberOffsets = std::move (offsets);
    memberOffsetsKnown.store (true, std::memory_order_release);
}

int Class::findVariableIndexOf (Object* object, const Object* variable)
{
    const int n = getNumVariableSignatures();
    size_t placed = 0;
    // An object of a class none of whose objects was made by it (members of their owners) teaches
    // the places as the class's own prototype would.
    if (getMemberOffsets (placed) == nullptr && object != nullptr && object->getStoredClass() == this)
    {
        learnMemberOffsets (*object);
        getMemberOffsets (placed);
    }
    if (getMemberOffsets (placed) == nullptr)
    {
        for (int i = 0; i < n; ++i)
            if (readVariable (object, i) == variable)
                return i;
        return -1;
    }
    // The first member at the variable's distance, unless a variable read otherwise comes before it.
    const auto distance = (std::ptrdiff_t) (reinterpret_cast<std::uintptr_t> (variable) - reinterpret_cast<std::uintptr_t> (object));
    const auto at = std::lower_bound (memberPlaces.begin(), memberPlaces.end(), distance, [] (const auto& place, std::ptrdiff_t d) { return place.first < d; });
    const int member = at != memberPlaces.end() && at->first == distance ? at->second : -1;
    for (const int i : unplacedIndices)
    {
        if (member >= 0 && i > member)
            break;
        if (readVariable (object, i) == variable)
            return i;
    }
    if (member >= 0)
        return member;
    for (int i = (int) placed; i < n; ++i)
        if (readVariable (object, i) == variable)
            return i;
    return -1;
}

namespace
{
// Attribute names looked up for every variable of every object made: built once.
const juce::String& propagateChildrenChangesKey()
{
    static const juce::String key ("propagateChildrenChanges");
    return key;
}

const juce::String& defaultKey()
{
    static const juce::String key ("default");
    return key;
}
} // namespace

namespace
{
bool propagatesChildrenChanges (const VariableSignature& signature)
{
    return signature.getBoolean (propagateChildrenChangesKey(), false);
}

/** Bit i (i < 64): whether the variable of signature i passes its children's changes on. */
std::uint64_t findPropagationMask (const Class* cls, const std::vector<std::shared_ptr<VariableSignature>>& variableSignatures)
{
    // Every variable of every object made asks this: the answers are kept per thread and class
    // while the classes stay as they are. A signature's attributes change only while its class
    // is declared (which advances the revision or adds signatures).
    struct Answer
    {
        const Class* cls = nullptr;
        const void* signatures = nullptr;
        size_t count = 0;
        std::uint64_t mask = 0;
    };
    thread_local ClassRevisionMemo<Answer, 256> memo;
    auto& answer = memo.slotOf (cls);
    if (answer.cls != cls || answer.signatures != variableSignatures.data() || answer.count != variableSignatures.size())
    {
        std::uint64_t mask = 0;
        for (size_t i = 0; i < variableSignatures.size() && i < 64; ++i)
            if (propagatesChildrenChanges (*variableSignatures[i]))
                mask |= std::uint64_t { 1 } << i;
        answer = { cls, variableSignatures.data(), variableSignatures.size(), mask };
    }
    return answer.mask;
}
} // namespace

void Class::initializeInstance (Object* object, Object* prototype)
{
    if (object == nullptr)
        return;
    object->setClass (this);
    const int n = getNumVariableSignatures();
    if (n == 0)
        return;
    ScopedObjectFlag visited (*object, Object::flagVisited);
    const auto propagation = findPropagationMask (this, variableSignatures);
    // Only TypedClass<T> itself names its own accessors, and its getVariable reads the flat table
    // when every base reads that way: the table is read here without the virtual calls.
    const bool flat = flatAccess && ownAccessors != nullptr;
    // The signatures and the table's size are read once: a class's declarations stay as they are while
    // its instances are made.
    const auto* signatures = variableSignatures.data();
    const int tableSize = flat ? (int) flatAccessors.size() : 0;
    if (flat)
        learnMemberOffsets (*object);
    const auto variableOf = [this, flat, tableSize] (Object* owner, int index) -> Object* {
        if (! flat)
            return getVariable (owner, index);
        // As getVariableThroughAccessors reads the flat table, without the call.
        if (index >= tableSize)
            return nullptr;
        return readFlatVariable (owner, (size_t) index);
    };
    for (int i = 0; i < n; ++i)
    {
        auto* variable = variableOf (object, i);
        if (variable == nullptr)
            continue;
        variable->setParent (object);
        if (prototype != nullptr)
            if (auto* source = variableOf (prototype, i))
                source->copyTo (*variable);
        const auto& signature = *signatures[i];
        if (i < 64 ? ((propagation >> i) & 1) != 0 : propagatesChildrenChanges (signature))
            variable->setFlag (flagPropagateChildrenChanges);
        if (auto* variableClass = signature.variableClass)
        {
            // A class without variables only gives the variable its class.
            if (variableClass->getNumVariableSignatures() == 0)
                variable->setClass (variableClass);
            else
                variableClass->initializeInstance (variable, nullptr);
        }
        variable->setNumChanges (0);
    }
}

void Class::applyDefaultValues (Object* object)
{
    if (object == nullptr)
        return;
    object->setClass (this);
    const int n = getNumVariableSignatures();
    for (int i = 0; i < n; ++i)
    {
        auto* variable = getVariable (object, i);
        if (variable == nullptr)
            continue;
        variable->setParent (object);
        const auto& signature = variableSignatures[(size_t) i];
        if (signature->variableClass != nullptr)
            signature->variableClass->applyDefaultValues (variable);
        if (auto declared = signature->getState (defaultKey()))
        {
            // Declared defaults are written in the current version: no upgrade applies to them.
            if (signature->variableClass != nullptr)
                declared->setVersion (signature->variableClass->getVersion());
            juce::String ignored;
            ToStringExecutionContext context (&ignored);
            loadObjectFromState (*variable, context, declared, importDiscardsOutdated);
        }
        if (signature->getBoolean (propagateChildrenChangesKey(), false))
            variable->setFlag (flagPropagateChildrenChanges);
    }
}

Object* Class::createObjectFromState (ExecutionContext& context, const std::shared_ptr<State>& state, Object* parent)
{
    if (state == nullptr)
        return nullptr;
    if (state->getClassExpression() == nullptr)
        state->setClassExpression (expression);
    auto* object = qel::createObjectFromState (context, state, importDiscardsOutdated, parent);
    if (object == nullptr)
        context.error ("Could not create object " + toValueText (*state, ~0u).quoted());
    return object;
}

//==============================================================================
int Class::findVariableIndex (const juce::String& name) const
{
    // Loading asks this for every entry of every object. Entry names read from one text share
    // their string, so an answer is remembered per thread by class and string, while the classes
    // stay as they are; a remembered index is used only where that variable still has the name.
    struct Answer
    {
        const Class* cls = nullptr;
        const void* text = nullptr;
        int index = -1;
    };
    thread_local ClassRevisionMemo<Answer, 512> memo;
    const char* text = name.getCharPointer().getAddress();
    // Names are identifiers: equal bytes, not a character-by-character decode.
    const auto hasName = [this, text] (size_t i) {
        const char* candidate = variableSignatures[i]->name.getCharPointer().getAddress();
        return candidate == text || std::strcmp (candidate, text) == 0;
    };
    auto& answer = memo.slotOf (this, reinterpret_cast<std::uintptr_t> (text) >> 3);
    if (answer.cls == this && answer.text == text && (size_t) answer.index < variableSignatures.size() && hasName ((size_t) answer.index))
        return answer.index;

    for (size_t i = 0; i < variableSignatures.size(); ++i)
        if (hasName (i))
        {
            answer = { this, text, (int) i };
            return (int) i;
        }
    return -1;
}

VariableSignature* Class::findVariableSignature (const juce::String& name) const
{
    const int index = findVariableIndex (name);
    return index >= 0 ? variableSignatures[(size_t) index].get() : nullptr;
}

void Class::declareVariable (ExecutionContext& context, const juce::String& classText, const juce::String& name, bool readOnly, const StateMapHost& attributes)
{
    auto* variableClass = findClassByName (classText);
    if (variableClass == nullptr)
    {
        context.error ("Could not parse class name: " + classText + " (in " + getName() + ")");
        variableClass = qel::findClassByName ("Void");
    }
    addVariableSignature (std::make_shared<VariableSignature> (variableClass, name, readOnly, attributes));
}

void Class::addVariableSignature (std::shared_ptr<VariableSignature> signature)
{
    numReadOnlySignatures += signature != nullptr && signature->readOnly ? 1 : 0;
    variableSignatures.push_back (std::move (signature));
}

void Class::declareVariablesOf (const juce::String& classText, int first, int count)
{
    auto* other = findClassByName (classText);
    if (other == nullptr || first < 0)
        return;
    const int end = count < 0 ? other->getNumVariableSignatures() : first + count;
    for (int i = first; i < end && i < other->getNumVariableSignatures(); ++i)
        addVariableSignature (other->variableSignatures[(size_t) i]);
}

void Class::declareVariableAttribute (const juce::String& variableName, const juce::String& attributeName, std::shared_ptr<State> state)
{
    if (state == nullptr)
        return;
    if (auto* signature = findVariableSignature (variableName))
    {
        signature->setState (attributeName, std::move (state));
        // Answers remembered from the signatures no longer hold.
        advanceClassRevision();
    }
}

void Class::declareAttribute (ExecutionContext& context, const juce::String& name, std::shared_ptr<State> state)
{
    if (state == nullptr)
    {
        juce::Logger::outputDebugString ("Error: could not parse class parameter " + getName() + "::" + name);
        return;
    }
    setState (name, state);
    // Answers remembered from the class attributes no longer hold.
    advanceClassRevision();
    if (state->getType() != State::Type::stringType)
        return;

    if (name == "friendlyName")
    {
        const juce::ScopedLock lock (friendlyNameLock);
        friendlyName = {};
    }

    if (! name.endsWith ("Origin") || ! areAttributeSourceFilesEnabled())
        return;

    const auto target = name.dropLastCharacters (6);
    auto current = getState (target);
    if (current == nullptr)
        return;

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (state->getString());
    if (! file.existsAsFile() || file.getSize() > maxAttributeSourceFileSize)
        return;
    const auto content = file.loadFileAsString().replace ("\r\n", "\n").trim();
    if (content.isEmpty())
        return;

    if (current->getType() == State::Type::stringType)
    {
        if (current->getString().trim() != content)
            setState (target, std::make_shared<State> (content));
    }
    else if (auto parsed = State::parse (context, content, target); parsed != nullptr && ! (*parsed == *current))
    {
        declareAttributeQuietly (target, parsed);
    }
}

void Class::declareAttributeQuietly (const juce::String& name, std::shared_ptr<State> state)
{
    ToStringExecutionContext quiet;
    declareAttribute (quiet, name, std::move (state));
}

void Class::setAttributeSourceFilesEnabled (bool enabled) noexcept { attributeSourceFilesEnabled = enabled; }
bool Class::areAttributeSourceFilesEnabled() noexcept { return attributeSourceFilesEnabled; }

//==============================================================================
Class* Class::getClassAttribute (const juce::String& name, Class* defaultValue) const
{
    if (auto* cls = StateMapHost::getClass (name, nullptr))
        return cls;
    if (defaultValue != nullptr)
        return defaultValue;
    if (name == "interpolationKey" || name == "diff")
        return const_cast<Class*> (this);
    return nullptr;
}

Class* Class::getClassAttributeOfVariable (const VariableSignature* signature, const juce::String& name, Class* defaultValue) const
{
    if (signature != nullptr && signature->has (name))
        return signature->getClass (name, defaultValue);
    return getClassAttribute (name, defaultValue);
}

bool Class::getVariableBooleanAttribute (const VariableSignature* signature, const juce::String& name, bool defaultValue) const
{
    return signature != nullptr && signature->has (name) ? signature->getBoolean (name, defaultValue) : getBoolean (name, defaultValue);
}

std::int64_t Class::getVariableIntegerAttribute (const VariableSignature* signature, const juce::String& name, std::int64_t defaultValue) const
{
    return signature != nullptr && signature->has (name) ? signature->getInteger (name, defaultValue) : getInteger (name, defaultValue);
}

double Class::getVariableRealAttribute (const VariableSignature* signature, const juce::String& name, double defaultValue) const
{
    return signature != nullptr && signature->has (name) ? signature->getReal (name, defaultValue) : getReal (name, defaultValue);
}

juce::String Class::getVariableStringAttribute (const VariableSignature* signature, const juce::String& name, const juce::String& defaultValue) const
{
    return signature != nullptr && signature->has (name) ? signature->getString (name, defaultValue) : getString (name, defaultValue);
}

std::shared_ptr<State> Class::getVariableStateAttribute (const VariableSignature* signature, const juce::String& name) const
{
    return signature != nullptr && signature->has (name) ? signature->getState (name) : getState (name);
}

std::vector<Class*> Class::getClassListAttribute (const juce::String& name) const
{
    if (auto* state = findState (name))
        return state->getClasses();
    return {};
}

juce::StringArray Class::getAttributeNamesOfType (int stateKind, const juce::String& prefix) const
{
    juce::StringArray names;
    for (const auto& entry : getEntries())
        if (entry.value != nullptr && (int) entry.value->getType() == stateKind && (prefix.isEmpty() || entry.name.startsWith (prefix)))
            names.add (entry.name);
    return names;
}

//==============================================================================
void Class::computeCompanionCandidates (const ClassExpression* e, const juce::String& suffix, juce::StringArray& out) const
{
    if (e == nullptr)
        return;
    switch (e->form)
    {
        case ClassExpression::className:
            out.add (e->getFlatName() + suffix);
            break;
        case ClassExpression::templateInstance:
        {
            const auto generatorSuffix = e->name + suffix;
            const auto* parameter = e->parameter.get();
            if (parameter != nullptr && parameter->getType() == State::Type::classExpressionType)
            {
                computeCompanionCandidates (parameter->getClassExpressionValue(), generatorSuffix, out);
                out.add (generatorSuffix);
            }
            else if (parameter != nullptr && parameter->getType() == State::Type::variablesType)
            {
                juce::String members;
                for (int i = 0; i < parameter->getNumVariables(); ++i)
                    if (auto* member = parameter->getVariablePointer (i))
                        members << valueTextForCompanion (*member);
                out.add (members + generatorSuffix);
                out.add (generatorSuffix);
            }
            else
            {
                out.add ((parameter != nullptr ? toValueText (*parameter, ~0u) : juce::String()) + generatorSuffix);
            }
            break;
        }
        case ClassExpression::classParameter:
            out.add (e->toString() + suffix);
            break;
        case ClassExpression::none:
            break;
    }
}

Class* Class::findCompanionClass (const juce::String& suffix)
{
    // Companions found before a class was removed may be gone.
    const auto removals = ClassRegistry::getClassRemovalCount();
    {
        const juce::ScopedLock lock (companionLock);
        if (companionRemovalCount != removals)
        {
            companionClasses.clear();
            companionRemovalCount = removals;
        }
        if (auto found = companionClasses.find (suffix); found != companionClasses.end())
            return found->second;
    }

    // Searched outside the lock: resolving candidates takes the registry's locks.
    auto& registry = ClassRegistry::getInstance();
    Class* result = nullptr;
    for (Class* c = this; c != nullptr && result == nullptr; c = c->baseClass)
    {
        juce::StringArray candidates;
        computeCompanionCandidates (c->expression, suffix, candidates);
        for (const auto& candidate : candidates)
        {
            auto* companion = registry.resolveClassExpression (registry.internClassName (candidate));
            if (companion == nullptr)
                continue;
            const bool accepted = ! companion->has ("target") || inheritsFrom (companion->StateMapHost::getClass ("target", nullptr)) || suffix == "GroupCommand" || suffix == "SelectionMenu" || (c->expression != nullptr && c->expression->form == ClassExpression::templateInstance && c->expression->name + suffix == candidate);
            if (accepted)
            {
                result = companion;
                break;
            }
        }
    }

    const juce::ScopedLock lock (companionLock);
    if (companionRemovalCount == removals)
        companionClasses[suffix] = result;
    return result;
}

//==============================================================================
void Class::initialize()
{
    if (initialized)
        return;
    initialized = true;

    juce::String output;
    ToStringExecutionContext context (&output);
    declareAttributes (context);
    const StateMapHost ownAttributes (static_cast<const StateMapHost&> (*this));

    baseClass = getBaseClass();
    variableSignatures.clear();
    numReadOnlySignatures = 0;
    firstOwnVariable = 0;
    if (baseClass != nullptr)
    {
        if (! baseClass->initialized)
            baseClass->initialize();
        if (baseClass != this)
        {
            StateMapHost::operator= (*baseClass);
            merge (ownAttributes);
        }
        firstOwnVariable = baseClass->variableSignatures.size();
        variableSignatures.reserve (firstOwnVariable);
        for (const auto& inherited : baseClass->variableSignatures)
            addVariableSignature (std::make_shared<VariableSignature> (*inherited));
    }

    output.clear();
    ownAccessors = nullptr;
    memberAccessors.clear();
    ownAccessorReadsMember.clear();
    declareVariables (context);
    ancestry = ownAncestry | (baseClass != nullptr && baseClass != this ? baseClass->ancestry : 0u);

    // One accessor table when this class and every base with variables read them through
    // accessors (a base without variables, such as the root class, is never asked).
    flatAccessors.clear();
    flatAccessorReadsMember.clear();
    memberOffsetsKnown.store (false, std::memory_order_release);
    memberOffsets.clear();
    memberPlaces.clear();
    unplacedIndices.clear();
    flatAccess = false;
    const bool plainBase = baseClass == nullptr || (baseClass != this && (baseClass->flatAccess || baseClass->variableSignatures.empty()));
    if (ownAccessors != nullptr && plainBase)
    {
        if (baseClass != nullptr)
        {
            flatAccessors = baseClass->flatAccessors;
            flatAccessorReadsMember = baseClass->flatAccessorReadsMember;
        }
        flatAccessors.resize (firstOwnVariable);
        flatAccessorReadsMember.resize (firstOwnVariable, false);
        flatAccessors.insert (flatAccessors.end(), ownAccessors->begin(), ownAccessors->end());
        for (size_t i = 0; i < ownAccessors->size(); ++i)
            flatAccessorReadsMember.push_back (i < ownAccessorReadsMember.size() && ownAccessorReadsMember[i]);
        flatAccess = true;
    }
    ClassRegistry::getInstance().notifyClassInitialized (this);
}

void Class::deinitialize()
{
    if (! initialized)
        return;
    releaseDefaultObject();
    ClassRegistry::getInstance().notifyClassDeinitialized (this);
    initialized = false;
    variableSignatures.clear();
    numReadOnlySignatures = 0;
    firstOwnVariable = 0;
    StateMapHost::clear();
    {
        const juce::ScopedLock lock (companionLock);
        companionClasses.clear();
    }
    baseClass = nullptr;
    ancestry = 0;
    flatAccess = false;
    flatAccessors.clear();
    memberAccessors.clear();
    ownAccessorReadsMember.clear();
    flatAccessorReadsMember.clear();
    memberOffsetsKnown.store (false, std::memory_order_release);
    memberOffsets.clear();
    memberPlaces.clear();
    unplacedIndices.clear();
}

void Class::forgetOwnClass() noexcept
{
    metaClass = nullptr;
}

} // namespace qel
