// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "GraphicsCard.h"

#include "DeviceOutput.h"

namespace kedid
{
GraphicsCard::~GraphicsCard() = default;

bool GraphicsCard::notSupported (std::string& message)
{
    message = "not supported";
    return false;
}

void GraphicsCard::disable() { enabled = false; }
void GraphicsCard::enable() { enabled = true; }
bool GraphicsCard::isEnabled() const { return enabled; }
bool GraphicsCard::update (std::string& message) { return notSupported (message); }
bool GraphicsCard::applyDisplaySettings (std::string& message) { return notSupported (message); }
bool GraphicsCard::refreshDisplayModes (std::string& message) { return notSupported (message); }
uint64_t GraphicsCard::getUsedVideoMemory() const { return 0; }
uint64_t GraphicsCard::getVideoMemory() const { return 0; }
uint64_t GraphicsCard::getSharedSystemMemory() const { return 0; }

bool GraphicsCard::hasPluggedOrForcedOutput() const
{
    for (uint64_t i = 0; i < getNumOutputs(); ++i)
        if (const auto* output = getOutput (i); output != nullptr && (output->hasForcedEdid() || output->isPlugged()))
            return true;
    return false;
}

bool GraphicsCard::getFirstOutputArea (int32_t& x, int32_t& y, int64_t& width, int64_t& height) const
{
    for (uint64_t i = 0; i < getNumOutputs(); ++i)
    {
        const auto* output = getOutput (i);
        if (output == nullptr || ! (output->hasForcedEdid() || output->isPlugged()))
            continue;
        const Position position = output->getPosition();
        const Resolution resolution = output->getResolution();
        x = position.x;
        y = position.y;
        width = (int64_t) resolution.width;
        height = (int64_t) resolution.height;
        return true;
    }
    return false;
}

} // namespace kedid
