// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
void EngineGeneralConfiguration::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&EngineGeneralConfiguration::profile, "Boolean", "profile");
    c.variable (&EngineGeneralConfiguration::currentUniverseUnit, "UniverseUnit", "currentUniverseUnit");
}

EngineGeneralConfiguration::EngineGeneralConfiguration()
{
    profile.setParent (this);
    currentUniverseUnit.setParent (this);
}

void EngineConfiguration::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&EngineConfiguration::general, "EngineGeneralConfiguration", "general");
    const qel::AttributeText vectorEditor { "defaultEditor", "\"DeviceConfigurationVectorEditor\"" };
    c.variable (&EngineConfiguration::builtinVideoOutputs, "OwnedVector(VideoOutputDeviceConfiguration)", "builtinVideoOutputs",
                { vectorEditor, { "editable", "False" } });
    c.variable (&EngineConfiguration::additionalVideoOutputs, "OwnedVector(VideoOutputDeviceConfiguration)", "additionalVideoOutputs", { vectorEditor });
    c.variable (&EngineConfiguration::videoInputs, "OwnedVector(VideoInputDeviceConfiguration)", "videoInputs", { vectorEditor });
    c.variable (&EngineConfiguration::controlDevices, "OwnedVector(ControlDeviceConfiguration)", "controlDevices", { vectorEditor });
    c.variable (&EngineConfiguration::audioInput, "AudioInputConfiguration", "audioInput");
    c.variable (&EngineConfiguration::audioOutput, "AudioOutputConfiguration", "audioOutput");
    c.variable (&EngineConfiguration::clockInputs, "OwnedVector(ClockInputConfiguration)", "clockInputs");
}

EngineConfiguration::EngineConfiguration()
{
    for (qel::Object* member : std::initializer_list<qel::Object*> { &general, &builtinVideoOutputs, &additionalVideoOutputs, &videoInputs, &controlDevices,
                                                                     &audioInput, &audioOutput, &clockInputs })
        member->setParent (this);
}

std::vector<DeviceConfiguration*> EngineConfiguration::getDeviceConfigurations() const
{
    std::vector<DeviceConfiguration*> result;
    auto addAll = [&result] (const qel::ObjectOwnedVector& list) {
        for (int i = 0; i < list.size(); ++i)
            if (auto* deviceConfiguration = dynamic_cast<DeviceConfiguration*> (list.getElement (i)))
                result.push_back (deviceConfiguration);
    };
    addAll (builtinVideoOutputs);
    addAll (additionalVideoOutputs);
    addAll (videoInputs);
    addAll (controlDevices);
    result.push_back (const_cast<AudioInputConfiguration*> (&audioInput));
    result.push_back (const_cast<AudioOutputConfiguration*> (&audioOutput));
    addAll (clockInputs);
    return result;
}

} // namespace vimor
