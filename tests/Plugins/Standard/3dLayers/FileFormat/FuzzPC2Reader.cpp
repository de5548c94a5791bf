// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary bytes read as a ".pc2" point cache from memory. Nothing crashes, a
// refusal leaves the content empty with a reason, an accepted cache holds exactly the floats its
// header announces, and no read allocates more than twice the input's size.
#include "Plugins/Standard/3dLayers/FileFormat/PC2FileFormat.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    juce::MemoryInputStream stream (data, size, false);
    vimor::PC2FileContent content;
    juce::String message;
    const bool loaded = content.loadFromStream (stream, "fuzz.pc2", message);
    const auto floats = content.positions.getNumElements();
    if (! loaded)
    {
        if (message.isEmpty() || floats != 0 || content.numVertices.getValue() != 0 || content.numSamples.getValue() != 0)
            std::abort();
        return 0;
    }
    const auto points = content.numVertices.getValue(), samples = content.numSamples.getValue();
    if (points < 0 || samples < 0 || points > vimor::PC2FileContent::maximumCount || samples > vimor::PC2FileContent::maximumCount)
        std::abort();
    if (floats != (std::uint64_t) points * (std::uint64_t) samples * 3 || floats * sizeof (float) > 2 * (std::uint64_t) size)
        std::abort();
    // A short block reads zeroes where bytes are missing and says so.
    const bool complete = size >= 32 + floats * sizeof (float);
    if (complete != message.isEmpty())
        std::abort();
    return 0;
}
