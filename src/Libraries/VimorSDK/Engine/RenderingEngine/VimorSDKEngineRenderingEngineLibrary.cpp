// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/RenderingEngine/VimorSDKEngineRenderingEngineLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Engine/RenderingEngine/ComputeFilePreviewsTask.h"
#include "Libraries/VimorSDK/Engine/RenderingEngine/ImageExportTask.h"
#include "Libraries/VimorSDK/Engine/RenderingEngine/MakeContentScreenshotsTask.h"
#include "Libraries/VimorSDK/Engine/RenderingEngine/RenderingEngineGraphicsOutputCallback.h"

namespace vimor
{
// Fills a library with the output callbacks and tasks of the rendering engine on construction and
// empties it on destruction. Each declaration pairs a C++ type with its class name and the name of
// its base class. The base classes, GraphicsOutputCallback and VimorTask, are not declared here.
VimorSDKEngineRenderingEngineLibrary::VimorSDKEngineRenderingEngineLibrary()
{
    // The registration order is fixed.
    qel::declareClass<RenderCompoGraphicsOutputCallback> (*this, "RenderCompoGraphicsOutputCallback", "GraphicsOutputCallback");
    qel::declareClass<RenderProjectGraphicsOutputCallback> (*this, "RenderProjectGraphicsOutputCallback", "GraphicsOutputCallback");
    qel::declareClass<RenderingEngineGraphicsOutputCallback> (*this, "RenderingEngineGraphicsOutputCallback", "GraphicsOutputCallback");
    qel::declareClass<ImageExportTask> (*this, "ImageExportTask", "VimorTask");
    qel::declareClass<MakeContentScreenshotsTask> (*this, "MakeContentScreenshotsTask", "VimorTask");
    qel::declareClass<ComputeFilePreviewsTask> (*this, "ComputeFilePreviewsTask", "VimorTask");
}

VimorSDKEngineRenderingEngineLibrary::~VimorSDKEngineRenderingEngineLibrary()
{
    // This is a copy of the class list, so removeClass can change the library's own list without
    // disturbing the loop. Walking it backwards takes ComputeFilePreviewsTask out first and
    // RenderCompoGraphicsOutputCallback last.
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKEngineRenderingEngineLibrary::getName() const
{
    return "RenderingEngine";
}

} // namespace vimor
