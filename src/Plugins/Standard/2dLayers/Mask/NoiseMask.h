// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/Seed.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/Size2d.h"
#include "Plugins/Standard/2dLayers/Mask/MaskTexture.h"

namespace vimor
{
/** A fractal sum of octaves of a noise function over the canvas, scale pixels per half unit of
    noise, drifting with its transport at 0.2 units per second. State version 1: scale in pixels. */
class NoiseMaskTexture : public MaskTexture
{
    /** Declares resolution, function, seed, scale, offset, transport, fractalize, octaves,
        frequencyMultiplier and absolute. */
    VIMOR_OBJECT_DECLARING_VARIABLES (NoiseMaskTexture, MaskTexture);
    /** No function, one octave. */
    NoiseMaskTexture();
    /** Releases the noise function. */
    ~NoiseMaskTexture() override;

    /** octaves × 0.8 + 0.5. */
    double getLookupCost() override;

    /** The canvas resolution in pixels, copied from the mask. */
    qel::PixelSize resolution;
    /** The noise (class NoiseFunction). */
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

/** A noise mask: its variables after the mask's are its texture's, from function on. */
class NoiseMask : public Mask
{
    /** Imports the texture class's variables from function to the end. */
    VIMOR_OBJECT_DECLARING_VARIABLES (NoiseMask, Mask);
    /** The texture, whose variables its views show under their names. */
    static ShownObjects getShownObjects (NoiseMask& mask) { return { &mask.texture }; }
    /** The texture. */
    NoiseMask();

    /** The texture, with the mask's resolution and inverse. */
    Texture* getMaskTexture (const LayerModifierInput& input) override;
    /** A version-0 state first sets the scale to 5 % of the canvas resolution (the old default). */
    bool load (qel::ObjectImporter& importer) override;
    /** In a version-0 state, scale is a fraction of half the canvas: converted to pixels. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The texture. */
    NoiseMaskTexture texture;

private:
    bool loadingVersion0 = false;
};

} // namespace vimor
