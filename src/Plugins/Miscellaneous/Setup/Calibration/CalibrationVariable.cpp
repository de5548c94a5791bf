// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationVariable.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"

#include <cmath>

namespace vimor
{
namespace
{
/** The nearest ancestor of object whose class inherits from the one named className; null. */
qel::Object* findAncestorOfClass (const qel::Object& object, const char* className)
{
    // The class is looked up by name at run time, so this code needs no include of it. A name that
    // is not registered gives null, the same answer as having no such ancestor.
    auto* cls = qel::findClassByName (className);
    if (cls == nullptr)
        return nullptr;
    // The walk starts at the parent, so object itself is never returned, even when its own class
    // matches.
    for (auto* ancestor = object.getParent(); ancestor != nullptr; ancestor = ancestor->getParent())
        if (ancestor->getClass() != nullptr && ancestor->getClass()->inheritsFrom (cls))
            return ancestor;
    return nullptr;
}

/** A new value object of cls, or null when cls does not make reals. */
qel::Real* createReal (qel::Class* cls)
{
    if (cls == nullptr || cls->isAbstract())
        return nullptr;
    // The new object belongs to nobody yet. When it turns out not to be a real it has to be
    // destroyed here, or it would leak.
    auto* object = cls->createObject (nullptr);
    if (auto* real = qel::dynamicCast<qel::Real> (object))
        return real;
    if (object != nullptr)
        object->destroy();
    return nullptr;
}
} // namespace

//==============================================================================
void CalibrationVariable::declareVariables (qel::DeclarationContext& c)
{
    c.variable<CalibrationVariable, qel::ObjectWeakPointer> (&CalibrationVariable::target, "ObjectWeakPointer", "target");
    c.variable (&CalibrationVariable::potentialGain, "PositivePixels", "potentialGain");
}

CalibrationVariable::CalibrationVariable()
{
    // target is a member of the Attachable base, not of Element. It is given this node as parent
    // explicitly, since childChanged recognises a new target by the address of this member.
    target.setParent (this);
    qel::parentDeclaredMembers (*this);
}

CalibrationVariable::~CalibrationVariable()
{
    detachFromAll();
}

qel::Class* CalibrationVariable::findCalibrationVariableClass (const qel::Object* object)
{
    auto* cls = object != nullptr ? object->getClass() : nullptr;
    if (cls == nullptr)
        return nullptr;
    auto* found = cls->findCompanionClass ("CalibrationVariable");
    // A companion that is not a variable (or cannot be made) does not calibrate anything.
    auto* base = qel::classOf<CalibrationVariable>();
    if (found == nullptr || base == nullptr || ! found->inheritsFrom (base) || found->isAbstract())
        return nullptr;
    return found;
}

bool CalibrationVariable::isCalibratable (const qel::Object* object)
{
    return findCalibrationVariableClass (object) != nullptr;
}

CalibrationVariable* CalibrationVariable::createCalibrationVariable (qel::Object* object)
{
    auto* cls = findCalibrationVariableClass (object);
    if (cls == nullptr)
        return nullptr;
    auto* created = cls->createObject (nullptr);
    auto* variable = qel::dynamicCast<CalibrationVariable> (created);
    if (variable == nullptr)
    {
        if (created != nullptr)
            created->destroy();
        return nullptr;
    }
    // A null object never gets this far, because findCalibrationVariableClass returns null for it.
    // That is why object can be used below without another check.
    variable->setTarget (object, true);
    variable->label.setValue (object->getFriendlyName());
    return variable;
}

CalibrationVariable* CalibrationVariable::createCalibrationVariableTree (qel::Object* object)
{
    auto* variable = createCalibrationVariable (object);
    if (variable != nullptr)
    {
        // The order matters. Building attaches the whole subtree first, and only then can
        // initializeRanges reach the new leaves. Each leaf looks for a composite that knows its
        // target by walking up its parents, so it must already sit in the tree when its ranges are
        // made.
        variable->buildChildVariables();
        variable->initializeRanges();
    }
    return variable;
}

CompositeCalibrationVariable* CalibrationVariable::findParentCompositeVariable() const
{
    // Because the search begins above this node, calling it again on the composite it returned
    // climbs one level further. RealCalibrationVariable::initializeRanges relies on this to visit
    // every enclosing composite in turn.
    for (auto* ancestor = getParent(); ancestor != nullptr; ancestor = ancestor->getParent())
        if (auto* composite = qel::dynamicCast<CompositeCalibrationVariable> (ancestor))
            return composite;
    return nullptr;
}

void CalibrationVariable::referencingPointerChanged (qel::ObjectWeakPointerBase*) {}
void CalibrationVariable::targetChanged() {}
void CalibrationVariable::targetEditabilityChanged (bool) {}

void CalibrationVariable::childChanged (qel::Object* child, qel::Object* origin)
{
    // The view moves to the new target before the element reacts, so whatever
    // Element::childChanged triggers already finds this node attached to the right object.
    if (child == &target)
        synchronizeTarget();
    Element::childChanged (child, origin);
}

void CalibrationVariable::initializeVariables()
{
    Element::initializeVariables();
    synchronizeTarget();
}

bool CalibrationVariable::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // potentialGain is locked together with target. Both answers are constant, so no dependency is
    // declared for them.
    if (variable == &target || variable == &potentialGain)
        return false;
    return Element::isVariableEditable (variable, declarator);
}

//==============================================================================
void CompositeCalibrationVariable::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CompositeCalibrationVariable::calibrationVariables, "OwnedVector(CalibrationVariable)", "calibrationVariables");
}

CompositeCalibrationVariable::CompositeCalibrationVariable()
{
    qel::parentDeclaredMembers (*this);
}

CompositeCalibrationVariable::~CompositeCalibrationVariable() = default;

void CompositeCalibrationVariable::initializeRanges()
{
    // Inactive children are included, unlike in collectRealVariables, so a child that is activated
    // later already has its ranges.
    for (int i = 0; i < calibrationVariables.size(); ++i)
        if (auto* child = calibrationVariables.get (i))
            child->initializeRanges();
}

void CompositeCalibrationVariable::buildChildVariables()
{
    assignChildren (false);
}

void CompositeCalibrationVariable::refreshChildVariables()
{
    assignChildren (true);
}

void CompositeCalibrationVariable::assignChildren (bool keepExisting)
{
    std::vector<qel::Object*> targets;
    // The targets are gathered completely before any child is made, and the current children stay
    // in place until the final assign. findChildVariableFor can therefore still search them during
    // the loop.
    collectChildTargets (targets);
    std::vector<qel::Object*> children;
    for (auto* object : targets)
    {
        if (keepExisting)
            if (auto* existing = findChildVariableFor (object))
            {
                // A kept child is reused as it is: its ranges, activation and own children are not
                // rebuilt.
                children.push_back (existing);
                continue;
            }
        if (auto* child = createCalibrationVariable (object))
        {
            // Only the structure is built here, level by level. Ranges are not made, because the
            // child has no parent before the assign below; createCalibrationVariableTree
            // initialises them once the tree is complete.
            child->buildChildVariables();
            children.push_back (child);
        }
    }
    // With children for A and B and targets B and C, a refresh assigns the existing node of B and
    // a new node for C, and the node of A goes. A rebuild would assign new nodes for both B and C.
    calibrationVariables.assign (children, true);
}

void CompositeCalibrationVariable::collectRealVariables (std::vector<RealCalibrationVariable*>& leaves)
{
    for (int i = 0; i < calibrationVariables.size(); ++i)
        if (auto* child = calibrationVariables.get (i))
            if (child->activation.getValue() == qel::ActivationState::active)
                child->collectRealVariables (leaves);
}

void CompositeCalibrationVariable::collectChildTargets (std::vector<qel::Object*>&) {}

bool CompositeCalibrationVariable::initializeChildRange (qel::Real&, qel::Real&, qel::Real&, qel::Real&)
{
    return false;
}

CalibrationVariable* CompositeCalibrationVariable::findChildVariableFor (const qel::Object* object) const
{
    if (object == nullptr)
        return nullptr;
    for (int i = 0; i < calibrationVariables.size(); ++i)
        if (auto* child = calibrationVariables.get (i))
            if (child->isAttached() && child->getTarget() == object)
                return child;
    return nullptr;
}

//==============================================================================
void RealCalibrationVariable::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RealCalibrationVariable::useBounds, "Boolean", "useBounds");
    c.variable (&RealCalibrationVariable::stdDev, "OwnedPointer(Real)", "stdDev", { { "propagateChildrenChanges", "True" } });
    c.variable (&RealCalibrationVariable::min, "OwnedPointer(Real)", "min", { { "propagateChildrenChanges", "True" } });
    c.variable (&RealCalibrationVariable::max, "OwnedPointer(Real)", "max", { { "propagateChildrenChanges", "True" } });
    c.variable (&RealCalibrationVariable::bestGuess, "OwnedPointer(Real)", "bestGuess");
}

RealCalibrationVariable::RealCalibrationVariable()
{
    qel::parentDeclaredMembers (*this);
}

RealCalibrationVariable::~RealCalibrationVariable() = default;

qel::Real* RealCalibrationVariable::getTypedTarget()
{
    return qel::dynamicCast<qel::Real> (isAttached() ? getTarget() : nullptr);
}

void RealCalibrationVariable::initializeRanges()
{
    auto* real = getTypedTarget();
    if (real == nullptr)
        return;
    auto* cls = real->getClass();
    auto* newMin = createReal (cls);
    auto* newMax = createReal (cls);
    auto* newBestGuess = createReal (cls);
    // A target of class Pixels gets a spread of class PositivePixels. When no class has the
    // prefixed name, or it does not make reals, the spread falls back to the target's own class.
    auto* newStdDev = createReal (qel::findClassByName ("Positive" + cls->getName()));
    if (newStdDev == nullptr)
        newStdDev = createReal (cls);
    // All four objects are needed. If one could not be made, those that were are destroyed, as
    // nothing owns them yet, and the previous range objects stay in place.
    if (newMin == nullptr || newMax == nullptr || newBestGuess == nullptr || newStdDev == nullptr)
    {
        for (auto* made : { newMin, newMax, newBestGuess, newStdDev })
            if (made != nullptr)
                made->destroy();
        return;
    }
    // From here the pointers own the new objects. The raw pointers remain usable below to fill in
    // their values.
    min.set (newMin, true);
    max.set (newMax, true);
    bestGuess.set (newBestGuess, true);
    stdDev.set (newStdDev, true);

    // The nearest composite is asked first and the first one to return true ends the search. For a
    // leaf in a vector inside a placement, the placement is asked only if the vector refuses. If
    // none accepts, the objects keep the values they were created with.
    for (auto* composite = findParentCompositeVariable(); composite != nullptr; composite = composite->findParentCompositeVariable())
        if (composite->initializeChildRange (*real, *newMin, *newMax, *newStdDev))
            break;
}

void RealCalibrationVariable::buildChildVariables() {}

void RealCalibrationVariable::collectRealVariables (std::vector<RealCalibrationVariable*>& leaves)
{
    if (getTypedTarget() != nullptr)
        leaves.push_back (this);
}

void RealCalibrationVariable::applyValue (double value, bool volatileTransaction)
{
    auto* real = getTypedTarget();
    // A value the target would change is refused; an unbounded target takes any value.
    if (real == nullptr || (! std::isnan (value) && real->constrainValue (value) != value))
        return;
    if (volatileTransaction)
    {
        qel::VolatileTransactionBuilder guard (*real);
        const double current = real->getValue();
        // Setting 1.5 over 1.5 takes the other branch, where changed() sends the notification
        // explicitly. NaN on either side goes through setValue, since equality cannot be decided
        // for it.
        if (std::isnan (value) || std::isnan (current) || value != current)
            real->setValue (value, true);
        else
            real->changed();
        return;
    }
    // Leaving before the transaction is opened keeps an unchanged value from creating an empty
    // one. NaN never compares equal, so it is written each time.
    if (real->getValue() == value)
        return;
    qel::TransactionBuilder guard (describeAssignment (juce::String (value)), *real);
    real->setValue (value, true);
}

bool RealCalibrationVariable::checkValidity (qel::SuccessStatus& result)
{
    // The test is for exactly zero, so a tiny spread passes. A leaf without a spread object, as
    // before initializeRanges, goes straight to the base check.
    if (auto* spread = stdDev.get(); spread != nullptr && spread->getValue() == 0.0)
    {
        result.setWarning ("Std dev is null, variable will not be taken into account");
        return false;
    }
    return CalibrationVariable::checkValidity (result);
}

bool RealCalibrationVariable::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &min || variable == &max)
        if (auto* calibrator = findAncestorOfClass (*this, "Calibrator"))
            if (auto* flag = qel::dynamicCast<qel::Boolean> (calibrator->getVariableByName ("useBounds")))
            {
                // The dependency is declared before the flag is read, so it is registered for both
                // answers, including the early return. The flag is the calibrator's, not this
                // leaf's own useBounds.
                declarator.declareDependency (flag);
                if (! flag->getValue())
                    return false;
            }
    return CalibrationVariable::isVariableEditable (variable, declarator);
}

} // namespace vimor
