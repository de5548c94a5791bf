// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The mirroring operations of object spaces: they live with the mirrorer, above the spaces.
#include "Libraries/Framework/Message/MessageProcessor.h"
#include "Libraries/Framework/Message/ObjectSpaceMirrorer.h"
#include "Libraries/Framework/Message/RemoteCall.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Space/ObjectSpace.h"

namespace qel
{
// Runs both ends of mirroring for a space. At the source, one mirrorer, owned by the space and
// registered as a view, gathers changes and sends them to its targets. At the receiving end,
// requestMirroring waits for the source's content, while postMirroringRequest and
// receiveMirroringResponse do the same in two steps; both ways end in applyMirroringResponse,
// which replaces the content of this space.
void ObjectSpace::enableMirroring (bool discardBasedOnNumChanges, unsigned rate)
{
    // A second call keeps the running mirrorer and ignores the new arguments.
    if (mirrorer != nullptr)
        return;
    // The rate is in sends per second: 50 gives a period of 0.02 s. A rate of 0 counts as 1, so
    // the period is one second and not infinite.
    mirrorer = new ObjectSpaceMirrorer (*this, discardBasedOnNumChanges, 1.0 / static_cast<double> (rate == 0 ? 1 : rate));
    addView (mirrorer);
}

void ObjectSpace::disableMirroring()
{
    // During a send the mirrorer's own method is still running, so it must not be deleted;
    // mirroring then stays enabled.
    if (mirrorer == nullptr || mirrorer->isBusy())
        return;
    auto* removed = mirrorer;
    // Cleared before the rest, so that calls reaching the space during the removal find no
    // mirrorer. The delete comes last because the destructor still sends the pending diff.
    mirrorer = nullptr;
    removeView (removed);
    delete removed;
}

void ObjectSpace::addMirrorTarget (MessageProcessor* processor)
{
    if (mirrorer != nullptr && processor != nullptr)
        mirrorer->addTarget (*processor);
}

void ObjectSpace::removeMirrorTarget (MessageProcessor* processor)
{
    if (mirrorer != nullptr && processor != nullptr)
        mirrorer->removeTarget (*processor);
}

void ObjectSpace::stepMirroring (double timeSeconds)
{
    if (mirrorer != nullptr)
        mirrorer->step (timeSeconds);
}

double ObjectSpace::getSecondsUntilMirroringDue (double timeSeconds) const
{
    return mirrorer != nullptr ? mirrorer->getSecondsUntilDue (timeSeconds) : -1.0;
}

void ObjectSpace::forwardMessageToMirrors (const Message& message)
{
    if (mirrorer != nullptr)
        mirrorer->forwardMessage (message);
}

// Mirroring must be enabled before this call: the mirrorer is used without a null check. The same
// holds for flushMirrorer.
void ObjectSpace::sendMirrorClear()
{
    mirrorer->sendClear();
}

void ObjectSpace::flushMirrorer()
{
    mirrorer->flushIfIdle();
}

//==============================================================================
bool ObjectSpace::requestMirroring (const juce::String& spaceName, MessageProcessor& remote, int timeoutMs)
{
    MirroringRequestRemoteCall request (spaceName);
    auto* answer = remote.call (request, timeoutMs);
    if (answer == nullptr)
        return false;
    // The reference keeps the answer alive while it is applied; the release below lets it go.
    answer->addReference();
    const bool applied = applyMirroringResponse (answer);
    answer->releaseReference (true);
    return applied;
}

std::int64_t ObjectSpace::postMirroringRequest (const juce::String& spaceName, MessageProcessor& remote)
{
    MirroringRequestRemoteCall request (spaceName);
    return remote.postCall (request);
}

// False means no result could be taken for this number. True means the answer is consumed, even if
// applying it failed: errorText tells the difference, and since success leaves it unchanged, pass
// it in empty.
bool ObjectSpace::receiveMirroringResponse (MessageProcessor& remote, std::int64_t callNumber, juce::String& errorText)
{
    Object* answer = nullptr;
    if (! remote.takeCallResult (callNumber, answer))
        return false;
    if (answer == nullptr)
    {
        errorText = "Mirroring request empty response";
        return true;
    }
    answer->addReference();
    if (! applyMirroringResponse (answer))
        errorText = "Could not validate mirroring";
    answer->releaseReference (true);
    return true;
}

bool ObjectSpace::applyMirroringResponse (Object* answer)
{
    auto* pointer = dynamicCast<ObjectOwnedPointer> (answer);
    // An answer of another type leaves the present content alone.
    if (pointer == nullptr)
        return false;
    // Takes the root out of the pointer, so releasing the answer later does not destroy it. A
    // pointer without root means an empty source, and this space is emptied to match.
    if (auto* newRoot = pointer->release())
    {
        // A root installed by UID collides with one still there: the old content goes first.
        clear();
        setRootObject (*newRoot, true);
    }
    else
        clear();
    return true;
}

} // namespace qel
