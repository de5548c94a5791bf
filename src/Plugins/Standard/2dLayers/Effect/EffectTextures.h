// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Matrix3d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/ParametricGeometry.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Layer/2d/BorderParameters.h"

namespace vimor
{
/**
    The band of a border around a layer: eight vertices (the outer corners, then the inner ones)
    and one triangle strip per side whose thickness is not 0. targetMatrix maps the unit square
    onto the layer as drawn; the sides are added in that target space, centering moving the band
    from wholly inside (−1) through straddling the edge (0) to wholly outside (1).
*/
class BorderEdgesGeometry : public ParametricGeometry
{
    /** Declares thickness, centering and targetMatrix. */
    VIMOR_OBJECT_DECLARING_VARIABLES (BorderEdgesGeometry, ParametricGeometry);

    /** One pixel-wide sides, centred on the edge, identity matrix. */
    BorderEdgesGeometry();

    /** A change of thickness, centering or targetMatrix regenerates the arrays. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The vertex positions in order O0..O3, I0..I3 for matrix m (see the class comment). */
    static std::array<glm::vec2, 8> computeCorners (const glm::mat3& m, float top, float bottom, float left, float right, float centering);

    /** The four sides. */
    BorderParameters thickness;
    /** −1 inside, 0 straddling, 1 outside. */
    qel::SignedPercentage centering;
    /** The unit square onto the layer. */
    graphics::Matrix3d targetMatrix;

protected:
    void generateVertices() override;
    void generatePrimitives() override;
};

/** A colour full at a layer's edges, fading towards its inside and, beyond the edges, towards the
    outside of the grown quad it is drawn on. */
class SoftEdgesTexture : public Texture
{
    /** Declares innerSoft, outerSoft, softDithering and color. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SoftEdgesTexture, Texture);

    /** No soft sides, black. */
    SoftEdgesTexture();

    /** Fade inside the layer, per side, in units of the layer's size. */
    FeatherParameters innerSoft;
    /** Fade outside the layer, per side. */
    FeatherParameters outerSoft;
    /** Noise added before feathering, below softDithering / 255. */
    qel::Percentage softDithering;
    /** The colour laid along the edges. */
    qel::ColorWithAlpha color { 0.0, 0.0, 0.0, 1.0 };
};

/** A rounded rectangle whose borders fade over a band of width blur with the curve t^blurExponent. */
class DropShadowTexture : public Texture
{
    /** Declares aspectRatio, color, blur and blurExponent. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DropShadowTexture, Texture);

    /** Square, 40 % black, blur 0.26, exponent 1.59. */
    DropShadowTexture();

    /** The shadow's width over its height as drawn. */
    qel::PositiveReal aspectRatio { 1.0 };
    /** The shadow's colour. */
    qel::ColorWithAlpha color { 0.0, 0.0, 0.0, 0.4 };
    /** The width of the fading band, relative to the shorter side. */
    qel::Percentage blur { 0.26 };
    /** The curve of the fade. */
    qel::PositiveReal blurExponent { 1.59 };
};

} // namespace vimor
