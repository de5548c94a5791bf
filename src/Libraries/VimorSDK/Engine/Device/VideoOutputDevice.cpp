// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/VideoOutputDevice.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <algorithm>

namespace vimor
{
void VideoOutputDevice::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VideoOutputDevice::signalMonitor, "VideoSignalMonitor", "signalMonitor");
    c.variable (&VideoOutputDevice::fitMode, "FitMode", "fitMode", { { "default", "pixelPerfect" } });
    c.variable (&VideoOutputDevice::fitPosition, "Canvas2dPosition", "fitPosition", { { "default", "{x=0.5, y=0.5}" } });
    c.variable (&VideoOutputDevice::resolution, "ImageResolution", "resolution",
                { { "default", "{width=1280, height=720}" }, { "reslim", "\"output\"" }, { "minimum", "{width = 1, height = 1}" } });
    c.variable (&VideoOutputDevice::gammaValue, "GammaValue", "gammaValue", { { "default", "2.2" } });
}

VideoOutputDevice::VideoOutputDevice()
    : resolution (1280, 720)
{
    signalMonitor.setParent (this);
    fitMode.setParent (this);
    fitPosition.setParent (this);
    resolution.setParent (this);
    gammaValue.setParent (this);
    fitMode.setValue (FitMode::pixelPerfect);
    fitPosition.setVector (glm::vec2 (0.5f), false);
}

void VideoOutputDevice::deinitialize()
{
    signalMonitor.deinitializeMonitor();
    Device::deinitialize();
}

void VideoOutputDevice::update (FrameInformation& frame)
{
    Device::update (frame);
    signalMonitor.updateMonitor (frame);
}

ContentFit VideoOutputDevice::computeFit (FitMode::Value mode, double w, double h, double W, double H, double x, double y)
{
    ContentFit fit;
    if (mode == FitMode::stretch || w == 0.0 || h == 0.0 || W == 0.0 || H == 0.0)
        return fit;
    double s = 1.0;
    if (mode == FitMode::fitInside)
        s = std::min (W / w, H / h);
    else if (mode == FitMode::fitOutside)
        s = std::max (W / w, H / h);
    fit.scaleX = s * w / W;
    fit.scaleY = s * h / H;
    fit.offsetX = (1.0 - fit.scaleX) * x;
    fit.offsetY = (1.0 - fit.scaleY) * y;
    return fit;
}

ContentFit VideoOutputDevice::computeContentFit (int contentWidth, int contentHeight) const
{
    const auto position = fitPosition.getVector();
    return computeFit ((FitMode::Value) fitMode.getValue(), contentWidth, contentHeight, resolution.width.getValue(), resolution.height.getValue(), position.x,
                       position.y);
}

bool VideoOutputDevice::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &fitPosition)
    {
        declarator.declareDependency (const_cast<FitMode*> (&fitMode));
        if (fitMode.getValue() == FitMode::stretch)
            return false;
    }
    return Device::isVariableEditable (variable, declarator);
}

} // namespace vimor
