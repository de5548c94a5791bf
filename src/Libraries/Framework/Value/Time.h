// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"

namespace qel
{
/**
    A point in calendar time: milliseconds since 1970 (0 meaning unset), printed in local time
    and turned into file-name-safe text for logs, dumps and automatic saves.

    @code
    qel::Time now (qel::Time::now);
    logFile = "Vimor_" + now.toFileNameString() + ".txt";   // Vimor_2026-12-3_7-5-9.txt
    @endcode
*/
class Time : public Object
{
    QEL_OBJECT (Time, Object)

public:
    /** Tag of the constructor that reads the system clock. */
    enum NowTag
    {
        now
    };

    /** Unset. */
    Time() noexcept : Object (staticMetaClass) {}
    /** The given time. */
    explicit Time (juce::Time time) noexcept : Object (staticMetaClass), value (time) {}
    /** The current time of the system clock. */
    explicit Time (NowTag) noexcept : Object (staticMetaClass), value (juce::Time::getCurrentTime()) {}

    /** The time. */
    juce::Time getValue() const noexcept { return value; }
    /** True when set (not 0). */
    bool isSet() const noexcept { return value.toMilliseconds() != 0; }
    /** Stores the time when it differs; notifies when asked. */
    void setValue (juce::Time newValue, bool notify = true);

    /** "N/A" when unset; else "2026/12/03 07:05:09" in local time. */
    juce::String toString() const override;
    /** "_" when unset; else "2026-12-3_7-5-9" in local time. */
    juce::String toFileNameString() const;
    /** "03/12/2026 07:05" in local time (day, month, year, hours, minutes). */
    juce::String toShortString() const;

    bool equals (const Object& other) const override;
    void copyTo (Object& target) const override;
    /** Milliseconds since 1970, as an integer. */
    void save (ObjectExporter& exporter) const override;
    /** Reads the integer; any other State fails and leaves the value. */
    bool load (ObjectImporter& importer) override;

    /** The text form of any time (see toString). */
    static juce::String formatText (juce::Time time);
    /** The file-name form of any time (see toFileNameString). */
    static juce::String formatFileName (juce::Time time);
    /** The short form of any time (see toShortString). */
    static juce::String formatShort (juce::Time time);

private:
    juce::Time value;
};

} // namespace qel
