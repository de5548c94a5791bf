// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"

#include <array>

namespace vimor
{
namespace
{
// Gives each blending mode its text identifier, used to register the enumeration's values and to
// look a name up by number. The table is indexed by value, so its order must follow
// BlendingMode::Value: entry 12 is linearDodge. A name left out would still compile, shifting the
// later names and leaving a null pointer at the end.
constexpr std::array<const char*, BlendingMode::numValues> blendingModeNames {
    "passThrough", "replace", "normal", "dissolve", "darken", "multiply", "colorBurn", "linearBurn",
    "darkerColor", "lighten", "screen", "colorDodge", "linearDodge", "lighterColor", "overlay", "softLight",
    "hardLight", "vividLight", "linearLight", "pinLight", "hardMix", "difference", "exclusion", "subtract",
    "divide", "hue", "saturation", "color", "luminosity", "alpha"
};
} // namespace

void BlendingMode::addValues (qel::EnumerationClass& cls)
{
    for (int i = 0; i < numValues; ++i)
    {
        // The one mode whose label is given explicitly; its identifier stays linearDodge.
        if (i == linearDodge)
            cls.addValueWithLabels ({ blendingModeNames[(size_t) i], i, { { "us-en", "Linear Dodge (Add)" } } });
        else
            cls.addValue (blendingModeNames[(size_t) i], i);
    }
}

juce::String BlendingMode::getValueName (int value)
{
    // Both ends are tested before the table is indexed: -1 and 30 give an empty string, 29 gives
    // "alpha".
    if (value < 0 || value >= numValues)
        return {};
    return blendingModeNames[(size_t) value];
}

} // namespace vimor
