// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Message/MessageQueue.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"

#include <algorithm>

namespace qel
{
// Queues message States between threads and packs lists of them into binary network packets. The
// queue's methods work on one vector under one lock, and takeAll moves the whole vector out, so
// the taker walks its batch without the lock. The two packet functions share no state with the
// queue: encodeMessageBatch writes the service names and the messages as variables of one State,
// and decodeMessageBatch sorts such variables back by name and type.
void MessageQueue::append (std::shared_ptr<State> state, MessageOrigin* origin)
{
    const juce::ScopedLock sl (lock);
    entries.push_back ({ std::move (state), origin });
}

void MessageQueue::append (const std::vector<std::shared_ptr<State>>& states, MessageOrigin* origin)
{
    // Held across the loop, so entries of other threads cannot land between these States.
    const juce::ScopedLock sl (lock);
    for (auto& state : states)
        entries.push_back ({ state, origin });
}

std::unique_ptr<std::vector<QueuedMessage>> MessageQueue::takeAll()
{
    // Allocated before the lock is taken, to keep the hold short.
    auto taken = std::make_unique<std::vector<QueuedMessage>>();
    {
        const juce::ScopedLock sl (lock);
        if (entries.empty())
            return nullptr;
        // The swap copies no entry and leaves the fresh, empty vector in the queue.
        taken->swap (entries);
    }
    return taken;
}

// Reaches waiting entries only: a batch already handed out by takeAll keeps its entries of this
// origin. A null origin matches the entries appended without one.
void MessageQueue::removeFrom (MessageOrigin* origin)
{
    const juce::ScopedLock sl (lock);
    entries.erase (std::remove_if (entries.begin(), entries.end(), [origin] (const QueuedMessage& m) { return m.origin == origin; }),
                   entries.end());
}

int MessageQueue::size() const
{
    // The count may be outdated as soon as the lock is released.
    const juce::ScopedLock sl (lock);
    return (int) entries.size();
}

//==============================================================================
void encodeMessageBatch (const std::vector<std::shared_ptr<State>>& messages, const juce::String& sourceService,
                         const juce::String& targetService, juce::MemoryBlock& out)
{
    State batch;
    // Two more for the service names: three messages reserve five variables.
    batch.reserveVariables ((int) messages.size() + 2);
    batch.addVariable ("sourceService", std::make_shared<State> (sourceService));
    batch.addVariable ("targetService", std::make_shared<State> (targetService));
    for (size_t i = 0; i < messages.size(); ++i)
        batch.addVariable (i == 0 ? juce::String ("message") : "m" + juce::String ((juce::int64) i), messages[i]);

    // The true makes the stream write after the bytes already in out instead of replacing them.
    juce::MemoryOutputStream stream (out, true);
    stream.preallocate (out.getSize() + 1024);
    writeBinary (batch, stream);
}

bool decodeMessageBatch (const juce::MemoryBlock& bytes, std::vector<std::shared_ptr<State>>& messages,
                         juce::String& sourceService, juce::String& targetService)
{
    State batch;
    juce::String error;
    // The false lets the stream read the caller's block in place, without a copy.
    juce::MemoryInputStream input (bytes, false);
    // The whole batch is read before an output is written, so a failure leaves no half-filled
    // results.
    if (! readBinary (batch, input, error))
    {
        if (auto* context = getExecutionContext())
            context->error (error);
        return false;
    }

    for (auto& entry : batch.getVariables())
    {
        // The type counts as well as the name: a "sourceService" entry that holds no string goes
        // to messages, and so does an entry with a null value. A name missing from the batch
        // leaves the caller's string as it was.
        const bool isString = entry.value != nullptr && entry.value->getType() == State::Type::stringType;
        if (isString && entry.name == "sourceService")
            sourceService = entry.value->getString();
        else if (isString && entry.name == "targetService")
            targetService = entry.value->getString();
        else
            messages.push_back (entry.value);
    }
    return true;
}

} // namespace qel
