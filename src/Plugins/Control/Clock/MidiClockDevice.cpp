// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/Clock/MidiClockDevice.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControlDevice.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"

#include <cmath>

namespace vimor
{
// Turns MIDI time code into clock time. The identifier selects a MIDI control device, initialize
// registers the clock as its listener, and incoming messages are collected or decoded on the MIDI
// thread. decode hands a complete time to the stream clock, whose getReceivedTime is extended here
// by the quarter frames that have arrived since. The pieces, flags and mute state are atomics
// because both threads use them. The factory offers one identifier for each configured MIDI
// control device.
void MidiClockDeviceIdentifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MidiClockDeviceIdentifier::midiDevice, "MidiControlDeviceSelector", "midiDevice");
}

MidiClockDeviceIdentifier::MidiClockDeviceIdentifier()
{
    qel::parentDeclaredMembers (*this);
}

juce::String MidiClockDeviceIdentifier::toString() const
{
    return "MTC " + midiDevice.toString();
}

//==============================================================================
MidiClockDevice::MidiClockDevice()
{
    clearPieces();
}

void MidiClockDevice::clearPieces()
{
    // -1 marks a piece not yet received, since a received piece holds a value from 0 to 15. The
    // constructor relies on this too, as 0 would count as received.
    for (auto& piece : pieces)
        piece.store (-1);
    waitingForFirstQuarterFrame = true;
}

MidiClockDevice::~MidiClockDevice()
{
    // Keeps the MIDI device from calling a destroyed clock. The pointer is weak, so a device that
    // went first, or one released by deinitialize, is skipped.
    if (auto* device = listenedDevice.get())
        device->removeMidiListener (this);
}

double MidiClockDevice::getFramesPerSecond (int rateCode)
{
    static constexpr double rates[] = { 24.0, 25.0, 29.97, 30.0 };
    // The mask keeps the index within the four entries whatever the argument.
    return rates[rateCode & 3];
}

void MidiClockDevice::checkSelection()
{
    auto* id = dynamic_cast<MidiClockDeviceIdentifier*> (identifier.get());
    qel::SuccessStatus check;
    if (id != nullptr)
        id->midiDevice.checkDevice (findEngine (this), check, true);
    else
        check.setState (qel::SuccessStatus::error, "No MIDI time code identifier");
    setStatus (check.getState(), check.getMessage());
}

bool MidiClockDevice::initialize()
{
    MidiControlDevice* device = nullptr;
    if (auto* id = dynamic_cast<MidiClockDeviceIdentifier*> (identifier.get()))
        device = dynamic_cast<MidiControlDevice*> (id->midiDevice.getDevice());
    listenedDevice.set (device, true);
    if (device == nullptr)
        return false;
    // Set before listening starts, so the first message already meets the current mute state.
    muted = mute.getValue();
    device->addMidiListener (this);
    checkSelection();
    return true;
}

void MidiClockDevice::deinitialize()
{
    if (auto* device = listenedDevice.get())
    {
        device->removeMidiListener (this);
        listenedDevice.set (nullptr, true);
    }
}

void MidiClockDevice::update (FrameInformation& frame)
{
    muted = mute.getValue();
    checkSelection();
    StreamClockDevice::update (frame);
}

void MidiClockDevice::childChanged (qel::Object* child, qel::Object* origin)
{
    // Takes effect at once instead of at the next update.
    if (child == &mute)
        muted = mute.getValue();
    StreamClockDevice::childChanged (child, origin);
}

int MidiClockDevice::countLeadingPieces() const
{
    int count = 0;
    // Stops at the first gap: with pieces 0, 1, 2 and 4 present the count is 3.
    while (count < 8 && pieces[(size_t) count].load() >= 0)
        ++count;
    return count;
}

double MidiClockDevice::getReceivedTime()
{
    double received = StreamClockDevice::getReceivedTime();
    // A full frame carries the whole time in one message, so there is nothing to add.
    if (lastWasFullFrame)
        return received;
    // Limited to 7 because the eighth piece completes a time code, and decode then clears the set;
    // this thread may look in between.
    const int k = std::min (countLeadingPieces(), 7);
    const int q = timeBase.getDenominator();
    const double rate = q == 0 ? 0.0 : (double) timeBase.getNumerator() / (double) q;
    if (k > 0 && rate > 0.0)
        received += k * 0.25 / rate;
    return std::max (received, 0.0);
}

double MidiClockDevice::getFramesPerReception()
{
    return 2.0;
}

void MidiClockDevice::onSynchronizationReset()
{
    clearPieces();
}

void MidiClockDevice::decode (int hours, int minutes, int seconds, int frames, int rateCode, bool fullFrame)
{
    const double fps = getFramesPerSecond (rateCode);
    // At 25 frames per second, 01:00:10 and frame 12 give 3610 + 12 / 25 = 3610.48 seconds.
    const double time = (double) (hours * 3600 + minutes * 60 + seconds) + (double) frames / fps;
    int numerator = 0, denominator = 1;
    // Hundredths keep the fractional rate exact: 29.97 becomes 2997/100, while 25 becomes 2500/100
    // and reduces to 25/1.
    qel::Rational ((int) std::floor (fps * 100.0), 100).getReduced (numerator, denominator);
    lastWasFullFrame = fullFrame;
    // The next time code must start again at piece 0, so pieces of two time codes do not mix.
    clearPieces();
    receiveTime (time);
    setReceivedTimeBase (numerator, denominator);
}

void MidiClockDevice::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    if (muted)
        return;
    const auto* raw = message.getRawData();
    const int size = message.getRawDataSize();
    if (size >= 2 && raw[0] == 0xF1)
    {
        const int d = raw[1];
        // The high bits number the piece and the low four carry its value: 0x23 is piece 2 with
        // value 3.
        const int n = d >> 4, v = d & 0x0F;
        if (n > 7)
        {
            setPendingMessage ("Invalid sequence number");
            return;
        }
        // After a reset or a decoded time code, collecting starts only at piece 0, so joining in
        // the middle of a sequence drops the remainder.
        if (waitingForFirstQuarterFrame && n != 0)
        {
            setPendingMessage ("Invalid sequence number while waiting first quarter frame");
            return;
        }
        waitingForFirstQuarterFrame = false;
        pieces[(size_t) n] = v;
        std::array<int, 8> p;
        for (size_t i = 0; i < 8; ++i)
            if ((p[i] = pieces[i].load()) < 0)
                return;
        // Each field is sent as low then high half. Piece 7 holds the top bit of the hours in bit
        // 0 and the rate code above it: piece 6 = 1 and piece 7 = 3 give hour 17 at rate code 1,
        // 25 frames per second.
        decode ((p[7] & 1) * 16 + p[6], p[5] * 16 + p[4], p[3] * 16 + p[2], p[1] * 16 + p[0], (p[7] >> 1) & 3, false);
        return;
    }
    if (message.isSysEx())
    {
        const auto* data = message.getSysExData();
        // The data starts after the SysEx status byte. Byte 1, the device ID, is not compared, so
        // full frames for any ID are accepted.
        if (message.getSysExDataSize() >= 8 && data[0] == 0x7F && data[2] == 0x01 && data[3] == 0x01)
        {
            const int h = data[4];
            // The hours byte also carries the rate code in bits 5 and 6: 0x61 is hour 1 at rate
            // code 3, 30 frames per second.
            decode (h & 0x1F, data[5], data[6], data[7], (h >> 5) & 3, true);
        }
    }
}

void MidiClockDevice::handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double) {}

//==============================================================================
bool MidiClockDeviceFactory::canEnumerateIdentifiers() const
{
    return true;
}

DeviceIdentifier* MidiClockDeviceFactory::createDefaultIdentifier (qel::Object* parent) const
{
    auto* id = DeviceFactory::createDefaultIdentifier (parent);
    if (auto* clock = dynamic_cast<MidiClockDeviceIdentifier*> (id))
    {
        // Fills in the type name only if the base class left it empty.
        if (clock->factory.getValue().isEmpty())
            clock->factory.setValue (getDeviceTypeName(), false);
        clock->midiDevice.selectFirstAcceptedDevice();
    }
    return id;
}

bool MidiClockDeviceFactory::collectIdentifiers (Engine* engine, std::vector<DeviceIdentifier*>& result, juce::String&)
{
    // No engine means no devices to list, which counts as success with nothing added.
    if (engine == nullptr)
        return true;
    auto& entries = engine->configuration.controlDevices;
    for (int i = 0; i < entries.size(); ++i)
    {
        auto* entry = entries.get (i);
        // Entries whose device does not exist at the moment are left out along with those of other
        // kinds.
        if (entry == nullptr || dynamic_cast<MidiControlDevice*> (entry->devicePointer.get()) == nullptr)
            continue;
        auto* id = static_cast<MidiClockDeviceIdentifier*> (qel::classOf<MidiClockDeviceIdentifier>()->createObject (nullptr));
        id->factory.setValue (getDeviceTypeName(), false);
        id->midiDevice.clearSelection();
        // Selects by the configuration entry's name, not by a pointer to the device.
        id->midiDevice.deviceName.setValue (entry->getName(), false);
        result.push_back (id);
    }
    return true;
}

Device* MidiClockDeviceFactory::createDevice (const DeviceIdentifier* id)
{
    auto* clockId = dynamic_cast<const MidiClockDeviceIdentifier*> (id);
    if (clockId == nullptr)
        return nullptr;
    auto* device = static_cast<MidiClockDevice*> (qel::classOf<MidiClockDevice>()->createObject (nullptr));
    device->identifier.set (static_cast<DeviceIdentifier*> (clockId->clone (nullptr)), true);
    return device;
}

} // namespace vimor
