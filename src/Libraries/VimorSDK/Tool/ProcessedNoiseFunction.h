// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Seed.h"
#include "Libraries/VimorSDK/Function/NoiseFunction.h"
#include "Libraries/VimorSDK/Type/Position3d.h"
#include "Libraries/VimorSDK/Type/Size3d.h"

namespace vimor
{
/**
    A noise function processed on the GPU: an inner noise, scaled around an anchor and summed
    over octaves into a fractal, then shaped by brightness, contrast and gamma. Its shader
    structure ProcessedNoiseFunction implements the interface NoiseFunction.
*/
class ProcessedNoiseFunction : public NoiseFunction
{
    QEL_OBJECT (ProcessedNoiseFunction, NoiseFunction)

public:
    /** Declares creatableInteractively "False" and the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares function, scale, anchor, seed, fractalize, octaves, frequencyMultiplier, absolute,
        brightness, contrast and gamma. */
    static void declareVariables (qel::DeclarationContext& c);

    /** A Perlin noise once the defaults are applied. */
    ProcessedNoiseFunction();
    /** Deletes the inner function. */
    ~ProcessedNoiseFunction() override;

    /** The inner noise. */
    qel::OwnedPointer<NoiseFunction> function;
    /** The size of one period of the noise, per axis. */
    Size3d scale;
    /** The point the scaling is centred on. */
    Anchor3d anchor;
    /** Which noise of the family. */
    qel::Seed seed;
    /** How fast the weights of higher octaves fall. */
    qel::Percentage fractalize;
    /** The number of octaves summed. */
    qel::StrictlyPositiveInteger octaves;
    /** The frequency factor between octaves, as 2^(2 × frequencyMultiplier). */
    qel::Percentage frequencyMultiplier;
    /** Whether octaves add their absolute values. */
    qel::Boolean absolute;
    /** Added to the shaped value. */
    qel::SignedPercentage brightness;
    /** Scales the shaped value around one half by e^(5 × contrast). */
    qel::SignedPercentage contrast;
    /** Raises the shaped value to e^gamma. */
    qel::SignedPercentage gamma;
};

} // namespace vimor
