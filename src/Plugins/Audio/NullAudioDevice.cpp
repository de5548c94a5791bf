// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Audio/NullAudioDevice.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Gives the device one named channel on each side, so code that lists channels finds them, and
// leaves both callback methods empty: a client is neither stored nor called.
NullAudioDevice::NullAudioDevice()
{
    auto* input = new AudioDeviceChannel();
    input->setName ("Null Input");
    inputChannels.append (input, false);
    auto* output = new AudioDeviceChannel();
    output->setName ("Null Output");
    outputChannels.append (output, false);
}

void NullAudioDevice::addCallback (AudioDeviceCallback*) {}

void NullAudioDevice::removeCallback (AudioDeviceCallback*) {}

} // namespace vimor
