// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/ControlDevice.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/VimorSDK/Engine/Device/ControlEventMessage.h"

#include <algorithm>

namespace vimor
{
// Collects controller events in a pending list under eventLock and turns them into messages once
// per update. Events enter either as copies or by exchange, where the caller gives up its objects
// and gets spare ones back. The update swaps the list out under the lock, posts without holding
// it, then returns the objects to pools kept per class, from which both ways of queueing draw.
// Each object in the list or a pool carries one reference that belongs to its holder, so moving an
// object between them leaves the count alone.
void ControlDevice::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ControlDevice::messageHistorySize, "PositiveInteger", "messageHistorySize", { { "default", "256" } });
    c.readOnlyVariable (&ControlDevice::messageCountAndRate, "CountAndRate", "messageCountAndRate");
    c.readOnlyVariable (&ControlDevice::lastReceivedMessage, "String", "lastReceivedMessage");
}

ControlDevice::ControlDevice()
{
    qel::parentDeclaredMembers (*this);
    // Matches the default given in declareVariables; change both together.
    messageHistorySize.setValue (256, false);
}

ControlDevice::ControlDevice (const DeviceIdentifier* id)
    : ControlDevice()
{
    // The device keeps its own clone of the identifier. With a null id the identifier stays as the
    // default constructor left it.
    if (id != nullptr)
        identifier.set (static_cast<DeviceIdentifier*> (id->clone (nullptr)), false);
}

ControlDevice::~ControlDevice()
{
    // Pending events and spares each hold one reference per object, which has to be given back
    // here before the containers go.
    const std::lock_guard<std::recursive_mutex> lock (eventLock);
    release (pendingEvents);
    for (auto& pool : sparePools)
        for (auto* spare : pool.objects)
            spare->releaseReference (true);
    sparePools.clear();
}

qel::Class* ControlDevice::getControllerIdentifierClass() const
{
    auto* cls = getClass();
    return cls != nullptr ? cls->getClassAttribute ("controllerIdentifier", nullptr) : nullptr;
}

// Merging is off unless a subclass overrides this. Returning true allows a new value to overwrite
// a pending event of the same identifier, so the values in between are lost.
bool ControlDevice::shouldMergeEvent (const ControllerIdentifier*, const qel::Object*, double)
{
    return false;
}

bool ControlDevice::sendValue (const ControllerIdentifier*, const qel::Object*)
{
    return false;
}

// Stops at the first failure without undoing anything: if the third of five values fails, two have
// been sent and the last two are not tried. A count of 0 gives true.
bool ControlDevice::sendValues (const ControllerIdentifier* const* ids, const qel::Object* const* values, int count)
{
    for (int i = 0; i < count; ++i)
        if (! sendValue (ids[i], values[i]))
            return false;
    return true;
}

void ControlDevice::queueEvent (const ControllerIdentifier* id, const qel::Object* value)
{
    queueEvents (&id, &value, 1);
}

void ControlDevice::queueEvents (const ControllerIdentifier* const* ids, const qel::Object* const* values, int count)
{
    // Seconds on the same counter that update reads, so arrival times and the current time can be
    // compared.
    queueEventsAt (ids, values, count, juce::Time::getMillisecondCounterHiRes() / 1000.0);
}

bool ControlDevice::mergeIntoPending (const ControllerIdentifier& id, qel::Class* idClass, const qel::Object& value, double time)
{
    // The class is compared before equals is called, so identifiers of different classes do not
    // match.
    auto match = std::find_if (pendingEvents.begin(), pendingEvents.end(), [&] (const PendingEvent& e) { return e.identifierClass == idClass && e.controllerIdentifier->equals (id); });
    if (match == pendingEvents.end())
        return false;
    // The merged event keeps its old place in the queue but takes the new time and value. The
    // caller's objects are only read, so they still belong to the caller.
    ++match->mergeCount;
    match->timestamp = time;
    value.copyTo (*match->value);
    return true;
}

// Call with eventLock held and only once merging has been ruled out, since a merged event needs no
// new entry. At the limit one event goes for each that comes, so the list stays at
// maxPendingEvents.
void ControlDevice::makeRoomForEvent()
{
    if (pendingEvents.size() < maxPendingEvents)
        return;
    // A device nobody updates must not grow without bound: the oldest event goes.
    std::vector<PendingEvent> oldest { pendingEvents.front() };
    // The temporary list holds the same pointers as the front entry, so the references are given
    // back once here and the erase only removes the entry.
    release (oldest);
    pendingEvents.erase (pendingEvents.begin());
    ++numDroppedEvents;
}

void ControlDevice::queueEventsAt (const ControllerIdentifier* const* ids, const qel::Object* const* values, int count, double time)
{
    const std::lock_guard<std::recursive_mutex> lock (eventLock);
    for (int i = 0; i < count; ++i)
    {
        // A pair with a null half is skipped; the rest of the batch is still queued.
        if (ids[i] == nullptr || values[i] == nullptr)
            continue;
        auto* idClass = ids[i]->getClass();
        if (shouldMergeEvent (ids[i], values[i], time) && mergeIntoPending (*ids[i], idClass, *values[i], time))
            continue;
        makeRoomForEvent();
        PendingEvent event;
        event.timestamp = time;
        event.identifierClass = idClass;
        event.valueClass = values[i]->getClass();
        event.controllerIdentifier = takeCopy (*ids[i], event.identifierClass);
        event.value = takeCopy (*values[i], event.valueClass);
        if (event.controllerIdentifier == nullptr || event.value == nullptr)
        {
            // One of the two copies may have been made; release gives it back and passes over the
            // null one.
            std::vector<PendingEvent> failed { event };
            release (failed);
            continue;
        }
        pendingEvents.push_back (event);
    }
    // Counts one arrival per call, not per event: a batch of eight adds one, even if its events
    // were merged or skipped.
    arrivalStatistics.addArrival (time);
}

void ControlDevice::queueEventsExchanging (ControllerIdentifier** ids, qel::Object** values, int count)
{
    std::vector<EventSlot> slots ((size_t) std::max (count, 0));
    // Pairs with a null half leave their slot empty, and the loop after the call then leaves the
    // caller's pointers as they were.
    for (size_t i = 0; i < slots.size(); ++i)
        if (ids[i] != nullptr && values[i] != nullptr)
            slots[i] = { ids[i], ids[i]->getClass(), values[i], values[i]->getClass() };
    queueEventsExchanging (slots.data(), count);
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].identifier != nullptr)
        {
            ids[i] = slots[i].identifier;
            values[i] = slots[i].value;
        }
}

// After the call a slot holds either its own objects, when the pair was empty, merged or could not
// be replaced, or a replacement pair. In both cases the caller owns what the slot holds.
void ControlDevice::queueEventsExchanging (EventSlot* slots, int count)
{
    const double time = juce::Time::getMillisecondCounterHiRes() / 1000.0;
    const std::lock_guard<std::recursive_mutex> lock (eventLock);
    // The replacements come first: when none can be made the pair stays with the caller. They
    // are taken last slot first: the spares lie in the order their events were queued, so each
    // slot gets back the objects of the same slot of an earlier batch.
    replacements.resize ((size_t) std::max (count, 0));
    // The slots of a batch mostly share their classes: each pool is looked for once.
    std::vector<qel::Object*>* idSpares = nullptr;
    std::vector<qel::Object*>* valueSpares = nullptr;
    qel::Class* idSparesClass = nullptr;
    qel::Class* valueSparesClass = nullptr;
    for (int i = count; i-- > 0;)
    {
        const auto& slot = slots[i];
        auto& next = replacements[(size_t) i];
        // Null marks a slot the second pass must leave alone; it stays so for an empty pair and
        // for one without a replacement.
        next = { nullptr, nullptr };
        if (slot.identifier == nullptr || slot.value == nullptr)
            continue;
        jassert (slot.identifierClass == slot.identifier->getClass() && slot.valueClass == slot.value->getClass());
        if (idSpares == nullptr || slot.identifierClass != idSparesClass)
        {
            idSpares = &sparesOf (slot.identifierClass);
            idSparesClass = slot.identifierClass;
        }
        if (valueSpares == nullptr || slot.valueClass != valueSparesClass)
        {
            valueSpares = &sparesOf (slot.valueClass);
            valueSparesClass = slot.valueClass;
        }
        auto* nextId = takeSpare (*idSpares, *slot.identifier);
        auto* nextValue = nextId != nullptr ? takeSpare (*valueSpares, *slot.value) : nullptr;
        if (nextValue == nullptr)
        {
            // An identifier without a matching value is of no use, so its reference is given back.
            if (nextId != nullptr)
                nextId->releaseReference (true);
            continue;
        }
        next = { static_cast<ControllerIdentifier*> (nextId), nextValue };
    }
    for (int i = 0; i < count; ++i)
    {
        auto& slot = slots[i];
        auto& next = replacements[(size_t) i];
        if (next.identifier == nullptr)
            continue;
        // Merging copies the value into the pending event, so the caller keeps its own pair and
        // the unused replacements go to the pools.
        if (shouldMergeEvent (slot.identifier, slot.value, time) && mergeIntoPending (*slot.identifier, slot.identifierClass, *slot.value, time))
        {
            sparesOf (slot.identifierClass).push_back (next.identifier);
            sparesOf (slot.valueClass).push_back (next.value);
            continue;
        }
        makeRoomForEvent();
        // Filled in place: an event built aside and copied in is read back in wider pieces
        // than it was written, which stalls on every event.
        auto& event = pendingEvents.emplace_back();
        event.timestamp = time;
        // The caller's references move into the event along with the pointers, so none is added
        // here and the slot must receive other objects.
        event.controllerIdentifier = slot.identifier;
        event.value = slot.value;
        event.identifierClass = slot.identifierClass;
        event.valueClass = slot.valueClass;
        // The replacement's classes are the slot's own. Only the objects are copied: a copy of
        // the whole slot would read the replacement, written just before, in wider pieces.
        slot.identifier = next.identifier;
        // A recycled replacement still carries the contents of an earlier event, so the caller has
        // to fill in both objects before queueing them again.
        slot.value = next.value;
    }
    arrivalStatistics.addArrival (time);
}

// Finds the pool by a linear search and adds an empty one for a class not met before. Call with
// eventLock held.
std::vector<qel::Object*>& ControlDevice::sparesOf (qel::Class* cls)
{
    for (auto& pool : sparePools)
        if (pool.cls == cls)
            return pool.objects;
    sparePools.push_back ({ cls, {} });
    return sparePools.back().objects;
}

// Returns a spare with whatever contents it last had; the model is used only for cloning when the
// pool is empty. The result carries one reference for the taker, or is null if the clone failed.
qel::Object* ControlDevice::takeSpare (std::vector<qel::Object*>& spares, const qel::Object& model)
{
    if (! spares.empty())
    {
        auto* spare = spares.back();
        spares.pop_back();
        return spare;
    }
    auto* made = model.clone (nullptr);
    if (made != nullptr)
        made->addReference();
    return made;
}

// Unlike takeSpare, this overwrites a reused object with the source, so the result equals the
// source in either case.
qel::Object* ControlDevice::takeCopy (const qel::Object& source, qel::Class* cls)
{
    auto& spares = sparesOf (cls);
    if (! spares.empty())
    {
        auto* copy = spares.back();
        spares.pop_back();
        source.copyTo (*copy);
        return copy;
    }
    auto* copy = source.clone (nullptr);
    if (copy != nullptr)
        copy->addReference();
    return copy;
}

// Takes over the references of the events and leaves the list empty. Call with eventLock held,
// since the pools are shared with the queueing threads.
void ControlDevice::recycle (std::vector<PendingEvent>& events)
{
    // Room for a whole batch: a device that queues more events a frame than the floor would
    // otherwise clone the excess again every frame.
    const auto room = std::max (maxSpareObjects, events.size());
    // Identifiers and values alternate: each keeps its own pool at hand.
    std::vector<qel::Object*>* spares[2] = { nullptr, nullptr };
    qel::Class* sparesClass[2] = { nullptr, nullptr };
    const auto keep = [&] (int kind, qel::Object* held, qel::Class* cls) {
        if (held == nullptr)
            return;
        if (spares[kind] == nullptr || cls != sparesClass[kind])
        {
            spares[kind] = &sparesOf (cls);
            sparesClass[kind] = cls;
        }
        // A count of 1 means the event was the sole holder. An object that someone else still
        // refers to must not be reused, as the next event would overwrite it under them.
        if (held->getReferenceCounter() == 1 && spares[kind]->size() < room)
            spares[kind]->push_back (held);
        else
            held->releaseReference (true);
    };
    for (auto& e : events)
    {
        keep (0, e.controllerIdentifier, e.identifierClass);
        keep (1, e.value, e.valueClass);
    }
    events.clear();
}

// Gives the references back without using the pools, for events that are dropped or failed and for
// destruction.
void ControlDevice::release (std::vector<PendingEvent>& events)
{
    for (auto& e : events)
    {
        for (auto* held : { e.controllerIdentifier, e.value })
            if (held != nullptr)
                held->releaseReference (true);
    }
    events.clear();
}

void ControlDevice::update (FrameInformation& frame)
{
    Device::update (frame);

    std::uint64_t arrivals = 0;
    double intervalSum = 0.0, squareSum = 0.0;
    size_t numIntervals = 0, numSquares = 0;
    {
        const std::lock_guard<std::recursive_mutex> lock (eventLock);
        // The taken list was emptied by the previous recycle, so the pending list starts empty
        // again. The lock is held only briefly, and events queued during posting wait for the next
        // update.
        std::swap (takenEvents, pendingEvents);
        const double now = juce::Time::getMillisecondCounterHiRes() / 1000.0;
        // A last arrival of 0 means nothing has arrived yet. After a silence longer than the delay
        // the windows start afresh, so the pause does not count as an interval between messages.
        if (arrivalStatistics.lastArrival != 0.0 && now - arrivalStatistics.lastArrival > statisticsResetDelay)
            arrivalStatistics.resetWindows();
        // Only the sums and counts are copied: the frame allocates nothing for the statistics.
        arrivals = arrivalStatistics.count;
        intervalSum = arrivalStatistics.intervals.getSum();
        numIntervals = arrivalStatistics.intervals.size();
        squareSum = arrivalStatistics.squaredIntervals.getSum();
        numSquares = arrivalStatistics.squaredIntervals.size();
        // Set after the sums were read, so a changed history size shows in the statistics from the
        // next update on.
        arrivalStatistics.setCapacity ((std::uint64_t) messageHistorySize.getValue());
    }
    messageCountAndRate.update (arrivals, intervalSum, numIntervals, squareSum, numSquares);

    // While muted, events are still taken, counted and recycled, but no message is posted and the
    // last message text stays as it was.
    if (! mute.getValue() && ! takenEvents.empty())
    {
        auto* service = qel::getCurrentService();
        auto* message = static_cast<ControlEventMessage*> (qel::classOf<ControlEventMessage>()->createObject (nullptr));
        // This reference keeps the message alive through the loop, where the same object is
        // refilled for each event; it is given back after the last one.
        message->addReference();
        message->device.set (this, false);
        for (size_t i = 0; i < takenEvents.size(); ++i)
        {
            auto& event = takenEvents[i];
            // The message gets clones, so the queued objects keep their single reference and can
            // return to the pools even if a receiver holds on to the message's contents.
            message->controllerIdentifier.set (static_cast<ControllerIdentifier*> (event.controllerIdentifier->clone (nullptr)), false);
            message->value.set (event.value->clone (nullptr), false);
            if (service != nullptr)
                service->postMessage (*message, nullptr);
            // Only the last event is turned into text: of 40 events in a frame, the first 39 cost
            // no string.
            if (i + 1 == takenEvents.size())
                lastReceivedMessage.setValue (event.controllerIdentifier->toString() + " = " + event.value->toString(), true);
        }
        message->releaseReference (true);
    }
    // The lock is taken again because recycling changes the pools that queueing threads draw from.
    const std::lock_guard<std::recursive_mutex> lock (eventLock);
    recycle (takenEvents);
}

void ControlDevice::deinitialize()
{
    auto* context = qel::getExecutionContext();
    auto* id = identifier.get();
    // The section opens before the base class deinitialises, so whatever that reports falls inside
    // it.
    context->beginSection ((id != nullptr ? "<" + id->toString() + ">" : juce::String ("nil")) + " deactivation with message(s) count: " + messageCountAndRate.count.toString());
    Device::deinitialize();
    context->endSection();
}

std::uint64_t ControlDevice::getNumDroppedEvents() const
{
    const std::lock_guard<std::recursive_mutex> lock (eventLock);
    return numDroppedEvents;
}

// Events that update has already taken out for posting are not included.
int ControlDevice::getNumPendingEvents() const
{
    const std::lock_guard<std::recursive_mutex> lock (eventLock);
    return (int) pendingEvents.size();
}

} // namespace vimor
