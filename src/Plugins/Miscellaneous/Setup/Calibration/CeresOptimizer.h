// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Plugins/Miscellaneous/Setup/Calibration/Optimizer.h"

#include <memory>
#include <string>
#include <vector>

namespace ceres
{
class CostFunction;
class Problem;
} // namespace ceres

namespace vimor
{
class CeresProblemBuilder;

/**
    The least-squares optimiser: initialize turns the active real calibration variables into the
    parameters of one Ceres problem and every active constraint into a chain of cost functions;
    one step solves it completely (Levenberg-Marquardt, dense QR, at most 50 iterations), and
    convergence is then always reported, with the solver's own explanation.

    During the solve, after each iteration, the iterate is written into the calibrated reals, the
    iteration is logged (verbose), the root constraint's error is added to the calibrator's error
    curve, and the calling thread's service takes one nested step, so the stage keeps rendering.
    When that step deletes the calibrator, this optimiser or a calibrated value, the solve is
    aborted and nothing of them is touched afterwards; the problem lives on until the solver has
    returned.

    @code
    juce::String message;
    if (optimizer.initialize (rootVariable, rootConstraint, logger, message))   // "Not any valid constraint"...
    {
        optimizer.step (rootVariable, rootConstraint, logger);                    // the whole solve
        optimizer.applyBestSolution (rootVariable);
        optimizer.finish (logger);
    }
    @endcode

    The calibrator's useBounds bounds the parameters by their variables' min and max; without a
    calibrator above, nothing is bounded.
*/
class CeresOptimizer : public Optimizer
{
    QEL_OBJECT (CeresOptimizer, Optimizer)

public:
    /** An empty problem; the summary says the solver was not called. */
    CeresOptimizer();
    /** Releases the problem; a solve in progress keeps it until the solver returns. */
    ~CeresOptimizer() override;

    /** Starts from an empty problem, builds it from the trees, and bounds it when the calibrator
        uses bounds. False while a solve runs (message untouched), and with "Can only operate on
        composite variables", a constraint's message, "Not any valid parameter" or "Not any valid
        constraint". */
    bool initialize (CalibrationVariable& rootVariable, CalibrationConstraint& rootConstraint, CalibrationLogger& logger, juce::String& message) override;
    /** Empties the problem. */
    void finish (CalibrationLogger& logger) override;
    /** One complete solve; nothing while a solve runs or without a problem. */
    void step (CalibrationVariable& rootVariable, CalibrationConstraint& rootConstraint, CalibrationLogger& logger) override;
    /** Writes the solved values into the reals, in one volatile transaction. */
    void applyBestSolution (CalibrationVariable& rootVariable) override;
    /** True, with the last solve's explanation. */
    bool checkConvergence (juce::String& message) override;
    /** Logs the cost's gradient, the cost, the mean norm of the cost functions' residuals ("Ceres
        Error = ") and the root constraint's error ("Stage Error = "). */
    void evaluateConstraints (CalibrationConstraint& rootConstraint, CalibrationLogger& logger) override;
    /** The mean of the residuals at the current parameters (signed); 0 without a problem. */
    double computeMeanResidual() override;

    //==============================================================================
    /** Whether a solve is in progress. */
    bool isSolving() const noexcept { return solving; }
    /** The number of cost functions of the current problem. */
    int getNumCostFunctions() const;
    /** The current parameter values (empty without a problem). */
    std::vector<double> getParameters() const;
    /** Whether the current problem bounds its parameters. */
    bool hasBounds() const;
    /** The explanation of the last solve ("not called" before one). */
    const std::string& getSolverMessage() const noexcept { return solverMessage; }
    /** The iterations of the last solve, the initial point included. */
    int getNumIterations() const noexcept { return numIterations; }

    /** The problem of one initialize: shared with a solve in progress, which may outlive the
        optimiser. */
    struct Run;

private:
    void clearRun();

    std::shared_ptr<Run> run;
    std::string solverMessage;
    int numIterations = 0;
    bool solving = false;
};

} // namespace vimor
