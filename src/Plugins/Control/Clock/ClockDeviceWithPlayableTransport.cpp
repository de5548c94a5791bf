// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/Clock/ClockDeviceWithPlayableTransport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"

#include <algorithm>
#include <limits>

namespace vimor
{
// Lets a clock take its playing state, time base and time from a transport it owns. Initialisation
// gives that transport a player and binds it to the engine, and deinitialisation unbinds it. The
// override layer chooses in each unmuted frame between followTransport and the subclass's
// updateClockTime, and the same flag picks the look-ahead. The transport is updated before it is
// followed, so the clock gets this frame's position.
void ClockDeviceWithPlayableTransport::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ClockDeviceWithPlayableTransport::transport, "StandalonePlayableCueTransport", "transport", { { "default", "{length = +oo}" } });
}

ClockDeviceWithPlayableTransport::ClockDeviceWithPlayableTransport()
{
    qel::parentDeclaredMembers (*this);
    transport.length.setValue (std::numeric_limits<double>::max(), false); // infinite
}

bool ClockDeviceWithPlayableTransport::initialize()
{
    ClockDevice::initialize();
    transport.ensurePlayer();
    // The player must exist before it can be bound; without an engine it is created but not
    // prepared for rendering.
    if (auto* engine = findEngine (this))
        if (auto* player = transport.getPlayer())
            player->initializeForRendering (engine, false);
    return true;
}

void ClockDeviceWithPlayableTransport::deinitialize()
{
    if (auto* player = transport.getPlayer())
        player->deinitializeForRendering();
    ClockDevice::deinitialize();
}

CueTransportLookAhead* ClockDeviceWithPlayableTransport::getTransport()
{
    return transport.getLookAhead();
}

void ClockDeviceWithPlayableTransport::followTransport()
{
    playing.setValue (transport.getState() == AnimationState::playing, true);
    // A transport without a time base leaves the clock's last one in place. Numerator and
    // denominator are compared separately, so 50/2 replaces 25/1 although the rates are equal.
    if (auto* rate = transport.timeBase.get(); rate != nullptr && (rate->getNumerator() != timeBase.getNumerator() || rate->getDenominator() != timeBase.getDenominator()))
        timeBase.setValue (rate->getNumerator(), rate->getDenominator());
    // A position before the start, such as -2, gives time 0.
    time.setValue (std::max (0.0, transport.getPosition()), true);
}

//==============================================================================
void ClockDeviceWithManualOverride::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ClockDeviceWithManualOverride::manualOverride, "Boolean", "manualOverride");
}

ClockDeviceWithManualOverride::ClockDeviceWithManualOverride()
{
    qel::parentDeclaredMembers (*this);
}

void ClockDeviceWithManualOverride::update (FrameInformation& frame)
{
    if (! mute.getValue())
    {
        // The transport advances even while the clock's own source leads, so switching the
        // override on continues from its current position. Muting stops it here, unlike in
        // ManualClockDevice.
        transport.update();
        if (auto* player = transport.getPlayer(); player != nullptr && ! mute.getValue())
            player->postUpdate (frame);
        if (manualOverride.getValue())
            followTransport();
        else
            updateClockTime();
    }
    ClockDevice::update (frame);
}

CueTransportLookAhead* ClockDeviceWithManualOverride::getTransport()
{
    // Follows the same flag as update, so the prediction belongs to the source that sets the time.
    return manualOverride.getValue() ? transport.getLookAhead() : getClockLookAhead();
}

} // namespace vimor
