// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/WrapMode/FrameWrapModes.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/Canvas2dSize.h"
#include "Libraries/VimorSDK/Type/Size3d.h"
#include "Plugins/Standard/2dLayers/Modifier/LayerModifierBases.h"

namespace vimor
{
/** How the three shifted reads' alphas combine. */
class RGBSeparateAlphaProcessing : public qel::Enumeration
{
    QEL_OBJECT (RGBSeparateAlphaProcessing, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        separateAlpha,
        conserveAlpha
    };
    /** Adds the values in order. */
    static void addValues (qel::EnumerationClass& cls);
    /** The mean of the three. */
    RGBSeparateAlphaProcessing() noexcept : Enumeration (staticMetaClass, separateAlpha) {}
};

/** One read per colour channel, shifted by its radius along its angle and zoomed by its step of
    scale, recombined through three tints rotated by hue. The mask scales shifts and zoom. */
class RGBSeparateModifiedTexture : public ModifiedTexture
{
    /** Declares wrapModes, size, sourceLevel, hue, scale, radius, the three angles, normalized
        and alphaProcessing. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RGBSeparateModifiedTexture, ModifiedTexture);
    /** Members parented; red, green and blue a third of a turn apart, 5 pixels away. */
    RGBSeparateModifiedTexture();

    /** How reads outside the input are answered (transparent on every side). */
    FrameWrapModes wrapModes;
    /** The unit of the shifts. */
    Canvas2dSize size;
    /** The unshifted input's share of the result. */
    qel::Percentage sourceLevel;
    /** The tints' rotation, in turns. */
    qel::Percentage hue;
    /** The zoom step between the channels. */
    qel::Real scale { -0.005 };
    /** The red (x), green (y) and blue (z) shift distances in sizes. */
    Size3d radius;
    /** The red shift's direction. */
    qel::Angle redAngle;
    /** The green shift's direction. */
    qel::Angle greenAngle { 2.0943951023931954923084289221863 };
    /** The blue shift's direction. */
    qel::Angle blueAngle { 4.1887902047863909846168578443727 };
    /** The recombined colour scaled to unit length (black stays black). */
    qel::Boolean normalized;
    /** The mean or the largest of the three alphas. */
    RGBSeparateAlphaProcessing alphaProcessing;
};

/** Samples along a barrel distortion around center, weighted by a red-to-blue spectrum. */
class ChromaticAberrationModifiedTexture : public ModifiedTexture
{
    /** Declares wrapModes, center, iteration, distortion, red and blue. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ChromaticAberrationModifiedTexture, ModifiedTexture);
    /** Members parented; 3 × 3 samples, distortion 0.25. */
    ChromaticAberrationModifiedTexture();
    /** (iteration + 1) × the input's cost + 2; 2 without input. */
    double getLookupCost() override;

    /** How reads outside the input are answered (transparent on every side). */
    FrameWrapModes wrapModes;
    /** The distortion's centre. */
    Canvas2dPosition center;
    /** Samples per colour band. */
    qel::StrictlyPositiveInteger iteration { 3 };
    /** The barrel distortion's strength; positive samples nearer the centre. */
    qel::Real distortion { 0.25 };
    /** The weight control of the spectrum's red end. */
    qel::Percentage red { 1.0 };
    /** The weight control of the spectrum's blue end. */
    qel::Percentage blue;
};

/** Separates its input's colour channels. */
class RGBSeparateLayerModifier : public ModifiedTextureLayerModifier
{
    /** Declares the friendly name "RGB Separate".
        Shows the shader's values. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (RGBSeparateLayerModifier, ModifiedTextureLayerModifier);
};

/** Gives its input a lens's colour fringes. */
class ChromaticAberrationLayerModifier : public ModifiedTextureLayerModifier
{
    /** Shows the shader's values. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ChromaticAberrationLayerModifier, ModifiedTextureLayerModifier);
};

} // namespace vimor
