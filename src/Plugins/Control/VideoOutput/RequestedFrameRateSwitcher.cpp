// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/VideoOutput/RequestedFrameRateSwitcher.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Engine/Device/CountAndRate.h"

namespace vimor
{
void RequestedFrameRateSwitcher::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RequestedFrameRateSwitcher::switcher, "Boolean", "switcher");
    c.variable (&RequestedFrameRateSwitcher::rate, "VideoTimeBase", "rate", { { "default", "{p=50,q=1}" } });
    c.variable (&RequestedFrameRateSwitcher::switchedRate, "VideoTimeBase", "switchedRate", { { "default", "{p=25,q=1}" } });
}

RequestedFrameRateSwitcher::RequestedFrameRateSwitcher()
{
    qel::parentDeclaredMembers (*this);
}

bool RequestedFrameRateSwitcher::activate()
{
    applySelectedRate();
    return true;
}

void RequestedFrameRateSwitcher::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &switcher && isActive())
        applySelectedRate();
    ControlTool::childChanged (child, origin);
}

void RequestedFrameRateSwitcher::applySelectedRate()
{
    if (auto* requested = findRequestedFrameRate (this))
    {
        const auto& selected = getSelectedRate();
        requested->setValue (selected.getNumerator(), selected.getDenominator());
    }
}

} // namespace vimor
