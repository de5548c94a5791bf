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

#include <new>

namespace vimor
{
_3dLayersParticleLibrary::_3dLayersParticleLibrary()
{
    addChildLibrary (create3dLayersParticleFieldLibrary());
    addChildLibrary (create3dLayersParticleRuleLibrary());
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
    declare (qel::declareClass<ParticlesEmissionParameters> (*this, "ParticlesEmissionParameters", "Object"));
    declare (qel::declareClass<UpdateParticlesGeometryShader> (*this, "UpdateParticlesGeometryShader", "GeometryShader"));
    declare (qel::declareClass<ParticlesEmitterBufferArrayGeometry> (*this, "ParticlesEmitterBufferArrayGeometry", "BufferArrayGeometry"));
    declare (qel::declareClass<ParticlesGeometry> (*this, "ParticlesGeometry", "PointsRenderedGeometry"));
    declare (qel::declareClass<ParticlesManualEmitter> (*this, "ParticlesManualEmitter", "Object"));
}

_3dLayersParticleLibrary::~_3dLayersParticleLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
    removeChildLibrary ("Rule");
    removeChildLibrary ("Field");
}

juce::String _3dLayersParticleLibrary::getName() const
{
    return "Particle";
}

qel::Library* create3dLayersParticleLibrary()
{
    return new (std::nothrow) _3dLayersParticleLibrary();
}

} // namespace vimor
