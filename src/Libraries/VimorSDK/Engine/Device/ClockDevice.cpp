// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/ClockDevice.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Engine/Engine.h"

namespace vimor
{
// Holds the state that clocks have in common, namely time, running flag and frame rate, and gives
// access to the engine's published frame time. The time value may be either a time of day or a
// moment since 1970, and its size alone decides which.
void ClockDevice::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&ClockDevice::time, "Seconds", "time");
    c.readOnlyVariable (&ClockDevice::playing, "Boolean", "playing");
    c.readOnlyVariable (&ClockDevice::timeBase, "VideoTimeBase", "timeBase", { { "default", "{p=25,q=1}" } });
}

ClockDevice::ClockDevice()
    : timeBase (25, 1)
{
    qel::parentDeclaredMembers (*this);
}

void ClockDevice::deinitialize()
{
    playing.setValue (false, true);
    Device::deinitialize();
}

CueTransportLookAhead* ClockDevice::getTransport()
{
    return nullptr;
}

double ClockDevice::getEngineTime (const qel::Object* object)
{
    auto* engine = findEngine (object);
    return engine != nullptr ? engine->renderingContext.frameInformation.getPublishedTime() : 0.0;
}

double ClockDevice::getTimeOfDay() const
{
    const double seconds = time.getValue();
    // Whole hours are compared: 89999 seconds gives 24 and is returned unchanged, while 90000
    // gives 25 and is converted as a moment since 1970.
    if ((long long) (seconds / 3600.0) < 25)
        return seconds;
    const juce::Time moment ((juce::int64) (seconds * 1000.0));
    return moment.getHours() * 3600.0 + moment.getMinutes() * 60.0 + moment.getSeconds() + moment.getMilliseconds() / 1000.0;
}

} // namespace vimor
