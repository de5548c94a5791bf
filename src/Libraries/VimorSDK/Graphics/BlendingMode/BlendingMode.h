// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"

namespace vimor
{
/**
    How the colour computed for a fragment is combined with what the target already holds. The
    values index the technique cache of the standard resources; passThrough has no technique.
*/
class BlendingMode : public qel::Enumeration
{
    QEL_OBJECT (BlendingMode, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        passThrough,
        replace,
        normal,
        dissolve,
        darken,
        multiply,
        colorBurn,
        linearBurn,
        darkerColor,
        lighten,
        screen,
        colorDodge,
        linearDodge,
        lighterColor,
        overlay,
        softLight,
        hardLight,
        vividLight,
        linearLight,
        pinLight,
        hardMix,
        difference,
        exclusion,
        subtract,
        divide,
        hue,
        saturation,
        color,
        luminosity,
        alpha
    };
    /** The number of values. */
    static constexpr int numValues = 30;

    /** passThrough. */
    BlendingMode() noexcept : BlendingMode (passThrough) {}
    /** The value. */
    explicit BlendingMode (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** Adds the values, with the label "Linear Dodge (Add)" of linearDodge. */
    static void addValues (qel::EnumerationClass& cls);
    /** The value's identifier ("linearDodge"), or an empty string for a value out of range. */
    static juce::String getValueName (int value);
};

} // namespace vimor
