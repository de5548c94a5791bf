// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary bytes as the stream a MIDI input receives (running status, system
// exclusive messages and stray data bytes included), cut into messages as JUCE's MIDI input cuts
// it; each message goes to a MIDI port device, which hands it to its listeners (a MIDI time code
// clock and a MIDI keyboard shape), fills its controller vectors and queues its events; then the
// device, the clock and the shape update as at a frame. Nothing crashes.
#include "../../../Libraries/VimorSDK/Tool/Animation/AnimationTestSupport.h"

#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Plugins/Control/Clock/ControlClockLibrary.h"
#include "Plugins/Control/Clock/MidiClockDevice.h"
#include "Plugins/Control/Midi/ControlMidiLibrary.h"
#include "Plugins/Control/Midi/JuceMidiControlDevice.h"
#include "Plugins/Control/Midi/MidiKeyboardFunctionShape.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace
{
template <typename T>
T* make()
{
    static const bool ready = [] {
        animationTestSupport::ensureAnimationClasses();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("Midi") == nullptr)
            top.addChildLibrary (new vimor::ControlMidiLibrary());
        if (top.findChildLibrary ("Clock") == nullptr)
            top.addChildLibrary (new vimor::ControlClockLibrary());
        return true;
    }();
    (void) ready;
    auto* object = static_cast<T*> (qel::classOf<T>()->createObject (nullptr));
    object->addReference();
    return object;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > 65536)
        return 0;
    auto* midi = make<vimor::JuceMidiControlDevice>();
    auto* clock = make<vimor::MidiClockDevice>();
    auto* keyboard = make<vimor::MidiKeyboardFunctionShape>();
    midi->addMidiListener (clock);
    midi->addMidiListener (keyboard);
    vimor::FrameInformation frame;
    frame.setFrame (1, 60.0);
    int at = 0, lastStatus = 0;
    while (at < (int) size)
    {
        int used = 0;
        const juce::MidiMessage message (data + at, (int) size - at, used, (juce::uint8) lastStatus, 0.0, false);
        at += juce::jmax (1, used);
        if (message.getRawDataSize() > 0)
            lastStatus = message.getRawData()[0];
        midi->handleIncomingMidiMessage (nullptr, message);
    }
    midi->update (frame);
    clock->update (frame);
    keyboard->postUpdate (frame);
    keyboard->postUpdate (frame);
    midi->removeMidiListener (keyboard);
    midi->removeMidiListener (clock);
    keyboard->releaseReference();
    clock->releaseReference();
    midi->releaseReference();
    return 0;
}
