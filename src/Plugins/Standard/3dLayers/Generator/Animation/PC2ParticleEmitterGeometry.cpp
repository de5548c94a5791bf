// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Animation/PC2ParticleEmitterGeometry.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Declares the two weak pointers that particle emitters follow, binds the object to its class when
// constructed, and clears its pointers when destroyed.
void PC2ParticleEmitterGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PC2ParticleEmitterGeometry::concreteGeometry, "WeakPointer(BufferArrayGeometry)", "concreteGeometry", { { "internal", "True" } });
    c.variable (&PC2ParticleEmitterGeometry::concreteModifier, "WeakPointer(PC2VertexModifier)", "concreteModifier", { { "internal", "True" } });
}

PC2ParticleEmitterGeometry::PC2ParticleEmitterGeometry()
{
    setClass (staticMetaClass);
    qel::parentDeclaredMembers (*this);
}

PC2ParticleEmitterGeometry::~PC2ParticleEmitterGeometry()
{
    // Clears the inherited modifier as well as the two pointers declared here, while this derived
    // part still exists.
    concreteGeometry.set (nullptr, false);
    concreteModifier.set (nullptr, false);
    modifier.set (nullptr, false);
}

} // namespace vimor
