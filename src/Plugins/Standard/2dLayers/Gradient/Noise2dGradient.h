// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Seed.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"
#include "Plugins/Standard/2dLayers/Gradient/Gradient2d.h"

namespace vimor
{
/** Octaves of a 3D noise function over the plane, weighted by fractalize, drifting at 0.2 units
    per second of its transport; each octave and each seed reads its own slice of the noise. */
class Noise2dGradient : public Gradient2d
{
    /** Declares function, transport, seed, fractalize, octaves, frequencyMultiplier and absolute. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Noise2dGradient, Gradient2d);
    Noise2dGradient();
    /** Releases the noise function. */
    ~Noise2dGradient() override;

    /** The noise, of class NoiseFunction. */
    qel::ObjectOwnedPointer function { nullptr };
    /** The time the noise drifts with. */
    StandalonePlayableCueTransport transport;
    /** Selects the slices of the noise. */
    qel::Seed seed;
    /** How fast later octaves lose weight. */
    qel::Percentage fractalize;
    /** The number of octaves. */
    qel::StrictlyPositiveInteger octaves;
    /** The frequency factor between octaves, as 2^(2 × frequencyMultiplier). */
    qel::Percentage frequencyMultiplier;
    /** The mean of the absolute values, without remapping [-1, 1] to [0, 1]. */
    qel::Boolean absolute;
};

} // namespace vimor
