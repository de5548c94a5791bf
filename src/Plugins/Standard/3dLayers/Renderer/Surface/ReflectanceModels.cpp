// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Surface/ReflectanceModels.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Declares the properties of the reflectance models with their defaults, and has the constructors
// parent the declared members. Each derived model adds its own properties to the map declared
// here.
void ReflectanceModel::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReflectanceModel::map, "WeakPointer(DirectionalMap)", "map", { { "internal", "True" } });
}

ReflectanceModel::ReflectanceModel()
{
    qel::parentDeclaredMembers (*this);
}

void PureRefractionReflectanceModel::declareVariables (qel::DeclarationContext& c)
{
    // A ratio of 1 leaves a refracted ray unbent.
    c.variable (&PureRefractionReflectanceModel::etaRatio, "PositiveReal", "etaRatio", { { "default", "1.0" }, { "oftenAnimated", "True" } });
}

PureRefractionReflectanceModel::PureRefractionReflectanceModel()
{
    qel::parentDeclaredMembers (*this);
}

void FresnelReflectanceModel::declareVariables (qel::DeclarationContext& c)
{
    // In Schlick's usual formula a ratio of 0.5 gives a head-on reflection of (0.5 / 1.5) squared,
    // about 0.11.
    c.variable (&FresnelReflectanceModel::ratio, "Percentage", "ratio", { { "default", "0.5" }, { "oftenAnimated", "True" } });
    c.variable (&FresnelReflectanceModel::exponent, "PositiveReal", "exponent", { { "default", "5.0" }, { "oftenAnimated", "True" } });
}

FresnelReflectanceModel::FresnelReflectanceModel()
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
