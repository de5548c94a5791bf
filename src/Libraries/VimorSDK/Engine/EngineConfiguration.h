// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Type/VimorSDKEnumerations.h"

#include <vector>

namespace vimor
{
/** The engine's general settings: whether frames are profiled. */
class EngineGeneralConfiguration : public qel::Object
{
    QEL_OBJECT (EngineGeneralConfiguration, qel::Object)

public:
    /** Declares profile and currentUniverseUnit. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Profiling off. */
    EngineGeneralConfiguration();

    /** Whether the engine profiles frames: elements then time their updates and renders. */
    qel::Boolean profile;
    /** How controller universes are numbered and written. */
    UniverseUnit currentUniverseUnit;
};

/** The engine's settings, loaded from and saved to the configuration named "Engine". */
class EngineConfiguration : public qel::Object
{
    QEL_OBJECT (EngineConfiguration, qel::Object)

public:
    /** Declares general and the device configurations. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The construction values of every part; the audio configurations are named "Audio Input"
        and "Audio Output". */
    EngineConfiguration();

    /** Every device configuration, in variable order. */
    std::vector<DeviceConfiguration*> getDeviceConfigurations() const;

    /** The general settings. */
    EngineGeneralConfiguration general;
    /** The video outputs every installation has. */
    qel::OwnedVector<VideoOutputDeviceConfiguration> builtinVideoOutputs;
    /** Further video outputs. */
    qel::OwnedVector<VideoOutputDeviceConfiguration> additionalVideoOutputs;
    /** Video inputs. */
    qel::OwnedVector<VideoInputDeviceConfiguration> videoInputs;
    /** Control devices. */
    qel::OwnedVector<ControlDeviceConfiguration> controlDevices;
    /** The audio input. */
    AudioInputConfiguration audioInput;
    /** The audio output. */
    AudioOutputConfiguration audioOutput;
    /** Clock inputs. */
    qel::OwnedVector<ClockInputConfiguration> clockInputs;
};

} // namespace vimor
