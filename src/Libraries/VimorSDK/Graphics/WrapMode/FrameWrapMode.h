// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"

namespace vimor
{
/**
    What a texture lookup returns where its coordinate leaves the unit square. Values below 3 are
    constant colours, 3 and above remap the coordinate; shaders receive the integer values.

    @code
    vimor::FrameWrapMode mode (vimor::FrameWrapMode::mirroredRepeat);
    if (mode.isConstantColor()) ...
    @endcode
*/
class FrameWrapMode : public qel::Enumeration
{
    QEL_OBJECT (FrameWrapMode, qel::Enumeration)

public:
    /** The values, as shaders see them. */
    enum Value
    {
        transparent = 0,
        black = 1,
        white = 2,
        repeat = 3,
        mirroredRepeat = 4,
        edge = 5,
        blurredEdge = 6
    };

    /** "transparent". */
    FrameWrapMode() noexcept : FrameWrapMode (transparent) {}
    /** The value. */
    explicit FrameWrapMode (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** Whether the mode returns a constant colour (value below 3). */
    bool isConstantColor() const noexcept { return getValue() < 3; }
    /** Adds the seven values, in order. */
    static void addValues (qel::EnumerationClass& cls);
};

} // namespace vimor
