// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary bytes as ".mat" text (read as the format reads files: UTF-8, or UTF-16
// with a byte-order mark). Nothing crashes, every line gives one sample, and a position picks a
// sample or 0.
#include "Plugins/Standard/Tool/Parameter/MatFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    juce::MemoryInputStream stream (data, size, false);
    const auto text = stream.readEntireStreamAsString();
    const auto samples = vimor::parseMatText (text);
    int lines = 1;
    for (auto c = text.getCharPointer(); ! c.isEmpty();)
    {
        const auto ch = c.getAndAdvance();
        if (ch == '\n' || (ch == '\r' && *c != '\n'))
            ++lines;
    }
    if ((int) samples.size() != lines)
        std::abort();
    double position = 0.0;
    if (size >= sizeof (position))
        std::memcpy (&position, data, sizeof (position));
    (void) vimor::matSampleAt (samples, position, 25.0);
    (void) vimor::matSampleAt (samples, position, 0.0);
    return 0;
}
