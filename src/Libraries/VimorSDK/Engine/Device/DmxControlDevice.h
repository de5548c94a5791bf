// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Engine/Device/ControlDevice.h"

#include <cstdint>

namespace vimor
{
/** A control device of DMX universes. Concrete devices are registered by other libraries. */
class DmxControlDevice : public ControlDevice
{
    QEL_OBJECT (DmxControlDevice, ControlDevice)

public:
    /** No events. */
    DmxControlDevice() = default;
};

/** A DMX control device reached over Art-Net. Concrete devices are registered by other libraries. */
class ArtNetControlDevice : public DmxControlDevice
{
    QEL_OBJECT (ArtNetControlDevice, DmxControlDevice)

public:
    /** No events. */
    ArtNetControlDevice() = default;

    /** Sends length bytes of data as the universe (subnet, universe), starting at startChannel;
        called once per frame for every universe, from the rendering thread. Never blocks. */
    virtual void sendUniverse (int subnet, int universe, int startChannel, const std::uint8_t* data, int length) = 0;
};

} // namespace vimor
