// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Container/GraphTestLibrary.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Pointer/NativeHandle.h"
#include "Libraries/Framework/State/State.h"

namespace nativeHandleTest
{
using namespace graphtest;

using NativeHandleTest = GraphTest;

// Text and state share the same bare lowercase digits, with no 0x prefix. They part for a zero
// handle, which is "null" as text but "0" as state.
TEST_F (NativeHandleTest, TextAndStateFormsAreHexadecimal)
{
    qel::NativeHandle handle;
    EXPECT_EQ (handle.toString(), "null");
    EXPECT_EQ (qel::saveObjectToState (handle, false)->getString(), "0");
    handle.setHandle (0xbeef, false);
    EXPECT_EQ (handle.toString(), "Native Handle (beef)");
    EXPECT_EQ (qel::saveObjectToState (handle, false)->getString(), "beef");
}

TEST_F (NativeHandleTest, LoadSkipsNonDigitsAndRefusesOtherStates)
{
    qel::NativeHandle handle;
    juce::String output;
    qel::ToStringExecutionContext context (&output);
    // Load keeps the hexadecimal digits and drops the rest: from "0x1F-z2" it takes 0, 1, F and 2
    // and skips x, - and z, which gives 0x1f2.
    EXPECT_TRUE (qel::loadObjectFromState (handle, context, std::make_shared<qel::State> ("0x1F-z2"), qel::importEveryState));
    EXPECT_EQ (handle.getHandle(), 0x1f2u);
    // A state holding a number is refused, and a refused load leaves the earlier value in the
    // handle.
    EXPECT_FALSE (qel::loadObjectFromState (handle, context, std::make_shared<qel::State> (12), qel::importEveryState));
    EXPECT_EQ (handle.getHandle(), 0x1f2u);

    qel::NativeHandle copy;
    handle.copyTo (copy);
    EXPECT_TRUE (copy.equals (handle));
}
} // namespace nativeHandleTest
