// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Container/ObjectOwnedVector.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassRevision.h"
#include "Libraries/Framework/Object/ObjectPredicate.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Value/StringObject.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <typeinfo>

namespace qel
{
namespace
{
// Keeps an ordered list of owned child objects and handles its editing, naming, copying,
// comparing, saving and loading. An element enters through attachToContainer, which gives it the
// vector's reference and parent, and leaves through releaseOwnedObject; assign and load take care
// that objects in both the old and the new list survive the exchange. Edits send changed() once
// the list has its new content. The element class comes from the vector's own class, is cached
// when found and is forgotten by setClass; resize creates instances of it and load checks what it
// reads against it.
constexpr int lastUniqueNumber = 9999;
// Up to 32 elements are written in full; from 33 on only the first 30 are, so the summary stands
// for at least three elements: 33 gives 30 texts and " and 3 others".
constexpr int maxElementsInText = 32;
constexpr int elementsInShortText = 30;

// Empty both for an element without naming object and for one whose naming object is no string or
// holds no text. Callers that must tell these apart ask findNamingObject first.
juce::String namingText (const Object* element)
{
    auto* naming = ObjectOwnedVector::findNamingObject (element);
    auto* text = naming != nullptr ? dynamicCast<StringObject> (naming) : nullptr;
    return text != nullptr ? text->getValue() : juce::String();
}

/** The class a vector of this C++ type finds for itself on first use. Vectors find it from their
    type alone (their declared class, or the template of their element type), by a class-name
    text: every vector made copies its prototype's, so the answer is kept per thread and type
    while the classes stay as they are. */
Class* ownClassOfType (const Object& vector)
{
    struct Answer
    {
        // Null marks a slot not yet filled. A null cls beside a set type is a remembered answer as
        // well: no class was found.
        const std::type_info* type = nullptr;
        Class* cls = nullptr;
    };
    thread_local ClassRevisionMemo<Answer, 64> memo;
    const auto& type = typeid (vector);
    // Bucketed by the type_info's address, not its name hash: a type with more than one type_info
    // (one per shared object) only takes more than one bucket.
    auto& answer = memo.slotOf (&type);
    // Different types can land in one slot, so the type itself is compared before the answer is
    // used; on a mismatch the newer type takes the slot over.
    if (answer.type != nullptr && *answer.type == type)
        return answer.cls;
    auto* cls = vector.getClass();
    answer = { &type, cls };
    return cls;
}

// Without an execution context on the thread the message is dropped, so callers also signal the
// failure through their return value.
void reportVectorError (const juce::String& message)
{
    if (auto* context = getExecutionContext())
        context->error (message);
}
} // namespace

void ObjectOwnedVector::declareAttributes (DeclarationContext& c)
{
    c.attribute ("target", "Object");
}

ObjectOwnedVector::~ObjectOwnedVector()
{
    // A virtual call made in a destructor runs this class's version: a subclass override of clear
    // is no longer reached here.
    clear (false);
}

//==============================================================================
void ObjectOwnedVector::insert (int index, Object* element, bool notify, bool uniqueName)
{
    if (element == nullptr || index < 0 || index > size())
        return;
    if (uniqueName)
    {
        if (auto* text = dynamicCast<StringObject> (findNamingObject (element)); text != nullptr && text->getValue().isNotEmpty())
        {
            // Runs before this call adds the element, so the element's own text does not count as
            // taken, and a failure leaves the vector and the element's ownership as they were. An
            // empty naming text is not numbered at all.
            const auto unique = makeUniqueName (text->getValue());
            if (unique.isEmpty())
                return; // reported; the caller keeps the element
            text->setValue (unique, true);
        }
    }
    attachToContainer (element, this);
    elements.insert (elements.begin() + index, element);
    if (notify)
        changed();
}

void ObjectOwnedVector::append (Object* element, bool notify)
{
    insert (size(), element, notify, false);
}

void ObjectOwnedVector::removeAt (int index, bool notify)
{
    jassert (index >= 0 && index < size()); // callers check the index
    // The hook runs while the element is still in the list, so index is valid inside it.
    aboutToRemove (index, notify);
    Object* element = elements[(size_t) index];
    elements.erase (elements.begin() + index);
    if (notify)
        changed();
    // Released last, since this may delete the element: listeners called by changed() see the
    // shortened list while the element is still alive.
    releaseOwnedObject (element, this);
}

bool ObjectOwnedVector::remove (Object* element, bool notify)
{
    const int index = indexOf (element);
    if (index < 0)
        return false;
    removeAt (index, notify);
    return true;
}

void ObjectOwnedVector::removeFirst (bool notify)
{
    removeAt (0, notify);
}

void ObjectOwnedVector::removeLast (bool notify)
{
    if (! elements.empty())
        removeAt (size() - 1, notify);
}

void ObjectOwnedVector::move (int from, int to, bool notify)
{
    jassert (from >= 0 && from < size() && to >= 0 && to < size());
    if (from == to)
        return;
    // Only the pointer travels; reference and parent stay as they are. As to counts after the
    // erase, moving 0 to 2 in [A, B, C] goes through [B, C] and ends as [B, C, A].
    Object* element = elements[(size_t) from];
    elements.erase (elements.begin() + from);
    elements.insert (elements.begin() + to, element);
    if (notify)
        changed();
}

bool ObjectOwnedVector::resize (int count, bool notify)
{
    count = juce::jmax (0, count);
    if (count == size())
        return true;

    if (count > size())
    {
        auto* cls = getElementClass();
        // New elements are collected apart and attached only once all of them exist, so a failure
        // halfway can destroy them and leave the list untouched.
        std::vector<Object*> created;
        created.reserve ((size_t) (count - size()));
        for (int i = size(); i < count; ++i)
        {
            auto* element = cls != nullptr ? cls->createObject (nullptr) : nullptr;
            if (element == nullptr)
            {
                for (auto* made : created)
                    made->destroy();
                reportVectorError ("Cannot resize " + getClassName() + ": cannot instantiate class " + (cls != nullptr ? cls->getName() : juce::String ("<InvalidClass>")));
                return false;
            }
            created.push_back (element);
        }
        elements.reserve ((size_t) count);
        for (auto* element : created)
            elements.push_back (attachToContainer (element, this));
    }
    else
    {
        // Surplus elements are released first and their slots cut off afterwards; the kept ones
        // are not touched.
        for (size_t i = (size_t) count; i < elements.size(); ++i)
            releaseOwnedObject (elements[i], this);
        elements.resize ((size_t) count);
    }

    if (notify)
        changed();
    return true;
}

void ObjectOwnedVector::reserve (int count)
{
    elements.reserve ((size_t) juce::jmax (0, count));
}

void ObjectOwnedVector::assign (const std::vector<Object*>& objects, bool notify)
{
    // The same pointers in the same order need no work, and no changed() is sent even with notify.
    if (hasElements (objects))
        return;
    // Objects present before and after must survive the clear.
    for (auto* object : objects)
        if (object != nullptr)
            object->addReference();
    clear (false);
    for (auto* object : objects)
    {
        if (object == nullptr)
            continue;
        // append takes the vector's own reference, after which the temporary one from above can
        // go. Dropping it earlier could leave the object without any holder. Null entries are
        // skipped both times, so they neither gain nor lose a reference.
        append (object, false);
        object->releaseReference (true);
    }
    if (notify)
        changed();
}

void ObjectOwnedVector::assign (const ObjectOwnedVector& other, bool notify)
{
    // The pointers are copied first, so a change to the other list during the rebuild cannot
    // disturb the loops. Both vectors then hold the same objects; nothing is cloned.
    const auto copy = other.elements;
    assign (copy, notify);
}

int ObjectOwnedVector::indexOf (const Object* element) const
{
    for (size_t i = 0; i < elements.size(); ++i)
        if (elements[i] == element)
            return (int) i;
    return -1;
}

int ObjectOwnedVector::findIndexIf (ObjectPredicate& predicate) const
{
    for (size_t i = 0; i < elements.size(); ++i)
        if (predicate.evaluate (elements[i]))
            return (int) i;
    return -1;
}

Object* ObjectOwnedVector::findNamingObject (const Object* element)
{
    if (element == nullptr)
        return nullptr;
    // The first variable that exists wins, even when its text is empty: an element with an empty
    // label is not named by its name.
    if (auto* label = element->getVariableByName ("label"))
        return label;
    if (auto* name = element->getVariableByName ("name"))
        return name;
    if (isKindOf<StringObject> (element))
        return const_cast<Object*> (element);
    return element->getVariableByName ("friendlyName");
}

Object* ObjectOwnedVector::findByName (const juce::String& name) const
{
    // An element without naming object never matches, not even an empty name; one whose naming
    // object has no text does match an empty name.
    for (auto* element : elements)
        if (findNamingObject (element) != nullptr && namingText (element) == name)
            return element;
    return nullptr;
}

juce::String ObjectOwnedVector::makeUniqueName (const juce::String& name) const
{
    if (isUniqueName (name))
        return name;

    // The names in use are gathered once, so that testing up to thousands of candidates does not
    // walk the elements each time.
    std::set<juce::String> used;
    for (auto* element : elements)
        if (findNamingObject (element) != nullptr)
            used.insert (namingText (element));

    // Finds where the digits at the end begin: for "Blur 07" runStart is 5 and runLength 2; for
    // "Blur" runStart is 4 and runLength 0.
    int runStart = name.length();
    while (runStart > 0 && juce::CharacterFunctions::isDigit (name[runStart - 1]))
        --runStart;
    const int runLength = name.length() - runStart;

    if (runLength > 0)
    {
        const auto prefix = name.substring (0, runStart);
        // Leading zeros go so that the significant digits can be counted: "007" gives "7" and
        // counting starts at 8, "000" gives an empty text and starts at 1. With "12345" the start
        // is 10000, the loop does not run and the error below is reported.
        const auto digits = name.substring (runStart).trimCharactersAtStart ("0");
        // More than four significant digits is past the last number anyway.
        const int first = digits.length() > 4 ? lastUniqueNumber + 1 : digits.getIntValue() + 1;
        for (int n = first; n <= lastUniqueNumber; ++n)
        {
            // Padding keeps the width of the old number and lets it grow when needed: "Blur 07"
            // leads to "Blur 08", and "Blur 99" to "Blur 100".
            const auto candidate = prefix + juce::String (n).paddedLeft ('0', runLength);
            if (used.count (candidate) == 0)
                return candidate;
        }
    }
    else
    {
        // The name without number counts as the first, so "Blur" is followed by "Blur 2".
        for (int n = 2; n <= lastUniqueNumber; ++n)
        {
            const auto candidate = name + " " + juce::String (n);
            if (used.count (candidate) == 0)
                return candidate;
        }
    }

    // The empty result means failure; insert relies on it to give up without taking the element.
    reportVectorError ("Could not make a unique name from " + name.quoted() + " in " + getFriendlyName());
    return {};
}

bool ObjectOwnedVector::hasElements (const std::vector<Object*>& objects) const
{
    // Compares pointers, not values; equals is the comparison by value.
    return objects == elements;
}

Class* ObjectOwnedVector::getElementClass() const
{
    if (elementClassCache == nullptr)
    {
        // Asked once by every vector made: the key is built once.
        static const juce::String targetKey ("target");
        auto* cls = getClass();
        // Only a class that was found is cached. The root class returned below is a fallback that
        // is worked out again on the next call, so an attribute that becomes available later is
        // still picked up.
        elementClassCache = cls != nullptr ? cls->getClassAttribute (targetKey, nullptr) : nullptr;
        if (elementClassCache == nullptr)
            return Object::staticMetaClass;
    }
    return elementClassCache;
}

bool ObjectOwnedVector::canUserRemoveObject() const
{
    auto* cls = getClass();
    return cls == nullptr || cls->getVariableBooleanAttribute (getVariableSignatureInParent(), "canUserRemoveObject", true);
}

//==============================================================================
juce::String& ObjectOwnedVector::getElementLabel (juce::String& out, int index) const
{
    auto name = getFriendlyName();
    if (name.endsWith ("s"))
        name = name.dropLastCharacters (1);
    // Positions are shown from 1: index 0 of a vector called "Modifiers" reads "Modifier 1".
    out = name + " " + juce::String (index + 1);
    return out;
}

void ObjectOwnedVector::aboutToRemove (int, bool) {}

void ObjectOwnedVector::clear (bool notify)
{
    if (elements.empty())
        return;
    // The list is emptied before the notification and the elements are released after it, so
    // listeners find an empty vector and a release that calls back into it cannot meet a dying
    // element.
    auto removed = std::move (elements);
    elements.clear();
    if (notify)
        changed();
    for (auto*& element : removed)
        releaseOwnedObject (element, this);
}

void ObjectOwnedVector::setClass (Class* cls)
{
    Object::setClass (cls);
    // The cached class belonged to the former class's target attribute; getElementClass looks it
    // up afresh.
    elementClassCache = nullptr;
}

void ObjectOwnedVector::copyTo (Object& destination) const
{
    // A vector without its class yet, of this vector's type, takes the class its type finds, as
    // its first getClass would.
    if (destination.getStoredClass() == nullptr && typeid (destination) == typeid (*this))
        if (auto* cls = ownClassOfType (destination))
            destination.Object::setClass (cls);
    auto* other = dynamicCast<ObjectOwnedVector> (&destination);
    // An equal destination is left as it is: no element is copied and no changed() is sent.
    if (other == nullptr || other == this || equals (*other))
        return;
    propagateClassTo (*other);
    other->reserve (size());

    bool replaced = false;
    for (size_t i = 0; i < elements.size(); ++i)
    {
        auto* source = elements[i];
        // Same position and same class: the value is copied into the existing object, so pointers
        // others hold to it stay valid. This alone does not set replaced, so the vector itself
        // then sends no changed().
        if (i < other->elements.size() && other->elements[i]->getClass() == source->getClass())
        {
            source->copyTo (*other->elements[i]);
            continue;
        }
        auto* copy = source->clone (other);
        if (copy == nullptr)
            continue;
        attachToContainer (copy, other);
        if (i < other->elements.size())
        {
            // The copy is attached before the old element is released, and the slot is overwritten
            // at once so that the released pointer does not stay in the list.
            releaseOwnedObject (other->elements[i], other);
            other->elements[i] = copy;
        }
        else
        {
            other->elements.push_back (copy);
        }
        replaced = true;
    }

    if (other->elements.size() > elements.size())
    {
        // Surplus elements are cut without notification; the single changed() that follows also
        // covers any elements replaced above.
        other->resize (size(), false);
        other->changed();
    }
    else if (replaced)
    {
        other->changed();
    }
}

bool ObjectOwnedVector::equals (const Object& other) const
{
    auto* vector = dynamicCast<ObjectOwnedVector> (&other);
    if (vector == nullptr || vector->elements.size() != elements.size())
        return false;
    for (size_t i = 0; i < elements.size(); ++i)
    {
        auto* a = elements[i];
        auto* b = vector->elements[i];
        // The class is compared even where the values might be equal across classes. An object
        // shared by both vectors is not compared with itself.
        if (a->getClass() != b->getClass() || (a != b && ! a->equals (*b)))
            return false;
    }
    return true;
}

bool ObjectOwnedVector::equalsFiltered (const Object& other, ObjectPredicate& predicate) const
{
    // When the predicate accepts both vectors they count as equal without a look at their
    // elements. Otherwise each pair decides through its own equalsFiltered, and element classes
    // are not compared here.
    if (predicate.evaluate (this) && predicate.evaluate (&other))
        return true;
    auto* vector = dynamicCast<ObjectOwnedVector> (&other);
    if (vector == nullptr || vector->elements.size() != elements.size())
        return false;
    for (size_t i = 0; i < elements.size(); ++i)
        if (! elements[i]->equalsFiltered (*vector->elements[i], predicate))
            return false;
    return true;
}

juce::String ObjectOwnedVector::toString() const
{
    const int count = size();
    const int shown = count > maxElementsInText ? elementsInShortText : count;
    juce::String text ("[");
    for (int i = 0; i < shown; ++i)
    {
        if (i > 0)
            text << ", ";
        text << elements[(size_t) i]->toString();
    }
    if (shown < count)
        text << " and " << (count - shown) << " others";
    return text + "]";
}

void ObjectOwnedVector::save (ObjectExporter& exporter) const
{
    // Each entry is written against the element class, the same one load passes to readObject.
    auto* elementClass = getElementClass();
    exporter.reserveVariables (size());
    for (auto* element : elements)
        exporter.exportPointerVariable ({}, element, elementClass);
}

bool ObjectOwnedVector::load (ObjectImporter& importer)
{
    static const juce::String where ("ObjectOwnedVector::load");
    auto* elementClass = getElementClass();

    // The old elements stay alive meanwhile, so that entries naming them by UID re-use them.
    auto previous = std::move (elements);
    elements.clear();

    bool result = true;
    const int entries = importer.getNumVariables();
    elements.reserve ((size_t) entries);
    for (int i = 0; i < entries; ++i)
    {
        ObjectImporter::VariableScope scope (importer, i);
        Object* read = nullptr;
        // A bad entry makes the result false but does not stop the loop: with three entries of
        // which the second fails, the vector holds the first and third.
        if (! importer.readObject (this, read, elementClass))
        {
            result = false;
            continue;
        }
        if (read == nullptr)
        {
            importer.sendError (where, "null pointer");
            result = false;
            continue;
        }
        if (! canAdoptLoadedObject (importer, *this, *read, where))
        {
            result = false;
            continue;
        }
        auto* readClass = read->getClass();
        // An object of a foreign class cannot join the list, as typed vectors cast their elements
        // without a check.
        if (readClass != nullptr && readClass->inheritsFrom (elementClass))
        {
            elements.push_back (attachToContainer (read, this));
            continue;
        }
        // A rejected object that was in the old list is not destroyed here, because the loop over
        // previous still has to release it.
        importer.sendError (where, read->getClassName() + " does not inherit from " + elementClass->getName());
        result = false;
        // Only an object nobody else holds is deleted (one found by UID may live elsewhere).
        if (read->getReferenceCounter() == 0 && std::find (previous.begin(), previous.end(), read) == previous.end())
        {
            read->setUid (0);
            read->destroy();
        }
    }

    // Compares pointers, so reading new values into the same elements in the same order sends no
    // changed() from here.
    const bool differs = previous != elements;
    for (auto*& element : previous)
    {
        // An element that stayed was attached again while reading and so carries a second
        // reference; only the old one is dropped. The others leave the vector for good.
        if (std::find (elements.begin(), elements.end(), element) != elements.end())
            element->releaseReference (true);
        else
            releaseOwnedObject (element, this);
    }
    if (differs)
        changed();
    return result;
}

void ObjectOwnedVector::initializeVariables()
{
    for (auto* element : elements)
        initializeElement (element);
}

void ObjectOwnedVector::deinitializeVariables()
{
    for (auto* element : elements)
        deinitializeElement (element);
}

void ObjectOwnedVector::beginDestruction()
{
    Object::beginDestruction();
    // Elements that someone else also holds will outlive the vector, so they are not told that
    // their destruction begins.
    for (auto* element : elements)
        if (isHeldOnlyBy (element, this))
            element->beginDestruction();
}

} // namespace qel
