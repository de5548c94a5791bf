// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../VimorSDKTestSupport.h"

#include "Libraries/VimorSDK/Type/BoundingSphere.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"
#include "Libraries/VimorSDK/Type/Quadrilateral.h"

#include <glm/gtc/matrix_transform.hpp>

namespace boundingBoxHelpersTest
{
using vimor::BoundingBox2d;
using vimor::BoundingBox3d;
using vimor::largestBound;

TEST (BoundingBoxHelpers, ConversionsBetweenBoxesAndSpheres)
{
    // The constructor stores the corners as given and does not sort them, so min may be greater
    // than max.
    const BoundingBox2d unsorted ({ 3, 3 }, { 1, 1 });
    EXPECT_EQ (unsorted.min, glm::vec2 (3, 3));

    // Going to 3D puts both corners at z = 0, which makes the volume 2 × 1 × 0 = 0. Going back
    // drops z.
    const BoundingBox3d flat (BoundingBox2d ({ 0, 0 }, { 2, 1 }));
    EXPECT_EQ (flat, BoundingBox3d ({ 0, 0, 0 }, { 2, 1, 0 }));
    EXPECT_EQ (flat.getVolume(), 0.0f);
    EXPECT_EQ (BoundingBox2d (flat), BoundingBox2d ({ 0, 0 }, { 2, 1 }));

    const BoundingBox3d around (vimor::BoundingSphere ({ 1, 2, 3 }, 1.0f));
    for (int i = 0; i < 3; ++i)
    {
        // The half side is the radius times √3 and not the radius itself, so the box is larger
        // than the tightest one. For x, the centre 1 and radius 1 give -0.732 to 2.732.
        EXPECT_NEAR (around.min[i], (float) (i + 1) - 1.7320508f, 1e-6f);
        EXPECT_NEAR (around.max[i], (float) (i + 1) + 1.7320508f, 1e-6f);
    }
    EXPECT_EQ (BoundingBox3d (vimor::BoundingSphere ({ 1, 2, 3 }, 0.0f)), BoundingBox3d ({ 1, 2, 3 }, { 1, 2, 3 }));
    EXPECT_EQ (BoundingBox3d (vimor::BoundingSphere()), BoundingBox3d ({ 0, 0, 0 }, { 0, 0, 0 }));
    // The factor √3 takes the largest bound out of the float range, so the corners become
    // infinite.
    const BoundingBox3d unbounded (vimor::BoundingSphere ({ 0, 0, 0 }, largestBound));
    EXPECT_TRUE (std::isinf (unbounded.min.x) && unbounded.min.x < 0 && std::isinf (unbounded.max.z));

    const BoundingBox3d box ({ 0, 0, 0 }, { 1, 2, 3 });
    EXPECT_EQ (box.getVolume(), 6.0f);
    EXPECT_EQ (box.getLargestSide(), 3.0f);
}

TEST (BoundingBoxHelpers, ExtendingIntersectingAndSubtracting2dBoxes)
{
    BoundingBox2d box;
    box.extendWithBox (BoundingBox2d ({ 1, 2 }, { 3, 4 }));
    EXPECT_EQ (box, BoundingBox2d ({ 1, 2 }, { 3, 4 }));
    // This 2D method does not skip an empty box: its reversed corners count as points and the
    // result spans the whole range. The 3D extendWithBox leaves the box as it was.
    box.extendWithBox (BoundingBox2d());
    EXPECT_EQ (box, BoundingBox2d ({ -largestBound, -largestBound }, { largestBound, largestBound }));

    BoundingBox2d apart ({ 0, 0 }, { 1, 1 });
    // The greater of the minima and the smaller of the maxima: x gets max (0, 2) = 2 as its
    // minimum and min (1, 3) = 1 as its maximum. A minimum above the maximum thus tells that the
    // boxes do not meet.
    apart.intersect (BoundingBox2d ({ 2, 0 }, { 3, 1 }));
    EXPECT_EQ (apart, BoundingBox2d ({ 2, 0 }, { 1, 1 })); // inverted, not repaired
    BoundingBox2d inside ({ 0, 0 }, { 1, 1 });
    inside.intersect (BoundingBox2d ({ -1, -1 }, { 2, 2 }));
    EXPECT_EQ (inside, BoundingBox2d ({ 0, 0 }, { 1, 1 }));

    BoundingBox2d projected;
    // A 3D box is flattened after the transform: the extent of 3 along z leaves no trace in the
    // result.
    projected.extendWithTransformedBox (glm::mat4 (1.0f), BoundingBox3d ({ 0, 0, 0 }, { 1, 2, 3 }));
    EXPECT_EQ (projected, BoundingBox2d ({ 0, 0 }, { 1, 2 }));
    BoundingBox2d moved;
    moved.extendWithTransformedBox (glm::translate (glm::mat4 (1.0f), glm::vec3 (10, 0, 0)), BoundingBox3d ({ 0, 0, 0 }, { 1, 2, 3 }));
    EXPECT_EQ (moved, BoundingBox2d ({ 10, 0 }, { 11, 2 }));

    struct Case
    {
        BoundingBox2d removed, expected;
    };
    // The result is the bounding box of what is left of the unit square. It shrinks only if the
    // removed box spans the full width or height and reaches an edge: removing y from -1 to 0.25
    // leaves y from 0.25 to 1. A hole in the middle changes nothing, and covering the whole square
    // leaves the empty box.
    const Case cases[] = {
        { { { -1, -1 }, { 2, 0.25f } }, { { 0, 0.25f }, { 1, 1 } } }, // the bottom band
        { { { -1, 0.5f }, { 2, 2 } }, { { 0, 0 }, { 1, 0.5f } } },    // the top band
        { { { 0.75f, -1 }, { 2, 2 } }, { { 0, 0 }, { 0.75f, 1 } } },  // the right band
        { { { -1, 0.4f }, { 2, 0.6f } }, { { 0, 0 }, { 1, 1 } } },    // a middle band leaves both halves
        { { { 0.2f, 0.2f }, { 0.4f, 0.4f } }, { { 0, 0 }, { 1, 1 } } },
        { { { -1, -1 }, { 2, 2 } }, BoundingBox2d() },
    };
    for (const auto& c : cases)
    {
        // Made anew for each case, because subtract() changes the box in place.
        BoundingBox2d unit ({ 0, 0 }, { 1, 1 });
        unit.subtract (c.removed);
        EXPECT_EQ (unit, c.expected) << c.removed.min.x << ", " << c.removed.min.y;
    }
}

TEST (BoundingBoxHelpers, UnitSquareMatrixAndQuadrilateralCorners)
{
    // The matrix scales by the size (4, 2) and then moves by the minimum (2, 3). The point (0.5,
    // 0.5) goes to (2 + 2, 3 + 1) = (4, 4), and z passes through untouched.
    const auto matrix = BoundingBox2d ({ 2, 3 }, { 6, 5 }).getUnitSquareToBoxMatrix();
    EXPECT_EQ (vimor::transformPoint (matrix, { 0, 0, 0 }), glm::vec3 (2, 3, 0));
    EXPECT_EQ (vimor::transformPoint (matrix, { 1, 1, 0 }), glm::vec3 (6, 5, 0));
    EXPECT_EQ (vimor::transformPoint (matrix, { 0.5f, 0.5f, 7 }), glm::vec3 (4, 4, 7));
    EXPECT_EQ (BoundingBox2d (true).getUnitSquareToBoxMatrix(), glm::mat4 (1.0f));

    // The libraries must be loaded before the next line, which makes the quadrilateral by its
    // class name.
    vimortest::ensureSdkLibraries();
    vimortest::Made<vimor::Quadrilateral> quadrilateral ("Quadrilateral");
    // The corners run around the box from its minimum: a is (min, min), b (max, min), c (max, max)
    // and d (min, max). Swapping two of them would make the outline cross itself.
    BoundingBox2d ({ 0.25f, 0 }, { 1, 0.5f }).copyToQuadrilateral (*quadrilateral);
    EXPECT_EQ (quadrilateral->a.getVector(), glm::vec2 (0.25f, 0));
    EXPECT_EQ (quadrilateral->b.getVector(), glm::vec2 (1, 0));
    EXPECT_EQ (quadrilateral->c.getVector(), glm::vec2 (1, 0.5f));
    EXPECT_EQ (quadrilateral->d.getVector(), glm::vec2 (0.25f, 0.5f));
}

} // namespace boundingBoxHelpersTest
