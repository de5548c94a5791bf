// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/Object.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ClassRevision.h"
#include "Libraries/Framework/Object/Implementation/ClassKindMemo.h"
#include "Libraries/Framework/Object/ScopedObjectFlag.h"
#include "Libraries/Framework/Object/Implementation/SpaceEvents.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Object/ObjectPredicate.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"

#include <array>
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace qel
{
/** The views of an object, with one saved position per notification loop running over them, so
    that views can detach themselves or others while being notified. */
class ViewList
{
public:
    std::vector<View*> views;
    std::vector<size_t> positions;
    /** How many of views are not known weak pointers: only those may hear a change or offer a
        substitute. */
    size_t numOthers = 0;
};

namespace
{
/** The names made from a C++ type, once per type: demangling costs more than making the object. */
struct TypeNames
{
    juce::String typeName;
    juce::String className;
    bool plainName = false; // no template, function or nested-name punctuation
};

const TypeNames& namesOfTypeLocked (const std::type_info& type);

/** The names of a C++ type. Asked whenever an object looks for its class (for each new member
    of a template type): the last answers are kept per thread, in front of the locked table, and
    dropped when the classes change (a plugin going may take its types with it). */
const TypeNames& namesOfType (const std::type_info& type)
{
    struct Recent
    {
        const std::type_info* type = nullptr;
        const TypeNames* names = nullptr;
    };
    thread_local ClassRevisionMemo<Recent, 64> memo;
    auto& slot = memo.slotOf (&type);
    if (slot.type != &type)
        slot = { &type, &namesOfTypeLocked (type) };
    return *slot.names;
}

const TypeNames& namesOfTypeLocked (const std::type_info& type)
{
    static std::mutex lock;
    static std::unordered_map<std::type_index, std::unique_ptr<TypeNames>> known;

    std::lock_guard<std::mutex> guard (lock);
    auto& entry = known[std::type_index (type)];
    if (entry == nullptr)
    {
        // The form the engine's names were made from: "class " followed by the qualified name.
        int status = 0;
        char* demangled = abi::__cxa_demangle (type.name(), nullptr, nullptr, &status);
        auto names = std::make_unique<TypeNames>();
        names->typeName = "class ";
        names->typeName << (status == 0 && demangled != nullptr ? demangled : type.name());
        std::free (demangled);
        // As typeNameToClassName: the part after the first "::", else after "class ".
        const int separator = names->typeName.indexOf ("::");
        names->className = separator >= 0 ? names->typeName.substring (separator + 2) : names->typeName.substring (6);
        names->plainName = ! names->className.containsAnyOf ("<>():");
        entry = std::move (names);
    }
    return *entry;
}
} // namespace

namespace
{
bool hasAncestor (const Object& object, std::uint32_t ancestralBit)
{
    auto* cls = object.getClass();
    return cls != nullptr && (cls->getAncestry() & ancestralBit) != 0;
}

/** Whether the object is a meta-class. The answer depends on the dynamic type only, so each
    thread remembers it for the last few types it met: a failed dynamic_cast compares type names
    all the way up the hierarchy. */
bool isClassObject (const Object& object)
{
    struct Entry
    {
        const std::type_info* type = nullptr;
        bool isClass = false;
    };
    thread_local std::array<Entry, 8> entries;
    thread_local unsigned next = 0;

    const auto* type = &typeid (object);
    for (const auto& entry : entries)
        if (entry.type == type)
            return entry.isClass;
    const bool isClass = dynamic_cast<const Class*> (&object) != nullptr;
    entries[next++ % entries.size()] = { type, isClass };
    return isClass;
}

/** The owner a change of object is told to next: its parent when it owns object or asks for its
    children's changes; null otherwise. */
Object* nextNotifiedOwner (const Object& object)
{
    auto* owner = object.getParent();
    if (owner == nullptr || (! object.isOwned() && (owner->getFlags() & Object::flagPropagateChildrenChanges) == 0))
        return nullptr;
    return owner;
}

/** Whether some view of list hears changes: a weak pointer observes its target only to follow
    its deletion and hears none (its objectChanged does nothing), and every other view counts. */
bool hasListeningView (const ViewList& list)
{
    return list.numOthers != 0;
}
} // namespace

//==============================================================================
template <class Call>
void Object::runNotificationLoop (Call&& call, bool setReentryFlag)
{
    if (views == nullptr)
        return;
    ViewList* list = views;
    list->positions.push_back (0);
    const size_t level = list->positions.size() - 1;
    while (list->positions[level] < list->views.size())
    {
        View* view = list->views[list->positions[level]];
        if (setReentryFlag)
        {
            const auto saved = view->reentryFlag;
            view->reentryFlag = 1;
            call (view);
            view->reentryFlag = saved;
        }
        else
        {
            call (view);
        }
        if (views == nullptr)
            return; // the object dropped its views
        // Positions are unsigned and wrap: a view removed at the current position moves it to -1.
        ++list->positions[level];
    }
    list->positions.pop_back();
}

//==============================================================================
Object::~Object()
{
    if ((flags & flagNotifying) != 0)
    {
        juce::String text ("We are about to delete an object that is inside changed(). Imminent probable crash! UID = ");
        text << (uid == 0 ? juce::String ("nil") : "@" + juce::String::toHexString ((juce::int64) uid))
             << ", space = " << (space != nullptr ? spaceEvents::getName (*space) : juce::String ("<none>"))
             << ", flags = " << juce::String::toHexString ((int) flags)
             << ", referenceCounter = " << (int) (std::int32_t) (std::uint32_t) referenceCounter
             << ", numChanges = " << (int) (std::int32_t) (std::uint32_t) numChanges;
        if (auto* context = getExecutionContext())
            context->error (text);
    }

    runNotificationLoop ([this] (View* view) { view->objectDeleted (this); }, true);

    if (views != nullptr)
    {
        runNotificationLoop ([this] (View* view) {
            view->forgetObject (this);
            view->resetWeakPointer();
        },
                             false);
        // Enclosing loops over this list end at their next step.
        if (views != nullptr)
        {
            for (auto& position : views->positions)
                position = 0;
            views->views.clear();
            views->numOthers = 0;
        }
    }

    delete views;
    views = nullptr;
    // A volatile store: the stamp must survive the end of the object's lifetime, which lets the
    // compiler drop ordinary stores made in a destructor.
    *reinterpret_cast<volatile std::uint64_t*> (&uid) = deletedUidStamp;
}

juce::String Object::getClassName() const
{
    if (metaClass != nullptr)
        return metaClass->getName();
    return namesOfType (typeid (*this)).className;
}

Class* Object::findOwnClass() const
{
    return findClassByTypeName();
}

Class* Object::findClassByTypeName() const
{
    const auto name = getClassName();
    const auto& type = typeid (*this);
    const auto& names = namesOfType (type);
    // An object of a type no class is registered for asks again at every class test (the walks
    // up from an element meet such a holder at the top): while no class has been entered since,
    // a plain type name that found nothing finds nothing again.
    if (! names.plainName || name.getCharPointer().getAddress() != names.className.getCharPointer().getAddress())
        return findClassByName (name);
    struct Missing
    {
        const std::type_info* type = nullptr;
        std::uint64_t additions = 0;
    };
    thread_local ClassRevisionMemo<Missing, 16> missing;
    auto& slot = missing.slotOf (&type);
    const auto additions = ClassRegistry::getClassAdditionCount();
    if (slot.type == &type && slot.additions == additions)
        return nullptr;
    auto* cls = findClassByName (name);
    if (cls == nullptr)
        slot = { &type, additions };
    return cls;
}

namespace
{
/** The class an object of class current keeps when given cls (current when it already derives
    from cls). Apart from setClass, which every variable of every object made calls with the class
    it has: that call returns without a frame. */
[[gnu::noinline]] Class* settledClass (Class* current, Class* cls)
{
    return cls != nullptr && current != nullptr && current->inheritsFrom (cls) ? current : cls;
}
} // namespace

void Object::setClass (Class* cls)
{
    if (cls == metaClass)
        return;
    if (auto* settled = settledClass (metaClass, cls); settled != metaClass)
        metaClass = settled;
}

void Object::copyTo (Object& target) const
{
    if (&target == this)
        return;
    ScopedObjectFlag visited (target, Object::flagVisited);
    detail::propagateStoredClass (*this, target);
    auto* cls = metaClass != nullptr ? metaClass : getClass();
    const int n = cls != nullptr ? cls->getNumVariableSignatures() : 0;
    if (n == 0)
        return;
    // Copying variables leaves both classes as they are: each is looked up once.
    auto* targetClass = target.metaClass != nullptr ? target.metaClass : target.getClass();
    // Between objects of one class, a member lies at the same place in both.
    size_t placed = 0;
    const auto* offsets = targetClass == cls ? cls->getMemberOffsets (placed) : nullptr;
    for (int i = 0; i < n; ++i)
    {
        Object* source = nullptr;
        Object* destination = nullptr;
        if ((size_t) i < placed && offsets[i] != Class::notAMember)
        {
            source = reinterpret_cast<Object*> (reinterpret_cast<char*> (const_cast<Object*> (this)) + offsets[i]);
            destination = reinterpret_cast<Object*> (reinterpret_cast<char*> (&target) + offsets[i]);
        }
        else
        {
            source = cls->readVariable (const_cast<Object*> (this), i);
            destination = targetClass != nullptr ? targetClass->readVariable (&target, i) : nullptr;
        }
        if (source != nullptr && destination != nullptr)
            source->copyTo (*destination);
    }
}

bool Object::canConvertTo (const Object& target) const
{
    if (getClass() == target.getClass())
        return true;
    if (auto* converters = ObjectConverters::getInstanceIfCreated(); converters != nullptr && converters->hasConverter (*this, target.getClass()))
        return true;
    return target.canConvertFrom (*this);
}

bool Object::equals (const Object& other) const
{
    if (&other == this)
        return true;
    if (getClass() != other.getClass())
        return false;
    const int n = getNumVariables();
    for (int i = 0; i < n; ++i)
    {
        auto* a = getVariable (i);
        auto* b = other.getVariable (i);
        if (a == nullptr || b == nullptr ? a != b : ! a->equals (*b))
            return false;
    }
    return true;
}

bool Object::equalsFiltered (const Object& other, ObjectPredicate& predicate) const
{
    if (&other == this || (predicate.evaluate (this) && predicate.evaluate (&other)))
        return true;
    if (getClass() != other.getClass())
        return false;
    const int n = getNumVariables();
    if (n == 0)
        return equals (other);
    for (int i = 0; i < n; ++i)
    {
        auto* a = getVariable (i);
        auto* b = other.getVariable (i);
        if (a == nullptr || b == nullptr ? a != b : ! a->equalsFiltered (*b, predicate))
            return false;
    }
    return true;
}

juce::String Object::toString() const
{
    auto* cls = getClass();
    juce::String text = (cls != nullptr ? cls->getName() : getClassName()) + "(";
    const int n = getNumVariables();
    for (int i = 0; i < n; ++i)
    {
        auto* variable = getVariable (i);
        auto part = variable != nullptr ? variable->toString() : juce::String();
        if (part.length() > 16)
            part = part.substring (0, 10) + "...";
        text << part;
        if (i < n - 1)
            text << ", ";
        if (text.length() > 50 && i < n - 2)
        {
            text << "... (" << (n - i - 1) << " other variables)";
            break;
        }
    }
    return text + ")";
}

juce::String Object::getFriendlyName() const
{
    if (auto* signature = getVariableSignatureInParent())
        return signature->getFriendlyName();

    auto* named = getVariableByName ("name");
    if (named == nullptr)
        named = getVariableByName ("label");
    if (named != nullptr)
    {
        auto text = named->toString();
        if (text.isNotEmpty())
            return text;
    }

    if (parent != nullptr && hasAncestor (*parent, ancestralOwnedPointer))
        return parent->getFriendlyName();
    if (auto* vector = dynamicCast<ObjectOwnedVector> (parent))
    {
        juce::String label;
        if (const int index = vector->indexOf (this); index >= 0)
            return vector->getElementLabel (label, index);
    }

    return getClassFriendlyName();
}

VariableSignature* Object::findVariableSignatureOf (const Object* variable) const
{
    const int index = getVariableIndex (variable);
    return index >= 0 ? getVariableSignature (index) : nullptr;
}

VariableSignature* Object::getVariableSignature (int index) const
{
    auto* cls = getClass();
    return cls != nullptr ? cls->getVariableSignature (index) : nullptr;
}

Object* Object::getVariableByName (const juce::String& name) const
{
    // Asked for every entry loaded: the class is looked up once for the index and the variable.
    auto* cls = getClass();
    const int index = cls != nullptr ? cls->findVariableIndex (name) : -1;
    return index >= 0 ? cls->readVariable (const_cast<Object*> (this), index) : nullptr;
}

int Object::getNumComponents() const { return 0; }
Object* Object::getComponent (int) const { return nullptr; }
void Object::childChanged (Object*, Object*) {}

void Object::notifyWeakPointerChanged (ObjectWeakPointerBase* pointer)
{
    runNotificationLoop ([pointer] (View* view) { view->referencingPointerChanged (pointer); }, false);
}

void Object::notifyViews (Object* event)
{
    runNotificationLoop ([event] (View* view) { view->objectEvent (event); }, true);
}

void Object::destroy()
{
    referenceCounter = 0;
    if (isInitialized())
    {
        if ((flags & flagDestroying) != 0)
            deinitialize();
        else
            unregister();
    }
    uid = 0;
    delete this;
}

void Object::convertTo (Object& target) const
{
    if (getClass() == target.getClass())
        copyTo (target);
    else
        target.convertFrom (*this);
}

bool Object::canConvertFrom (const Object&) const { return false; }
void Object::convertFrom (const Object&) {}

void Object::initializeVariables()
{
    const int n = getNumVariables();
    for (int i = 0; i < n; ++i)
        if (auto* variable = getVariable (i))
            variable->initialize (space, getVariableSignature (i)->variableClass, this);
}

void Object::deinitializeVariables()
{
    const int n = getNumVariables();
    for (int i = 0; i < n; ++i)
        if (auto* variable = getVariable (i))
            variable->deinitialize();
}

void Object::beginDestruction()
{
    flags |= flagDestroying;
    const int n = getNumVariables();
    for (int i = 0; i < n; ++i)
        if (auto* variable = getVariable (i))
            variable->beginDestruction();
}

bool Object::isVariableEditable (Object*, VariableDependenciesDeclarator& declarator) const
{
    return isEditable (declarator);
}

bool Object::isVariableVisible (Object* variable, VariableDependenciesDeclarator&) const
{
    auto* signature = findVariableSignatureOf (variable);
    return signature == nullptr || signature->getBoolean ("visible", true);
}

void Object::onChanged() {}
bool Object::recordsChangesAsWhole() const { return false; }

//==============================================================================
Class* Object::findAndKeepOwnClass() const
{
    metaClass = findOwnClass();
    return metaClass;
}

Class* Object::findClassFromTypeInfo() const
{
    if (metaClass != nullptr)
        return metaClass;
    const auto& names = namesOfType (typeid (*this));
    if (! names.plainName)
        return nullptr;
    auto& registry = ClassRegistry::getInstance();
    return registry.resolveClassExpression (registry.internClassName (names.className));
}

juce::String Object::typeNameToClassName (const juce::String& typeName)
{
    const int separator = typeName.indexOf ("::");
    if (separator >= 0)
        return typeName.substring (separator + 2);
    return typeName.substring (6);
}

juce::String Object::getTypeName() const
{
    return namesOfType (typeid (*this)).typeName;
}

void Object::propagateClassTo (Object& other) const
{
    detail::propagateStoredClass (*this, other);
}

void Object::setClassRecursively (Class* cls)
{
    setClass (cls);
    flags |= flagPrototype | flagPrototypeTree;
    const int n = getNumVariables();
    for (int i = 0; i < n; ++i)
        if (auto* variable = getVariable (i))
            variable->setClassRecursively (getVariableSignature (i)->variableClass);
}

juce::String Object::getClassFriendlyName() const
{
    auto* cls = getClass();
    return cls != nullptr ? cls->getFriendlyName() : juce::String();
}

bool Object::isInstanceOf (const Class* cls) const
{
    auto* own = getClass();
    return own != nullptr && own->inheritsFrom (cls);
}

Object* Object::clone (Object* newParent) const
{
    auto* cls = getClass();
    auto* copy = cls != nullptr ? cls->createObject (newParent) : nullptr;
    if (copy != nullptr)
        copyTo (*copy);
    return copy;
}

void Object::markOwnershipChainVisited (std::vector<Object*>& marked)
{
    for (Object* current = this; current != nullptr; current = current->parent)
    {
        if ((current->flags & flagVisited) == 0)
        {
            current->flags |= flagVisited;
            marked.push_back (current);
        }
        if (! current->isOwned())
            break;
    }
}

void clearVisitedFlags (std::vector<Object*>& marked)
{
    for (auto it = marked.rbegin(); it != marked.rend(); ++it)
        (*it)->clearFlag (Object::flagVisited);
    marked.clear();
}

//==============================================================================
void Object::setParentRecursively (Object* newParent)
{
    parent = newParent;
    const int n = getNumVariables();
    for (int i = 0; i < n; ++i)
        if (auto* variable = getVariable (i))
            variable->setParentRecursively (this);
}

void Object::enableReferenceCounting() noexcept
{
    if (referenceCounter == ownedMarker)
        referenceCounter = 0;
}

void Object::addReference()
{
    enableReferenceCounting();
    if (referenceCounter++ == 0 && space != nullptr && isInitialized())
        spaceEvents::objectReferenced (*space, *this);
}

void Object::releaseReference (bool deleteWhenUnused)
{
    if (isOwned() || referenceCounter <= 0)
        return;
    if (--referenceCounter == 0 && deleteWhenUnused)
        destroy();
}

void Object::holdObject (Object*& slot, Object* object) noexcept
{
    slot = object;
    if (object != nullptr)
        object->markOwned();
}

void Object::destroyHeldObject (Object*& slot)
{
    if (auto* object = slot)
    {
        slot = nullptr;
        object->deinitialize();
        delete object;
    }
}

// Reads the stamp of an object that may already be destroyed, which is the point of the test:
// the vptr check of the sanitizer would stop at such an object before its stamp is read.
__attribute__ ((no_sanitize ("vptr"))) bool Object::isDeletedObject (const Object* object) noexcept
{
    return object == nullptr || object->uid == deletedUidStamp;
}

//==============================================================================
void Object::initialize (ObjectSpace* newSpace, Class* cls, Object* newParent)
{
    if (cls != nullptr)
        setClass (cls);
    setParent (newParent);
    if (space == nullptr && newSpace != nullptr)
    {
        space = newSpace;
        spaceEvents::registerObject (*space, *this, uid);
    }
    flags |= flagInitialized;
    initializeVariables();
    if (newSpace != nullptr && ! isOwned() && referenceCounter != 0)
        spaceEvents::objectReferenced (*newSpace, *this);
}

void Object::deinitialize()
{
    const bool wasInitialized = isInitialized();
    if (wasInitialized)
    {
        flags &= ~(std::uint32_t) flagInitialized;
        const auto notifying = flags & flagNotifying;
        flags |= flagNotifying;
        if (space != nullptr)
            spaceEvents::objectDeinitialized (*space, *this);
        runNotificationLoop ([this] (View* view) { view->objectDeinitialized (this); }, true);
        flags = (flags & ~(std::uint32_t) flagNotifying) | notifying;
    }
    deinitializeVariables();
    if (wasInitialized && space != nullptr)
    {
        spaceEvents::unregisterUid (*space, uid);
        space = nullptr;
    }
    uid = 0;
}

void Object::unregister()
{
    if ((flags & flagDestroying) != 0)
        return;
    beginDestruction();
    if (space != nullptr)
        spaceEvents::objectRemoved (*space, *this);
    deinitialize();
}

//==============================================================================
int Object::getNumVariables() const
{
    auto* cls = getClass();
    return cls != nullptr ? cls->getNumVariableSignatures() : 0;
}

namespace
{
/** Object::getVariable of an object whose class is not stored yet: looked up first. Out of line,
    so that a read through a stored class needs no saved registers. */
[[gnu::noinline]] Object* readVariableAfterClassLookup (const Object& object, int index)
{
    auto* cls = object.getClass();
    return cls != nullptr ? cls->readVariable (const_cast<Object*> (&object), index) : nullptr;
}
} // namespace

Object* Object::getVariable (int index) const
{
    if (metaClass == nullptr)
        return readVariableAfterClassLookup (*this, index);
    return metaClass->readVariable (const_cast<Object*> (this), index);
}

int Object::findVariableIndexByName (const juce::String& name) const
{
    auto* cls = getClass();
    return cls != nullptr ? cls->findVariableIndex (name) : -1;
}

Object* Object::findVariableOfName (const juce::String& name, Class* cls) const
{
    const int n = getNumVariables();
    for (int i = 0; i < n; ++i)
    {
        auto* signature = getVariableSignature (i);
        if (signature->name == name && signature->variableClass != nullptr && signature->variableClass->inheritsFrom (cls))
            return getVariable (i);
    }
    return nullptr;
}

Object* Object::findVariableOfClass (Class* cls) const
{
    const int n = getNumVariables();
    for (int i = 0; i < n; ++i)
    {
        auto* signature = getVariableSignature (i);
        if (signature->variableClass != nullptr && signature->variableClass->inheritsFrom (cls))
            return getVariable (i);
    }
    return nullptr;
}

namespace
{
/** Object::getVariableIndex of an object whose class is not stored yet: looked up first. Out of
    line, as readVariableAfterClassLookup. */
[[gnu::noinline]] int findVariableIndexAfterClassLookup (const Object& object, const Object* variable)
{
    auto* cls = object.getClass();
    return cls != nullptr ? cls->findVariableIndexOf (const_cast<Object*> (&object), variable) : -1;
}
} // namespace

int Object::getVariableIndex (const Object* variable) const
{
    // The class is looked up once for the whole search.
    if (metaClass == nullptr)
        return findVariableIndexAfterClassLookup (*this, variable);
    return metaClass->findVariableIndexOf (const_cast<Object*> (this), variable);
}

VariableSignature* Object::getVariableSignatureInParent() const
{
    if (parent == nullptr || isClassObject (*parent))
        return nullptr;
    return parent->findVariableSignatureOf (this);
}

void Object::getVariablePath (std::vector<int>& path) const
{
    if (parent == nullptr)
        return;
    parent->getVariablePath (path);
    if (hasAncestor (*parent, ancestralOwnedPointer))
    {
        path.push_back (0);
        return;
    }
    if (auto* vector = dynamicCast<ObjectOwnedVector> (parent))
    {
        if (const int index = vector->indexOf (this); index >= 0)
            path.push_back (index);
        return;
    }
    const int index = parent->getVariableIndex (this);
    if (index >= 0)
        path.push_back (index);
}

bool Object::comparePaths (const Object& other) const
{
    std::vector<int> a, b;
    getVariablePath (a);
    other.getVariablePath (b);
    return std::lexicographical_compare (a.begin(), a.end(), b.begin(), b.end());
}

Object* Object::findDefaultCounterpart() const
{
    static constexpr size_t maxDepth = 256;
    int indexes[maxDepth];
    size_t depth = 0;
    const Object* current = this;
    while (current->parent != nullptr && current->isOwned() && depth < maxDepth)
    {
        const int index = current->parent->getVariableIndex (current);
        if (index < 0)
            break;
        indexes[depth++] = index;
        current = current->parent;
    }
    auto* cls = current->getClass();
    if (cls == nullptr)
        return nullptr;
    Object* result = cls->getDefaultObject();
    while (result != nullptr && depth > 0)
        result = result->getVariable (indexes[--depth]);
    return result;
}

Object* Object::findAncestorVariable (const juce::String& name, Class* cls) const
{
    for (const Object* current = this; current != nullptr; current = current->parent)
    {
        auto* currentClass = current->getClass();
        if (currentClass != nullptr && currentClass == Class::staticMetaClass)
            break;
        if (auto* variable = current->getVariableByName (name))
        {
            auto* variableClass = variable->getClass();
            if (variableClass != nullptr && variableClass->inheritsFrom (cls))
                return variable;
        }
    }
    return nullptr;
}

Object* Object::findAncestorVariableOfAnyClass (const juce::String& name) const
{
    return findAncestorVariable (name, Object::staticMetaClass);
}

bool Object::isDescendantOf (const Object* object, const Object* ancestor, bool strict)
{
    for (const Object* current = strict && object != nullptr ? object->parent : object; current != nullptr; current = current->parent)
        if (current == ancestor)
            return true;
    return false;
}

Object* Object::findParentOfClass (Class* cls, int maxDepth) const
{
    for (Object* current = parent; current != nullptr && maxDepth != 0; current = current->parent, --maxDepth)
    {
        auto* currentClass = current->getClass();
        if (currentClass != nullptr && currentClass->inheritsFrom (cls))
            return current;
    }
    return nullptr;
}

//==============================================================================
namespace
{
/** Whether object is a variable its parent declares read-only. Most classes declare no read-only
    variable: only a class that declares one is searched for the place of object, a call of the
    accessor of each variable before it. */
bool isDeclaredReadOnlyInParent (const Object& object)
{
    auto* parent = object.getParent();
    auto* cls = parent != nullptr ? parent->getClass() : nullptr;
    if (cls == nullptr || ! cls->declaresReadOnlyVariables())
        return false;
    auto* signature = object.getVariableSignatureInParent();
    return signature != nullptr && signature->readOnly;
}
} // namespace

bool Object::isReadOnly() const
{
    for (const Object* object = this; object != nullptr; object = object->parent)
    {
        if (isDeclaredReadOnlyInParent (*object))
            return true;
        if (! object->isOwned())
            break;
    }
    return false;
}

namespace
{
// The owner whose isReadOnly an isEditable further down the stack has already found false: a
// variable is not read-only only when its owner is not either.
thread_local const Object* ownerKnownNotReadOnly = nullptr;
} // namespace

bool Object::isEditable (VariableDependenciesDeclarator& declarator) const
{
    if (ownerKnownNotReadOnly != this && isReadOnly())
        return false;
    if (parent == nullptr)
        return true;
    struct Restore
    {
        const Object* previous = ownerKnownNotReadOnly;
        ~Restore() { ownerKnownNotReadOnly = previous; }
    } restore;
    ownerKnownNotReadOnly = isOwned() ? parent : nullptr;
    return parent->isVariableEditable (const_cast<Object*> (this), declarator);
}

bool Object::isEditableIgnoringDependencies() const
{
    IgnoreVariableDependenciesDeclarator declarator;
    return isEditable (declarator);
}

bool Object::isVisibleInParent() const
{
    IgnoreVariableDependenciesDeclarator declarator;
    return parent == nullptr || parent->isVariableVisible (const_cast<Object*> (this), declarator);
}

//==============================================================================
void Object::changed()
{
    ++numChanges;
    if ((flags & flagDestroying) != 0)
        return;

    const auto notifying = flags & flagNotifying;
    flags |= flagNotifying;
    onChanged();

    bool countedLinkCrossed = false;
    for (Object* child = this; child->parent != nullptr; child = child->parent)
    {
        Object* owner = child->parent;
        if (child->isOwned())
        {
            if (! countedLinkCrossed)
                ++owner->numChanges;
        }
        else if ((owner->flags & flagPropagateChildrenChanges) != 0)
        {
            countedLinkCrossed = true;
        }
        else
        {
            break;
        }
        owner->childChanged (child, this);
    }

    if (space != nullptr)
        spaceEvents::objectChanged (*space, *this);

    // Most chains have no view that hears changes (a weak pointer to a value is the usual one):
    // find the first object that has one before paying for the notification walk, which then
    // starts there.
    for (Object* current = this; current != nullptr; current = nextNotifiedOwner (*current))
        if (current->views != nullptr && hasListeningView (*current->views))
        {
            current->notifyViewsOfChange (this);
            break;
        }
    flags = (flags & ~(std::uint32_t) flagNotifying) | notifying;
}

void Object::changedAsWhole (Object* const* descendants, int count)
{
    // Batched only where no one could hear the difference below this object: no view on a
    // descendant or on an owner of one below this object, every link owned.
    // Descendants sharing an owner (a matrix column's elements) check it once.
    bool batched = count > 1 && (flags & flagDestroying) == 0;
    const Object* checked = this;
    for (int i = 0; batched && i < count; ++i)
    {
        for (const Object* current = descendants[i]; current != this && current != checked; current = current->parent)
            if (current == nullptr || (current->views != nullptr && ! current->views->views.empty()) || ! current->isOwned() || (current->flags & flagDestroying) != 0)
            {
                batched = false;
                break;
            }
        checked = descendants[i]->parent;
    }
    if (! batched)
    {
        for (int i = 0; i < count; ++i)
            descendants[i]->changed();
        return;
    }

    const auto notifying = flags & flagNotifying;
    flags |= flagNotifying;
    for (int i = 0; i < count; ++i)
    {
        Object* descendant = descendants[i];
        ++descendant->numChanges;
        const auto descendantNotifying = descendant->flags & flagNotifying;
        descendant->flags |= flagNotifying;
        descendant->onChanged();
        for (Object* child = descendant; child != this && child->parent != nullptr; child = child->parent)
        {
            ++child->parent->numChanges;
            child->parent->childChanged (child, descendant);
        }
        if (descendant->space != nullptr)
            spaceEvents::objectChanged (*descendant->space, *descendant);
        descendant->flags = (descendant->flags & ~(std::uint32_t) flagNotifying) | descendantNotifying;
    }

    // Above this object: the walk of changed(), once, every descendant counted.
    bool countedLinkCrossed = false;
    for (Object* child = this; child->parent != nullptr; child = child->parent)
    {
        Object* owner = child->parent;
        if (child->isOwned())
        {
            if (! countedLinkCrossed)
                owner->numChanges += (std::uint64_t) count;
        }
        else if ((owner->flags & flagPropagateChildrenChanges) != 0)
        {
            countedLinkCrossed = true;
        }
        else
        {
            break;
        }
        owner->childChanged (child, this);
    }

    for (Object* current = this; current != nullptr; current = nextNotifiedOwner (*current))
        if (current->views != nullptr && hasListeningView (*current->views))
        {
            current->notifyViewsOfChange (this);
            break;
        }
    flags = (flags & ~(std::uint32_t) flagNotifying) | notifying;
}

void Object::notifyViewsOfChange (Object* origin)
{
    // A weak pointer hears no change (its objectChanged is a final no-op): an object whose views
    // are all weak pointers is passed over, and a weak pointer among other views is not called.
    for (Object* current = this; current != nullptr; current = nextNotifiedOwner (*current))
        if (current->views != nullptr && hasListeningView (*current->views))
            current->runNotificationLoop (
                [current, origin] (View* view) {
                    if (! View::isKnownWeakPointer (*view))
                        view->objectChanged (current, origin);
                },
                true);
}

void Object::addView (View* view)
{
    if (views == nullptr)
        views = new ViewList();
    views->views.push_back (view);
    if (! View::isKnownWeakPointer (*view))
        ++views->numOthers;
}

void Object::removeView (View* view)
{
    if (views == nullptr)
        return;
    auto& list = views->views;
    const auto found = std::find (list.begin(), list.end(), view);
    if (found == list.end())
        return;
    const auto index = (size_t) (found - list.begin());
    for (auto& position : views->positions)
        if (position >= index)
            --position;
    list.erase (found);
    if (! View::isKnownWeakPointer (*view))
        --views->numOthers;
}

int Object::getNumViews() const noexcept
{
    return views != nullptr ? (int) views->views.size() : 0;
}

namespace
{
/** The first substitute offered by a view in views (an object's list, read again at each step)
    other than a known weak pointer, else null. getSubstitute is a query that attaches and detaches
    no view, so the list is walked without the notification loop's bookkeeping of positions; the
    bounds are read again at each step all the same. Out of line: most objects asked have no such
    view, and the check for that needs no saved registers. */
[[gnu::noinline]] Object* substituteOfferedByViews (ViewList* const& views)
{
    for (size_t i = 0; views != nullptr && i < views->views.size(); ++i)
        if (auto* view = views->views[i]; ! View::isKnownWeakPointer (*view))
            if (auto* substitute = view->getSubstitute())
                return substitute;
    return nullptr;
}
} // namespace

Object* Object::resolveSubstitute()
{
    // Asked by every volatile write. The first view with a substitute gives it; weak pointers (the
    // usual views of a value) offer none and are not asked.
    if (views == nullptr || views->numOthers == 0)
        return this;
    auto* substitute = substituteOfferedByViews (views);
    return substitute != nullptr ? substitute : this;
}

void Object::getWeakPointerViews (std::vector<View*>& result) const
{
    if (views == nullptr)
        return;
    for (auto* view : views->views)
        if (view->isWeakPointer())
            result.push_back (view);
}

bool Object::hasWeakPointerViews() const
{
    // Asked for every inlinable value of each draw's shader walk: answered without gathering the
    // views. A view not counted among the others is an ObjectWeakPointer.
    if (views == nullptr)
        return false;
    if (views->views.size() > views->numOthers)
        return true;
    for (auto* view : views->views)
        if (view->isWeakPointer())
            return true;
    return false;
}

} // namespace qel
