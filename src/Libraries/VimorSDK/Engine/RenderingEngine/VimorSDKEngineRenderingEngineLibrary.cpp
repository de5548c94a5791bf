// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/RenderingEngine/VimorSDKEngineRenderingEngineLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Engine/RenderingEngine/ImageExportTask.h"
#include "Libraries/VimorSDK/Engine/RenderingEngine/RenderingEngineGraphicsOutputCallback.h"

namespace vimor
{
VimorSDKEngineRenderingEngineLibrary::VimorSDKEngineRenderingEngineLibrary()
{
    // The registration order is fixed. Rows marked "later" are declared at their place once
    // their classes exist.
    qel::declareClass<RenderCompoGraphicsOutputCallback> (*this, "RenderCompoGraphicsOutputCallback", "GraphicsOutputCallback");
    qel::declareClass<RenderProjectGraphicsOutputCallback> (*this, "RenderProjectGraphicsOutputCallback", "GraphicsOutputCallback");
    qel::declareClass<RenderingEngineGraphicsOutputCallback> (*this, "RenderingEngineGraphicsOutputCallback", "GraphicsOutputCallback");
    qel::declareClass<ImageExportTask> (*this, "ImageExportTask", "VimorTask");
    // later: MakeContentScreenshotsTask, ComputeFilePreviewsTask
}

VimorSDKEngineRenderingEngineLibrary::~VimorSDKEngineRenderingEngineLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKEngineRenderingEngineLibrary::getName() const
{
    return "RenderingEngine";
}

} // namespace vimor
