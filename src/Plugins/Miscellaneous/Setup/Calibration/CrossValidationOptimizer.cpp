// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/CrossValidationOptimizer.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationLogger.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Calibrator.h"

#include <cmath>
#include <cstdlib>

namespace vimor
{
// Cross-validates an inner optimiser by repeatedly splitting the constraints into a train sample
// and a held-out rest. initialize lists the constraints, makes the first split and stores the
// start values; each step then forwards to the inner optimiser until its run ends, scores that run
// and prepares the next one. The split lives in the activation state of the constraints
// themselves, so it has to be in place before the inner optimiser is initialised. The end of the
// set is only flagged by step; checkConvergence reports it, and applyBestSolution brings back the
// best run's activations and values.
void CrossValidationOptimizer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CrossValidationOptimizer::numRuns, "StrictlyPositiveInteger", "numRuns", { { "default", "1" } });
    c.variable (&CrossValidationOptimizer::trainSampleSize, "StrictlyPositiveInteger", "trainSampleSize", { { "default", "1" } });
}

CrossValidationOptimizer::CrossValidationOptimizer()
{
    qel::parentDeclaredMembers (*this);
}

void CrossValidationOptimizer::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &nextRun && ! isRenderingServiceThread())
    {
        // Goes past MultipleRunOptimizer::childChanged, which would set nextRunRequested and so
        // end the current run.
        DecoratorOptimizer::childChanged (child, origin);
        return;
    }
    MultipleRunOptimizer::childChanged (child, origin);
}

bool CrossValidationOptimizer::initialize (CalibrationVariable& rootVariable, CalibrationConstraint& rootConstraint, CalibrationLogger& logger,
                                           juce::String& message)
{
    resetRunSet (logger);
    runCount = 0;
    bestTrainError = 0.0;
    trainSample.clear();
    bestActivations.clear();
    if (internalOptimizer.get() == nullptr)
    {
        message = "No sub-optimizer";
        return false;
    }
    // Must come before the split: only active constraints are listed, so those held out would be
    // missing.
    constraints = enumerateConstraints (rootConstraint);
    if (constraints.empty())
    {
        message = "Not any constraint";
        return false;
    }
    // The first run trains on its sample too: an optimiser that builds its problem when it is
    // initialised would otherwise see the held-out constraints.
    splitConstraints();
    juce::String innerMessage;
    if (! initializeInner (rootVariable, rootConstraint, logger, innerMessage))
    {
        // Each listed constraint was active when it was enumerated, so activating them all undoes
        // the split.
        for (auto* constraint : constraints)
            setConstraintActive (*constraint, true);
        message = "Could not initialize sub-optimizer: " + innerMessage;
        constraints.clear();
        trainSample.clear();
        return false;
    }
    collectRealVariables (rootVariable);
    // These values are where every later run starts, so that runs differ by their samples and not
    // by where the previous run stopped.
    storeInitialValues();
    return true;
}

void CrossValidationOptimizer::finish (CalibrationLogger& logger)
{
    MultipleRunOptimizer::finish (logger);
    // applyBestSolution walks this list to set activations, so it has to be called before finish;
    // afterwards it would restore the values alone.
    constraints.clear();
    trainSample.clear();
}

void CrossValidationOptimizer::step (CalibrationVariable& rootVariable, CalibrationConstraint& rootConstraint, CalibrationLogger& logger)
{
    // False covers both a run still under way and an inner optimiser that is gone; neither leaves
    // anything to score.
    if (! stepInner (rootVariable, rootConstraint, logger))
        return;
    finishInner (logger);
    // The inner step may have let constraints or variables be removed. Their pointers have to be
    // dropped before the loops below follow them.
    forgetRemoved (&rootVariable, &rootConstraint);

    logger.logInfo ("Run " + juce::String ((juce::uint64) runCount + 1) + ":", true);
    rootConstraint.updateError();
    auto* rootError = rootConstraint.getError();
    const double trainError = rootError != nullptr ? rootError->getValue() : -1.0;
    logger.logInfo ("Train: " + juce::String (trainError) + "px", true);

    double sum = 0.0;
    int count = 0;
    // The test error is the mean over the held-out constraints: errors of 0.4 and 0.8 give 0.6.
    // They are inactive at this point, so each one is updated directly.
    for (auto* constraint : constraints)
        if (constraint != nullptr && trainSample.count (constraint) == 0)
        {
            constraint->updateError();
            sum += constraint->getError() != nullptr ? constraint->getError()->getValue() : 0.0;
            ++count;
        }
    // Nothing held out: 0 / 0, which no run beats.
    const double testError = sum / (double) count;
    logger.logInfo ("Test: " + juce::String (testError) + "px", true);

    // Runs are compared by what they were not trained on.
    if (testError < bestScore)
    {
        logger.logInfo (" == New Best Score ==", true);
        bestRunFound = true;
        bestScore = testError;
        bestTrainError = trainError;
        // Values and activations are both read from the live objects, so they must be recorded
        // before the next split and restoreInitialValues overwrite them.
        recordBestValues();
        storeBestActivations();
    }
    logger.writeEmptyLine();

    ++runCount;
    // With numRuns at 3, the third scored run brings runCount to 3 and ends the set. The setting
    // is read after each run, so a change made meanwhile counts.
    if (runCount >= (std::uint64_t) numRuns.getValue())
    {
        stopRunSet ("It should terminate");
        return;
    }
    splitConstraints();
    restoreInitialValues();
    juce::String message;
    if (! initializeInner (rootVariable, rootConstraint, logger, message))
    {
        logger.logWarning ("Could not initialize optimizer: " + message);
        // Ends the whole set, but a best run found earlier is kept and can still be applied.
        stopRunSet ("Could not initialize optimizer: " + message);
    }
}

void CrossValidationOptimizer::applyBestSolution (CalibrationVariable& rootVariable)
{
    if (! bestRunFound)
        return;
    auto* calibrator = findCalibrator();
    // Without a calibrator there is no constraint tree to compare with, so only the variables are
    // pruned.
    forgetRemoved (&rootVariable, calibrator != nullptr ? &calibrator->rootConstraint : nullptr);
    for (auto* constraint : constraints)
        if (constraint != nullptr)
        {
            const auto found = bestActivations.find (constraint);
            setConstraintActive (*constraint, found != bestActivations.end() && found->second);
        }
    restoreBestValues();
}

bool CrossValidationOptimizer::checkConvergence (juce::String& message)
{
    if (! stopRequested)
        return false;
    message = stopMessage;
    return true;
}

//==============================================================================
void CrossValidationOptimizer::drawTrainSample()
{
    // A Fisher-Yates shuffle: element k swaps with one at index 0 to k, itself included; for k = 3
    // the index is rand() % 4. It starts from the order the previous draw left.
    for (size_t k = 1; k < constraints.size(); ++k)
        std::swap (constraints[k], constraints[(size_t) std::rand() % (k + 1)]);
    // A size of 10 with 4 constraints becomes 4. Nothing is then held out, the test error is NaN,
    // and since NaN is not less than any score, no run is recorded as best.
    const auto size = std::min ((size_t) std::max (trainSampleSize.getValue(), 0), constraints.size());
    trainSample = std::set<CalibrationConstraint*> (constraints.begin(), constraints.begin() + (std::ptrdiff_t) size);
}

void CrossValidationOptimizer::splitConstraints()
{
    drawTrainSample();
    // Sets both states explicitly, because the previous split left its own held-out constraints
    // inactive.
    for (auto* constraint : constraints)
        if (constraint != nullptr)
            setConstraintActive (*constraint, trainSample.count (constraint) != 0);
}

void CrossValidationOptimizer::storeBestActivations()
{
    bestActivations.clear();
    for (auto* constraint : constraints)
        if (constraint != nullptr)
            bestActivations[constraint] = GroupConstraint::isActive (*constraint);
}

} // namespace vimor
