// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Optimizer.h"

#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace vimor
{
class Calibrator;
class RealCalibrationVariable;

/**
    An optimiser that runs another one, the inner optimiser, held in internalOptimizer. Evaluating
    the constraints is the inner optimiser's.
*/
class DecoratorOptimizer : public Optimizer
{
    /** Declares internalOptimizer. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DecoratorOptimizer, Optimizer);
    /** No inner optimiser. */
    DecoratorOptimizer();

    /** The inner optimiser's evaluation; nothing without one. */
    void evaluateConstraints (CalibrationConstraint& rootConstraint, CalibrationLogger& logger) override;

    /** The optimiser run on each subset of the constraints. */
    qel::OwnedPointer<Optimizer> internalOptimizer;
};

/**
    A decorator that runs its inner optimiser several times, each run on a different subset of the
    active constraints below the root, switched on and off through their activation (inside
    volatile transactions). Every run starts from the values the calibrated reals had when the run
    set began; the best run's values (and activations) are applied at the end.

    A run ends when the inner optimiser's own stop test answers true or nextRun is fired; its best
    solution is applied before it is scored. An inner optimiser left initialised by a run the
    calibrator interrupted is finished before it is initialised again, and when the decorator
    finishes. A failed initialisation between runs ends the run set with its message.

    The lists and the best run start afresh at every initialize.
*/
class MultipleRunOptimizer : public DecoratorOptimizer
{
    /** Declares nextRun. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MultipleRunOptimizer, DecoratorOptimizer);
    /** No run. */
    MultipleRunOptimizer();
    /** A step in progress notices and touches nothing afterwards. */
    ~MultipleRunOptimizer() override;

    /** A change of nextRun asks the current run to end; then the element's reaction. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Finishes an inner optimiser left initialised. */
    void finish (CalibrationLogger& logger) override;

    //==============================================================================
    /** The active constraints below root, depth first in tree order, without the groups (whose
        inactive subtrees are skipped whole). */
    static std::vector<CalibrationConstraint*> enumerateConstraints (CalibrationConstraint& root);
    /** Sets constraint's activation inside a volatile transaction. */
    static void setConstraintActive (CalibrationConstraint& constraint, bool active);

    /** The calibrator running this optimiser: its owner or nearest calibrator ancestor; null. */
    Calibrator* findCalibrator() const;

    /** Whether a best run was recorded since the last initialize. */
    bool hasBestRun() const noexcept { return bestRunFound; }
    /** The score of the best run (cross-validation: its test error, leave-one-out: its train
        error); the largest finite double before one. */
    double getBestScore() const noexcept { return bestScore; }
    /** The constraints of the current run set, in enumeration order. */
    const std::vector<CalibrationConstraint*>& getConstraints() const noexcept { return constraints; }

    /** Ends the current run at the next step. */
    qel::Trigger nextRun;

protected:
    /** Forgets the lists and the best run of the last run set; finishes an inner optimiser left
        initialised. */
    void resetRunSet (CalibrationLogger& logger);
    /** The inner optimiser's initialize; true marks it initialised. */
    bool initializeInner (CalibrationVariable& rootVariable, CalibrationConstraint& rootConstraint, CalibrationLogger& logger, juce::String& message);
    /** The inner optimiser's finish, when it is initialised. */
    void finishInner (CalibrationLogger& logger);
    /** The inner optimiser when it is the one initialised for the current run; null. */
    Optimizer* getRunningInner();
    /** Steps the running inner optimiser; true when its run has ended (its stop test or nextRun).
        The run's best solution is then applied. False without a running inner optimiser. */
    bool stepInner (CalibrationVariable& rootVariable, CalibrationConstraint& rootConstraint, CalibrationLogger& logger);
    /** Ends the run set: checkConvergence answers true with message from now on. */
    void stopRunSet (const juce::String& message);

    /** Drops the constraints and the variables that are no longer in the trees. */
    void forgetRemoved (CalibrationVariable* rootVariable, CalibrationConstraint* rootConstraint);

    void collectRealVariables (CalibrationVariable& rootVariable);
    void storeInitialValues();
    void restoreInitialValues();
    void restoreBestValues();
    /** Records every variable's current value as the best run's. */
    void recordBestValues();

    bool nextRunRequested = false;
    bool stopRequested = false;
    juce::String stopMessage;
    bool bestRunFound = false;
    double bestScore = std::numeric_limits<double>::max();
    std::vector<CalibrationConstraint*> constraints;
    std::vector<RealCalibrationVariable*> realVariables;
    std::map<RealCalibrationVariable*, double> initialValues, bestValues;

private:
    static void restoreValues (const std::map<RealCalibrationVariable*, double>& values);

    Optimizer* initializedInner = nullptr;
    /** Cleared by the destructor: an inner step may delete the decorator. */
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};

} // namespace vimor
