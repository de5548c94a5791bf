// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Number.h"

#include <cstdint>

namespace qel
{
/** A number of bytes (class "MemorySize"): an unsigned 64-bit count, printed as a readable size
    ("1.5 Kb") or, when its declaration names a unit ("bytes", "Kb", "Mb", "Gb"), as a grouped
    whole number in that unit ("4 882").

    @code
    qel::MemorySize size (1536);
    size.toString();                 // "1.5 Kb"
    juce::String error;
    size.parseValue ("1,048,576", error);
    @endcode
*/
class MemorySize : public Number
{
    QEL_OBJECT (MemorySize, Number)

public:
    /** Declares minimum = 0 and keepNameInFriendlyNames = True. */
    static void declareAttributes (DeclarationContext& c);

    /** The given byte count. */
    explicit MemorySize (std::uint64_t bytes = 0) noexcept
        : MemorySize (staticMetaClass, bytes) {}

    /** The byte count. */
    std::uint64_t getValue() const noexcept { return value; }
    /** Stores the byte count when it differs; notifies when asked. False when unchanged. */
    bool setValue (std::uint64_t bytes, bool notify = true);

    double getRealValue() const override { return (double) value; }
    /** Rounds half away from zero and stores; negative values store 0, values past 2^64 the largest count. */
    void setRealValue (double x) override;
    /** The integer attribute minimum; 0 or absent means none. */
    double getMinimum() const override;
    /** The integer attribute maximum; absent means none. */
    double getMaximum() const override;
    double getPrecision() const override { return 1.0; }
    double getStep() const override { return 1.0; }
    double roundToNiceValue (double x, double& ratio) const override;
    /** Clamped between the bounds, then rounded half away from zero. */
    double constrainValue (double x) const override;
    /** Reads a whole number of bytes: spaces and commas are ignored, unit words are refused
        ("Could not parse MemorySize value " + the cleaned text in quotes). */
    bool parseValue (const juce::String& text, juce::String& error, const VariableSignature* signature = nullptr) override;

    /** The readable size, or the grouped count in the declared unit. */
    juce::String toString() const override;
    void copyTo (Object& target) const override;
    bool equals (const Object& other) const override;
    /** The count as an integer. */
    void save (ObjectExporter& exporter) const override;
    /** An integer; a negative one is refused with an error. */
    bool load (ObjectImporter& importer) override;

protected:
    /** A memory size of the given class. */
    MemorySize (Class* cls, std::uint64_t bytes) noexcept
        : Number (cls), value (bytes) {}

    /** Stores the count without notification. */
    void storeValue (std::uint64_t bytes) noexcept { value = bytes; }

private:
    std::uint64_t value;
};

/** A memory size below a bound it carries (class "BoundedMemorySize"): value < bound, or both
    0. Printed "3 bytes / 7 bytes"; converts to the percentage value / (bound − 1). */
class BoundedMemorySize : public MemorySize
{
    QEL_OBJECT (BoundedMemorySize, MemorySize)

public:
    /** Declares interpolationKey = MemorySize and unit = "bytes". */
    static void declareAttributes (DeclarationContext& c);

    /** Value and bound, stored unchanged. */
    explicit BoundedMemorySize (std::uint64_t value = 0, std::uint64_t bound = 0) noexcept
        : MemorySize (staticMetaClass, value), bound (bound) {}

    /** The exclusive upper limit. */
    std::uint64_t getBound() const noexcept { return bound; }
    /** Stores both, the value lowered below the bound (0 with bound 0); one changed() when either differs. */
    void set (std::uint64_t value, std::uint64_t bound);
    /** Stores the value lowered below the bound (0 with bound 0). */
    bool setValue (std::uint64_t value, bool notify = true);
    /** Stores the bound, lowering the value below it; changed() when the bound differs. */
    void setBound (std::uint64_t bound);

    /** bound − 1; 0 with bound 0. */
    double getMaximum() const override;
    /** Reads "value bound"; "Not enough tokens" with fewer than two. */
    bool parseValue (const juce::String& text, juce::String& error, const VariableSignature* signature = nullptr) override;
    /** Both as readable sizes: "3 bytes / 7 bytes". */
    juce::String toString() const override;
    void copyTo (Object& target) const override;
    bool equals (const Object& other) const override;
    /** The variables value and bound. */
    void save (ObjectExporter& exporter) const override;
    /** Reads value and bound in any order; "value is too large" unless value < bound or both 0. */
    bool load (ObjectImporter& importer) override;
    /** True for a Percentage target, else as numbers. */
    bool canConvertTo (const Object& target) const override;
    /** A Percentage target gets value / (bound − 1). */
    void convertTo (Object& target) const override;

private:
    std::uint64_t bound;
};

/** "empty", "1023 bytes", or the size in Kb, Mb or Gb with one decimal when it is not 0 ("1.5 Kb"). */
juce::String memorySizeToString (std::uint64_t bytes);
/** x to the nearest tenth: "1.5", or "2" when the tenth is 0. */
juce::String formatWithOneDecimal (double x);
/** A space between groups of three digits from the right: "1234567" gives "1 234 567". */
juce::String groupDigitsByThousands (const juce::String& digits);

/** Declares the classes "MemorySize" (base Number) and "BoundedMemorySize" (base MemorySize) in
    the library; the framework's standard library calls it. */
void declareMemorySizeClasses (Library& library);

} // namespace qel
