// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Pipeline/VimorSDKProjectPipelineLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentAreaTargetFragmentModifier.h"
#include "Libraries/VimorSDK/Project/Pipeline/PixelizedTexture.h"

namespace vimor
{
VimorSDKProjectPipelineLibrary::VimorSDKProjectPipelineLibrary()
{
    // The registration order is fixed. Rows marked "later" are declared at their place once
    // their classes exist.
    qel::declareClass<VideoRasterizerInfo> (*this, "VideoRasterizerInfo", "Object");
    // later: VideoPostProcessor, RenderedVideoPostProcessor, MouseCrossVideoPostProcessor,
    // VirtualScreen
    qel::declareClass<ContentAreaTargetFragmentModifier> (*this, "ContentAreaTargetFragmentModifier", "FragmentModifier");
    // later: ContentArea, ContentMapVideoRasterizer, ContentMap, ProcessorCompo
    qel::declareClass<PixelizedTexture> (*this, "PixelizedTexture", "DecoratorTexture");
    // later: VideoOutput, SetupParameters, Setup, PipelineNodeType
}

VimorSDKProjectPipelineLibrary::~VimorSDKProjectPipelineLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKProjectPipelineLibrary::getName() const
{
    return "Pipeline";
}

} // namespace vimor
