// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Field/DummyField.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Adds nothing to the base field, not even a variable.
DummyField::DummyField() = default;

} // namespace vimor
