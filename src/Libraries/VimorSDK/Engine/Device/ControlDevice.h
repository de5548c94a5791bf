// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Engine/Device/ControllerIdentifier.h"
#include "Libraries/VimorSDK/Engine/Device/CountAndRate.h"
#include "Libraries/VimorSDK/Engine/Device/Device.h"

#include <deque>
#include <mutex>
#include <vector>

namespace vimor
{
/**
    A device that turns controller input into events. Device threads queue (controller, value)
    pairs with a time stamp; the per-frame update posts one ControlEventMessage per queued event
    to the calling thread's service (none while muted) and publishes the arrival statistics.

    @code
    qel::PositiveInteger7Bits value (64);
    device.queueEvent (&controller, &value);   // any thread
    device.update (frame);                     // main thread: posts the message
    @endcode
*/
class ControlDevice : public Device
{
    QEL_OBJECT (ControlDevice, Device)

public:
    /** Declares messageHistorySize, messageCountAndRate and lastReceivedMessage. */
    static void declareVariables (qel::DeclarationContext& c);

    /** An empty queue, windows of 100 intervals. */
    ControlDevice();
    /** A device holding a clone of id. */
    explicit ControlDevice (const DeviceIdentifier* id);
    ~ControlDevice() override;

    /** The class attribute controllerIdentifier of the device's class, or null. */
    virtual qel::Class* getControllerIdentifierClass() const;
    /** Whether the event should overwrite a pending event of an equal controller; false. */
    virtual bool shouldMergeEvent (const ControllerIdentifier* id, const qel::Object* value, double time);
    /** Sends a value to the controller; false (cannot send). */
    virtual bool sendValue (const ControllerIdentifier* id, const qel::Object* value);
    /** sendValue for each pair, stopping at the first false; true when all succeed. */
    virtual bool sendValues (const ControllerIdentifier* const* ids, const qel::Object* const* values, int count);

    /** Any thread: queueEvents with one pair. */
    void queueEvent (const ControllerIdentifier* id, const qel::Object* value);
    /** Any thread: queues the pairs (clones) at the current time and counts one arrival. While
        more than maxPendingEvents wait, the oldest are dropped and counted. */
    void queueEvents (const ControllerIdentifier* const* ids, const qel::Object* const* values, int count);

    /** Publishes the status and statistics and posts the queued events. */
    void update (FrameInformation& frame) override;
    /** Deinitialises inside a section naming the device and its arrival count. */
    void deinitialize() override;

    /** Events dropped because the queue was full. Any thread. */
    std::uint64_t getNumDroppedEvents() const;
    /** Events waiting for the next update. Any thread. */
    int getNumPendingEvents() const;

    /** The most events kept waiting; older ones are dropped beyond it. */
    static constexpr size_t maxPendingEvents = 4096;
    /** Silence after which the interval windows start over, in seconds. */
    static constexpr double statisticsResetDelay = 3.0;

    /** How many of the latest intervals the statistics keep. */
    qel::PositiveInteger messageHistorySize;
    /** Arrivals since creation, their rate and interval variance. */
    CountAndRate messageCountAndRate;
    /** The text of the last event posted: identifier " = " value. */
    qel::StringObject lastReceivedMessage;

    /** queueEvents with the given time stamp (seconds on the high-resolution counter), for
        devices with a clock of their own. Any thread. */
    void queueEventsAt (const ControllerIdentifier* const* ids, const qel::Object* const* values, int count, double time);

    /** Any thread: queueEvents without copies, for devices that fill an identifier and a value
        object per event. The pairs themselves are queued (each object held by the caller alone,
        one counted reference, which the queue takes over) and in their place the caller gets
        objects of the same classes to fill next: spares of earlier events (their content left as
        it was) or new ones. A pair the queue merges into a pending event is copied there and
        stays with the caller. Null entries are skipped and left. */
    void queueEventsExchanging (ControllerIdentifier** ids, qel::Object** values, int count);

    /** An event a device fills, with the classes of its two objects (exactly theirs), so that
        queueing asks neither object for its class. */
    struct EventSlot
    {
        ControllerIdentifier* identifier = nullptr;
        qel::Class* identifierClass = nullptr;
        qel::Object* value = nullptr;
        qel::Class* valueClass = nullptr;
    };
    /** queueEventsExchanging for slots: each queued slot gets objects of the same classes back.
        Slots filled in the same way datagram after datagram get back the objects that the same
        slot held before, as far as the spares allow (so that an identifier usually needs no
        change). Any thread. */
    void queueEventsExchanging (EventSlot* slots, int count);

private:
    struct PendingEvent
    {
        double timestamp = 0.0;
        qel::Object* controllerIdentifier = nullptr;
        qel::Object* value = nullptr;
        int mergeCount = 0;
        qel::Class* identifierClass = nullptr;
        qel::Class* valueClass = nullptr;
    };

    /** Spare objects of one class, the latest recycled last. */
    struct SparePool
    {
        qel::Class* cls = nullptr;
        std::vector<qel::Object*> objects;
    };

    static void release (std::vector<PendingEvent>& events);
    /** Under eventLock: a held copy of source, made again from a spare object of its class
        when there is one. */
    qel::Object* takeCopy (const qel::Object& source, qel::Class* cls);
    /** Under eventLock: the last of spares, else a new counted clone of model. */
    static qel::Object* takeSpare (std::vector<qel::Object*>& spares, const qel::Object& model);
    /** Under eventLock: the spares of cls (made empty the first time). */
    std::vector<qel::Object*>& sparesOf (qel::Class* cls);
    /** Under eventLock, for a pair shouldMergeEvent would merge: whether a pending event of an
        equal controller took it. */
    bool mergeIntoPending (const ControllerIdentifier& id, qel::Class* idClass, const qel::Object& value, double time);
    /** Under eventLock: room for one more pending event, the oldest dropped when full. */
    void makeRoomForEvent();
    /** Under eventLock: the events' objects kept as spares while nobody else holds them and
        there is room, the others released. */
    void recycle (std::vector<PendingEvent>& events);

    /** The spares kept of each class for the next events: as many as the largest batch
        recycled (never above maxPendingEvents), and at least this many. */
    static constexpr size_t maxSpareObjects = 1024;

    // A plain recursive mutex, not the toolkit's critical section: that one inherits priority on
    // this system, and its locking cost more than the rest of queueing a datagram's events. The
    // lock is only ever held for the queue's own bookkeeping.
    mutable std::recursive_mutex eventLock;
    std::vector<PendingEvent> pendingEvents, takenEvents;
    // A device repeats a few classes: a short list searched in order. A deque, so that a pool
    // found stays where it is while others are added.
    std::deque<SparePool> sparePools;
    /** The objects a slot gets back for those queued: of the slot's own classes. */
    struct Replacement
    {
        ControllerIdentifier* identifier = nullptr;
        qel::Object* value = nullptr;
    };
    std::vector<Replacement> replacements;
    ArrivalStatistics arrivalStatistics;
    std::uint64_t numDroppedEvents = 0;
};

} // namespace vimor
