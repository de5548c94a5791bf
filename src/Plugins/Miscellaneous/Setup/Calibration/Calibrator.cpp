// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Calibrator.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Project/Stage/StageElement.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ConstraintGeometry.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace vimor
{
namespace
{
double nowSeconds()
{
    // The counter is in milliseconds, so 1500 becomes 1.5. Only the difference between two
    // readings is used, as in getElapsedSeconds.
    return juce::Time::getMillisecondCounterHiRes() / 1000.0;
}

/** Whether the constraints are valid, asked in one batch: the constraints of one projector look
    for it once, not each its own way up. */
bool areValid (CalibrationConstraint& root)
{
    const StageUpdateBatch batch;
    return root.isValid();
}

template <typename Visit>
void forEachLeaf (CalibrationVariable& variable, Visit&& visit)
{
    // The traversal is depth first, in child order. Activation is not looked at, so inactive
    // leaves are visited too, whereas collectRealVariables skips them.
    if (auto* leaf = qel::dynamicCast<RealCalibrationVariable> (&variable))
    {
        visit (*leaf);
        return;
    }
    if (auto* composite = qel::dynamicCast<CompositeCalibrationVariable> (&variable))
        for (int i = 0; i < composite->getNumChildVariables(); ++i)
            if (auto* child = composite->getChildVariable (i))
                forEachLeaf (*child, visit);
}
} // namespace

void Calibrator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Calibrator::storeBestGuess, "Trigger", "storeBestGuess");
    c.variable (&Calibrator::restoreBestGuess, "Trigger", "restoreBestGuess");
    c.variable (&Calibrator::rootVariable, "RootCalibrationVariable", "rootVariable");
    c.variable (&Calibrator::rootConstraint, "GroupConstraint", "rootConstraint");
    c.variable (&Calibrator::optimizer, "OwnedPointer(Optimizer)", "optimizer",
                { { "default", "=> 'CmaesOptimizer void" }, { "displayInElementTree", "True" } });
    c.readOnlyVariable (&Calibrator::errorFunction, "SampledRealFunction", "errorFunction");
    c.variable (&Calibrator::currentEditedConstraint, "WeakPointer(CalibrationConstraint)", "currentEditedConstraint");
    c.variable (&Calibrator::calibrate, "Trigger", "calibrate");
    c.variable (&Calibrator::stop, "Trigger", "stop");
    c.readOnlyVariable (&Calibrator::shouldStop, "Boolean", "shouldStop");
    c.variable (&Calibrator::evaluate, "Trigger", "evaluate");
    c.variable (&Calibrator::logger, "CalibrationLogger", "logger");
    c.variable (&Calibrator::useBounds, "Boolean", "useBounds");
    c.variable (&Calibrator::errorThreshold, "PositiveReal", "errorThreshold", { { "default", "0.001" } });
    c.variable (&Calibrator::timeThreshold, "Seconds", "timeThreshold", { { "default", "120" } });
    c.variable (&Calibrator::maxNumSteps, "StrictlyPositiveInteger", "maxNumSteps", { { "default", "3000" } });
    c.variable (&Calibrator::trackedPosition, "Position3d", "trackedPosition");
}

Calibrator::Calibrator()
{
    qel::parentDeclaredMembers (*this);
    // These repeat the defaults given as text in declareVariables. The two places must be kept in
    // step when a default changes.
    errorThreshold.setValue (0.001, false);
    timeThreshold.setValue (120.0, false);
    maxNumSteps.setValue (3000, false);
}

// postUpdate holds its own handle to this flag while a step runs. Clearing it here tells
// postUpdate that the calibrator was deleted during the step and that no member may be touched.
Calibrator::~Calibrator()
{
    *alive = false;
}

bool Calibrator::recordsChangesAsWhole() const
{
    return true;
}

//==============================================================================
void Calibrator::childChanged (qel::Object* child, qel::Object* origin)
{
    // Storing and restoring best guesses happen on whichever copy receives the trigger. Starting,
    // stopping and evaluating are confined to the rendering side by the branch below.
    if (child == &storeBestGuess)
        storeBestGuesses (rootVariable);
    else if (child == &restoreBestGuess)
        restoreBestGuesses (rootVariable);
    // The data service's copy only edits and saves: runs belong to the rendering side.
    else if (isRenderingServiceThread())
    {
        if (child == &calibrate)
            startCalibration();
        else if (child == &stop)
        {
            // Stopping only raises a flag. The run ends in postUpdate, after the next step, where
            // checkStopCriteria reports "Canceled". The flag is not raised while idle, since it
            // would then stay up and cancel the next run after its first step.
            if (running)
                shouldStop.setValue (true, true);
        }
        else if (child == &evaluate)
            evaluateConstraints();
    }
    Tool::childChanged (child, origin);
}

void Calibrator::endRunWithoutApplying()
{
    if (! running)
        return;
    // The best solution is not applied, unlike in stopRun: the variables keep the values of the
    // last step. finish is called only if the optimiser that was initialised for the run is still
    // the selected one.
    running = false;
    if (auto* current = getRunOptimizer())
        current->finish (logger);
    runOptimizer.set (nullptr, false);
    // A pending stop request belongs to the run that just ended. Left raised, it would cancel the
    // following run.
    if (shouldStop.getValue())
        shouldStop.setValue (false, true);
}

void Calibrator::startCalibration()
{
    // The optimiser holds one run's state: the run in progress ends before another starts.
    endRunWithoutApplying();

    logger.clear();
    {
        // The curve is emptied in a volatile transaction, as its points are appended in one, so
        // the progress of a run stays out of the undo history.
        qel::VolatileTransactionBuilder guard (errorFunction);
        errorFunction.clearValues();
    }
    // The clock starts before the checks and the optimiser's initialisation, so the time they take
    // counts towards timeThreshold.
    startSeconds = nowSeconds();

    auto* current = optimizer.get();
    if (current == nullptr)
    {
        logger.logError ("No optimizer");
        return;
    }
    if (! areValid (rootConstraint))
    {
        logger.logError ("Constraints are invalid");
        return;
    }
    juce::String message;
    if (! current->initialize (rootVariable, rootConstraint, logger, message))
    {
        logger.logError ("Could not initialize optimizer: " + message);
        return;
    }
    // The run state is set only after every check has passed. Each early return above leaves
    // running false, as endRunWithoutApplying left it, so postUpdate does nothing for a failed
    // start.
    numSteps = 0;
    runOptimizer.set (current, false);
    running = true;
}

void Calibrator::evaluateConstraints()
{
    auto* current = optimizer.get();
    if (current == nullptr)
        return;
    // initialize and finish below would reset the state of a run in progress under it.
    endRunWithoutApplying();
    logger.clear();
    juce::String message;
    if (! current->initialize (rootVariable, rootConstraint, logger, message))
    {
        logger.logError ("Could not initialize optimizer: " + message);
        return;
    }
    // This is a measurement without a run: the optimiser is initialised, evaluates the constraints
    // once and is finished, while running stays false and no step is taken.
    current->evaluateConstraints (rootConstraint, logger);
    current->finish (logger);
}

Optimizer* Calibrator::getRunOptimizer()
{
    // The selected optimiser counts only if it is the one the run was started with. After the user
    // picks another one this returns null, so an optimiser that was never initialised is neither
    // stepped nor finished.
    auto* current = optimizer.get();
    return current != nullptr && current == runOptimizer.get() ? current : nullptr;
}

double Calibrator::getElapsedSeconds() const
{
    return nowSeconds() - startSeconds;
}

//==============================================================================
void Calibrator::postUpdate (FrameInformation& frame)
{
    // A step may process messages that lead back here. The flag keeps such a nested call from
    // starting a second step inside the first, and the nested call skips the tool's own update as
    // well.
    if (updating)
        return;
    if (running)
    {
        if (auto* current = getRunOptimizer())
        {
            // Not a scoped guard: the step may run the service, whose messages may delete this
            // calibrator, and then nothing of it may be touched any more.
            const auto stillAlive = alive;
            updating = true;
            current->step (rootVariable, rootConstraint, logger);
            if (! *stillAlive)
                return;
            updating = false;
            // A run restarted or ended meanwhile is not this step's.
            if (running && getRunOptimizer() == current)
            {
                ++numSteps;
                {
                    auto* error = rootConstraint.getError();
                    const float e = error != nullptr ? (float) error->getValue() : 0.0f;
                    qel::VolatileTransactionBuilder curve (errorFunction);
                    // The curve shows the base 10 logarithm of the error: 0.01 is drawn at -2. The
                    // floor of 0.0001 keeps the logarithm finite, so zero, negative and absent
                    // errors are all drawn at -4.
                    errorFunction.appendValue (std::log10 (std::max (e, 0.0001f)), true);
                }
                juce::String reason;
                if (checkStopCriteria (reason))
                    stopRun (reason);
            }
        }
        else
            logger.logError ("Optimizer lost");
    }
    Tool::postUpdate (frame);
}

void Calibrator::stopRun (const juce::String& reason)
{
    auto* current = getRunOptimizer();
    logger.logInfo ("Stop: " + reason, true);
    if (current != nullptr)
    {
        // The last step need not be the best one, so the best solution is written back first. That
        // has to precede finish, which closes the optimiser's run.
        current->applyBestSolution (rootVariable);
        current->finish (logger);
    }
    logger.logInfo ("Elapsed time: " + juce::String (getElapsedSeconds()) + "s", true);
    // The error still describes the last step. It is computed again so that the final error logged
    // below is that of the applied solution.
    rootConstraint.updateError();
    auto* error = rootConstraint.getError();
    logger.logInfo ("Final error: " + (error != nullptr ? error->toString() + " " + error->getUnit() : juce::String (" ")), true);
    // A detail line: composed only when it is shown.
    if (logger.writesDetails())
        logger.logInfo ("Num steps: " + juce::String ((juce::uint64) numSteps), false);
    // The request is lowered so that the next run does not stop at once with "Canceled".
    shouldStop.setValue (false, true);
    running = false;
    runOptimizer.set (nullptr, false);
}

bool Calibrator::checkStopCriteria (juce::String& reason)
{
    // The first criterion that applies decides the reason shown in the log, so a user's request
    // wins over everything else that holds at the same time.
    if (shouldStop.getValue())
    {
        reason = "Canceled";
        return true;
    }
    // An invalid root reads -1, below any threshold: it is stopped for what it is instead.
    if (! areValid (rootConstraint))
    {
        reason = "Constraints are invalid";
        return true;
    }
    if (getElapsedSeconds() > timeThreshold.getValue())
    {
        reason = "Optimization took more than " + juce::String (timeThreshold.getValue()) + " seconds";
        return true;
    }
    // The comparison is strict and numSteps was already incremented for the step just taken. With
    // the default of 3000, step 3000 still passes and the run stops after step 3001.
    if (numSteps > (std::uint64_t) maxNumSteps.getValue())
    {
        reason = "Optimization took more than " + juce::String (maxNumSteps.getValue()) + " steps";
        return true;
    }
    if (auto* error = rootConstraint.getError())
    {
        const double e = error->getValue();
        // Negative errors are excluded because they mark an invalid state rather than a good fit.
        // Zero is accepted, and an error equal to the threshold is not low enough.
        if (e >= 0.0 && e < errorThreshold.getValue())
        {
            reason = "Error " + juce::String (e) + " is lower than " + juce::String (errorThreshold.getValue());
            return true;
        }
    }
    if (auto* current = optimizer.get())
    {
        juce::String message;
        // The optimiser's own convergence test comes last, so it is consulted only when none of
        // the general limits has ended the run.
        if (current->checkConvergence (message))
        {
            reason = current->getFriendlyName() + " " + message;
            return true;
        }
    }
    return false;
}

//==============================================================================
void Calibrator::storeBestGuesses (CalibrationVariable& variable)
{
    forEachLeaf (variable, [] (RealCalibrationVariable& leaf) {
        auto* target = leaf.getTypedTarget();
        // A leaf has no guess object until its ranges have been initialised, and no typed target
        // when detached. Both kinds are skipped.
        if (auto* guess = leaf.bestGuess.get(); guess != nullptr && target != nullptr)
            guess->setValue (target->getValue(), true);
    });
}

void Calibrator::restoreBestGuesses (CalibrationVariable& variable)
{
    forEachLeaf (variable, [] (RealCalibrationVariable& leaf) {
        auto* target = leaf.getTypedTarget();
        if (auto* guess = leaf.bestGuess.get(); guess != nullptr && target != nullptr)
        {
            qel::VolatileTransactionBuilder guard (*target);
            // A stored guess comes from a document: the target's own range still holds.
            target->setRealValue (target->constrainValue (guess->getValue()));
        }
    });
}

//==============================================================================
void Calibrator::setCurrentEditedConstraint (CalibrationConstraint* constraint)
{
    // Null does not end the editing, it is ignored; clearCurrentEditedConstraint does that.
    // Choosing the constraint already being edited changes nothing, so its display is not hidden
    // and shown again.
    if (constraint == nullptr || constraint == currentEditedConstraint.get())
        return;
    // One constraint is edited at a time: a display left behind could never be hidden again.
    clearCurrentEditedConstraint();
    // The constraint is remembered only if it could be shown. After a failure no constraint is
    // being edited, because the previous one has already been cleared.
    if (constraint->showOnProjector())
    {
        qel::VolatileTransactionBuilder guard (currentEditedConstraint);
        currentEditedConstraint.set (constraint, true);
    }
}

void Calibrator::clearCurrentEditedConstraint()
{
    auto* current = currentEditedConstraint.get();
    if (current == nullptr)
        return;
    // The display is hidden while the constraint is still known. The pointer is reset afterwards.
    current->hideFromProjector();
    qel::VolatileTransactionBuilder guard (currentEditedConstraint);
    currentEditedConstraint.set (nullptr, true);
}

//==============================================================================
void Calibrator::renderOwnerHelpers (GraphicsRenderer& renderer)
{
    rootConstraint.addHelpers (renderer);
}

void Calibrator::accept (ElementVisitor& visitor)
{
    // Every stage walk (each frame's and each error evaluation's) would otherwise go through
    // every constraint and calibration variable for nothing.
    if (typeid (visitor) == typeid (UpdateStageWorldMatricesElementVisitor))
        return;
    Tool::accept (visitor);
}

} // namespace vimor
