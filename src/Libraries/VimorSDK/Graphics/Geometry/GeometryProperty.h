// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"

namespace vimor
{
/**
    The kinds of data a geometry can provide. The first four values double as the drawing selector
    of a geometry: points 0, lines 1, linesAdjacency 2, triangles 3.

    @code
    if (geometry.hasProperty (vimor::GeometryProperty::texCoords))
        ...
    @endcode
*/
class GeometryProperty : public qel::Enumeration
{
    QEL_OBJECT (GeometryProperty, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        points,
        lines,
        linesAdjacency,
        triangles,
        volume,
        ages,
        velocities,
        texCoords,
        collidable,
        samplable
    };

    /** points. */
    GeometryProperty() noexcept : GeometryProperty (points) {}
    /** The value. */
    explicit GeometryProperty (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** Adds the values, without labels. */
    static void addValues (qel::EnumerationClass& cls);

    /** The value's name ("texCoords"), or an empty string for a value out of range. */
    static juce::String getValueName (int value);
    /** The value named name; false when no value has that name. */
    static bool parseValueName (const juce::String& name, Value& value);
};

} // namespace vimor
