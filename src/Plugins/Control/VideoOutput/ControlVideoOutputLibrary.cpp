// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/VideoOutput/ControlVideoOutputLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Control/VideoOutput/ConfigurableVideoOutputDevice.h"
#include "Plugins/Control/VideoOutput/RequestedFrameRateSwitcher.h"
#include "Plugins/Control/VideoOutput/StandardVideoOutputDevice.h"

namespace vimor
{
ControlVideoOutputLibrary::ControlVideoOutputLibrary()
{
    qel::declareClass<StandardVideoOutputDeviceIdentifier> (*this, "StandardVideoOutputDeviceIdentifier", "DeviceIdentifier");
    qel::declareClass<VideoMonitorChoice> (*this, "VideoMonitorChoice", "ConfigurableString", { .attributes = { { "friendlyName", "\"Video Monitor Selector\"" } } });
    qel::declareClass<StandardVideoOutputDevice> (*this, "StandardVideoOutputDevice", "VideoOutputDevice");
    qel::declareClass<StandardVideoOutputDeviceFactory> (*this, "StandardVideoOutputDeviceFactory", "DeviceFactory", { .attributes = { { "creatableInteractively", "False" }, { "deviceBaseClass", "VideoOutputDevice" }, { "deviceClass", "StandardVideoOutputDevice" }, { "deviceIdentifierClass", "StandardVideoOutputDeviceIdentifier" } } });
    qel::declareClass<RequestedFrameRateSwitcher> (*this, "RequestedFrameRateSwitcher", "ControlTool", { .attributes = { { "mainValue", "\"switcher\"" } } });
    declareConfigurableVideoOutputClasses (*this);
}

juce::String ControlVideoOutputLibrary::getName() const
{
    return "VideoOutput";
}

} // namespace vimor
