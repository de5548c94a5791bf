// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The save round trip of registry sweeps: an object's saved state written as text and as binary,
// and an object made again from the text saving to the same text, with nothing reported.
#pragma once

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"

#include <gtest/gtest.h>

namespace testSupport
{
/** Saves object, parses its text back, writes the state as binary and makes a copy from the
    text: the copy saves to the same text and no error is reported. name labels failures. */
inline void expectStateRoundTrip (qel::Object& object, const juce::String& name)
{
    auto state = qel::saveObjectToState (object, false);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
    ASSERT_NE (fromText, nullptr) << name << errors;
    juce::MemoryOutputStream binary;
    ASSERT_TRUE (qel::writeBinary (*state, binary)) << name;
    auto* copy = qel::createObjectFromState (context, fromText, 1, nullptr);
    ASSERT_NE (copy, nullptr) << name << errors;
    copy->addReference();
    EXPECT_EQ (qel::toText (*qel::saveObjectToState (*copy, false)), qel::toText (*state)) << name;
    copy->releaseReference();
    EXPECT_TRUE (errors.isEmpty()) << name << errors;
}
} // namespace testSupport
