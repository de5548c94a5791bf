// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The MIDI note sources and the keyboard shape on a scripted frame clock of 100 frames per second.
#include "MidiFixture.h"

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControllerIdentifier.h"
#include "Plugins/Control/Midi/MidiKeyboardFunctionShape.h"
#include "Plugins/Control/Midi/MidiLinkSources.h"

#include <cmath>

namespace midiLinkSourcesTest
{
using namespace midiTestSupport;

// Drives envelopes and note ranges from MIDI notes and compares their values frame by frame. The
// link source tests hand note messages straight to processMessage(), without a port or a device.
// The keyboard tests send them through the port's thread to a shape that listens to the device. In
// both, frames() moves the engine's shared frame clock on by 10 ms a step and calls postUpdate(),
// so envelope levels follow from the number of frames since the note.
class MidiLinkSources : public MidiFixture
{
protected:
    /** A note on (velocity above 0) or off of note on channel, handed to the source. */
    static void note (vimor::LinkSource& source, int channel, int number, int velocity, bool on = true)
    {
        vimor::ControlEventMessage message;
        message.controllerIdentifier.set (new vimor::MidiControllerIdentifier (on ? vimor::MidiMessageKind::noteOn : vimor::MidiMessageKind::noteOff, channel, number), false);
        // The value is a 7-bit number, so velocities lie in 0..127.
        message.value.set (new qel::PositiveInteger7Bits (velocity), false);
        source.processMessage (message);
    }

    /** n frames of 10 ms for the element. */
    void frames (vimor::Element& element, int n)
    {
        auto& frame = engine->renderingContext.frameInformation;
        for (int i = 0; i < n; ++i)
        {
            // The frame belongs to the engine and is changed in place, so time runs on across
            // calls and across the sources of one test.
            frame.setFrame (frame.getNumber() + 1, 100.0);
            element.postUpdate (frame);
        }
    }

    /** A source of class T on a link of the owner's bank. */
    template <class T>
    T* addSource (const juce::String& className)
    {
        auto* link = addLink (linkTestSupport::real (0.0));
        auto* source = create<T> (className);
        link->source.set (source, true);
        // Kept so that a test can ask the link of its newest source, links.back(), whether it was
        // flagged as changed.
        links.push_back (link);
        return source;
    }

    std::vector<vimor::Link*> links;
};

TEST_F (MidiLinkSources, TheNoteEnvelopeAttacksDecaysSustainsAndReleasesContinuously)
{
    // The lower velocity shows that all levels scale with it, and that the release starts from the
    // scaled level.
    for (const int velocity : { 127, 64 })
    {
        auto* source = addSource<vimor::MidiNoteASDRDeviceLinkSource> ("MidiNoteASDRDeviceLinkSource");
        EXPECT_EQ (source->note.getSelectedIndex(), 24); // C0
        const double v = velocity / 127.0;
        note (*source, 1, 25, velocity); // another note: nothing
        frames (*source, 1);
        EXPECT_EQ (source->value.getValue(), 0.0);

        note (*source, 1, 24, velocity);
        EXPECT_NEAR (source->velocity.getValue(), v, 1e-12);
        frames (*source, 3);
        EXPECT_NEAR (source->value.getValue(), 0.6 * v, 1e-5); // 0.03 s into 0.05 s of attack
        frames (*source, 2);
        EXPECT_NEAR (source->value.getValue(), 1.0 * v, 1e-5); // decay starts at the top
        // Ten frames are 0.1 s, half of a decay of 0.2 s from 1 to 0.6, which gives 0.8.
        frames (*source, 10);
        EXPECT_NEAR (source->value.getValue(), 0.8 * v, 1e-5); // half way down to 0.6
        // The first ten of these frames finish the decay, the other ten are sustain.
        frames (*source, 20);
        EXPECT_NEAR (source->value.getValue(), 0.6 * v, 1e-5); // sustained
        EXPECT_TRUE (links.back()->isLinkChanged());           // flagged every frame

        const double before = source->value.getValue();
        note (*source, 1, 24, 0, false);
        frames (*source, 1);
        // The release falls in a straight line over 0.3 s from the level at the note off: at
        // velocity 127, 0.6 * (1 - 0.01 / 0.3) = 0.58.
        EXPECT_NEAR (source->value.getValue(), before * (1.0 - 0.01 / 0.3), 1e-5) << "no step down at the note off, velocity " << velocity;
        frames (*source, 15);
        EXPECT_NEAR (source->value.getValue(), before * (1.0 - 16 * 0.01 / 0.3), 1e-5);
        // This makes 31 frames, 0.31 s, just past the release, so the value is exactly 0 and the
        // velocity is cleared too.
        frames (*source, 15);
        EXPECT_EQ (source->value.getValue(), 0.0);
        EXPECT_EQ (source->velocity.getValue(), 0.0);
    }
}

TEST_F (MidiLinkSources, PhasesOfNoLengthGiveTheirEndValue)
{
    auto* source = addSource<vimor::MidiNoteASDRDeviceLinkSource> ("MidiNoteASDRDeviceLinkSource");
    source->noteEnvelope.attack.setValue (0.0);
    source->noteEnvelope.decay.setValue (0.0);
    source->noteEnvelope.release.setValue (0.0);
    note (*source, 1, 24, 127);
    note (*source, 1, 24, 0, false); // released before any frame: from the attack's end value
    frames (*source, 1);
    EXPECT_EQ (source->value.getValue(), 0.0);
    note (*source, 1, 24, 127);
    // One frame passes through both the attack and the decay.
    frames (*source, 1);
    EXPECT_NEAR (source->value.getValue(), 0.6, 1e-6); // straight to the sustain level
    EXPECT_EQ (source->noteEnvelope.computeLevel (vimor::ADSRState::attack, 0.0f, 0.0f), 1.0f);
    EXPECT_NEAR (source->noteEnvelope.computeLevel (vimor::ADSRState::decay, 0.0f, 0.0f), 0.6f, 1e-6);
    // The release ends at 0 even when it is given a level of 0.7 to start from.
    EXPECT_EQ (source->noteEnvelope.computeLevel (vimor::ADSRState::release, 0.0f, 0.7f), 0.0f);
}

TEST_F (MidiLinkSources, TheNoteSourceFollowsItsChannelWhenOneIsSet)
{
    auto* source = addSource<vimor::MidiNoteASDRDeviceLinkSource> ("MidiNoteASDRDeviceLinkSource");
    source->midiChannel.enabled.setValue (true);
    source->midiChannel.get()->setValue (2);
    note (*source, 1, 24, 127);
    // The velocity is set while the message is processed, so no frame is needed before reading it.
    EXPECT_EQ (source->velocity.getValue(), 0.0);
    note (*source, 2, 24, 127);
    EXPECT_EQ (source->velocity.getValue(), 1.0);
}

TEST_F (MidiLinkSources, TheRhythmSourceReleasesOnlyOnItsLastNote)
{
    auto* source = addSource<vimor::MidiRythmADSRDeviceLinkSource> ("MidiRythmADSRDeviceLinkSource");
    note (*source, 1, 60, 127);
    note (*source, 2, 61, 127); // another channel
    note (*source, 1, 62, 127);
    // At 0.4 s the attack and the decay are over and the value rests at the sustain level.
    frames (*source, 40);
    EXPECT_NEAR (source->value.getValue(), 0.6, 1e-5);
    note (*source, 1, 60, 0, false); // an earlier note
    frames (*source, 1);
    // Had this note off started the release, one frame would already have lowered the value to
    // 0.58.
    EXPECT_NEAR (source->value.getValue(), 0.6, 1e-5);
    note (*source, 1, 62, 0, false);
    frames (*source, 1);
    EXPECT_LT (source->value.getValue(), 0.6);
    // Deactivating in the middle of the release sets the value to 0 at once, without another
    // frame.
    source->deactivate();
    EXPECT_EQ (source->value.getValue(), 0.0);
}

TEST_F (MidiLinkSources, TheNoteRangeGivesWhereTheHeldNotesLie)
{
    auto* source = addSource<vimor::MidiNoteRangeDeviceLinkSource> ("MidiNoteRangeDeviceLinkSource");
    auto* link = links.back();
    source->higherController.setValue (72);
    source->lowerController.setValue (60);
    note (*source, 1, 60, 100);
    note (*source, 1, 72, 100);
    // The value is the mean position of the held notes in the range: 60 lies at 0 and 72 at 1.
    EXPECT_EQ (source->value.getValue(), 0.5);
    // The step takes the change flag away, so the next checks see only what the following note
    // does.
    step();
    EXPECT_FALSE (link->isLinkChanged());
    note (*source, 1, 72, 0, false);
    EXPECT_EQ (source->value.getValue(), 0.0);
    EXPECT_TRUE (link->isLinkChanged());
    step();

    source->hold.setValue (true);
    note (*source, 1, 66, 100);
    EXPECT_TRUE (link->isLinkChanged());
    step();
    note (*source, 1, 66, 0, false);
    EXPECT_FALSE (link->isLinkChanged()); // a note off under hold
    note (*source, 1, 60, 0, false);

    note (*source, 1, 80, 100); // outside the range
    EXPECT_EQ (source->value.getValue(), 0.0);
    source->includeNotesOutOfRange.setValue (true);
    note (*source, 1, 80, 100);
    // The position (80 - 60) / 12 = 1.67 is limited to 1. The note is sent again after each
    // setting so that the value is worked out with it.
    EXPECT_EQ (source->value.getValue(), 1.0);
    source->notesAboveRangeEqualZero.setValue (true);
    note (*source, 1, 80, 100);
    EXPECT_EQ (source->value.getValue(), 0.0);

    // Weighted by velocity: 66 (0.5) at 120 and 80 (0) at 40.
    source->useNoteVelocity.setValue (true);
    note (*source, 1, 80, 40);
    note (*source, 1, 66, 120);
    // The sum of 160 shows that the new velocity 40 of note 80 replaced its earlier 100.
    EXPECT_NEAR (source->value.getValue(), 0.5 * 120 / 160.0, 1e-12);
    source->deactivate();
    EXPECT_EQ (source->value.getValue(), 0.0);

    // A range of one note: divisor 1, the note counts 0.
    auto* single = addSource<vimor::MidiNoteRangeDeviceLinkSource> ("MidiNoteRangeDeviceLinkSource");
    single->higherController.setValue (60);
    single->lowerController.setValue (60);
    note (*single, 1, 60, 100);
    EXPECT_EQ (single->value.getValue(), 0.0);
}

TEST_F (MidiLinkSources, TheRangeBoundsPushEachOther)
{
    auto* source = addSource<vimor::MidiNoteRangeDeviceLinkSource> ("MidiNoteRangeDeviceLinkSource");
    source->higherController.setValue (30);
    source->lowerController.setValue (20);
    // The bound set last wins and takes the other along, so lower never exceeds higher: 10 pulls
    // the lower bound down from 20, then 50 lifts the higher one from 10.
    source->higherController.setValue (10);
    EXPECT_EQ (source->lowerController.getValue(), 10);
    source->lowerController.setValue (50);
    EXPECT_EQ (source->higherController.getValue(), 50);
}

//==============================================================================
class MidiKeyboardShapes : public MidiFixture
{
protected:
    void SetUp() override
    {
        MidiFixture::SetUp();
        shape = create<vimor::MidiKeyboardFunctionShape> ("MidiKeyboardFunctionShape");
        // This reference keeps the shape alive until TearDown() gives it back.
        shape->addReference();
        shape->device.selectDevice (midi);
        shape->initializeForRendering (engine, true);
    }

    void TearDown() override
    {
        // The shape goes before the base fixture is torn down, since it was initialized with that
        // fixture's engine and device.
        shape->deinitializeForRendering();
        shape->releaseReference();
        MidiFixture::TearDown();
    }

    void frames (int n)
    {
        auto& frame = engine->renderingContext.frameInformation;
        for (int i = 0; i < n; ++i)
        {
            frame.setFrame (frame.getNumber() + 1, 100.0);
            shape->postUpdate (frame);
        }
    }

    // Returns a copy, so the values of one frame stay as they were while later frames refill or
    // resize the buffer.
    std::vector<float> samples() const
    {
        const auto& buffer = shape->getSamples();
        return std::vector<float> (buffer.getElements(), buffer.getElements() + buffer.getNumElements());
    }

    vimor::MidiKeyboardFunctionShape* shape = nullptr;
};

TEST_F (MidiKeyboardShapes, EachKeyOfTheRangeIsTheEnvelopeOfItsNote)
{
    frames (1);
    ASSERT_EQ (samples().size(), 88u);
    // The shape gets its notes without postEvents(): delivery by the port's thread and the next
    // frame are enough.
    deliver ({ juce::MidiMessage::noteOn (1, 60, (juce::uint8) 127), juce::MidiMessage::noteOn (2, 61, (juce::uint8) 127) });
    frames (3);
    auto values = samples();
    EXPECT_NEAR (values[39], 0.6f, 1e-5f); // note 60 is key 39 of 21..108
    EXPECT_EQ (values[40], 0.0f);          // channel 2 is not listened to
    frames (30);
    EXPECT_NEAR (samples()[39], 0.6f, 1e-5f);

    // A note on of velocity 0 releases, from the envelope's level.
    deliver ({ juce::MidiMessage::noteOn (1, 60, (juce::uint8) 0) });
    frames (1);
    EXPECT_NEAR (samples()[39], 0.6f * (1.0f - 0.01f / 0.3f), 1e-5f);
    frames (40);
    EXPECT_EQ (samples()[39], 0.0f);

    // reset silences, a new range resizes.
    deliver ({ juce::MidiMessage::noteOn (1, 60, (juce::uint8) 127) });
    frames (2);
    // The reset acts in the next frame. Two frames had brought the attack to 0.4, and without the
    // reset the third would give 0.6.
    shape->reset.trig();
    frames (1);
    EXPECT_EQ (samples()[39], 0.0f);
    // C3 is note 60, as C0 is 24, so the range 60..108 has 49 keys.
    shape->noteRange.from.setValue ("C3");
    frames (1);
    EXPECT_EQ ((int) samples().size(), 108 - 60 + 1);
}

TEST_F (MidiKeyboardShapes, AShapeWithoutDeviceIsInvalid)
{
    qel::SuccessStatus status;
    EXPECT_TRUE (shape->checkValidity (status)) << status.getMessage();
    shape->device.clearSelection();
    EXPECT_FALSE (shape->checkValidity (status));
    EXPECT_TRUE (status.getMessage().startsWith ("No selected ")) << status.getMessage();
}

// Each even step starts a note and the odd step after it ends the same one: step 4 plays note 25
// and step 5 releases it. Velocities run from 1 to 127 and never reach 0, which would be a
// release.
TEST_F (MidiKeyboardShapes, NotesFromThePortsThreadWhileFramesFillTheBuffer)
{
    // Run under ThreadSanitizer to check the hand-over of the note records.
    for (int i = 0; i < 2000; ++i)
        ports.lastInput->send (i % 2 == 0 ? juce::MidiMessage::noteOn (1, 21 + i % 88, (juce::uint8) (1 + i % 127)) : juce::MidiMessage::noteOff (1, 21 + (i - 1) % 88));
    // Each wait gives up after 1 ms and lets a frame run, so frames fall between deliveries until
    // the queue is empty.
    while (! ports.lastInput->waitUntilDelivered (std::chrono::milliseconds (1)))
        frames (1);
    frames (100);
    // How frames and notes interleave differs from run to run, so only the range of the values is
    // checked.
    for (const float value : samples())
        EXPECT_TRUE (value >= 0.0f && value <= 1.0f) << value;
}

} // namespace midiLinkSourcesTest
