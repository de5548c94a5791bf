// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/CeresOptimizer.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/VimorSDK/Function/SampledRealFunction.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationLogger.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationVariable.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Calibrator.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CeresProblemBuilder.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ConstraintGeometry.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CostFunctionChain.h"

#include <ceres/ceres.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vimor
{
namespace
{
/** Every chain end of a problem as one cost function: their residuals one after the other, each
    end evaluated into its rows of the residuals and of the Jacobian. The solver then handles one
    residual block instead of one per constraint (its per-block preparation, checks and copies).
    Ends whose functor is known and takes the block in one pass of derivatives are evaluated on
    jets seeded once per evaluation, as their own automatic differentiation would seed them for
    each; the others through their own cost function. The ends belong to the problem's run. */
class ChainEnds final : public ceres::CostFunction
{
public:
    /** No ends: see assign. */
    ChainEnds() = default;

    /** Takes ends, each over one parameter block of numParameters values; functors: per end, its
        functor when it takes the block in one pass (else null). The storage of the ends taken
        before is kept: a run's next problem mostly has as many. Only while no problem holds it. */
    void assign (const std::vector<ceres::CostFunction*>& ends, const std::vector<const ChainFunctor*>& functors, int blockSize)
    {
        numParameters = blockSize;
        int total = 0, largest = 0;
        entries.clear();
        entries.reserve (ends.size());
        for (size_t i = 0; i < ends.size(); ++i)
        {
            const int count = ends[i]->num_residuals();
            entries.push_back ({ ends[i], functors[i], count });
            total += count;
            largest = std::max (largest, count);
        }
        outputs.resize ((size_t) largest);
        set_num_residuals (total);
        mutable_parameter_block_sizes()->assign (1, numParameters);
    }

    /** Forgets the ends (they are let go), keeping the storage. */
    void clear() noexcept { entries.clear(); }

    /** Whether ends can be taken together: each reads exactly the one block of numParameters. */
    static bool accepts (const std::vector<ceres::CostFunction*>& ends, int numParameters)
    {
        for (auto* end : ends)
            if (end->parameter_block_sizes().size() != 1 || end->parameter_block_sizes().front() != numParameters)
                return false;
        return ! ends.empty();
    }

    bool Evaluate (const double* const* parameters, double* residuals, double** jacobians) const override
    {
        double* rows = jacobians != nullptr ? jacobians[0] : nullptr;
        using Jet = ChainFunctor::Jet;
        Jet seeded[ChainFunctor::stride];
        bool isSeeded = false;
        for (const auto& [end, functor, count] : entries)
        {
            if (functor == nullptr)
            {
                double* endJacobians[1] = { rows };
                if (! end->Evaluate (parameters, residuals, jacobians != nullptr ? endJacobians : nullptr))
                    return false;
            }
            else if (rows == nullptr)
            {
                if (! functor->evaluate (parameters[0], residuals))
                    return false;
            }
            else
            {
                if (! isSeeded)
                {
                    for (int j = 0; j < ChainFunctor::stride; ++j)
                        seeded[j] = Jet (parameters[0][j], j);
                    isSeeded = true;
                }
                if (! functor->evaluate (seeded, outputs.data()))
                    return false;
                for (int k = 0; k < count; ++k)
                {
                    // A row is the jet's derivatives as they lie: copied as a block.
                    const auto& output = outputs[(size_t) k];
                    residuals[k] = output.a;
                    std::copy_n (output.v.data(), ChainFunctor::stride, rows + (size_t) k * ChainFunctor::stride);
                }
            }
            residuals += count;
            if (rows != nullptr)
                rows += (size_t) count * (size_t) numParameters;
        }
        return true;
    }

private:
    /** An end, its functor when it takes the block in one pass (else null) and its residual
        count, read once: an evaluation reads the end itself only to evaluate it. */
    struct Entry
    {
        const ceres::CostFunction* end;
        const ChainFunctor* functor;
        int count;
    };

    std::vector<Entry> entries;
    int numParameters = 0;
    /** One end's outputs on jets (evaluations are not concurrent). */
    mutable std::vector<ChainFunctor::Jet> outputs;
};

} // namespace

struct CeresOptimizer::Run
{
    Run() { makeProblem(); }
    ~Run() { releaseProblem (false); }

    /** An empty problem, as a new run has, keeping the storage of the last one: its chains go
        back to the builder, to be made again by the next build. */
    void restart()
    {
        releaseProblem (true);
        blocks.clear();
        bounds.clear();
        bounded = false;
        makeProblem();
    }

    /** The solver's problem, which owns none of the cost functions: the run does. */
    void makeProblem()
    {
        ceres::Problem::Options options;
        options.cost_function_ownership = ceres::DO_NOT_TAKE_OWNERSHIP;
        problem = std::make_unique<ceres::Problem> (options);
    }

    /** Lets the problem and its chains go: the solver's problem first, then the chains, taken
        back by the builder when recycle and it can, else deleted (a chain's end owns the chain). */
    void releaseProblem (bool recycle)
    {
        problem.reset();
        if (chainEnds != nullptr)
            static_cast<ChainEnds&> (*chainEnds).clear();
        if (! recycle || ! builder.recycleLinks (costFunctions))
            for (auto* costFunction : costFunctions)
                delete costFunction;
        costFunctions.clear();
    }

    /** Whether a real the problem reads has been deleted. */
    bool hasLostReals() const
    {
        for (const auto& [address, slot] : builder.getVariableMap())
            if (slot.real.get() == nullptr)
                return true;
        return false;
    }

    /** The residuals of every cost function at the current parameters, in order; false when one
        cannot be evaluated. The solver's own evaluation cannot be used during a solve. */
    bool evaluateResiduals (std::vector<double>& residuals, double& cost) const
    {
        residuals.clear();
        cost = 0.0;
        const double* parameters[1] = { blocks.empty() ? nullptr : blocks.front().data() };
        for (auto* costFunction : costFunctions)
        {
            const auto first = residuals.size();
            residuals.resize (first + (size_t) costFunction->num_residuals());
            if (! costFunction->Evaluate (parameters, residuals.data() + first, nullptr))
                return false;
        }
        for (double r : residuals)
            cost += 0.5 * r * r;
        return true;
    }

    CeresProblemBuilder builder;
    CeresProblemBuilder::ParameterBlocks blocks;
    CeresProblemBuilder::ParameterBounds bounds;
    /** The chains' ends, owned here; each owns its chain. */
    std::vector<ceres::CostFunction*> costFunctions;
    /** The ends as the problem's one residual block, when they can be: a ChainEnds, kept from
        one problem to the next with its storage. */
    std::unique_ptr<ceres::CostFunction> chainEnds;
    /** Per end, its functor when the block takes one pass (storage kept between problems). */
    std::vector<const ChainFunctor*> onePass;
    std::unique_ptr<ceres::Problem> problem;
    bool bounded = false;
    /** Set once the optimiser has let the problem go: finished, restarted or deleted. */
    bool released = false;
    /** Set when the optimiser is deleted. */
    bool optimizerDeleted = false;
};

namespace
{
/** What the solver does after each iteration: see CeresOptimizer. */
class OptimizerIterationCallback : public ceres::IterationCallback
{
public:
    OptimizerIterationCallback (std::shared_ptr<CeresOptimizer::Run> run, CalibrationLogger& logger, CalibrationConstraint& rootConstraint)
        : run (std::move (run)), logger (logger), rootConstraint (rootConstraint)
    {
    }

    ceres::CallbackReturnType operator() (const ceres::IterationSummary& summary) override
    {
        // The logger and the root constraint belong to the calibrator, gone with the optimiser.
        if (run->released || run->hasLostReals())
            return ceres::SOLVER_ABORT;

        // The detail lines show at the verbose level only: below it, neither the residuals they
        // report (a second evaluation of every cost function) nor their texts are worked out.
        const bool details = logger.writesDetails();
        logger.writeEmptyLine();
        if (details)
            logger.logInfo ("-- Step " + juce::String (summary.iteration), false);
        run->builder.writeParameterValues (false);
        // Until the solver goes on, the writes' listeners and the nested step may change any
        // constant: whatever evaluates the cost functions meanwhile reads them afresh.
        run->builder.releaseConstants();

        if (details)
        {
            std::vector<double> residuals;
            double cost = 0.0;
            run->evaluateResiduals (residuals, cost);
            juce::String params;
            for (const auto& block : run->blocks)
            {
                for (double value : block)
                    params << juce::String (value) << ",";
                params << "|";
            }
            logger.logInfo ("CERES params: " + params, false);
            logger.logInfo ("CERES cost: " + juce::String (cost), false);
            double smallest = (double) std::numeric_limits<float>::max(), largest = 0.0;
            for (double r : residuals)
            {
                smallest = std::min (smallest, std::abs (r));
                largest = std::max (largest, std::abs (r));
            }
            logger.logInfo ("CERES residuals range: [" + juce::String (smallest) + ", " + juce::String (largest) + "]", false);
        }

        logger.writeEmptyLine();
        rootConstraint.updateError();
        auto* error = rootConstraint.getError();
        const double value = error != nullptr ? error->getValue() : -1.0;
        if (details)
            logger.logInfo ("STAGE error: " + juce::String (value), false);
        logger.writeEmptyLine();

        // The name is made once: the look-up runs after every iteration.
        static const juce::String curveName ("errorFunction");
        if (auto* curve = dynamic_cast<SampledRealFunction*> (rootConstraint.findAncestorVariable (curveName, qel::classOf<SampledRealFunction>())))
        {
            qel::VolatileTransactionBuilder guard (*curve);
            curve->appendValue (std::log10 (std::max (1e-9f, (float) value)), true);
        }

        if (auto* service = qel::getCurrentService())
        {
            const qel::ModalLoopGuard modal;
            if (auto* rendering = dynamic_cast<RenderingService*> (service))
                rendering->stepFromNestedLoop();
            else
                service->step();
        }
        // The step may have deleted the calibrator, this optimiser or what it calibrates.
        if (run->released || run->hasLostReals())
            return ceres::SOLVER_ABORT;
        // The next iteration reads the constants as they are now, once.
        run->builder.holdConstants();
        return ceres::SOLVER_CONTINUE;
    }

private:
    std::shared_ptr<CeresOptimizer::Run> run;
    CalibrationLogger& logger;
    CalibrationConstraint& rootConstraint;
};

ceres::Solver::Options makeSolverOptions()
{
    ceres::Solver::Options options;
    options.minimizer_type = ceres::TRUST_REGION;
    options.trust_region_strategy_type = ceres::LEVENBERG_MARQUARDT;
    options.dogleg_type = ceres::TRADITIONAL_DOGLEG;
    options.linear_solver_type = ceres::DENSE_QR;
    options.preconditioner_type = ceres::JACOBI;
    options.dense_linear_algebra_library_type = ceres::EIGEN;
    options.max_num_iterations = 50;
    options.max_solver_time_in_seconds = 1e9;
    options.num_threads = 1;
    options.function_tolerance = 1e-6;
    options.gradient_tolerance = 1e-10;
    options.parameter_tolerance = 1e-8;
    options.initial_trust_region_radius = 1e4;
    options.max_trust_region_radius = 1e16;
    options.min_trust_region_radius = 1e-32;
    options.min_relative_decrease = 1e-3;
    options.min_lm_diagonal = 1e-6;
    options.max_lm_diagonal = 1e32;
    options.max_num_consecutive_invalid_steps = 5;
    options.use_nonmonotonic_steps = false;
    options.max_consecutive_nonmonotonic_steps = 5;
    options.jacobi_scaling = true;
    options.logging_type = ceres::PER_MINIMIZER_ITERATION;
    options.minimizer_progress_to_stdout = true;
    options.check_gradients = false;
    options.update_state_every_iteration = true;
    return options;
}
} // namespace

CeresOptimizer::CeresOptimizer() : solverMessage (ceres::Solver::Summary().message)
{
    clearRun();
}

CeresOptimizer::~CeresOptimizer()
{
    // A solve in progress keeps the problem until the solver returns; it must not come back here.
    if (run != nullptr)
    {
        run->released = true;
        run->optimizerDeleted = true;
    }
}

void CeresOptimizer::clearRun()
{
    // A run nobody else holds starts again in place; a solve in progress holds the old problem
    // until the solver has returned.
    if (run != nullptr && run.use_count() == 1)
    {
        run->restart();
        return;
    }
    if (run != nullptr)
        run->released = true;
    run = std::make_shared<Run>();
}

bool CeresOptimizer::initialize (CalibrationVariable& rootVariable, CalibrationConstraint& rootConstraint, CalibrationLogger& logger, juce::String& message)
{
    if (solving)
        return false;
    // A new problem each time, also after a failed initialize (in the last one's storage when no
    // solve holds it): nothing stale can refer to parameter memory that is gone.
    clearRun();
    auto& current = *run;

    auto* composite = qel::dynamicCast<CompositeCalibrationVariable> (&rootVariable);
    if (composite == nullptr)
    {
        message = "Can only operate on composite variables";
        return false;
    }
    current.builder.beginProblem (rootVariable, current.blocks, current.bounds, &logger);
    bool added;
    {
        // The constraints of one projector share its placements: their chains are looked for once.
        const StageUpdateBatch batch;
        added = rootConstraint.addCostFunctions (current.builder, current.costFunctions, message);
    }
    if (! added)
    {
        clearRun();
        return false;
    }
    current.builder.declareParameterBlocks();
    if (current.blocks.empty() || current.blocks.front().empty() || current.costFunctions.empty())
    {
        message = current.costFunctions.empty() ? "Not any valid constraint" : "Not any valid parameter";
        clearRun();
        return false;
    }

    auto& block = current.blocks.front();
    const int numParameters = (int) block.size();
    // A block of one pass of derivatives: the functors the builder made are evaluated directly.
    auto& onePass = current.onePass;
    onePass.clear();
    onePass.reserve (current.costFunctions.size());
    for (auto* costFunction : current.costFunctions)
    {
        auto* functor = numParameters == ChainFunctor::stride ? current.builder.findChainFunctor (costFunction) : nullptr;
        onePass.push_back (functor != nullptr && functor->getNumParameters() == ChainFunctor::stride ? functor : nullptr);
    }
    if (ChainEnds::accepts (current.costFunctions, numParameters))
    {
        if (current.chainEnds == nullptr)
            current.chainEnds = std::make_unique<ChainEnds>();
        static_cast<ChainEnds&> (*current.chainEnds).assign (current.costFunctions, onePass, numParameters);
        current.problem->AddResidualBlock (current.chainEnds.get(), nullptr, block.data());
    }
    else
        for (auto* costFunction : current.costFunctions)
            current.problem->AddResidualBlock (costFunction, nullptr, block.data());
    auto* calibrator = findParentOfClass<Calibrator>();
    if (calibrator != nullptr && calibrator->useBounds.getValue())
    {
        const auto& pairs = current.bounds.front();
        for (size_t i = 0; i < block.size() && i < pairs.size(); ++i)
        {
            const auto [low, high] = pairs[i];
            // Bounds the solver could not honour (reversed or not numbers) are left out.
            if (! (low <= high))
                continue;
            current.problem->SetParameterLowerBound (block.data(), (int) i, low);
            current.problem->SetParameterUpperBound (block.data(), (int) i, high);
        }
        current.bounded = true;
    }
    return true;
}

void CeresOptimizer::finish (CalibrationLogger&)
{
    clearRun();
}

void CeresOptimizer::step (CalibrationVariable&, CalibrationConstraint& rootConstraint, CalibrationLogger& logger)
{
    if (solving || run == nullptr || run->costFunctions.empty())
        return;
    solving = true;
    // Held here: the nested steps of the service may delete this optimiser meanwhile.
    const auto current = run;
    auto options = makeSolverOptions();
    OptimizerIterationCallback callback (current, logger, rootConstraint);
    options.callbacks.push_back (&callback);
    ceres::Solver::Summary summary;
    // Between the callbacks only the solver and the cost functions run: the constants they read
    // stay as they are.
    current->builder.holdConstants();
    ceres::Solve (options, current->problem.get(), &summary);
    current->builder.releaseConstants();

    // Deleted during the solve: nothing of this optimiser is touched.
    if (current->optimizerDeleted)
        return;
    solving = false;
    solverMessage = summary.message;
    numIterations = (int) summary.iterations.size();
}

void CeresOptimizer::applyBestSolution (CalibrationVariable&)
{
    if (run != nullptr && ! solving && ! run->costFunctions.empty())
        run->builder.writeParameterValues (true);
}

bool CeresOptimizer::checkConvergence (juce::String& message)
{
    message = juce::String (solverMessage);
    return true;
}

void CeresOptimizer::evaluateConstraints (CalibrationConstraint& rootConstraint, CalibrationLogger& logger)
{
    if (run == nullptr || solving)
        return;
    auto& current = *run;
    std::vector<double> residuals, gradient;
    double cost = 0.0;
    if (! current.costFunctions.empty())
        current.problem->Evaluate (ceres::Problem::EvaluateOptions(), &cost, &residuals, &gradient, nullptr);

    juce::String line ("Ceres Cost Gradient");
    for (size_t i = 0; i < gradient.size(); ++i)
        line << (i == 0 ? " = " : ", ") << juce::String (gradient[i]);
    logger.logInfo (line, false);

    double sumOfNorms = 0.0;
    size_t next = 0;
    for (auto* costFunction : current.costFunctions)
    {
        double squares = 0.0;
        for (int i = 0; i < costFunction->num_residuals() && next < residuals.size(); ++i, ++next)
            squares += residuals[next] * residuals[next];
        sumOfNorms += std::sqrt (squares);
    }
    const double ceresError = current.costFunctions.empty() ? 0.0 : sumOfNorms / (double) current.costFunctions.size();

    auto* error = rootConstraint.getError();
    if (error == nullptr)
        return;
    // Clones of the error carry its class, so the texts read as the constraint's own.
    auto* ceresClone = qel::dynamicCast<qel::Real> (error->clone (nullptr));
    auto* stageClone = qel::dynamicCast<qel::Real> (error->clone (nullptr));
    rootConstraint.updateError();
    if (ceresClone != nullptr && stageClone != nullptr)
    {
        ceresClone->addReference();
        stageClone->addReference();
        ceresClone->setRealValue (ceresError);
        stageClone->setRealValue (rootConstraint.getError()->getValue());
        logger.logInfo ("Ceres Cost (sum of residual squares) = " + juce::String (cost), false);
        logger.logInfo ("Ceres Error = " + ceresClone->toString() + " " + ceresClone->getUnit(), true);
        logger.logInfo ("Stage Error = " + stageClone->toString() + " " + stageClone->getUnit(), true);
        ceresClone->releaseReference();
        stageClone->releaseReference();
    }
}

double CeresOptimizer::computeMeanResidual()
{
    if (run == nullptr || run->costFunctions.empty())
        return 0.0;
    std::vector<double> residuals;
    double cost = 0.0;
    if (! run->evaluateResiduals (residuals, cost) || residuals.empty())
        return 0.0;
    double sum = 0.0;
    for (double r : residuals)
        sum += r;
    return sum / (double) residuals.size();
}

//==============================================================================
int CeresOptimizer::getNumCostFunctions() const
{
    return run != nullptr ? (int) run->costFunctions.size() : 0;
}

std::vector<double> CeresOptimizer::getParameters() const
{
    return run != nullptr && ! run->blocks.empty() ? run->blocks.front() : std::vector<double>();
}

bool CeresOptimizer::hasBounds() const
{
    return run != nullptr && run->bounded;
}

} // namespace vimor
