// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/VideoOutput/DisplayAreas.h"

#include "Libraries/DisplayEnvironment/Environment/DeviceOutput.h"
#include "Libraries/DisplayEnvironment/Environment/GraphicsCard.h"
#include "Libraries/DisplayEnvironment/FrontEnd/GraphicsEnvironment.h"

#include <algorithm>

namespace vimor
{
bool DisplayArea::intersects (const DisplayArea& other) const noexcept
{
    return width > 0 && height > 0 && other.width > 0 && other.height > 0 && x < other.x + other.width && other.x < x + width && y < other.y + other.height && other.y < y + height;
}

bool DisplayArea::operator== (const DisplayArea& other) const noexcept
{
    return x == other.x && y == other.y && width == other.width && height == other.height;
}

std::vector<DisplayArea> readDisplayAreas()
{
    std::vector<DisplayArea> areas;
    kedid::GraphicsEnvironment environment;
    std::string error;
    if (! environment.initialize (error, true))
        return areas;
    for (std::uint64_t c = 0; c < environment.getNumGraphicsCards(); ++c)
    {
        auto* card = environment.getGraphicsCard (c);
        if (card == nullptr)
            continue;
        for (std::uint64_t o = 0; o < card->getNumOutputs(); ++o)
        {
            auto* output = card->getOutput (o);
            if (output == nullptr || ! (output->isPlugged() || output->hasForcedEdid()))
                continue;
            const auto position = output->getPosition();
            const auto resolution = output->getResolution();
            DisplayArea area { (int) position.x, (int) position.y, (int) resolution.width, (int) resolution.height };
            if (area.width > 0 && area.height > 0)
                areas.push_back (area);
        }
    }
    environment.deinitialize();
    return areas;
}

juce::String makeMonitorText (int number, const DisplayArea& area)
{
    return "Fit to monitor " + juce::String (number) + ": " + juce::String (area.x) + " " + juce::String (area.y) + " " + juce::String (area.width) + " " + juce::String (area.height);
}

bool areasCover (const std::vector<DisplayArea>& areas, const DisplayArea& rectangle)
{
    if (rectangle.width <= 0 || rectangle.height <= 0)
        return false;
    // Split the rectangle along every area edge inside it; each cell must lie in some area.
    std::vector<int> xs { rectangle.x, rectangle.x + rectangle.width }, ys { rectangle.y, rectangle.y + rectangle.height };
    for (const auto& a : areas)
    {
        for (int v : { a.x, a.x + a.width })
            if (v > rectangle.x && v < rectangle.x + rectangle.width)
                xs.push_back (v);
        for (int v : { a.y, a.y + a.height })
            if (v > rectangle.y && v < rectangle.y + rectangle.height)
                ys.push_back (v);
    }
    std::sort (xs.begin(), xs.end());
    std::sort (ys.begin(), ys.end());
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        for (size_t j = 0; j + 1 < ys.size(); ++j)
        {
            if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1])
                continue;
            const DisplayArea cell { xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j] };
            const bool inside = std::any_of (areas.begin(), areas.end(), [&] (const DisplayArea& a) { return cell.x >= a.x && cell.y >= a.y && cell.x + cell.width <= a.x + a.width && cell.y + cell.height <= a.y + a.height; });
            if (! inside)
                return false;
        }
    return true;
}

} // namespace vimor
