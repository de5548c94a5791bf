// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"

namespace vimor
{
/** How a parametric function folds its input into [0, 1]: clamped, repeated with period 1, or
    mirrored (a triangle wave of period 2). */
class FunctionWrapMode : public qel::Enumeration
{
    QEL_OBJECT (FunctionWrapMode, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        clamp,
        repeat,
        mirroredRepeat
    };
    /** Adds "clamp", "repeat" and "mirroredRepeat", without labels. */
    static void addValues (qel::EnumerationClass& cls);
    /** Repeat. */
    FunctionWrapMode() noexcept : Enumeration (staticMetaClass, repeat) {}
    /** The mode held. */
    Value get() const noexcept { return (Value) getValue(); }

    /** u folded into [0, 1] by the mode. */
    static double apply (int mode, double u) noexcept;
};

} // namespace vimor
