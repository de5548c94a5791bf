// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/Tool.h"
#include "Libraries/VimorSDK/Type/VideoTimeBase.h"

namespace vimor
{
/**
    Switches the requested frame rate of its engine between two rates: rate while switcher is off,
    switchedRate while it is on. The rate is written when the tool is activated and when switcher
    changes while it is active; deactivation leaves the engine's last rate.
*/
class RequestedFrameRateSwitcher : public ControlTool
{
    /** Declares switcher, rate and switchedRate. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RequestedFrameRateSwitcher, ControlTool);

    /** Off, 50/1 and 25/1. */
    RequestedFrameRateSwitcher();

    /** Writes the selected rate into the engine's requested frame rate; true. */
    bool activate() override;
    /** A change of switcher while active writes the selected rate; then the element's handling. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** switchedRate while switcher is on, else rate. */
    const VideoTimeBase& getSelectedRate() const noexcept { return switcher.getValue() ? switchedRate : rate; }

    /** Which of the two rates the engine follows. */
    qel::Boolean switcher;
    /** The rate while switcher is off. */
    VideoTimeBase rate { 50, 1 };
    /** The rate while switcher is on. */
    VideoTimeBase switchedRate { 25, 1 };

private:
    void applySelectedRate();
};

} // namespace vimor
