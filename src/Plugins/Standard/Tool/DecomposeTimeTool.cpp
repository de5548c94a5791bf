// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/DecomposeTimeTool.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Engine/Device/ClockDevice.h"

#include <cmath>

namespace vimor
{
// Turns the time of a selected clock device into read-only calendar fields and fractions that
// links can follow. Each post-update takes the clock's seconds, converts them to whole
// milliseconds and passes them to decompose, which writes all the fields from that one moment. The
// constructor sets the upper bounds of the integer fields beforehand, because decompose writes
// values only and leaves the bounds alone.
void DecomposeTimeTool::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DecomposeTimeTool::clockChoice, "ClockDeviceSelector", "clockChoice");
    c.readOnlyVariable (&DecomposeTimeTool::month, "BoundedPositiveInteger", "month");
    c.readOnlyVariable (&DecomposeTimeTool::day, "BoundedPositiveInteger", "day");
    c.readOnlyVariable (&DecomposeTimeTool::hour, "BoundedPositiveInteger", "hour");
    c.readOnlyVariable (&DecomposeTimeTool::minutes, "BoundedPositiveInteger", "minutes");
    c.readOnlyVariable (&DecomposeTimeTool::seconds, "BoundedPositiveInteger", "seconds");
    c.readOnlyVariable (&DecomposeTimeTool::milliseconds, "BoundedPositiveInteger", "milliseconds");
    c.readOnlyVariable (&DecomposeTimeTool::continuousDay, "Percentage", "continuousDay");
    c.readOnlyVariable (&DecomposeTimeTool::continuousHour, "Percentage", "continuousHour");
    c.readOnlyVariable (&DecomposeTimeTool::continuousMinute, "Percentage", "continuousMinute");
    c.readOnlyVariable (&DecomposeTimeTool::continuousSecond, "Percentage", "continuousSecond");
}

DecomposeTimeTool::DecomposeTimeTool()
{
    qel::parentDeclaredMembers (*this);
    static constexpr int daysInMonth[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    const auto now = juce::Time::getCurrentTime();
    decomposedTime = now.toMilliseconds();
    // The fields count from zero, so these bounds are the number of units and lie one above the
    // largest value: hour runs from 0 to 23 under a bound of 24, and month from 0 for January to
    // 11 under 12.
    month.setValueAndBound (0, 12);
    day.setValueAndBound (0, (std::uint64_t) daysInMonth[now.getMonth()]);
    hour.setValueAndBound (0, 24);
    minutes.setValueAndBound (0, 60);
    seconds.setValueAndBound (0, 60);
    milliseconds.setValueAndBound (0, 1000);
}

void DecomposeTimeTool::postUpdate (FrameInformation& frame)
{
    // The cast gives null both when no device is found and when the device is not a clock, and
    // either case skips the decomposition.
    if (auto* clock = dynamic_cast<ClockDevice*> (clockChoice.getDevice()))
        decompose ((std::int64_t) std::trunc (clock->time.getValue() * 1000.0));
    Tool::postUpdate (frame);
}

void DecomposeTimeTool::decompose (std::int64_t moment)
{
    decomposedTime = moment;
    // juce::Time breaks a moment down with the thread-safe local-time conversion.
    const juce::Time local (moment);
    // The remainder of a negative moment is negative in C++, so 1000 is added and the remainder
    // taken again: -500 gives 500, while 1234567 still gives 567.
    const int millisecond = (int) (((moment % 1000) + 1000) % 1000);
    month.setValueWithinBound (local.getMonth());
    // juce counts days of the month from 1; subtracting 1 makes the first day 0, like the other
    // fields.
    day.setValueWithinBound (local.getDayOfMonth() - 1);
    hour.setValueWithinBound (local.getHours());
    minutes.setValueWithinBound (local.getMinutes());
    seconds.setValueWithinBound (local.getSeconds());
    milliseconds.setValueWithinBound (millisecond);

    // Each fraction feeds the next larger unit, so the order from second to day matters. At
    // 18:45:30.500 the second is 0.5, the minute 30/60 + 0.5/60 = 0.5083, the hour 45/60 +
    // 0.5083/60 = 0.7585 and the day 18/24 + 0.7585/24 = 0.7816. The limits keep each result
    // within 0 to 1.
    const double second = juce::jlimit (0.0, 1.0, millisecond / 1000.0);
    const double minute = juce::jlimit (0.0, 1.0, local.getSeconds() / 60.0 + second / 60.0);
    const double hourFraction = juce::jlimit (0.0, 1.0, local.getMinutes() / 60.0 + minute / 60.0);
    continuousSecond.setValue (second);
    continuousMinute.setValue (minute);
    continuousHour.setValue (hourFraction);
    continuousDay.setValue (juce::jlimit (0.0, 1.0, local.getHours() / 24.0 + hourFraction / 24.0));
}

bool DecomposeTimeTool::checkValidity (qel::SuccessStatus& result)
{
    // The base check runs first here, and the clock selector is examined only once it has passed.
    if (! Tool::checkValidity (result))
        return false;
    return clockChoice.checkDevice (getEngine(), result, true);
}

} // namespace vimor
