// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Graphics/Texture/ApplyMaskTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"
#include "Libraries/VimorSDK/Layer/2d/FragmentModifier.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Layer/3d/RendererDepthSettings.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"
#include "Libraries/VimorSDK/Layer/RayTracedRenderable.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

namespace vimor
{
class MappingStageElement;
class Surface;

/**
    The drawing settings shared by the renderables that put the stage into a 3D scene: opacity,
    blending, a corrective placement applied to the stage's matrices, the depth-buffer settings
    and 3D masks. Concrete kinds draw between beginStageRendering and endStageRendering.

    While the class "VertexMaskAlphaFragmentModifier" is not registered, masks3d is a list of the
    renderable's own, loaded and saved unchanged, and no vertex-mask modifier is pushed.
*/
class StageRenderable : public Renderable
{
    /** Declares opacity, blendingMode, correctivePlacement, depthBuffer and masks3d. */
    VIMOR_OBJECT_DECLARING_VARIABLES (StageRenderable, Renderable);
    /** Opacity 1, normal blending, an identity corrective placement, the default depth settings;
        the vertex-mask modifier when its class is registered. */
    StageRenderable();
    /** Releases the vertex-mask modifier. */
    ~StageRenderable() override;

    /** depthBuffer's write. */
    bool writesDepth() override;

    /** The matrix of correctivePlacement; the identity without one. */
    glm::mat4 getCorrectiveMatrix();
    /** Whether at least one 3D mask is active. */
    bool hasActiveMasks3d();
    /** The vertex-mask modifier, or null when its class is not registered. */
    FragmentModifier* getVertexMaskModifier() const noexcept { return vertexMaskModifier; }

    /** The content's weight. */
    qel::Percentage opacity { 1.0 };
    /** How the drawn surfaces blend over what lies below. */
    BlendingMode blendingMode { BlendingMode::normal };
    /** A correction applied after the stage elements' world matrices. */
    qel::OwnedPointer<Placement3d> correctivePlacement;
    /** Depth test, depth writes and the alpha below which fragments are discarded. */
    RendererDepthSettings depthBuffer;
    /** Masks over the drawn geometry. */
    qel::OwnedVector<VertexMask> masks3d;

protected:
    /** What beginStageRendering pushed, for endStageRendering to pop exactly that. */
    struct Pushed
    {
        bool alphaTest = false;
        bool vertexMasks = false;
    };

    /** Pushes the blending mode, enters the camera, pushes the depth state, then the alpha test
        (threshold above 0, clamped to 1) and the vertex-mask modifier (an active 3D mask). */
    Pushed beginStageRendering (GraphicsRenderer& renderer);
    /** Pops what beginStageRendering pushed, in reverse. */
    void endStageRendering (GraphicsRenderer& renderer, const Pushed& pushed);
    /** Prepares the active 3D masks for geometry and lets them register their helpers, under
        the camera and model matrix. */
    void prepareMasks3d (GraphicsRenderer& renderer, Geometry& geometry, const glm::mat4& model);

    /** The content version shared by both kinds: the reference's changes, its content and its
        source's, then the renderable's own. */
    std::int64_t computeReferenceVersion (const qel::ObjectWeakPointer& reference, Element* referenced);

    /** Discards fragments below depthBuffer's threshold. */
    AlphaTestFragmentModifier alphaTest;
    /** The content texture with the opacity, for the mapping kind. */
    HelpersTextureWithOpacity helpersTexture;

private:
    FragmentModifier* vertexMaskModifier = nullptr;
};

/**
    A stage surface drawn in a 3D scene with the content the pipeline sends to it, through its own
    2D masks and opacity ("Surface").

    @code
    renderable->surface.set (wall, true);
    scene.renderables.append (renderable, true);
    @endcode
*/
class StageSurfaceRenderable : public StageRenderable
{
    /** Declares surface, displayInBlack and masks. */
    VIMOR_OBJECT_DECLARING_VARIABLES (StageSurfaceRenderable, StageRenderable);
    /** No surface, no masks. */
    StageSurfaceRenderable();
    /** Deletes the masks and releases the mask frame buffer. */
    ~StageSurfaceRenderable() override;

    /** surface and, when set, the surface's own dependencies; then the renderable's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The surface's and its source's versions, and the renderable's. */
    std::int64_t computeContentVersion() override;
    /** The error "No selected surface" without surface; else the element's check. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** "[[" + the surface's name + "]]"; the renderable's label without surface. */
    juce::String getDefaultLabel() const override;
    /** Binds the mask frame buffer to the element's context; true. */
    bool preload() override;
    /** Releases the mask frame buffer. */
    void unload() override;
    /** Draws the active surface with its content (or black) through the masks and opacity;
        nothing without surface, cache or content. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;

    /** The surface drawn. */
    qel::WeakPointer<Surface> surface;
    /** Whether the surface shows opaque black instead of its content. */
    qel::Boolean displayInBlack;
    /** 2D masks over the surface's content. */
    qel::OwnedVector<Mask> masks;

    /** The combined mask texture of the last draw's masks. */
    MaskRenderer& getMaskRenderer() noexcept { return maskRenderer; }
    /** The canvas of the masks when the surface has no source. */
    const SimpleCanvas& getOwnCanvas() const noexcept { return ownCanvas; }

private:
    MaskRenderer maskRenderer;
    ApplyMaskTexture applyMask;
    SimpleCanvas ownCanvas;
};

/**
    Every surface a mapping stage element covers, drawn in a 3D scene with the mapping's content
    projected onto it ("Mapping").
*/
class StageMappingRenderable : public StageRenderable
{
    /** Declares mapping. */
    VIMOR_OBJECT_DECLARING_VARIABLES (StageMappingRenderable, StageRenderable);
    /** No mapping. */
    StageMappingRenderable();
    /** Empties the exclusion set. */
    ~StageMappingRenderable() override;

    /** mapping, then the renderable's dependencies. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The mapping's and its source's versions, and the renderable's. */
    std::int64_t computeContentVersion() override;
    /** The error "No selected mapping" without mapping; else the element's check. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** "[[" + the mapping's name + "]]"; the renderable's label without mapping. */
    juce::String getDefaultLabel() const override;
    /** Projects the mapping's content onto the surfaces it covers; nothing without mapping, cache
        or content. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;

    /** The mapping element drawn. */
    qel::WeakPointer<MappingStageElement> mapping;

private:
    qel::ObjectSelection excluded;
};

} // namespace vimor
