// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/CountAndRate.h"
#include "Libraries/VimorSDK/Graphics/Texture/SingleComponentTexture.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/Canvas2dSize.h"
#include "Plugins/Standard/2dLayers/Generator/SingleComponentLayerGenerator.h"

namespace vimor
{
/** Rows of bricks, every second row shifted by half a brick: 0 on brick, 1 in the mortar, each
    pixel the share of brick under its footprint, so that edges stay free of aliasing. */
class BrickTexture : public SingleComponentTexture
{
    /** Declares brickSize, brickRatioWidth, brickRatioHeight, offsetPositionX and offsetPositionY,
        and the default of gradient. */
    VIMOR_OBJECT_DECLARING_VARIABLES (BrickTexture, SingleComponentTexture);
    BrickTexture();

    /** A brick with its mortar. */
    Canvas2dSize brickSize;
    /** The share of brick across a cell. */
    qel::Percentage brickRatioWidth;
    /** The share of brick down a cell. */
    qel::Percentage brickRatioHeight;
    /** The horizontal shift, in bricks. */
    qel::Percentage offsetPositionX;
    /** The vertical shift, in half bricks. */
    qel::Percentage offsetPositionY;
};

/** The brick generator. */
class BrickLayerGenerator : public SingleComponentLayerGenerator
{
    /** Shows the node's properties after resolution. */
    VIMOR_OBJECT_DECLARING_VARIABLES (BrickLayerGenerator, ShaderBasedLayerGenerator);
};

/** Cells of size in two colours over each unit square, evenColor at the origin, mixed over the
    pixel's footprint. */
class CheckerBoardTexture : public LeafTexture
{
    /** Declares oddColor, evenColor and size. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CheckerBoardTexture, LeafTexture);
    CheckerBoardTexture();

    /** The colour of cells with one odd index. */
    qel::ColorWithAlpha oddColor;
    /** The colour of the cell at the origin and its diagonal neighbours. */
    qel::ColorWithAlpha evenColor;
    /** A cell. */
    Canvas2dSize size;
};

/** The checker board generator; earlier "beginColor" and "endColor" load as oddColor and evenColor. */
class CheckerBoardLayerGenerator : public ShaderBasedLayerGenerator
{
    /** Shows the node's properties after resolution. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CheckerBoardLayerGenerator, ShaderBasedLayerGenerator);
};

/** A grid of dots turned by angle about offset, soft (sharpness near 0) to hard (near 1). */
class DotsTexture : public SingleComponentTexture
{
    /** Declares angle, sharpness, offset and dotSize. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DotsTexture, SingleComponentTexture);
    DotsTexture();

    /** The grid's turn, counter-clockwise. */
    qel::Angle angle;
    /** The edge's hardness; negative values invert the profile. */
    qel::SignedPercentage sharpness;
    /** A dot's centre. */
    Canvas2dPosition offset;
    /** The grid's period. */
    Canvas2dSize dotSize;
};

/** The dots generator. */
class DotsLayerGenerator : public SingleComponentLayerGenerator
{
    /** Declares baseLookupCost 0.5.
        Shows the node's properties after resolution. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (DotsLayerGenerator, ShaderBasedLayerGenerator);
};

/** color while glitch is on, transparent black otherwise. */
class GlitchTexture : public LeafTexture
{
    /** Declares color and glitch. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GlitchTexture, LeafTexture);
    GlitchTexture();

    /** The flash's colour. */
    qel::ColorWithAlpha color;
    /** Whether the flash shows. */
    qel::Boolean glitch;
};

/** Switches its glitch texture on and off every periodInFrames frames after activation, or, with
    the period disabled, frequency times per second of frame time; off first. */
class GlitchLayerGenerator : public ShaderBasedLayerGenerator
{
    /** Declares frequency and periodInFrames, then shows the node's properties after resolution. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GlitchLayerGenerator, ShaderBasedLayerGenerator);

    GlitchLayerGenerator();

    /** frequency is editable only while periodInFrames is disabled. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** Sets the node's glitch from the frame, then the base's. */
    void postUpdate (FrameInformation& frame) override;
    /** Records the frame number. */
    bool activate() override;

    /** Whether the glitch is on at frame number frame and time time, after activation at
        activationFrame and activationTime. */
    bool computeGlitch (std::int64_t frame, double time, std::int64_t activationFrame, double activationTime) const;

    /** Switches per second of frame time, when periodInFrames is disabled. */
    FramePerSecond frequency;
    /** Frames per state. */
    qel::Option<qel::StrictlyPositiveInteger> periodInFrames;
    /** The frame number at activation. */
    std::int64_t activationFrameNumber = 0;
};

} // namespace vimor
