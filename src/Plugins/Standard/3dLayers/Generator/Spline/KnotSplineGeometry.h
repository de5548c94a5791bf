// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/ParametricGeometry.h"
#include "Libraries/VimorSDK/Type/Interval.h"

#include <glm/vec3.hpp>

namespace vimor
{
/** The closed curves a knot spline draws: "knot1" to "knot9", without labels. */
class KnotType : public qel::Enumeration
{
    QEL_OBJECT (KnotType, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        knot1,
        knot2,
        knot3,
        knot4,
        knot5,
        knot6,
        knot7,
        knot8,
        knot9
    };
    /** knot1. */
    KnotType() noexcept : Enumeration (staticMetaClass, knot1) {}
    /** Adds the nine values in order. */
    static void addValues (qel::EnumerationClass& cls);
};

/**
    One of nine closed knots, sampled at precision + 1 parameters t = i 2 pi / precision (the last
    repeating the first), with unit tangents from central differences and the shortest-arc frame
    of each tangent (coinciding neighbours take the frame of (0, 0, 1)). The strip "Knot" and the
    dots "Knot Dots" cover the part of the loop that slice selects, moved by offset (both as
    fractions of the vertex count, wrapping around); the strip is closed when it covers the whole
    loop. A slice ending before it starts gives an empty strip and no dots.

    @code
    knot.knotType.setValue (KnotType::knot3);
    knot.slice.setBeginEnd (0.0, 0.5);   // half of the loop, open
    @endcode
*/
class KnotSplineGeometry : public ParametricGeometry
{
    /** Declares precision, slice, offset and knotType. */
    VIMOR_OBJECT_DECLARING_VARIABLES (KnotSplineGeometry, ParametricGeometry);
    /** knot1 in 200 steps, the whole loop. */
    KnotSplineGeometry();
    /** Destroys the members before the geometry. */
    ~KnotSplineGeometry() override;

    /** Regenerates on a change of precision, knotType, slice or offset. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The point of knot type at parameter t, evaluated in double; the origin for a value
        outside knot1 .. knot9. */
    static glm::vec3 computeKnotPoint (std::int64_t type, double t);

    /** The number of steps around the loop. */
    qel::StrictlyPositiveInteger precision;
    /** The part of the loop drawn, as fractions. */
    Interval slice;
    /** Moves the slice along the loop, as a fraction. */
    qel::Percentage offset;
    /** The curve. */
    KnotType knotType;

protected:
    void generateVertices() override;
    void generatePrimitives() override;
};

} // namespace vimor
