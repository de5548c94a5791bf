// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../VimorSDKTestSupport.h"

#include "Libraries/VimorSDK/Type/GeometricHelpers.h"
#include "Libraries/VimorSDK/Type/Quadrilateral.h"

#include <random>

namespace quadrilateralTest
{
using Quadrilaterals = vimortest::SdkTest;
using Corners = std::array<glm::vec2, 4>;

/** The square-to-quadrilateral projective mapping in closed form (Heckbert's), as rows. */
std::array<std::array<double, 3>, 3> closedFormRows (const Corners& q)
{
    // The corners go around the square: q[0] to q[3] are the images of (0, 0), (1, 0), (1, 1) and
    // (0, 1). Widening to double keeps the reference more precise than the float matrix it is
    // compared with.
    const double x0 = q[0].x, y0 = q[0].y, x1 = q[1].x, y1 = q[1].y, x2 = q[2].x, y2 = q[2].y, x3 = q[3].x, y3 = q[3].y;
    const double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
    double g = 0.0, h = 0.0;
    // Both sums are zero when the corners form a parallelogram. The mapping is then affine, and g
    // and h stay 0.
    if (sx != 0.0 || sy != 0.0)
    {
        const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
        // This is zero when corners 1, 2 and 3 lie on one line, so the function needs input such
        // as convex quadrilaterals, where they don't.
        const double det = dx1 * dy2 - dx2 * dy1;
        g = (sx * dy2 - dx2 * sy) / det;
        h = (dx1 * sy - sx * dy1) / det;
    }
    // For the corners (0, 0), (1, 0), (0.75, 1), (0.25, 1), sx is -0.5, sy is 0 and det is -0.5,
    // so g = 0 and h = 1. The rows become (1, 0.5, 0), (0, 2, 0), (0, 1, 1), the same matrix that
    // EstimatesTheProjectiveMatrix expects.
    return { { { x1 - x0 + g * x1, x3 - x0 + h * x3, x0 }, { y1 - y0 + g * y1, y3 - y0 + h * y3, y0 }, { g, h, 1.0 } } };
}

void expectRows (const glm::mat3& m, const std::array<std::array<double, 3>, 3>& rows, double tolerance, int sample)
{
    // glm stores matrices by column, so the element at row r and column c is m[c][r], while the
    // expected values are indexed row first.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR (m[c][r], rows[(size_t) r][(size_t) c], tolerance) << "row " << r << " column " << c << " sample " << sample;
}

TEST_F (Quadrilaterals, MadeThroughTheClassTheyCoverTheCanvas)
{
    vimortest::Made<vimor::Quadrilateral> made ("Quadrilateral");
    EXPECT_EQ (made->getCorners(), (Corners { glm::vec2 (0, 0), glm::vec2 (1, 0), glm::vec2 (1, 1), glm::vec2 (0, 1) }));
    // Plain construction leaves all four corners at the origin. Only creation through the class,
    // or an explicit resetToUnitSquare, gives the unit square.
    vimor::Quadrilateral constructed;
    EXPECT_EQ (constructed.getCorners(), (Corners { glm::vec2 (0.0f), glm::vec2 (0.0f), glm::vec2 (0.0f), glm::vec2 (0.0f) }));
    constructed.resetToUnitSquare();
    EXPECT_EQ (constructed.getCorners(), made->getCorners());

    // Moves every corner from the unit square set just above: c goes from (1, 1) to (1.5, 0).
    constructed.translate (glm::vec2 (0.5f, -1.0f));
    EXPECT_EQ (constructed.c.getVector(), glm::vec2 (1.5f, 0.0f));

    // A bow-tie's bounds are the box of its corners.
    constructed.setCorners ({ glm::vec2 (0, 0), glm::vec2 (2, 1), glm::vec2 (2, 0), glm::vec2 (-1, 1) });
    glm::vec2 low, high;
    constructed.getBounds (low, high);
    EXPECT_EQ (low, glm::vec2 (-1, 0));
    EXPECT_EQ (high, glm::vec2 (2, 1));
}

TEST_F (Quadrilaterals, EstimatesTheProjectiveMatrix)
{
    vimortest::Made<vimor::MatrixEstimatorQuadrilateral> quad ("MatrixEstimatorQuadrilateral");
    expectRows (quad->getMatrix(), { { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } } }, 1e-6, 0);

    quad->setCorners ({ glm::vec2 (0, 0), glm::vec2 (2, 0), glm::vec2 (2, 2), glm::vec2 (0, 2) });
    expectRows (quad->getMatrix(), { { { 2, 0, 0 }, { 0, 2, 0 }, { 0, 0, 1 } } }, 1e-6, 1);

    quad->setCorners ({ glm::vec2 (0, 0), glm::vec2 (1, 0), glm::vec2 (0.75f, 1), glm::vec2 (0.25f, 1) });
    expectRows (quad->getMatrix(), { { { 1, 0.5, 0 }, { 0, 2, 0 }, { 0, 1, 1 } } }, 1e-6, 2);
    // The matrix maps the square's corners onto the quadrilateral's.
    const auto mapped = vimor::transformPointHomogeneous2d (quad->getMatrix(), glm::vec2 (1, 1));
    EXPECT_NEAR (mapped.x, 0.75f, 1e-6f);
    EXPECT_NEAR (mapped.y, 1.0f, 1e-6f);
}

TEST_F (Quadrilaterals, AgreesWithTheClosedFormOnRandomConvexQuadrilaterals)
{
    // A fixed seed repeats the same samples on each run of a build, so a reported sample number
    // can be looked up again. Jitter of at most 0.2 keeps the shapes convex: even with the third
    // corner at (0.8, 0.8), the line between its neighbours reaches only x + y = 1.4, below its
    // 1.6.
    std::mt19937 random (5);
    std::uniform_real_distribution<float> jitter (-0.2f, 0.2f);
    vimor::MatrixEstimatorQuadrilateral quad;
    for (int sample = 0; sample < 100; ++sample)
    {
        const Corners corners { glm::vec2 (0 + jitter (random), 0 + jitter (random)), glm::vec2 (1 + jitter (random), 0 + jitter (random)),
                                glm::vec2 (1 + jitter (random), 1 + jitter (random)), glm::vec2 (0 + jitter (random), 1 + jitter (random)) };
        quad.setCorners (corners);
        // The tolerance is wider than in the hand-written cases, leaving room for the rounding of
        // an estimated float matrix.
        expectRows (quad.getMatrix(), closedFormRows (quad.getCorners()), 1e-4, sample);
    }
}

TEST_F (Quadrilaterals, RecomputesOnlyAfterAChange)
{
    vimor::MatrixEstimatorQuadrilateral quad;
    quad.resetToUnitSquare();
    quad.getMatrix();
    quad.getMatrix();
    // Two reads cost one estimate: getMatrix computes on demand and then keeps its result until a
    // corner changes.
    EXPECT_EQ (quad.getNumEstimates(), 1);
    EXPECT_FALSE (quad.isDirty());

    // Writes one coordinate deep inside a corner, without going through setCorners. The
    // quadrilateral must notice this as well, or getMatrix would return the old matrix.
    quad.c.y.setValue (2.0, true);
    EXPECT_TRUE (quad.isDirty());
    const auto stretched = quad.getMatrix();
    EXPECT_EQ (quad.getNumEstimates(), 2);
    EXPECT_NEAR (vimor::transformPointHomogeneous2d (stretched, glm::vec2 (1, 1)).y, 2.0f, 1e-5f);

    // Degenerate corners still give a finite matrix.
    quad.setCorners ({ glm::vec2 (0.5f), glm::vec2 (0.5f), glm::vec2 (0.5f), glm::vec2 (0.5f) });
    // With all corners in one point no invertible mapping exists, so the test asks only for finite
    // entries and not for particular ones.
    const auto degenerate = quad.getMatrix();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_TRUE (std::isfinite (degenerate[c][r]));
}

} // namespace quadrilateralTest
