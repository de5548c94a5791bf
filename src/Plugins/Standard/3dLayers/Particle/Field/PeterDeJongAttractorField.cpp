// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Field/PeterDeJongAttractorField.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Publishes the map's four parameters and the two strengths under the names that documents use.
// The defaults given here repeat the header's initialisers and must stay equal to them.
void PeterDeJongAttractorField::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PeterDeJongAttractorField::a, "Real", "a", { { "default", "-176.226" } });
    c.variable (&PeterDeJongAttractorField::b, "Real", "b", { { "default", "31.8262" } });
    // Inside this function a bare c is the declaration context, which hides the member of that
    // name, so the member is reached through its qualified pointer.
    c.variable (&PeterDeJongAttractorField::c, "Real", "c", { { "default", "-52.6683" } });
    c.variable (&PeterDeJongAttractorField::d, "Real", "d", { { "default", "97.3712" } });
    c.variable (&PeterDeJongAttractorField::velocityStrength, "Real", "velocityStrength");
    c.variable (&PeterDeJongAttractorField::forceStrength, "Real", "forceStrength", { { "default", "3.79" } });
}

PeterDeJongAttractorField::PeterDeJongAttractorField()
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
