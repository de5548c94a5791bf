// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The 3D plugin's particle component "Particle": first its child components "Field" and
    "Rule", then the emission parameters, the update shader, the particle buffers and the
    manual emitter, in the order of rowNames. Destruction removes the children
    "Rule" and "Field", then the classes last first.
*/
class _3dLayersParticleLibrary : public qel::Library
{
public:
    /** Declares the classes, in row order. */
    _3dLayersParticleLibrary();
    /** "Particle". */
    juce::String getName() const override;

    /** The component's classes in order. */
    static constexpr const char* rowNames[] = { "ParticlesEmissionParameters", "UpdateParticlesGeometryShader", "ParticlesEmitterBufferArrayGeometry", "ParticlesGeometry",
                                                "ParticlesManualEmitter" };
};

/** A new Particle component library; null when it cannot be allocated. */
qel::Library* create3dLayersParticleLibrary();

} // namespace vimor
