// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "X11GraphicsCard.h"

#include "Platform/DisplayServer.h"

namespace kedid
{
// Turns a screen description into a card by choosing a name, recording the memory figures and
// wrapping each output for lookup by index. Unified memory gives 0 video memory, whatever figure
// the description holds.
X11GraphicsCard::X11GraphicsCard (const platform::DisplayScreenDescription& screen, uint64_t systemMemory,
                                  platform::DisplayServerConnection* connection)
    : identifier ((uint32_t) screen.screen),
      videoMemory (screen.unifiedMemory ? 0 : screen.videoMemory),
      sharedSystemMemory (systemMemory)
{
    // The first non-empty name wins; with neither, screen 0 becomes "X Screen 0".
    if (! screen.rendererName.empty())
        name = screen.rendererName;
    else if (! screen.providerName.empty())
        name = screen.providerName;
    else
        name = "X Screen " + std::to_string (screen.screen);
    // Server order is kept, so an output's index is its position in the description.
    for (size_t i = 0; i < screen.outputs.size(); ++i)
        outputs.push_back (std::make_unique<X11DeviceOutput> ((uint32_t) i, screen.outputs[i], connection));
}

X11GraphicsCard::~X11GraphicsCard() = default;

DeviceOutput* X11GraphicsCard::getOutput (uint64_t index) const
{
    return index < outputs.size() ? outputs[index].get() : nullptr;
}

} // namespace kedid
