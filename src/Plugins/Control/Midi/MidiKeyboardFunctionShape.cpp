// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/Midi/MidiKeyboardFunctionShape.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControlDevice.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"

#include <cstring>

namespace vimor
{
// Plays the notes of a MIDI device as a row of envelopes, one float sample per key. Once attach
// has registered the shape as a listener, the MIDI thread enters notes into the 128 note records.
// On each frame postUpdate stores the frame's duration and invalidates the samples, and fillBuffer
// advances the records and turns them into key values. Listening begins in preload and ends in
// unload, and silenceNotes puts records and key values back to zero.
void MidiKeyboardFunctionShape::declareVariables (qel::DeclarationContext& c)
{
    using T = MidiKeyboardFunctionShape;
    c.variable (&T::device, "MidiControlDeviceSelector", "device");
    c.variable (&T::channel, "StrictlyPositiveInteger", "channel", { { "default", "1" }, { "maximum", "16" } });
    c.variable (&T::noteEnvelope, "ADSREnvelope", "noteEnvelope");
    c.variable (&T::reset, "Trigger", "reset");
    c.variable (&T::noteRange, "MidiNoteRange", "noteRange");
}

MidiKeyboardFunctionShape::MidiKeyboardFunctionShape()
{
    qel::parentDeclaredMembers (*this);
    // listenedChannel starts at 1 too, so the value the MIDI thread reads agrees with this one
    // from the start.
    channel.setValue (1, false);
    // A negative count would become a huge size in the cast, hence the lower limit of 0.
    keyValues.assign ((size_t) juce::jmax (0, noteRange.getNoteCount()), 0.0f);
}

MidiKeyboardFunctionShape::~MidiKeyboardFunctionShape()
{
    // The device keeps a raw pointer to this listener, which has to be gone before the shape is.
    detach();
}

void MidiKeyboardFunctionShape::detach()
{
    // The weak pointer is null when the device has been destroyed already, and then there is no
    // list left to leave.
    if (auto* listened = listenedDevice.get())
        listened->removeMidiListener (this);
    listenedDevice.set (nullptr, false);
}

void MidiKeyboardFunctionShape::attach()
{
    // Leaving the old device first keeps the shape registered with one device at a time, however
    // often this is called.
    detach();
    auto* selected = dynamic_cast<MidiControlDevice*> (device.getDevice());
    listenedDevice.set (selected, false);
    if (selected != nullptr)
        selected->addMidiListener (this);
}

void MidiKeyboardFunctionShape::silenceNotes()
{
    for (auto& record : noteStates)
    {
        record.state.store (0, std::memory_order_relaxed);
        record.time.store (0.0f, std::memory_order_relaxed);
        record.velocity.store (0.0f, std::memory_order_relaxed);
        record.releaseLevel.store (0.0f, std::memory_order_relaxed);
    }
    // The count is read again, so this is also where keyValues takes its new length after a change
    // of noteRange.
    keyValues.assign ((size_t) juce::jmax (0, noteRange.getNoteCount()), 0.0f);
}

bool MidiKeyboardFunctionShape::preload()
{
    if (! BufferFunctionShape::preload())
        return false;
    attach();
    silenceNotes();
    return true;
}

void MidiKeyboardFunctionShape::unload()
{
    // Listening ends first, so no late note can write into a record that has just been cleared.
    detach();
    silenceNotes();
    BufferFunctionShape::unload();
}

void MidiKeyboardFunctionShape::postUpdate (FrameInformation& frame)
{
    // Null when no MIDI device was selected at preload or the device has since gone, so the
    // selection is tried again on each frame.
    if (listenedDevice.get() == nullptr)
        attach();
    // Before the first frame this is false, and fillBuffer writes the key values as they stand
    // because there is no duration to advance by.
    updated = true;
    // Stored before the samples are invalidated, since fillBuffer adds it to each sounding note's
    // time.
    deltaTime = (float) frame.getDeltaTime();
    invalidateSamples();
    BufferFunctionShape::postUpdate (frame);
}

bool MidiKeyboardFunctionShape::checkValidity (qel::SuccessStatus& result)
{
    if (auto* engine = getEngine(); engine != nullptr && ! device.checkDevice (engine, result, true))
        return false;
    return BufferFunctionShape::checkValidity (result);
}

void MidiKeyboardFunctionShape::childChanged (qel::Object* child, qel::Object* origin)
{
    // The MIDI thread reads this atomic copy and not the channel object; it is refreshed on
    // whichever thread the change arrives.
    if (child == &channel)
        listenedChannel.store ((int) channel.getValue());
    // keyValues has no lock, so it is rebuilt on the rendering thread only; a change on another
    // thread goes no further than the base class.
    if (getEngine() != nullptr && isRenderingServiceThread())
    {
        if (child == &device)
            attach();
        else if (child == &reset || child == &noteRange)
        {
            // Off the listeners while the records are cleared, so no note lands in between.
            auto* listened = listenedDevice.get();
            if (listened != nullptr)
                listened->removeMidiListener (this);
            silenceNotes();
            if (listened != nullptr)
                listened->addMidiListener (this);
        }
    }
    BufferFunctionShape::childChanged (child, origin);
}

void MidiKeyboardFunctionShape::fillBuffer (qel::Float32Buffer& samples)
{
    if (updated)
    {
        int first = 0, last = 0;
        noteRange.getRange (first, last);
        const auto attack = (float) noteEnvelope.attack.getValue(), decay = (float) noteEnvelope.decay.getValue(),
                   release = (float) noteEnvelope.release.getValue();
        constexpr auto relaxed = std::memory_order_relaxed;
        // All 128 notes advance, also those outside noteRange, so each envelope is at the right
        // point whichever keys are shown.
        for (int j = 0; j < 128; ++j)
        {
            auto& record = noteStates[(size_t) j];
            int state = record.state.load (relaxed);
            // A silent note can be skipped: the frame that ended its release set velocity to 0 and
            // so stored 0 for its key.
            if (state == ADSRState::noteOff)
                continue;
            float time = record.time.load (relaxed) + deltaTime;
            float velocity = record.velocity.load (relaxed), releaseLevel = record.releaseLevel.load (relaxed);
            if (state == ADSRState::attack || state == ADSRState::decay)
            {
                // Time beyond a stage's end is dropped: with an attack of 0.1, a time of 0.11
                // enters decay at 0, not 0.01. A decay of 0 then passes on to sustain in the same
                // frame, as 0 >= 0.
                if (state == ADSRState::attack && time >= attack)
                {
                    time = 0.0f;
                    state = ADSRState::decay;
                }
                if (state == ADSRState::decay && time >= decay)
                {
                    time = 0.0f;
                    state = ADSRState::sustain;
                }
            }
            else if (state == ADSRState::release && time >= release)
            {
                state = ADSRState::noteOff;
                time = velocity = releaseLevel = 0.0f;
                record.velocity.store (0.0f, relaxed);
                record.releaseLevel.store (0.0f, relaxed);
            }
            record.state.store (state, relaxed);
            record.time.store (time, relaxed);
            // With keys 21 to 108, note 60 goes to index 39. The size is tested as well because
            // noteRange can change before keyValues is rebuilt.
            if (j >= first && j <= last && (size_t) (j - first) < keyValues.size())
                keyValues[(size_t) (j - first)] = noteEnvelope.computeLevel ((ADSRState::Value) state, time, releaseLevel) * velocity;
        }
    }
    samples.resize (keyValues.size(), true);
    // An empty range gives an empty buffer, with nothing to lock or copy.
    if (keyValues.empty())
        return;
    auto* data = static_cast<float*> (samples.lockForWriting());
    std::memcpy (data, keyValues.data(), keyValues.size() * sizeof (float));
    samples.unlockForWriting (data);
}

void MidiKeyboardFunctionShape::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    const int messageChannel = message.getChannel();
    // Channel 0 marks a message that belongs to no channel, such as a system message; it passes
    // here and is dropped by the note test below.
    if (messageChannel != 0 && messageChannel != listenedChannel.load())
        return;
    if (! message.isNoteOnOrOff())
        return;
    const int note = message.getNoteNumber();
    if (note < 0 || note > 127)
        return;
    auto& record = noteStates[(size_t) note];
    constexpr auto relaxed = std::memory_order_relaxed;
    // With false, a note on of velocity 0 does not count as a note on, so it takes the release
    // branch as MIDI intends.
    if (message.isNoteOn (false))
    {
        record.velocity.store (message.getVelocity() / 127.0f, relaxed);
        record.time.store (0.0f, relaxed);
        record.releaseLevel.store (0.0f, relaxed);
        record.state.store (ADSRState::attack, relaxed);
    }
    else
    {
        // The level is worked out from the old state and time before they are overwritten, so a
        // key let go halfway up its attack fades from there. Velocity is left out because
        // fillBuffer multiplies by it.
        const float level = noteEnvelope.computeLevel ((ADSRState::Value) record.state.load (relaxed), record.time.load (relaxed), record.releaseLevel.load (relaxed));
        record.releaseLevel.store (level, relaxed);
        record.time.store (0.0f, relaxed);
        record.state.store (ADSRState::release, relaxed);
    }
}

void MidiKeyboardFunctionShape::handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double) {}

} // namespace vimor
