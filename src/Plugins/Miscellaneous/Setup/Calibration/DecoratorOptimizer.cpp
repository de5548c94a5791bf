// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/DecoratorOptimizer.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Calibrator.h"

#include <algorithm>

namespace vimor
{
namespace
{
// Provides the base for optimisers that wrap another optimiser, and the bookkeeping for running it
// several times. A derived class calls resetRunSet and initializeInner, then stepInner until it
// returns true, which means a run has ended with its best solution applied; finishInner closes the
// run. Since a step can lead to objects being removed, the stored constraint and variable pointers
// are checked against the live trees by forgetRemoved before they are used again. initializedInner
// remembers which optimiser was initialised, so that one set in its place is never stepped or
// finished by mistake.
void collectAllConstraints (CalibrationConstraint& constraint, std::vector<CalibrationConstraint*>& all)
{
    all.push_back (&constraint);
    if (auto* group = qel::dynamicCast<GroupConstraint> (&constraint))
        for (int i = 0; i < group->constraints.size(); ++i)
            if (auto* child = group->constraints.get (i))
                collectAllConstraints (*child, all);
}

// Descends through composite variables and keeps the real ones; a variable of another kind adds
// nothing.
void collectAllLeaves (CalibrationVariable& variable, std::vector<RealCalibrationVariable*>& leaves)
{
    if (auto* leaf = qel::dynamicCast<RealCalibrationVariable> (&variable))
        leaves.push_back (leaf);
    else if (auto* composite = qel::dynamicCast<CompositeCalibrationVariable> (&variable))
        for (int i = 0; i < composite->getNumChildVariables(); ++i)
            if (auto* child = composite->getChildVariable (i))
                collectAllLeaves (*child, leaves);
}

void enumerateActiveConstraints (GroupConstraint& group, std::vector<CalibrationConstraint*>& found)
{
    for (int i = 0; i < group.constraints.size(); ++i)
    {
        auto* child = group.constraints.get (i);
        // An inactive group hides everything below it, even children that are active themselves.
        if (child == nullptr || ! GroupConstraint::isActive (*child))
            continue;
        // Groups are descended into but not listed, so a caller gets only the constraints at the
        // ends of the tree.
        if (auto* childGroup = qel::dynamicCast<GroupConstraint> (child))
            enumerateActiveConstraints (*childGroup, found);
        else
            found.push_back (child);
    }
}
} // namespace

void DecoratorOptimizer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DecoratorOptimizer::internalOptimizer, "OwnedPointer(Optimizer)", "internalOptimizer");
}

DecoratorOptimizer::DecoratorOptimizer()
{
    qel::parentDeclaredMembers (*this);
}

void DecoratorOptimizer::evaluateConstraints (CalibrationConstraint& rootConstraint, CalibrationLogger& logger)
{
    // Without an inner optimiser nothing is evaluated.
    if (auto* inner = internalOptimizer.get())
        inner->evaluateConstraints (rootConstraint, logger);
}

//==============================================================================
void MultipleRunOptimizer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MultipleRunOptimizer::nextRun, "Trigger", "nextRun");
}

MultipleRunOptimizer::MultipleRunOptimizer()
{
    qel::parentDeclaredMembers (*this);
}

// stepInner holds its own copy of alive across the inner step, and so can still read the flag once
// this object is gone.
MultipleRunOptimizer::~MultipleRunOptimizer()
{
    *alive = false;
}

void MultipleRunOptimizer::childChanged (qel::Object* child, qel::Object* origin)
{
    // Only leaves a request: stepInner looks at it after its next inner step and ends the run
    // there.
    if (child == &nextRun)
        nextRunRequested = true;
    DecoratorOptimizer::childChanged (child, origin);
}

void MultipleRunOptimizer::finish (CalibrationLogger& logger)
{
    finishInner (logger);
}

std::vector<CalibrationConstraint*> MultipleRunOptimizer::enumerateConstraints (CalibrationConstraint& root)
{
    std::vector<CalibrationConstraint*> found;
    // A root that is not a group gives an empty list, even when it is a constraint that could be
    // optimised. The root's own activation is not looked at.
    if (auto* group = qel::dynamicCast<GroupConstraint> (&root))
        enumerateActiveConstraints (*group, found);
    return found;
}

void MultipleRunOptimizer::setConstraintActive (CalibrationConstraint& constraint, bool active)
{
    // Declared before the change so that it is in scope while the activation is set.
    qel::VolatileTransactionBuilder guard (constraint);
    constraint.setActivation (active ? qel::ActivationState::active : qel::ActivationState::inactive);
}

Calibrator* MultipleRunOptimizer::findCalibrator() const
{
    return findParentOfClass<Calibrator>();
}

//==============================================================================
void MultipleRunOptimizer::resetRunSet (CalibrationLogger& logger)
{
    // Comes first, while initializedInner still tells which optimiser has a run to close.
    finishInner (logger);
    nextRunRequested = false;
    stopRequested = false;
    stopMessage = {};
    bestRunFound = false;
    // The largest double lets the first run with an ordinary finite score become the best.
    bestScore = std::numeric_limits<double>::max();
    constraints.clear();
    realVariables.clear();
    initialValues.clear();
    bestValues.clear();
}

bool MultipleRunOptimizer::initializeInner (CalibrationVariable& rootVariable, CalibrationConstraint& rootConstraint, CalibrationLogger& logger,
                                            juce::String& message)
{
    // Closes a run left open, so that each successful initialize of the inner optimiser is paired
    // with one finish. After an explicit finishInner this does nothing.
    finishInner (logger);
    auto* inner = internalOptimizer.get();
    if (inner == nullptr)
    {
        message = "No sub-optimizer";
        return false;
    }
    if (! inner->initialize (rootVariable, rootConstraint, logger, message))
        return false;
    // Set only on success: an optimiser whose initialisation failed is neither stepped nor
    // finished.
    initializedInner = inner;
    return true;
}

void MultipleRunOptimizer::finishInner (CalibrationLogger& logger)
{
    // Compared, not followed: a replaced inner optimiser is gone with its run.
    if (initializedInner != nullptr && initializedInner == internalOptimizer.get())
        initializedInner->finish (logger);
    // Cleared in either case, so a second call finds nothing to finish.
    initializedInner = nullptr;
}

Optimizer* MultipleRunOptimizer::getRunningInner()
{
    auto* inner = internalOptimizer.get();
    // An optimiser that was swapped in but not initialised here counts as not running, just like
    // none at all.
    return inner != nullptr && inner == initializedInner ? inner : nullptr;
}

bool MultipleRunOptimizer::stepInner (CalibrationVariable& rootVariable, CalibrationConstraint& rootConstraint, CalibrationLogger& logger)
{
    auto* inner = getRunningInner();
    if (inner == nullptr)
    {
        // Keeps the reason of a stop already requested instead of replacing it with the loss that
        // may follow it.
        if (! stopRequested)
            stopRunSet ("Sub-optimizer lost");
        return false;
    }
    // A copy on the stack, because the member itself cannot be read once the step has destroyed
    // this object.
    const auto stillAlive = alive;
    inner->step (rootVariable, rootConstraint, logger);
    // The step may have run the service, which may have removed this decorator, the inner
    // optimiser or the trees.
    if (! *stillAlive)
        return false;
    // Looked up again, as the pointer from before the step may be stale. If the optimiser was
    // replaced, the next call reports it as lost.
    inner = getRunningInner();
    if (inner == nullptr)
        return false;
    // The inner message is dropped: convergence there ends one run, not the whole set.
    juce::String scratch;
    const bool converged = inner->checkConvergence (scratch);
    if (! converged && ! nextRunRequested)
        return false;
    // Used up here, so one trigger ends one run and does not cut the next one short as well.
    nextRunRequested = false;
    // A run is scored at its best solution, not at whatever point it evaluated last.
    inner->applyBestSolution (rootVariable);
    return true;
}

void MultipleRunOptimizer::stopRunSet (const juce::String& message)
{
    // Nothing is interrupted here; the flag and the message wait for the derived class to report
    // them through checkConvergence.
    stopRequested = true;
    stopMessage = message;
}

// A null root leaves its half of the bookkeeping unchanged. Constraints that are gone become null
// entries in the list, so loops over it must test for null, while variables that are gone are
// erased altogether.
void MultipleRunOptimizer::forgetRemoved (CalibrationVariable* rootVariable, CalibrationConstraint* rootConstraint)
{
    // Pointers are compared with what the trees hold now, never followed before that.
    if (rootConstraint != nullptr)
    {
        std::vector<CalibrationConstraint*> all;
        // Inactive constraints have to be included: those held out of a run are inactive, and
        // would otherwise be taken for removed ones.
        collectAllConstraints (*rootConstraint, all);
        // binary_search needs sorted input; the order of addresses has no other meaning.
        std::sort (all.begin(), all.end());
        for (auto*& constraint : constraints)
            if (constraint != nullptr && ! std::binary_search (all.begin(), all.end(), constraint))
                constraint = nullptr;
    }
    if (rootVariable != nullptr)
    {
        std::vector<RealCalibrationVariable*> leaves;
        collectAllLeaves (*rootVariable, leaves);
        std::sort (leaves.begin(), leaves.end());
        const auto gone = [&leaves] (RealCalibrationVariable* leaf) { return ! std::binary_search (leaves.begin(), leaves.end(), leaf); };
        std::erase_if (realVariables, gone);
        // The maps are pruned along with the list, because restoreValues follows their keys
        // without a check.
        std::erase_if (initialValues, [&gone] (const auto& entry) { return gone (entry.first); });
        std::erase_if (bestValues, [&gone] (const auto& entry) { return gone (entry.first); });
    }
}

void MultipleRunOptimizer::collectRealVariables (CalibrationVariable& rootVariable)
{
    realVariables.clear();
    rootVariable.collectRealVariables (realVariables);
}

void MultipleRunOptimizer::storeInitialValues()
{
    // Adds to the map without clearing it and relies on resetRunSet having emptied it. A variable
    // without a target gets no entry and is therefore not restored either.
    for (auto* leaf : realVariables)
        if (auto* target = leaf->getTypedTarget())
            initialValues[leaf] = target->getValue();
}

void MultipleRunOptimizer::restoreInitialValues()
{
    restoreValues (initialValues);
}

void MultipleRunOptimizer::restoreBestValues()
{
    restoreValues (bestValues);
}

void MultipleRunOptimizer::recordBestValues()
{
    // Entries of the earlier best run must go, or a variable that has since lost its target would
    // keep a value from another solution.
    bestValues.clear();
    for (auto* leaf : realVariables)
        if (auto* target = leaf->getTypedTarget())
            bestValues[leaf] = target->getValue();
}

void MultipleRunOptimizer::restoreValues (const std::map<RealCalibrationVariable*, double>& values)
{
    // The target is asked for again, since it may have been lost after the value was stored; such
    // a variable is skipped and the others are still restored.
    for (const auto& [leaf, value] : values)
        if (auto* target = leaf->getTypedTarget())
        {
            qel::VolatileTransactionBuilder guard (*target);
            target->setRealValue (value);
        }
}

} // namespace vimor
