// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Native/NativeGraphicsContext.h"

namespace graphics
{
// Translates a vertical synchronisation setting into a swap interval and a number of buffer swaps
// per frame. The two results belong together: half has the same interval as active and differs by
// its two swaps, so a 60 Hz display shows 30 frames per second.
int getSwapIntervalOf (VerticalSynchronizationInterval::Value value) noexcept
{
    switch (value)
    {
        case VerticalSynchronizationInterval::active:
        case VerticalSynchronizationInterval::half:
        case VerticalSynchronizationInterval::quarter: return 1;
        case VerticalSynchronizationInterval::adaptive: return -1;
        case VerticalSynchronizationInterval::none: return 0;
    }
    // Reached by a number cast to the enumeration that matches no case.
    return 0;
}

int getSwapsPerFrame (VerticalSynchronizationInterval::Value value, const juce::String& vendorName)
{
    switch (value)
    {
        case VerticalSynchronizationInterval::half: return 2;
        case VerticalSynchronizationInterval::quarter: return vendorName.containsIgnoreCase ("nvidia") ? 4 : 3;
        case VerticalSynchronizationInterval::active:
        case VerticalSynchronizationInterval::adaptive:
        case VerticalSynchronizationInterval::none: return 1;
    }
    return 1;
}

} // namespace graphics
