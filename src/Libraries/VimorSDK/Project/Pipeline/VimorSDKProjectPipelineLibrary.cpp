// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Pipeline/VimorSDKProjectPipelineLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentAreaTargetFragmentModifier.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Project/Pipeline/PipelineNodeType.h"
#include "Libraries/VimorSDK/Project/Pipeline/PixelizedTexture.h"
#include "Libraries/VimorSDK/Project/Pipeline/ProcessorCompo.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Pipeline/VideoOutput.h"
#include "Libraries/VimorSDK/Project/Pipeline/VideoPostProcessor.h"
#include "Libraries/VimorSDK/Project/Pipeline/VirtualScreen.h"

namespace vimor
{
// Registers the pipeline's classes and its one enumeration with the framework, and takes the
// classes out again on destruction. Each class is declared with its own name and its parent's name
// as text, and where the parent belongs to this library it comes earlier in the list. The
// destructor walks the list backwards, so derived classes go before their parents.
VimorSDKProjectPipelineLibrary::VimorSDKProjectPipelineLibrary()
{
    // The registration order is fixed.
    qel::declareClass<VideoRasterizerInfo> (*this, "VideoRasterizerInfo", "Object");
    qel::declareClass<VideoPostProcessor> (*this, "VideoPostProcessor", "Element");
    // Names VideoPostProcessor as its parent, so it must stay below that declaration, and
    // MouseCrossVideoPostProcessor must stay below this one.
    qel::declareClass<RenderedVideoPostProcessor> (*this, "RenderedVideoPostProcessor", "VideoPostProcessor");
    qel::declareClass<MouseCrossVideoPostProcessor> (*this, "MouseCrossVideoPostProcessor", "RenderedVideoPostProcessor");
    qel::declareClass<VirtualScreen> (*this, "VirtualScreen", "AnnotatedElement");
    qel::declareClass<ContentAreaTargetFragmentModifier> (*this, "ContentAreaTargetFragmentModifier", "FragmentModifier");
    qel::declareClass<ContentArea> (*this, "ContentArea", "Element");
    qel::declareClass<ContentMapVideoRasterizer> (*this, "ContentMapVideoRasterizer", "VideoRasterizer");
    qel::declareClass<ContentMap> (*this, "ContentMap", "AnnotatedElement");
    // The post-processors look this class up by the text "ProcessorCompo"; changing the name here
    // alone would leave them without an owning composition.
    qel::declareClass<ProcessorCompo> (*this, "ProcessorCompo", "Compo");
    qel::declareClass<PixelizedTexture> (*this, "PixelizedTexture", "DecoratorTexture");
    qel::declareClass<VideoOutput> (*this, "VideoOutput", "Element");
    qel::declareClass<SetupParameters> (*this, "SetupParameters", "Element");
    qel::declareClass<Setup> (*this, "Setup", "AnnotatedElement");
    qel::declareEnumeration<PipelineNodeType> (*this, "PipelineNodeType");
}

VimorSDKProjectPipelineLibrary::~VimorSDKProjectPipelineLibrary()
{
    // A copy of the list, so removing classes inside the loop does not disturb the iteration.
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKProjectPipelineLibrary::getName() const
{
    return "Pipeline";
}

} // namespace vimor
