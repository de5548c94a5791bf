// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/AudioDevice.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceFactory.h"

namespace vimor
{
/** An audio device that does nothing: one silent input "Null Input", one silent output
    "Null Output", and callbacks that are never called. */
class NullAudioDevice : public AudioDevice
{
    QEL_OBJECT (NullAudioDevice, AudioDevice)

public:
    /** With its two channels. */
    NullAudioDevice();

    /** Nothing: a null device calls no callback. */
    void addCallback (AudioDeviceCallback* callback) override;
    /** Nothing. */
    void removeCallback (AudioDeviceCallback* callback) override;
};

/** The factory of the single null audio device, "Null Audio". */
class NullAudioDeviceFactory : public SingleDeviceFactory
{
    QEL_OBJECT (NullAudioDeviceFactory, SingleDeviceFactory)

public:
};

} // namespace vimor
