// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A least-squares calibration in one calibrator step: the calibrator's CeresOptimizer builds its
// problem from the cost-function chains of a group of 50 projection constraints over 8 calibrated
// values of a projector (throw ratio, vertical shift, position, Euler angles) and solves it, the
// iterates written back into the projector after each iteration; against the same problem written
// as a plain Ceres problem, one automatic-differentiation cost function per observation from the
// image mapping, with the optimiser's solver settings. Both sides start each solve from the same
// values. The two run interleaved after a common warm-up (PairedRatio.h); the median ratio of
// process CPU time and its quartiles are printed. The set-up fails the program (exit 1, the reason
// printed) unless both sides reach the same solution within 1e-6; a measured solve that ends
// elsewhere counts as a failed frame (exit 1 too).
#include "../Support/CalibrationBenchSupport.h"
#include "../Support/ElementBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Libraries/VimorSDK/Project/Stage/StageNode.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Calibrator.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CeresOptimizer.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ConstraintGeometry.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/GroupConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ProjectionConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Locators.h"
#include "Plugins/Miscellaneous/Setup/Library/SetupLibrary.h"

#include <benchmark/benchmark.h>
#include <ceres/ceres.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace leastSquaresCalibrationBench
{
constexpr int width = 1920, height = 1080, pointsPerPlane = 25, numValues = 8;
constexpr double degree = 3.14159265358979323846 / 180.0, tolerance = 1e-6;
/** Measured pairs (--pairs=N to change). */
int pairs = 41;

using calibrationBench::loadClasses;
using calibrationBench::make;

/** The projector's values: position, Euler angles (x, y, z applied in that order), throw ratio
    and lens shift. */
struct Pose
{
    glm::dvec3 position, angles;
    double throwRatio;
    glm::dvec2 shift;
};

/** The image mapping over the nine values (throw ratio, shift x and y, position, angles) with the
    world point p: (0, 0) is the picture's top left corner. The projector looks along its own -z,
    its picture is d / throwRatio wide at distance d and a shift (sx, sy) moves the picture by
    (-sx / 2, -sy / 2) of its size. */
template <typename T>
void imagePosition (const T* x, const glm::dvec3& p, double aspect, T& u, T& v)
{
    T q[3] = { T (p.x) - x[3], T (p.y) - x[4], T (p.z) - x[5] };
    for (int axis = 2; axis >= 0; --axis)
    {
        using std::cos, std::sin;
        const T c = cos (-x[6 + axis]), s = sin (-x[6 + axis]);
        const int i = (axis + 1) % 3, j = (axis + 2) % 3;
        const T a = q[i], b = q[j];
        q[i] = c * a - s * b;
        q[j] = s * a + c * b;
    }
    const T depth = -q[2];
    u = (q[0] / depth * 2.0 * x[0] + 1.0) / 2.0 - x[1] / 2.0;
    v = (1.0 - q[1] / depth * 2.0 * x[0] * aspect) / 2.0 - x[2] / 2.0;
}

/** One observation's residual in pixels over the eight calibrated values, the horizontal shift
    held. */
struct ObservationResidual
{
    template <typename T>
    bool operator() (const T* values, T* residuals) const
    {
        const T x[9] = { values[0], T (shiftX), values[1], values[2], values[3], values[4], values[5], values[6], values[7] };
        T u, v;
        imagePosition (x, world, aspect, u, v);
        residuals[0] = (T (seen.x) - u) * (double) width;
        residuals[1] = (T (seen.y) - v) * (double) height;
        return true;
    }

    glm::dvec3 world;
    glm::dvec2 seen;
    double aspect, shiftX;
};

/** The solver settings of CeresOptimizer, without its progress report and iteration callback. */
ceres::Solver::Options solverOptions()
{
    ceres::Solver::Options options;
    options.minimizer_type = ceres::TRUST_REGION;
    options.trust_region_strategy_type = ceres::LEVENBERG_MARQUARDT;
    options.linear_solver_type = ceres::DENSE_QR;
    options.dense_linear_algebra_library_type = ceres::EIGEN;
    options.max_num_iterations = 50;
    options.num_threads = 1;
    options.function_tolerance = 1e-6;
    options.gradient_tolerance = 1e-10;
    options.parameter_tolerance = 1e-8;
    options.initial_trust_region_radius = 1e4;
    options.min_relative_decrease = 1e-3;
    options.min_lm_diagonal = 1e-6;
    options.max_lm_diagonal = 1e32;
    options.jacobi_scaling = true;
    options.logging_type = ceres::SILENT;
    options.minimizer_progress_to_stdout = false;
    options.update_state_every_iteration = true;
    return options;
}

struct Scene
{
    Scene()
    {
        loadClasses();
        service = std::make_unique<elementBench::BenchService>();
        program.service = service.get();
        service->recordThreadId();
        engine = make<vimor::Engine> ("Engine");
        service->engineSpace.setRootObject (*engine, false);

        // A wide-lens projector 3.6 m ahead of a turned wall, looking down at a ramp before it:
        // 25 points on each, seen where the true pose shows them, moved by noise of 0.5 pixel.
        stage = make<vimor::RootStageNode> ("RootStageNode");
        service->dataSpace.setRootObject (*stage, false);
        projector = make<vimor::VideoProjector> ("VideoProjector");
        projector->placement.set (make<vimor::PositionOrientation3dPlacement> ("PositionOrientation3dPlacement"), false);
        projector->processor.rasterizer.resolution.setSize (width, height, true);
        projector->optics.updateInheritedAspectRatio (projector->processor); // as each frame does
        stage->elements.append (projector, true);
        std::vector<vimor::PointLocator*> locators;
        stage->elements.append (makePlane ({ 0.4, 1.85, 0.0 }, { 0.06, -0.58, 0.0 }, 2.1, 0.68, locators), true);
        stage->elements.append (makePlane ({ 0.45, 0.65, 1.6 }, { -1.05, 0.2, 0.0 }, 1.5, 0.28, locators), true);
        setPose (start);

        calibrator = make<vimor::Calibrator> ("Calibrator");
        stage->tools.append (calibrator, true);
        optimizer = make<vimor::CeresOptimizer> ("CeresOptimizer");
        calibrator->optimizer.set (optimizer, true);
        auto* group = make<vimor::VideoProjectorConstraint> ("VideoProjectorConstraint");
        group->videoProjector.set (projector, false);
        vimor::updateStageWorldMatrices (*stage);
        aspect = (double) projector->processor.getAspectRatio();
        const double truthValues[9] = { truth.throwRatio, truth.shift.x, truth.shift.y, truth.position.x, truth.position.y, truth.position.z, truth.angles.x, truth.angles.y, truth.angles.z };
        std::mt19937_64 random (7);
        std::normal_distribution<double> noise (0.0, 0.5);
        for (auto* locator : locators)
        {
            const auto world = vimor::computePointWorldPosition (*locator);
            glm::dvec2 seen;
            imagePosition (truthValues, world, aspect, seen.x, seen.y);
            if (! (seen.x > 0.02 && seen.x < 0.98 && seen.y > 0.02 && seen.y < 0.98))
            {
                std::fprintf (stderr, "A point falls outside the picture: %.3f, %.3f\n", seen.x, seen.y);
                return;
            }
            seen += glm::dvec2 (noise (random) / width, noise (random) / height);
            auto* constraint = make<vimor::ProjectionConstraint> ("ProjectionConstraint");
            constraint->surfacePoint.set (locator, false);
            constraint->screenPosition.setVector (glm::vec2 (seen), false);
            group->constraints.append (constraint, false);
            // As the optimiser reads them: the seen position in single precision.
            observations.push_back ({ world, glm::dvec2 (constraint->screenPosition.getVector()), aspect, start.shift.x });
        }
        calibrator->rootConstraint.constraints.append (group, true);
        auto* tree = vimor::CalibrationVariable::createCalibrationVariableTree (projector);
        calibrator->rootVariable.calibrationVariables.append (tree, true);
        tree->collectRealVariables (leaves);
        // Eight values: the horizontal shift is left out.
        leaves[1]->setActive (false);
        leaves.clear();
        tree->collectRealVariables (leaves);
        if (leaves.size() != numValues)
        {
            std::fprintf (stderr, "The projector has %d calibrated values, not %d\n", (int) leaves.size(), numValues);
            return;
        }
        startValues = readValues();

        engineFrame();
        handFrame();
        if (failedFrames > 0)
            return;
        double largestDifference = 0.0;
        for (size_t i = 0; i < engineSolution.size(); ++i)
            largestDifference = std::max (largestDifference, std::abs (engineSolution[i] - handSolution[i]));
        std::printf ("Solution after %d iterations through the chains, %d plain:", optimizer->getNumIterations(), handIterations);
        for (double value : engineSolution)
            std::printf (" %.7f", value);
        std::printf ("; largest difference %.2g\n", largestDifference);
        std::fflush (stdout);
        ready = true;
    }

    ~Scene()
    {
        if (service != nullptr)
        {
            service->dataSpace.clear();
            service->engineSpace.clear();
        }
    }

    static vimor::StageNode* makePlane (glm::dvec3 position, glm::dvec3 angles, double halfWidth, double halfHeight, std::vector<vimor::PointLocator*>& locators)
    {
        auto* node = make<vimor::StageNode> ("StageNode");
        auto* placement = make<vimor::PositionOrientation3dPlacement> ("PositionOrientation3dPlacement");
        placement->position.setValue (position.x, position.y, position.z, false);
        placement->orientation.setAngles (glm::vec3 (angles));
        node->placement.set (placement, false);
        // Five columns and five rows, staggered a little.
        for (int i = 0; i < pointsPerPlane; ++i)
        {
            auto* locator = make<vimor::PointLocator> ("PointLocator");
            locator->position.setValue (halfWidth * (-1.0 + 0.5 * (i % 5)), halfHeight * (-1.0 + 0.5 * (i / 5) + 0.05 * (i % 3)), 0.0, false);
            node->elements.append (locator, false);
            locators.push_back (locator);
        }
        return node;
    }

    void setPose (const Pose& pose)
    {
        auto& placement = *static_cast<vimor::PositionOrientation3dPlacement*> (projector->placement.get());
        placement.position.setValue (pose.position.x, pose.position.y, pose.position.z, true);
        placement.orientation.setAngles (glm::vec3 (pose.angles));
        projector->optics.throwRatio.setValue (pose.throwRatio);
        projector->optics.shift.setVector (glm::vec2 (pose.shift));
    }

    std::vector<double> readValues() const
    {
        std::vector<double> values;
        for (auto* leaf : leaves)
            values.push_back (leaf->getTypedTarget()->getValue());
        return values;
    }

    /** Whether found is within the tolerance of the other side's solution, printing why not. */
    bool agrees (const std::vector<double>& found, const std::vector<double>& other, const char* side)
    {
        for (size_t i = 0; i < found.size() && i < other.size(); ++i)
            if (! std::isfinite (found[i]) || std::abs (found[i] - other[i]) > tolerance)
            {
                std::fprintf (stderr, "The %s solution's value %d is %.9f, the other side's %.9f\n", side, (int) i, found[i], other[i]);
                return false;
            }
        return found.size() == other.size();
    }

    /** One calibration from the start values, solved in one calibrator step. */
    void engineFrame()
    {
        for (size_t j = 0; j < leaves.size(); ++j)
            leaves[j]->getTypedTarget()->setValue (startValues[j], true);
        const double started = pairedRatio::processSeconds();
        calibrator->calibrate.trig();
        const double built = pairedRatio::processSeconds();
        auto& frame = engine->renderingContext.frameInformation;
        frame.setFrame (frame.getNumber() + 1, 60.0);
        calibrator->postUpdate (frame);
        buildSeconds.push_back (built - started);
        solveSeconds.push_back (pairedRatio::processSeconds() - built);
        if (calibrator->isRunning())
        {
            std::fprintf (stderr, "The calibration did not end in one step:%s\n", calibrator->logger.text.getValue().toRawUTF8());
            ++failedFrames;
        }
        engineSolution = readValues();
        if (! handSolution.empty() && ! agrees (engineSolution, handSolution, "engine's"))
            ++failedFrames;
    }

    /** The same problem as a plain Ceres problem from the same start. */
    void handFrame()
    {
        std::vector<double> x = startValues;
        ceres::Problem problem;
        for (const auto& observation : observations)
            problem.AddResidualBlock (new ceres::AutoDiffCostFunction<ObservationResidual, 2, numValues> (new ObservationResidual (observation)), nullptr, x.data());
        ceres::Solver::Summary summary;
        ceres::Solve (options, &problem, &summary);
        handIterations = (int) summary.iterations.size();
        if (! summary.IsSolutionUsable())
        {
            std::fprintf (stderr, "The plain problem failed: %s\n", summary.message.c_str());
            ++failedFrames;
        }
        handSolution = x;
        if (! agrees (handSolution, engineSolution, "plain problem's"))
            ++failedFrames;
    }

    elementBench::BenchProgram program;
    std::unique_ptr<elementBench::BenchService> service;
    vimor::Engine* engine = nullptr;
    vimor::RootStageNode* stage = nullptr;
    vimor::VideoProjector* projector = nullptr;
    vimor::Calibrator* calibrator = nullptr;
    vimor::CeresOptimizer* optimizer = nullptr;
    std::vector<vimor::RealCalibrationVariable*> leaves;
    std::vector<ObservationResidual> observations;
    const Pose truth { { 0.3, 1.5, 3.6 }, { -0.12, 0.08, 0.03 }, 0.45, { 0.04, -0.12 } };
    const Pose start { truth.position + glm::dvec3 (0.06, -0.05, 0.06), truth.angles + glm::dvec3 (3.0, -3.0, 3.0) * degree, truth.throwRatio + 0.05, { truth.shift.x, truth.shift.y - 0.02 } };
    const ceres::Solver::Options options = solverOptions();
    double aspect = 1.0;
    std::vector<double> startValues, engineSolution, handSolution;
    /** The engine's phases per frame: the calibration's start (the problem built from the chains)
        and its one step (the solve, with the optimiser's work after each iteration). */
    std::vector<double> buildSeconds, solveSeconds;
    int handIterations = 0;
    int failedFrames = 0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

void BM_LeastSquaresCalibrationAgainstPlainProblem (benchmark::State& state)
{
    auto& scene = pairedRatio::sceneOf (sceneInstance);
    pairedRatio::measureScene (state, scene, pairs, "least-squares calibration through the chains, 8 values and 50 projections / the plain Ceres problem");
    std::printf ("engine phases (medians): start of the calibration %.1f us, its step %.1f us; %d solver iterations each side\n",
                 pairedRatio::quantile (scene.buildSeconds, 0.5) * 1e6, pairedRatio::quantile (scene.solveSeconds, 0.5) * 1e6, scene.handIterations);
}
BENCHMARK (BM_LeastSquaresCalibrationAgainstPlainProblem)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace leastSquaresCalibrationBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, leastSquaresCalibrationBench::pairs);
    return pairedRatio::runMain (argc, argv, leastSquaresCalibrationBench::sceneInstance);
}
