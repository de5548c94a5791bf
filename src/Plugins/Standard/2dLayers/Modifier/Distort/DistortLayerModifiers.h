// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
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
    QEL_OBJECT (Transform2dLayerModifier, PositionLayerModifier)

public:
    /** Declares friendlyName "2D Transform". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares frame (a parametric placement) and wrapModes (every side "repeat", not advanced). */
    static void declareVariables (qel::DeclarationContext& c);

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
    QEL_OBJECT (FlipLayerModifier, ShaderPositionLayerModifier)

public:
    /** Hides wrapModes, then shows the transform's variables. */
    static void declareVariables (qel::DeclarationContext& c);
};

/** Folds the picture into mirrored strips. */
class KaleidoscopeLayerModifier : public ShaderPositionLayerModifier
{
    QEL_OBJECT (KaleidoscopeLayerModifier, ShaderPositionLayerModifier)

public:
    /** Shows every variable of the hosted transform. */
    static void declareVariables (qel::DeclarationContext& c);
};

/** Scrolls the picture (deprecated); wrapModes hidden. */
class ScrollLayerModifier : public ShaderPositionLayerModifier
{
    QEL_OBJECT (ScrollLayerModifier, ShaderPositionLayerModifier)

public:
    /** Declares deprecated with its message. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Hides wrapModes, then shows the transform's variables. */
    static void declareVariables (qel::DeclarationContext& c);
};

/** Turns the picture about a centre by a function of the distance. */
class SwirlLayerModifier : public ShaderPositionLayerModifier
{
    QEL_OBJECT (SwirlLayerModifier, ShaderPositionLayerModifier)

public:
    /** Shows every variable of the hosted transform. */
    static void declareVariables (qel::DeclarationContext& c);
};

/** Reads the picture in polar coordinates. */
class PolarCoordinatesLayerModifier : public ShaderPositionLayerModifier
{
    QEL_OBJECT (PolarCoordinatesLayerModifier, ShaderPositionLayerModifier)

public:
    /** Shows every variable of the hosted transform. */
    static void declareVariables (qel::DeclarationContext& c);
};

/** Folds the picture into the Droste spiral. */
class DrosteLayerModifier : public ShaderPositionLayerModifier
{
    QEL_OBJECT (DrosteLayerModifier, ShaderPositionLayerModifier)

public:
    /** Shows every variable of the hosted transform. */
    static void declareVariables (qel::DeclarationContext& c);
};

/** Barrel or pincushion distortion (secret); outside reads transparent by default. */
class RadialDistortionLayerModifier : public ShaderPositionLayerModifier
{
    QEL_OBJECT (RadialDistortionLayerModifier, ShaderPositionLayerModifier)

public:
    /** Declares secret. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Makes wrapModes transparent on every side, then shows the transform's variables. */
    static void declareVariables (qel::DeclarationContext& c);
};

/**
    Moves its input by a displacement map: the texture of the layer generator it owns (a noise
    generator by default). The transform's resolution and map are set at every modification and
    are not the modifier's properties; its other variables are. No texture without generator
    (the validity check then reports "Missing displacement map") or while it yields none.
*/
class DisplaceLayerModifier : public ShaderPositionLayerModifier
{
    QEL_OBJECT (DisplaceLayerModifier, ShaderPositionLayerModifier)

public:
    /** Declares displacementMap, then shows the transform's variables from its third on. */
    static void declareVariables (qel::DeclarationContext& c);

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
