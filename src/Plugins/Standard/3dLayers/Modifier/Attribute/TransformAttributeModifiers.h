// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The vertex modifiers that set the per-point rotation and scale a vertex carries (and, for the
// point attributes, its colour and opacity too) without moving it, and the node modifiers hosting
// them: their properties are those of the hosted vertex modifier.
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/NodeModifier.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"
#include "Libraries/VimorSDK/Type/EulerAngles.h"
#include "Libraries/VimorSDK/Type/Size3d.h"
#include "Plugins/Standard/3dLayers/Modifier/Attribute/AttributeVertexModifier.h"

namespace vimor
{
/** Blends constant Euler angles into the rotation; "add" by default, so rotations accumulate. */
class RotateVertexModifier : public AttributeVertexModifier
{
    /** Declares the default "add" of blendingMode, then angles. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RotateVertexModifier, AttributeVertexModifier);
    /** (0, 0, 0) in order xyz, added. */
    RotateVertexModifier();

    /** The angles added (their order does not reach the shader). */
    EulerAngles angles;
};

/** Blends angleCoefficients times a function of a mask value into the rotation; "add" by default. */
class RotateFunctionVertexModifier : public AttributeVertexModifier
{
    /** Declares the default "add" of blendingMode, then mask, function and angleCoefficients. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RotateFunctionVertexModifier, AttributeVertexModifier);
    /** No mask or function until the declared defaults apply; coefficients (0, 0, 1). */
    RotateFunctionVertexModifier();
    /** Releases the mask and the function. */
    ~RotateFunctionVertexModifier() override;

    /** The value the function reads. */
    qel::OwnedPointer<VertexMask> mask;
    /** An angle for each mask value (class Function({input=Percentage,output=Angle})). */
    qel::ObjectOwnedPointer function { nullptr };
    /** How much of the angle goes to x, y and z. */
    graphics::Vector3d angleCoefficients;
};

/** Blends a constant 3D size into the scale; "multiply" by default. */
class ScaleVertexModifier : public AttributeVertexModifier
{
    /** Declares scale. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ScaleVertexModifier, AttributeVertexModifier);
    /** Linked (1, 1, 1). */
    ScaleVertexModifier();

    /** The size blended in (class Size3d(Real)). */
    Size3d scale;
};

/** Blends a function of a mask value into the three scale components; "multiply" by default. */
class ScaleFunctionVertexModifier : public AttributeVertexModifier
{
    /** Declares mask and function. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ScaleFunctionVertexModifier, AttributeVertexModifier);
    /** No mask or function until the declared defaults apply. */
    ScaleFunctionVertexModifier();
    /** Releases the mask and the function. */
    ~ScaleFunctionVertexModifier() override;

    /** The value the function reads. */
    qel::OwnedPointer<VertexMask> mask;
    /** A factor for each mask value (class Function({input=Percentage,output=Real})). */
    qel::ObjectOwnedPointer function { nullptr };
};

/** Sets colour, opacity, rotation and scale from functions of a selector mask's value; the
    rotation is added where the blending mode says "multiply". */
class PointAttributesVertexModifier : public AttributeVertexModifier
{
    /** Declares selector, opacity, color, scale and rotation. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PointAttributesVertexModifier, AttributeVertexModifier);
    /** Nothing pointed at until the declared defaults apply. */
    PointAttributesVertexModifier();
    /** Releases the selector and the functions. */
    ~PointAttributesVertexModifier() override;

    /** The value every function reads. */
    qel::OwnedPointer<VertexMask> selector;
    /** A factor of the colour's alpha (class Function({input=Percentage,output=Percentage})). */
    qel::ObjectOwnedPointer opacity { nullptr };
    /** The colour (class Function({input=Percentage,output=ColorWithAlpha})). */
    qel::ObjectOwnedPointer color { nullptr };
    /** The scale (class Function({input=Percentage,output=Size3d(Real)})). */
    qel::ObjectOwnedPointer scale { nullptr };
    /** The rotation (class Function({input=Percentage,output=EulerAngles})). */
    qel::ObjectOwnedPointer rotation { nullptr };
};

/** "Point Rotate": hosts a RotateVertexModifier. */
class RotateNodeModifier : public ShaderVertexNodeModifier
{
    /** Declares friendlyName and operatorOutputType "points". */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (RotateNodeModifier, ShaderVertexNodeModifier);
};

/** "Point Rotate Function": hosts a RotateFunctionVertexModifier. */
class RotateFunctionNodeModifier : public ShaderVertexNodeModifier
{
    /** Declares friendlyName and operatorOutputType "points". */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (RotateFunctionNodeModifier, ShaderVertexNodeModifier);
};

/** "Point Scale": hosts a ScaleVertexModifier. */
class ScaleNodeModifier : public ShaderVertexNodeModifier
{
    /** Declares friendlyName and operatorOutputType "points". */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (ScaleNodeModifier, ShaderVertexNodeModifier);
};

/** "Point Scale Function": hosts a ScaleFunctionVertexModifier. */
class ScaleFunctionNodeModifier : public ShaderVertexNodeModifier
{
    /** Declares friendlyName and operatorOutputType "points". */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (ScaleFunctionNodeModifier, ShaderVertexNodeModifier);
};

/** Hosts a PointAttributesVertexModifier; its friendly name comes from the class name. */
class PointAttributesNodeModifier : public ShaderVertexNodeModifier
{
    QEL_OBJECT (PointAttributesNodeModifier, ShaderVertexNodeModifier)
};

} // namespace vimor
