// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace vimor
{
/** A display's area on the desktop, in desktop pixels. */
struct DisplayArea
{
    int x = 0, y = 0, width = 0, height = 0;

    /** Whether both rectangles have a positive size and overlap. */
    bool intersects (const DisplayArea& other) const noexcept;
    /** Whether this area equals the rectangle exactly. */
    bool operator== (const DisplayArea& other) const noexcept;
};

/** The areas of the desktop's displays, in the display environment's order (cards, then their
    plugged outputs), keeping only areas of positive size; empty when the environment cannot be
    read. */
std::vector<DisplayArea> readDisplayAreas();

/** "Fit to monitor " + number + ": " + x + " " + y + " " + width + " " + height. */
juce::String makeMonitorText (int number, const DisplayArea& area);

/** Whether the union of the areas contains every pixel of the rectangle. */
bool areasCover (const std::vector<DisplayArea>& areas, const DisplayArea& rectangle);

} // namespace vimor
