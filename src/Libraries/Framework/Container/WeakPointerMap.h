// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectMap.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/AsyncTrigger.h"

namespace qel
{
/** The key class of maps keyed by weak pointers: WeakPointer(T). */
template <class T>
struct MapElementClass<WeakPointer<T>>
{
    /** findTemplateClass ("WeakPointer", classOf<T>). */
    static Class* get() { return findTemplateClass ("WeakPointer", classOf<T>()); }
};

/** A map keyed by weak pointers to objects, which drops the entries of keys whose target died.

    A dying key fires a deferred purge; the owning service delivers it, and size() runs a pending
    one first, so that dead entries are never counted.

    @code
    qel::WeakPointerMap<Element, ElementTrack> tracks;
    tracks.set (layer, new ElementTrack(), true);
    ElementTrack* track = tracks.find (layer);
    @endcode
*/
template <class T, class V>
class WeakPointerMap : public Map<WeakPointer<T>, V>
{
public:
    /** An empty map. */
    WeakPointerMap() { listenToKeys(); }
    /** An empty map of the class named by classExpressionText. */
    explicit WeakPointerMap (const juce::String& classExpressionText)
        : Map<WeakPointer<T>, V> (classExpressionText)
    {
        listenToKeys();
    }

    /** The value stored for target, or null. */
    V* find (T* target) const
    {
        const WeakPointer<T> key (target);
        return Map<WeakPointer<T>, V>::find (key);
    }
    using Map<WeakPointer<T>, V>::find;
    /** Stores value for target (a new weak-pointer key to it). */
    void set (T* target, V* value, bool notify)
    {
        ObjectMap::set (new WeakPointer<T> (target), value, notify);
    }
    using Map<WeakPointer<T>, V>::set;

    /** Runs a pending purge first. */
    int size() const override
    {
        purgeTrigger.flush (true);
        return ObjectMap::size();
    }

    /** Drops a pending purge without notification. */
    void cancelPendingPurge() { purgeTrigger.untrig(); }
    /** Whether a purge waits for delivery. */
    bool hasPendingPurge() const noexcept { return purgeTrigger.isPending(); }

    /** The purge trigger purges now; a key that no longer resolves schedules a purge. */
    void childChanged (Object* child, Object* origin) override
    {
        if (child == &purgeTrigger)
        {
            this->purgeUnresolvedKeys();
            return;
        }
        if (auto* key = dynamicCast<ObjectWeakPointer> (child); key != nullptr && ! key->isSet())
        {
            purgeTrigger.trig();
            return;
        }
        Map<WeakPointer<T>, V>::childChanged (child, origin);
    }

private:
    // Keys are counted children: their changes reach the map only when it asks for them.
    void listenToKeys()
    {
        purgeTrigger.setParent (this);
        this->setFlag (Object::flagPropagateChildrenChanges);
    }

    mutable AsyncTrigger purgeTrigger;
};

} // namespace qel
