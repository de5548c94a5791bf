// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: binary States from the network must be read or refused, never crash or
// allocate beyond their size. What reads must write back and read again equal.
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    juce::MemoryInputStream in (data, size, false);
    qel::State state;
    juce::String error;
    if (! qel::readBinary (state, in, error))
        return 0;

    // Every State the reader accepts can be printed, written and read again.
    (void) qel::toText (state);
    juce::MemoryOutputStream out;
    if (! qel::writeBinary (state, out))
        std::abort();
    juce::MemoryInputStream again (out.getData(), out.getDataSize(), false);
    qel::State back;
    if (! qel::readBinary (back, again, error) || ! (back == state))
        std::abort();
    return 0;
}
