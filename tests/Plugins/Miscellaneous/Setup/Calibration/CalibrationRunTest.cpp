// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Calibrations run end to end by the calibrator with its default optimiser (seeded) on stages made
// here: a projector found again from where 20 points are seen on its picture, exactly and with
// noise, and a placement found again from four measured points; and eight of a projector's values
// found again by the least-squares optimiser.
#include "ProjectorCalibrationTestSupport.h"

#include "Plugins/Miscellaneous/Setup/Calibration/CeresOptimizer.h"

namespace calibrationRunTest
{
using calibrationTestSupport::leavesOf;
using calibrationTestSupport::make;
using projectorCalibrationTestSupport::CalibrationRun;
using projectorCalibrationTestSupport::degree;
using projectorCalibrationTestSupport::height;
using projectorCalibrationTestSupport::imagePosition;
using projectorCalibrationTestSupport::makePlane;
using projectorCalibrationTestSupport::Pose;
using projectorCalibrationTestSupport::valuesOf;
using projectorCalibrationTestSupport::width;
using projectorCalibrationTestSupport::worldOf;

// The test's own projection and the constraints agree: at the true pose every point is seen where
// the picture shows it (within the rounding of the engine's single-precision matrices).
TEST_F (CalibrationRun, AtTheTruePoseEveryPointIsSeenWhereThePictureShowsIt)
{
    makeProjectorStage (truth, truth, 0.0);
    ASSERT_TRUE (calibrator->rootConstraint.updateError());
    EXPECT_LT (rootError(), 1e-3);
}

// Candidates move by less than a stage matrix or a float resolves: each small move of a value the
// calibration writes changes the error as the test's own double-precision projection says.
TEST_F (CalibrationRun, ErrorsFollowMovesSmallerThanSinglePrecisionResolves)
{
    const Pose near { truth.position + glm::dvec3 (0.004, -0.003, 0.01), truth.angles + glm::dvec3 (0.001, -0.002, 0.0005), truth.throwRatio + 0.003, truth.shift + glm::dvec2 (0.002, -0.001) };
    makeProjectorStage (truth, near, 0.0);
    auto* group = static_cast<vimor::GroupConstraint*> (calibrator->rootConstraint.constraints.get (0));
    std::vector<glm::dvec3> points;
    std::vector<glm::dvec2> seen;
    for (int i = 0; i < group->constraints.size(); ++i)
    {
        auto& constraint = *static_cast<vimor::ProjectionConstraint*> (group->constraints.get (i));
        points.push_back (worldOf (*constraint.surfacePoint.get()));
        seen.push_back (glm::dvec2 (constraint.screenPosition.getVector()));
    }
    const auto expectedError = [&] (const std::vector<double>& x) {
        const Pose pose { { x[3], x[4], x[5] }, { x[6], x[7], x[8] }, x[0], { x[1], x[2] } };
        double sum = 0.0;
        for (size_t i = 0; i < points.size(); ++i)
            sum += glm::length ((imagePosition (pose, points[i]) - seen[i]) * glm::dvec2 (width, height));
        return sum / (double) points.size();
    };
    const auto leaves = leavesOf (calibrator->rootVariable);
    const auto errorAt = [&] (const std::vector<double>& x) {
        for (size_t j = 0; j < x.size(); ++j)
            leaves[j]->getTypedTarget()->setValue (x[j], true);
        calibrator->rootConstraint.updateError();
        return rootError();
    };
    const auto base = valuesOf (near);
    const double baseError = errorAt (base), expectedBase = expectedError (base);
    ASSERT_NEAR (baseError, expectedBase, 1e-4);
    for (size_t j = 0; j < base.size(); ++j)
        for (double step : { 1e-7, -1e-6, 1e-5 })
        {
            auto moved = base;
            moved[j] += step;
            const double change = errorAt (moved) - baseError, expected = expectedError (moved) - expectedBase;
            EXPECT_NEAR (change, expected, 0.02 * std::abs (expected) + 1e-9) << leaves[j]->getFriendlyName() << " moved by " << step;
            errorAt (base);
        }
}

TEST_F (CalibrationRun, AProjectorIsFoundAgainFromTwentyPointsSeenExactly)
{
    makeProjectorStage (truth, start, 0.0);
    calibrate();
    const auto found = calibratedValues(), expected = valuesOf (truth);
    ASSERT_EQ (found.size(), expected.size());
    for (size_t i = 0; i < found.size(); ++i)
        EXPECT_NEAR (found[i], expected[i], 1e-4) << leavesOf (calibrator->rootVariable)[i]->getFriendlyName();
    EXPECT_LT (rootError(), 0.01);
}

// With this set-up the run ends within these tolerances for 39 of 40 noise draws (and the best
// fit found outside the engine for 80 of 80), so the noise seed is not a lucky pick.
TEST_F (CalibrationRun, AProjectorIsFoundAgainWithinItsToleranceFromPointsSeenWithHalfAPixelOfNoise)
{
    makeProjectorStage (truth, start, 0.5);
    calibrate();
    const auto found = calibratedValues(), expected = valuesOf (truth);
    const double tolerances[] = { 0.01, 0.005, 0.005, 0.02, 0.02, 0.02, 0.2 * degree, 0.2 * degree, 0.2 * degree };
    ASSERT_EQ (found.size(), expected.size());
    for (size_t i = 0; i < found.size(); ++i)
        EXPECT_NEAR (found[i], expected[i], tolerances[i]) << leavesOf (calibrator->rootVariable)[i]->getFriendlyName();
    EXPECT_LT (rootError(), 1.0);
}

TEST_F (CalibrationRun, TheLeastSquaresOptimiserFindsEightOfAProjectorsValuesAgain)
{
    // Eight values (the horizontal shift held at its true value) take one pass of derivatives,
    // which the optimiser differentiates through a cost function of that fixed size.
    makeProjectorStage (truth, start, 0.0);
    projector->optics.shift.setVector (glm::vec2 ((float) truth.shift.x, (float) start.shift.y));
    ASSERT_EQ (leavesOf (calibrator->rootVariable).size(), 9u);
    leavesOf (calibrator->rootVariable)[1]->setActive (false);
    calibrator->optimizer.set (make<vimor::CeresOptimizer> ("CeresOptimizer"), true);
    calibrator->calibrate.trig();
    ASSERT_TRUE (calibrator->isRunning()) << calibrator->logger.text.getValue();
    runToEnd (2);
    ASSERT_FALSE (calibrator->isRunning());
    auto expected = valuesOf (truth);
    expected.erase (expected.begin() + 1);
    const auto found = calibratedValues();
    ASSERT_EQ (found.size(), expected.size());
    for (size_t i = 0; i < found.size(); ++i)
        EXPECT_NEAR (found[i], expected[i], 1e-4) << leavesOf (calibrator->rootVariable)[i]->getFriendlyName();
    EXPECT_LT (rootError(), 0.01);
}

TEST_F (CalibrationRun, APlacementsOffsetIsFoundAgainFromFourMeasuredPoints)
{
    const glm::dvec3 offset (1.25, 0.4, -0.75);
    std::vector<vimor::PointLocator*> locators;
    auto* panel = makePlane (offset + glm::dvec3 (0.1, -0.08, 0.05), { 0.0, 0.0, 0.0 }, { { 0.0, 0.0 }, { 1.0, 0.0 }, { 1.0, 0.5 }, { 0.0, 0.5 } }, locators);
    auto* root = make<vimor::RootStageNode> ("RootStageNode");
    root->elements.append (panel, false);
    makeStage (root);
    for (auto* locator : locators)
    {
        auto* constraint = make<vimor::MappingConstraint> ("MappingConstraint");
        constraint->surfacePoint.set (locator, false);
        const auto local = glm::dvec3 (locator->position.getVector());
        constraint->measuredPosition.setValue (offset.x + local.x, offset.y + local.y, offset.z + local.z, false);
        calibrator->rootConstraint.constraints.append (constraint, true);
    }
    // Only the offset is searched: the orientation stays.
    auto* tree = vimor::CalibrationVariable::createCalibrationVariableTree (panel);
    calibrator->rootVariable.calibrationVariables.append (tree, true);
    auto& placementNode = *static_cast<vimor::CompositeCalibrationVariable*> (static_cast<vimor::CompositeCalibrationVariable*> (tree)->getChildVariable (0));
    placementNode.getChildVariable (1)->setActive (false);
    ASSERT_EQ (leavesOf (calibrator->rootVariable).size(), 3u);
    calibrator->errorThreshold.setValue (1e-5);
    calibrator->timeThreshold.setValue (1000.0);

    calibrate();
    const auto found = calibratedValues();
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR (found[(size_t) i], offset[i], 1e-4) << i;
}

} // namespace calibrationRunTest
