// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Light/ShadowParameters.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <algorithm>

namespace vimor
{
// Declares the shadow settings with their defaults and keeps the depth map from getting too small.
// getDepthMapSize raises the sides on reading, and load writes the raised size back into
// resolution.
void ShadowParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ShadowParameters::resolution, "InheritableImageResolution", "resolution",
                { { "default", "{width=1024, height=1024, preset=\"custom\"}" }, { "minimum", "{width=8, height=8}" }, { "advanced", "True" } });
    // From here down the declared defaults repeat the member initialisers in the class, so change
    // both together.
    c.variable (&ShadowParameters::intensity, "Percentage", "intensity", { { "default", "0.8" } });
    c.variable (&ShadowParameters::bias, "PositiveReal", "bias", { { "default", "0.1" } });
    c.variable (&ShadowParameters::falloffExponent, "Real", "falloffExponent", { { "default", "10.0" }, { "advanced", "True" } });
    c.variable (&ShadowParameters::falloffDistance, "Real", "falloffDistance", { { "default", "1000.0" }, { "advanced", "True" } });
    c.variable (&ShadowParameters::softRadius, "PositiveReal", "softRadius", { { "default", "1.0" }, { "advanced", "True" } });
    c.variable (&ShadowParameters::softNumSamples, "StrictlyPositiveInteger", "softNumSamples", { { "default", "10" }, { "advanced", "True" } });
}

ShadowParameters::ShadowParameters()
{
    qel::parentDeclaredMembers (*this);
}

bool ShadowParameters::load (qel::ObjectImporter& importer)
{
    const bool loaded = Object::load (importer);
    // Needs the loaded size, so it follows the base load: 4 × 600 is stored as 8 × 600, while 1024
    // × 1024 is left untouched. It runs even when the base load returned false.
    if (const auto clamped = getDepthMapSize(); clamped != resolution.getSize())
        resolution.setSize (clamped, true);
    return loaded;
}

glm::ivec2 ShadowParameters::getDepthMapSize() const noexcept
{
    const auto size = resolution.getSize();
    // Each side is raised on its own, so the shape can change: 2 × 100 gives 8 × 100.
    return { std::max (size.x, minimumSide), std::max (size.y, minimumSide) };
}

} // namespace vimor
