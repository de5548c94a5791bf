// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/AutomateDeviceTool.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Engine/Device/Device.h"
#include "Libraries/VimorSDK/Engine/Engine.h"

namespace vimor
{
// Imposes this tool's mute value on a selected device and closes and reopens that device on
// request. The two paths are separate: mute is compared by polling in postUpdate, while recreate
// acts through childChanged at the moment it fires. Both look the device up again through the
// selector each time, so no device pointer is held between calls.
void AutomateDeviceTool::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AutomateDeviceTool::device, "DeviceSelector", "device");
    c.variable (&AutomateDeviceTool::mute, "Boolean", "mute");
    c.variable (&AutomateDeviceTool::recreate, "Trigger", "recreate");
}

AutomateDeviceTool::AutomateDeviceTool()
{
    qel::parentDeclaredMembers (*this);
}

void AutomateDeviceTool::postUpdate (FrameInformation& frame)
{
    // Writes only on a difference, so an unchanged mute causes no setValue each frame. A mute
    // changed on the device itself is set back at the next post-update. The address test keeps the
    // tool from driving its own variable.
    if (auto* driven = device.getDevice(); driven != nullptr && &driven->mute != &mute && driven->mute.getValue() != mute.getValue())
        driven->mute.setValue (mute.getValue());
    Tool::postUpdate (frame);
}

void AutomateDeviceTool::childChanged (qel::Object* child, qel::Object* origin)
{
    // Loading a document on the data thread fires nothing: only the rendering thread re-opens.
    if (child == &recreate && isRenderingServiceThread() && isActive())
        if (auto* driven = device.getDevice())
        {
            // Closing comes first, since both calls act only if needed and an open device would
            // otherwise have nothing to initialize.
            driven->deinitializeIfNeeded();
            driven->initializeIfNeeded();
        }
    Tool::childChanged (child, origin);
}

bool AutomateDeviceTool::checkValidity (qel::SuccessStatus& result)
{
    // A failed device check returns at once, so the base check does not run after it.
    if (! device.checkDevice (getEngine(), result, true))
        return false;
    return Tool::checkValidity (result);
}

juce::String AutomateDeviceTool::getDefaultLabel() const
{
    auto& selector = const_cast<DeviceSelector&> (device);
    if (selector.getDevice() != nullptr)
        return "Automate " + selector.toString();
    return Tool::getDefaultLabel();
}

void AutomateDeviceTool::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&device);
    Tool::declareVariableDependencies (declarator);
}

} // namespace vimor
