// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/Size2d.h"

#include <glm/mat3x3.hpp>

namespace vimor
{
/**
    A rotated ellipse on a canvas: a centre in canvas fractions, a size in pixels (the full axes)
    and a rotation. It reads as the homogeneous 2D matrix that maps the unit circle onto it, in
    canvas fractions. Ellipses saved before the size was in pixels (state version 0, a half-size
    relative to the canvas) load in the current form with the same look.

    @code
    glm::mat3 m = ellipse.getMatrix();   // unit circle → ellipse, on the ellipse's canvas
    @endcode
*/
class Ellipse : public qel::Object
{
    QEL_OBJECT (Ellipse, qel::Object)

public:
    /** Declares center, size and rotation. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Centre (0, 0), size 1000 × 1000 linked, rotation 0. */
    Ellipse();

    /** Columns (a cos t / W, a sin t / H, 0), (e sin t / W, −e cos t / H, 0), (cx, cy, 1), with half
        axes a and e in pixels, rotation t and the canvas resolution W × H; on a canvas without
        resolution the half axes count as 0 (the ellipse shrinks to its centre). */
    glm::mat3 getMatrix() const;

    /** True for a target of exactly the class Matrix3d, else the object rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** A version 0 state first sets the size to the canvas resolution, unlinked. */
    bool load (qel::ObjectImporter& importer) override;
    /** In a version 0 state, "size" is the relative half-size: read as a canvas size and
        converted to pixels. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** Into a Matrix3d (exactly that class): getMatrix; else the object rule. */
    void convertTo (qel::Object& target) const override;

    /** The centre. */
    Canvas2dPosition center;
    /** The full axes in pixels (class Size2d(PositivePixels)). */
    Size2d size;
    /** The rotation. */
    qel::Angle rotation;

private:
    std::int64_t loadingVersion = -1;
};

} // namespace vimor
