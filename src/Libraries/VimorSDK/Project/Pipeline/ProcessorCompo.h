// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Engine/Device/VideoSignalMonitor.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"

#include <glm/mat4x4.hpp>

namespace vimor
{
class VideoPostProcessor;

/**
    A composition that works as a stage of the pipeline: its layers take pictures from content
    maps or other compositions, and its picture feeds video outputs or a projector. It renders
    with the pipeline's processor quality (8-bit clamped, gamma 2.2, no alpha layer) by default.
*/
class ProcessorCompo : public Compo
{
    QEL_OBJECT (ProcessorCompo, Compo)

public:
    /** Declares creatableInteractively False and mainValue "opacity". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** The rasterizer's new default; declares opacity, signalMonitor, customPostProcessor,
        mousePosition and isRequiredLocaly. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Opacity 1, no post-processor, the pointer at (0, 0), not required locally. */
    ProcessorCompo();

    /** Whether the composition is the processor of a video projector. */
    bool isVideoProjectorProcessor() const;
    /** How the rasterizer of element (element itself, or its nearest rasterizer ancestor) is
        placed in compo: the placement matrix of the first layer whose generator's `source` (or "processor")
        points at it (the identity without placement). False when no layer shows it. */
    static bool findRasterizerPlacement (Compo& compo, qel::Object* element, glm::mat4& matrix);
    /** findRasterizerPlacement in this composition. */
    bool reportRasterizerPlacement (qel::Object* element, glm::mat4& matrix) override;

    /** What the composition sends on from the picture its rasterizer drew: the picture through
        the modifiers (unchanged when they render nothing), then through the custom
        post-processor (the drawn picture when it returns none), at the composition's opacity
        with the helpers of the picture and the modifiers, as the signal monitor shows it. */
    Texture* publishRasterizedTexture (Texture* texture, DepthMap* depthMap) override;
    /** The processor quality of the set-up's parameters; null outside a set-up. */
    RenderingParameters* getOutermostQuality() const override;

    /** Deactivates the custom post-processor and the composition; then resets the signal
        monitor. */
    void deactivate() override;
    /** Declares the set-up's outputs, which name the composition, then the composition's
        dependencies. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** "<name of the first output showing the rasterizer> Compo"; else the composition's label. */
    juce::String getDefaultLabel() const override;
    /** currentCamera only outside a projector; customPostProcessor and mainAnimation never. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** Older documents: the rasterizer's settings on the composition; dropped switches. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The picture's opacity. */
    qel::Percentage opacity { 1.0 };
    /** What the composition shows in place of its picture, and whether it freezes. */
    VideoSignalMonitor signalMonitor;
    /** Applied to the rasterized picture. */
    qel::OwnedPointer<VideoPostProcessor> customPostProcessor;
    /** The pointer over the composition, in its unit square. */
    graphics::Vector2d mousePosition;
    /** Whether this machine needs the composition in a networked session (written by the set-up). */
    qel::Boolean isRequiredLocaly;
};

} // namespace vimor
