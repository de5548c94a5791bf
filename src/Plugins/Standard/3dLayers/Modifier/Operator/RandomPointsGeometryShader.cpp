// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Operator/RandomPointsGeometryShader.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Registers the sampler and seed that parameterise the scattering stage, parents them to the
// shader on construction and clears the sampler pointer on destruction. The sampler is held
// weakly, so its lifetime is managed elsewhere.
void RandomPointsGeometryShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RandomPointsGeometryShader::positions, "WeakPointer(PositionSampler)", "positions");
    c.variable (&RandomPointsGeometryShader::seed, "Seed", "seed");
}

RandomPointsGeometryShader::RandomPointsGeometryShader() : GeometryShader (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

RandomPointsGeometryShader::~RandomPointsGeometryShader()
{
    positions.set (nullptr, false);
}

} // namespace vimor
