// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectPredicate.h"
#include "Libraries/Framework/Value/NameableObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace qel
{
class Message;
class MessageOrigin;
class RemoteCall;
class RemoteCallResultMessage;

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

    //==============================================================================
    /** The slot of one call's answer in pendingResults: empty while it is awaited. */
    using ResultEntry = std::unique_ptr<RemoteCallResultMessage>;

    /** Whether the answer of one call has arrived. */
    class RemoteCallReturned : public ObjectPredicate
    {
    public:
        /** Watches entry, the entry of callNumber in processor's pendingResults. */
        RemoteCallReturned (MessageProcessor& processor, std::int64_t callNumber, const ResultEntry* entry) noexcept
            : processor (processor), callNumber (callNumber), entry (entry) {}
        /** Ignores object: whether the entry holds an answer (looked up under the call lock). */
        bool evaluate (const Object* object) override;
        /** The processor called. */
        MessageProcessor& processor;
        /** The number of the call. */
        std::int64_t callNumber;
        /** The entry watched. */
        const ResultEntry* entry;
    };

    /** Numbers the call (lastCallNumber + 1) and makes, or empties, its entry; the entry's address. */
    ResultEntry* reserveCall (RemoteCall& call);
    /**
        Calls this processor and waits, stepping the calling thread's service, up to timeoutMs for
        the answer. The caller owns the returned result; null on time-out or failure (reported on
        the waiting service's context) and when the call answered null. A late answer stays in
        pendingResults until takeCallResult asks for it. The call lock is not held while the
        service steps: its messages may run any code, other calls through this processor included.
    */
    Object* call (RemoteCall& call, int timeoutMs);
    /** Posts the call without waiting; its number, for takeCallResult. */
    std::int64_t postCall (RemoteCall& call);
    /** When the answer of that call has arrived: result becomes its object (possibly null, owned by
        the caller), the entry goes and the answer is true. Otherwise false. Any thread. */
    bool takeCallResult (std::int64_t callNumber, Object*& result);
    /** Keeps an answer to a reserved call (its result object moves into the table); an answer
        whose number has no entry (never reserved, or already taken) is dropped with its result. */
    void storeCallResult (RemoteCallResultMessage& answer);

    /** Guards the remote-call fields (recursive). */
    juce::CriticalSection& getCallLock() noexcept { return callLock; }
    /** The number of the last remote call made through this processor (under the call lock). */
    std::int64_t lastCallNumber = 0;
    /** Results of remote calls not yet taken, by call number; empty while awaited (under the call lock). */
    std::map<std::int64_t, ResultEntry> pendingResults;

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
