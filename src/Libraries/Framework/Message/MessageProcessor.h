// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/NameableObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace qel
{
class Message;
class MessageOrigin;

/** A receiver of messages: services, network connections and collectors.

    Messages reach a processor as States. postMessage exports a message object first; postState
    hands on a State that is already made (one State may go to several processors).

    Threads: any thread may post; the remote-call fields are used under getCallLock.

    @code
    processor.postMessage (request, nullptr);   // the calling service is the origin
    @endcode
*/
class MessageProcessor : public NameableObject
{
    QEL_OBJECT (MessageProcessor, NameableObject)

public:
    /** A processor with that name. */
    explicit MessageProcessor (const juce::String& name = {});
    /** Destroys the results of remote calls nobody claimed. */
    ~MessageProcessor() override;

    /** Takes a list of message States (shared; the processor must not change them). The origin
        may be null: a service then takes the calling service as origin. */
    virtual void postMessages (const std::vector<std::shared_ptr<State>>& messages, MessageOrigin* origin) = 0;

    /** Exports the message with every variable (defaults included) and posts that State. The
        caller keeps the message object. */
    void postMessage (const Object& message, MessageOrigin* origin);
    /** Posts one State. */
    void postState (std::shared_ptr<State> state, MessageOrigin* origin);

    /** Guards the remote-call fields; a synchronous call holds it while it waits (recursive). */
    juce::CriticalSection& getCallLock() noexcept { return callLock; }
    /** The number of the last remote call made through this processor (under the call lock). */
    std::int64_t lastCallNumber = 0;
    /** Results of remote calls not yet taken, by call number; null while awaited (under the call lock). */
    std::map<std::int64_t, std::unique_ptr<Message>> pendingResults;

protected:
    /** A processor of the given class (for derived classes). */
    MessageProcessor (Class* cls, const juce::String& name);

private:
    juce::CriticalSection callLock;
};

/** A processor that only keeps what it is given, in posting order, without origins. */
class StoreMessageProcessor : public MessageProcessor
{
    QEL_OBJECT (StoreMessageProcessor, MessageProcessor)

public:
    /** A processor named "store". */
    StoreMessageProcessor();

    /** Appends the States (shared) and drops the origin. */
    void postMessages (const std::vector<std::shared_ptr<State>>& messages, MessageOrigin* origin) override;

    /** Every State posted so far. */
    const std::vector<std::shared_ptr<State>>& getMessages() const noexcept { return messages; }

private:
    std::vector<std::shared_ptr<State>> messages;
};

} // namespace qel
