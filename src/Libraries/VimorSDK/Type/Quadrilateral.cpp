// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/Quadrilateral.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <Eigen/Dense>
#include <glm/common.hpp>

#include <algorithm>

namespace vimor
{
// Keeps four canvas corners in a fixed order around the shape and derives from them the bounds
// and, in the subclass, the projective matrix that maps the unit square onto them. Corner writes
// notify, and a change reported to childChanged only marks the matrix stale; the next getMatrix
// call solves for it again. The order a, b, c, d has to match the square table in getMatrix,
// because the two are paired by index.
void Quadrilateral::declareVariables (qel::DeclarationContext& ctx)
{
    ctx.variable (&Quadrilateral::a, "Canvas2dPosition", "a", { { "default", "{x=0., y=0.}" }, { "oftenAnimated", "True" } });
    ctx.variable (&Quadrilateral::b, "Canvas2dPosition", "b", { { "default", "{x=1., y=0.}" }, { "oftenAnimated", "True" } });
    ctx.variable (&Quadrilateral::c, "Canvas2dPosition", "c", { { "default", "{x=1., y=1.}" }, { "oftenAnimated", "True" } });
    ctx.variable (&Quadrilateral::d, "Canvas2dPosition", "d", { { "default", "{x=0., y=1.}" }, { "oftenAnimated", "True" } });
}

Quadrilateral::Quadrilateral (qel::Class* cls) : Object (cls)
{
    qel::parentDeclaredMembers (*this);
}

Quadrilateral::~Quadrilateral() = default;

std::array<glm::vec2, 4> Quadrilateral::getCorners() const noexcept
{
    return { a.getVector(), b.getVector(), c.getVector(), d.getVector() };
}

void Quadrilateral::setCorners (const std::array<glm::vec2, 4>& corners)
{
    a.setVector (corners[0], true);
    b.setVector (corners[1], true);
    c.setVector (corners[2], true);
    d.setVector (corners[3], true);
}

void Quadrilateral::resetToUnitSquare()
{
    setCorners ({ glm::vec2 (0.0f, 0.0f), glm::vec2 (1.0f, 0.0f), glm::vec2 (1.0f, 1.0f), glm::vec2 (0.0f, 1.0f) });
}

void Quadrilateral::getBounds (glm::vec2& minimum, glm::vec2& maximum) const noexcept
{
    const auto corners = getCorners();
    // Starting from a real corner rather than from zero keeps the box right away from the origin:
    // corners between (2, 2) and (3, 3) give a minimum of (2, 2).
    minimum = maximum = corners[0];
    for (const auto& corner : corners)
    {
        minimum = glm::min (minimum, corner);
        maximum = glm::max (maximum, corner);
    }
}

void Quadrilateral::translate (const glm::vec2& offset)
{
    // Each corner notifies on its own, so a listener can see a partly moved shape until the loop
    // ends.
    for (auto* corner : { &a, &b, &c, &d })
        corner->setVector (corner->getVector() + offset, true);
}

//==============================================================================
glm::mat3 MatrixEstimatorQuadrilateral::getMatrix()
{
    if (! dirty)
        return matrix;

    // u = (h0 x + h1 y + h2) / (h6 x + h7 y + 1) and v likewise with h3, h4, h5: two linear rows
    // per corner in the eight unknowns.
    static constexpr double square[4][2] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    const auto corners = getCorners();
    Eigen::Matrix<double, 8, 8> system;
    Eigen::Matrix<double, 8, 1> targets;
    for (int i = 0; i < 4; ++i)
    {
        const double x = square[i][0], y = square[i][1];
        const double u = corners[(size_t) i].x, v = corners[(size_t) i].y;
        // Multiplying u = (h0 x + h1 y + h2) / (h6 x + h7 y + 1) by its denominator makes it
        // linear. Corner b, square point (1, 0), moved to u = 2 gives h0 + h2 - 2 h6 = 2.
        system.row (2 * i) << x, y, 1, 0, 0, 0, -x * u, -y * u;
        system.row (2 * i + 1) << 0, 0, 0, x, y, 1, -x * v, -y * v;
        targets (2 * i) = u;
        targets (2 * i + 1) = v;
    }
    // The SVD copes with a singular system. With every corner at (0, 0) all targets are 0, so h is
    // 0 and only element [2][2] of the matrix is non-zero.
    const Eigen::Matrix<double, 8, 1> h = system.jacobiSvd (Eigen::ComputeFullU | Eigen::ComputeFullV).solve (targets);

    // Rows (h0, h1, h2), (h3, h4, h5), (h6, h7, 1), stored column by column.
    matrix = glm::mat3 (glm::vec3 ((float) h (0), (float) h (3), (float) h (6)),
                        glm::vec3 ((float) h (1), (float) h (4), (float) h (7)),
                        glm::vec3 ((float) h (2), (float) h (5), 1.0f));
    dirty = false;
    ++numEstimates;
    return matrix;
}

void MatrixEstimatorQuadrilateral::childChanged (qel::Object*, qel::Object*)
{
    // Setting a flag is all that happens here, so moving four corners in a row costs one solve at
    // the next getMatrix, not four.
    dirty = true;
}

} // namespace vimor
