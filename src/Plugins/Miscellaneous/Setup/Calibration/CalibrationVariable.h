// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/Attachable.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/Element.h"

#include <vector>

namespace vimor
{
class CompositeCalibrationVariable;
class RealCalibrationVariable;

/**
    A node of a calibration variable tree: a view attached to one target object of the document
    (a projector, a placement, a vector, a real value) that says whether and within which range
    the calibration may change it. Composite nodes mirror the structure of their target; leaves
    (RealCalibrationVariable) are single real values that the optimisers collect and write.

    The variable class of an object is its companion class with the suffix "CalibrationVariable",
    so a class becomes calibratable by registering such a companion.

    @code
    auto* tree = vimor::CalibrationVariable::createCalibrationVariableTree (projector);   // null when not calibratable
    std::vector<vimor::RealCalibrationVariable*> leaves;
    tree->collectRealVariables (leaves);
    @endcode

    Threads: used on the thread of the space the tree lives in, like any element.
*/
class CalibrationVariable : public Element, public qel::Attachable
{
    /** Declares target and potentialGain. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CalibrationVariable, Element);
    /** Without target. */
    CalibrationVariable();
    /** Stops observing the target. */
    ~CalibrationVariable() override;

    //==============================================================================
    // Calibration variable operations, in slot order

    /** Composite: initializeRanges on every child, active or not. Leaf: new range and spread
        objects for the target's class, claimed by the nearest composite ancestor that knows it. */
    virtual void initializeRanges() = 0;
    /** Composite: rebuilds the children from the target. Leaf: nothing. */
    virtual void buildChildVariables() = 0;
    /** Appends the leaves to collect: a composite forwards to every active child (inactive subtrees
        are skipped whole); an attached leaf appends itself (a detached one nothing). */
    virtual void collectRealVariables (std::vector<RealCalibrationVariable*>& leaves) = 0;

    //==============================================================================
    /** The variable class of object's class: its companion with the suffix "CalibrationVariable",
        tried along the base classes; null when there is none or object is null. */
    static qel::Class* findCalibrationVariableClass (const qel::Object* object);
    /** Whether object has a calibration variable class. */
    static bool isCalibratable (const qel::Object* object);
    /** A new variable without parent attached to object and labelled with its friendly name;
        null when object is not calibratable. The caller owns it. */
    static CalibrationVariable* createCalibrationVariable (qel::Object* object);
    /** createCalibrationVariable, then buildChildVariables and initializeRanges on the new node;
        null when object is not calibratable. */
    static CalibrationVariable* createCalibrationVariableTree (qel::Object* object);

    /** The nearest ancestor that is a composite variable; null. */
    CompositeCalibrationVariable* findParentCompositeVariable() const;

    //==============================================================================
    /** The attachable's reactions do nothing. */
    void referencingPointerChanged (qel::ObjectWeakPointerBase* pointer) override;
    /** See referencingPointerChanged. */
    void targetChanged() override;
    /** See referencingPointerChanged. */
    void targetEditabilityChanged (bool editable) override;
    /** A new target moves the view to it; other changes are the element's. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The object's initialisation, then the view attaches to target. */
    void initializeVariables() override;
    /** target is never editable; the others follow the element. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** The object this node calibrates. */
    using qel::Attachable::target;
    /** Stored; nothing here computes it. */
    qel::PositivePixels potentialGain;
};

/** A node with child variables, owned through calibrationVariables. */
class CompositeCalibrationVariable : public CalibrationVariable
{
    /** Declares calibrationVariables. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CompositeCalibrationVariable, CalibrationVariable);
    /** No child. */
    CompositeCalibrationVariable();
    /** Deletes the children. */
    ~CompositeCalibrationVariable() override;

    /** initializeRanges on every child. */
    void initializeRanges() override;
    /** One new, built child per object of collectChildTargets (objects that are not calibratable
        skipped), assigned in one step; the previous children are destroyed. */
    void buildChildVariables() override;
    /** Forwards to every child whose activation is active. */
    void collectRealVariables (std::vector<RealCalibrationVariable*>& leaves) override;

    //==============================================================================
    // Composite operations, in slot order

    /** The objects that become children, in order; none here. */
    virtual void collectChildTargets (std::vector<qel::Object*>& targets);
    /** Offered every leaf below this node while it initialises its ranges: true when this node
        knows target and has set min, max and stdDev; false here. */
    virtual bool initializeChildRange (qel::Real& target, qel::Real& min, qel::Real& max, qel::Real& stdDev);

    //==============================================================================
    /** As buildChildVariables, but an object that already has a child (findChildVariableFor)
        keeps it unchanged; children of objects no longer listed are dropped. */
    void refreshChildVariables();
    /** The first child attached to object; null. */
    CalibrationVariable* findChildVariableFor (const qel::Object* object) const;
    /** The child at index. */
    CalibrationVariable* getChildVariable (int index) const { return calibrationVariables.get (index); }
    /** The number of children. */
    int getNumChildVariables() const { return calibrationVariables.size(); }

    /** The child nodes. */
    qel::OwnedVector<CalibrationVariable> calibrationVariables;

private:
    void assignChildren (bool keepExisting);
};

/** The calibrator's root node: its children are added by the user, not taken from a target. */
class RootCalibrationVariable : public CompositeCalibrationVariable
{
    QEL_OBJECT (RootCalibrationVariable, CompositeCalibrationVariable)

public:
    /** No child. */
    RootCalibrationVariable() = default;
};

/**
    A leaf: one real value of the document, with its range (min, max), its expected spread
    (stdDev) and a stored value (bestGuess). The four value objects are of the target's class (the
    spread of its "Positive" variant when one exists).

    @code
    leaf->initializeRanges();              // ranges of the enclosing placement, projector...
    leaf->applyValue (1.5, true);           // mirrored, not undoable
    @endcode
*/
class RealCalibrationVariable : public CalibrationVariable
{
    /** Declares useBounds, stdDev, min, max and bestGuess. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RealCalibrationVariable, CalibrationVariable);
    /** No value objects. */
    RealCalibrationVariable();
    /** Deletes the value objects. */
    ~RealCalibrationVariable() override;

    /** The target as a real; null when detached or the target is not a real. */
    qel::Real* getTypedTarget();

    /** Attached: new min, max, bestGuess of the target's class and stdDev of its "Positive"
        variant (else of the class), then the first composite ancestor that claims the target
        sets their values. Earlier edits are lost. Nothing when detached. */
    void initializeRanges() override;
    /** Nothing. */
    void buildChildVariables() override;
    /** Appends itself when its target is a real. */
    void collectRealVariables (std::vector<RealCalibrationVariable*>& leaves) override;

    /** Writes value into the target: nothing when detached or when the target would not take
        value as it is (outside a bounded target's minimum and maximum). Volatile: inside a volatile transaction, notified even
        when unchanged. Otherwise a plain notified set (nothing sent when unchanged). */
    void applyValue (double value, bool volatileTransaction);

    /** "Std dev is null, variable will not be taken into account" when stdDev is exactly 0;
        otherwise the element's check. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** min and max are editable only while the enclosing calibrator's useBounds is on (always
        outside a calibrator); the others as the node. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** Stored; the calibrator's own flag decides bounds. */
    qel::Boolean useBounds;
    /** Expected spread of the value. */
    qel::OwnedPointer<qel::Real> stdDev;
    /** Lower bound. */
    qel::OwnedPointer<qel::Real> min;
    /** Upper bound. */
    qel::OwnedPointer<qel::Real> max;
    /** A stored value of the target. */
    qel::OwnedPointer<qel::Real> bestGuess;
};

/**
    A composite whose target is a Target: the typed nodes of the tree derive from it. It adds
    neither state nor operations beyond the typed access, and never casts a target of another class.
*/
template <class Target>
class TypedCompositeCalibrationVariable : public CompositeCalibrationVariable
{
public:
    /** The target as a Target; null when detached or of another class. */
    Target* getTypedTarget() { return qel::dynamicCast<Target> (isAttached() ? getTarget() : nullptr); }
};

} // namespace vimor
