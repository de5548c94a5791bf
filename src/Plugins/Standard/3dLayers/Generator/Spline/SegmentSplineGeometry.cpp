// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Spline/SegmentSplineGeometry.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshConventions.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/SplineOutput.h"

namespace vimor
{
// Samples a straight segment at evenly spaced points and emits them as an open line strip and as
// dots. A change of either variable invalidates the geometry; generateVertices then fills the
// vertex buffers, and generatePrimitives indexes whatever number of vertices it finds there.
// Position varies linearly along the segment, while normal, tangent and bitangent are the same at
// each vertex.
void SegmentSplineGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SegmentSplineGeometry::segment, "Segment3d", "segment", { { "default", "{begin={x=0.0, y=0.0, z=0.0}, end={x=1.0, y=0.0, z=0.0}}" } });
    c.variable (&SegmentSplineGeometry::precision, "StrictlyPositiveInteger", "precision", { { "default", "1" } });
}

SegmentSplineGeometry::SegmentSplineGeometry() : ParametricGeometry (staticMetaClass), precision (1)
{
    qel::parentDeclaredMembers (*this);
    // Repeats the end point of the declared default, as precision (1) does for its own.
    segment.end.setValue (1.0, 0.0, 0.0, false);
}

SegmentSplineGeometry::~SegmentSplineGeometry() = default;

void SegmentSplineGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    ParametricGeometry::childChanged (child, origin);
    if (child == &segment || child == &precision)
        invalidate();
}

void SegmentSplineGeometry::generateVertices()
{
    // At least one step, since n divides below.
    const auto n = atLeast (precision.getValue(), 1);
    // Tested in double before the count is narrowed to 32 bits; too large a precision leaves the
    // geometry without new vertices.
    if (! isWithinMeshVertexBound ((double) n + 1.0))
        return;
    const glm::vec3 p0 (readVector (segment.begin)), p1 (readVector (segment.end));
    const auto d = p1 - p0;
    const auto frame = computeTangentFrame (d);
    reserveSplineVertices (*this, (std::uint32_t) (n + 1));
    const auto range = appendVerticesWithTangents ((std::uint32_t) (n + 1));
    if (range.positions == nullptr)
        return;
    // Both ends are included: n = 4 gives five vertices with u = 0, 0.25, 0.5, 0.75 and 1.
    for (std::int64_t i = 0; i <= n; ++i)
    {
        const float u = (float) i / (float) n;
        range.positions[i] = p0 + d * u;
        range.normals[i] = frame.normal;
        range.texCoords[i] = { u, u };
        // The tangent is the whole segment vector, not a unit vector, so its length is the
        // segment's length.
        range.tangents[i] = d;
        range.bitangents[i] = frame.bitangent;
    }
}

void SegmentSplineGeometry::generatePrimitives()
{
    // Read from the buffer rather than from precision, so it agrees with generateVertices even
    // when that returned early.
    const auto count = getNumVertices();
    addSplineStrip (*this, "Segment", count, false);
    addSplineDots (*this, "Segment Dots", count);
}

} // namespace vimor
