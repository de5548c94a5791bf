// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/BorderParameters.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"
#include "Libraries/VimorSDK/Type/Ellipse.h"
#include "Libraries/VimorSDK/Type/Segment.h"
#include "Plugins/Standard/2dLayers/Mask/MaskTexture.h"

namespace vimor
{
class Placement2d;

/** 1 inside the content square of a placement's matrix (carried in by transform, the matrix's
    inverse), feathered per side, raised to 1 / gamma, with an optional dithering noise. */
class PlacementMaskTexture : public MaskTexture
{
    /** Declares feather, gamma, dithering and transform (dynamic). */
    VIMOR_OBJECT_DECLARING_VARIABLES (PlacementMaskTexture, MaskTexture);
    /** No feather, gamma 2.2, no dithering, identity transform. */
    PlacementMaskTexture();

    /** The soft sides, as fractions of the content square. */
    FeatherParameters feather;
    /** The value is k^(1 / gamma) (gamma below 0.01 counts as 0.01). */
    graphics::GammaValue gamma { 2.2 };
    /** The weight of the noise added, at most 1/255. */
    qel::Percentage dithering { 0.0 };
    /** Canvas to content square. */
    graphics::Matrix4d transform;
};

/**
    A mask of the area a placement maps the unit square onto, with soft sides. Its feather, gamma
    and dithering are its texture's own objects. Drawn in a list, it covers only the placement's
    quadrilateral unless it is inverted.
*/
class PlacementMask : public Mask
{
    /** Declares placement, feather, gamma (default 1.0) and dithering (advanced). */
    VIMOR_OBJECT_DECLARING_VARIABLES (PlacementMask, Mask);
    /** The texture, whose variables its views show under their names. */
    static ShownObjects getShownObjects (PlacementMask& mask) { return { &mask.texture }; }
    /** No placement. */
    PlacementMask();
    /** Releases the placement. */
    ~PlacementMask() override;

    /** Ready unless the placement's transform is not homogeneous (a bilinear placement). */
    bool isReady() override;
    /** The texture, its transform the inverse of the placement's matrix (identity without one). */
    Texture* getMaskTexture (const LayerModifierInput& input) override;
    /** Inverted: over the whole target as any mask. Else the placement's quadrilateral only,
        through its transform, with the mask's mode and opacity. */
    void renderMask (GraphicsRenderer& renderer, const LayerModifierInput& input) override;
    /** Whether the ray's origin lies in the content square (borders included); hit is the point
        in the content square. */
    bool hitTestRay (const Ray3d& ray, glm::vec3& hit) override;
    /** True. */
    bool hasBoundingBox() override;
    /** The unit box carried through the placement's matrix. */
    BoundingBox3d getBoundingBox() override;

    /** The placement (class Placement2d). */
    qel::ObjectOwnedPointer placement { nullptr };
    /** The texture handed out. */
    PlacementMaskTexture texture;
    /** The copy drawn through the placement's transform. */
    PlacementMaskTexture drawnTexture;

private:
    Placement2d* getPlacement() const;
    glm::mat4 getPlacementMatrix() const;
};

/** A ramp from 0 at the segment's begin to 1 beyond its end, measured in pixels of
    maskResolution; 0 everywhere for a segment of zero length. */
class LinearMaskTexture : public MaskTexture
{
    /** Declares maskResolution and segment. */
    VIMOR_OBJECT_DECLARING_VARIABLES (LinearMaskTexture, MaskTexture);
    /** A zero segment. */
    LinearMaskTexture();

    /** The canvas resolution in pixels. */
    graphics::Vector2d maskResolution;
    /** The ramp's ends, canvas fractions. */
    Segment2d segment;
};

/** A linear ramp along a segment, perpendicular to it in pixels on any canvas. */
class LinearMask : public Mask
{
    /** Declares segment (top centre to bottom centre). */
    VIMOR_OBJECT_DECLARING_VARIABLES (LinearMask, Mask);
    /** The default segment. */
    LinearMask();

    /** The texture with the input canvas's resolution (the last one kept without a canvas) and
        the segment. */
    Texture* getMaskTexture (const LayerModifierInput& input) override;
    /** "begin" and "end" of older states load into the segment. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The ramp's ends. */
    Segment2d segment;
    /** The texture. */
    LinearMaskTexture texture;
};

/** 1 at an ellipse's centre falling to 0 at its border through a feather varying around it. */
class RadialMaskTexture : public MaskTexture
{
    /** Declares feather, ellipse and fillOutside. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RadialMaskTexture, MaskTexture);
    /** A centred ellipse, no feather. */
    RadialMaskTexture();

    /** The fall-off widths towards each side, as fractions of the radius. */
    FeatherParameters feather;
    /** The ellipse. */
    Ellipse ellipse;
    /** Whether the value rises again outside the border. */
    qel::Boolean fillOutside;
};

/** A radial mask: its ellipse, feather and fillOutside are its texture's own objects. */
class RadialMask : public Mask
{
    /** Declares ellipse, feather and fillOutside. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RadialMask, Mask);
    /** The texture, whose variables its views show under their names. */
    static ShownObjects getShownObjects (RadialMask& mask) { return { &mask.texture }; }
    /** The texture. */
    RadialMask();

    /** The texture, with inverse copied. */
    Texture* getMaskTexture (const LayerModifierInput& input) override;
    /** Whether the ray's origin lies in the ellipse, border included; hit is the point in the
        ellipse's unit-disc frame. */
    bool hitTestRay (const Ray3d& ray, glm::vec3& hit) override;

    /** The texture. */
    RadialMaskTexture texture;
};

} // namespace vimor
