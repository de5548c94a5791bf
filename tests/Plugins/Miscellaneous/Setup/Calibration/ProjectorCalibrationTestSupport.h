// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A projector to calibrate and the points it sees, made in the test from a known pose, for the
// calibrations run end to end with each optimiser.
//
//        wall (nearly upright, turned 33 degrees)
//          +----------------------+
//          |  .   .   .   .   .   |        projector (throw ratio 0.45), 3.6 m ahead of the wall,
//          |  .   .   .   .   .   |  <---  looking back at it and down at the ramp
//          +----------------------+
//         /  .   .   .   .   .   /
//        /  .   .   .   .   .   /   ramp (tilted 60 degrees back, turned 11 degrees), 1.6 m
//       +----------------------+    ahead of the wall
//
// The wide lens and the depths the points span (1.7 m to 4.9 m) pin the pose down: lens shift
// and tilt differ by the keystone they give, position and angles by parallax.
#pragma once

#include "CalibratorTestSupport.h"

#include "Libraries/VimorSDK/Project/Stage/StageNode.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CmaesEngine.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/GroupConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/MappingConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ProjectionConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Locators.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <random>

namespace projectorCalibrationTestSupport
{
using calibrationTestSupport::leavesOf;
using calibrationTestSupport::make;

constexpr double pi = 3.14159265358979323846, degree = pi / 180.0;
constexpr int width = 1920, height = 1080;

/** What is calibrated: the projector's position and Euler angles (x, y, z applied in that
    order), its throw ratio and its lens shift. */
struct Pose
{
    glm::dvec3 position, angles;
    double throwRatio;
    glm::dvec2 shift;
};

/** Where the projector with pose shows the world point p: (0, 0) is the picture's top left
    corner, (1, 1) its bottom right. The projector looks along its own -z; at distance d the
    picture is d / throwRatio wide and as high as the aspect ratio says; a shift (sx, sy) moves the
    picture by (-sx / 2, -sy / 2) of its size. */
inline glm::dvec2 imagePosition (const Pose& pose, const glm::dvec3& p)
{
    const auto rotate = [] (glm::dvec3 v, int axis, double angle) {
        const double c = std::cos (angle), s = std::sin (angle);
        const int i = (axis + 1) % 3, j = (axis + 2) % 3;
        const double a = v[i], b = v[j];
        v[i] = c * a - s * b;
        v[j] = s * a + c * b;
        return v;
    };
    // Into the projector's frame: the inverse rotations in the reverse order.
    glm::dvec3 q = p - pose.position;
    for (int axis = 2; axis >= 0; --axis)
        q = rotate (q, axis, -pose.angles[axis]);
    const double depth = -q.z, aspect = (double) width / height;
    const double x = q.x / depth * 2.0 * pose.throwRatio, y = q.y / depth * 2.0 * pose.throwRatio * aspect;
    return { (x + 1.0) / 2.0 - pose.shift.x / 2.0, (1.0 - y) / 2.0 - pose.shift.y / 2.0 };
}

/** The values a projector's variable tree holds, in the tree's leaf order: throw ratio, shift x
    and y, position x, y and z, angles x, y and z. */
inline std::vector<double> valuesOf (const Pose& pose)
{
    return { pose.throwRatio, pose.shift.x, pose.shift.y, pose.position.x, pose.position.y, pose.position.z, pose.angles.x, pose.angles.y, pose.angles.z };
}

/** A group placed at position with orientation angles, holding point locators at the local
    points given. */
inline vimor::StageNode* makePlane (glm::dvec3 position, glm::dvec3 angles, const std::vector<glm::dvec2>& points, std::vector<vimor::PointLocator*>& locators)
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

/** The world position of a point of a plane made by makePlane. */
inline glm::dvec3 worldOf (vimor::PointLocator& locator)
{
    return glm::dvec3 (locator.getWorldPosition());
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

    /** A stage with the projector at start and a wall and a floor of ten points each, the points
        seen where truth shows them (moved by Gaussian noise of the given spread, in pixels). */
    void makeProjectorStage (const Pose& truth, const Pose& start, double noisePixels, const std::vector<size_t>& chosen = {})
    {
        auto* root = make<vimor::RootStageNode> ("RootStageNode");
        projector = calibrationTestSupport::makePlacedProjector();
        projector->processor.rasterizer.resolution.setSize (width, height, true);
        // As each frame does: the optics follow the picture's 16:9.
        projector->optics.updateInheritedAspectRatio (projector->processor);
        root->elements.append (projector, false);
        // Five columns and two rows, half width by half height, the rows staggered a little.
        const auto grid = [] (double halfWidth, double halfHeight) {
            std::vector<glm::dvec2> points;
            for (int i = 0; i < 10; ++i)
                points.push_back ({ halfWidth * (-1.0 + 0.5 * (i % 5)), halfHeight * ((i / 5 == 0 ? -1.0 : 1.0) + 0.1 * (i % 3)) });
            return points;
        };
        std::vector<vimor::PointLocator*> locators;
        root->elements.append (makePlane ({ 0.4, 1.85, 0.0 }, { 0.06, -0.58, 0.0 }, grid (2.1, 0.68), locators), false);
        root->elements.append (makePlane ({ 0.45, 0.65, 1.6 }, { -1.05, 0.2, 0.0 }, grid (1.5, 0.28), locators), false);
        makeStage (root);
        setPose (start);

        auto* measurements = make<vimor::VideoProjectorConstraint> ("VideoProjectorConstraint");
        measurements->videoProjector.set (projector, false);
        std::mt19937_64 random (7);
        std::normal_distribution<double> noise (0.0, noisePixels);
        vimor::updateStageWorldMatrices (*root);
        for (size_t index = 0; index < locators.size(); ++index)
        {
            if (! chosen.empty() && std::find (chosen.begin(), chosen.end(), index) == chosen.end())
                continue;
            auto* locator = locators[index];
            auto seen = imagePosition (truth, worldOf (*locator));
            ASSERT_TRUE (seen.x > 0.02 && seen.x < 0.98 && seen.y > 0.02 && seen.y < 0.98) << seen.x << ", " << seen.y;
            if (noisePixels > 0.0)
                seen += glm::dvec2 (noise (random) / width, noise (random) / height);
            auto* constraint = make<vimor::ProjectionConstraint> ("ProjectionConstraint");
            constraint->surfacePoint.set (locator, false);
            constraint->screenPosition.setVector (glm::vec2 (seen), false);
            measurements->constraints.append (constraint, false);
            projectionConstraints.push_back (constraint);
        }
        calibrator->rootConstraint.constraints.append (measurements, true);
        calibrator->rootVariable.calibrationVariables.append (vimor::CalibrationVariable::createCalibrationVariableTree (projector), true);
        calibrator->timeThreshold.setValue (1000.0);
    }

    void setPose (const Pose& pose)
    {
        auto& placement = *static_cast<vimor::PositionOrientation3dPlacement*> (projector->placement.get());
        placement.position.setValue (pose.position.x, pose.position.y, pose.position.z, true);
        placement.orientation.setAngles (glm::vec3 (pose.angles));
        projector->optics.throwRatio.setValue (pose.throwRatio);
        projector->optics.shift.setVector (glm::vec2 (pose.shift));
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

    double rootError() { return calibrator->rootConstraint.getError()->getValue(); }

    vimor::VideoProjector* projector = nullptr;
    std::vector<vimor::ProjectionConstraint*> projectionConstraints;
    const Pose truth { { 0.3, 1.5, 3.6 }, { -0.12, 0.08, 0.03 }, 0.45, { 0.04, -0.12 } };
    const Pose start { truth.position + glm::dvec3 (0.06, -0.05, 0.06), truth.angles + glm::dvec3 (3.0, -3.0, 3.0) * degree, truth.throwRatio + 0.05, truth.shift + glm::dvec2 (0.02, -0.02) };
};

} // namespace projectorCalibrationTestSupport
