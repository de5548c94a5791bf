// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Plugins/Miscellaneous/Setup/Calibration/DecoratorOptimizer.h"

#include <cstdint>

namespace vimor
{
/**
    Leave-one-out: one run of the inner optimiser per active constraint below the root (after every
    constraint is switched on), the run numbered i leaving constraint i out. Each run logs its
    left-out constraint, its test error (the left-out constraint's error) and its train error (the
    root's), which are also written into the left-out constraint's testError and trainError. The
    run with the lowest train error is the best (its test error is the one logged as the best):
    the constraints it kept agree best with each other, so it is the run that left out the
    measurement the others contradict most. At the end its constraint stays inactive, the others
    active, and its values are applied.

    @code
    leaveOneOut->internalOptimizer.set (ceres, true);
    calibrator->optimizer.set (leaveOneOut, true);
    calibrator->calibrate.trig();   // n runs, then "All samples have been tested"
    @endcode
*/
class LeaveOneOutOptimizer : public MultipleRunOptimizer
{
    QEL_OBJECT (LeaveOneOutOptimizer, MultipleRunOptimizer)

public:
    /** No run. */
    LeaveOneOutOptimizer();

    /** Switches every constraint on, leaves the first out and initialises the inner optimiser.
        False with "No sub-optimizer", "Not any constraint" or "Could not initialize
        sub-optimizer: " + its message (the first constraint is then switched on again). */
    bool initialize (CalibrationVariable& rootVariable, CalibrationConstraint& rootConstraint, CalibrationLogger& logger, juce::String& message) override;
    /** One inner step; at the end of a run, scores it and sets up the next. */
    void step (CalibrationVariable& rootVariable, CalibrationConstraint& rootConstraint, CalibrationLogger& logger) override;
    /** The best run's constraint inactive, the others active; the best run's values. */
    void applyBestSolution (CalibrationVariable& rootVariable) override;
    /** True with "All samples have been tested" after the last run, or with the reason the run
        set ended. */
    bool checkConvergence (juce::String& message) override;

    //==============================================================================
    /** Every constraint below group becomes active, recursively; groups keep their activation. */
    static void activateAllConstraints (CalibrationConstraint& group);
    /** activateAllConstraints, then the constraints are enumerated and the first left out. */
    void prepareLeaveOneOut (CalibrationConstraint& rootConstraint);

    /** The constraint left out by the best run; null before the first run ends. */
    CalibrationConstraint* getBestLeftOut() const noexcept { return bestLeftOut; }
    /** The number of the current run. */
    std::int64_t getRunNumber() const noexcept { return runNumber; }
    /** The train errors of the runs so far. */
    const std::vector<double>& getTrainErrors() const noexcept { return trainErrors; }
    /** The test errors of the runs so far. */
    const std::vector<double>& getTestErrors() const noexcept { return testErrors; }

private:
    CalibrationConstraint* bestLeftOut = nullptr;
    double bestTestError = 0.0;
    std::int64_t runNumber = 0, leftOutIndex = 0;
    std::vector<double> trainErrors, testErrors;
};

} // namespace vimor
