// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// One step of a running calibration: the calibrator's post-update, in which its CMA-ES optimiser
// writes each of the generation's candidates into the 8 calibrated values of a projector (throw
// ratio, vertical shift, position, Euler angles) and evaluates a group of 50 projection
// constraints; against a hand-written loop that takes the same number of candidates from a CMA-ES
// engine of the same settings, writes them into the same values and evaluates the same errors
// with its own projection of the 50 points. The two run interleaved after a common warm-up
// (PairedRatio.h); the median ratio of process CPU time and its quartiles are printed. The set-up
// fails the program (exit 1, the reason printed) unless the hand-written error of the candidate the
// calibrator left in place equals the constraints' error, and both sides' fitness values are finite.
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
#include "Plugins/Miscellaneous/Setup/Calibration/CmaesEngine.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/GroupConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ProjectionConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Locators.h"
#include "Plugins/Miscellaneous/Setup/Library/SetupLibrary.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace calibratorStepBench
{
constexpr int width = 1920, height = 1080, numPoints = 50;
constexpr std::uint64_t seed = 5186;
/** Measured pairs (--pairs=N to change). */
int pairs = 41;

using calibrationBench::loadClasses;
using calibrationBench::make;

/** The projector's values, read from the reals the calibration writes. */
struct Values
{
    double throwRatio, shiftX, shiftY;
    glm::dvec3 position, angles;
};

/** Where the projector with values shows the world point p, (0, 0) being its picture's top left
    corner: it looks along its own -z, its picture is d / throwRatio wide at distance d and the
    shift moves the picture by half its value. */
glm::dvec2 picturePosition (const Values& v, const glm::dvec3& p)
{
    const auto axis = [] (int i, double angle) {
        glm::dmat3 r (1.0);
        const double c = std::cos (angle), s = std::sin (angle);
        const int a = (i + 1) % 3, b = (i + 2) % 3;
        r[a][a] = c;
        r[a][b] = s;
        r[b][a] = -s;
        r[b][b] = c;
        return r;
    };
    const glm::dmat3 toProjector = glm::transpose (axis (2, v.angles.z) * axis (1, v.angles.y) * axis (0, v.angles.x));
    const glm::dvec3 q = toProjector * (p - v.position);
    const double sx = 2.0 * v.throwRatio, sy = sx * width / height;
    const double x = sx * q.x / -q.z - v.shiftX, y = sy * q.y / -q.z + v.shiftY;
    return { (x + 1.0) / 2.0, (1.0 - y) / 2.0 };
}

/** The pixel distance between where the projector shows each world point and where it was seen,
    averaged over the points. */
double handError (const Values& v, const std::vector<glm::dvec3>& world, const std::vector<glm::dvec2>& seen)
{
    double sum = 0.0;
    for (size_t k = 0; k < world.size(); ++k)
    {
        const auto d = (picturePosition (v, world[k]) - seen[k]) * glm::dvec2 (width, height);
        sum += std::sqrt (d.x * d.x + d.y * d.y);
    }
    return sum / (double) world.size();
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

        // A projector 4 m from a wall of 50 points.
        stage = make<vimor::RootStageNode> ("RootStageNode");
        service->dataSpace.setRootObject (*stage, false);
        projector = make<vimor::VideoProjector> ("VideoProjector");
        auto* placement = make<vimor::PositionOrientation3dPlacement> ("PositionOrientation3dPlacement");
        placement->position.setValue (0.2, 1.4, 4.0, false);
        placement->orientation.setAngles (glm::vec3 (-0.05f, 0.04f, 0.01f));
        projector->placement.set (placement, false);
        projector->processor.rasterizer.resolution.setSize (width, height, true);
        projector->optics.updateInheritedAspectRatio (projector->processor); // as each frame does
        projector->optics.throwRatio.setValue (1.4);
        stage->elements.append (projector, true);
        auto* wall = make<vimor::StageNode> ("StageNode");
        wall->placement.set (make<vimor::PositionOrientation3dPlacement> ("PositionOrientation3dPlacement"), false);
        stage->elements.append (wall, true);

        calibrator = make<vimor::Calibrator> ("Calibrator");
        stage->tools.append (calibrator, true);
        auto* group = make<vimor::VideoProjectorConstraint> ("VideoProjectorConstraint");
        group->videoProjector.set (projector, false);
        for (int k = 0; k < numPoints; ++k)
        {
            auto* locator = make<vimor::PointLocator> ("PointLocator");
            locator->position.setValue (-1.0 + 0.2 * (k % 10), 0.6 + 0.3 * (k / 10), 0.1 * (k % 3), false);
            wall->elements.append (locator, true);
            auto* constraint = make<vimor::ProjectionConstraint> ("ProjectionConstraint");
            constraint->surfacePoint.set (locator, false);
            group->constraints.append (constraint, false);
        }
        calibrator->rootConstraint.constraints.append (group, true);
        auto* tree = vimor::CalibrationVariable::createCalibrationVariableTree (projector);
        calibrator->rootVariable.calibrationVariables.append (tree, true);

        // Where the points are seen: their picture positions with the projector moved a little.
        vimor::updateStageWorldMatrices (*stage);
        for (int k = 0; k < numPoints; ++k)
            world.push_back (glm::dvec3 (static_cast<vimor::PointLocator*> (wall->elements.get (k))->getWorldPosition()));
        leaves.clear();
        tree->collectRealVariables (leaves);
        // Eight values: the horizontal shift is left out.
        leaves[1]->setActive (false);
        leaves.clear();
        tree->collectRealVariables (leaves);
        if (leaves.size() != 8)
        {
            std::fprintf (stderr, "The projector has %d calibrated values, not 8\n", (int) leaves.size());
            return;
        }
        Values seenFrom = readValues();
        seenFrom.position += glm::dvec3 (0.03, -0.02, 0.05);
        seenFrom.angles += glm::dvec3 (0.01, -0.02, 0.015);
        seenFrom.throwRatio += 0.02;
        for (int k = 0; k < numPoints; ++k)
        {
            const auto shown = picturePosition (seenFrom, world[(size_t) k]);
            seen.push_back (shown);
            auto* constraint = static_cast<vimor::ProjectionConstraint*> (group->constraints.get (k));
            constraint->screenPosition.setVector (glm::vec2 (shown), false);
        }

        // Both sides search from the same start with the same settings and seed.
        calibrator->maxNumSteps.setValue (1000000);
        calibrator->timeThreshold.setValue (1e6);
        calibrator->errorThreshold.setValue (0.0);
        vimor::CmaesEngine::setSeedForTests (seed);
        calibrator->calibrate.trig();
        if (! calibrator->isRunning())
        {
            std::fprintf (stderr, "The calibration does not start:%s\n", calibrator->logger.text.getValue().toRawUTF8());
            return;
        }
        vimor::CmaesParameters parameters;
        for (auto* leaf : leaves)
        {
            parameters.initialPoint.push_back (leaf->getTypedTarget()->getValue());
            parameters.initialStdDevs.push_back (leaf->stdDev->getValue());
        }
        parameters.seed = seed;
        std::string error;
        handEngine = vimor::CmaesEngine::create (parameters, error);
        if (handEngine == nullptr)
        {
            std::fprintf (stderr, "No engine: %s\n", error.c_str());
            return;
        }
        fitness.resize ((size_t) handEngine->getLambda());

        // The candidate the calibrator leaves in place: its error by hand is the constraints'.
        engineFrame();
        const double engineError = calibrator->rootConstraint.getError()->getValue();
        const double byHand = handError (readValues(), world, seen);
        if (! std::isfinite (engineError) || std::abs (engineError - byHand) > 1e-3 * std::max (1.0, byHand))
        {
            std::fprintf (stderr, "The constraints' error %.6f differs from the hand-written %.6f\n", engineError, byHand);
            return;
        }
        handFrame();
        for (double f : fitness)
            if (! std::isfinite (f))
            {
                std::fprintf (stderr, "A hand-written fitness is not finite\n");
                return;
            }
        ready = true;
    }

    ~Scene()
    {
        vimor::CmaesEngine::setSeedForTests (std::nullopt);
        if (service != nullptr)
        {
            service->dataSpace.clear();
            service->engineSpace.clear();
        }
    }

    Values readValues() const
    {
        auto get = [this] (int i) { return leaves[(size_t) i]->getTypedTarget()->getValue(); };
        return { get (0), projector->optics.shift.getVector().x, get (1), { get (2), get (3), get (4) }, { get (5), get (6), get (7) } };
    }

    /** One calibrator step. */
    void engineFrame()
    {
        auto& frame = engine->renderingContext.frameInformation;
        frame.setFrame (frame.getNumber() + 1, 60.0);
        calibrator->postUpdate (frame);
    }

    /** The same generation by hand. */
    void handFrame()
    {
        const auto& population = handEngine->samplePopulation();
        for (size_t i = 0; i < population.size(); ++i)
        {
            for (size_t j = 0; j < leaves.size(); ++j)
                leaves[j]->getTypedTarget()->setValue (population[i][j], true);
            fitness[i] = handError (readValues(), world, seen);
        }
        handEngine->updateDistribution (fitness);
    }

    elementBench::BenchProgram program;
    std::unique_ptr<elementBench::BenchService> service;
    vimor::Engine* engine = nullptr;
    vimor::RootStageNode* stage = nullptr;
    vimor::VideoProjector* projector = nullptr;
    vimor::Calibrator* calibrator = nullptr;
    std::vector<vimor::RealCalibrationVariable*> leaves;
    std::vector<glm::dvec3> world;
    std::vector<glm::dvec2> seen;
    std::unique_ptr<vimor::CmaesEngine> handEngine;
    std::vector<double> fitness;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

void BM_CalibratorStepAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, pairedRatio::sceneOf (sceneInstance), pairs, "calibrator step, 8 values and 50 projection constraints / the same by hand");
}
BENCHMARK (BM_CalibratorStepAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace calibratorStepBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, calibratorStepBench::pairs);
    return pairedRatio::runMain (argc, argv, calibratorStepBench::sceneInstance);
}
