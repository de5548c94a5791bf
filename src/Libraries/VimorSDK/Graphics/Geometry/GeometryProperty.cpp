// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryProperty.h"

#include <array>

namespace vimor
{
namespace
{
// A name's position is its enum value, and all three functions below depend on that. A new value
// needs its name at the same place and a larger array size.
constexpr std::array<const char*, 10> valueNames { "points", "lines", "linesAdjacency", "triangles", "volume",
                                                   "ages", "velocities", "texCoords", "collidable", "samplable" };
} // namespace

void GeometryProperty::addValues (qel::EnumerationClass& cls)
{
    for (size_t i = 0; i < valueNames.size(); ++i)
        cls.addValue (valueNames[i], (int) i);
}

juce::String GeometryProperty::getValueName (int value)
{
    // The range is tested while value is still signed, so a negative number cannot turn into a
    // huge array position.
    if (value < 0 || value >= (int) valueNames.size())
        return {};
    return valueNames[(size_t) value];
}

// The match is exact, including case, and value is left untouched when no name fits.
bool GeometryProperty::parseValueName (const juce::String& name, Value& value)
{
    for (size_t i = 0; i < valueNames.size(); ++i)
        if (name == valueNames[i])
        {
            value = (Value) i;
            return true;
        }
    return false;
}

} // namespace vimor
