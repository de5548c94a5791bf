// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Texture/SingleComponentTexture.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/Size2d.h"
#include "Plugins/Standard/2dLayers/Generator/SingleComponentLayerGenerator.h"

namespace vimor
{
/** The escape time of z -> z² + c × distortScale + distortOffset started at z = c, with the canvas
    scaled about anchor by 1 / size and position moved to the origin; 1 inside the set. */
class MandelbrotFractalsTexture : public SingleComponentTexture
{
    /** Declares iterations, anchor, position, distortOffset, size and distortScale. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MandelbrotFractalsTexture, SingleComponentTexture);
    MandelbrotFractalsTexture();

    /** 0.3 + 0.4 × iterations. */
    double getLookupCost() override;

    /** The most steps before a point counts as inside. */
    qel::StrictlyPositiveInteger iterations;
    /** The point the canvas is scaled about. */
    Canvas2dPosition anchor;
    /** The canvas point at the origin of the complex plane. */
    Canvas2dPosition position;
    /** Added to each step. */
    Canvas2dPosition distortOffset;
    /** The canvas's extent in complex units, inverted (class Size2d(Real)). */
    Size2d size;
    /** Factors of c in each step (class Size2d(Real)). */
    Size2d distortScale;
};

/** The Mandelbrot generator. */
class MandelbrotFractalsLayerGenerator : public SingleComponentLayerGenerator
{
    /** Shows the node's properties after resolution. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MandelbrotFractalsLayerGenerator, ShaderBasedLayerGenerator);
};

/** An opaque plasma of interfering rings and vortices that moves with its own transport. */
class MonjoriTexture : public LeafTexture
{
    /** Declares transport, horizontalDistort, verticalDistort, vortexize and colorize. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MonjoriTexture, LeafTexture);
    MonjoriTexture();

    /** The time the plasma moves with. */
    StandalonePlayableCueTransport transport;
    /** Bends the rings horizontally. */
    qel::Real horizontalDistort;
    /** Bends the rings vertically. */
    qel::Real verticalDistort;
    /** The strength of the vortices. */
    qel::Real vortexize;
    /** Shifts the colours with the distance. */
    qel::Real colorize;
};

/** The Monjori generator (deprecated). */
class MonjoriLayerGenerator : public ShaderBasedLayerGenerator
{
    /** Declares deprecated "True".
        Shows the node's properties after resolution. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (MonjoriLayerGenerator, ShaderBasedLayerGenerator);
};

} // namespace vimor
