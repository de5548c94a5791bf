// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "GraphicsTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Transform2d.h"

#include <Eigen/Dense>
#include <glm/matrix.hpp>

namespace transform2dTest
{
using Transforms = sdkgraphicstest::GraphicsTest;

/** A counted transform released with the holder. */
template <class T>
struct Counted
{
    // The arguments are forwarded to the constructor of T, so a test builds the transform and its
    // holder in one line.
    template <class... Args>
    explicit Counted (Args&&... args) : object (new T (std::forward<Args> (args)...))
    {
        // The holder takes its own reference here, which pairs with the release in the destructor.
        // Without it the destructor would give back a reference that was never taken.
        object->addReference();
    }
    ~Counted() { object->releaseReference(); }
    // A copied holder would release the same reference a second time.
    Counted (const Counted&) = delete;
    Counted& operator= (const Counted&) = delete;
    T* operator->() const { return object; }
    T* object;
};

TEST_F (Transforms, TheUnitSquareBilinearInverseIsTheIdentityAndAPointOutsideHasNone)
{
    // The corners run round the square in order, so every point (u, v) maps to itself and the
    // inverse has to return its input.
    Counted<vimor::Bilerp2dTransform> unit (glm::vec2 (0, 0), glm::vec2 (1, 0), glm::vec2 (1, 1), glm::vec2 (0, 1));
    // -7 cannot be a valid result, so it shows whether the call wrote to the output.
    glm::vec2 out (-7.0f);
    ASSERT_TRUE (unit->applyInverse ({ 0.25f, 0.75f }, out));
    EXPECT_NEAR (out.x, 0.25f, 1e-6f);
    EXPECT_NEAR (out.y, 0.75f, 1e-6f);

    out = glm::vec2 (-7.0f);
    // x = 1.5 lies right of the square. A failed inverse must return false and leave the output as
    // it was.
    EXPECT_FALSE (unit->applyInverse ({ 1.5f, 0.5f }, out));
    EXPECT_EQ (out, glm::vec2 (-7.0f));
}

TEST_F (Transforms, TheBilinearInverseUndoesTheForwardMapOfAQuadrilateral)
{
    // No two opposite edges are parallel here, so the quadratic behind the inverse keeps a real
    // leading term. The next test covers the other case.
    Counted<vimor::Bilerp2dTransform> quad (glm::vec2 (0.1f, 0.2f), glm::vec2 (0.9f, 0.1f), glm::vec2 (1.2f, 0.8f), glm::vec2 (0.0f, 0.7f));
    for (auto p : { glm::vec2 (0.3f, 0.6f), glm::vec2 (0.9f, 0.1f), glm::vec2 (0.5f, 0.5f) })
    {
        glm::vec2 image, back;
        ASSERT_TRUE (quad->apply (p, image));
        ASSERT_TRUE (quad->applyInverse (image, back));
        EXPECT_NEAR (back.x, p.x, 1e-4f);
        EXPECT_NEAR (back.y, p.y, 1e-4f);
    }
}

TEST_F (Transforms, TheBilinearInverseHandlesParallelEdges)
{
    // Opposite edges parallel make the quadratic linear; in single precision its leading term is a
    // rounding residue, which once sent interior points to the wrong root or outside.
    struct Quad
    {
        glm::vec2 a, b, c, d;
    };
    // The first three have parallel bottom and top edges, the fourth has parallel left and right
    // edges, and the last has both pairs. Sizes range from about one to 512, because the rounding
    // residue grows with the coordinates.
    const Quad quads[] = {
        { { 0, 0 }, { 4, 0 }, { 3, 2 }, { 1, 2 } },
        { { 0, 0 }, { 512, 0 }, { 384, 256 }, { 128, 256 } },
        { { 0.1f, 0.1f }, { 0.9f, 0.1f }, { 0.7f, 0.9f }, { 0.3f, 0.9f } },
        { { 0, 0 }, { 512, 64 }, { 512, 192 }, { 0, 256 } },
        { { 0.2f, 0.3f }, { 1.4f, 0.5f }, { 1.2f, 1.7f }, { 0.0f, 1.5f } }, // parallelogram
    };
    for (const auto& quad : quads)
    {
        Counted<vimor::Bilerp2dTransform> t (quad.a, quad.b, quad.c, quad.d);
        // The grid has 9 x 9 points in steps of 1/8 and includes the edges and corners, where a
        // small rounding error could push a point outside.
        for (int i = 0; i <= 8; ++i)
            for (int j = 0; j <= 8; ++j)
            {
                const glm::vec2 p (float (i) / 8.0f, float (j) / 8.0f);
                glm::vec2 image, back;
                ASSERT_TRUE (t->apply (p, image));
                ASSERT_TRUE (t->applyInverse (image, back)) << quad.b.x << " at " << p.x << ", " << p.y;
                EXPECT_NEAR (back.x, p.x, 1e-4f) << quad.b.x << " at " << p.x << ", " << p.y;
                EXPECT_NEAR (back.y, p.y, 1e-4f) << quad.b.x << " at " << p.x << ", " << p.y;
            }
        glm::vec2 outside;
        // The forward map also accepts points outside the unit square. In the first quadrilateral
        // (1.25, 0.5) maps to (4.25, 1), while the right edge is at x = 3.5 at that height, so the
        // inverse has to refuse it.
        ASSERT_TRUE (t->apply ({ 1.25f, 0.5f }, outside));
        glm::vec2 out (-3.0f);
        EXPECT_FALSE (t->applyInverse (outside, out));
        EXPECT_EQ (out, glm::vec2 (-3.0f));
    }
}

TEST_F (Transforms, AHomogeneousRoundTripReturnsThePointAndASingularMatrixHasNoInverse)
{
    // glm takes columns, so 0.05 and 0.02 form the bottom row and make w depend on the point. At
    // (0.3, 0.7) w is 0.015 + 0.014 + 1 = 1.029, so the round trip fails if the division by w is
    // left out.
    const glm::mat3 m (glm::vec3 (1.2f, 0.1f, 0.05f), glm::vec3 (-0.2f, 0.9f, 0.02f), glm::vec3 (0.3f, 0.1f, 1.0f));
    Counted<vimor::Homogeneous2dTransform> t (m);
    glm::vec2 image, back;
    ASSERT_TRUE (t->apply ({ 0.3f, 0.7f }, image));
    ASSERT_TRUE (t->applyInverse (image, back));
    EXPECT_NEAR (back.x, 0.3f, 1e-5f);
    EXPECT_NEAR (back.y, 0.7f, 1e-5f);

    // The zero matrix fails in both directions, and neither call may touch the output.
    Counted<vimor::Homogeneous2dTransform> singular (glm::mat3 (0.0f));
    glm::vec2 out (5.0f);
    EXPECT_FALSE (singular->applyInverse ({ 0.5f, 0.5f }, out));
    EXPECT_FALSE (singular->apply ({ 0.5f, 0.5f }, out)); // w = 0
    EXPECT_EQ (out, glm::vec2 (5.0f));

    Counted<vimor::Homogeneous2dTransform> identity;
    EXPECT_EQ (identity->getScale(), glm::vec2 (1.0f));
    EXPECT_TRUE (identity->toString().startsWith ("Homogeneous2dTransform("));
}

TEST_F (Transforms, TheShaderObjectHoldsTheInverseAndIsRefreshedAfterAChange)
{
    glm::mat3 m (1.0f);
    // Column 2 holds the translation, so the inverse translates by (-0.5, 0.25).
    m[2] = glm::vec3 (0.5f, -0.25f, 1.0f);
    Counted<vimor::Homogeneous2dTransform> t (m);
    auto* shader = dynamic_cast<vimor::Homogeneous2dTransform*> (t->getShaderObject());
    ASSERT_NE (shader, nullptr);
    EXPECT_NEAR (shader->matrix.getMatrix()[2].x, -0.5f, 1e-6f);

    m[2] = glm::vec3 (2.0f, 0.0f, 1.0f);
    t->matrix.setMatrix (m);
    auto* again = t->getShaderObject();
    // The same object must come back with new contents, so a pointer obtained before the change
    // sees the new inverse.
    EXPECT_EQ (again, shader);
    EXPECT_NEAR (shader->matrix.getMatrix()[2].x, -2.0f, 1e-6f);
    // Each call to getShaderObject handed out a reference, so the one object is released once for
    // each pointer.
    again->releaseReference();
    shader->releaseReference();
}

TEST_F (Transforms, TheBilinearSubstituteFollowsTheCorners)
{
    Counted<vimor::Bilerp2dTransform> quad (glm::vec2 (0, 0), glm::vec2 (1, 0), glm::vec2 (1, 1), glm::vec2 (0, 1));
    auto* shader = dynamic_cast<vimor::Transform2d*> (quad->getShaderObject());
    ASSERT_NE (shader, nullptr);
    EXPECT_EQ (shader->transformPoint ({ 0.5f, 0.5f }), glm::vec2 (0.5f));

    // The square doubles in size, so the inverse halves a point: (1, 0.5) comes from (0.5, 0.25).
    quad->setCorners (glm::vec2 (0, 0), glm::vec2 (2, 0), glm::vec2 (2, 2), glm::vec2 (0, 2));
    // The old reference goes back before the next one is fetched. Unlike the homogeneous test,
    // this one does not ask for the same object.
    shader->releaseReference();
    shader = dynamic_cast<vimor::Transform2d*> (quad->getShaderObject());
    const auto source = shader->transformPoint ({ 1.0f, 0.5f });
    EXPECT_NEAR (source.x, 0.5f, 1e-5f);
    EXPECT_NEAR (source.y, 0.25f, 1e-5f);
    shader->releaseReference();
}

TEST_F (Transforms, TheFittedHomographyAgreesWithADirectLinearSolve)
{
    const glm::vec2 corners[4] = { { 0.1f, 0.2f }, { 0.9f, 0.1f }, { 1.2f, 0.8f }, { 0.0f, 0.7f } };
    Counted<vimor::Bilerp2dTransform> quad (corners[0], corners[1], corners[2], corners[3]);
    const auto fitted = quad->getHomogeneousMatrix();

    // The classic eight equations, solved by LU in double precision from the exact corners.
    const double source[4][2] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    Eigen::Matrix<double, 8, 8> a;
    Eigen::Matrix<double, 8, 1> b;
    // Each corner gives two rows, from X = (h0 x + h1 y + h2) / (h6 x + h7 y + 1) multiplied out,
    // and the same for Y. For (1, 1) to (1.2, 0.8) the first row reads h0 + h1 + h2 - 1.2 h6 - 1.2
    // h7 = 1.2.
    for (int i = 0; i < 4; ++i)
    {
        const double x = source[i][0], y = source[i][1], X = corners[i].x, Y = corners[i].y;
        a.row (2 * i) << x, y, 1, 0, 0, 0, -x * X, -y * X;
        a.row (2 * i + 1) << 0, 0, 0, x, y, 1, -x * Y, -y * Y;
        b (2 * i) = X;
        b (2 * i + 1) = Y;
    }
    const Eigen::Matrix<double, 8, 1> h = a.partialPivLu().solve (b);
    // Rows (h0 h1 h2), (h3 h4 h5), (h6 h7 1) against the lifted matrix's x, y, w rows and columns.
    const int index[3] = { 0, 1, 3 };
    // The index table skips 2, the z row and column of the 4 x 4 matrix.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            // h has only eight entries. The ninth coefficient is fixed at 1, so the fitted matrix
            // must be scaled to have 1 there too.
            const double expected = row == 2 && column == 2 ? 1.0 : h (row * 3 + column);
            // glm is indexed by column first. For example, h2, the x translation, is compared with
            // fitted[3][0].
            EXPECT_NEAR (fitted[index[column]][index[row]], expected, 1e-6) << row << "," << column;
        }
}
} // namespace transform2dTest
