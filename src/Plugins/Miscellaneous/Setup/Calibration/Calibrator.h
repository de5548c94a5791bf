// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/Tool.h"
#include "Libraries/VimorSDK/Function/SampledRealFunction.h"
#include "Libraries/VimorSDK/Type/Position3d.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationLogger.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationVariable.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/GroupConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Optimizer.h"

#include <cstdint>
#include <memory>

namespace vimor
{
/**
    The tool that runs a stage calibration. It owns the variable tree (what may change), the
    constraint tree (what was measured), the optimiser (how to search) and the report. Its
    triggers drive it: calibrate starts a run that takes one optimiser step per frame, in the
    post-update, until a stop criterion holds; stop cancels it; evaluate logs the error at the
    current values; storeBestGuess and restoreBestGuess save and restore every calibrated value.
    Each step appends log10 of the root error to errorFunction.

    @code
    calibrator.rootVariable.calibrationVariables.append (CalibrationVariable::createCalibrationVariableTree (projector), true);
    calibrator.rootConstraint.constraints.append (projectorConstraint, true);
    calibrator.calibrate.trig();          // on the rendering service's thread
    // ... frames ...
    calibrator.isRunning();               // false once "Stop: " is in logger.text
    @endcode

    Threads: calibrate, stop and evaluate act only on the rendering service's thread (the data
    service's copy ignores them); storeBestGuess and restoreBestGuess on any. The run, the curve and
    restored values are written through volatile transactions: mirrored, never in the history.

    Failures are logged as errors: "No optimizer", "Constraints are invalid", "Could not initialize
    optimizer: " with the optimiser's message (the calibrator stays idle), and "Optimizer lost" on
    each frame of a run whose optimiser was removed or replaced (the run stays until the next
    calibrate; a replaced optimiser was never initialised, so it is not stepped).
*/
class Calibrator : public Tool
{
    /** Declares the triggers, trees, optimiser, curve, report and stop criteria in save order. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Calibrator, Tool);

    /** Idle, with empty trees, a CMA-ES optimiser once its default is applied, and the report. */
    Calibrator();
    /** Ends nothing: the optimiser goes with the calibrator. A step in progress (a solve that
        steps the service) notices and touches nothing afterwards. */
    ~Calibrator() override;

    /** True. */
    bool recordsChangesAsWhole() const override;
    /** The triggers (see the class description), then the element's handling. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** One step of a run and its stop test; then the element's post-update. */
    void postUpdate (FrameInformation& frame) override;
    /** The root constraint's helpers, handed to renderer. */
    void renderOwnerHelpers (GraphicsRenderer& renderer) override;
    /** The tool's visit, except for the stage's world-matrix walk: below a calibrator are only
        constraints, calibration variables and optimisers, none of them placed or a stage element,
        so that walk has nothing to update there. */
    void accept (ElementVisitor& visitor) override;

    //==============================================================================
    /** Every leaf below variable (active or not) whose bestGuess exists takes its target's value. */
    static void storeBestGuesses (CalibrationVariable& variable);
    /** Every leaf below variable whose bestGuess exists writes it into its target, kept within the
        target's own range, inside a volatile transaction (not undoable). */
    static void restoreBestGuesses (CalibrationVariable& variable);

    /** The reason the running calibration should stop now, tested in order: "Canceled", "Constraints
        are invalid", the time limit, the step limit, the error threshold (never met by the invalid
        error -1) and the optimiser's convergence (its friendly name and message); false when none. */
    bool checkStopCriteria (juce::String& reason);

    /** Shows constraint on its projector and makes it the edited one when that succeeds; the one
        shown before is hidden first. Nothing for null or the current one. */
    void setCurrentEditedConstraint (CalibrationConstraint* constraint);
    /** Hides the edited constraint from its projector and forgets it. */
    void clearCurrentEditedConstraint();

    /** Whether a run is active. */
    bool isRunning() const noexcept { return running; }
    /** The optimiser steps taken by the current (or last) run. */
    std::uint64_t getNumSteps() const noexcept { return numSteps; }
    /** Seconds since the current (or last) run was started. */
    double getElapsedSeconds() const;

    /** Copies every target value into its leaf's bestGuess. */
    qel::Trigger storeBestGuess;
    /** Writes every leaf's bestGuess back into its target. */
    qel::Trigger restoreBestGuess;
    /** What may change. */
    RootCalibrationVariable rootVariable;
    /** What was measured. */
    GroupConstraint rootConstraint;
    /** How to search. */
    qel::OwnedPointer<Optimizer> optimizer;
    /** log10 of the root error after each step of the run. */
    SampledRealFunction errorFunction;
    /** The constraint shown on its projector. */
    qel::WeakPointer<CalibrationConstraint> currentEditedConstraint;
    /** Starts a run (ending the one in progress). */
    qel::Trigger calibrate;
    /** Cancels the run at its next step. */
    qel::Trigger stop;
    /** A cancel is pending. */
    qel::Boolean shouldStop;
    /** Logs the error at the current values. */
    qel::Trigger evaluate;
    /** The report. */
    CalibrationLogger logger;
    /** Keep values within the leaves' min and max. */
    qel::Boolean useBounds;
    /** A run stops once the root error falls below it. */
    qel::PositiveReal errorThreshold;
    /** A run stops once it lasts longer. */
    qel::Seconds timeThreshold;
    /** A run stops once it takes more steps. */
    qel::StrictlyPositiveInteger maxNumSteps;
    /** Stored; nothing here reads it. */
    Position3d trackedPosition;

private:
    void startCalibration();
    void evaluateConstraints();
    void endRunWithoutApplying();
    void stopRun (const juce::String& reason);
    Optimizer* getRunOptimizer();

    qel::WeakPointer<Optimizer> runOptimizer;
    double startSeconds = 0.0;
    std::uint64_t numSteps = 0;
    bool running = false;
    bool updating = false;
    /** Cleared by the destructor: an optimiser step may delete the calibrator. */
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};

} // namespace vimor
