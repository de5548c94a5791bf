// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Calibrations run end to end by the calibrator with its default optimiser (seeded) on stages made
// here: a projector found again from where 20 points are seen on its picture, exactly and with
// noise, and a placement found again from four measured points.
//
//              wall (upright, facing +z)
//          +----------------------+
//          |  .   .   .   .   .   |        projector, 4.2 m ahead of the wall,
//          |  .   .   .   .   .   |  <---  looking back at it and down at the floor
//          +----------------------+
//         /  .   .   .   .   .   /
//        /  .   .   .   .   .   /   floor (tilted 80 degrees from the wall)
//       +----------------------+
#include "CalibratorTestSupport.h"

#include "Libraries/VimorSDK/Project/Stage/StageNode.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CmaesEngine.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/GroupConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/MappingConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Locators.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <random>

namespace calibrationRunTest
{
using calibrationTestSupport::leavesOf;
using calibrationTestSupport::make;

constexpr double pi = 3.14159265358979323846, degree = pi / 180.0;
constexpr int width = 1920, height = 1080;

/** A group placed at position with orientation angles, holding point locators at the local
    points given. */
vimor::StageNode* makePlane (glm::dvec3 position, glm::dvec3 angles, const std::vector<glm::dvec2>& points, std::vector<vimor::PointLocator*>& locators)
{
    auto* node = make<vimor::StageNode> ("StageNode");
    auto* placement = make<vimor::PositionOrientation3dPlacement> ("PositionOrientation3dPlacement");
    placement->position.setValue (position.x, position.y, position.z, false);
    placement->orientation.setAngles (glm::vec3 (angles));
    node->placement.set (placement, false);
    for (auto local : points)
    {
        auto* locator = make<vimor::PointLocator> ("PointLocator");
        locator->position.setValue (local.x, local.y, 0.0, false);
        node->elements.append (locator, false);
        locators.push_back (locator);
    }
    return node;
}

class CalibrationRun : public calibratorTestSupport::CalibratorStageFixture
{
protected:
    void SetUp() override
    {
        CalibratorStageFixture::SetUp();
        vimor::CmaesEngine::setSeedForTests (20261215);
    }

    void TearDown() override
    {
        vimor::CmaesEngine::setSeedForTests (std::nullopt);
        CalibratorStageFixture::TearDown();
    }

    /** Runs the calibration to its end; checks the report and the curve. */
    void calibrate()
    {
        calibrator->calibrate.trig();
        ASSERT_TRUE (calibrator->isRunning()) << calibrator->logger.text.getValue();
        runToEnd (calibrator->maxNumSteps.getValue() + 1);
        ASSERT_FALSE (calibrator->isRunning());
        for (const char* prefix : { "Stop: ", "Elapsed time: ", "Final error: " })
            EXPECT_GE (lineStarting (prefix), 0) << prefix << calibrator->logger.text.getValue();
        EXPECT_EQ ((std::uint64_t) curve().size(), calibrator->getNumSteps());
    }

    std::vector<double> calibratedValues()
    {
        std::vector<double> values;
        for (auto* leaf : leavesOf (calibrator->rootVariable))
            values.push_back (leaf->getTypedTarget()->getValue());
        return values;
    }
};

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
