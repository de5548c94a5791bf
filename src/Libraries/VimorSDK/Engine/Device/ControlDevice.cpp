// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/ControlDevice.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/VimorSDK/Engine/Device/ControlEventMessage.h"

#include <algorithm>

namespace vimor
{
void ControlDevice::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ControlDevice::messageHistorySize, "PositiveInteger", "messageHistorySize", { { "default", "256" } });
    c.readOnlyVariable (&ControlDevice::messageCountAndRate, "CountAndRate", "messageCountAndRate");
    c.readOnlyVariable (&ControlDevice::lastReceivedMessage, "String", "lastReceivedMessage");
}

ControlDevice::ControlDevice()
{
    qel::parentDeclaredMembers (*this);
    messageHistorySize.setValue (256, false);
}

ControlDevice::ControlDevice (const DeviceIdentifier* id)
    : ControlDevice()
{
    if (id != nullptr)
        identifier.set (static_cast<DeviceIdentifier*> (id->clone (nullptr)), false);
}

ControlDevice::~ControlDevice()
{
    const std::lock_guard<std::recursive_mutex> lock (eventLock);
    release (pendingEvents);
    for (auto* spares : { &spareIdentifiers, &spareValues })
    {
        for (auto* spare : *spares)
            spare->releaseReference (true);
        spares->clear();
    }
}

qel::Class* ControlDevice::getControllerIdentifierClass() const
{
    auto* cls = getClass();
    return cls != nullptr ? cls->getClassAttribute ("controllerIdentifier", nullptr) : nullptr;
}

bool ControlDevice::shouldMergeEvent (const ControllerIdentifier*, const qel::Object*, double)
{
    return false;
}

bool ControlDevice::sendValue (const ControllerIdentifier*, const qel::Object*)
{
    return false;
}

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
    queueEventsAt (ids, values, count, juce::Time::getMillisecondCounterHiRes() / 1000.0);
}

bool ControlDevice::mergeIntoPending (const ControllerIdentifier& id, const qel::Object& value, double time)
{
    if (! shouldMergeEvent (&id, &value, time))
        return false;
    auto match = std::find_if (pendingEvents.begin(), pendingEvents.end(), [&] (const PendingEvent& e) { return e.controllerIdentifier->getClass() == id.getClass() && e.controllerIdentifier->equals (id); });
    if (match == pendingEvents.end())
        return false;
    ++match->mergeCount;
    match->timestamp = time;
    value.copyTo (*match->value);
    return true;
}

void ControlDevice::makeRoomForEvent()
{
    if (pendingEvents.size() < maxPendingEvents)
        return;
    // A device nobody updates must not grow without bound: the oldest event goes.
    std::vector<PendingEvent> oldest { pendingEvents.front() };
    release (oldest);
    pendingEvents.erase (pendingEvents.begin());
    ++numDroppedEvents;
}

void ControlDevice::queueEventsAt (const ControllerIdentifier* const* ids, const qel::Object* const* values, int count, double time)
{
    const std::lock_guard<std::recursive_mutex> lock (eventLock);
    for (int i = 0; i < count; ++i)
    {
        if (ids[i] == nullptr || values[i] == nullptr)
            continue;
        if (mergeIntoPending (*ids[i], *values[i], time))
            continue;
        makeRoomForEvent();
        PendingEvent event;
        event.timestamp = time;
        event.controllerIdentifier = takeCopy (*ids[i], spareIdentifiers);
        event.value = takeCopy (*values[i], spareValues);
        if (event.controllerIdentifier == nullptr || event.value == nullptr)
        {
            std::vector<PendingEvent> failed { event };
            release (failed);
            continue;
        }
        pendingEvents.push_back (event);
    }
    arrivalStatistics.addArrival (time);
}

void ControlDevice::queueEventsExchanging (ControllerIdentifier** ids, qel::Object** values, int count)
{
    const double time = juce::Time::getMillisecondCounterHiRes() / 1000.0;
    const std::lock_guard<std::recursive_mutex> lock (eventLock);
    for (int i = 0; i < count; ++i)
    {
        if (ids[i] == nullptr || values[i] == nullptr)
            continue;
        if (mergeIntoPending (*ids[i], *values[i], time))
            continue;
        // The replacements come first: when none can be made the pair stays with the caller.
        auto* nextId = takeSpare (ids[i]->getClass(), *ids[i], spareIdentifiers);
        auto* nextValue = nextId != nullptr ? takeSpare (values[i]->getClass(), *values[i], spareValues) : nullptr;
        if (nextValue == nullptr)
        {
            if (nextId != nullptr)
                nextId->releaseReference (true);
            continue;
        }
        makeRoomForEvent();
        PendingEvent event;
        event.timestamp = time;
        event.controllerIdentifier = ids[i];
        event.value = values[i];
        pendingEvents.push_back (event);
        ids[i] = static_cast<ControllerIdentifier*> (nextId);
        values[i] = nextValue;
    }
    arrivalStatistics.addArrival (time);
}

qel::Object* ControlDevice::takeSpare (qel::Class* cls, const qel::Object& model, std::vector<qel::Object*>& spares)
{
    for (size_t i = spares.size(); i-- > 0;)
        if (spares[i]->getClass() == cls)
        {
            auto* spare = spares[i];
            spares[i] = spares.back();
            spares.pop_back();
            return spare;
        }
    auto* made = model.clone (nullptr);
    if (made != nullptr)
        made->addReference();
    return made;
}

qel::Object* ControlDevice::takeCopy (const qel::Object& source, std::vector<qel::Object*>& spares)
{
    // Events of one device repeat a few classes: the latest spares are the likeliest match.
    auto* cls = source.getClass();
    for (size_t i = spares.size(); i-- > 0;)
        if (spares[i]->getClass() == cls)
        {
            auto* copy = spares[i];
            spares[i] = spares.back();
            spares.pop_back();
            source.copyTo (*copy);
            return copy;
        }
    auto* copy = source.clone (nullptr);
    if (copy != nullptr)
        copy->addReference();
    return copy;
}

void ControlDevice::recycle (std::vector<PendingEvent>& events)
{
    // Room for a whole batch: a device that queues more events a frame than the floor would
    // otherwise clone the excess again every frame.
    const auto room = std::max (maxSpareObjects, events.size());
    for (auto& e : events)
    {
        for (auto [held, spares] : { std::pair { e.controllerIdentifier, &spareIdentifiers }, std::pair { e.value, &spareValues } })
        {
            if (held == nullptr)
                continue;
            if (held->getReferenceCounter() == 1 && spares->size() < room)
                spares->push_back (held);
            else
                held->releaseReference (true);
        }
    }
    events.clear();
}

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
        std::swap (takenEvents, pendingEvents);
        const double now = juce::Time::getMillisecondCounterHiRes() / 1000.0;
        if (arrivalStatistics.lastArrival != 0.0 && now - arrivalStatistics.lastArrival > statisticsResetDelay)
            arrivalStatistics.resetWindows();
        // Only the sums and counts are copied: the frame allocates nothing for the statistics.
        arrivals = arrivalStatistics.count;
        intervalSum = arrivalStatistics.intervals.sum;
        numIntervals = arrivalStatistics.intervals.samples.size();
        squareSum = arrivalStatistics.squaredIntervals.sum;
        numSquares = arrivalStatistics.squaredIntervals.samples.size();
        arrivalStatistics.setCapacity ((std::uint64_t) messageHistorySize.getValue());
    }
    messageCountAndRate.update (arrivals, intervalSum, numIntervals, squareSum, numSquares);

    if (! mute.getValue() && ! takenEvents.empty())
    {
        auto* service = qel::getCurrentService();
        auto* message = static_cast<ControlEventMessage*> (qel::classOf<ControlEventMessage>()->createObject (nullptr));
        message->addReference();
        message->device.set (this, false);
        for (size_t i = 0; i < takenEvents.size(); ++i)
        {
            auto& event = takenEvents[i];
            message->controllerIdentifier.set (static_cast<ControllerIdentifier*> (event.controllerIdentifier->clone (nullptr)), false);
            message->value.set (event.value->clone (nullptr), false);
            if (service != nullptr)
                service->postMessage (*message, nullptr);
            if (i + 1 == takenEvents.size())
                lastReceivedMessage.setValue (event.controllerIdentifier->toString() + " = " + event.value->toString(), true);
        }
        message->releaseReference (true);
    }
    const std::lock_guard<std::recursive_mutex> lock (eventLock);
    recycle (takenEvents);
}

void ControlDevice::deinitialize()
{
    auto* context = qel::getExecutionContext();
    auto* id = identifier.get();
    context->beginSection ((id != nullptr ? "<" + id->toString() + ">" : juce::String ("nil")) + " deactivation with message(s) count: " + messageCountAndRate.count.toString());
    Device::deinitialize();
    context->endSection();
}

std::uint64_t ControlDevice::getNumDroppedEvents() const
{
    const std::lock_guard<std::recursive_mutex> lock (eventLock);
    return numDroppedEvents;
}

int ControlDevice::getNumPendingEvents() const
{
    const std::lock_guard<std::recursive_mutex> lock (eventLock);
    return (int) pendingEvents.size();
}

} // namespace vimor
