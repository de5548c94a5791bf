// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Effect/EffectTextures.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <glm/geometric.hpp>

namespace vimor
{
// Builds a border around a unit square transformed by a 3x3 matrix, and declares the settings of a
// soft-edge texture and a drop-shadow texture. For the border, computeCorners places four outer
// and four inner corners, generateVertices adds them in that order, and generatePrimitives joins
// them by index into one strip per visible side. Both steps rely on the same numbering: 0 to 3
// outside, 4 to 7 inside, each round starting at (0, 0) and going on through (1, 0), (1, 1) and
// (0, 1).
void BorderEdgesGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BorderEdgesGeometry::thickness, "BorderParameters", "thickness", { { "default", "{topPx=1, bottomPx=1, leftPx=1, rightPx=1, link=\"all\"}" } });
    c.variable (&BorderEdgesGeometry::centering, "SignedPercentage", "centering", { { "default", "0.0" } });
    c.readOnlyVariable (&BorderEdgesGeometry::targetMatrix, "Matrix3d", "targetMatrix", { { "internal", "True" } });
}

BorderEdgesGeometry::BorderEdgesGeometry() : ParametricGeometry (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // With the identity the border runs around the unit square itself until a target sets its own
    // matrix.
    targetMatrix.setMatrix (glm::mat3 (1.0f));
}

void BorderEdgesGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    // The vertices are computed from these three, and the thickness also decides which sides get a
    // strip, so a change in one of them makes the built geometry stale.
    if (child == &thickness || child == &centering || child == &targetMatrix)
        invalidate();
    ParametricGeometry::childChanged (child, origin);
}

std::array<glm::vec2, 8> BorderEdgesGeometry::computeCorners (const glm::mat3& m, float top, float bottom, float left, float right, float c)
{
    // The shares of the thickness inside and outside the edge, which add up to 1. At c = 0 each is
    // 0.5, at c = 1 all of it lies outside and at c = -1 all inside; a thickness of 10 at c = 0.5
    // puts 7.5 outside and 2.5 inside.
    const float kin = 0.5f - 0.5f * c, kout = 0.5f + 0.5f * c;
    const auto point = [&m] (float x, float y) {
        const auto q = m * glm::vec3 (x, y, 1.0f);
        // The division by z makes a projective matrix work; for an affine one z is 1.
        return glm::vec2 (q.x / q.z, q.y / q.z);
    };
    const auto direction = [&m] (float x, float y) {
        // Uses only the linear part, as a direction must not move with the translation.
        // Normalizing it keeps the thickness in units of the target space, however much the matrix
        // scales the square.
        const glm::vec2 d (m[0][0] * x + m[1][0] * y, m[0][1] * x + m[1][1] * y);
        const float length = glm::length (d);
        // An axis collapsed to zero length gives no offset instead of a division by zero.
        return length > 0.0f ? d / length : glm::vec2 (0.0f);
    };
    const auto q00 = point (0, 0), q10 = point (1, 0), q01 = point (0, 1), q11 = point (1, 1);
    const auto ex = direction (1, 0), ey = direction (0, 1);
    return { q00 - (left * kout) * ex - (top * kout) * ey, q10 + (right * kout) * ex - (top * kout) * ey,
             q11 + (right * kout) * ex + (bottom * kout) * ey, q01 - (left * kout) * ex + (bottom * kout) * ey,
             q00 + (left * kin) * ex + (top * kin) * ey, q10 - (right * kin) * ex + (top * kin) * ey,
             q11 - (right * kin) * ex - (bottom * kin) * ey, q01 + (left * kin) * ex - (bottom * kin) * ey };
}

void BorderEdgesGeometry::generateVertices()
{
    const auto m = targetMatrix.getMatrix();
    const float T = (float) thickness.top.getRealValue(), B = (float) thickness.bottom.getRealValue();
    const float L = (float) thickness.left.getRealValue(), R = (float) thickness.right.getRealValue();
    const float c = (float) centering.getValue();
    const auto corners = computeCorners (m, T, B, L, R, c);
    const auto q = [&m] (float x, float y) {
        const auto p = m * glm::vec3 (x, y, 1.0f);
        return glm::vec2 (p.x / p.z, p.y / p.z);
    };
    const float kout = 0.5f + 0.5f * c;
    // The outer size: the transformed edge plus the share of both borders that lies outside. For
    // an edge of 100 with L = R = 10 and c = 0, W is 100 + 20 * 0.5 = 110.
    const float W = glm::length (q (1, 0) - q (0, 0)) + (R + L) * kout, H = glm::length (q (0, 1) - q (0, 0)) + (B + T) * kout;
    // The inner corners' texture coordinates, as fractions of the outer size: with L = R = 10 and
    // W = 110, u0 is about 0.091 and u1 about 0.909. A zero size falls back to 0 and 1, the outer
    // coordinates.
    const float u0 = W != 0.0f ? L / W : 0.0f, u1 = W != 0.0f ? 1.0f - R / W : 1.0f;
    const float v0 = H != 0.0f ? T / H : 0.0f, v1 = H != 0.0f ? 1.0f - B / H : 1.0f;
    // Must follow the corner order of computeCorners, since both arrays are read with the same
    // index.
    const glm::vec2 uv[8] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 }, { u0, v0 }, { u1, v0 }, { u1, v1 }, { u0, v1 } };
    reserveVertices (8, true, true, true);
    for (size_t i = 0; i < 8; ++i)
        addVertex (glm::vec3 (corners[i], 0.0f), { 0.0f, 0.0f, -1.0f }, uv[i]);
}

void BorderEdgesGeometry::generatePrimitives()
{
    // Top, right, bottom, left: the same order as the rows of strips, which share the index.
    const double sides[4] = { thickness.top.getRealValue(), thickness.right.getRealValue(), thickness.bottom.getRealValue(), thickness.left.getRealValue() };
    // Each row names two outer corners, then the inner corners next to them, so the top side
    // becomes the triangles 0, 1, 4 and 1, 4, 5.
    const std::uint32_t strips[4][4] = { { 0, 1, 4, 5 }, { 1, 2, 5, 6 }, { 2, 3, 6, 7 }, { 3, 0, 7, 4 } };
    addPrimitive ("Borders", graphics::PrimitiveType::triangleStrip, 10);
    for (int side = 0; side < 4; ++side)
    {
        // Written as a negation so that a thickness that is not a number is skipped along with
        // zero and negative ones.
        if (! (sides[side] > 0.0))
            continue;
        for (auto index : strips[side])
            addIndex (index);
        // Without the restart, the strip would run on into the next side and add triangles between
        // them.
        restartPrimitive();
    }
    endLineStrip();
}

//==============================================================================
void SoftEdgesTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SoftEdgesTexture::innerSoft, "FeatherParameters", "innerSoft");
    c.variable (&SoftEdgesTexture::outerSoft, "FeatherParameters", "outerSoft");
    c.variable (&SoftEdgesTexture::softDithering, "Percentage", "softDithering", { { "advanced", "True" } });
    c.variable (&SoftEdgesTexture::color, "ColorWithAlpha", "color", { { "default", "{red=0., green=0., blue=0., alpha=1.}" }, { "advanced", "True" } });
}

SoftEdgesTexture::SoftEdgesTexture() : Texture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void DropShadowTexture::declareVariables (qel::DeclarationContext& c)
{
    // Read-only, unlike the colour and blur settings declared after it, so it is not offered for
    // editing.
    c.readOnlyVariable (&DropShadowTexture::aspectRatio, "PositiveReal", "aspectRatio");
    c.variable (&DropShadowTexture::color, "ColorWithAlpha", "color", { { "default", "{red=0., green=0., blue=0., alpha=0.4}" } });
    c.variable (&DropShadowTexture::blur, "Percentage", "blur", { { "default", "0.26" } });
    c.variable (&DropShadowTexture::blurExponent, "PositiveReal", "blurExponent", { { "default", "1.59" }, { "minimum", "1.0" }, { "maximum", "6.0" } });
}

DropShadowTexture::DropShadowTexture() : Texture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
