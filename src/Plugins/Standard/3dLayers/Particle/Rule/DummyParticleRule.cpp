// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/DummyParticleRule.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Supplies the defaulted constructor; the class declares no variables of its own.
DummyParticleRule::DummyParticleRule() = default;

} // namespace vimor
