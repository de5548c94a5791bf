// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary bytes as ".mat" text (read as the format reads files: UTF-8, or UTF-16
// with a byte-order mark). Nothing crashes, every line gives one sample, and a position picks a
// sample or 0.
#include "Plugins/Standard/Tool/Parameter/MatFile.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    juce::MemoryInputStream stream (data, size, false);
    const auto text = stream.readEntireStreamAsString();
    const auto samples = vimor::parseMatText (text);
    // Lines end at the bytes LF and CR of the text. JUCE keeps some invalid UTF-8 as it is (an
    // overlong C0 8A decodes to a line feed when read character by character); the reader works on
    // the bytes, so such a sequence is no line end.
    const char* bytes = text.toRawUTF8();
    const auto numBytes = text.getNumBytesAsUTF8();
    int lines = 1;
    for (size_t i = 0; i < numBytes; ++i)
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == numBytes || bytes[i + 1] != '\n')))
            ++lines;
    if ((int) samples.size() != lines)
        std::abort();
    double position = 0.0;
    if (size >= sizeof (position))
        std::memcpy (&position, data, sizeof (position));
    (void) vimor::matSampleAt (samples, position, 25.0);
    (void) vimor::matSampleAt (samples, position, 0.0);
    return 0;
}
