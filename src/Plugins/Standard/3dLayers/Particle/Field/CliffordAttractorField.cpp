// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Field/CliffordAttractorField.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Exposes the map's four parameters and the two strengths that spread its value over velocity and
// force. Only velocityStrength has no declared default, just as it has no initialiser in the
// header.
void CliffordAttractorField::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CliffordAttractorField::a, "Real", "a", { { "default", "-158.318" } });
    c.variable (&CliffordAttractorField::b, "Real", "b", { { "default", "14.6948" } });
    // The context parameter c hides the member of the same name inside this function.
    c.variable (&CliffordAttractorField::c, "Real", "c", { { "default", "3.18" } });
    c.variable (&CliffordAttractorField::d, "Real", "d", { { "default", "-11.131" } });
    c.variable (&CliffordAttractorField::velocityStrength, "Real", "velocityStrength");
    c.variable (&CliffordAttractorField::forceStrength, "Real", "forceStrength", { { "default", "1.0" } });
}

CliffordAttractorField::CliffordAttractorField()
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
