// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Field/DummyField.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
void DummyField::declareAttributes (qel::DeclarationContext& c)
{
    declare3dLayersShaderSource (c, "Particle/Field/DummyField.kglsl");
    c.attribute ("creatableInteractively", "False");
}

DummyField::DummyField() = default;

} // namespace vimor
