// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/GeometryBasedHitTestable.h"
#include "Libraries/VimorSDK/Layer/3d/MaskVertexModifiers.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Layer/3d/RendererDepthSettings.h"
#include "Plugins/Miscellaneous/Setup/Mapper/GridMapperItem.h"

namespace vimor
{
class Surface;
class VideoProjector;

/** How a surface item fades the parts of a surface that the projector sees at a grazing angle. */
class SurfaceCutoffParameters : public qel::Object
{
    /** Declares enable, threshold and exponent. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SurfaceCutoffParameters, qel::Object);
    /** Off, 30 degrees, exponent 2. */
    SurfaceCutoffParameters();

    /** Whether grazing parts fade. */
    qel::Boolean enable;
    /** The grazing angle from which the coverage is full. */
    qel::PositiveAngle threshold;
    /** The power of the fade. */
    qel::PositiveReal exponent { 2.0 };
};

/** The surface item's fragment stage: a limit on the illuminance, the grazing fade, the vertex
    masks' value, or the mapper's force-black value. The item sets every property before use. */
class SurfaceMapperItemFragmentModifier : public VertexMaskBasedFragmentModifier
{
    /** Declares treatAsMask, alphaThreshold, targetIlluminance, luxAtOneMeter, cutoffThreshold and
        cutoffExponent. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SurfaceMapperItemFragmentModifier, VertexMaskBasedFragmentModifier);
    /** Members parented. */
    SurfaceMapperItemFragmentModifier();

    /** Every fragment gets the force-black value. */
    qel::Boolean treatAsMask;
    /** Fragments below this alpha are dropped. */
    qel::Percentage alphaThreshold;
    /** The illuminance not to exceed, lux; negative for no limit. */
    qel::Real targetIlluminance;
    /** The illuminance the projector gives at one metre, facing it. */
    qel::Real luxAtOneMeter;
    /** The grazing angle from which the coverage is full; π for no fade. */
    qel::PositiveAngle cutoffThreshold;
    /** The power of the fade. */
    qel::PositiveReal cutoffExponent;
};

/**
    A stage surface seen through the enclosing video projector: the surface is drawn, from the
    projector, into the mapper's auxiliary frame buffer with the content coordinates of its area as
    colours, then bent through the item's grid into the UV map. Points bound to locators follow the
    locators' projection through the composition's camera every frame.
*/
class SurfaceMapperItem : public GridMapperItem, public GeometryBasedHitTestable
{
    /** Declares surface, correctivePlacement, treatAsMask, targetIlluminance, cutoffParameters,
        depthBuffer and surfaceMasks. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SurfaceMapperItem, GridMapperItem);
    /** Members parented. */
    SurfaceMapperItem();
    /** Unbinds the drawing members. */
    ~SurfaceMapperItem() override;

    /** The projector the item lies in (its owner, else the nearest ancestor); null. */
    VideoProjector* findProjector() const;
    /** The fragment modifier, as configured for the last draw. */
    SurfaceMapperItemFragmentModifier& getFragmentModifier() noexcept { return fragmentModifier; }
    /** Sets the fragment modifier's values from the item and projector. */
    void configureFragmentModifier (VideoProjector& projector);

    /** True. */
    bool needsDepth() override;
    /** The context's first output; null without one. */
    Texture* getSourceTexture (GraphicsRenderer& renderer, FrameBufferRenderer* context) override;
    /** The context's depth map when it has a depth target; else null. */
    DepthMap* getSourceDepthMap (FrameBufferRenderer* context) override;
    /** Draws the surface from the projector into context, then bends that picture through the
        grid into the UV map. Nothing without surface, with a deactivated one or without projector. */
    void renderUV (GraphicsRenderer& renderer, FrameBufferRenderer* context, double opacity) override;
    /** The item; inside the projector's camera, the corrective placement and the active masks. */
    void collectHelpers (HelpersHost& host) override;
    /** Binds every point with a locator to its projection, then the element's post-update. */
    void postUpdate (FrameInformation& frame) override;
    /** The surface pointer's changes, the surface's version, and the grid's. */
    std::int64_t computeContentVersion() override;
    /** Declares surface and the surface's own dependencies, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** "No selected surface", the surface without content, a content area outside the mapper's
        pipeline source; else the element's validity. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** "[[" + the surface's friendly name + "]]" when surface is set; else the element's. */
    juce::String getDefaultLabel() const override;
    /** As the grid item; targetIlluminance only while treatAsMask is off. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** The surface's geometry seen through the projector; null without surface or projector. */
    Geometry* getHitTestGeometry (glm::mat4& matrix) override;

    /** The stage surface shown. */
    qel::WeakPointer<Surface> surface;
    /** A correction applied to the surface before it is drawn. */
    qel::OwnedPointer<Placement3d> correctivePlacement;
    /** Draws the force-black value over the surface. */
    qel::Boolean treatAsMask;
    /** The illuminance not to exceed, when enabled. */
    qel::Option<qel::Illuminance> targetIlluminance;
    /** The grazing fade. */
    SurfaceCutoffParameters cutoffParameters;
    /** The depth test and write of the surface pass. */
    RendererDepthSettings depthBuffer;

private:
    glm::mat4 getCorrectiveMatrix() const;

    SurfaceMapperItemFragmentModifier fragmentModifier;
    ExtractedTexture contentTexture;
};

} // namespace vimor
