// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <limits>

namespace qel
{
/** The largest finite double: stands for plus infinity in the real classes (written "+oo"). */
constexpr double largestReal = std::numeric_limits<double>::max();
/** The lowest finite double: an absent minimum. */
constexpr double lowestReal = std::numeric_limits<double>::lowest();
/** Plus infinity of the integer classes (written "+oo"). */
constexpr int plusInfiniteInteger = std::numeric_limits<std::int32_t>::max();
/** Minus infinity of the integer classes (written "-oo"). */
constexpr int minusInfiniteInteger = std::numeric_limits<std::int32_t>::min();

/** x·π/180. */
double degreesToRadians (double degrees) noexcept;
/** x·180/π. */
double radiansToDegrees (double radians) noexcept;
/** x·π/180 with π rounded to float. */
float degreesToRadians (float degrees) noexcept;
/** x·180/π with π rounded to float. */
float radiansToDegrees (float radians) noexcept;

/** True for a NaN. */
bool isNaNReal (double x) noexcept;
/** True for a NaN. */
bool isNaNReal (float x) noexcept;
/** True outside ± the largest finite double (IEEE infinities). */
bool isInfiniteReal (double x) noexcept;
/** True outside ± the largest finite float. */
bool isInfiniteReal (float x) noexcept;
/** Neither NaN nor infinite. */
bool isFiniteReal (double x) noexcept;
/** Neither NaN nor infinite. */
bool isFiniteReal (float x) noexcept;

/** The angle brought into (−π, π]. */
double wrapAngle (double radians) noexcept;

/** The value of an IEEE 754 binary16 bit pattern: infinities and NaNs kept (payload widened),
    subnormals normalised. */
float halfToFloat (std::uint16_t bits) noexcept;
/** halfToFloat, widened to double. */
double halfToDouble (std::uint16_t bits) noexcept;

/** The decimal text of value with '0' put in front until it has width characters; longer texts
    (and a negative number already that long) are left alone: toZeroPaddedText (7, 2) is "07". */
juce::String toZeroPaddedText (int value, int width);

/** Rounds half away from zero to a 32-bit integer, saturating at the 32-bit limits (NaN gives 0). */
int roundToInteger (double x) noexcept;

} // namespace qel
