// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/Time.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/State/State.h"

namespace qel
{
// Keeps one calendar moment, prints it in three local-time layouts and exchanges it as a count of
// milliseconds. The member text methods hand the held value to static formatters, so a bare
// juce::Time prints the same way. Copying and loading both end in setValue, which stores and
// notifies only when the moment differs, so repeating either with the same moment is silent.
void Time::setValue (juce::Time newValue, bool notify)
{
    if (newValue == value)
        return;

    value = newValue;

    if (notify)
        changed();
}

juce::String Time::formatText (juce::Time time)
{
    // Zero is the unset marker, so the exact first moment of 1970 in UTC prints as N/A too.
    if (time.toMilliseconds() == 0)
        return "N/A";

    // juce::Time counts months from 0, so December arrives as 11 and needs the added 1.
    return juce::String::formatted ("%d/%02d/%02d %02d:%02d:%02d", time.getYear(), time.getMonth() + 1, time.getDayOfMonth(),
                                    time.getHours(), time.getMinutes(), time.getSeconds());
}

juce::String Time::formatFileName (juce::Time time)
{
    if (time.toMilliseconds() == 0)
        return "_";

    // The numbers are not padded, so names do not sort by date as plain text: 2026-12-3 comes
    // after 2026-12-10.
    return juce::String (time.getYear()) + "-" + juce::String (time.getMonth() + 1) + "-" + juce::String (time.getDayOfMonth()) + "_" + juce::String (time.getHours()) + "-" + juce::String (time.getMinutes()) + "-" + juce::String (time.getSeconds());
}

juce::String Time::formatShort (juce::Time time)
{
    // The width 2 is a minimum, so a four-digit year is printed whole.
    return juce::String::formatted ("%02u/%02u/%02u %02u:%02u", (unsigned) time.getDayOfMonth(), (unsigned) (time.getMonth() + 1),
                                    (unsigned) time.getYear(), (unsigned) time.getHours(), (unsigned) time.getMinutes());
}

juce::String Time::toString() const { return formatText (value); }
juce::String Time::toFileNameString() const { return formatFileName (value); }
juce::String Time::toShortString() const { return formatShort (value); }

bool Time::equals (const Object& other) const
{
    const auto* time = dynamicCast<Time> (&other);
    return time != nullptr && time->value == value;
}

void Time::copyTo (Object& target) const
{
    if (auto* time = dynamicCast<Time> (&target))
        time->setValue (value, true);
}

void Time::save (ObjectExporter& exporter) const
{
    exporter.writeInteger (value.toMilliseconds());
}

bool Time::load (ObjectImporter& importer)
{
    std::int64_t milliseconds = 0;
    if (! importer.readInteger (milliseconds))
        return false;

    setValue (juce::Time (milliseconds), true);
    return true;
}

} // namespace qel
