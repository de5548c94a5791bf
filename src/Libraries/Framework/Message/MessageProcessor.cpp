// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Message/MessageProcessor.h"

#include "Libraries/Framework/Message/Message.h"
#include "Libraries/Framework/Message/RemoteCall.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Space/ObjectSpaceScope.h"
#include "Libraries/Framework/State/State.h"

namespace qel
{
// Turns message objects into States for the derived class's postMessages, and pairs remote calls
// with their answers by number. A call first reserves an empty entry in pendingResults and is then
// posted; storeCallResult fills the entry, and call or takeCallResult hands out the result and
// erases it. The table and lastCallNumber are shared between threads under callLock, which is not
// held while a call is posted or waited for.
MessageProcessor::MessageProcessor (const juce::String& processorName)
    : NameableObject (staticMetaClass, processorName)
{
}

MessageProcessor::MessageProcessor (Class* cls, const juce::String& processorName)
    : NameableObject (cls, processorName)
{
}

MessageProcessor::~MessageProcessor()
{
    // callLock is declared after pendingResults and so is destroyed before it; clearing here
    // destroys unclaimed answers while the lock still exists.
    const juce::ScopedLock sl (callLock);
    pendingResults.clear();
}

void MessageProcessor::postMessage (const Object& message, MessageOrigin* origin)
{
    // The export happens here, so whatever the receiver needs, such as a call's number, must be
    // set before posting.
    postMessages ({ saveObjectToState (message, false) }, origin);
}

void MessageProcessor::postState (std::shared_ptr<State> state, MessageOrigin* origin)
{
    postMessages ({ std::move (state) }, origin);
}

//==============================================================================
bool MessageProcessor::RemoteCallReturned::evaluate (const Object*)
{
    // Finds the entry by number each time instead of following the stored address, so an entry
    // erased during the wait gives false and is not dereferenced.
    const juce::ScopedLock sl (processor.getCallLock());
    const auto found = processor.pendingResults.find (callNumber);
    return found != processor.pendingResults.end() && found->second != nullptr;
}

MessageProcessor::ResultEntry* MessageProcessor::reserveCall (RemoteCall& call)
{
    const juce::ScopedLock sl (callLock);
    ++lastCallNumber;
    call.callNumber.setValue (static_cast<int> (lastCallNumber), true);
    auto& entry = pendingResults[lastCallNumber];
    entry.reset();
    // The address stays valid after the lock is released: a std::map does not move its entries
    // when others are added or erased.
    return &entry;
}

Object* MessageProcessor::call (RemoteCall& remoteCall, int timeoutMs)
{
    // The lock is taken for the table only: holding it while the service processes its messages
    // would order it against the service's processing lock both ways.
    auto* entry = reserveCall (remoteCall);
    const std::int64_t number = remoteCall.callNumber.getValue();
    postMessage (remoteCall, nullptr);

    const auto label = "call " + remoteCall.getFriendlyName();
    auto* waiting = findCurrentService();
    auto& hooks = getServiceHooks();
    if (waiting == nullptr || hooks.waitUntil == nullptr)
    {
        // Only a service can wait: its steps bring the answer in.
        getExecutionContext()->error ("Could not wait for " + label + " outside a service");
        // The call is already posted and its entry stays reserved, so a later answer can still be
        // fetched with takeCallResult.
        return nullptr;
    }

    RemoteCallReturned returned (*this, number, entry);
    if (! hooks.waitUntil (*waiting, label, returned, nullptr, timeoutMs, nullptr))
        return nullptr;

    // The lock was free during the wait, so the entry is looked up and checked again: code run
    // meanwhile may have taken the answer.
    const juce::ScopedLock sl (callLock);
    const auto found = pendingResults.find (number);
    if (found == pendingResults.end() || &found->second != entry || found->second == nullptr)
    {
        juce::Logger::outputDebugString ("ON AIME PAS CA !!! " + (found != pendingResults.end() ? juce::String::toHexString ((juce::pointer_sized_int) &found->second) : juce::String ("X")) + " " + juce::String::toHexString ((juce::pointer_sized_int) entry));
        return nullptr;
    }

    auto* result = (*entry)->resultValue.release();
    // The numbers differ when another call was reserved during the wait: call 4 waits, a message
    // handled meanwhile reserves 5, and 4 is then compared with 5. This is only logged; the result
    // of 4 is still returned.
    if (number != lastCallNumber)
        juce::Logger::outputDebugString ("PASS SBIENENENENN !!! " + juce::String (lastCallNumber) + " " + juce::String (number));
    pendingResults.erase (found);
    return result;
}

std::int64_t MessageProcessor::postCall (RemoteCall& remoteCall)
{
    // Reserving comes before posting, because storeCallResult drops an answer that finds no entry,
    // however quickly it arrives.
    reserveCall (remoteCall);
    postMessage (remoteCall, nullptr);
    return remoteCall.callNumber.getValue();
}

bool MessageProcessor::takeCallResult (std::int64_t number, Object*& result)
{
    const juce::ScopedLock sl (callLock);
    const auto found = pendingResults.find (number);
    // For call 3, an empty entry means still awaited and gives false; once answered, the first
    // request gives true and erases it, and a second gives false again. On false, result is left
    // untouched.
    if (found == pendingResults.end() || found->second == nullptr)
        return false;
    result = found->second->resultValue.release();
    pendingResults.erase (found);
    return true;
}

void MessageProcessor::storeCallResult (RemoteCallResultMessage& answer)
{
    // Takes the result out of answer even if no entry is found below; stored then destroys it on
    // return, after the lock is released, being declared before it.
    auto stored = std::make_unique<RemoteCallResultMessage> (answer.callNumber.getValue(), answer.resultValue.release());
    stored->setParent (answer.getParent());

    const juce::ScopedLock sl (callLock);
    // Only reserved calls take an answer: one for a number never handed out, or already taken,
    // would stay in the table for the processor's whole life.
    const auto found = pendingResults.find (answer.callNumber.getValue());
    if (found == pendingResults.end())
        return;
    // A second answer that comes before the first is taken is logged and replaces it.
    if (found->second != nullptr)
        juce::Logger::outputDebugString ("Double result for RPC!!");
    found->second = std::move (stored);
}

//==============================================================================
StoreMessageProcessor::StoreMessageProcessor()
    : MessageProcessor (staticMetaClass, "store") {}

void StoreMessageProcessor::postMessages (const std::vector<std::shared_ptr<State>>& newMessages, MessageOrigin*)
{
    // Nothing here runs a message, so a remote call posted to this processor stays awaited until
    // storeCallResult is called.
    messages.insert (messages.end(), newMessages.begin(), newMessages.end());
}

} // namespace qel
