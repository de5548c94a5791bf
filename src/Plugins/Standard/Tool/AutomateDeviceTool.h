// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/Tool.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceSelector.h"

namespace vimor
{
/**
    Keeps a device's mute switch in step with its own, every frame, and re-opens the device when
    recreate fires (on the rendering thread, while the tool is active). A failing re-open leaves
    the status the device set.
*/
class AutomateDeviceTool : public Tool
{
    /** Declares device, mute and recreate. */
    VIMOR_OBJECT_DECLARING_VARIABLES (AutomateDeviceTool, Tool);

    /** No device, not muting. */
    AutomateDeviceTool();

    /** Copies mute into the device's; then the tool's post-update. */
    void postUpdate (FrameInformation& frame) override;
    /** recreate re-opens the device (see the class description); then the element's rule. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The device selector's check, then the element's. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** "Automate " and the selector's text when it finds a device; else the element's label. */
    juce::String getDefaultLabel() const override;
    /** device, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;

    /** The device driven. */
    DeviceSelector device;
    /** The mute state imposed on it. */
    qel::Boolean mute;
    /** Re-opens the device when fired. */
    qel::Trigger recreate;
};

} // namespace vimor
