// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/Seed.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Texture/SingleComponentTexture.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/Size2d.h"
#include "Libraries/VimorSDK/Type/Size3d.h"
#include "Plugins/Standard/2dLayers/Generator/SingleComponentLayerGenerator.h"

namespace vimor
{
/** Octaves of a noise function over the layer, scale pixels per half unit of noise, centred on
    offset and drifting with its own transport at 0.2 units per second. State version 1: scale in
    pixels (before, a fraction of half the canvas). */
class NoiseTexture : public SingleComponentTexture
{
    /** Declares function, seed, scale, offset, transport, fractalize, octaves, frequencyMultiplier and absolute. */
    VIMOR_OBJECT_DECLARING_VARIABLES (NoiseTexture, SingleComponentTexture);
    NoiseTexture();
    /** Releases the noise function. */
    ~NoiseTexture() override;

    /** 0.7 + 0.5 × octaves. */
    double getLookupCost() override;

    /** The noise, of class NoiseFunction. */
    qel::ObjectOwnedPointer function { nullptr };
    /** Selects the slices of the noise. */
    qel::Seed seed;
    /** Pixels per half unit of noise in the first octave (class Size2d(PositivePixels)). */
    Size2d scale;
    /** The point the octaves scale about. */
    Canvas2dPosition offset;
    /** The time the noise drifts with. */
    StandalonePlayableCueTransport transport;
    /** How fast later octaves lose weight. */
    qel::Percentage fractalize;
    /** The number of octaves. */
    qel::StrictlyPositiveInteger octaves;
    /** The frequency factor between octaves, as 2^(2 × frequencyMultiplier). */
    qel::Percentage frequencyMultiplier;
    /** The mean of the absolute values, without remapping [-1, 1] to [0, 1]. */
    qel::Boolean absolute;
};

/** The noise generator: its label names the noise function; converts the scale of version-0 States. */
class NoiseLayerGenerator : public SingleComponentLayerGenerator
{
    /** Shows the node's properties after resolution. */
    VIMOR_OBJECT_DECLARING_VARIABLES (NoiseLayerGenerator, ShaderBasedLayerGenerator);

    /** A version-0 State first sets the scale to 5 % of the canvas resolution (the old default). */
    bool load (qel::ObjectImporter& importer) override;
    /** In a version-0 State, scale is a fraction of half the canvas: it is converted to pixels. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** The node's function, then the base's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The noise function's friendly name followed by " Noise"; the base's without one. */
    juce::String getDefaultLabel() const override;

private:
    NoiseTexture* getNode();
    bool loadingVersion0 = false;
};

/** Per-pixel random colours around centralColor in hue, saturation, lightness and alpha, a new
    picture per unit of its transport, cross-faded linearly. */
class WhiteNoiseTexture : public LeafTexture
{
    /** Declares transport, centralColor, hueRandom, saturationRandom, lightnessRandom and alphaRandom. */
    VIMOR_OBJECT_DECLARING_VARIABLES (WhiteNoiseTexture, LeafTexture);
    WhiteNoiseTexture();

    /** The time that selects the pictures. */
    StandalonePlayableCueTransport transport;
    /** The colour the random ones spread around. */
    qel::ColorWithAlpha centralColor;
    /** Spread of the hue, as a fraction of a turn. */
    qel::Percentage hueRandom;
    /** Spread of the saturation. */
    qel::Percentage saturationRandom;
    /** Spread of the lightness. */
    qel::Percentage lightnessRandom;
    /** Spread of the alpha. */
    qel::Percentage alphaRandom;
};

/** The white noise generator. */
class WhiteNoiseLayerGenerator : public ShaderBasedLayerGenerator
{
    /** Shows the node's properties after resolution. */
    VIMOR_OBJECT_DECLARING_VARIABLES (WhiteNoiseLayerGenerator, ShaderBasedLayerGenerator);
};

/** Marble veins: a sine across the rows bent by a noise. */
class MarbleTexture : public SingleComponentTexture
{
    /** Declares function, noiseScale and amplify, and the default of gradient. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MarbleTexture, SingleComponentTexture);
    MarbleTexture();
    /** Releases the noise function. */
    ~MarbleTexture() override;

    /** The noise, of class NoiseFunction. */
    qel::ObjectOwnedPointer function { nullptr };
    /** Factors of x and y, and the third coordinate itself (class Size3d(Real)). */
    Size3d noiseScale;
    /** How strongly the noise bends the veins. */
    qel::PositiveReal amplify;
};

/** The marble generator (deprecated). */
class MarbleLayerGenerator : public SingleComponentLayerGenerator
{
    /** Declares deprecated "True".
        Shows the node's properties after resolution. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (MarbleLayerGenerator, ShaderBasedLayerGenerator);
};

/** Wood rings: a triangle wave of the distance to a vertical axis, bent by a noise. */
class WoodTexture : public SingleComponentTexture
{
    /** Declares function, noiseScale, noisiness and ringFrequency, and the default of gradient. */
    VIMOR_OBJECT_DECLARING_VARIABLES (WoodTexture, SingleComponentTexture);
    WoodTexture();
    /** Releases the noise function. */
    ~WoodTexture() override;

    /** The noise, of class NoiseFunction. */
    qel::ObjectOwnedPointer function { nullptr };
    /** Factors of x and y of the noise (class Size2d(Real)). */
    Size2d noiseScale;
    /** The noise's amplitude. */
    qel::PositiveReal noisiness;
    /** Rings per unit of distance. */
    qel::PositiveReal ringFrequency;
};

/** The wood generator (deprecated). */
class WoodLayerGenerator : public SingleComponentLayerGenerator
{
    /** Declares deprecated "True".
        Shows the node's properties after resolution. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (WoodLayerGenerator, ShaderBasedLayerGenerator);
};

} // namespace vimor
