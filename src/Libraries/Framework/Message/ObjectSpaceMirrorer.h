// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Message/DiffObjectSpaceMessage.h"
#include "Libraries/Framework/Message/MessageProcessor.h"
#include "Libraries/Framework/Message/MirroringMessage.h"
#include "Libraries/Framework/Space/ObjectSpace.h"

#include <memory>
#include <set>
#include <vector>

namespace qel
{
/**
    The view of an object space that keeps its mirrors up to date: it notes the objects that enter
    the space and the objects that change, and at most once per period sends what it noted as one
    DiffObjectSpaceMessage to every mirror target. Clearing the space sends a
    ClearObjectSpaceMessage. Made by ObjectSpace::enableMirroring, which owns it.

    @code
    space.enableMirroring (true, 20);               // a period of 0.05 s
    space.addMirrorTarget (&renderingService);
    space.stepMirroring (now);                      // in each step of the owning service
    @endcode

    Everything runs on the thread of the service that owns the space.
*/
class ObjectSpaceMirrorer : public ObjectSpaceView
{
public:
    /** A mirrorer of space without targets; nothing sent yet. */
    ObjectSpaceMirrorer (ObjectSpace& space, bool discardBasedOnNumChanges, double period);
    /** Sends what is pending. */
    ~ObjectSpaceMirrorer() override;

    /** Sends the pending diff to the current targets (unless busy), then adds the target once. */
    void addTarget (MessageProcessor& target);
    /** Removes the target. */
    void removeTarget (MessageProcessor& target);
    /** Sends the pending diff when no send happened yet or the period has elapsed since the last one. */
    void step (double now);
    /** Writes the changed objects into the diff and posts it to every target when it is not empty. */
    void sendPendingDiff();
    /** sendPendingDiff, unless a send is running. */
    void flushIfIdle();
    /** Sends the clear message, then the pending diff, unless a send is running. */
    void sendClear();
    /** Exports the message once and posts that State to every target, in order. */
    void forwardMessage (const Message& message);

    /** Whether a send is running. */
    bool isBusy() const noexcept { return busy; }
    /** Seconds until a send with something pending is due (0 when due now); -1 when nothing is pending. */
    double getSecondsUntilDue (double now) const;
    /** The live targets, in order. */
    std::vector<MessageProcessor*> getTargets();
    /** The least time between two sends, in seconds. */
    double getPeriod() const noexcept { return period; }
    /** The time of the last send; -1 before the first. */
    double getLastSendTime() const noexcept { return lastSendTime; }
    /** The diff being gathered. */
    DiffObjectSpaceMessage& getDiff() noexcept { return diff; }
    /** The number of changed objects not yet written into the diff. */
    int getNumPendingObjects() const noexcept { return (int) pendingObjects.size(); }

    void objectCreated (Object* object) override;
    void objectChanged (Object* object) override;
    void objectDeinitialized (Object* object) override;

private:
    // Weak references: a target that dies drops out.
    Selection<MessageProcessor> targets;
    double period;
    double lastSendTime = -1.0;
    DiffObjectSpaceMessage diff;
    ClearObjectSpaceMessage clearMessage;
    std::set<Object*> pendingObjects;
    bool busy = false;
};

} // namespace qel
