// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/FragmentModifier.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"

namespace vimor
{
class DepthMap;
class Surface;

/** Discards the fragments behind depthMap (in normalized device depth, with a margin of 0.001)
    and raises the colour of the others to inverseGamma. */
class StageSurfaceMaskFragmentModifier : public FragmentModifier
{
    /** Declares depthMap and inverseGamma. */
    VIMOR_OBJECT_DECLARING_VARIABLES (StageSurfaceMaskFragmentModifier, FragmentModifier);
    /** No depth map, inverse gamma 0 until set. */
    StageSurfaceMaskFragmentModifier();

    /** The depth that hides the surface. */
    qel::WeakPointer<DepthMap> depthMap;
    /** The exponent applied to red, green and blue. */
    qel::PositiveReal inverseGamma;
};

/**
    A mask drawn as a stage surface that the composition's current camera sees, textured with
    another mask; the parts of the surface behind the masked picture's depth are left out, and the
    mask values are raised to 1 / gamma. Deprecated: a mask inside the stage surface does it.

    @code
    surfaceMask->surface.set (wall, true);
    surfaceMask->renderMask (renderer, input);   // input.depthMap hides what lies in front
    @endcode
*/
class StageSurfaceMask : public Mask
{
    /** Declares gamma (2.2), mask (a PlacementMask) and surface. */
    VIMOR_OBJECT_DECLARING_VARIABLES (StageSurfaceMask, Mask);
    /** No surface; reports once when the class of the default inner mask is missing. */
    StageSurfaceMask();
    /** Deletes the inner mask. */
    ~StageSurfaceMask() override;

    /** surface, then the element's dependencies. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The surface's and the element's versions, and while the composition looks through a video
        projector, the changes of its world matrix and optics. */
    std::int64_t computeContentVersion() override;
    /** The error "Missing surface" without surface; else the element's check. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** "Surface Mask " + the surface's name; the element's label without surface. */
    juce::String getDefaultLabel() const override;
    /** None: the mask is drawn by renderMask. */
    Texture* getMaskTexture (const LayerModifierInput& input) override;
    /** Draws the surface through the composition's current camera with the inner mask's texture,
        blended by the mask's mode. Nothing without composition, surface, inner mask or texture. */
    void renderMask (GraphicsRenderer& renderer, const LayerModifierInput& input) override;

    /** The inverse of the exponent applied to the drawn values; 0 applies none. */
    qel::PositiveReal gamma { 2.2 };
    /** The mask laid on the surface. */
    qel::OwnedPointer<Mask> mask;
    /** The surface drawn. */
    qel::WeakPointer<Surface> surface;

    /** The modifier configured for the last draw. */
    StageSurfaceMaskFragmentModifier& getFragmentModifier() noexcept { return modifier; }

private:
    StageSurfaceMaskFragmentModifier modifier;
};

} // namespace vimor
