// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary bytes as the stream a MIDI input receives (running status, system
// exclusive messages and stray data bytes included), cut into messages as JUCE's MIDI input cuts
// it; each message goes to a MIDI control device (its events and status) and to a MIDI time code
// clock (quarter frames and full frames), then both update as at a frame. Nothing crashes.
#include "../../../Libraries/VimorSDK/Tool/Animation/AnimationTestSupport.h"

#include "Libraries/VimorSDK/Engine/Device/MidiControlDevice.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Plugins/Control/Clock/MidiClockDevice.h"
#include "Plugins/Control/Clock/ControlClockLibrary.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace
{
template <typename T>
T* makeDevice()
{
    static const bool ready = [] {
        animationTestSupport::ensureAnimationClasses();
        if (qel::getTopLevelLibrary().findChildLibrary ("Clock") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new vimor::ControlClockLibrary());
        return true;
    }();
    (void) ready;
    auto* device = static_cast<T*> (qel::classOf<T>()->createObject (nullptr));
    device->addReference();
    return device;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > 65536)
        return 0;
    auto* midi = makeDevice<vimor::MidiFilesControlDevice>();
    auto* clock = makeDevice<vimor::MidiClockDevice>();
    int at = 0, lastStatus = 0;
    while (at < (int) size)
    {
        int used = 0;
        const juce::MidiMessage message (data + at, (int) size - at, used, (juce::uint8) lastStatus, 0.0, false);
        at += juce::jmax (1, used);
        if (message.getRawDataSize() > 0)
            lastStatus = message.getRawData()[0];
        midi->queueMidiMessageEvents (message);
        clock->handleIncomingMidiMessage (nullptr, message);
    }
    vimor::FrameInformation frame;
    midi->update (frame);
    clock->update (frame);
    clock->releaseReference();
    midi->releaseReference();
    return 0;
}
