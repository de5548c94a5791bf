// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Tool/LinkModifier.h"

namespace vimor
{
/**
    A modifier that passes its input on (converted to the output's class) when test holds and
    stops the link otherwise, so that no later modifier runs and the target keeps its value.

    @code
    bool IfPositive::test (const qel::Object& input, const qel::Object*)
    {
        return static_cast<const qel::Real&> (input).getValue() > 0.0;
    }
    @endcode
*/
class LinkCondition : public LinkModifier
{
    QEL_OBJECT (LinkCondition, LinkModifier)

public:
    /** Whether the value may pass; previousInput is null on the first evaluation. */
    virtual bool test (const qel::Object& input, const qel::Object* previousInput) = 0;
    /** test, then the input converted into the output. */
    bool apply (const qel::Object& input, const qel::Object* previousInput, qel::Object& output) override;

protected:
    LinkCondition() = default;
};

/** A condition comparing its input with a stored value; the label shows the comparison. */
class ComparisonLinkCondition : public LinkCondition
{
    QEL_OBJECT (ComparisonLinkCondition, LinkCondition)

public:
    /** The prefix and the stored value's text, else the element's label. */
    juce::String getDefaultLabel() const override;
    /** The element's, value and the stored value. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;

protected:
    ComparisonLinkCondition() = default;
    /** The stored value, or null. */
    virtual qel::Object* getStoredValue() const = 0;
    /** The label's text before the value, such as "If less than ". */
    virtual juce::String getLabelPrefix() const = 0;
    /** The variable holding the stored value. */
    virtual qel::Object& getValueVariable() = 0;
};

/** Passes values of exactly the stored value's class that equal it. */
class IfEqualLinkCondition : public ComparisonLinkCondition
{
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (IfEqualLinkCondition, ComparisonLinkCondition);
    IfEqualLinkCondition();
    ~IfEqualLinkCondition() override;
    bool test (const qel::Object& input, const qel::Object* previousInput) override;

    /** The value compared with, of any class. */
    qel::ObjectOwnedPointer value;

protected:
    qel::Object* getStoredValue() const override { return value.get(); }
    juce::String getLabelPrefix() const override { return "If equal "; }
    qel::Object& getValueVariable() override { return value; }
};

/** Passes values that differ from the stored one (other classes included); nothing without one. */
class IfNotEqualLinkCondition : public ComparisonLinkCondition
{
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (IfNotEqualLinkCondition, ComparisonLinkCondition);
    IfNotEqualLinkCondition();
    ~IfNotEqualLinkCondition() override;
    bool test (const qel::Object& input, const qel::Object* previousInput) override;

    /** The value compared with, of any class. */
    qel::ObjectOwnedPointer value;

protected:
    qel::Object* getStoredValue() const override { return value.get(); }
    juce::String getLabelPrefix() const override { return "If not equal "; }
    qel::Object& getValueVariable() override { return value; }
};

/** The base of the conditions ordering a number against a stored number; they work on Reals. */
class OrderingLinkCondition : public ComparisonLinkCondition
{
    QEL_OBJECT (OrderingLinkCondition, ComparisonLinkCondition)

public:
    /** Whether a number is stored, the input is a number and passes holds for both. */
    bool test (const qel::Object& input, const qel::Object* previousInput) override;

    /** The number compared with. */
    qel::OwnedPointer<qel::Number> value;

protected:
    OrderingLinkCondition();
    ~OrderingLinkCondition() override;
    /** Whether x passes against the stored number v. */
    virtual bool passes (double x, double v) const = 0;
    qel::Object* getStoredValue() const override { return const_cast<qel::OwnedPointer<qel::Number>&> (value).get(); }
    qel::Object& getValueVariable() override { return value; }
    /** Declares value, propagating its children's changes. */
    template <class T>
    static void declareValue (qel::DeclarationContext& c)
    {
        c.variable (static_cast<qel::OwnedPointer<qel::Number> T::*> (&T::value), "OwnedPointer(Number)", "value", { { "propagateChildrenChanges", "True" } });
    }
};

#define VIMOR_ORDERING_LINK_CONDITION(Name, prefix, comparison)                               \
    class Name : public OrderingLinkCondition                                                 \
    {                                                                                         \
        QEL_OBJECT (Name, OrderingLinkCondition)                                              \
                                                                                              \
    public:                                                                                   \
        static void declareAttributes (qel::DeclarationContext& c);                           \
        static void declareVariables (qel::DeclarationContext& c) { declareValue<Name> (c); } \
        Name() = default;                                                                     \
                                                                                              \
    protected:                                                                                \
        bool passes (double x, double v) const override { return comparison; }                \
        juce::String getLabelPrefix() const override { return prefix; }                       \
    };

/** Passes numbers below the stored one. */
VIMOR_ORDERING_LINK_CONDITION (IfLessThanLinkCondition, "If less than ", x < v)
/** Passes numbers at most the stored one. */
VIMOR_ORDERING_LINK_CONDITION (IfLessThanOrEqualLinkCondition, "If less than or equal to ", x <= v)
/** Passes numbers above the stored one. */
VIMOR_ORDERING_LINK_CONDITION (IfGreaterThanLinkCondition, "If greater than ", x > v)
/** Passes numbers at least the stored one. */
VIMOR_ORDERING_LINK_CONDITION (IfGreaterThanOrEqualLinkCondition, "If greater than or equal to ", x >= v)

#undef VIMOR_ORDERING_LINK_CONDITION

/** Which crossing of a threshold an edge detector passes. */
class EdgeDirection : public qel::Enumeration
{
    QEL_OBJECT (EdgeDirection, qel::Enumeration)

public:
    enum Value
    {
        risingEdge,
        fallingEdge
    };
    /** Adds "risingEdge" and "fallingEdge". */
    static void addValues (qel::EnumerationClass& cls);
    /** Rising. */
    EdgeDirection() noexcept : Enumeration (staticMetaClass, risingEdge) {}
};

/** Passes a number only when it crosses the stored threshold from the previous input: rising
    when previous < threshold ≤ input, falling when previous ≥ threshold > input. The first value
    never passes. */
class IfCrossedThresholdLinkCondition : public LinkCondition
{
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (IfCrossedThresholdLinkCondition, LinkCondition);
    IfCrossedThresholdLinkCondition();
    ~IfCrossedThresholdLinkCondition() override;
    bool test (const qel::Object& input, const qel::Object* previousInput) override;

    /** The crossing passed. */
    EdgeDirection direction;
    /** The threshold. */
    qel::OwnedPointer<qel::Number> value;
};

} // namespace vimor
