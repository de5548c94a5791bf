// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Seed.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"

namespace vimor
{
/**
    The geometry stage that scatters points with a position sampler: each input point (a particle
    record, whose seed is one random value per point) draws one sample with the random value of its
    seed + seed + 51 and emits it as one captured point record (position, texture coordinates,
    colour, normal, tangent, bitangent); a point whose sample fails emits nothing.
*/
class RandomPointsGeometryShader : public graphics::GeometryShader
{
    /** Declares positions and seed. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RandomPointsGeometryShader, graphics::GeometryShader);
    /** No sampler, seed 0. */
    RandomPointsGeometryShader();
    /** Forgets the sampler. */
    ~RandomPointsGeometryShader() override;

    /** The sampler every point is drawn from. */
    qel::ObjectWeakPointer positions;
    /** Shifts every point's draw. */
    qel::Seed seed;
};

} // namespace vimor
