// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/HitTestable.h"
#include "Plugins/Standard/2dLayers/Modifier/LayerModifierBases.h"

namespace vimor
{
class Canvas;
class Placement2d;

/**
    Remaps its input through the transform of the placement it owns (frame): the input appears
    placed by that placement. No texture while frame is empty. Its bounding box and hit test
    follow the placement's matrix.

    @code
    auto* modifier = qel::findClassByName ("Transform2dLayerModifier")->createObject (nullptr);
    @endcode
*/
class Transform2dLayerModifier : public PositionLayerModifier, public HitTestable
{
    /** Declares frame (a parametric placement) and wrapModes (every side "repeat", not advanced). */
    VIMOR_OBJECT_DECLARING_VARIABLES (Transform2dLayerModifier, PositionLayerModifier);

    /** No placement until the declared default is applied. */
    Transform2dLayerModifier();
    /** Releases the placement. */
    ~Transform2dLayerModifier() override;

    /** The shader form of the placement's transform; null while frame is empty. */
    qel::Object* getTransform() override;

    /** True. */
    bool hasBoundingBox() override { return true; }
    /** The unit cube, through the placement's matrix when there is a placement. */
    BoundingBox3d getBoundingBox() override;
    /** The ray's origin through the placement's matrix, dropped along z onto the plane z = 0;
        always true. */
    bool hitTestRay (const Ray3d& ray, glm::vec3& hit) override;

    /** The placement, or null. */
    Placement2d* getPlacement() const;

    /** Where the input is placed (class OwnedPointer(Placement2d)). */
    qel::ObjectOwnedPointer frame { nullptr };
};

/** Mirrors the picture; wrapModes hidden. */
class FlipLayerModifier : public ShaderPositionLayerModifier
{
    /** Hides wrapModes, then shows the transform's variables. */
    VIMOR_OBJECT_DECLARING_VARIABLES (FlipLayerModifier, ShaderPositionLayerModifier);
};

/** Folds the picture into mirrored strips. */
class KaleidoscopeLayerModifier : public ShaderPositionLayerModifier
{
    /** Shows every variable of the hosted transform. */
    VIMOR_OBJECT_DECLARING_VARIABLES (KaleidoscopeLayerModifier, ShaderPositionLayerModifier);
};

/** Scrolls the picture (deprecated); wrapModes hidden. */
class ScrollLayerModifier : public ShaderPositionLayerModifier
{
    /** Declares deprecated with its message.
        Hides wrapModes, then shows the transform's variables. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (ScrollLayerModifier, ShaderPositionLayerModifier);
};

/** Turns the picture about a centre by a function of the distance. */
class SwirlLayerModifier : public ShaderPositionLayerModifier
{
    /** Shows every variable of the hosted transform. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SwirlLayerModifier, ShaderPositionLayerModifier);
};

/** Reads the picture in polar coordinates. */
class PolarCoordinatesLayerModifier : public ShaderPositionLayerModifier
{
    /** Shows every variable of the hosted transform. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PolarCoordinatesLayerModifier, ShaderPositionLayerModifier);
};

/** Folds the picture into the Droste spiral. */
class DrosteLayerModifier : public ShaderPositionLayerModifier
{
    /** Shows every variable of the hosted transform. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DrosteLayerModifier, ShaderPositionLayerModifier);
};

/** Barrel or pincushion distortion (secret); outside reads transparent by default. */
class RadialDistortionLayerModifier : public ShaderPositionLayerModifier
{
    /** Declares secret.
        Makes wrapModes transparent on every side, then shows the transform's variables. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (RadialDistortionLayerModifier, ShaderPositionLayerModifier);
};

/**
    Moves its input by a displacement map: the texture of the layer generator it owns (a noise
    generator by default). The transform's resolution and map are set at every modification and
    are not the modifier's properties; its other variables are. No texture without generator
    (the validity check then reports "Missing displacement map") or while it yields none.
*/
class DisplaceLayerModifier : public ShaderPositionLayerModifier
{
    /** Declares displacementMap, then shows the transform's variables from its third on. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DisplaceLayerModifier, ShaderPositionLayerModifier);

    /** No generator until the declared default is applied. */
    DisplaceLayerModifier();
    /** Releases the generator. */
    ~DisplaceLayerModifier() override;

    /** Keeps the request's canvas for getTransform, then the position modifier's work. */
    Texture* modify (const LayerModifierInput& input) override;
    /** The hosted transform pointed at the generator's texture for this frame and given the
        canvas resolution; null without generator or texture. */
    qel::Object* getTransform() override;
    /** "Missing displacement map" without generator; else the element's check. */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** The map's generator (class OwnedPointer(LayerGenerator)). */
    qel::ObjectOwnedPointer displacementMap { nullptr };

private:
    Canvas* requestCanvas = nullptr;
};

} // namespace vimor
