// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: object text from outside must be read or refused, never crash. What reads
// must print as text that reads back equal.
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextReader.h"
#include "Libraries/Framework/State/StateTextWriter.h"

#include <cstdlib>

namespace
{
bool parameterPrintable (const qel::State& state);

// Class-expression texts write their parameters as value text, which carries no header (class,
// identifier, version) and no buffer bytes: expressions whose parameters hold them cannot come
// back equal and are left out of the round-trip check.
bool expressionPrintable (const qel::ClassExpression* e)
{
    for (; e != nullptr; e = e->getOwner())
        if (e->getParameter() != nullptr && ! parameterPrintable (*e->getParameter()))
            return false;
    return true;
}

template <typename Check>
bool everyNested (const qel::State& state, Check&& check)
{
    if (state.getType() == qel::State::Type::ownedPointerType && state.getOwnedPointer() != nullptr)
        return check (*state.getOwnedPointer());
    for (const auto& v : state.getVariables())
        if (! check (*v.value))
            return false;
    return true;
}

bool parameterPrintable (const qel::State& state)
{
    if (state.getType() == qel::State::Type::bufferType || state.getClassExpression() != nullptr || state.getUid() != 0 || state.getVersion() != 0)
        return false;
    if (state.getType() == qel::State::Type::classExpressionType && ! expressionPrintable (state.getClassExpressionValue()))
        return false;
    return everyNested (state, parameterPrintable);
}

bool classesPrintable (const qel::State& state)
{
    if (! expressionPrintable (state.getClassExpression()))
        return false;
    if (state.getType() == qel::State::Type::classExpressionType && ! expressionPrintable (state.getClassExpressionValue()))
        return false;
    return everyNested (state, classesPrintable);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (1 << 20))
        return 0;

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), static_cast<int> (size));
    juce::MemoryInputStream companion (data, size, false);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    qel::StateTextReader reader (text, "fuzz", context, &companion);
    auto state = reader.readValue (true);
    if (state == nullptr || ! classesPrintable (*state))
        return 0;

    // Printing must give text that reads back to an equal State.
    juce::MemoryOutputStream printedText, printedBytes;
    qel::writeText (*state, printedText, printedBytes);
    juce::MemoryInputStream bytes (printedBytes.getData(), printedBytes.getDataSize(), false);
    const auto printedString = juce::String::fromUTF8 (static_cast<const char*> (printedText.getData()), static_cast<int> (printedText.getDataSize()));
    qel::StateTextReader again (printedString, "fuzz again", context, &bytes);
    auto back = again.readValue (true);
    if (back == nullptr || ! (*back == *state))
        std::abort();
    return 0;
}
