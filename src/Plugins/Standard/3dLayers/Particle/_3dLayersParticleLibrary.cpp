// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/_3dLayersParticleLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Particle/Field/_3dLayersParticleFieldLibrary.h"
#include "Plugins/Standard/3dLayers/Particle/ParticlesEmissionParameters.h"
#include "Plugins/Standard/3dLayers/Particle/ParticlesEmitterBufferArrayGeometry.h"
#include "Plugins/Standard/3dLayers/Particle/ParticlesGeometry.h"
#include "Plugins/Standard/3dLayers/Particle/ParticlesManualEmitter.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/_3dLayersParticleRuleLibrary.h"
#include "Plugins/Standard/3dLayers/Particle/UpdateParticlesGeometryShader.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Assembles the particle component: it attaches the child libraries for fields and rules, then
// declares its own classes in the order of rowNames. The table pairs each child's name with the
// factory that creates it. The library itself is created in the same way, through the factory at
// the end of the file.
_3dLayersParticleLibrary::_3dLayersParticleLibrary()
{
    // Static, so the table remains valid after the constructor returns.
    static constexpr ChildLibrary children[] = { { "Field", &create3dLayersParticleFieldLibrary }, { "Rule", &create3dLayersParticleRuleLibrary } };
    // Children go first: the update shader's variable rules has the type Selection(ParticleRule),
    // and ParticleRule is declared by the Rule child.
    addChildLibraries (children);
    qel::declareClass<ParticlesEmissionParameters> (*this, "ParticlesEmissionParameters", "Object");
    // Both geometry types are points because the pass reads particles and writes particles.
    qel::declareClass<UpdateParticlesGeometryShader> (*this, "UpdateParticlesGeometryShader", "GeometryShader", with3dLayersShaderSource ("Particle/UpdateParticlesGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"points\"" }, { "outputGeometryType", "\"points\"" } } }));
    qel::declareClass<ParticlesEmitterBufferArrayGeometry> (*this, "ParticlesEmitterBufferArrayGeometry", "BufferArrayGeometry");
    qel::declareClass<ParticlesGeometry> (*this, "ParticlesGeometry", "PointsRenderedGeometry", with3dLayersShaderSource ("Particle/ParticlesGeometry.kglsl"));
    qel::declareClass<ParticlesManualEmitter> (*this, "ParticlesManualEmitter", "Object");
}

juce::String _3dLayersParticleLibrary::getName() const
{
    return "Particle";
}

qel::Library* create3dLayersParticleLibrary()
{
    // Returns null when memory runs out, so the result needs a test before use.
    return new (std::nothrow) _3dLayersParticleLibrary();
}

} // namespace vimor
