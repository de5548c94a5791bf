// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Two end points, in space or on a canvas.
#pragma once

#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/Position3d.h"

namespace vimor
{
/**
    A segment in space from begin to end, in metres. Converts into a Matrix3d whose row x is begin,
    row y is end and row z is 0.
*/
class Segment3d : public qel::Object
{
    QEL_OBJECT (Segment3d, qel::Object)

public:
    /** Declares friendlyName. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares begin and end. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Both ends at the origin. */
    Segment3d();

    /** True for a target inheriting Matrix3d, else the object rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** Into a Matrix3d: all zeros, then row x := begin and row y := end; else the object rule. */
    void convertTo (qel::Object& target) const override;

    /** The first end. */
    Position3d begin;
    /** The second end. */
    Position3d end;
};

/**
    A segment on a canvas: two canvas positions (fractions of the canvas). Converts into a Matrix3d
    with rows (begin.x, begin.y, 0), (end.x, end.y, 0) and 0, from the stored fractions.
*/
class Segment2d : public qel::Object
{
    QEL_OBJECT (Segment2d, qel::Object)

public:
    /** Declares friendlyName. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares begin and end. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Both ends at (0, 0). */
    Segment2d();

    /** True for a target inheriting Matrix3d, else the object rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** Into a Matrix3d as described above (a pending unit conversion is not run); else the object rule. */
    void convertTo (qel::Object& target) const override;

    /** The first end. */
    Canvas2dPosition begin;
    /** The second end. */
    Canvas2dPosition end;
};

} // namespace vimor
