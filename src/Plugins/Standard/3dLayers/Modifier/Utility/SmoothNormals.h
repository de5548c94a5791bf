// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Smooth normals rebuilt on the GPU for animated meshes: a geometry stage accumulates each
// triangle's area-weighted normal, tangent and bitangent into three texels per shared position of
// a float target; a vertex modifier then reads them back per vertex.
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Graphics/Buffer/Sampler.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifier.h"

namespace vimor
{
/**
    Triangles in, nine points out: the triangle's unnormalised normal at texels 3k of its three
    positions k, then its tangent at 3k + 1, then its bitangent at 3k + 2, each with alpha 1, at
    the texel centres of an outputResolution target (texel j at column j mod width, line
    j div width). A triangle whose texture coordinates are degenerate adds no tangent nor
    bitangent. The consumer draws with additive blending into a float target.
*/
class RecomputeNormalsGeometryShader : public graphics::GeometryShader
{
    /** Declares outputResolution and geometry. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RecomputeNormalsGeometryShader, graphics::GeometryShader);
    /** A 0 by 0 target, no geometry. */
    RecomputeNormalsGeometryShader();
    /** Lets go of the geometry. */
    ~RecomputeNormalsGeometryShader() override;

    /** The accumulation target's size. */
    qel::PixelSize outputResolution;
    /** The mesh whose vertex-to-position index gives each vertex's position number. */
    qel::WeakPointer<Geometry> geometry;
};

/** Sets each vertex's normal (normalised), tangent and bitangent (as read) from the three texels
    of its position number in normals, accumulated by RecomputeNormalsGeometryShader. */
class ApplyNormalsVertexModifier : public VertexModifier
{
    /** Declares geometry and normals. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ApplyNormalsVertexModifier, VertexModifier);
    /** No geometry, no texture. */
    ApplyNormalsVertexModifier();
    /** Lets go of the geometry and the texture. */
    ~ApplyNormalsVertexModifier() override;

    /** The mesh whose vertex-to-position index gives each vertex's position number. */
    qel::WeakPointer<Geometry> geometry;
    /** The accumulated texels. */
    qel::WeakPointer<graphics::Sampler2d> normals;
};

} // namespace vimor
