// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: message batches arrive from network peers. Every packet must decode or be
// refused without crashing; what decodes must encode again and decode to the same messages.
#include "Libraries/Framework/Message/MessageQueue.h"
#include "Libraries/Framework/State/State.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const juce::MemoryBlock bytes (data, size);
    std::vector<std::shared_ptr<qel::State>> messages;
    juce::String source, target;
    if (! qel::decodeMessageBatch (bytes, messages, source, target))
        return 0;

    juce::MemoryBlock again;
    qel::encodeMessageBatch (messages, source, target, again);
    std::vector<std::shared_ptr<qel::State>> back;
    juce::String backSource, backTarget;
    if (! qel::decodeMessageBatch (again, back, backSource, backTarget) || back.size() != messages.size() || backSource != source || backTarget != target)
        std::abort();
    for (size_t i = 0; i < back.size(); ++i)
        if ((back[i] == nullptr) != (messages[i] == nullptr) || (back[i] != nullptr && ! (*back[i] == *messages[i])))
            std::abort();
    return 0;
}
