// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../VimorSDKTestSupport.h"

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"
#include "Libraries/VimorSDK/Type/PolygonMath.h"

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace polygonMathTest
{
using namespace vimor;

// Checks the planar and spatial geometry functions against small cases that can be worked out by
// hand, including degenerate input such as empty sizes, coincident points and parallel lines. near
// compares vectors component by component with a tolerance of 1e-5, where rounding rules out exact
// equality. Several functions return whether a result exists and write it to a reference argument,
// so those calls are asserted before the output is read. CountedBuffer supports the history test
// by counting the notifications a copy causes.
bool near (const glm::vec3& a, const glm::vec3& b)
{
    return glm::all (glm::epsilonEqual (a, b, 1e-5f));
}

TEST (PolygonMath, FitSizeToLimitsTakesTheStrongestLimitAndRoundsHalfAwayFromZero)
{
    struct Case
    {
        glm::ivec2 size, maximum;
        std::int64_t pixels;
        glm::ivec2 expected;
    };
    // A zero limit means no limit. For 4000 x 2000 within 1920 x 1080 the factors are 0.48 and
    // 0.54, and the smaller gives 1920 x 960. The pixel limit gives sqrt (2073600 / 8000000) =
    // 0.5091, thus 2036 x 1018. Sizes are never enlarged, and one with an empty side is returned
    // unchanged.
    const Case cases[] = {
        { { 4000, 2000 }, { 1920, 1080 }, 0, { 1920, 960 } },
        { { 4000, 2000 }, { 1920, 0 }, 0, { 1920, 960 } },
        { { 4000, 2000 }, { 0, 0 }, 1920 * 1080, { 2036, 1018 } },
        { { 4000, 2000 }, { 3000, 0 }, 1920 * 1080, { 2036, 1018 } },  // the pixel limit is stronger
        { { 1000, 500 }, { 1920, 1080 }, 1920 * 1080, { 1000, 500 } }, // within every limit
        { { 0, 500 }, { 10, 10 }, 1, { 0, 500 } },
        { { 3, 3 }, { 1, 0 }, 0, { 1, 1 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (fitSizeToLimits (c.size, c.maximum, c.pixels), c.expected) << c.size.x << "x" << c.size.y << " " << c.pixels;
}

TEST (PolygonMath, FitMatrixFitsCoversOrKeepsTheContentAroundTheAnchor)
{
    // Mode 0 shows the whole content: at twice the target's aspect ratio it fills the width and
    // half of the height. The anchor 0.5 splits the free half evenly, hence the offset of 0.25.
    const auto fit = computeFitMatrix ({ 200, 100 }, { 100, 100 }, 0, { 0.5f, 0.5f });
    EXPECT_EQ (fit[0][0], 1.0f);
    EXPECT_EQ (fit[1][1], 0.5f);
    EXPECT_EQ (fit[3], glm::vec4 (0.0f, 0.25f, 0.0f, 1.0f));
    // Mode 1 fills the target completely, so the width overflows to twice its size while the
    // height fits.
    const auto cover = computeFitMatrix ({ 200, 100 }, { 100, 100 }, 1, { 0.0f, 0.0f });
    EXPECT_EQ (cover[0][0], 2.0f);
    EXPECT_EQ (cover[1][1], 1.0f);
    // Mode 3 applies no scaling and gives the identity.
    EXPECT_EQ (computeFitMatrix ({ 200, 100 }, { 100, 100 }, 3, { 0.5f, 0.5f }), glm::mat4 (1.0f));
    // An empty content has no aspect ratio, so the identity is returned instead of dividing by
    // zero.
    EXPECT_EQ (computeFitMatrix ({ 0, 100 }, { 100, 100 }, 0, { 0.5f, 0.5f }), glm::mat4 (1.0f));
}

TEST (PolygonMath, OrientationsSegmentsAndTriangles)
{
    // The cross product is 5e-7, which lies within the tolerance and counts as collinear.
    EXPECT_EQ (orientation2d ({ 0, 0 }, { 1, 0 }, { 2, 5e-7f }), 0);
    EXPECT_NE (orientation2d ({ 0, 0 }, { 1, 0 }, { 2, 1 }), 0);
    // The two windings must merely differ; the test does not fix which number stands for which.
    EXPECT_NE (orientation2d ({ 0, 0 }, { 1, 0 }, { 2, 1 }), orientation2d ({ 0, 0 }, { 1, 0 }, { 2, -1 }));

    bool touching = false;
    // The segments share the end point (1, 1), which is reported as an intersection that merely
    // touches.
    EXPECT_TRUE (intersectSegments2d ({ 0, 0 }, { 1, 1 }, { 1, 1 }, { 2, 0 }, touching));
    EXPECT_TRUE (touching);
    EXPECT_TRUE (intersectSegments2d ({ 0, 0 }, { 2, 2 }, { 0, 2 }, { 2, 0 }, touching));
    // The flag was true from the previous call, so a real crossing has to reset it.
    EXPECT_FALSE (touching);
    EXPECT_FALSE (intersectSegments2d ({ 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, touching)); // collinear, apart

    EXPECT_TRUE (isPointInTriangle2d ({ 0, 0 }, { 4, 0 }, { 0, 4 }, { 1, 1 }));
    // The same triangle in the opposite winding must give the same answer.
    EXPECT_TRUE (isPointInTriangle2d ({ 0, 0 }, { 0, 4 }, { 4, 0 }, { 1, 1 }));
    EXPECT_FALSE (isPointInTriangle2d ({ 0, 0 }, { 4, 0 }, { 0, 4 }, { 3, 3 }));
    // The projection would fall at x = 5, beyond the end, and is clamped to (2, 0).
    EXPECT_EQ (projectPointOnSegment2d ({ 0, 0 }, { 2, 0 }, { 5, 3 }), glm::vec2 (2, 0));
    EXPECT_EQ (projectPointOnSegment2d ({ 0, 0 }, { 2, 0 }, { 1, 3 }), glm::vec2 (1, 0));
}

TEST (PolygonMath, ConvexPolygonsAnswerAlikeInBothWindings)
{
    std::vector<glm::vec2> square { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    auto reversed = std::vector<glm::vec2> (square.rbegin(), square.rend());
    for (auto* polygon : { &square, &reversed })
    {
        EXPECT_TRUE (isPointInConvexPolygon (*polygon, { 0.5f, 0.5f }));
        EXPECT_FALSE (isPointInConvexPolygon (*polygon, { 1.5f, 0.5f }));
    }
    // A single point encloses nothing, not even itself.
    EXPECT_FALSE (isPointInConvexPolygon ({ { 0, 0 } }, { 0, 0 }));
    EXPECT_FALSE (isPointInConvexPolygon ({ { 1, 1 }, { 1, 1 } }, { 1, 1 })); // only zero-length edges
}

TEST (PolygonMath, HullsQuadrilateralsAndBilinearWeights)
{
    const std::vector<glm::vec2> points { { 0, 0 }, { 2, 0 }, { 1, 1 }, { 2, 2 }, { 0, 2 } };
    const auto hull = computeConvexHull2d (points);
    // The inner point (1, 1) is dropped, and the size is asserted because four entries are read
    // below.
    ASSERT_EQ (hull.size(), 4u);
    EXPECT_EQ (*hull[0], glm::vec2 (0, 0)); // leftmost first, walked clockwise
    EXPECT_EQ (*hull[1], glm::vec2 (0, 2));
    EXPECT_EQ (*hull[2], glm::vec2 (2, 2));
    EXPECT_EQ (*hull[3], glm::vec2 (2, 0));
    // Two points span no area, so there is no hull.
    EXPECT_TRUE (computeConvexHull2d ({ { 0, 0 }, { 1, 1 } }).empty());

    // A square is cyclic, so the measure is exact here: the half perimeter is 4 and sqrt (2 * 2 *
    // 2 * 2) = 4.
    EXPECT_NEAR (computeQuadrilateralArea ({ 0, 0 }, { 2, 0 }, { 2, 2 }, { 0, 2 }), 4.0f, 1e-5f);

    std::array<glm::vec2, 4> corners;
    // The measure is Brahmagupta's, exact only for cyclic quadrilaterals: the winner holds the
    // query and measures no more than the inner four.
    const std::vector<glm::vec2> cloud { { 0, 0 }, { 4, 0.2f }, { 4.3f, 4 }, { -0.2f, 4.1f }, { 1, 1.2f }, { 3, 0.9f }, { 3.1f, 3 }, { 0.9f, 3.2f } };
    // The first four points form an outer ring and the last four an inner one, and both rings hold
    // the query point.
    ASSERT_TRUE (findSmallestEnclosingQuadrilateral (cloud, { 2, 2 }, corners));
    EXPECT_TRUE (isPointInQuadrilateral (corners[0], corners[1], corners[2], corners[3], { 2, 2 }));
    EXPECT_LE (computeQuadrilateralArea (corners[0], corners[1], corners[2], corners[3]), computeQuadrilateralArea (cloud[4], cloud[5], cloud[6], cloud[7]));
    // The point lies outside the whole cloud, so no quadrilateral can enclose it.
    EXPECT_FALSE (findSmallestEnclosingQuadrilateral (cloud, { 9, 0.5f }, corners));

    std::array<float, 4> weights;
    // In the unit square the weights should be 0.375, 0.125, 0.125 and 0.375. The test rebuilds
    // the point from them instead of comparing each one, which also ties their order to the corner
    // order.
    ASSERT_TRUE (computeBilinearWeights ({ 0.25f, 0.5f }, { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 }, weights));
    const glm::vec2 corner[4] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    glm::vec2 rebuilt (0.0f);
    for (int i = 0; i < 4; ++i)
        rebuilt += weights[(size_t) i] * corner[i];
    EXPECT_NEAR (rebuilt.x, 0.25f, 1e-5f);
    EXPECT_NEAR (rebuilt.y, 0.5f, 1e-5f);
    // A point outside the quadrilateral is refused rather than extrapolated.
    EXPECT_FALSE (computeBilinearWeights ({ -1.0f, 0.5f }, { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 }, weights));
}

TEST (PolygonMath, LinesPlanesAndBoxes)
{
    // The offset leads from the point to the line, so it is negative in y for a point above.
    EXPECT_EQ (offsetToLine2d ({ 1, 3 }, { 0, 0 }, { 2, 0 }), glm::vec2 (0, -3));
    // Two equal points define no direction; the distance is then 0 by convention, not the 2 to
    // that point.
    EXPECT_EQ (distancePointToLine2d ({ 1, 3 }, { 1, 1 }, { 1, 1 }), 0.0f);
    EXPECT_NEAR (distancePointToLine3d ({ 0, 2, 0 }, { 0, 0, 0 }, { 5, 0, 0 }), 2.0f, 1e-6f);
    // Skew lines: one runs along x at z = 0, the other along y at z = 3.
    EXPECT_NEAR (distanceBetweenLines ({ 0, 0, 0 }, { 1, 0, 0 }, { 0, 0, 3 }, { 0, 1, 3 }), 3.0f, 1e-6f);
    EXPECT_NEAR (distanceBetweenLines ({ 0, 0, 0 }, { 1, 0, 0 }, { 0, 2, 0 }, { 1, 2, 0 }), 2.0f, 1e-6f); // parallel
    EXPECT_EQ (projectPointOnLine2d ({ 1, 3 }, { 0, 0 }, { 2, 0 }), glm::vec2 (1, 0));

    glm::vec3 point;
    ASSERT_TRUE (intersectLineWithPlane ({ 0, 0, 1 }, { 0, 0, 2 }, { 1, 1, 0 }, { 1, 1, 1 }, point));
    // The plane is given by a normal and a point, here z = 2. It is met beyond the second line
    // point, so the line is not limited to the stretch between them.
    EXPECT_EQ (point, glm::vec3 (1, 1, 2));
    // This line runs parallel to the plane and has no single crossing.
    EXPECT_FALSE (intersectLineWithPlane ({ 0, 0, 1 }, { 0, 0, 2 }, { 0, 0, 0 }, { 1, 0, 0 }, point));
    EXPECT_EQ (intersectSegmentWithAxisPlane3d ({ 1, 2, -1 }, { 1, 2, 1 }, 2), glm::vec3 (1, 2, 0));

    ASSERT_TRUE (intersectRayWithBox (2, 2, 2, { 0, 0, 5 }, { 0, 0, -1 }, point));
    // The box is centred on the origin, so its faces lie at -1 and 1; from z = 5 the nearer face,
    // z = 1, is the one returned.
    EXPECT_EQ (point, glm::vec3 (0, 0, 1));
    ASSERT_TRUE (intersectRayWithBox (2, 2, 2, { 0.5f, 0, 0 }, { 0, 0, 1 }, point)); // from inside, behind or ahead
    // From inside, either face along the line is accepted, so the test does not fix the choice.
    EXPECT_TRUE (near (point, { 0.5f, 0, 1 }) || near (point, { 0.5f, 0, -1 }));
    ASSERT_TRUE (intersectRayWithBox (2, 2, 2, { 0.9f, 0, 0 }, { 1, 0, 0.001f }, point));
    // The face x = 1 is 0.1 away, and over that stretch z grows by 0.1 * 0.001 = 0.0001.
    EXPECT_TRUE (near (point, { 1, 0, 0.0001f }));
    EXPECT_FALSE (intersectRayWithBox (2, 2, 2, { 5, 5, 5 }, { 0, 0, 1 }, point));
}

TEST (PolygonMath, RotationsAndReferentials)
{
    const struct
    {
        // The inputs need not be unit vectors. The opposite and equal pairs are the degenerate
        // ones, as their cross product vanishes and gives no rotation axis.
        glm::vec3 from, to;
    } cases[] = { { { 0, 0, 1 }, { 1, 0, 0 } }, { { 0, 0, 2 }, { 0, 3, 3 } }, { { 1, 0, 0 }, { -1, 0, 0 } }, { { 0, 0, 1 }, { 0, 0, 1 } } };
    for (const auto& c : cases)
    {
        const auto q = rotationBetweenDirections (c.from, c.to);
        EXPECT_NEAR (glm::length (q), 1.0f, 1e-5f);
        EXPECT_TRUE (near (q * glm::normalize (c.from), glm::normalize (c.to))) << c.to.x << " " << c.to.y << " " << c.to.z;
    }

    glm::vec3 x, y;
    computeAxesFromNormal ({ 0, 0, -1 }, x, y);
    EXPECT_NEAR (glm::dot (x, y), 0.0f, 1e-5f);
    // The axes must form a right-handed system with the normal, so their cross product gives the
    // normal back and not its opposite.
    EXPECT_TRUE (near (glm::cross (x, y), { 0, 0, -1 }));

    glm::vec3 u, w;
    computeReferentialFromDirection ({ 0, 0, 1 }, { 0, 0, 1 }, u, w);
    EXPECT_EQ (u, glm::vec3 (1, 0, 0));
    EXPECT_EQ (w, glm::vec3 (0, 1, 0));

    // One non-zero component is enough, whatever its sign or length.
    EXPECT_TRUE (isAxisDirection ({ 0, -3, 0, 0 }));
    // This test does not use the SDK fixture, so the libraries must be loaded before a class can
    // be created by name.
    vimortest::ensureSdkLibraries();
    vimortest::Made<qel::Color> orange ("Color");
    orange->setRGB (1.0, 0.5, 0.0);
    EXPECT_EQ (colourToVector4 (*orange), glm::vec4 (1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ (transformDirection2d (glm::translate (glm::mat4 (1.0f), glm::vec3 (5, 5, 0)), { 1, 2 }), glm::vec2 (1, 2));
    // The start point is moved from x = 1 to 6, and its z is dropped in the 2D result.
    EXPECT_EQ (transformSegment2d (glm::translate (glm::mat4 (1.0f), glm::vec3 (5, 0, 0)), { 1, 2, 3 }, { 0, 0, 0 }).first, glm::vec2 (6, 2));
    EXPECT_FALSE (isAxisDirection ({ 1, 1, 0, 0 }));
}

/** A float buffer counting its change notifications. */
class CountedBuffer : public qel::Float32Buffer
{
public:
    // Counts first, then forwards to the base class so that the buffer still reacts as usual.
    void onChanged() override
    {
        ++changes;
        Float32Buffer::onChanged();
    }
    int changes = 0;
};

TEST (PolygonMath, HistoriesAreCopiedIntoBuffersWithOneNotificationOnlyWhenSomethingChanged)
{
    CountedBuffer buffer;
    std::deque<float> history { 1.0f, 2.0f, 3.0f };
    copyHistoryToBuffer (history, buffer);
    ASSERT_EQ (buffer.getNumElements(), 3u);
    EXPECT_EQ (std::vector<float> (buffer.getElements(), buffer.getElements() + 3), std::vector<float> ({ 1.0f, 2.0f, 3.0f }));
    // Resizing and filling together must cause a single notification, not one for each step.
    EXPECT_EQ (buffer.changes, 1);

    copyHistoryToBuffer (history, buffer);
    // An identical history leaves the count alone, so the copy has to compare before it writes.
    EXPECT_EQ (buffer.changes, 1);

    // The window slides by one while its length stays 3, so comparing sizes alone would miss the
    // change.
    history.pop_front();
    history.push_back (4.0f);
    copyHistoryToBuffer (history, buffer);
    EXPECT_EQ (std::vector<float> (buffer.getElements(), buffer.getElements() + 3), std::vector<float> ({ 2.0f, 3.0f, 4.0f }));
    EXPECT_EQ (buffer.changes, 2);

    history.clear();
    copyHistoryToBuffer (history, buffer);
    EXPECT_EQ (buffer.getNumElements(), 0u);
    // Emptying the buffer counts as a change too.
    EXPECT_EQ (buffer.changes, 3);
}

TEST (PolygonMath, ClosestParametersOfTwoLines)
{
    float s = -1.0f, t = -1.0f;
    // The x axis and a line along y through (2, 5, 3): closest at x = 2 and y = 0.
    EXPECT_TRUE (computeClosestLineParameters ({ 0, 0, 0 }, { 1, 0, 0 }, { 2, 5, 3 }, { 0, 1, 0 }, s, t));
    EXPECT_FLOAT_EQ (s, 2.0f);
    // The second line starts at y = 5, so it has to go back 5 to reach (2, 0, 3), the point
    // closest to (2, 0, 0).
    EXPECT_FLOAT_EQ (t, -5.0f);

    // Crossing lines meet at their closest points.
    const glm::vec3 d2 = glm::normalize (glm::vec3 (1, 1, 0));
    EXPECT_TRUE (computeClosestLineParameters ({ 1, 0, 0 }, { 1, 0, 0 }, { 0, -3, 0 }, d2, s, t));
    // Both lines reach (3, 0, 0), with s = 2 and t = 3 * sqrt (2), about 4.243; t is a length
    // because d2 is normalised.
    EXPECT_TRUE (near (glm::vec3 (1, 0, 0) + s * glm::vec3 (1, 0, 0), glm::vec3 (0, -3, 0) + t * d2));

    // Parallel and nearly parallel lines are reported, with zero parameters.
    EXPECT_FALSE (computeClosestLineParameters ({ 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { -1, 0, 0 }, s, t));
    // The parameters were non-zero after the crossing lines, so the zeros must have been written
    // by the refused call.
    EXPECT_EQ (s, 0.0f);
    EXPECT_EQ (t, 0.0f);
    // This pair and the next enclose the threshold: a sine of about 0.009 between the directions
    // counts as parallel, and about 0.011 does not.
    EXPECT_FALSE (computeClosestLineParameters ({ 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, glm::normalize (glm::vec3 (1, 0.009f, 0)), s, t));
    EXPECT_TRUE (computeClosestLineParameters ({ 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, glm::normalize (glm::vec3 (1, 0.011f, 0)), s, t));
}

} // namespace polygonMathTest
