// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Message/ObjectSpaceMirrorer.h"

#include "Libraries/Framework/Message/MessageProcessor.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/State.h"

#include <algorithm>

namespace qel
{
namespace
{
/** Whether object is, or lies inside, a variable declared internal: such variables are never
    exported, so no mirror holds what they contain. */
bool isInternal (const Object* object)
{
    // Asked at every change of a mirrored space: the attribute name is made once.
    static const juce::String internalAttribute ("internal");
    for (; object != nullptr; object = object->getParent())
        if (auto* signature = object->getVariableSignatureInParent(); signature != nullptr && signature->getBoolean (internalAttribute, false))
            return true;
    return false;
}

/** Raises the busy flag for a scope. */
struct BusyScope
{
    bool& busy;
    explicit BusyScope (bool& flag) : busy (flag) { busy = true; }
    ~BusyScope() { busy = false; }
};
} // namespace

ObjectSpaceMirrorer::ObjectSpaceMirrorer (ObjectSpace& space, bool discardBasedOnNumChanges, double periodSeconds)
    : period (periodSeconds),
      diff (space, discardBasedOnNumChanges),
      clearMessage (space)
{
}

ObjectSpaceMirrorer::~ObjectSpaceMirrorer()
{
    sendPendingDiff();
}

//==============================================================================
std::vector<MessageProcessor*> ObjectSpaceMirrorer::getTargets()
{
    // Only addTarget fills the selection, with processors. A target belongs to another service's
    // thread: a cast that asks for its meta-class would fill its class cache from this thread.
    std::vector<MessageProcessor*> live;
    for (auto* target : targets.getObjects())
        if (target != nullptr)
            live.push_back (static_cast<MessageProcessor*> (target));
    return live;
}

void ObjectSpaceMirrorer::addTarget (MessageProcessor& target)
{
    flushIfIdle();
    targets.add (&target, true, true);
}

void ObjectSpaceMirrorer::removeTarget (MessageProcessor& target)
{
    targets.remove (&target, true);
}

//==============================================================================
void ObjectSpaceMirrorer::objectCreated (Object* object)
{
    if (object == nullptr || isInternal (object->getParent()))
        return;
    diff.recordCreation (*object);
}

void ObjectSpaceMirrorer::objectChanged (Object* object)
{
    if (object == nullptr)
        return;
    // An object changed again within the period is pending already, whatever its owners say now:
    // the climb over them is left out.
    const auto place = pendingObjects.lower_bound (object);
    if ((place != pendingObjects.end() && *place == object) || isInternal (object))
        return;
    pendingObjects.insert (place, object);
}

void ObjectSpaceMirrorer::objectDeinitialized (Object* object)
{
    if (object == nullptr)
        return;
    pendingObjects.erase (object);
    diff.forgetObject (*object);
}

//==============================================================================
void ObjectSpaceMirrorer::step (double now)
{
    if (busy)
        return;
    const BusyScope scope (busy);
    if (lastSendTime < 0.0 || now >= lastSendTime + period)
    {
        sendPendingDiff();
        lastSendTime = now;
    }
}

double ObjectSpaceMirrorer::getSecondsUntilDue (double now) const
{
    if (pendingObjects.empty() && diff.isEmpty())
        return -1.0;
    if (lastSendTime < 0.0)
        return 0.0;
    return std::max (0.0, lastSendTime + period - now);
}

void ObjectSpaceMirrorer::sendPendingDiff()
{
    // Each changed object is exported once, with its latest State.
    for (auto* object : pendingObjects)
        diff.recordChange (*object);
    pendingObjects.clear();

    if (! diff.isEmpty())
    {
        forwardMessage (diff);
        diff.clear (true);
    }
}

void ObjectSpaceMirrorer::flushIfIdle()
{
    if (busy)
        return;
    const BusyScope scope (busy);
    sendPendingDiff();
}

void ObjectSpaceMirrorer::sendClear()
{
    if (busy)
        return;
    const BusyScope scope (busy);
    forwardMessage (clearMessage);
    sendPendingDiff();
}

void ObjectSpaceMirrorer::forwardMessage (const Message& message)
{
    const auto live = getTargets();
    if (live.empty())
        return;
    // One export serves every target: the State is shared, never copied.
    auto state = saveObjectToState (message, false);
    for (auto* target : live)
        target->postState (state, nullptr);
}

} // namespace qel
