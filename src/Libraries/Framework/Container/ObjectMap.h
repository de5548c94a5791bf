// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/Container.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Value/StringObject.h"

#include <unordered_map>

namespace qel
{
/** The associative container: maps key objects to value objects, keys compared by value.

    The map holds one counted reference on every key and value and is their parent. Keys are
    hashed by their content hash (qel::computeHash) and compared with equals, so two distinct
    key objects holding the same value address one entry. Entries come in no promised order.

    @code
    qel::StringMap<qel::Real> levels;                  // class Map({key=String,value=Real})
    levels.set (new qel::StringObject ("master"), new qel::Real (0.5), true);
    qel::Real* level = levels.find (qel::StringObject ("master"));
    @endcode
*/
class ObjectMap : public Container
{
    QEL_OBJECT (ObjectMap, Container)
    QEL_ANCESTRAL_CLASS (ObjectMap, ancestralMap)

    struct KeyHash
    {
        size_t operator() (const Object* key) const;
    };
    struct KeyEqual
    {
        bool operator() (const Object* probe, const Object* stored) const;
    };

public:
    /** The entries: key to value. */
    using Table = std::unordered_map<Object*, Object*, KeyHash, KeyEqual>;

    /** An empty map; its class is found when first asked. */
    ObjectMap() noexcept = default;
    /** Releases every key and value without notification. */
    ~ObjectMap() override;

    //==============================================================================
    /** The value stored under a key equal to key (which need not belong to the map), or null. */
    Object* find (const Object& key) const;
    /** The stored key equal to key, or null. */
    Object* findKey (const Object& key) const;
    /** Stores value under key and takes both over. An entry of equal key is released first
        (its key and value, without notification); when key is that entry's very key object,
        only the value is replaced. Nothing for a null key or value. */
    void set (Object* key, Object* value, bool notify);
    /** Removes the entry whose key equals key; nothing when there is none. */
    void remove (const Object& key, bool notify);
    /** Removes an entry: its key, then its value are released (destroyed when unused). */
    void removeEntry (Table::const_iterator entry, bool notify);
    /** The value under an equal key; otherwise a new instance of the value class stored under
        key. The map takes key over either way: when an equal key is already stored, key is
        destroyed (unless it is the stored key itself). Null, with key destroyed, when the value
        class cannot be instantiated. */
    Object* getOrCreate (Object* key, bool notify);

    /** The class attribute key of the map's class; the root class when absent. */
    Class* getKeyClass() const;
    /** The class attribute value of the map's class; the root class when absent. */
    Class* getValueClass() const;
    /** The entries. */
    const Table& getEntries() const noexcept { return entries; }

    //==============================================================================
    int size() const override { return (int) entries.size(); }
    void clear (bool notify) override;
    /** Same count, and for every entry an equal key in other holding an equal value. */
    bool equals (const Object& other) const override;
    bool equalsFiltered (const Object& other, ObjectPredicate& predicate) const override;
    /** "{" + "key = value" texts joined by ", " + "}". */
    juce::String toString() const override;
    /** One unnamed entry {key = ..., value = ...} per entry; weak-pointer keys without address are left out. */
    void save (ObjectExporter& exporter) const override;
    /** Reads the entries, re-using the current value objects of keys that stay. A duplicate key or
        an entry that cannot be read is reported and skipped, and the result is false. */
    bool load (ObjectImporter& importer) override;
    void initializeVariables() override;
    void deinitializeVariables() override;
    void beginDestruction() override;

protected:
    /** A map of the given class. */
    explicit ObjectMap (Class* cls) noexcept
        : Container (cls) {}

    /** Drops the entries whose key is a weak pointer that no longer resolves (their keys and
        values are released) and re-hashes the others; changed() when the count changed. */
    void purgeUnresolvedKeys();

private:
    Table entries;

    void releaseEntry (Object* key, Object* value);
};

/** The class generated for Map({key=keyClass,value=valueClass}); null when either is null. */
Class* findMapClass (Class* keyClass, Class* valueClass);

/** The meta-class a typed container uses for its C++ element type; specialised for element
    types that are template instances themselves (see WeakPointerMap.h). */
template <class T>
struct MapElementClass
{
    /** classOf<T>. */
    static Class* get() { return classOf<T>(); }
};

/** A typed map: its class is Map({key=K,value=V}), or the registered class of a named subclass. */
template <class K, class V>
class Map : public ObjectMap
{
public:
    /** An empty map. */
    Map() noexcept = default;
    /** An empty map of the class named by classExpressionText. */
    explicit Map (const juce::String& classExpressionText)
        : ObjectMap (findClassByName (classExpressionText)) {}
    ~Map() override = default;

    /** The value stored under a key equal to key, or null. */
    V* find (const K& key) const { return static_cast<V*> (ObjectMap::find (key)); }
    /** Stores value under key (see ObjectMap::set). */
    void set (K* key, V* value, bool notify) { ObjectMap::set (key, value, notify); }
    /** The value under an equal key, else a new one (see ObjectMap::getOrCreate). */
    V* getOrCreate (K* key, bool notify) { return static_cast<V*> (ObjectMap::getOrCreate (key, notify)); }

    /** The class's name, or "<InvalidClass>" when no class can be found. */
    juce::String getClassName() const override
    {
        auto* cls = getClass();
        return cls != nullptr ? cls->getName() : juce::String ("<InvalidClass>");
    }
    /** The class registered for the C++ type, else Map({key=K,value=V}). */
    Class* findOwnClass() const override
    {
        if (auto* cls = findClassFromTypeInfo())
            return cls;
        return findMapClass (MapElementClass<K>::get(), MapElementClass<V>::get());
    }

protected:
    /** A map of the given class. */
    explicit Map (Class* cls) noexcept
        : ObjectMap (cls) {}
};

/** A map keyed by strings. */
template <class V>
class StringMap : public Map<StringObject, V>
{
public:
    /** An empty map. */
    StringMap() noexcept = default;
    /** An empty map of the class named by classExpressionText. */
    explicit StringMap (const juce::String& classExpressionText)
        : Map<StringObject, V> (classExpressionText) {}

    /** The value stored under that text, or null. */
    V* find (const juce::String& text) const
    {
        const StringObject key (text);
        return Map<StringObject, V>::find (key);
    }
    using Map<StringObject, V>::find;

protected:
    /** A map of the given class. */
    explicit StringMap (Class* cls) noexcept
        : Map<StringObject, V> (cls) {}
};

/** Names to objects of any class (registered class "NamedObjectMap"). */
class NamedObjectMap : public StringMap<Object>
{
    QEL_OBJECT (NamedObjectMap, StringMap<Object>)

public:
    /** An empty map. */
    NamedObjectMap() noexcept
        : StringMap<Object> (staticMetaClass) {}
};

} // namespace qel
