// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Container/ObjectMap.h"

#include "Libraries/Framework/Object/ObjectPredicate.h"
#include "Libraries/Framework/Exchange/ObjectValues.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/State/State.h"

#include <unordered_set>

namespace qel
{
size_t ObjectMap::KeyHash::operator() (const Object* key) const
{
    return (size_t) computeHash (*key);
}

bool ObjectMap::KeyEqual::operator() (const Object* probe, const Object* stored) const
{
    return probe == stored || stored->equals (*probe);
}

ObjectMap::~ObjectMap()
{
    clear (false);
}

//==============================================================================
Object* ObjectMap::find (const Object& key) const
{
    const auto found = entries.find (const_cast<Object*> (&key));
    return found != entries.end() ? found->second : nullptr;
}

Object* ObjectMap::findKey (const Object& key) const
{
    const auto found = entries.find (const_cast<Object*> (&key));
    return found != entries.end() ? found->first : nullptr;
}

void ObjectMap::set (Object* key, Object* value, bool notify)
{
    if (key == nullptr || value == nullptr)
        return;

    const auto found = entries.find (key);
    if (found != entries.end() && found->first == key)
    {
        // The very key object already stored: releasing it would destroy what is being stored.
        if (Object* old = found->second; old != value)
        {
            found->second = attachToContainer (value, this);
            releaseOwnedObject (old, this);
        }
    }
    else
    {
        // The replaced entry may hold the new key or value (as its value, say): keep them alive.
        const ObjectReference keepKey (key), keepValue (value);
        if (found != entries.end())
        {
            Object* oldKey = found->first;
            Object* oldValue = found->second;
            entries.erase (found);
            releaseEntry (oldKey, oldValue);
        }
        entries.emplace (attachToContainer (key, this), attachToContainer (value, this));
    }

    if (notify)
        changed();
}

void ObjectMap::remove (const Object& key, bool notify)
{
    const auto found = entries.find (const_cast<Object*> (&key));
    if (found != entries.end())
        removeEntry (found, notify);
}

void ObjectMap::removeEntry (Table::const_iterator entry, bool notify)
{
    Object* key = entry->first;
    Object* value = entry->second;
    entries.erase (entry);
    releaseEntry (key, value);
    if (notify)
        changed();
}

void ObjectMap::releaseEntry (Object* key, Object* value)
{
    releaseOwnedObject (key, this);
    releaseOwnedObject (value, this);
}

Object* ObjectMap::getOrCreate (Object* key, bool notify)
{
    if (key == nullptr)
        return nullptr;

    const auto dropKey = [key] {
        // The caller handed the key over; one that someone else holds is left to them.
        if (key->getReferenceCounter() == 0 || key->isOwned())
        {
            if (key->isInitialized())
                key->deinitialize();
            delete key;
        }
    };

    if (const auto found = entries.find (key); found != entries.end())
    {
        if (found->first != key)
            dropKey();
        return found->second;
    }

    auto* valueClass = getValueClass();
    auto* value = valueClass != nullptr ? valueClass->createObject (nullptr) : nullptr;
    if (value == nullptr)
    {
        dropKey();
        return nullptr;
    }
    set (key, value, notify);
    return value;
}

Class* ObjectMap::getKeyClass() const
{
    auto* cls = getClass();
    auto* keyClass = cls != nullptr ? cls->getClassAttribute ("key", nullptr) : nullptr;
    return keyClass != nullptr ? keyClass : Object::staticMetaClass;
}

Class* ObjectMap::getValueClass() const
{
    auto* cls = getClass();
    auto* valueClass = cls != nullptr ? cls->getClassAttribute ("value", nullptr) : nullptr;
    return valueClass != nullptr ? valueClass : Object::staticMetaClass;
}

//==============================================================================
void ObjectMap::clear (bool notify)
{
    if (entries.empty())
        return;
    Table removed;
    removed.swap (entries);
    for (auto& [key, value] : removed)
        releaseEntry (key, value);
    if (notify)
        changed();
}

bool ObjectMap::equals (const Object& other) const
{
    if (&other == this)
        return true;
    auto* map = dynamic_cast<const ObjectMap*> (&other);
    if (map == nullptr || map->entries.size() != entries.size())
        return false;
    for (auto& [key, value] : entries)
    {
        auto* otherValue = map->find (*key);
        if (otherValue == nullptr || (otherValue != value && ! value->equals (*otherValue)))
            return false;
    }
    return true;
}

bool ObjectMap::equalsFiltered (const Object& other, ObjectPredicate& predicate) const
{
    if (predicate.evaluate (this) && predicate.evaluate (&other))
        return true;
    auto* map = dynamic_cast<const ObjectMap*> (&other);
    if (map == nullptr || map->entries.size() != entries.size())
        return false;
    for (auto& [key, value] : entries)
    {
        const auto found = map->entries.find (key);
        if (found == map->entries.end() || ! key->equalsFiltered (*found->first, predicate) || ! value->equalsFiltered (*found->second, predicate))
            return false;
    }
    return true;
}

juce::String ObjectMap::toString() const
{
    juce::String text ("{");
    bool first = true;
    for (auto& [key, value] : entries)
    {
        if (! first)
            text << ", ";
        first = false;
        text << key->toString() << " = " << value->toString();
    }
    return text + "}";
}

void ObjectMap::save (ObjectExporter& exporter) const
{
    auto* keyClass = getKeyClass();
    auto* valueClass = getValueClass();
    exporter.reserveVariables (size());
    for (auto& [key, value] : entries)
    {
        // A weak-pointer key without address names nothing that a reader could find again.
        if (auto* pointer = dynamicCast<ObjectWeakPointerBase> (key); pointer != nullptr && pointer->hasEmptyAddress())
            continue;
        ObjectExporter::VariableScope entry (exporter, {});
        exporter.exportPointerVariable ("key", key, keyClass);
        exporter.exportPointerVariable ("value", value, valueClass);
    }
}

namespace ObjectMapHelpers
{
const juce::String loadContext ("ObjectMap::load");

bool contains (const ObjectMap::Table& table, const Object* object)
{
    for (auto& [key, value] : table)
        if (key == object || value == object)
            return true;
    return false;
}
} // namespace ObjectMapHelpers

bool ObjectMap::load (ObjectImporter& importer)
{
    using namespace ObjectMapHelpers;
    auto* keyClass = getKeyClass();
    auto* valueClass = getValueClass();

    // The map is empty while loading; the old entries stay alive so that values can be re-used.
    Table previous;
    previous.swap (entries);

    // An object read for an entry that is not kept is let go: the importer destroys what it made
    // and nobody took when it ends.
    const auto discard = [this, &previous] (Object*& object) {
        if (object != nullptr && object->getParent() == this && ! contains (previous, object) && ! contains (entries, object))
            object->setParent (nullptr);
        object = nullptr;
    };

    const auto read = [this, &importer, &discard] (Object*& result, Class* expectedClass) {
        result = nullptr;
        if (! importer.readObject (this, result, expectedClass))
        {
            discard (result);
            return false;
        }
        if (result == nullptr)
        {
            importer.sendError (loadContext, "null pointer");
            return false;
        }
        if (! canAdoptLoadedObject (importer, *this, *result, loadContext))
        {
            result = nullptr;
            return false;
        }
        if (! result->isInstanceOf (expectedClass))
        {
            importer.sendError (loadContext, result->getClassName() + " does not inherit from " + expectedClass->getName());
            discard (result);
            return false;
        }
        return true;
    };

    const auto store = [this] (Object* key, Object* value) {
        entries.emplace (attachToContainer (key, this), attachToContainer (value, this));
    };

    bool result = true;
    const int count = importer.getNumVariables();
    for (int i = 0; i < count; ++i)
    {
        ObjectImporter::VariableScope entryScope (importer, i);
        if (! importer.checkType (State::Type::variablesType))
        {
            result = false;
            continue;
        }

        Object* pending = nullptr;
        for (int j = 0; j < importer.getNumVariables(); ++j)
        {
            const auto name = importer.getVariableName (j);
            ObjectImporter::VariableScope scope (importer, j);
            if (name == "key")
            {
                discard (pending);
                if (! read (pending, keyClass))
                {
                    result = false;
                    break;
                }
            }
            else if (name == "value" && pending != nullptr)
            {
                if (findKey (*pending) != nullptr)
                {
                    importer.getContext().error ("FATAL Error: key is not unique!! Friendly name = " + pending->getFriendlyName() + ", toString = " + pending->toString());
                    discard (pending);
                    result = false;
                    break;
                }

                Object* key = pending;
                pending = nullptr;
                const auto old = previous.find (key);
                auto* pointee = importer.getCurrentKind() == State::Type::ownedPointerType ? importer.getCurrentState()->getOwnedPointer().get() : nullptr;
                // The current value of a key that stays is loaded in place, unless the State asks
                // for another class: that value is made anew.
                if (old != previous.end() && pointee != nullptr && (pointee->getClass() == nullptr || pointee->getClass() == old->second->getClass()))
                {
                    importer.pushState (importer.getCurrentState()->getOwnedPointer());
                    const bool loaded = importer.loadObject (*old->second);
                    importer.popState();
                    if (loaded)
                    {
                        store (key, old->second);
                        continue;
                    }
                }
                else
                {
                    Object* value = nullptr;
                    if (read (value, valueClass))
                    {
                        store (key, value);
                        continue;
                    }
                }
                discard (key);
                result = false;
                break;
            }
        }
        discard (pending);
    }

    bool differs = entries.size() != previous.size();
    for (auto it = entries.begin(); it != entries.end() && ! differs; ++it)
    {
        const auto old = previous.find (it->first);
        differs = old == previous.end() || old->second != it->second;
    }

    std::unordered_set<const Object*> kept;
    for (auto& [key, value] : entries)
        kept.insert ({ key, value });
    for (auto& [key, value] : previous)
    {
        for (Object* object : { key, value })
        {
            if (kept.count (object) != 0)
                object->releaseReference (true);
            else
                releaseOwnedObject (object, this);
        }
    }

    if (differs)
        changed();
    return result;
}

void ObjectMap::initializeVariables()
{
    for (auto& [key, value] : entries)
    {
        initializeElement (key);
        initializeElement (value);
    }
}

void ObjectMap::deinitializeVariables()
{
    for (auto& [key, value] : entries)
    {
        deinitializeElement (key);
        deinitializeElement (value);
    }
}

void ObjectMap::beginDestruction()
{
    Object::beginDestruction();
    for (auto& [key, value] : entries)
        for (Object* object : { key, value })
            if (isHeldOnlyBy (object, this))
                object->beginDestruction();
}

void ObjectMap::purgeUnresolvedKeys()
{
    const auto before = entries.size();
    Table old;
    old.swap (entries);
    for (auto& [key, value] : old)
    {
        auto* pointer = dynamicCast<ObjectWeakPointer> (key);
        if ((pointer != nullptr && ! pointer->isSet()) || ! entries.emplace (key, value).second)
            releaseEntry (key, value);
    }
    if (entries.size() != before)
        changed();
}

//==============================================================================
Class* findMapClass (Class* keyClass, Class* valueClass)
{
    if (keyClass == nullptr || valueClass == nullptr)
        return nullptr;
    State arguments;
    arguments.addVariable ("key", std::make_shared<State> (keyClass->getExpression()));
    arguments.addVariable ("value", std::make_shared<State> (valueClass->getExpression()));
    auto& registry = ClassRegistry::getInstance();
    return registry.resolveClassExpression (registry.internTemplate ("Map", arguments));
}

} // namespace qel
