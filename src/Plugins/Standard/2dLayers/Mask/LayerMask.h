// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/ColorSelector.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"
#include "Plugins/Standard/2dLayers/Mask/MaskTexture.h"

namespace vimor
{
class LayerGenerator;
class Placement2d;

/** A colour selector applied to a generator's picture carried into place by transform (canvas to
    the picture's unit square); 0 outside the picture. */
class LayerMaskTexture : public MaskTexture
{
    /** Declares generatorTexture, colorSelector and transform (dynamic). */
    VIMOR_OBJECT_DECLARING_VARIABLES (LayerMaskTexture, MaskTexture);
    /** Nothing pointed at, identity transform. */
    LayerMaskTexture();

    /** The generator's picture. */
    qel::WeakPointer<Texture> generatorTexture;
    /** The selector's shader object. */
    qel::WeakPointer<ColorSelector> colorSelector;
    /** Canvas to the picture's unit square. */
    graphics::Matrix4d transform;
};

/**
    A mask made of a generator of its own (white by default), read through a colour selector and
    placed in the mask's canvas; 0 outside the placed picture. Drawn in a list, it covers only
    the placed picture unless it is inverted. The placement measures in the generator's canvas.
*/
class LayerMask : public Mask
{
    /** Declares generator, colorSelector and placement. */
    VIMOR_OBJECT_DECLARING_VARIABLES (LayerMask, Mask);
    /** Nothing owned yet (the declared defaults fill them). */
    LayerMask();
    /** Releases what it owns. */
    ~LayerMask() override;

    /** The texture over the generator's picture; null without selector, generator or picture. */
    Texture* getMaskTexture (const LayerModifierInput& input) override;
    /** Inverted: over the whole target. Else the placed picture only, with the mode and opacity
        (an untransformed copy of the texture drawn through the placement's transform). */
    void renderMask (GraphicsRenderer& renderer, const LayerModifierInput& input) override;
    /** The mask, then the generator's picture. */
    void collectUsedElements (HelpersHost& host) override;
    /** "channel" into a channel selector's channel; "level" dropped; "mask" converted into the
        selector. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** The generator. */
    Element* getMainSubElement() override;
    /** The generator's canvas for the placement; else the mask's own. */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** The generator's canvas for the placement and what lies in it; else the mask's own. */
    Canvas* getCanvasOfDescendant (qel::Object* child) override;
    /** Whether the ray's origin lies in the placed picture; hit is the point in the picture. */
    bool hitTestRay (const Ray3d& ray, glm::vec3& hit) override;

    /** The picture (class LayerGenerator). */
    qel::ObjectOwnedPointer generator { nullptr };
    /** The selector (class ColorSelector). */
    qel::ObjectOwnedPointer colorSelector { nullptr };
    /** Where the picture lies (class Placement2d). */
    qel::ObjectOwnedPointer placement { nullptr };
    /** The texture handed out. */
    LayerMaskTexture texture;
    /** The copy drawn through the placement's transform (untransformed, not inverted), so that
        drawing does not change the texture handed out every frame. */
    LayerMaskTexture drawnTexture;

private:
    Placement2d* getPlacement() const;
    bool isInPlacement (qel::Object* object) const;
    glm::mat4 getPlacementMatrix() const;
};

} // namespace vimor
