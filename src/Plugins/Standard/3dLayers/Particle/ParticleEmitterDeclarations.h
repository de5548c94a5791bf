// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
/** Declares the variables every particle emitter (an Emitter with the members transport,
    fixedUpdateRate and emissionParameters) starts with, in this order, with their defaults. */
template <class Emitter>
void declareEmitterTimingVariables (qel::DeclarationContext& c)
{
    c.variable (&Emitter::transport, "StandalonePlayableCueTransport", "transport",
                { { "default", "{ player = =>'StandalonePlayer { parameters = { launchMode = \"restartWithActivation\" } }, length = +oo }" } });
    c.variable (&Emitter::fixedUpdateRate, "Option(Frequency)", "fixedUpdateRate", { { "default", "{enabled = True, value = 60}" } });
    c.variable (&Emitter::emissionParameters, "ParticlesEmissionParameters", "emissionParameters");
}

/** Declares the fields and rules an emitter's particles move under, in this order. */
template <class Emitter>
void declareEmitterInteractionVariables (qel::DeclarationContext& c)
{
    c.variable (&Emitter::fields, "OwnedVector(Field)", "fields");
    c.variable (&Emitter::rules, "OwnedVector(ParticleRule)", "rules");
}

} // namespace vimor
