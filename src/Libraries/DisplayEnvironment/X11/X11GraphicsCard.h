// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/DisplayEnvironment/Environment/GraphicsCard.h"
#include "X11DeviceOutput.h"

#include <memory>
#include <vector>

namespace platform
{
struct DisplayScreenDescription;
} // namespace platform

namespace kedid
{
/**
    An X screen seen as a graphics card: named after its OpenGL renderer, else its RandR
    provider, else "X Screen N"; its outputs are the screen's RandR outputs in server order.
*/
class X11GraphicsCard : public GraphicsCard
{
public:
    /** A card for a screen; systemMemory is the machine's total memory in bytes. */
    X11GraphicsCard (const platform::DisplayScreenDescription& screen, uint64_t systemMemory, platform::DisplayServerConnection* connection);
    ~X11GraphicsCard() override;

    /** The renderer's device string, else the provider's name, else "X Screen N". */
    std::string getName() const override { return name; }
    /** The number of RandR outputs. */
    uint64_t getNumOutputs() const override { return outputs.size(); }
    /** The output at index, or null. */
    DeviceOutput* getOutput (uint64_t index) const override;
    /** The screen number. */
    uint32_t getIdentifier() const override { return identifier; }
    /** The renderer's video memory; 0 when it uses unified memory or is unknown. */
    uint64_t getVideoMemory() const override { return videoMemory; }
    /** The machine's total memory. */
    uint64_t getSharedSystemMemory() const override { return sharedSystemMemory; }

private:
    std::string name;
    uint32_t identifier;
    uint64_t videoMemory;
    uint64_t sharedSystemMemory;
    std::vector<std::unique_ptr<X11DeviceOutput>> outputs;
};

} // namespace kedid
