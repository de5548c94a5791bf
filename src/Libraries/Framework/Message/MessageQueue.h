// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace qel
{
class MessageOrigin;
class State;

/** One message waiting in a service's queue: its State (shared with whoever posted it) and where
    it came from (not owned; may be null). */
struct QueuedMessage
{
    std::shared_ptr<State> state;
    MessageOrigin* origin = nullptr;
};

/** The locked queue of message States that each service keeps.

    Any thread appends; the service takes the whole queue at once in its step, so the lock is
    never held while messages are made or processed.

    @code
    queue.append (state, origin);                 // any thread
    if (auto batch = queue.takeAll())             // the service's thread
        for (auto& entry : *batch)
            process (entry);
    @endcode
*/
class MessageQueue
{
public:
    MessageQueue() = default;
    MessageQueue (const MessageQueue&) = delete;
    MessageQueue& operator= (const MessageQueue&) = delete;

    /** Appends one entry at the end. */
    void append (std::shared_ptr<State> state, MessageOrigin* origin);
    /** Appends the States in order, all with one origin, under one hold of the lock. */
    void append (const std::vector<std::shared_ptr<State>>& states, MessageOrigin* origin);
    /** Every waiting entry, in arrival order, leaving the queue empty; null when it is empty. */
    std::unique_ptr<std::vector<QueuedMessage>> takeAll();
    /** Drops every entry of that origin; the others keep their order. */
    void removeFrom (MessageOrigin* origin);
    /** The number of waiting entries. */
    int size() const;

private:
    mutable juce::CriticalSection lock;
    std::vector<QueuedMessage> entries;
};

/** Builds the batch State of one network packet (the entries "sourceService", "targetService",
    then "message", "m1", "m2", ... holding the message States, shared) and appends its binary
    form to out. */
void encodeMessageBatch (const std::vector<std::shared_ptr<State>>& messages, const juce::String& sourceService,
                         const juce::String& targetService, juce::MemoryBlock& out);

/** Reads a batch from bytes: string entries "sourceService" and "targetService" set the names,
    every other entry is appended to messages. False, with the reader's error reported on the
    calling thread's execution context and the outputs untouched, when the bytes are not a valid
    binary State. Native-pointer States are refused: a batch comes from outside the process. */
bool decodeMessageBatch (const juce::MemoryBlock& bytes, std::vector<std::shared_ptr<State>>& messages,
                         juce::String& sourceService, juce::String& targetService);

} // namespace qel
