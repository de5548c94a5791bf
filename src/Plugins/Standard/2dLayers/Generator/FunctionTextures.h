// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Texture/SingleComponentTexture.h"
#include "Libraries/VimorSDK/Type/Ellipse.h"
#include "Plugins/Standard/2dLayers/Generator/SingleComponentLayerGenerator.h"

namespace vimor
{
/** Fills each column between the baseline zero and the graph of function, scaled about the
    baseline by multiplier: 1 on the baseline, 0 on the curve, nothing elsewhere. */
class FunctionCurveTexture : public SingleComponentTexture
{
    /** Declares function, zero and multiplier. */
    VIMOR_OBJECT_DECLARING_VARIABLES (FunctionCurveTexture, SingleComponentTexture);
    FunctionCurveTexture();
    /** Releases the function. */
    ~FunctionCurveTexture() override;

    /** The curve, of class Function({input=Percentage,output=Percentage}). */
    qel::ObjectOwnedPointer function { nullptr };
    /** The baseline's height. */
    qel::Percentage zero;
    /** The curve's scale about the baseline. */
    qel::Real multiplier;
};

/** The function curve generator. */
class FunctionCurveLayerGenerator : public SingleComponentLayerGenerator
{
    /** Shows the node's properties after resolution. */
    VIMOR_OBJECT_DECLARING_VARIABLES (FunctionCurveLayerGenerator, ShaderBasedLayerGenerator);
};

/** A shape around center whose edge radius, in the frame of ellipse, is function of the angle:
    0 at the frame's origin, 1 on the edge, nothing outside. */
class RadialFunctionTexture : public SingleComponentTexture
{
    /** Declares function, ellipse and center. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RadialFunctionTexture, SingleComponentTexture);
    RadialFunctionTexture();
    /** Releases the function. */
    ~RadialFunctionTexture() override;

    /** The edge radius, of class Function({input=SingleTurnAngle,output=PositiveReal}). */
    qel::ObjectOwnedPointer function { nullptr };
    /** The frame radii are measured in. */
    Ellipse ellipse;
    /** The point angles are measured around. */
    Canvas2dPosition center;
};

/** The radial function generator. */
class RadialFunctionLayerGenerator : public SingleComponentLayerGenerator
{
    /** Shows the node's properties after resolution. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RadialFunctionLayerGenerator, ShaderBasedLayerGenerator);
};

} // namespace vimor
