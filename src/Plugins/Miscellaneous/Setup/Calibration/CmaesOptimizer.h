// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Plugins/Miscellaneous/Setup/Calibration/Optimizer.h"

#include <memory>
#include <vector>

namespace vimor
{
class CmaesEngine;
class RealCalibrationVariable;
struct CmaesParameters;

/**
    The calibrator's default optimiser: CMA-ES over the active real calibration variables. Each
    step samples one generation, evaluates every candidate by writing it into the calibrated
    reals and asking the root constraint for its error, and hands the errors to the engine. The
    constraints' error values are written for the generation's last candidate, the one left in
    place; a group root previews the others' (GroupConstraint::previewError).

    A candidate coordinate that its target would not take as it is (outside a bounded target's
    minimum or maximum) is written as the target accepts it, and its fitness grows by 10000 times
    the distance; an unbounded target's minimum and maximum only frame its editor; with the calibrator's useBounds on, so does a
    coordinate outside its variable's min and max. A candidate at which the constraints are not
    valid gets a NaN fitness, which ranks after every other.

    @code
    juce::String message;
    if (optimizer.initialize (rootVariable, rootConstraint, logger, message))   // false: message says why
        optimizer.step (rootVariable, rootConstraint, logger);                    // one generation
    @endcode

    The engine is seeded from the clock; tests fix it with CmaesEngine::setSeedForTests.
*/
class CmaesOptimizer : public Optimizer
{
    QEL_OBJECT (CmaesOptimizer, Optimizer)

public:
    /** Idle: no engine. */
    CmaesOptimizer();
    /** Releases the engine of a run that was not finished. */
    ~CmaesOptimizer() override;

    /** Starts from empty lists, collects the active leaves, their target values and spreads,
        and makes the engine. False with "Standard deviation is not defined for " + a leaf's
        friendly name when its spread is 0 or not finite, "Not any variable to optimize" when
        there is no leaf. */
    bool initialize (CalibrationVariable& rootVariable, CalibrationConstraint& rootConstraint, CalibrationLogger& logger, juce::String& message) override;
    /** Logs the best error and the engine's stop text, then releases the run's state. */
    void finish (CalibrationLogger& logger) override;
    /** One generation: lambda candidates written and evaluated, then told to the engine. After
        it the reals hold the last candidate and the root's error is that candidate's. Nothing
        when not initialised. */
    void step (CalibrationVariable& rootVariable, CalibrationConstraint& rootConstraint, CalibrationLogger& logger) override;
    /** After at least one step: writes the engine's best point into the variables, each value
        in a volatile transaction. */
    void applyBestSolution (CalibrationVariable& rootVariable) override;
    /** The engine's stop test; true with its text in message. */
    bool checkConvergence (juce::String& message) override;
    /** Updates the root's error and logs "Error = " + the error, a space and its unit. */
    void evaluateConstraints (CalibrationConstraint& rootConstraint, CalibrationLogger& logger) override;

    //==============================================================================
    /** Writes point[j] into variable j's target as the target accepts it (a bounded target clamps).
        With record, each value goes through a volatile transaction (mirrored, not undoable);
        without, it is only set and notified, so candidates reach neither the history nor the
        mirror. Gives computeRangePenalty of point, from the same accepted values. */
    double applyCandidate (const std::vector<double>& point, bool record);
    /** 10000 times the distance of each coordinate outside its variable's min and max, summed. */
    double computeBoundsPenalty (const std::vector<double>& point) const;
    /** 10000 times the distance of each coordinate from the value its target accepts, summed. */
    double computeRangePenalty (const std::vector<double>& point) const;

    /** The engine of the current run; null when idle. */
    const CmaesEngine* getEngine() const noexcept { return engine.get(); }

private:
    bool calibratorUsesBounds() const;
    void forgetRemovedVariables (CalibrationVariable& rootVariable);
    void clearRun();

    std::vector<RealCalibrationVariable*> realVariables; // null once a leaf left the tree
    std::vector<double> initialValues, standardDeviations;
    std::unique_ptr<CmaesParameters> parameters;
    std::unique_ptr<CmaesEngine> engine;
    std::vector<double> fitness;
    bool hasSampled = false;
    std::unique_ptr<std::vector<double>> bestSolution;
};

} // namespace vimor
