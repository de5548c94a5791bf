// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Miscellaneous/Setup/Calibration/DecoratorOptimizer.h"

#include <cstdint>
#include <set>

namespace vimor
{
/**
    Cross-validation: numRuns runs of the inner optimiser, each trained on trainSampleSize
    constraints drawn at random (the C library's rand()) from the active constraints below the root
    and tested on the others. Each run logs "Run N:", its train and test errors; the run with the
    lowest test error is the best, and its values and activations are applied at the end.

    @code
    crossValidation->internalOptimizer.set (ceres, true);
    crossValidation->numRuns.setValue (3);
    crossValidation->trainSampleSize.setValue (10);   // clamped to the constraints there are
    calibrator->optimizer.set (crossValidation, true);
    @endcode

    nextRun is taken only from the rendering service's thread.
*/
class CrossValidationOptimizer : public MultipleRunOptimizer
{
    /** Declares numRuns and trainSampleSize. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CrossValidationOptimizer, MultipleRunOptimizer);
    /** One run of one constraint. */
    CrossValidationOptimizer();

    /** nextRun counts only on the rendering service's thread; then the element's reaction. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** Enumerates the constraints, draws the first train sample, then initialises the inner
        optimiser on it. False with "No sub-optimizer", "Not any constraint" or "Could not
        initialize sub-optimizer: " + its message (the activations then stay as they were). */
    bool initialize (CalibrationVariable& rootVariable, CalibrationConstraint& rootConstraint, CalibrationLogger& logger, juce::String& message) override;
    /** Finishes an inner optimiser left initialised and forgets the samples. */
    void finish (CalibrationLogger& logger) override;
    /** One inner step; at the end of a run, scores it and sets up the next. */
    void step (CalibrationVariable& rootVariable, CalibrationConstraint& rootConstraint, CalibrationLogger& logger) override;
    /** With a best run: its activations (a constraint it did not see becomes inactive) and values. */
    void applyBestSolution (CalibrationVariable& rootVariable) override;
    /** True with "It should terminate" after the last run, or with the reason the run set ended. */
    bool checkConvergence (juce::String& message) override;

    //==============================================================================
    /** Shuffles the constraints (rand()) and takes the first trainSampleSize as the train sample. */
    void drawTrainSample();
    /** drawTrainSample, then activates the train sample and deactivates the others. */
    void splitConstraints();

    /** The train error of the best run; 0 before one. */
    double getBestTrainError() const noexcept { return bestTrainError; }
    /** The runs scored since initialize. */
    std::uint64_t getRunCount() const noexcept { return runCount; }

    /** How many runs. */
    qel::StrictlyPositiveInteger numRuns;
    /** How many constraints each run trains on. */
    qel::StrictlyPositiveInteger trainSampleSize;

private:
    void storeBestActivations();

    double bestTrainError = 0.0;
    std::uint64_t runCount = 0;
    std::set<CalibrationConstraint*> trainSample;
    std::map<CalibrationConstraint*, bool> bestActivations;
};

} // namespace vimor
