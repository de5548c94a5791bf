// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/ParticlesManualEmitter.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Declares the burst size and its trigger, which the constructor then parents to the emitter. The
// declared default of 1000 repeats the member's initialiser, so both have to change together.
void ParticlesManualEmitter::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ParticlesManualEmitter::count, "PositiveInteger", "count", { { "default", "1000" } });
    c.variable (&ParticlesManualEmitter::emitNow, "Trigger", "emitNow");
}

ParticlesManualEmitter::ParticlesManualEmitter() : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
