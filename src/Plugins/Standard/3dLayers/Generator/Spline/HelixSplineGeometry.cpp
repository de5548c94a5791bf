// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Spline/HelixSplineGeometry.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshConventions.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/SplineOutput.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace vimor
{
// Builds a spiral around the Y axis that climbs from -1 to 1 while its radius changes linearly. A
// change to any of the four declared values invalidates the geometry. generateVertices samples the
// curve and derives each frame from neighbouring points; generatePrimitives then sizes an open
// strip and the dots from the vertex count. Angles are in radians, so the default span of 10 pi
// makes five turns.
void HelixSplineGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&HelixSplineGeometry::precision, "StrictlyPositiveInteger", "precision", { { "default", "1000" } });
    c.variable (&HelixSplineGeometry::radius, "Interval(Meters)", "radius", { { "default", "{begin=0.0, end=2.0, center=1.0, size=2.0}" } });
    c.variable (&HelixSplineGeometry::angleBegin, "Angle", "angleBegin");
    c.variable (&HelixSplineGeometry::angleEnd, "Angle", "angleEnd", { { "default", "31.415926535897932384626433832795" } });
}

HelixSplineGeometry::HelixSplineGeometry() : ParametricGeometry (staticMetaClass), precision (1000), angleEnd (31.415926535897932)
{
    qel::parentDeclaredMembers (*this);
    radius.setClass (qel::findClassByName ("Interval(Meters)"));
    radius.setBeginEnd (0.0, 2.0);
}

HelixSplineGeometry::~HelixSplineGeometry() = default;

void HelixSplineGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    ParametricGeometry::childChanged (child, origin);
    if (child != &precision && child != &angleBegin && child != &angleEnd && child != &radius)
        return;
    // Rewrites the stored value, so a precision of 0 is then read back as 1. generateVertices
    // clamps for itself as well and does not depend on this.
    if (precision.getValue() < 1)
        precision.setValue (1, true);
    invalidate();
}

void HelixSplineGeometry::generateVertices()
{
    const auto n = atLeast (precision.getValue(), 1);
    const auto count = n + 1;
    if (! isWithinMeshVertexBound ((double) count))
        return;
    const float a0 = (float) angleBegin.getValue(), span = (float) angleEnd.getValue() - a0;
    const float rb = (float) radius.getBegin(), re = (float) radius.getEnd();
    // One length shared by all tangents, set by the radii and not by the angles. Radii 0 and 2
    // give sqrt (pi * pi + 4), about 3.72.
    const float magnitude = (float) std::sqrt (std::pow (3.141592653589793 * ((double) rb + (double) re) / 2.0, 2.0) + 4.0);
    auto theta = [&] (std::int64_t k) { return a0 + (float) k * span / (float) n; };
    auto point = [&] (std::int64_t k) {
        // The radius starts at the interval's end and moves toward its beginning, dividing by
        // count and not n. For radii 0 to 2 and n = 4 the vertices get 2, 1.6, 1.2, 0.8 and 0.4; 0
        // falls on the extra point k = 5. The point before the start keeps the end radius, so it
        // never goes outside the interval.
        const float r = k >= 0 ? re + (rb - re) * (float) k / (float) count : re;
        const float angle = theta (k);
        return glm::vec3 (r * std::cos (angle), 2.0f * (float) k / (float) n - 1.0f, r * std::sin (angle));
    };

    reserveSplineVertices (*this, (std::uint32_t) count);
    const auto range = appendVerticesWithTangents ((std::uint32_t) count);
    if (range.positions == nullptr)
        return;
    // Points -1 and n + 1 are computed only as neighbours, so the first and last vertices get
    // central differences too; neither is stored.
    auto previous = point (-1), current = point (0);
    for (std::int64_t k = 0; k <= n; ++k)
    {
        const auto next = point (k + 1);
        const auto chord = next - previous;
        const float chordLength = glm::length (chord);
        // Only the chord's direction is kept, rescaled to the shared length; a zero chord gives a
        // zero tangent instead of a division by zero.
        const auto tangent = chordLength > 0.0f ? chord * (magnitude / chordLength) : glm::vec3 (0.0f);
        const float angle = theta (k);
        // Points straight out from the axis and depends on the angle alone, so it stays a unit
        // vector even where the radius is 0.
        const glm::vec3 bitangent (std::cos (angle), 0.0f, std::sin (angle));
        const auto side = glm::cross (tangent, bitangent);
        const float sideLength = glm::length (side);
        // Stops short of 1: with n = 4 the values are 0, 0.2, 0.4, 0.6 and 0.8.
        const float u = (float) k / (float) count;
        range.positions[k] = current;
        // A changing radius tilts the tangent toward the axis, so the cross product's length
        // varies and has to be divided out.
        range.normals[k] = sideLength > 0.0f ? side / sideLength : glm::vec3 (0.0f);
        range.texCoords[k] = { u, u };
        range.tangents[k] = tangent;
        range.bitangents[k] = bitangent;
        previous = current;
        current = next;
    }
}

void HelixSplineGeometry::generatePrimitives()
{
    const auto count = getNumVertices();
    // The strip stays open, and since no vertex repeats, each one gets a dot: 1001 at the default
    // precision.
    addSplineStrip (*this, "Helix", count, false);
    addSplineDots (*this, "Helix points", count);
}

} // namespace vimor
