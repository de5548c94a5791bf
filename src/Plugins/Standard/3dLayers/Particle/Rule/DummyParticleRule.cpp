// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/DummyParticleRule.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
void DummyParticleRule::declareAttributes (qel::DeclarationContext& c)
{
    declare3dLayersShaderSource (c, "Particle/Rule/DummyParticleRule.kglsl");
    c.attribute ("creatableInteractively", "False");
}

DummyParticleRule::DummyParticleRule() = default;

} // namespace vimor
