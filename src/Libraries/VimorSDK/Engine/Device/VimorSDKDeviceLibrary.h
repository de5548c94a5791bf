// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The engine's child library "Device": device identifiers, devices, factories, control devices
    and their events, MIDI devices and the audio device, registered in a fixed order and removed
    in exactly the reverse order.
*/
class VimorSDKDeviceLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    VimorSDKDeviceLibrary();
    /** Removes them in reverse order. */
    ~VimorSDKDeviceLibrary() override;
    /** "Device". */
    juce::String getName() const override;
};

} // namespace vimor
