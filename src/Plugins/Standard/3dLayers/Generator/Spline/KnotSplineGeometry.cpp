// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Spline/KnotSplineGeometry.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshConventions.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/SplineOutput.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace vimor
{
namespace
{
// Samples one of nine closed curves around its loop and draws a movable slice of it as a strip and
// dots. generateVertices evaluates computeKnotPoint at evenly spaced parameters and takes each
// tangent from the two neighbouring samples. generatePrimitives never looks at the curve: it turns
// slice and offset into positions along the loop with truncateToIndex and wraps them onto the
// vertices. It takes the loop's size from the vertex count, so the vertices must be generated
// first.
constexpr double knotPi = 3.141592653589793;

/** The truncation of value as a 64-bit position along the loop; false when it is not finite or
    too far for the difference of two positions to be counted. */
bool truncateToIndex (double value, std::int64_t& index)
{
    // Two positions below 4.0e18 in magnitude differ by less than 8.0e18, which still fits a
    // signed 64-bit integer (about 9.2e18).
    if (! std::isfinite (value) || std::abs (value) >= 4.0e18)
        return false;
    // The cast drops the fraction towards zero: 2.7 gives 2 and -2.7 gives -2.
    index = (std::int64_t) value;
    return true;
}
} // namespace

void KnotType::addValues (qel::EnumerationClass& cls)
{
    static const char* const names[] = { "knot1", "knot2", "knot3", "knot4", "knot5", "knot6", "knot7", "knot8", "knot9" };
    // The index doubles as the stored value, so the names must stay in the order of the
    // enumerators.
    for (int i = 0; i < 9; ++i)
        cls.addValue (names[i], i);
}

void KnotSplineGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&KnotSplineGeometry::precision, "StrictlyPositiveInteger", "precision", { { "default", "200" }, { "minimum", "1" } });
    c.variable (&KnotSplineGeometry::slice, "Interval(Percentage)", "slice", { { "default", "{center = 0.5, size = 1.0, begin = 0.0, end = 1.0}" } });
    c.variable (&KnotSplineGeometry::offset, "Percentage", "offset");
    c.variable (&KnotSplineGeometry::knotType, "KnotType", "knotType");
}

KnotSplineGeometry::KnotSplineGeometry() : ParametricGeometry (staticMetaClass), precision (200)
{
    qel::parentDeclaredMembers (*this);
    slice.setClass (qel::findClassByName ("Interval(Percentage)"));
    slice.reset();
}

KnotSplineGeometry::~KnotSplineGeometry() = default;

void KnotSplineGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    ParametricGeometry::childChanged (child, origin);
    if (child == &precision || child == &knotType || child == &slice || child == &offset)
        invalidate();
}

glm::vec3 KnotSplineGeometry::computeKnotPoint (std::int64_t type, double t)
{
    using std::cos, std::sin;
    double x = 0.0, y = 0.0, z = 0.0;
    switch (type)
    {
        case KnotType::knot1:
            x = (10.0 * (cos (t) + cos (3.0 * t)) + cos (2.0 * t) + cos (4.0 * t)) / 20.0;
            y = (6.0 * sin (t) + 10.0 * sin (3.0 * t)) / 20.0;
            // sin (5t / 2) repeats only after 4 pi, so z is not periodic over one loop. Both
            // factors of that product are 0 at t = 0 and at t = 2 pi, so the two ends still meet.
            z = (4.0 * sin (3.0 * t) * sin (5.0 * t / 2.0) + 4.0 * sin (4.0 * t) - 2.0 * sin (6.0 * t)) / 20.0;
            break;
        case KnotType::knot2:
            x = (2.0 * cos (3.0 * t) + (4.0 / 3.0) * cos (t + knotPi)) / 3.0;
            y = (2.0 * sin (3.0 * t) + (4.0 / 3.0) * sin (t)) / 3.0;
            z = (sin (2.0 * t) / 2.0 + sin (4.0 * t)) / 3.0;
            break;
        case KnotType::knot3:
        {
            const double s = sin (10.0 * t), c = cos (10.0 * t);
            x = c * (1.0 + c / 2.0);
            y = s * (1.0 + c / 2.0);
            z = s / 2.0;
            break;
        }
        case KnotType::knot4:
        {
            // Spherical form: r is the signed distance before halving, phi the elevation from the
            // XY plane and t the angle around Z. At t = 0, r is 0.8 and phi is 0, giving (0.4, 0,
            // 0); a negative r puts the point on the opposite side of the origin.
            const double r = 0.8 + 1.6 * sin (3.0 * t), phi = 0.6 * knotPi * sin (6.0 * t);
            x = r * cos (phi) * cos (t) / 2.0;
            y = r * cos (phi) * sin (t) / 2.0;
            z = r * sin (phi) / 2.0;
            break;
        }
        case KnotType::knot5:
        {
            // The same form as knot4, but the angle around Z is 2t, so the curve goes round twice.
            // At t = 0 the point is (0.72, 0, 0).
            const double r = 0.72 * sin (3.0 * t + knotPi / 2.0), phi = 0.2 * knotPi * sin (3.0 * t);
            x = r * cos (phi) * cos (2.0 * t);
            y = r * cos (phi) * sin (2.0 * t);
            z = r * sin (phi);
            break;
        }
        case KnotType::knot6:
            x = -0.22 * cos (t) - 1.28 * sin (t) - 0.44 * cos (3.0 * t) - 0.78 * sin (3.0 * t);
            y = -0.1 * cos (2.0 * t) - 0.27 * sin (2.0 * t) + 0.38 * cos (4.0 * t) + 0.46 * sin (4.0 * t);
            z = 0.7 * cos (3.0 * t) - 0.4 * sin (3.0 * t);
            break;
        case KnotType::knot7:
            x = 0.41 * cos (t) - 0.18 * sin (t) - 0.83 * cos (2.0 * t) - 0.83 * sin (2.0 * t) - 0.11 * cos (3.0 * t) + 0.27 * sin (3.0 * t);
            y = 0.36 * cos (t) + 0.27 * sin (t) - 1.13 * cos (2.0 * t) + 0.3 * sin (2.0 * t) + 0.11 * cos (3.0 * t) - 0.27 * sin (3.0 * t);
            z = 0.45 * sin (t) - 0.3 * cos (2.0 * t) + 1.13 * sin (2.0 * t) - 0.11 * cos (3.0 * t) + 0.27 * sin (3.0 * t);
            break;
        case KnotType::knot8:
            x = cos (t) + cos (3.0 * t) + 0.1 * cos (2.0 * t) + 0.1 * cos (4.0 * t);
            y = 0.6 * sin (t) + sin (3.0 * t);
            z = 0.4 * sin (3.0 * t) * sin (5.0 * t / 2.0) + 0.4 * sin (4.0 * t) - 0.2 * sin (6.0 * t);
            break;
        case KnotType::knot9:
        {
            // The curve lies on a torus of ring radius 1 and tube radius 0.5, going 7 times around
            // Z and twice around the tube. At t = 0 it starts on the inner rim, at (0.5, 0, 0).
            const double r = 2.0 - cos (2.0 * t);
            x = r * cos (7.0 * t) / 2.0;
            y = r * sin (7.0 * t) / 2.0;
            z = -sin (2.0 * t) / 2.0;
            break;
        }
        default:
            break;
    }
    return { (float) x, (float) y, (float) z };
}

void KnotSplineGeometry::generateVertices()
{
    // At least one step, so the divisions by n below are never by zero.
    const auto n = atLeast (precision.getValue(), 1);
    const auto count = n + 1;
    if (! isWithinMeshVertexBound ((double) count))
        return;
    const auto type = knotType.getValue();
    const float step = 6.2831855f / (float) n;
    auto point = [type, step] (std::int64_t i) { return computeKnotPoint (type, (double) ((float) i * step)); };

    reserveSplineVertices (*this, (std::uint32_t) count);
    const auto range = appendVerticesWithTangents ((std::uint32_t) count);
    if (range.positions == nullptr)
        return;
    // A sliding window of three samples evaluates each point once: 200 steps take 203 evaluations.
    // It starts one step before the loop and ends one step after it, so the first and last
    // vertices get central differences too.
    auto previous = point (-1), current = point (0);
    for (std::int64_t i = 0; i <= n; ++i)
    {
        const auto next = point (i + 1);
        writeSpaceCurveVertex (range, i, current, next - previous, (float) i / (float) n);
        previous = current;
        current = next;
    }
}

void KnotSplineGeometry::generatePrimitives()
{
    const std::uint64_t count = getNumVertices();
    std::int64_t start = 0, end = 0;
    const double o = offset.getValue();
    // The fractions scale the vertex count, which includes the closing vertex. With 201 vertices,
    // a slice from 0 to 0.5 gives positions 0 and 100, so vertices 0 to 99 are drawn. With no
    // vertices nothing is valid, the length is 0 and the modulo by count below is never reached.
    const bool valid = count > 0 && truncateToIndex ((o + slice.getBegin()) * (double) count, start) && truncateToIndex ((o + slice.getEnd()) * (double) count, end);
    // A slice ending before it starts draws nothing: the count is never taken by unsigned
    // subtraction. Neither does one of more indices than the vertex bound.
    const std::uint64_t length = valid && end > start ? (std::uint64_t) (end - start) : 0;
    const auto indices = length <= maxMeshVertices ? length : 0;
    // Position i on the loop is the vertex (i mod 2^32) mod count; a position before 0 (a
    // negative offset) wraps back from the end of the loop. Added as runs of consecutive indices.
    auto addLoopIndices = [this, count, start] (std::uint64_t n) {
        // With 201 vertices and a start of 180, a whole loop is added as two runs, 180 to 200 and
        // then 0 to 179.
        std::int64_t i = start;
        for (std::uint64_t left = n; left > 0;)
        {
            std::uint64_t first = 0, run = 0;
            if (i < 0)
            {
                // The remainder of a negative number is not positive, so count is added, and the
                // second modulo turns count itself back into 0. With 201 vertices, position -3
                // becomes 198 and -201 becomes 0. The run ends at position 0 at the latest, where
                // the other branch takes over.
                first = (std::uint64_t) (((i % (std::int64_t) count) + (std::int64_t) count) % (std::int64_t) count);
                run = std::min ({ left, count - first, (std::uint64_t) -i });
            }
            else
            {
                const std::uint64_t low = (std::uint64_t) i & 0xffffffffu;
                first = low % count;
                // The run also stops where the low 32 bits start again from 0, because the vertex
                // after that point need not be the next one.
                run = std::min ({ left, count - first, (std::uint64_t (1) << 32) - low });
            }
            addIndexSequence ((std::uint32_t) first, (std::uint32_t) run, 1);
            i += (std::int64_t) run;
            left -= run;
        }
    };

    beginLineStrip ("Knot", (std::uint32_t) indices);
    addLoopIndices (indices);
    // Only a slice of exactly one loop is closed; a shorter one, or a longer one that repeats
    // vertices, stays open.
    if (indices == count)
        endClosedLineStrip();
    else
        endLineStrip();

    // One dot fewer than strip indices: an unshifted whole loop of 201 gives 200 dots and skips
    // the vertex that repeats the first. The test keeps the unsigned subtraction from wrapping at
    // 0.
    const std::uint64_t dots = indices > 0 ? indices - 1 : 0;
    addPrimitive ("Knot Dots", graphics::PrimitiveType::points, (std::uint32_t) dots);
    addLoopIndices (dots);
    endLineStrip();
}

} // namespace vimor
