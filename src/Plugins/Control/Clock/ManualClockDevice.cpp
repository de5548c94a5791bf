// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/Clock/ManualClockDevice.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"

namespace vimor
{
// Implements a clock driven by hand, the factory that names and creates such clocks, and a tool
// that operates one. The tool passes its triggers on to the selected clock's transport, and the
// clock's update advances that transport and copies its state into the clock. The tool acts only
// while active and on the rendering service thread.
void ManualClockDevice::update (FrameInformation& frame)
{
    transport.update();
    if (auto* player = transport.getPlayer(); player != nullptr && ! mute.getValue())
        player->postUpdate (frame);
    // Runs even when muted, so the clock's values keep following the transport; muting skips only
    // the player's update.
    followTransport();
    ClockDevice::update (frame);
}

//==============================================================================
DeviceIdentifier* ManualClockDeviceFactory::createDefaultIdentifier (qel::Object* parent) const
{
    int inputs = 0;
    if (auto* configuration = dynamic_cast<EngineConfiguration*> (parent))
        for (int i = 0; i < configuration->clockInputs.size(); ++i)
            if (auto* input = configuration->clockInputs.get (i); input != nullptr && input->deviceIdentifier.get() != nullptr)
                ++inputs;
    auto* id = static_cast<StringDeviceIdentifier*> (qel::classOf<StringDeviceIdentifier>()->createObject (parent));
    id->factory.setValue (getDeviceTypeName());
    id->value.setValue ("Manual Clock " + juce::String (inputs + 1));
    return id;
}

Device* ManualClockDeviceFactory::createDevice (const DeviceIdentifier* id)
{
    auto* name = dynamic_cast<const StringDeviceIdentifier*> (id);
    if (name == nullptr)
        return nullptr;
    auto* device = static_cast<ManualClockDevice*> (qel::classOf<ManualClockDevice>()->createObject (nullptr));
    // The device gets its own copy, so the caller keeps the identifier it passed in.
    device->identifier.set (static_cast<DeviceIdentifier*> (name->clone (nullptr)), true);
    return device;
}

//==============================================================================
void ManualClockTrigger::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ManualClockTrigger::clock, "ClockDeviceSelector", "clock");
    c.variable (&ManualClockTrigger::reset, "Trigger", "reset");
    c.variable (&ManualClockTrigger::play, "Trigger", "play");
    c.variable (&ManualClockTrigger::pause, "Trigger", "pause");
    c.variable (&ManualClockTrigger::finalize, "Trigger", "finalize");
}

ManualClockTrigger::ManualClockTrigger()
{
    qel::parentDeclaredMembers (*this);
}

bool ManualClockTrigger::checkValidity (qel::SuccessStatus& result)
{
    if (! Tool::checkValidity (result) || ! clock.checkDevice (getEngine(), result, true))
        return false;
    // The selector accepts other clock classes too, but only a ManualClockDevice has its transport
    // driven by childChanged, so the class is checked separately.
    if (auto* device = clock.getDevice(); device != nullptr && dynamic_cast<ManualClockDevice*> (device) == nullptr)
    {
        result.setError ("Clock must be an ManualClockDevice");
        return false;
    }
    return true;
}

// Matches the changed child by address against the tool's four triggers and fires the transport's
// counterpart. Whether or not one matches, the change goes on to the base class.
void ManualClockTrigger::childChanged (qel::Object* child, qel::Object* origin)
{
    if (activation.getValue() == qel::ActivationState::active && isRenderingServiceThread())
        if (auto* device = dynamic_cast<ManualClockDevice*> (clock.getDevice()))
        {
            auto& target = device->transport;
            const std::pair<qel::Trigger*, qel::Trigger*> pairs[] = { { &reset, &target.reset }, { &play, &target.play }, { &pause, &target.pause }, { &finalize, &target.finalize } };
            for (auto [own, transportTrigger] : pairs)
                if (child == own)
                {
                    // The transaction is opened on the clock, not on this tool, because the
                    // trigger fired belongs to the clock's transport. It lives until the end of
                    // this block and so encloses the trig call.
                    qel::VolatileTransactionBuilder transaction (*device);
                    transportTrigger->trig();
                }
        }
    Tool::childChanged (child, origin);
}

void ManualClockTrigger::saveVariable (qel::ObjectExporter& exporter, int index) const
{
    if (exporter.hasFlag (qel::ObjectExporter::savingFile))
    {
        // Variables are recognised by address, so a trigger added to the tool must be added here
        // too to stay out of files. Exports without the savingFile flag still write the triggers.
        const auto* variable = getVariable (index);
        if (variable == &reset || variable == &play || variable == &pause || variable == &finalize)
            return;
    }
    Tool::saveVariable (exporter, index);
}

} // namespace vimor
