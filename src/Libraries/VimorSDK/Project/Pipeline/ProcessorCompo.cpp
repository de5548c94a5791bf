// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Pipeline/ProcessorCompo.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Project/Pipeline/VideoPostProcessor.h"

namespace vimor
{
void ProcessorCompo::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("creatableInteractively", "False");
    c.attribute ("mainValue", "\"opacity\"");
}

void ProcessorCompo::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("rasterizer", "default", "{alphaLayer=False, quality = {pixelType = \"clamped8Bits\", gammaValue = 2.2}}");
    c.variable (&ProcessorCompo::opacity, "Percentage", "opacity",
                { { "default", "1.0" }, { "advanced", "True" }, { "oftenAnimated", "True" }, { "displayInRedIfDifferentFromDefaultValue", "True" } });
    c.variable (&ProcessorCompo::signalMonitor, "VideoSignalMonitor", "signalMonitor");
    c.variable (&ProcessorCompo::customPostProcessor, "OwnedPointer(VideoPostProcessor)", "customPostProcessor", { { "advanced", "True" } });
    c.readOnlyVariable (&ProcessorCompo::mousePosition, "Vector2d", "mousePosition", { { "advanced", "True" }, { "internal", "True" } });
    c.readOnlyVariable (&ProcessorCompo::isRequiredLocaly, "Boolean", "isRequiredLocaly", { { "advanced", "True" } });
}

ProcessorCompo::ProcessorCompo()
{
    for (qel::Object* member : std::initializer_list<qel::Object*> { &opacity, &signalMonitor, &customPostProcessor, &mousePosition, &isRequiredLocaly })
        member->setParent (this);
    rasterizer.alphaLayer.setValue (false);
    rasterizer.quality.gammaValue.setValue (2.2);
    rasterizer.quality.pixelType.setValue (graphics::PixelType::clamped8Bits);
}

} // namespace vimor
