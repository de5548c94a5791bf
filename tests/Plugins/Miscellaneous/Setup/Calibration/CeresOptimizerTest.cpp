// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The least-squares optimiser on the projector set-up of the calibration runs: one calibrator step
// finds the projector, agrees with the same problem written here as a plain Ceres problem, solves
// two projectors at once, feeds the error curve per iteration and survives a nested step that
// deletes what it solves; its refusals and reports; and the decorators around it.
#include "ProjectorCalibrationTestSupport.h"

#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CeresOptimizer.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ConstraintGeometry.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ZConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CrossValidationOptimizer.h"
#include "Plugins/Miscellaneous/Setup/Calibration/LeaveOneOutOptimizer.h"

#include <ceres/ceres.h>

#include <cstdlib>

namespace ceresOptimizerTest
{
using calibrationTestSupport::leavesOf;
using calibrationTestSupport::make;
using projectorCalibrationTestSupport::degree;
using projectorCalibrationTestSupport::height;
using projectorCalibrationTestSupport::imagePosition;
using projectorCalibrationTestSupport::Pose;
using projectorCalibrationTestSupport::valuesOf;
using projectorCalibrationTestSupport::width;
using vimor::CeresOptimizer;

/** The image mapping of the test's own projection, as a residual in pixels of one observation
    over the nine values in the variable tree's order. */
struct ImageMappingResidual
{
    template <typename T>
    bool operator() (const T* x, T* residuals) const
    {
        T q[3] = { T (world.x) - x[3], T (world.y) - x[4], T (world.z) - x[5] };
        for (int axis = 2; axis >= 0; --axis)
        {
            const T c = cos (-x[6 + axis]), s = sin (-x[6 + axis]);
            const int i = (axis + 1) % 3, j = (axis + 2) % 3;
            const T a = q[i], b = q[j];
            q[i] = c * a - s * b;
            q[j] = s * a + c * b;
        }
        const T depth = -q[2];
        const T u = (q[0] / depth * 2.0 * x[0] + 1.0) / 2.0 - x[1] / 2.0;
        const T v = (1.0 - q[1] / depth * 2.0 * x[0] * aspect) / 2.0 - x[2] / 2.0;
        residuals[0] = (T (seen.x) - u) * (double) width;
        residuals[1] = (T (seen.y) - v) * (double) height;
        return true;
    }

    glm::dvec3 world;
    glm::dvec2 seen;
    double aspect;
};

class CeresCalibration : public projectorCalibrationTestSupport::CalibrationRun
{
protected:
    static void SetUpTestSuite()
    {
        CalibrationRun::SetUpTestSuite();
        serviceTestSupport::ensureServiceClasses();
    }

    void useCeres()
    {
        ceres = make<CeresOptimizer> ("CeresOptimizer");
        calibrator->optimizer.set (ceres, true);
    }

    /** The nine values solved as a plain Ceres problem from the constraints' own observations,
        starting from start. */
    std::vector<double> solvePlainProblem (const std::vector<double>& start)
    {
        std::vector<double> x = start;
        ceres::Problem problem;
        for (auto* constraint : projectionConstraints)
        {
            if (! vimor::GroupConstraint::isActive (*constraint))
                continue;
            auto* residual = new ImageMappingResidual { vimor::computePointWorldPosition (*constraint->surfacePoint.get()),
                                                        glm::dvec2 (constraint->screenPosition.getVector()),
                                                        (double) projector->processor.getAspectRatio() };
            problem.AddResidualBlock (new ceres::AutoDiffCostFunction<ImageMappingResidual, 2, 9> (residual), nullptr, x.data());
        }
        ceres::Solver::Options options;
        options.linear_solver_type = ceres::DENSE_QR;
        options.function_tolerance = 1e-12;
        options.parameter_tolerance = 1e-14;
        options.max_num_iterations = 200;
        ceres::Solver::Summary summary;
        ceres::Solve (options, &problem, &summary);
        return x;
    }

    /** Runs one calibration, expected to end after its first step. */
    void calibrateInOneStep()
    {
        calibrator->calibrate.trig();
        ASSERT_TRUE (calibrator->isRunning()) << calibrator->logger.text.getValue();
        stepFrame();
        ASSERT_FALSE (calibrator->isRunning()) << calibrator->logger.text.getValue();
    }

    void expectValues (const std::vector<double>& found, const std::vector<double>& expected, double tolerance)
    {
        ASSERT_EQ (found.size(), expected.size());
        for (size_t i = 0; i < found.size(); ++i)
            EXPECT_NEAR (found[i], expected[i], tolerance) << leavesOf (calibrator->rootVariable)[i]->getFriendlyName();
    }

    /** Has the service run f while it handles its messages, in the solve's first nested step. */
    void handleDuringTheSolve (std::function<void()> f)
    {
        serviceTestSupport::CallbackMessage message;
        message.id.setValue (serviceTestSupport::Callbacks::get().add (std::move (f)), false);
        service.postMessage (message, nullptr);
    }

    CeresOptimizer* ceres = nullptr;
};

TEST_F (CeresCalibration, OneStepFindsTheProjectorFromExactPointsAndFeedsTheCurvePerIteration)
{
    makeProjectorStage (truth, start, 0.0);
    useCeres();
    calibrator->logger.setVerbosity (vimor::CalibrationLogVerbosity::verbose);
    calibrateInOneStep();
    // The solve leaves the error under the calibrator's threshold, which is tested first.
    EXPECT_EQ (calibrator->getNumSteps(), 1u);
    EXPECT_GE (lineStarting ("Stop: Error "), 0) << calibrator->logger.text.getValue();
    expectValues (calibratedValues(), valuesOf (truth), 1e-6);
    for (auto* constraint : projectionConstraints)
    {
        constraint->updateError();
        EXPECT_LT (constraint->getError()->getValue(), 1e-4);
    }
    // One point per solver iteration (the initial point included), then the calibrator's own.
    EXPECT_GT (ceres->getNumIterations(), 2);
    EXPECT_EQ ((int) curve().size(), ceres->getNumIterations() + 1);
    for (const char* line : { "-- Step 0", "CERES params: ", "CERES cost: ", "CERES residuals range: [", "STAGE error: " })
        EXPECT_GE (lineStarting (line), 0) << line;
}

TEST_F (CeresCalibration, WithNoiseItAgreesWithThePlainProblemTheTruthAndTheEvolutionStrategy)
{
    makeProjectorStage (truth, start, 0.5);
    const auto startValues = calibratedValues();
    calibrate(); // the default, CMA-ES
    const auto evolved = calibratedValues();
    setPose (start);
    expectValues (calibratedValues(), startValues, 1e-6);

    useCeres();
    calibrateInOneStep();
    // One step, stopped by the optimiser's convergence with the solver's own explanation.
    EXPECT_EQ (calibrator->getNumSteps(), 1u);
    EXPECT_GE (lineStarting ("Stop: Ceres " + juce::String (ceres->getSolverMessage()).trim()), 0) << calibrator->logger.text.getValue();
    const auto found = calibratedValues();
    expectValues (found, solvePlainProblem (startValues), 1e-6);
    const std::vector<double> tolerances { 0.01, 0.005, 0.005, 0.02, 0.02, 0.02, 0.2 * degree, 0.2 * degree, 0.2 * degree };
    const auto expected = valuesOf (truth);
    for (size_t i = 0; i < found.size(); ++i)
    {
        EXPECT_NEAR (found[i], expected[i], tolerances[i]) << i;
        EXPECT_NEAR (found[i], evolved[i], tolerances[i]) << i;
    }
}

TEST_F (CeresCalibration, TwoProjectorsAreSolvedInOneProblem)
{
    makeProjectorStage (truth, start, 0.0);
    // A second projector, beside the first, sees the same points.
    const Pose secondTruth { { -0.5, 1.3, 3.4 }, { -0.1, -0.15, -0.02 }, 0.5, { -0.03, -0.1 } };
    const Pose secondStart { secondTruth.position + glm::dvec3 (-0.05, 0.04, 0.05), secondTruth.angles + glm::dvec3 (-2.0, 2.0, 2.0) * degree,
                             secondTruth.throwRatio - 0.04, secondTruth.shift + glm::dvec2 (-0.02, 0.01) };
    auto* second = calibrationTestSupport::makePlacedProjector();
    second->processor.rasterizer.resolution.setSize (width, height, true);
    second->optics.updateInheritedAspectRatio (second->processor);
    static_cast<vimor::RootStageNode*> (stage->element.get())->elements.append (second, true);
    auto& placement = *static_cast<vimor::PositionOrientation3dPlacement*> (second->placement.get());
    placement.position.setValue (secondStart.position.x, secondStart.position.y, secondStart.position.z, true);
    placement.orientation.setAngles (glm::vec3 (secondStart.angles));
    second->optics.throwRatio.setValue (secondStart.throwRatio);
    second->optics.shift.setVector (glm::vec2 (secondStart.shift));
    auto* measurements = make<vimor::VideoProjectorConstraint> ("VideoProjectorConstraint");
    measurements->videoProjector.set (second, false);
    for (auto* first : projectionConstraints)
    {
        auto* locator = first->surfacePoint.get();
        auto* constraint = make<vimor::ProjectionConstraint> ("ProjectionConstraint");
        constraint->surfacePoint.set (locator, false);
        constraint->screenPosition.setVector (glm::vec2 (imagePosition (secondTruth, vimor::computePointWorldPosition (*locator))), false);
        measurements->constraints.append (constraint, false);
    }
    calibrator->rootConstraint.constraints.append (measurements, true);
    calibrator->rootVariable.calibrationVariables.append (vimor::CalibrationVariable::createCalibrationVariableTree (second), true);
    ASSERT_EQ (leavesOf (calibrator->rootVariable).size(), 18u);

    useCeres();
    calibrateInOneStep();
    auto expected = valuesOf (truth);
    const auto secondValues = valuesOf (secondTruth);
    expected.insert (expected.end(), secondValues.begin(), secondValues.end());
    expectValues (calibratedValues(), expected, 1e-6);
}

// Each problem is built from the stage as it stands: after the first calibration, the projector or
// the points' planes go under a node placed elsewhere, and the second calibration finds the
// projector where the moved stage puts it (the placements above each are looked for again).
class CeresRecalibration : public CeresCalibration,
                           public ::testing::WithParamInterface<bool>
{
};

TEST_P (CeresRecalibration, ASecondCalibrationSolvesTheStageAsItIsThen)
{
    const bool projectorMoves = GetParam();
    makeProjectorStage (truth, start, 0.0);
    useCeres();
    calibrateInOneStep();
    expectValues (calibratedValues(), valuesOf (truth), 1e-6);

    auto* root = static_cast<vimor::RootStageNode*> (stage->element.get());
    std::vector<vimor::StageElement*> moved;
    for (int i = 0; i < root->elements.size(); ++i)
        if (auto* element = root->elements.get (i); (element == projector) == projectorMoves)
            moved.push_back (element);
    ASSERT_EQ (moved.size(), projectorMoves ? 1u : 2u);
    const glm::dvec3 offset (0.8, -0.4, 0.3);
    auto* node = make<vimor::StageNode> ("StageNode");
    auto* placement = make<vimor::PositionOrientation3dPlacement> ("PositionOrientation3dPlacement");
    placement->position.setValue (offset.x, offset.y, offset.z, false);
    node->placement.set (placement, false);
    root->elements.append (node, true);
    for (auto* element : moved)
    {
        const qel::ObjectReference kept (element);
        root->elements.remove (element, true);
        node->elements.append (element, true);
    }

    // The projector's own position shifts against the moved projector, with the moved points.
    const glm::dvec3 shift = projectorMoves ? -offset : offset;
    Pose shiftedStart = start, shiftedTruth = truth;
    shiftedStart.position += shift;
    shiftedTruth.position += shift;
    setPose (shiftedStart);
    calibrateInOneStep();
    expectValues (calibratedValues(), valuesOf (shiftedTruth), 1e-6);
    // The constraints' own errors see the moved stage too.
    for (auto* constraint : projectionConstraints)
    {
        constraint->updateError();
        EXPECT_LT (constraint->getError()->getValue(), 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P (MovedStage, CeresRecalibration, ::testing::Values (true, false),
                          [] (const ::testing::TestParamInfo<bool>& info) { return info.param ? "ProjectorMoved" : "PointsMoved"; });

// Each problem registers the optics again: the throw ratio, held at its true value for a second
// calibration by the same optimiser, is read as a constant there, and the eight other values are
// found again from the start (through the block of one pass of derivatives this time).
TEST_F (CeresCalibration, AValueHeldForASecondCalibrationIsReadAsAConstant)
{
    makeProjectorStage (truth, start, 0.0);
    useCeres();
    calibrateInOneStep();
    expectValues (calibratedValues(), valuesOf (truth), 1e-6);

    setPose (start);
    projector->optics.throwRatio.setValue (truth.throwRatio);
    leavesOf (calibrator->rootVariable)[0]->setActive (false);
    calibrateInOneStep();
    EXPECT_EQ (projector->optics.throwRatio.getValue(), truth.throwRatio);
    auto expected = valuesOf (truth);
    expected.erase (expected.begin());
    expectValues (calibratedValues(), expected, 1e-6);
}

// The solver takes the constants its cost functions read (the points' planes here) as unchanged
// between two nested steps only: planes moved in the first step are where the next iteration sees
// the points. (The solver keeps the derivatives of the unmoved points and rejects the steps that
// follow: the solve does not reach the truth it would reach with the planes where they were.)
TEST_F (CeresCalibration, ConstantsMovedInANestedStepAreReadByTheNextIteration)
{
    makeProjectorStage (truth, start, 0.0);
    useCeres();
    // Verbose: each iteration's report evaluates the chains before the nested step, too.
    calibrator->logger.setVerbosity (vimor::CalibrationLogVerbosity::verbose);
    calibrator->calibrate.trig();
    handleDuringTheSolve ([&] {
        auto* root = static_cast<vimor::RootStageNode*> (stage->element.get());
        for (int i = 0; i < root->elements.size(); ++i)
            if (auto* node = dynamic_cast<vimor::StageNode*> (root->elements.get (i)); node != nullptr && root->elements.get (i) != projector)
                if (auto* placement = dynamic_cast<vimor::PositionOrientation3dPlacement*> (node->placement.get()))
                {
                    const auto at = glm::dvec3 (placement->position.getVector()) + glm::dvec3 (0.3, -0.2, 0.25);
                    placement->position.setValue (at.x, at.y, at.z, true);
                }
    });
    stepFrame();
    ASSERT_FALSE (calibrator->isRunning()) << calibrator->logger.text.getValue();
    const auto found = calibratedValues();
    const auto unmoved = valuesOf (truth);
    EXPECT_GT (glm::distance (glm::dvec3 (found[3], found[4], found[5]), glm::dvec3 (unmoved[3], unmoved[4], unmoved[5])), 0.05);
}

// What the service does between two iterations may delete what is being solved: the solve stops
// at once and nothing deleted is touched (run under ASan).
TEST_F (CeresCalibration, ANestedStepThatDeletesTheCalibratorAbortsTheSolve)
{
    makeProjectorStage (truth, start, 0.0);
    useCeres();
    calibrator->calibrate.trig();
    handleDuringTheSolve ([this] { stage->calibrator.set (nullptr, true); });
    stepFrame();
    EXPECT_EQ (stage->calibrator.get(), nullptr);
}

TEST_F (CeresCalibration, ANestedStepThatReplacesTheOptimizerAbortsTheSolve)
{
    makeProjectorStage (truth, start, 0.0);
    useCeres();
    calibrator->calibrate.trig();
    handleDuringTheSolve ([this] { calibrator->optimizer.set (make<vimor::Optimizer> ("CmaesOptimizer"), true); });
    stepFrame();
    // The solve stopped after its first iteration; the calibrator's run has lost its optimiser.
    EXPECT_EQ (curve().size(), 1u);
    stepFrame();
    EXPECT_GE (lineStarting ("ERROR: Optimizer lost"), 0);
}

TEST_F (CeresCalibration, ANestedStepThatDeletesTheProjectorAbortsTheSolve)
{
    makeProjectorStage (truth, start, 0.0);
    useCeres();
    calibrator->calibrate.trig();
    handleDuringTheSolve ([this] { static_cast<vimor::RootStageNode*> (stage->element.get())->elements.remove (projector, true); });
    stepFrame();
    EXPECT_EQ (curve().size(), 2u);
    EXPECT_FALSE (calibrator->isRunning());
    EXPECT_GE (lineStarting ("Stop: Constraints are invalid"), 0) << calibrator->logger.text.getValue();
}

TEST_F (CeresCalibration, AProjectorRemovedAfterACalibrationRefusesTheNextStart)
{
    // Each start asks its constraints afresh: nothing found for the one before is kept.
    makeProjectorStage (truth, start, 0.0);
    useCeres();
    calibrator->calibrate.trig();
    stepFrame();
    ASSERT_FALSE (calibrator->isRunning());
    static_cast<vimor::RootStageNode*> (stage->element.get())->elements.remove (projector, true);
    calibrator->calibrate.trig();
    EXPECT_FALSE (calibrator->isRunning());
    EXPECT_GE (lineStarting ("ERROR: Constraints are invalid"), 0) << calibrator->logger.text.getValue();
}

TEST_F (CeresCalibration, RefusalsBoundsAndReports)
{
    makeProjectorStage (truth, start, 0.0);
    useCeres();
    juce::String message = "untouched";
    auto& root = calibrator->rootVariable;
    auto& constraints = calibrator->rootConstraint;
    auto& logger = calibrator->logger;

    // Bounds only with the calibrator's useBounds.
    ASSERT_TRUE (ceres->initialize (root, constraints, logger, message)) << message;
    EXPECT_FALSE (ceres->hasBounds());
    EXPECT_EQ (ceres->getParameters().size(), 9u);
    EXPECT_EQ (ceres->getNumCostFunctions(), 20);
    calibrator->useBounds.setValue (true);
    ASSERT_TRUE (ceres->initialize (root, constraints, logger, message)) << message;
    EXPECT_TRUE (ceres->hasBounds());
    ceres->finish (logger);
    EXPECT_EQ (ceres->getNumCostFunctions(), 0);
    // Outside a calibrator: no useBounds to read, no bounds.
    vimortest::Held alone (make<CeresOptimizer> ("CeresOptimizer"));
    auto& loose = *static_cast<CeresOptimizer*> (alone.object);
    ASSERT_TRUE (loose.initialize (root, constraints, logger, message)) << message;
    EXPECT_FALSE (loose.hasBounds());
    loose.finish (logger);

    // The Ceres error: the mean norm of each cost function's residuals. A mapping constraint
    // 3 cm and 4 cm off its measurement, on a wall whose placement is calibrated, gives 0.05 m.
    {
        auto* point = projectionConstraints[0]->surfacePoint.get();
        auto* wall = vimor::CalibrationVariable::createCalibrationVariableTree (vimor::findPlacedElement (*point));
        root.calibrationVariables.append (wall, true);
        auto* mapping = make<vimor::MappingConstraint> ("MappingConstraint");
        mapping->surfacePoint.set (point, false);
        mapping->setActivation (qel::ActivationState::active);
        const auto at = vimor::computePointWorldPosition (*point) + glm::dvec3 (0.03, 0.04, 0.0);
        mapping->measuredPosition.setValue (at.x, at.y, at.z, false);
        constraints.constraints.append (mapping, true);
        constraints.constraints.get (0)->setActivation (qel::ActivationState::inactive);
        ASSERT_TRUE (ceres->initialize (root, constraints, logger, message)) << message;
        logger.clear();
        ceres->evaluateConstraints (constraints, logger);
        EXPECT_GE (lineStarting ("Ceres Error = 0.05"), 0) << logger.text.getValue();
        EXPECT_GE (lineStarting ("Stage Error = "), 0);
        EXPECT_NEAR (ceres->computeMeanResidual(), (0.03 + 0.04) / 3.0, 1e-6);
        ceres->finish (logger);
        constraints.constraints.remove (mapping, true);
        constraints.constraints.get (0)->setActivation (qel::ActivationState::active);
        root.calibrationVariables.remove (wall, true);
    }

    struct Case
    {
        const char* name;
        std::function<void()> arrange, restore;
        juce::String message;
    };
    const Case cases[] = {
        { "no active variable", [&] { root.getChildVariable (0)->setActivation (qel::ActivationState::inactive); },
          [&] { root.getChildVariable (0)->setActivation (qel::ActivationState::active); }, "Not any valid parameter" },
        { "no constraint", [&] { constraints.constraints.get (0)->setActivation (qel::ActivationState::inactive); },
          [&] { constraints.constraints.get (0)->setActivation (qel::ActivationState::active); }, "Not any valid constraint" },
        { "error-only constraint",
          [&] {
              auto* z = make<vimor::ZConstraint> ("ZConstraint");
              z->setActivation (qel::ActivationState::active);
              constraints.constraints.append (z, true);
          },
          [&] { constraints.constraints.remove (constraints.constraints.get (1), true); }, "Constraint not supported" },
    };
    for (const auto& c : cases)
    {
        c.arrange();
        message = {};
        EXPECT_FALSE (ceres->initialize (root, constraints, logger, message)) << c.name;
        EXPECT_EQ (message, c.message) << c.name;
        c.restore();
        // Nothing of the refused problem stays: the next one starts afresh.
        ASSERT_TRUE (ceres->initialize (root, constraints, logger, message)) << c.name << message;
        EXPECT_EQ (ceres->getNumCostFunctions(), 20) << c.name;
        EXPECT_EQ (ceres->getParameters().size(), 9u) << c.name;
    }
    auto* leaf = leavesOf (root)[0];
    message = {};
    EXPECT_FALSE (ceres->initialize (*leaf, constraints, logger, message));
    EXPECT_EQ (message, "Can only operate on composite variables");
}

TEST_F (CeresCalibration, ACalibrateDuringTheSolveIsRefusedWithoutHarm)
{
    makeProjectorStage (truth, start, 0.0);
    useCeres();
    calibrator->calibrate.trig();
    handleDuringTheSolve ([this] { calibrator->calibrate.trig(); });
    stepFrame();
    // The re-entered initialize refused with its message untouched; the solve went on.
    EXPECT_GE (lineStarting ("ERROR: Could not initialize optimizer:"), 0) << calibrator->logger.text.getValue();
    EXPECT_FALSE (calibrator->isRunning());
    EXPECT_FALSE (ceres->isSolving());
}

//==============================================================================
// Decorators around the least-squares optimiser: twelve points, one measured 50 pixels off.
class DecoratedCeresCalibration : public CeresCalibration
{
protected:
    void makeTwelvePointStage()
    {
        makeProjectorStage (truth, start, 0.0, { 0, 2, 4, 5, 7, 9, 10, 12, 14, 15, 17, 19 });
        ASSERT_EQ (projectionConstraints.size(), 12u);
        bad = projectionConstraints[5];
        bad->screenPosition.setVector (bad->screenPosition.getVector() + glm::vec2 (50.0f / width, 0.0f), false);
        for (auto* constraint : projectionConstraints)
            constraint->setActivation (qel::ActivationState::active);
        calibrator->errorThreshold.setValue (0.0);
    }

    vimor::ProjectionConstraint* bad = nullptr;
};

TEST_F (DecoratedCeresCalibration, LeaveOneOutLeavesTheBadMeasurementOutAndFindsTheTruth)
{
    makeTwelvePointStage();
    auto* decorator = make<vimor::LeaveOneOutOptimizer> ("LeaveOneOutOptimizer");
    decorator->internalOptimizer.set (make<CeresOptimizer> ("CeresOptimizer"), true);
    calibrator->optimizer.set (decorator, true);
    calibrator->calibrate.trig();
    ASSERT_TRUE (calibrator->isRunning()) << calibrator->logger.text.getValue();
    EXPECT_EQ (runToEnd (20), 12);
    const auto lines = reportLines();
    for (int run = 0; run < 12; ++run)
        EXPECT_GE (lines.indexOf ("Run " + juce::String (run)), 0) << run;
    EXPECT_LT (lines.indexOf ("Run 12"), 0);
    EXPECT_EQ (decorator->getBestLeftOut(), bad);
    EXPECT_FALSE (vimor::GroupConstraint::isActive (*bad));
    for (auto* constraint : projectionConstraints)
    {
        if (constraint != bad)
        {
            EXPECT_TRUE (vimor::GroupConstraint::isActive (*constraint));
        }
    }
    expectValues (calibratedValues(), valuesOf (truth), 1e-6);
    EXPECT_NEAR (bad->getTestError()->getValue(), 50.0, 0.01);
}

TEST_F (DecoratedCeresCalibration, CrossValidationLogsItsRunsAndAppliesItsBestRun)
{
    makeTwelvePointStage();
    auto* decorator = make<vimor::CrossValidationOptimizer> ("CrossValidationOptimizer");
    decorator->internalOptimizer.set (make<CeresOptimizer> ("CeresOptimizer"), true);
    decorator->numRuns.setValue (3);
    decorator->trainSampleSize.setValue (10);
    calibrator->optimizer.set (decorator, true);
    std::srand (4);
    calibrator->calibrate.trig();
    ASSERT_TRUE (calibrator->isRunning()) << calibrator->logger.text.getValue();
    EXPECT_EQ (runToEnd (10), 3);
    for (const char* line : { "Run 1:", "Run 2:", "Run 3:", "Train: ", "Test: ", "== New Best Score ==" })
        EXPECT_GE (lineStarting (line), 0) << line << calibrator->logger.text.getValue();
    ASSERT_TRUE (decorator->hasBestRun());
    int active = 0;
    for (auto* constraint : projectionConstraints)
        active += vimor::GroupConstraint::isActive (*constraint) ? 1 : 0;
    EXPECT_EQ (active, 10);

    // The values applied are the best run's solution on its sample: solving that again moves
    // them by no more than the solver's tolerances (another sample's solution lies millimetres
    // and tenths of a degree away).
    const auto applied = calibratedValues();
    expectValues (solvePlainProblem (applied), applied, 1e-5);
}

} // namespace ceresOptimizerTest
