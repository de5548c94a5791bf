// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cmath>

namespace vimor
{
/** π in double precision. */
constexpr double shapePi = 3.14159265358979323846;

/** v when it is finite, else 1, the end value of a shape: a power of a negative base, a square
    root of a negative number or a zero range gives a value, never NaN. */
inline double finiteShapeValue (double v) noexcept
{
    return std::isfinite (v) ? v : 1.0;
}
} // namespace vimor
