// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Message/MessageProcessor.h"

#include "Libraries/Framework/Message/Message.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/State.h"

namespace qel
{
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
    const juce::ScopedLock sl (callLock);
    pendingResults.clear();
}

void MessageProcessor::postMessage (const Object& message, MessageOrigin* origin)
{
    postMessages ({ saveObjectToState (message, false) }, origin);
}

void MessageProcessor::postState (std::shared_ptr<State> state, MessageOrigin* origin)
{
    postMessages ({ std::move (state) }, origin);
}

//==============================================================================
StoreMessageProcessor::StoreMessageProcessor()
    : MessageProcessor (staticMetaClass, "store") {}

void StoreMessageProcessor::postMessages (const std::vector<std::shared_ptr<State>>& newMessages, MessageOrigin*)
{
    messages.insert (messages.end(), newMessages.begin(), newMessages.end());
}

} // namespace qel
