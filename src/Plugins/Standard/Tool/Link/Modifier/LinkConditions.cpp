// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Link/Modifier/LinkConditions.h"

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"

namespace vimor
{
namespace
{
// Lets a link's value through or stops it, depending on a comparison with a stored value.
// LinkCondition::apply asks test first and touches the output only when it holds. The equality
// conditions compare whole objects, the ordering ones reduce both sides to doubles and leave the
// decision to passes, and the threshold condition also needs the previous input. Without a stored
// value, none of these conditions lets anything through.
void declareValueAttributes (qel::DeclarationContext& c, bool compareAsReal)
{
    // The ordering and threshold conditions ask for Real because they compare doubles; the
    // equality conditions take any class and so name no default.
    if (compareAsReal)
        c.attribute ("defaultInputClass", "Real");
    c.attribute ("mainValue", "\"value\"");
}
} // namespace

bool LinkCondition::apply (const qel::Object& input, const qel::Object* previous, qel::Object& output)
{
    if (! test (input, previous))
        return false;
    if (input.getClass() == output.getClass())
    {
        // Input and output may be one object, in which case the value is already in place.
        if (&input != &output)
            input.copyTo (output);
        return true;
    }
    // The test has passed here, but the conversion has the last word: if it reports failure, the
    // link stops just as for a failed test.
    return convertQuietly (input, output);
}

//==============================================================================
juce::String ComparisonLinkCondition::getDefaultLabel() const
{
    if (auto* stored = getStoredValue())
        return getLabelPrefix() + stored->toString();
    return LinkCondition::getDefaultLabel();
}

void ComparisonLinkCondition::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    LinkCondition::declareVariableDependencies (declarator);
    // Both are declared because the value can change in two ways: the holder changes when another
    // object is put in, the stored object when it is edited in place.
    declarator.declareDependency (&getValueVariable());
    if (auto* stored = getStoredValue())
        declarator.declareDependency (stored);
}

//==============================================================================
void IfEqualLinkCondition::declareAttributes (qel::DeclarationContext& c)
{
    declareValueAttributes (c, false);
}

void IfEqualLinkCondition::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&IfEqualLinkCondition::value, "ObjectOwnedPointer", "value", { { "propagateChildrenChanges", "True" } });
}

IfEqualLinkCondition::IfEqualLinkCondition()
{
    qel::parentDeclaredMembers (*this);
}

IfEqualLinkCondition::~IfEqualLinkCondition()
{
    value.set (nullptr, false);
}

bool IfEqualLinkCondition::test (const qel::Object& input, const qel::Object*)
{
    auto* stored = value.get();
    // The classes must be identical before equals is asked, so a stored Real 1.0 does not match a
    // 1 held by another number class.
    return stored != nullptr && stored->getClass() == input.getClass() && stored->equals (input);
}

void IfNotEqualLinkCondition::declareAttributes (qel::DeclarationContext& c)
{
    declareValueAttributes (c, false);
}

void IfNotEqualLinkCondition::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&IfNotEqualLinkCondition::value, "ObjectOwnedPointer", "value", { { "propagateChildrenChanges", "True" } });
}

IfNotEqualLinkCondition::IfNotEqualLinkCondition()
{
    qel::parentDeclaredMembers (*this);
}

IfNotEqualLinkCondition::~IfNotEqualLinkCondition()
{
    value.set (nullptr, false);
}

bool IfNotEqualLinkCondition::test (const qel::Object& input, const qel::Object*)
{
    auto* stored = value.get();
    // This condition is not the plain opposite of IfEqualLinkCondition: with nothing stored, both
    // refuse the input.
    if (stored == nullptr)
        return false;
    // A class mismatch counts as a difference, so a stored Real 2.0 lets through a 2 of another
    // number class.
    return ! (stored->getClass() == input.getClass() && stored->equals (input));
}

//==============================================================================
OrderingLinkCondition::OrderingLinkCondition()
{
    // The parent is set by hand because this base declares no variables itself and the derived
    // classes, which do, have defaulted constructors.
    value.setParent (this);
}

OrderingLinkCondition::~OrderingLinkCondition()
{
    value.set (nullptr, false);
}

bool OrderingLinkCondition::test (const qel::Object& input, const qel::Object*)
{
    auto* stored = value.get();
    auto* number = qel::dynamicCast<qel::Number> (&input);
    // Both sides are compared as doubles, whatever their number classes. An input of 3 against a
    // stored 3 passes the two "or equal" conditions and fails the strict ones; a NaN on either
    // side fails all four.
    return stored != nullptr && number != nullptr && passes (number->getRealValue(), stored->getRealValue());
}

void IfLessThanLinkCondition::declareAttributes (qel::DeclarationContext& c)
{
    declareValueAttributes (c, true);
}

void IfLessThanOrEqualLinkCondition::declareAttributes (qel::DeclarationContext& c)
{
    declareValueAttributes (c, true);
}

void IfGreaterThanLinkCondition::declareAttributes (qel::DeclarationContext& c)
{
    declareValueAttributes (c, true);
}

void IfGreaterThanOrEqualLinkCondition::declareAttributes (qel::DeclarationContext& c)
{
    declareValueAttributes (c, true);
}

//==============================================================================
void EdgeDirection::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("risingEdge", risingEdge);
    cls.addValue ("fallingEdge", fallingEdge);
}

void IfCrossedThresholdLinkCondition::declareAttributes (qel::DeclarationContext& c)
{
    declareValueAttributes (c, true);
    c.attribute ("secondValue", "\"direction\"");
}

void IfCrossedThresholdLinkCondition::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&IfCrossedThresholdLinkCondition::direction, "EdgeDirection", "direction");
    c.variable (&IfCrossedThresholdLinkCondition::value, "OwnedPointer(Number)", "value");
}

IfCrossedThresholdLinkCondition::IfCrossedThresholdLinkCondition()
{
    qel::parentDeclaredMembers (*this);
}

IfCrossedThresholdLinkCondition::~IfCrossedThresholdLinkCondition()
{
    value.set (nullptr, false);
}

bool IfCrossedThresholdLinkCondition::test (const qel::Object& input, const qel::Object* previousInput)
{
    auto* threshold = value.get();
    auto* current = qel::dynamicCast<qel::Number> (&input);
    auto* previous = qel::dynamicCast<qel::Number> (previousInput);
    // A first value has nothing to cross from, so it is refused even when it already lies beyond
    // the threshold.
    if (threshold == nullptr || current == nullptr || previous == nullptr)
        return false;
    // The threshold itself belongs to the upper side. With t = 10, going from 9 to 10 is a rising
    // edge and from 10 to 9 a falling one, while 10 to 12 is neither. Both inputs are measured
    // against the current threshold, so moving it past an unchanged input makes no crossing.
    const double t = threshold->getRealValue(), p = previous->getRealValue(), c = current->getRealValue();
    // Every comparison with a NaN is false.
    if (direction.getValue() == EdgeDirection::risingEdge)
        return p < t && t <= c;
    return p >= t && c < t;
}

} // namespace vimor
