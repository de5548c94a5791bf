// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Pattern and surface-mapper-item constraints: points projected through the projector of their
// video projector constraint (or of their item) compared with where they were seen, in pixels;
// the quad's homography; and validity without a projector.
#include "ConstraintTestSupport.h"

#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

namespace projectedConstraintTest
{
using constraintTestSupport::PatternStage;
using constraintTestSupport::ProjectedConstraintSuite;
using constraintTestSupport::SurfaceItemStage;

// Each test builds a stage, moves one input and reads the error back through updateError, which
// writes it to the constraint's error and returns whether the constraint was valid. The error is
// the mean distance, in projector pixels, between where a point is seen and where its pattern
// coordinates or calibration point place it. Pattern coordinates pass through the quad's
// homography first, which is worked out on demand. A constraint that lacks a projector gives -1,
// so 0 means a perfect match or nothing to measure.
TEST_F (ProjectedConstraintSuite, APatternConstraintMeasuresPixelsBetweenProjectedPointsAndTheirPlaceInTheQuad)
{
    /** A pattern point: where it is seen, its pattern coordinates, and a move of those in pixels. */
    struct Point
    {
        glm::vec2 seen, coordinates, pixels;
    };
    struct Row
    {
        const char* what;
        std::vector<Point> points;
        std::array<glm::vec2, 4> quad;
        double error;
    };
    const std::array<glm::vec2, 4> unit { glm::vec2 (0, 0), glm::vec2 (1, 0), glm::vec2 (1, 1), glm::vec2 (0, 1) };
    // On this quad the pattern coordinates (1, 1) map to (0.5, 0.5), the centre of the picture.
    // The row that uses it gets error 0 only if the coordinates go through the homography;
    // compared directly they would be half a picture away on each axis.
    const std::array<glm::vec2, 4> half { glm::vec2 (0, 0), glm::vec2 (0.5f, 0), glm::vec2 (0.5f, 0.5f), glm::vec2 (0, 0.5f) };
    const glm::vec2 centre (0.5f);
    // The distances are averaged without sign: 4 pixels down and 3 to the left give (4 + 3) / 2 =
    // 3.5. A pattern without points is still valid and has error 0, not -1.
    const Row rows[] = {
        { "seen where expected", { { centre, centre, {} } }, unit, 0.0 },
        { "ten pixels to the right", { { centre, centre, { 10, 0 } } }, unit, 10.0 },
        { "y runs down the picture", { { { 0.25f, 0.75f }, { 0.25f, 0.75f }, {} } }, unit, 0.0 },
        { "the mean of 4 and 3 pixels", { { centre, centre, { 0, 4 } }, { { 0.8f, 0.1f }, { 0.8f, 0.1f }, { -3, 0 } } }, unit, 3.5 },
        { "the quad's homography places the coordinates", { { centre, { 1.0f, 1.0f }, {} } }, half, 0.0 },
        { "no points", {}, unit, 0.0 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        PatternStage stage;
        // The division is per axis and turns pixels into fractions of the picture, the unit of the
        // coordinates. On the unit quad the homography changes nothing, so a move of (10, 0) comes
        // back as 10 pixels.
        for (const auto& point : row.points)
            stage.addPoint (point.seen, point.coordinates + point.pixels / stage.resolution());
        stage.constraint.quad.setCorners (row.quad);
        ASSERT_TRUE (stage.constraint.isValid());
        EXPECT_TRUE (stage.constraint.updateError());
        EXPECT_EQ (stage.constraint.getError()->getClassName(), "PositivePixels");
        EXPECT_NEAR (stage.constraint.getError()->getValue(), row.error, 0.01);
    }
}

TEST_F (ProjectedConstraintSuite, TheQuadsHomographyIsRecomputedOnlyAfterTheQuadChanged)
{
    PatternStage stage;
    auto& constraint = stage.constraint;
    EXPECT_EQ (constraint.quad.getCorners()[2], glm::vec2 (1.0f)) << "the unit square by default";
    EXPECT_TRUE (constraint.isQuadHomographyDirty());
    // Reading the homography computes it and clears the dirty flag, so the flag has to be checked
    // before this call.
    const auto p = vimor::transformPointHomogeneous2d (constraint.getQuadHomography(), glm::vec2 (0.25f, 0.5f));
    EXPECT_NEAR (p.x, 0.25f, 1e-6f);
    EXPECT_NEAR (p.y, 0.5f, 1e-6f);
    EXPECT_FALSE (constraint.isQuadHomographyDirty());

    constraint.weight.setValue (0.5);
    stage.locator->points.push_back ({});
    EXPECT_FALSE (constraint.isQuadHomographyDirty()) << "other properties leave it";

    // Corner c is the third one, index 2, which stood at (1, 1). After the move the pattern's (1,
    // 1) must land on (2, 3), which shows that the next read recomputes the matrix and does not
    // just clear the flag.
    constraint.quad.c.setVector ({ 2.0f, 3.0f });
    EXPECT_TRUE (constraint.isQuadHomographyDirty());
    const auto moved = vimor::transformPointHomogeneous2d (constraint.getQuadHomography(), glm::vec2 (1.0f, 1.0f));
    EXPECT_NEAR (moved.x, 2.0f, 1e-5f);
    EXPECT_NEAR (moved.y, 3.0f, 1e-5f);
}

TEST_F (ProjectedConstraintSuite, APatternConstraintWithoutProjectorAboveIsInvalid)
{
    PatternStage stage;
    stage.addPoint ({ 0.5f, 0.5f }, { 0.5f, 0.5f });
    // Outside any video projector constraint.
    auto& outside = stage.add<vimor::PatternConstraint> ("PatternConstraint");
    outside.pattern.set (stage.locator, false);
    EXPECT_FALSE (outside.isValid());
    EXPECT_EQ (outside.computeError(), -1.0);
    // An evaluation that fails still writes: updateError returns false and leaves -1 in the error,
    // so an older value cannot be taken for a current one.
    EXPECT_FALSE (outside.updateError());
    EXPECT_EQ (outside.getError()->getValue(), -1.0);

    // Below a projector constraint whose projector is gone.
    stage.projectorConstraint.videoProjector.set (nullptr, false);
    EXPECT_FALSE (stage.constraint.isValid());
    EXPECT_EQ (stage.constraint.computeError(), -1.0);

    // canShowOnProjector tells what this kind of constraint supports and stays true without a
    // projector; showOnProjector needs the projector and reports failure.
    EXPECT_TRUE (stage.constraint.canShowOnProjector());
    EXPECT_FALSE (stage.constraint.showOnProjector());
}

TEST_F (ProjectedConstraintSuite, ASurfaceItemConstraintMeasuresPixelsOverThePointsWithACalibrationPoint)
{
    SurfaceItemStage stage;
    EXPECT_EQ (stage.constraint.getError()->getClassName(), "PositivePixels");
    // A point without locator counts for nothing.
    stage.item->points.append (mapperTestSupport::makePoint ({ 0.1f, 0.1f }, { 0.9f, 0.9f }), false);
    EXPECT_TRUE (stage.constraint.updateError());
    EXPECT_EQ (stage.constraint.getError()->getValue(), 0.0);

    const auto pixel = 1.0f / stage.resolution();
    // One point is off by 6 pixels in x, the other by 8 in y, so the mean is (6 + 8) / 2 = 7. The
    // point without locator must stay out of the divisor as well as the sum: with three points the
    // 14 pixels would give 4.67.
    stage.addPoint ({ 0.3f, 0.6f }, { 0.3f + 6.0f * pixel.x, 0.6f });
    stage.addPoint ({ 0.7f, 0.2f }, { 0.7f, 0.2f - 8.0f * pixel.y });
    EXPECT_TRUE (stage.constraint.updateError());
    EXPECT_NEAR (stage.constraint.getError()->getValue(), 7.0, 0.01);
}

TEST_F (ProjectedConstraintSuite, ASurfaceItemConstraintNeedsItsItemsSurfaceAndProjector)
{
    SurfaceItemStage stage;
    stage.constraint.label.setValue ("Item");
    std::vector<ceres::CostFunction*> costFunctions;
    juce::String text;
    // A valid item constraint accepts the request but adds no cost function and no message, so
    // success does not mean that the solver got a term.
    EXPECT_TRUE (stage.constraint.addCostFunctions (constraintTestSupport::unboundBuilder(), costFunctions, text));
    EXPECT_EQ (text, "");
    EXPECT_TRUE (costFunctions.empty());

    // Without surface, then with an item outside any projector, then without item.
    stage.item->surface.set (nullptr, false);
    EXPECT_FALSE (stage.constraint.isValid());
    EXPECT_EQ (stage.constraint.computeError(), -1.0);
    EXPECT_FALSE (stage.constraint.addCostFunctions (constraintTestSupport::unboundBuilder(), costFunctions, text));
    EXPECT_EQ (text, "Constraint Item is not valid");

    vimortest::Held loose (constraintTestSupport::make<vimor::SurfaceMapperItem> ("SurfaceMapperItem"));
    auto* outside = loose.as<vimor::SurfaceMapperItem>();
    // The item gets the stage's surface, which leaves the missing projector as the one reason for
    // the constraint to be invalid.
    outside->surface.set (stage.seen, false);
    stage.constraint.item.set (outside, false);
    EXPECT_FALSE (stage.constraint.isValid());
    EXPECT_FALSE (stage.constraint.updateError());
    EXPECT_EQ (stage.constraint.getError()->getValue(), -1.0);

    stage.constraint.item.set (nullptr, false);
    EXPECT_FALSE (stage.constraint.isValid());
}
} // namespace projectedConstraintTest
