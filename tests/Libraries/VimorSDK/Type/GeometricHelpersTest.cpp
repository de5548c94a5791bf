// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <Eigen/Dense>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace geometricHelpersTest
{
// Compares the vimor projection, containment and plane-crossing helpers with Eigen products or
// hand-computed values. The toEigen overloads rebuild a glm matrix in Eigen, so both libraries
// multiply the same numbers, and expectNear judges the two results with a scaled tolerance. The
// remaining tests use small inputs whose results can be worked out by hand, so they mostly compare
// exactly. The tests share no state and can run in any order.
constexpr float pi = 3.14159265358979f;

// glm indexes the column first and Eigen the row first, so the indices swap: a translation stored
// in m[3][0] lands in e (0, 3). Copying without the swap would compare against the transposed
// matrix.
Eigen::Matrix4f toEigen (const glm::mat4& m)
{
    Eigen::Matrix4f e;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            e (r, c) = m[c][r];
    return e;
}

Eigen::Matrix3f toEigen (const glm::mat3& m)
{
    Eigen::Matrix3f e;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            e (r, c) = m[c][r];
    return e;
}

// Relative to the magnitude: projective divisions near w = 0 amplify single-precision noise.
void expectNear (float actual, float expected, const char* what, int sample)
{
    // The factor max (1, |expected|) keeps an absolute floor of 1e-5 for small values and grows
    // beyond 1: an expected 300 tolerates an error of 3e-3.
    EXPECT_NEAR (actual, expected, 1e-5f * std::max (1.0f, std::abs (expected))) << what << " sample " << sample;
}

TEST (GeometricHelpers, PointProductsAgreeWithEigenOnRandomInputs)
{
    // The constant seed repeats the same sequence on each run, so the sample number in a failure
    // message leads back to the same matrices and point.
    std::mt19937 random (1234);
    std::uniform_real_distribution<float> element (-2.0f, 2.0f);
    for (int sample = 0; sample < 1000; ++sample)
    {
        glm::mat4 m;
        glm::mat3 h;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                m[c][r] = element (random);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                h[c][r] = element (random);
        // Keep w away from 0, where any two single-precision computations may disagree wildly.
        m[3][3] = 8.0f;
        h[2][2] = 8.0f;
        const glm::vec3 p (element (random), element (random), element (random));

        // Eigen returns the undivided homogeneous vector; the expectations below divide by w
        // themselves, as transformPoint is expected to do internally.
        const Eigen::Vector4f e4 = toEigen (m) * Eigen::Vector4f (p.x, p.y, p.z, 1.0f);
        const auto t = vimor::transformPoint (m, p);
        expectNear (t.x, e4.x() / e4.w(), "transformPoint x", sample);
        expectNear (t.y, e4.y() / e4.w(), "transformPoint y", sample);
        expectNear (t.z, e4.z() / e4.w(), "transformPoint z", sample);

        // A 2D point enters the 4x4 product with z = 0 and w = 1, so the third column of m has no
        // influence on the expected result.
        const Eigen::Vector4f e2 = toEigen (m) * Eigen::Vector4f (p.x, p.y, 0.0f, 1.0f);
        const auto projected = vimor::projectPoint2d (m, glm::vec2 (p.x, p.y));
        expectNear (projected.x, e2.x() / e2.w(), "projectPoint2d x", sample);
        expectNear (projected.y, e2.y() / e2.w(), "projectPoint2d y", sample);

        // In the 3x3 form the third component plays the part of w, hence the division by z below.
        const Eigen::Vector3f eh = toEigen (h) * Eigen::Vector3f (p.x, p.y, 1.0f);
        const auto homogeneous = vimor::transformPointHomogeneous2d (h, glm::vec2 (p.x, p.y));
        expectNear (homogeneous.x, eh.x() / eh.z(), "homogeneous x", sample);
        expectNear (homogeneous.y, eh.y() / eh.z(), "homogeneous y", sample);
    }
}

TEST (GeometricHelpers, DirectionsIgnoreTranslationAndAreNotDivided)
{
    glm::mat4 m = glm::translate (glm::mat4 (1.0f), glm::vec3 (5.0f, 6.0f, 7.0f));
    // glm::scale multiplies on the right, so the translation column stays (5, 6, 7) instead of
    // being doubled.
    m = glm::scale (m, glm::vec3 (2.0f));
    m[3][3] = 4.0f;
    // Adding the translation would give (7, 6, 7), and dividing by w = 4 would give 0.5 for x; the
    // plain (2, 0, 0) rules out both.
    EXPECT_EQ (vimor::transformDirection (m, glm::vec3 (1.0f, 0.0f, 0.0f)), glm::vec3 (2.0f, 0.0f, 0.0f));
    // The point is divided by w = 4.
    EXPECT_EQ (vimor::transformPoint (m, glm::vec3 (1.0f, 0.0f, 0.0f)), glm::vec3 (7.0f / 4.0f, 6.0f / 4.0f, 7.0f / 4.0f));
}

TEST (GeometricHelpers, HomogeneousTransformsEmbedIn3dAndBack)
{
    // The vectors are columns: (7, 8) is the translation, and the bottom row 3, 6, 9 makes the
    // divisor depend on the point.
    const glm::mat3 h (glm::vec3 (1.0f, 2.0f, 3.0f), glm::vec3 (4.0f, 5.0f, 6.0f), glm::vec3 (7.0f, 8.0f, 9.0f));
    const auto m = vimor::homogeneous2dToMatrix4d (h);
    // The embedding inserts a zero z between y and the homogeneous component, so the 3 moves from
    // the third to the fourth place.
    EXPECT_EQ (m[0], glm::vec4 (1.0f, 2.0f, 0.0f, 3.0f));
    EXPECT_EQ (m[2], glm::vec4 (0.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_EQ (m[3], glm::vec4 (7.0f, 8.0f, 0.0f, 9.0f));
    EXPECT_EQ (vimor::matrix4dToHomogeneous2d (m), h);

    // z passes through: a point's 2D image is the same through either form.
    const glm::vec2 p (0.25f, -0.5f);
    // For p the products are x = 0.25 - 2 + 7 = 5.25, y = 0.5 - 2.5 + 8 = 6 and w = 0.75 - 3 + 9 =
    // 6.75, so both forms should give about (0.778, 0.889).
    const auto through3d = vimor::projectPoint2d (m, p);
    const auto through2d = vimor::transformPointHomogeneous2d (h, p);
    EXPECT_FLOAT_EQ (through3d.x, through2d.x);
    EXPECT_FLOAT_EQ (through3d.y, through2d.y);
}

TEST (GeometricHelpers, AxisAlignmentAcceptsScalesAndQuarterTurnsOnly)
{
    const glm::vec3 z (0.0f, 0.0f, 1.0f);
    struct Case
    {
        const char* name;
        glm::mat4 matrix;
        bool aligned;
    };
    // The quarter turn leaves a cosine of about -4e-8 rather than 0, so the check has to tolerate
    // rounding. The shear fails because its second column mixes x and y.
    const Case cases[] = {
        { "scale", glm::scale (glm::mat4 (1.0f), glm::vec3 (2.0f, 3.0f, 4.0f)), true },
        { "mirror", glm::scale (glm::mat4 (1.0f), glm::vec3 (-1.0f, 1.0f, 1.0f)), true },
        { "quarter turn", glm::rotate (glm::mat4 (1.0f), pi / 2.0f, z), true },
        { "45 degrees", glm::rotate (glm::mat4 (1.0f), pi / 4.0f, z), false },
        { "shear", glm::mat4 (glm::vec4 (1, 0, 0, 0), glm::vec4 (1, 1, 0, 0), glm::vec4 (0, 0, 1, 0), glm::vec4 (0, 0, 0, 1)), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (vimor::isAxisAligned (c.matrix), c.aligned) << c.name;
}

TEST (GeometricHelpers, PointTests)
{
    // A single zero component is enough for a false result.
    EXPECT_FALSE (vimor::hasNonZeroComponents (glm::vec2 (0.0f, 5.0f)));
    // NaN compares unequal to zero and therefore counts as non-zero.
    EXPECT_TRUE (vimor::hasNonZeroComponents (glm::vec2 (std::nanf (""), 5.0f)));
    // The borders of the square belong to it, here x = 1 and y = 0.
    EXPECT_TRUE (vimor::isInUnitSquare (glm::vec2 (1.0f, 0.0f)));
    EXPECT_FALSE (vimor::isInUnitSquare (glm::vec2 (1.0001f, 0.5f)));
    // Comparisons with NaN are false, so the range test must be phrased to reject in that case.
    EXPECT_FALSE (vimor::isInUnitSquare (glm::vec2 (std::nanf (""), 0.5f)));

    const glm::vec2 square[4] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    EXPECT_TRUE (vimor::isPointInQuadrilateral (square[0], square[1], square[2], square[3], glm::vec2 (0.5f, 0.5f)));
    EXPECT_FALSE (vimor::isPointInQuadrilateral (square[0], square[1], square[2], square[3], glm::vec2 (1.5f, 0.5f)));

    // A non-convex "dart": the diagonal split keeps the notch outside.
    //   (0,2)
    //     |\   notch at (1,1)
    //     | \/(2,0)
    //   (0,0)
    const glm::vec2 a (0, 0), b (2, 0), c (1, 1), d (0, 2);
    EXPECT_TRUE (vimor::isPointInQuadrilateral (a, b, c, d, glm::vec2 (0.5f, 0.25f)));
    EXPECT_FALSE (vimor::isPointInQuadrilateral (a, b, c, d, glm::vec2 (1.5f, 1.2f)));
}

TEST (GeometricHelpers, SegmentsCrossAxisPlanesOutsideTheSegmentToo)
{
    glm::vec2 crossing (9.0f);
    // The plane z = 0 lies before the start of the segment, at parameter -0.5, and is still
    // reported: the segment only defines a line.
    EXPECT_TRUE (vimor::intersectSegmentWithAxisPlane (glm::vec3 (0, 0, 1), glm::vec3 (0, 0, 3), 2, crossing));
    EXPECT_EQ (crossing, glm::vec2 (0.0f, 0.0f));

    // The output coordinates follow the axis cyclically: (z, x) for the y plane.
    EXPECT_TRUE (vimor::intersectSegmentWithAxisPlane (glm::vec3 (1, -1, 2), glm::vec3 (3, 1, 4), 1, crossing));
    // The y = 0 plane is met halfway, at (2, 0, 3), which is written as (z, x) = (3, 2).
    EXPECT_EQ (crossing, glm::vec2 (3.0f, 2.0f));

    crossing = glm::vec2 (9.0f);
    // An extent of 0.00005 along the axis counts as parallel to the plane, which avoids dividing
    // by a tiny difference.
    EXPECT_FALSE (vimor::intersectSegmentWithAxisPlane (glm::vec3 (0, 0, 1.00005f), glm::vec3 (0, 0, 1), 2, crossing));
    // Axes are numbered 0 to 2, so 3 is refused.
    EXPECT_FALSE (vimor::intersectSegmentWithAxisPlane (glm::vec3 (0, 0, 1), glm::vec3 (0, 0, 3), 3, crossing));
    // Neither refusal may write to the output, so the 9s set above survive.
    EXPECT_EQ (crossing, glm::vec2 (9.0f));
}

} // namespace geometricHelpersTest
