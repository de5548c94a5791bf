// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/MemorySize.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/NumberText.h"
#include "Libraries/Framework/Value/NumericFunctions.h"
#include "Libraries/Framework/Value/Percentage.h"

#include <cmath>
#include <limits>

namespace qel
{
namespace MemorySizeHelpers
{
// Serves both as the saturation value of toCount and as the overflow limit of parseCount.
constexpr auto largestCount = std::numeric_limits<std::uint64_t>::max();

/** x rounded half away from zero to a count: NaN and negatives give 0, values past the range
    the largest count (a plain conversion would be undefined there). */
std::uint64_t toCount (double x) noexcept
{
    // The negated comparison also catches NaN, for which x <= 0.0 would be false.
    if (! (x > 0.0))
        return 0;
    const double rounded = std::trunc (x + 0.5);
    // The literal is 2^64, the first real that no longer fits. The largest count itself has no
    // exact double, so the comparison is made against the next power of two.
    if (rounded >= 18446744073709551616.0)
        return largestCount;
    return (std::uint64_t) rounded;
}

/** A whole decimal number of digits and at most one leading "+", fitting 64 bits unsigned. */
bool parseCount (const juce::String& text, std::uint64_t& result)
{
    auto p = text.getCharPointer();
    if (*p == '+')
        ++p;
    std::uint64_t count = 0;
    for (; ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c < '0' || c > '9')
            return false;
        const auto digit = (std::uint64_t) (c - '0');
        // The limit is rearranged so that the test itself cannot overflow: after
        // 1844674407370955161 a final 5 still fits, giving the largest count, while a 6 is
        // refused.
        if (count > (largestCount - digit) / 10)
            return false;
        count = count * 10 + digit;
    }
    // Written only on success, so a refused text leaves the caller's variable alone. Text without
    // digits, such as a lone "+", counts as 0.
    result = count;
    return true;
}

const juce::String negativeSizeMessage ("A memory size cannot be negative");
} // namespace MemorySizeHelpers

//==============================================================================
juce::String formatWithOneDecimal (double x)
{
    // Works in whole tenths, for non-negative x: 1.25 becomes 13 tenths and reads "1.3", while 2.0
    // becomes 20 and reads "2" without a decimal.
    const auto n = (std::int64_t) (x * 10.0 + 0.5);
    juce::String text (n / 10);
    if (const auto tenth = n % 10; tenth != 0)
        text << "." << tenth;
    return text;
}

juce::String memorySizeToString (std::uint64_t count)
{
    const auto bytes = (std::int64_t) count;
    if (bytes == 0)
        return "empty";
    if (bytes < 1024)
        return juce::String (bytes) + " bytes";
    double x = (double) bytes / 1024.0;
    // The unit is chosen before rounding: 1536 bytes read "1.5 Kb", and 1048575 bytes read "1024
    // Kb", not "1 Mb".
    if (x < 1024.0)
        return formatWithOneDecimal (x) + " Kb";
    x /= 1024.0;
    if (x < 1024.0)
        return formatWithOneDecimal (x) + " Mb";
    return formatWithOneDecimal (x / 1024.0) + " Gb";
}

juce::String groupDigitsByThousands (const juce::String& digits)
{
    juce::String result;
    const int length = digits.length();
    for (int i = 0; i < length; ++i)
    {
        // A space goes in wherever the digits left are a multiple of three, so 1234567 reads "1
        // 234 567". The test on i keeps a space from leading a text such as "123".
        if (i > 0 && (length - i) % 3 == 0)
            result << ' ';
        result << digits[i];
    }
    return result;
}

void declareMemorySizeClasses (Library& library)
{
    declareClass<MemorySize> (library, "MemorySize", "Number");
    declareClass<BoundedMemorySize> (library, "BoundedMemorySize", "MemorySize");
}

//==============================================================================
void MemorySize::declareAttributes (DeclarationContext& c)
{
    c.attribute ("minimum", "0");
    c.attribute ("keepNameInFriendlyNames", "True");
}

bool MemorySize::setValue (std::uint64_t bytes, bool notify)
{
    return Object::storeValue (value, bytes, notify);
}

void MemorySize::setRealValue (double x)
{
    // NaN and negative reals store 0 and reals past the range store the largest count, because
    // toCount does the conversion.
    setValue (MemorySizeHelpers::toCount (x));
}

double MemorySize::getMinimum() const
{
    const auto minimum = getIntegerAttributeInParent ("minimum", 0);
    return minimum == 0 ? lowestReal : (double) minimum;
}

double MemorySize::getMaximum() const
{
    // -1 marks a missing attribute, which is possible because a size is not negative.
    const auto maximum = getIntegerAttributeInParent ("maximum", -1);
    return maximum == -1 ? largestReal : (double) maximum;
}

double MemorySize::roundToNiceValue (double x, double& ratio) const
{
    return NumberText::roundToNiceSeriesValue (x, ratio);
}

double MemorySize::constrainValue (double x) const
{
    x = juce::jlimit (getMinimum(), getMaximum(), x);
    // NaN passes through jlimit, since its comparisons are all false, and is replaced here.
    if (std::isnan (x))
        return 0.0;
    // Rounds half away from zero on both sides: 2.5 gives 3 and -2.5 gives -3. The result stays a
    // real, so no integer range limits it.
    return x < 0.0 ? -std::trunc (-x + 0.5) : std::trunc (x + 0.5);
}

bool MemorySize::parseValue (const juce::String& text, juce::String& error, const VariableSignature*)
{
    // Removing commas and spaces lets grouped digits be read back: "1 234 567" and "1,234,567"
    // both give 1234567 bytes. Text with a unit, such as "12 Kb", is refused for its letters.
    const auto cleaned = text.trim().toLowerCase().removeCharacters (", ");
    std::uint64_t bytes = 0;
    if (! cleaned.containsOnly ("+0123456789") || ! MemorySizeHelpers::parseCount (cleaned, bytes))
    {
        error = "Could not parse MemorySize value " + cleaned.quoted();
        return false;
    }
    setValue (bytes);
    return true;
}

juce::String MemorySize::toString() const
{
    // A declared unit gives whole units, cut by the integer division and without the unit's name:
    // 1535 bytes in "Kb" read "1". With no unit, or another one, the size picks its own unit and
    // shows it.
    const auto unit = getUnit();
    if (unit == "bytes")
        return groupDigitsByThousands (juce::String (value));
    if (unit == "Kb")
        return groupDigitsByThousands (juce::String (value / 1024));
    if (unit == "Mb")
        return groupDigitsByThousands (juce::String (value / 1048576));
    if (unit == "Gb")
        return groupDigitsByThousands (juce::String (value / 1073741824));
    return memorySizeToString (value);
}

void MemorySize::copyTo (Object& target) const
{
    propagateClassTo (target);
    // The qualified call stores through MemorySize's own setValue, without the limit that
    // BoundedMemorySize::setValue applies. A target that is no MemorySize receives no value.
    if (auto* size = dynamic_cast<MemorySize*> (&target))
        size->MemorySize::setValue (value);
}

bool MemorySize::equals (const Object& other) const
{
    auto* size = dynamic_cast<const MemorySize*> (&other);
    // Only the byte count is compared; the declared unit and limits play no part.
    return size != nullptr && size->value == value;
}

void MemorySize::save (ObjectExporter& exporter) const
{
    exporter.writeInteger ((std::int64_t) value);
}

bool MemorySize::load (ObjectImporter& importer)
{
    std::int64_t read = 0;
    if (! importer.readInteger (read))
        return false;
    // A negative count would read as a size near 2^64.
    if (read < 0)
    {
        importer.sendError ("MemorySize::load", MemorySizeHelpers::negativeSizeMessage + ": " + juce::String (read));
        return false;
    }
    MemorySize::setValue ((std::uint64_t) read);
    return true;
}

//==============================================================================
void BoundedMemorySize::declareAttributes (DeclarationContext& c)
{
    c.attribute ("interpolationKey", "MemorySize");
    c.attribute ("unit", "\"bytes\"");
}

void BoundedMemorySize::set (std::uint64_t newValue, std::uint64_t newBound)
{
    if (newValue == getValue() && newBound == bound)
        return;
    bound = newBound;
    // Zero is tested first because newBound - 1 would wrap to the largest count. A value of 2000
    // with bound 1024 is stored as 1023, and changed() then reports both members at once.
    storeValue (newBound == 0 ? 0 : std::min (newValue, newBound - 1));
    changed();
}

bool BoundedMemorySize::setValue (std::uint64_t newValue, bool notify)
{
    // With bound 0 every value becomes 0, so the bound has to be set before or together with the
    // value. With bound 100, a value of 250 is stored as 99.
    return MemorySize::setValue (bound == 0 ? 0 : std::min (newValue, bound - 1), notify);
}

void BoundedMemorySize::setBound (std::uint64_t newBound)
{
    if (newBound == bound)
        return;
    bound = newBound;
    if (newBound == 0)
        storeValue (0);
    else if (getValue() >= newBound)
        storeValue (newBound - 1);
    changed();
}

double BoundedMemorySize::getMaximum() const
{
    // The largest value is one below the bound; bound 0 is kept apart because the unsigned
    // subtraction would wrap.
    return bound == 0 ? 0.0 : (double) (bound - 1);
}

bool BoundedMemorySize::parseValue (const juce::String& text, juce::String& error, const VariableSignature*)
{
    juce::StringArray tokens;
    tokens.addTokens (text, " ", {});
    tokens.removeEmptyStrings();
    if (tokens.size() < 2)
    {
        error = "Not enough tokens";
        return false;
    }
    std::int64_t newValue = 0, newBound = 0;
    NumberText::readLeadingInteger (tokens[0], newValue);
    NumberText::readLeadingInteger (tokens[1], newBound);
    // Negatives are raised to 0 before the casts, which would otherwise turn -1 into the largest
    // count. "2000 1024" then gives 1023 with bound 1024.
    set ((std::uint64_t) std::max<std::int64_t> (0, newValue), (std::uint64_t) std::max<std::int64_t> (0, newBound));
    return true;
}

juce::String BoundedMemorySize::toString() const
{
    // Shows the bound itself, not the largest value: 1536 with bound 2048 reads "1.5 Kb / 2 Kb",
    // and the default state reads "empty / empty".
    return memorySizeToString (getValue()) + " / " + memorySizeToString (bound);
}

void BoundedMemorySize::copyTo (Object& target) const
{
    propagateClassTo (target);
    auto* other = dynamic_cast<BoundedMemorySize*> (&target);
    // Returning early for an equal target avoids a notification when nothing would change.
    if (other == nullptr || other->equals (*this))
        return;
    other->bound = bound;
    other->storeValue (getValue());
    other->changed();
}

bool BoundedMemorySize::equals (const Object& other) const
{
    auto* size = dynamic_cast<const BoundedMemorySize*> (&other);
    // Two objects with the same value but different bounds are unequal.
    return size != nullptr && size->getValue() == getValue() && size->bound == bound;
}

void BoundedMemorySize::save (ObjectExporter& exporter) const
{
    exporter.exportVariable ("value", (std::int64_t) getValue());
    exporter.exportVariable ("bound", (std::int64_t) bound);
}

bool BoundedMemorySize::load (ObjectImporter& importer)
{
    static const juce::String where ("BoundedMemorySize::load");
    if (! importer.checkType (State::Type::variablesType))
        return false;

    std::int64_t newValue = 0, newBound = 0;
    bool result = true;
    for (int i = 0; i < importer.getNumVariables(); ++i)
    {
        const auto name = importer.getVariableName (i);
        ObjectImporter::VariableScope scope (importer, i);
        if (name == "value")
            result = importer.readInteger (newValue) && result;
        else if (name == "bound")
            result = importer.readInteger (newBound) && result;
        else
            importer.sendUnknownVariableWarning ("BoundedMemorySize", name);
    }

    // Checked before the comparison with the bound, which -5 with bound 10 would pass.
    if (newValue < 0 || newBound < 0)
    {
        importer.sendError (where, MemorySizeHelpers::negativeSizeMessage);
        return false;
    }
    // A saved 1024 with bound 1024 is refused here, where set() would lower it to 1023. Only the
    // pair 0 and 0 may have value and bound equal.
    if (! (newValue < newBound || (newValue == 0 && newBound == 0)))
    {
        importer.sendError (where, "value is too large");
        return false;
    }
    set ((std::uint64_t) newValue, (std::uint64_t) newBound);
    return result;
}

bool BoundedMemorySize::canConvertTo (const Object& target) const
{
    // Matches the class Percentage exactly; a class derived from it goes to the base class.
    // convertTo has to keep the same test, as its static_cast depends on it.
    if (auto* cls = target.getClass(); cls != nullptr && cls == classOf<Percentage>())
        return true;
    return MemorySize::canConvertTo (target);
}

void BoundedMemorySize::convertTo (Object& target) const
{
    if (auto* cls = target.getClass(); cls != nullptr && cls == classOf<Percentage>())
    {
        // Dividing by bound - 1 makes the largest value read as 1: 50 with bound 101 gives 0.5.
        // Bounds 0 and 1 leave 0 as the only value and are answered directly, since bound 1 would
        // divide by zero.
        const double fraction = bound < 2 ? 0.0 : juce::jlimit (0.0, 1.0, (double) getValue() / (double) (bound - 1));
        static_cast<Percentage&> (target).setValue (fraction, true);
        return;
    }
    MemorySize::convertTo (target);
}

} // namespace qel
