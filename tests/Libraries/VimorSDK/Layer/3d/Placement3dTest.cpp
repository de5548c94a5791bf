// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Layer3dTestSupport.h"

#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Layer/3d/Matrix3dPlacement.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Layer/3d/PositionTargetRoll3dPlacement.h"
#include "Libraries/VimorSDK/Layer/3d/TargetOrientationDistance3dPlacement.h"

#include <glm/ext/scalar_constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace placement3dTest
{
using layer3dtest::Held;
using layer3dtest::maxDifference;
using Placements3d = layertest::LayerTest;

constexpr float pi = glm::pi<float>();

// Angles are in radians and the turn is right-handed: pi / 2 about +Y sends the forward direction
// (0, 0, -1) to (-1, 0, 0). Expected values further down rest on this sign.
glm::mat4 rotationAbout (const glm::vec3& axis, float angle)
{
    return glm::rotate (glm::mat4 (1.0f), angle, axis);
}

// With w = 1, p is a point and the translation moves it; with w = 0 it is a direction and the
// translation drops out. The result is not divided by its own w, so m has to be affine.
glm::vec3 apply (const glm::mat4& m, const glm::vec3& p, float w = 1.0f)
{
    return glm::vec3 (m * glm::vec4 (p, w));
}

//==============================================================================
TEST_F (Placements3d, PositionTargetRollLooksAtItsTargetAsGlmDoes)
{
    Held<vimor::PositionTargetRoll3dPlacement> placement ("PositionTargetRoll3dPlacement");
    ASSERT_NE (placement.get(), nullptr);
    const glm::vec3 positions[] = { { 0, 0, 0 }, { 1, 2, 3 }, { -4, 0.5f, 7 } };
    // No offset is parallel to the up vector (0, 1, 0), where the cross product inside glm::lookAt
    // vanishes and leaves no usable reference. { 0.3f, 9, 0.1f } comes close; the exactly vertical
    // case has its own test.
    const glm::vec3 offsets[] = { { 0, 0, -5 }, { -5, 0, 0 }, { 5, 0, 0 }, { 0, 0, 5 }, { 3, 4, -2 }, { -1, -6, 2 }, { 0.3f, 9, 0.1f }, { 2, -1, 8 } };
    for (float roll : { 0.0f, 0.7f, -2.4f })
        for (auto& position : positions)
            for (auto& offset : offsets)
            {
                placement->position.setValue (position);
                placement->target.setValue (position + offset);
                placement->roll.setValue (roll);
                // glm::lookAt maps the world into the view, so its inverse is the matrix that
                // places an object. The roll stands on the right: it turns about the placement's
                // own Z axis before the aim is applied and so leaves the viewing direction alone.
                const auto expected = glm::inverse (glm::lookAt (position, position + offset, glm::vec3 (0, 1, 0))) * rotationAbout ({ 0, 0, 1 }, roll);
                EXPECT_LT (maxDifference (placement->getMatrix(), expected), 1e-5f) << "roll " << roll << " offset " << offset.x << " " << offset.y << " " << offset.z;
            }
}

TEST_F (Placements3d, PositionTargetRollSetMatrixReproducesRigidMatricesAfterAnyRoll)
{
    Held<vimor::PositionTargetRoll3dPlacement> placement ("PositionTargetRoll3dPlacement");
    // Rotations and translations alone: position, target and roll have no room for a scale, so a
    // scaled matrix could not come back from getMatrix().
    const glm::mat4 matrices[] = {
        glm::mat4 (1.0f),
        glm::translate (glm::mat4 (1.0f), { 1, 2, 3 }) * rotationAbout ({ 0, 1, 0 }, 0.8f),
        glm::translate (glm::mat4 (1.0f), { -3, 0, 5 }) * rotationAbout (glm::normalize (glm::vec3 (1, 2, 0.5f)), 2.1f),
        rotationAbout ({ 0, 0, 1 }, -1.3f) * rotationAbout ({ 1, 0, 0 }, 0.4f),
        glm::translate (glm::mat4 (1.0f), { 0, -2, 0 }) * rotationAbout (glm::normalize (glm::vec3 (-1, 0.2f, 3)), -2.9f),
    };
    for (float previousRoll : { 0.0f, 1.1f, -2.5f })
        for (auto& m : matrices)
        {
            // setMatrix has to overwrite this roll; if it added to it or kept it, the result would
            // depend on the earlier state.
            placement->roll.setValue (previousRoll);
            placement->setMatrix (m);
            // The matrices are compared and not the variables, because a matrix fixes the
            // direction to the target but not how far away it is.
            EXPECT_LT (maxDifference (placement->getMatrix(), m), 1e-5f) << "after roll " << previousRoll << ": " << layer3dtest::text (placement->getMatrix()) << " for " << layer3dtest::text (m);
        }
}

TEST_F (Placements3d, PositionTargetRollWithoutHorizontalDirectionStaysDefined)
{
    Held<vimor::PositionTargetRoll3dPlacement> placement ("PositionTargetRoll3dPlacement");
    // A new one has its target at its position.
    EXPECT_EQ (placement->getMatrix(), glm::mat4 (1.0f));

    placement->target.setValue (0.0, 5.0, 0.0);
    // Just the viewing direction is checked. Straight up or down, the target has no horizontal
    // part to fix the turn about that direction, so nothing is asked of the other two axes.
    EXPECT_LT (glm::length (apply (placement->getMatrix(), { 0, 0, -1 }, 0.0f) - glm::vec3 (0, 1, 0)), 1e-6f);
    placement->target.setValue (0.0, -5.0, 0.0);
    EXPECT_LT (glm::length (apply (placement->getMatrix(), { 0, 0, -1 }, 0.0f) - glm::vec3 (0, -1, 0)), 1e-6f);

    // The roll still turns a placement whose target is its position.
    placement->target.setValue (0.0, 0.0, 0.0);
    placement->roll.setValue (0.5);
    EXPECT_LT (maxDifference (placement->getMatrix(), rotationAbout ({ 0, 0, 1 }, 0.5f)), 1e-6f);
    // Set while target and position coincide and the roll is 0.5: the identity has to bring the
    // roll back to 0 and leave finite numbers.
    placement->setMatrix (glm::mat4 (1.0f));
    EXPECT_TRUE (layer3dtest::isFinite (placement->getMatrix()));
    EXPECT_NEAR (placement->roll.getValue(), 0.0, 1e-6);
}

TEST_F (Placements3d, ThePartsEdgeCases)
{
    Held<vimor::PositionOrientationSize3dPlacement> size ("PositionOrientationSize3dPlacement");
    EXPECT_EQ (size->getMatrix(), glm::mat4 (1.0f));
    // The anchor is the local point that comes to lie on the position: (1, 0, 0) at size 1 and
    // position 0 shifts everything by -1 in X.
    size->anchor.setValue (1.0, 0.0, 0.0);
    EXPECT_EQ (size->getMatrix(), glm::translate (glm::mat4 (1.0f), { -1, 0, 0 }));
    size->anchor.setValue (0.0, 0.0, 0.0);
    size->position.setValue (1.0, 2.0, 3.0);
    size->size.setSize (2.0, 2.0, 2.0);
    // The size applies before the position: 1 * 2 + 1 = 3 in X. Adding first would give (1 + 1) *
    // 2 = 4.
    EXPECT_EQ (apply (size->getMatrix(), { 1, 0, 0 }), glm::vec3 (3, 2, 3));

    // 1.0000001f is stored as the next float above 1. Such rounding noise has to come out as a
    // size of exactly 1, while the factor 2 below is kept.
    size->setMatrix (glm::scale (glm::mat4 (1.0f), { 1.0000001f, 1, 1 }));
    EXPECT_EQ (size->size.getVector(), glm::vec3 (1, 1, 1));
    size->setMatrix (glm::scale (glm::mat4 (1.0f), { 2, 1, 1 }));
    EXPECT_EQ (size->size.getVector(), glm::vec3 (2, 1, 1));

    Held<vimor::PositionTargetRoll3dPlacement> roll ("PositionTargetRoll3dPlacement");
    roll->target.setValue (0.0, 0.0, -5.0);
    EXPECT_EQ (roll->getMatrix(), glm::mat4 (1.0f));
    roll->target.setValue (-5.0, 0.0, 0.0);
    EXPECT_LT (maxDifference (roll->getMatrix(), rotationAbout ({ 0, 1, 0 }, pi / 2.0f)), 1e-6f);

    Held<vimor::TargetOrientationDistance3dPlacement> orbit ("TargetOrientationDistance3dPlacement");
    // The position is derived: the target plus the distance along the placement's own Z axis, (0,
    // 0, 1) for a new one. setPosition therefore moves the target and keeps the distance: 3 - 1 =
    // 2.
    EXPECT_EQ (apply (orbit->getMatrix(), { 0, 0, 0 }), glm::vec3 (0, 0, 1));
    orbit->setPosition ({ 0, 0, 3 });
    EXPECT_EQ (orbit->target.getVector(), glm::vec3 (0, 0, 2));
    // A distance of 0 does not survive setMatrix: it becomes 1, which puts the target at 4 - 1 =
    // 3.
    orbit->distance.setValue (0.0);
    orbit->setMatrix (glm::translate (glm::mat4 (1.0f), { 0, 0, 4 }));
    EXPECT_EQ (orbit->distance.getValue(), 1.0);
    EXPECT_EQ (orbit->target.getVector(), glm::vec3 (0, 0, 3));
}

TEST_F (Placements3d, ConversionsKeepTheMatrix)
{
    Held<vimor::PositionOrientation3dPlacement> source ("PositionOrientation3dPlacement");
    source->position.setValue (1.0, -2.0, 0.5);
    source->orientation.setAngles ({ 0.3f, -0.6f, 0.2f });

    Held<vimor::TargetOrientationDistance3dPlacement> orbit ("TargetOrientationDistance3dPlacement");
    ASSERT_TRUE (source->canConvertTo (*orbit));
    source->convertTo (*orbit);
    EXPECT_LT (maxDifference (orbit->getMatrix(), source->getMatrix()), 1e-5f);
    // The source matrix says nothing about a distance, so the target lands one unit ahead of the
    // source, at (0, 0, -1) in the source's own space.
    EXPECT_LT (glm::length (orbit->target.getVector() - apply (source->getMatrix(), { 0, 0, -1 })), 1e-5f);

    for (const char* kind : { "PositionOrientationSize3dPlacement", "PositionTargetRoll3dPlacement", "Matrix3dPlacement" })
    {
        Held<vimor::Placement3d> other (kind);
        source->convertTo (*other);
        EXPECT_LT (maxDifference (other->getMatrix(), source->getMatrix()), 1e-5f) << kind;
    }

    graphics::Matrix4d matrix;
    ASSERT_TRUE (source->canConvertTo (matrix));
    source->convertTo (matrix);
    EXPECT_EQ (matrix.getMatrix(), source->getMatrix());
}

TEST_F (Placements3d, AnUndecomposableMatrixChangesNothingAndIsReported)
{
    Held<vimor::PositionOrientationSize3dPlacement> placement ("PositionOrientationSize3dPlacement");
    placement->position.setValue (1.0, 2.0, 3.0);
    placement->size.setSize (2.0, 3.0, 4.0);
    // This is a copy, as auto drops the reference that getMatrix() returns. A reference would
    // follow the placement and make the comparison in the loop hold whatever happened.
    const auto before = placement->getMatrix();

    glm::mat4 projective (1.0f);
    projective[3][3] = 0.0f;
    // The Y column gets length zero, so it has no direction left from which to read an
    // orientation.
    const glm::mat4 flat = glm::scale (glm::mat4 (1.0f), { 1, 0, 1 });
    for (auto& m : { projective, flat })
    {
        // Made anew in each pass, so the count of 1 below belongs to this matrix alone.
        renderertest::ScopedReports reports;
        EXPECT_FALSE (placement->trySetMatrix (m));
        EXPECT_EQ (placement->getMatrix(), before);
        EXPECT_EQ (reports.count ("Error: Cannot decompose the matrix into position, orientation and size"), 1);
    }
    EXPECT_FALSE (vimor::isPositionOrientationSizeMatrix (flat));
}

TEST_F (Placements3d, PositionOrientationSizeMatricesAreRecognised)
{
    // Scale first, then rotation, then translation: the three axis columns stay perpendicular,
    // with lengths 2, 0.5 and 3. Scaling after the rotation would in general shear them.
    const auto trs = glm::translate (glm::mat4 (1.0f), { 1, 2, 3 }) * rotationAbout (glm::normalize (glm::vec3 (1, 1, 0)), 0.7f) * glm::scale (glm::mat4 (1.0f), { 2, 0.5f, 3 });
    EXPECT_TRUE (vimor::isPositionOrientationSizeMatrix (trs));
    EXPECT_TRUE (vimor::isPositionOrientationSizeMatrix (glm::mat4 (1.0f)));
    glm::mat4 shear (1.0f);
    // glm indexes by column, then row: the Y column becomes (0.5, 1, 0), whose dot product with
    // the X column is 0.5 instead of 0.
    shear[1][0] = 0.5f;
    EXPECT_FALSE (vimor::isPositionOrientationSizeMatrix (shear));
    glm::mat4 perspective (1.0f);
    // This is column 0, row 3: w becomes 1 + 0.2 * x, which no position, orientation and size can
    // produce.
    perspective[0][3] = 0.2f;
    EXPECT_FALSE (vimor::isPositionOrientationSizeMatrix (perspective));
}

TEST_F (Placements3d, TheMatrixIsComputedOncePerChangeWithoutAllocating)
{
    Held<vimor::PositionOrientationSize3dPlacement> placement ("PositionOrientationSize3dPlacement");
    placement->position.setValue (1.0, 2.0, 3.0);
    placement->getStateVariable(); // the first lookup may set up what later lookups reuse
    const glm::mat4* first = nullptr;
    {
        // The counter starts before the first read, so it covers computing the matrix as well as
        // reading it from the cache.
        layer3dtest::AllocationCounter allocations;
        first = &placement->getMatrix();
        const auto& second = placement->getMatrix();
        EXPECT_EQ (&second, first);
        EXPECT_EQ (allocations.getCount(), 0u);
    }
    EXPECT_EQ (apply (*first, { 0, 0, 0 }), glm::vec3 (1, 2, 3));
    // A change is seen at the next read: the cache was not recomputed in between.
    placement->position.setValue (4.0, 5.0, 6.0);
    EXPECT_EQ (apply (placement->getMatrix(), { 0, 0, 0 }), glm::vec3 (4, 5, 6));
    placement->orientation.setAngles ({ 0.0f, pi / 2.0f, 0.0f });
    EXPECT_LT (glm::length (apply (placement->getMatrix(), { 0, 0, -1 }, 0.0f) - glm::vec3 (-1, 0, 0)), 1e-6f);
}

TEST_F (Placements3d, EveryChangeBeforeTheNextReadReachesIt)
{
    // The first change after a read marks the cache dirty; those after it find it so already.
    Held<vimor::PositionOrientation3dPlacement> placement ("PositionOrientation3dPlacement");
    EXPECT_EQ (placement->getMatrix(), glm::mat4 (1.0f));
    placement->position.setValue (1.0, 2.0, 3.0);
    placement->orientation.setAngles ({ 0.0f, pi / 2.0f, 0.0f });
    placement->position.setValue (4.0, 5.0, 6.0);
    // The last position has to win, and the orientation set between the two positions must show in
    // the next check. Were it lost, forward would still be (0, 0, -1).
    EXPECT_EQ (apply (placement->getMatrix(), { 0, 0, 0 }), glm::vec3 (4, 5, 6));
    EXPECT_LT (glm::length (apply (placement->getMatrix(), { 0, 0, -1 }, 0.0f) - glm::vec3 (-1, 0, 0)), 1e-6f);
    // Clean again after the read: the next change is seen too.
    placement->orientation.setAngles ({ 0.0f, 0.0f, 0.0f });
    EXPECT_LT (glm::length (apply (placement->getMatrix(), { 0, 0, -1 }, 0.0f) - glm::vec3 (0, 0, -1)), 1e-6f);
}

TEST_F (Placements3d, MirroringAndAxisAlignment)
{
    Held<vimor::PositionOrientationSize3dPlacement> placement ("PositionOrientationSize3dPlacement");
    EXPECT_TRUE (placement->isAxisAligned());
    EXPECT_FALSE (placement->isMirroring());
    // One negative factor makes the product of the sizes -1, which reverses handedness.
    placement->size.setSize (1.0, -1.0, 1.0);
    EXPECT_TRUE (placement->isMirroring());
    placement->orientation.setAngles ({ 0.0f, pi / 4.0f, 0.0f });
    EXPECT_FALSE (placement->isAxisAligned());
}

//==============================================================================
TEST_F (Placements3d, TargetAxesTurnThePlacementTowardsItsTarget)
{
    Held<vimor::PositionOrientation3dPlacement> placement ("PositionOrientation3dPlacement");
    Held<vimor::Renderable> target ("NullRenderable");
    ASSERT_NE (target.get(), nullptr);

    // Without a "worldMatrix" the target sits at the origin of the world: put the placement ahead of it.
    placement->position.setValue (0.0, 0.0, 5.0);
    placement->target.targetObject.set (target.get(), true);
    // The matrix passed in tells where the placement stands; its 5 on Z matches the position set
    // above.
    const auto r = placement->target.computeRotation (glm::translate (glm::mat4 (1.0f), { 0, 0, 5 }));
    // zPos turns +Z towards the target (straight ahead on -Z): 180 degrees about Y.
    EXPECT_LT (maxDifference (r, rotationAbout ({ 0, 1, 0 }, pi)), 1e-6f);

    placement->target.axis.setValue (vimor::Placement3dTargetAxis::zNeg);
    EXPECT_LT (maxDifference (placement->target.computeRotation (glm::translate (glm::mat4 (1.0f), { 0, 0, 5 })), glm::mat4 (1.0f)), 1e-6f);

    // With only an up object whose Y axis is world Y.
    placement->target.targetObject.set (nullptr, true);
    placement->target.upVector.set (target.get(), true);
    glm::mat4 expected (1.0f);
    // glm fills by column, so these are the images of the X, Y and Z axes: a quarter turn about Y
    // that keeps Y upright.
    expected[0] = { 0, 0, -1, 0 };
    expected[1] = { 0, 1, 0, 0 };
    expected[2] = { 1, 0, 0, 0 };
    EXPECT_LT (maxDifference (placement->target.computeRotation (glm::mat4 (1.0f)), expected), 1e-6f);

    // Nothing to aim at: the zero matrix.
    placement->target.upVector.set (nullptr, true);
    // A zero matrix is not a rotation, so a caller can tell this case from an identity, which
    // means that the axis already points the right way.
    EXPECT_EQ (placement->target.computeRotation (glm::mat4 (1.0f)), glm::mat4 (0.0f));
}

TEST_F (Placements3d, EachFrameTheOrientationFollowsTheTarget)
{
    Held<vimor::PositionOrientation3dPlacement> placement ("PositionOrientation3dPlacement");
    Held<vimor::Renderable> target ("NullRenderable");
    placement->position.setValue (0.0, 0.0, 5.0);
    placement->target.targetObject.set (target.get(), true);
    vimor::FrameInformation frame;
    placement->preUpdate (frame);
    EXPECT_LT (maxDifference (placement->orientation.getRotationMatrix(), rotationAbout ({ 0, 1, 0 }, pi)), 1e-5f);

    // Without target nor up object the orientation stays where it was last set.
    placement->target.targetObject.set (nullptr, true);
    placement->orientation.setAngles ({ 0.1f, 0.2f, 0.3f });
    // With nothing to aim at, the update has to leave the angles set by hand and must not apply
    // the zero matrix.
    placement->preUpdate (frame);
    EXPECT_NEAR (placement->orientation.y.getValue(), 0.2, 1e-6);
}

} // namespace placement3dTest
