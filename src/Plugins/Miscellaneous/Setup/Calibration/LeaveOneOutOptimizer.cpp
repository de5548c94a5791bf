// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/LeaveOneOutOptimizer.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationLogger.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Calibrator.h"

#include <cmath>
#include <numeric>

namespace vimor
{
namespace
{
// Runs an inner optimizer once per constraint, each time with a different constraint switched off,
// and keeps the values of the run with the lowest train error. initialize lists the constraints
// and starts the first run; step drives the current run and, once it has ended, scores it and
// starts the next from the initial values. leftOutIndex ties the runs together: it is the place in
// constraints of the one switched off. checkConvergence reports the end of the set, and
// applyBestSolution puts the best run's values and active states in place.
double leaveOneOutMean (const std::vector<double>& values)
{
    return std::accumulate (values.begin(), values.end(), 0.0) / (double) values.size();
}
} // namespace

LeaveOneOutOptimizer::LeaveOneOutOptimizer() = default;

// Works down the tree by recursion. Nested groups are descended into, while setConstraintActive is
// called for leaves that are off. A leaf passed in directly is left as it is, since the cast to a
// group fails.
void LeaveOneOutOptimizer::activateAllConstraints (CalibrationConstraint& group)
{
    auto* node = qel::dynamicCast<GroupConstraint> (&group);
    if (node == nullptr)
        return;
    for (int i = 0; i < node->constraints.size(); ++i)
        if (auto* child = node->constraints.get (i))
        {
            if (qel::dynamicCast<GroupConstraint> (child) != nullptr)
                activateAllConstraints (*child);
            else if (! GroupConstraint::isActive (*child))
                setConstraintActive (*child, true);
        }
}

void LeaveOneOutOptimizer::prepareLeaveOneOut (CalibrationConstraint& rootConstraint)
{
    // Switches on what an earlier set of runs may have left off before the list is taken. Leaving
    // out the first entry then matches the leftOutIndex of 0 set by initialize.
    activateAllConstraints (rootConstraint);
    constraints = enumerateConstraints (rootConstraint);
    if (! constraints.empty())
        setConstraintActive (*constraints.front(), false);
}

bool LeaveOneOutOptimizer::initialize (CalibrationVariable& rootVariable, CalibrationConstraint& rootConstraint, CalibrationLogger& logger, juce::String& message)
{
    resetRunSet (logger);
    bestLeftOut = nullptr;
    // NaN stands for no best test error yet; it is replaced when a run becomes the best.
    bestTestError = std::nan ("");
    trainErrors.clear();
    testErrors.clear();
    runNumber = 0;
    leftOutIndex = 0;
    if (internalOptimizer.get() == nullptr)
    {
        message = "No sub-optimizer";
        return false;
    }
    prepareLeaveOneOut (rootConstraint);
    if (constraints.empty())
    {
        message = "Not any constraint";
        return false;
    }
    collectRealVariables (rootVariable);
    storeInitialValues();
    juce::String innerMessage;
    if (! initializeInner (rootVariable, rootConstraint, logger, innerMessage))
    {
        // Undoes the leave-out made by prepareLeaveOneOut, so a failed start does not leave the
        // first constraint off. This has to come before the list is cleared.
        setConstraintActive (*constraints.front(), true);
        message = "Could not initialize sub-optimizer: " + innerMessage;
        constraints.clear();
        return false;
    }
    return true;
}

void LeaveOneOutOptimizer::step (CalibrationVariable& rootVariable, CalibrationConstraint& rootConstraint, CalibrationLogger& logger)
{
    // Until stepInner returns true there is nothing to score, and the step ends here.
    if (! stepInner (rootVariable, rootConstraint, logger))
        return;
    if (auto* inner = getRunningInner())
        inner->evaluateConstraints (rootConstraint, logger);
    finishInner (logger);
    forgetRemoved (&rootVariable, &rootConstraint);

    rootConstraint.updateError();
    auto* rootError = rootConstraint.getError();
    // -1 marks a root without an error value; the test for a new best below rejects it, as errors
    // count from 0 up.
    const double trainError = rootError != nullptr ? rootError->getValue() : -1.0;

    auto* left = constraints[(size_t) leftOutIndex];
    logger.logInfo ("Run " + juce::String ((juce::int64) runNumber), true);
    logger.logInfo ("Leave-out: " + (left != nullptr ? left->getFriendlyName() : juce::String()), true);
    double testError = std::nan ("");
    if (left != nullptr)
    {
        // The left-out constraint gets its own update, as its error is the test error: how well
        // the run's result fits a measurement it was not given.
        left->updateError();
        if (auto* error = left->getError())
            testError = error->getValue();
    }
    logger.logInfo ("Test error: " + juce::String (testError), true);
    trainErrors.push_back (trainError);
    testErrors.push_back (testError);
    if (left != nullptr)
    {
        qel::VolatileTransactionBuilder guard (*left);
        CalibrationConstraint::writeError (left->getTestError(), testError);
        CalibrationConstraint::writeError (left->getTrainError(), trainError);
    }
    logger.logInfo ("Train error: " + juce::String (trainError), true);

    // The run whose remaining constraints agree best is the one that left out the measurement
    // the others contradict most.
    if (trainError >= 0.0 && trainError < bestScore)
    {
        bestScore = trainError;
        bestTestError = testError;
        bestLeftOut = left;
        bestRunFound = true;
        recordBestValues();
        logger.logInfo (" == New best score ==", true);
    }

    ++leftOutIndex;
    // With 5 constraints the runs leave out 0 to 4, and an index of 5 ends the set. The last
    // constraint stays off at this point; applyBestSolution sets the final states.
    if (leftOutIndex == (std::int64_t) constraints.size())
    {
        logger.writeEmptyLine();
        // Each scored run has added one value to both lists, so neither is empty here and the
        // means do not divide by zero.
        logger.logInfo ("Mean train error = " + juce::String (leaveOneOutMean (trainErrors)), true);
        logger.logInfo ("Mean test error = " + juce::String (leaveOneOutMean (testErrors)), true);
        logger.logInfo ("Best test error = " + juce::String (bestTestError), true);
        stopRunSet ("All samples have been tested");
        return;
    }
    // Sets every remaining constraint, which also switches the previous one back on. With 4
    // constraints and leftOutIndex 2, entries 0, 1 and 3 are on and 2 is off.
    for (size_t i = 0; i < constraints.size(); ++i)
        if (auto* constraint = constraints[i])
            setConstraintActive (*constraint, (std::int64_t) i != leftOutIndex);
    // Has to come before initializeInner: each run starts from the same values, not from the
    // previous run's solution, so that the scores can be compared.
    restoreInitialValues();
    ++runNumber;
    juce::String message;
    if (! initializeInner (rootVariable, rootConstraint, logger, message))
    {
        // A run that cannot start ends the whole set; the constraints after it are not tried, and
        // no means are logged.
        logger.logWarning ("Could not initialize optimizer: " + message);
        stopRunSet ("Could not initialize optimizer: " + message);
    }
}

void LeaveOneOutOptimizer::applyBestSolution (CalibrationVariable& rootVariable)
{
    auto* calibrator = findCalibrator();
    forgetRemoved (&rootVariable, calibrator != nullptr ? &calibrator->rootConstraint : nullptr);
    // bestLeftOut is compared by address and not dereferenced, as its constraint may have been
    // removed since its run. If it is gone, or no run was ever best, the loop switches every
    // remaining constraint on.
    const bool bestStillThere = std::find (constraints.begin(), constraints.end(), bestLeftOut) != constraints.end();
    for (auto* constraint : constraints)
        if (constraint != nullptr)
            setConstraintActive (*constraint, ! (bestStillThere && constraint == bestLeftOut));
    restoreBestValues();
}

bool LeaveOneOutOptimizer::checkConvergence (juce::String& message)
{
    // message is written only when the set has stopped; before that the caller's text stays.
    if (! stopRequested)
        return false;
    message = stopMessage;
    return true;
}

} // namespace vimor
