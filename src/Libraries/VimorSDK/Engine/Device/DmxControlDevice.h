// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Engine/Device/ControlDevice.h"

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
};

} // namespace vimor
