// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/Implementation/ClassKindMemo.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/NumberText.h"
#include "Libraries/Framework/Value/NumericFunctions.h"

namespace qel
{
namespace IntegerHelpers
{
/** The value a bounded integer keeps below bound: 0 with no bound, else v when v < b (v read as
    unsigned, so negative values are too large), else b − 1. */
int limitBelow (int value, std::uint64_t bound) noexcept
{
    if (bound == 0)
        return 0;

    // Widening to 64 bits before dropping the sign makes -1 the largest unsigned number, so with
    // bound 10 both 12 and -1 end at 9.
    if ((std::uint64_t) (std::int64_t) value < bound)
        return value;

    return (int) (bound - 1);
}
} // namespace IntegerHelpers

//==============================================================================
void Integer::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Number\"");
    c.attribute ("keepNameInFriendlyNames", "True");
    // The letter o belongs to the set because the infinities are written "+oo" and "-oo".
    c.attribute ("allowedCharacters", "\"()+-*/0123456789o\"");
}

void Integer::setRealValue (double newValue)
{
    // The declared minimum and maximum are not applied here; constrainValue is the separate step
    // for that.
    Integer::setValue (roundToInteger (newValue), true);
}

double Integer::getMinimum() const
{
    // The smallest 64-bit number marks a missing attribute. It lies outside the 32-bit range of
    // the values, so a usable minimum such as 0 or -1 is not mistaken for it.
    constexpr auto absent = std::numeric_limits<std::int64_t>::min();
    const auto minimum = getIntegerAttributeInParent ("minimum", absent);
    return minimum == absent ? lowestReal : (double) minimum;
}

double Integer::getMaximum() const
{
    constexpr auto absent = std::numeric_limits<std::int64_t>::min();
    const auto maximum = getIntegerAttributeInParent ("maximum", absent);
    return maximum == absent ? largestReal : (double) maximum;
}

double Integer::roundToNiceValue (double x, double& ratio) const
{
    return NumberText::roundToNiceSeriesValue (x, ratio);
}

double Integer::constrainValue (double x) const
{
    // Rounding comes after the base class has constrained x, so the result is a whole number
    // inside the 32-bit range even when no bounds are declared.
    return (double) roundToInteger (Number::constrainValue (x));
}

bool Integer::parseValue (const juce::String& text, juce::String& error, const VariableSignature*)
{
    // Parsing goes into a local, so refused text leaves the stored value as it was.
    int parsed = 0;

    if (! NumberText::parseInteger (text, parsed, error))
        return false;

    Integer::setValue (parsed, true);
    return true;
}

void Integer::copyTo (Object& target) const
{
    detail::propagateStoredClass (*this, target);

    // Every value of every object made is copied from its prototype: the is-a answer is kept per class.
    if (auto* integer = detail::rememberedCast<Integer> (target))
        integer->Integer::setValue (value, true);
}

bool Integer::equals (const Object& other) const
{
    // Only the number counts, not the exact class: an Integer 5 equals a PositiveInteger 5 when
    // asked here.
    const auto* integer = dynamicCast<Integer> (&other);
    return integer != nullptr && integer->value == value;
}

juce::String Integer::toString() const
{
    return NumberText::formatInteger (value);
}

void Integer::save (ObjectExporter& exporter) const
{
    exporter.writeInteger (value);
}

bool Integer::load (ObjectImporter& importer)
{
    // A number saved as a real is cut, not rounded as in setRealValue: 3.7 loads as 3 and -3.7 as
    // -3.
    if (importer.getCurrentKind() == State::Type::realType)
    {
        double read = 0.0;
        if (! importer.readReal (read))
            return false;

        // Truncated toward zero; the infinity sentinel (and beyond) becomes "+oo".
        std::int64_t whole = 0;
        // The limits are compared as reals before the cast, because converting a real outside the
        // integer's range is undefined. NaN fails both comparisons and leaves whole at 0.
        if (read >= (double) plusInfiniteInteger)
            whole = plusInfiniteInteger;
        else if (read <= (double) minusInfiniteInteger)
            whole = minusInfiniteInteger;
        else if (! isNaNReal (read))
            whole = (std::int64_t) read;

        Integer::setValue ((int) whole, true);
        return true;
    }

    std::int64_t read = 0;
    if (! importer.readInteger (read))
        return false;

    // Only the low 32 bits are kept, read as signed: 4294967295 loads as -1.
    Integer::setValue ((int) (std::uint32_t) (std::uint64_t) read, true);
    return true;
}

bool isInteger (const Object* object)
{
    return object != nullptr && isKindOf<Integer> (object);
}

//==============================================================================
void PositiveInteger::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Positive Number\"");
    c.attribute ("minimum", "0");
    c.attribute ("allowedCharacters", "\"()+-*/0123456789o\"");
}

bool PositiveInteger::isOneBased (const VariableSignature* signature) const
{
    // An attribute found nowhere means zero-based. parseValue hands on the signature it was given,
    // while toString passes none and relies on the object's own declaration.
    return getBooleanAttribute ("oneBased", false, signature);
}

bool PositiveInteger::parseValue (const juce::String& text, juce::String& error, const VariableSignature* signature)
{
    if (! Integer::parseValue (text, error, signature))
        return false;

    const int parsed = getValue();
    // With oneBased the text "1" stores 0 and "5" stores 4. Zero is left alone because it would
    // become -1, and the infinity because one less would be an ordinary number.
    if (parsed != plusInfiniteInteger && parsed != 0 && isOneBased (signature))
        Integer::setValue (parsed - 1, true);

    return true;
}

juce::String PositiveInteger::toString() const
{
    // The counterpart of the shift in parseValue: a stored 4 reads "5" when the declaration is
    // one-based.
    return NumberText::formatPositiveInteger (getValue(), isOneBased());
}

void PositiveInteger7Bits::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Number (0 - 127)\"");
    // The maximum is a declaration that getMaximum looks up; setValue and the constructor store a
    // larger number unchanged. The same holds for the other sized classes below.
    c.attribute ("maximum", "127");
}

void PositiveInteger8Bits::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Number (0 - 255)\"");
    c.attribute ("maximum", "255");
}

void PositiveInteger9Bits::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Number (0 - 511)\"");
    c.attribute ("maximum", "511");
}

bool PositiveInteger9Bits::load (ObjectImporter& importer)
{
    // Two variables are taken as the form BoundedPositiveInteger::save writes. The loop accepts
    // them in either order and does not read the other one, so {value = 12, bound = 512} gives 12.
    // Without a "value" the load fails and the stored number stays.
    if (importer.getCurrentKind() == State::Type::variablesType && importer.getNumVariables() == 2)
    {
        for (int i = 0; i < 2; ++i)
        {
            if (importer.getVariableName (i) == "value")
            {
                // The scope must stay alive during the read, which concerns variable i and not the
                // enclosing pair.
                ObjectImporter::VariableScope scope (importer, i);
                std::int64_t read = 0;
                if (! importer.readInteger (read))
                    return false;

                Integer::setValue ((int) (std::uint32_t) (std::uint64_t) read, true);
                return true;
            }
        }
        return false;
    }

    return Integer::load (importer);
}

void PositiveInteger14Bits::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Number (0 - 16383)\"");
    c.attribute ("maximum", "16383");
}

void StrictlyPositiveInteger::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Positive Number (> 0)\"");
    // Raises the minimum of 0 declared by PositiveInteger; the default constructor starts at 1 to
    // agree with it.
    c.attribute ("minimum", "1");
}

//==============================================================================
void BoundedPositiveInteger::declareAttributes (DeclarationContext& c)
{
    c.attribute ("interpolationKey", "PositiveInteger");
}

void BoundedPositiveInteger::setValueAndBound (int newValue, std::uint64_t newBound)
{
    if (newValue == getValue() && newBound == bound)
        return;

    // The bound changes first and the value is stored silently, so that listeners get a single
    // notification, sent when both members agree.
    bound = newBound;
    Integer::setValue (IntegerHelpers::limitBelow (newValue, newBound), false);
    changed();
}

void BoundedPositiveInteger::setBound (std::uint64_t newBound)
{
    if (newBound == bound)
        return;

    bound = newBound;

    // Raising the bound keeps the value and lowering it may cut it: value 9 with bound 10 becomes
    // 4 when the bound drops to 5. The cast matches limitBelow, so a negative value counts as too
    // large.
    if (newBound == 0 || (std::uint64_t) (std::int64_t) getValue() >= newBound)
        Integer::setValue (newBound == 0 ? 0 : (int) (newBound - 1), false);

    changed();
}

void BoundedPositiveInteger::setValueWithinBound (int newValue)
{
    Integer::setValue (IntegerHelpers::limitBelow (newValue, bound), true);
}

double BoundedPositiveInteger::getMaximum() const
{
    // The carried bound replaces the maximum attribute. Zero needs its own case because bound - 1
    // would wrap to the largest unsigned number.
    return bound == 0 ? 0.0 : (double) (bound - 1);
}

bool BoundedPositiveInteger::parseValue (const juce::String& text, juce::String& error, const VariableSignature*)
{
    juce::StringArray pieces;
    pieces.addTokens (text, " ", {});
    // Dropping empty pieces lets several spaces separate the two numbers; pieces after the second
    // are ignored.
    pieces.removeEmptyStrings();

    if (pieces.size() < 2)
    {
        error = "Not enough tokens";
        return false;
    }

    std::int64_t value = 0, newBound = 0;
    NumberText::readLeadingInteger (pieces[0], value);
    NumberText::readLeadingInteger (pieces[1], newBound);
    // "12 10" gives value 9 with bound 10. A negative bound is raised to 0 before the unsigned
    // cast, which then forces the value to 0.
    setValueAndBound ((int) value, (std::uint64_t) std::max<std::int64_t> (0, newBound));
    return true;
}

void BoundedPositiveInteger::save (ObjectExporter& exporter) const
{
    exporter.exportVariable ("value", (std::int64_t) getValue());
    exporter.exportVariable ("bound", (std::int64_t) bound);
}

bool BoundedPositiveInteger::load (ObjectImporter& importer)
{
    if (! importer.checkType (State::Type::variablesType))
        return false;

    std::int64_t value = 0, newBound = 0;
    bool ok = true;

    for (int i = 0; i < importer.getNumVariables(); ++i)
    {
        const auto name = importer.getVariableName (i);
        ObjectImporter::VariableScope scope (importer, i);

        // The read stands left of && so that it still runs after an earlier failure. A variable
        // that is absent keeps its 0.
        if (name == "value")
            ok = importer.readInteger (value) && ok;
        else if (name == "bound")
            ok = importer.readInteger (newBound) && ok;
        else
            importer.sendUnknownVariableWarning ("BoundedPositiveInteger", name);
    }

    // This has to precede the unsigned cast below, where a negative bound would turn into a huge
    // one.
    if (newBound < 0)
    {
        importer.sendError ("BoundedPositiveInteger::load", "bound is negative");
        return false;
    }

    // Unlike setValueAndBound, which would lower the value, a saved 5 with bound 5 is refused. The
    // pair 0 and 0 is let through because it is the default state. The last test refuses what does
    // not fit an int.
    if (! (value < newBound || (value == 0 && newBound == 0)) || value > plusInfiniteInteger)
    {
        importer.sendError ("BoundedPositiveInteger::load", "value is too large");
        return false;
    }

    setValueAndBound ((int) value, (std::uint64_t) newBound);
    return ok;
}

void BoundedPositiveInteger::copyTo (Object& target) const
{
    propagateClassTo (target);

    auto* other = dynamicCast<BoundedPositiveInteger> (&target);
    // An equal target returns early, so copying onto it sends no notification for the value or the
    // bound.
    if (other == nullptr || other->equals (*this))
        return;

    other->bound = bound;
    other->Integer::setValue (getValue(), false);
    other->changed();
}

bool BoundedPositiveInteger::equals (const Object& other) const
{
    const auto* bounded = dynamicCast<BoundedPositiveInteger> (&other);
    // The bound is part of the identity: 3 below 10 differs from 3 below 20.
    return bounded != nullptr && bounded->getValue() == getValue() && bounded->bound == bound;
}

} // namespace qel
