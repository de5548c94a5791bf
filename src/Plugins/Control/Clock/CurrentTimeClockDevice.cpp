// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/Clock/CurrentTimeClockDevice.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Feeds the clock from the system's wall clock and predicts it with a look-ahead it owns. In each
// unmuted frame without override, updateClockTime sets the time base, time and playing state;
// getClockLookAhead then copies that time into its one shared object.
CurrentTimeClockDevice::CurrentTimeClockDevice()
{
    lookAhead.setParent (this);
}

CueTransportLookAhead* CurrentTimeClockDevice::getClockLookAhead()
{
    // Refreshed on each call, so a pointer handed out earlier sees the new values as well.
    lookAhead.position.setValue (time.getValue(), true);
    lookAhead.speed.setValue (1.0, true);
    lookAhead.running.setValue (! mute.getValue(), true);
    return &lookAhead;
}

void CurrentTimeClockDevice::updateClockTime()
{
    // The clock's own timeBase is a time base too: the search starts at the owners.
    qel::Rational* rate = nullptr;
    // The nearest owner that yields a rate wins. child trails one step behind owner because a
    // provider is asked for the time base of the child through which it was reached; a null answer
    // sends the search further up.
    for (qel::Object *child = this, *owner = getParent(); owner != nullptr && rate == nullptr; child = owner, owner = owner->getParent())
        if (auto* own = dynamic_cast<qel::Rational*> (owner))
            rate = own;
        else if (auto* provider = dynamic_cast<qel::TimeBaseProvider*> (owner))
            rate = provider->getTimeBase (child);
    const int p = rate != nullptr ? rate->getNumerator() : 50, q = rate != nullptr ? rate->getDenominator() : 1;
    if (p != timeBase.getNumerator() || q != timeBase.getDenominator())
        timeBase.setValue (p, q);
    // Milliseconds become fractional seconds: 1500 gives 1.5.
    time.setValue ((double) juce::Time::currentTimeMillis() / 1000.0, true);
    playing.setValue (true, true);
}

} // namespace vimor
