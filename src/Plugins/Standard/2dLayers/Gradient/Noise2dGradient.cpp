// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Gradient/Noise2dGradient.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/2dLayers/MissingDefaultClass.h"

namespace vimor
{
// Declares the noise gradient's settings under their names and manages the lifetime of the noise
// function it owns.
void Noise2dGradient::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Noise2dGradient::function, "OwnedPointer(NoiseFunction)", "function", { { "default", "=> 'PerlinNoiseFunction void" } });
    c.variable (&Noise2dGradient::transport, "StandalonePlayableCueTransport", "transport", { { "default", "{length=+oo}" }, { "excludeFromPresets", "True" } });
    c.variable (&Noise2dGradient::seed, "Seed", "seed");
    c.variable (&Noise2dGradient::fractalize, "Percentage", "fractalize", { { "default", "1.0" }, { "advanced", "True" } });
    c.variable (&Noise2dGradient::octaves, "StrictlyPositiveInteger", "octaves");
    // By the rule given for this field, the default 0.5 makes the factor 2^(2 × 0.5) = 2, so each
    // octave has twice the frequency of the one before.
    c.variable (&Noise2dGradient::frequencyMultiplier, "Percentage", "frequencyMultiplier", { { "default", "0.5" }, { "advanced", "True" } });
    c.variable (&Noise2dGradient::absolute, "Boolean", "absolute");
}

Noise2dGradient::Noise2dGradient()
{
    qel::parentDeclaredMembers (*this);
    reportMissingDefaultClassOnce ("PerlinNoiseFunction", "PerlinNoiseFunction", "noise gradients start without noise function");
}

Noise2dGradient::~Noise2dGradient()
{
    // The destructor body runs before the members are destroyed, so the function is released while
    // the transport, the seed and the other settings still exist.
    function.set (nullptr, false);
}

} // namespace vimor
