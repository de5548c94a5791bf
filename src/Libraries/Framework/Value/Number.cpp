// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/NumericFunctions.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/StringObject.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"

#include <cmath>

namespace qel
{
namespace NumberHelpers
{
/** The index of a choice or element selected by a number: its share of the range when bounded,
    else its value, truncated and limited to [0, count − 1]. */
std::int64_t selectIndex (const Number& source, int count)
{
    std::int64_t index = 0;

    if (source.isBounded())
    {
        // With count 4, a normalized value of 0.6 gives 2.4 and so index 2. A value at the maximum
        // gives 4, one past the end, which the final min brings back to 3.
        index = (std::int64_t) (source.getNormalizedValue() * count);
    }
    else
    {
        const double value = source.getRealValue();
        // NaN fails both comparisons below and would reach the integer cast, whose result is
        // undefined for it. The 9.0e18 limits, just inside the 64-bit range, keep huge values away
        // from that cast too.
        if (isNaNReal (value))
            index = 0;
        else if (value >= 9.0e18)
            index = count - 1;
        else if (value <= -9.0e18)
            index = 0;
        else
            index = juce::jlimit ((std::int64_t) 0, (std::int64_t) count - 1, (std::int64_t) value);
    }

    // count must be at least 1: with 0 this would return -1, so convertTo handles empty lists and
    // enumerations before calling.
    return std::min<std::int64_t> (index, count - 1);
}
} // namespace NumberHelpers

void Number::declareAttributes (DeclarationContext& c)
{
    c.attribute ("learnable", "True");
}

bool Number::isBounded() const
{
    // Both ends are needed: a number with only a minimum or only a maximum counts as unbounded.
    // The comparison is exact, so an override without a limit has to return these very constants.
    return getMinimum() != lowestReal && getMaximum() != largestReal;
}

double Number::getPrecision() const
{
    return 0.0;
}

double Number::getStep() const
{
    // A thousandth of the range: bounds 0 and 50 give 0.05.
    return isBounded() ? (getMaximum() - getMinimum()) / 1000.0 : 0.0;
}

juce::String Number::getUnit() const
{
    const auto* declaration = getEffectiveSignature();

    // The test is for presence, not for text, so a declaration with an empty unit still hides the
    // unit of the class.
    if (declaration != nullptr && declaration->getAttributes().has ("unit"))
        return declaration->getAttributes().getString ("unit", {});

    if (auto* cls = getClass())
        return cls->getString ("unit", {});

    return {};
}

namespace
{
/** The number a constrainValue of this thread is constraining, with the declaration found for
    it: its minimum and maximum are read one after the other, nothing moves the number between
    the two, and the declaration (a walk of the parent's variables) is looked for once. */
struct ConstrainedNumber
{
    const Number* number;
    const VariableSignature* signature = nullptr;
    // Kept apart from signature because null is a valid outcome: a search that found no
    // declaration is not repeated either.
    bool found = false;
};

// Points into the innermost ConstrainingScope on this thread's stack, and is null outside
// constrainValue.
thread_local ConstrainedNumber* constrainedNumber = nullptr;

/** Makes number the one being constrained for its lifetime, then restores the one before. */
class ConstrainingScope
{
public:
    // outer takes the previous pointer before the body replaces it, so nested scopes unwind in
    // reverse order.
    explicit ConstrainingScope (const Number& number) noexcept : current { &number }, outer (constrainedNumber) { constrainedNumber = &current; }
    ~ConstrainingScope() { constrainedNumber = outer; }

    // A copy would restore the pointer a second time, at the wrong moment.
    ConstrainingScope (const ConstrainingScope&) = delete;
    ConstrainingScope& operator= (const ConstrainingScope&) = delete;

private:
    ConstrainedNumber current;
    ConstrainedNumber* outer;
};
} // namespace

double Number::constrainValue (double value) const
{
    // Has to exist before the first bound is read, since getEffectiveSignature fills and reuses
    // its entry during both reads.
    const ConstrainingScope scope (*this);
    const double minimum = getMinimum();
    // NaN fails this test and the one for the maximum, so it is returned unchanged.
    if (value < minimum)
        return minimum;

    const double maximum = getMaximum();
    if (value > maximum)
        return maximum;

    return value;
}

bool Number::parseValue (const juce::String& text, juce::String& error, const VariableSignature*)
{
    ToStringExecutionContext context (&error);
    auto state = State::parse (context, text, "string");

    if (state == nullptr)
        return false;

    // The text goes through the same loading as a saved state, so what is accepted depends on the
    // object's own load. The signature argument is not used here.
    return loadObjectFromState (*this, context, state, getSpace() != nullptr ? importDiscardsOutdated : importEveryState);
}

bool Number::canConvertTo (const Object& target) const
{
    if (auto* targetClass = target.getClass())
    {
        // Keep in step with the branches of convertTo. Boolean and StringWithChoices are matched
        // by exact class, so their subclasses fall through to Object, while Number and Enumeration
        // include theirs.
        if (targetClass == getClass() || targetClass == classOf<Boolean>() || targetClass == classOf<StringWithChoices>() || isKindOf<Number> (&target) || isKindOf<Enumeration> (&target))
            return true;
    }

    return Object::canConvertTo (target);
}

void Number::convertTo (Object& target) const
{
    auto* targetClass = target.getClass();

    if (targetClass != nullptr && (targetClass == getClass() || isKindOf<Number> (&target)))
    {
        auto& number = static_cast<Number&> (target);
        double value = getRealValue();

        if (isBounded())
        {
            const double normalized = getNormalizedValue();

            if (number.isBounded())
            {
                // Keeps the relative position: 5 in 0 to 10 normalizes to 0.5 and becomes 0 in a
                // target of -100 to 100.
                value = number.getMinimum() + normalized * (number.getMaximum() - number.getMinimum());
            }
            else if (targetClass == classOf<Angle>())
            {
                // An unbounded angle receives the range spread over a full turn: 0 gives -pi, 0.5
                // gives 0 and 1 gives pi. Returning here skips the plain copy below.
                static_cast<Angle&> (number).setValue ((2.0 * normalized - 1.0) * juce::MathConstants<double>::pi, true);
                return;
            }
        }

        // Unless both sides are bounded, the raw value is carried over and only limited by the
        // target.
        number.setRealValue (number.constrainValue (value));
        return;
    }

    if (targetClass != nullptr && targetClass == classOf<Boolean>())
    {
        const double value = getRealValue();
        // For bounds 0 and 10, 5 gives true and 4 gives false; without bounds, anything but zero
        // is true.
        static_cast<Boolean&> (target).setValue (isBounded() ? getNormalizedValue() >= 0.5 : value != 0.0, true);
        return;
    }

    if (targetClass != nullptr && targetClass == classOf<StringWithChoices>())
    {
        auto& choices = static_cast<StringWithChoices&> (target);
        const auto& list = choices.getChoiceList();

        if (list.empty())
            choices.setValue ({}, true);
        else
            choices.setValue (list[(size_t) NumberHelpers::selectIndex (*this, (int) list.size())], true);
        return;
    }

    if (targetClass != nullptr && isKindOf<Enumeration> (&target))
    {
        auto& enumeration = static_cast<Enumeration&> (target);
        const auto* enumerationClass = enumeration.getEnumerationClass();
        const int count = enumerationClass != nullptr ? enumerationClass->getNumElements() : 0;

        // An enumeration without a class or elements is left as it was.
        if (count > 0)
            enumeration.setValue (NumberHelpers::selectIndex (*this, count));
        return;
    }

    Object::convertTo (target);
}

double Number::getNormalizedValue() const
{
    const double minimum = getMinimum();
    const double maximum = getMaximum();

    // Written as a negation so that NaN bounds are caught along with equal or reversed ones, which
    // would otherwise divide by zero or flip the scale.
    if (! (minimum < maximum))
        return 0.0;

    // The limit matters because the stored value may lie outside its bounds: 15 in 0 to 10 gives
    // 1.
    return juce::jlimit (0.0, 1.0, (getRealValue() - minimum) / (maximum - minimum));
}

double Number::getDefaultLargeValue() const
{
    const double maximum = getMaximum();
    return getRealAttribute ("defaultLargeValue", maximum == largestReal ? 1.0 : maximum);
}

double Number::getDefaultSmallValue() const
{
    const double minimum = getMinimum();
    return getRealAttribute ("defaultSmallValue", minimum == lowestReal ? 0.0 : minimum);
}

Number* Number::createWithValue (Class* numberClass, double value)
{
    if (numberClass == nullptr)
        return nullptr;

    auto* object = numberClass->createObject (nullptr);
    auto* number = dynamicCast<Number> (object);

    if (number == nullptr)
    {
        if (object != nullptr)
        {
            // Taking and dropping a reference disposes of an object of the wrong class. The number
            // returned below has had no reference taken here, so holding one is up to the caller.
            object->addReference();
            object->releaseReference();
        }
        return nullptr;
    }

    // The bounds are those of the new number itself, so the stored value can differ from the one
    // passed.
    number->setRealValue (number->constrainValue (value));
    return number;
}

const VariableSignature* Number::getEffectiveSignature() const
{
    if (signature != nullptr)
        return signature;
    // The entry serves only the number being constrained; another number whose attributes are read
    // meanwhile does its own search.
    if (auto* constrained = constrainedNumber; constrained != nullptr && constrained->number == this)
    {
        if (! constrained->found)
        {
            constrained->signature = getVariableSignatureInParent();
            constrained->found = true;
        }
        return constrained->signature;
    }
    return getVariableSignatureInParent();
}

double Number::getRealAttribute (const juce::String& name, double defaultValue) const
{
    const auto* declaration = getEffectiveSignature();

    if (auto* cls = getClass())
        return cls->getVariableRealAttribute (declaration, name, defaultValue);

    return declaration != nullptr ? declaration->getAttributes().getReal (name, defaultValue) : defaultValue;
}

std::int64_t Number::getIntegerAttributeInParent (const juce::String& name, std::int64_t defaultValue) const
{
    // Goes straight to the parent's declaration, bypassing both the signature member and the
    // per-thread entry that getRealAttribute consults.
    const auto* declaration = getVariableSignatureInParent();

    if (auto* cls = getClass())
        return cls->getVariableIntegerAttribute (declaration, name, defaultValue);

    return declaration != nullptr ? declaration->getAttributes().getInteger (name, defaultValue) : defaultValue;
}

bool Number::getBooleanAttribute (const juce::String& name, bool defaultValue, const VariableSignature* preferred) const
{
    // A given preferred declaration replaces the parent's entirely; the two are not merged.
    const auto* declaration = preferred != nullptr ? preferred : getVariableSignatureInParent();

    if (auto* cls = getClass())
        return cls->getVariableBooleanAttribute (declaration, name, defaultValue);

    return declaration != nullptr ? declaration->getAttributes().getBoolean (name, defaultValue) : defaultValue;
}

} // namespace qel
