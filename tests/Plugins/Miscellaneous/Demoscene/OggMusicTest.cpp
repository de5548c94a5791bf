// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DemosceneTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationEnumerations.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Engine/Device/AudioDevice.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceFactory.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Plugins/Miscellaneous/Demoscene/OggMusic.h"

namespace oggMusicTest
{
using namespace demosceneTestSupport;

/** An OggMusic playing the decoded sine, and oggdec's samples of the same file. */
class OggMusicPlayback : public DemosceneSuite
{
protected:
    void SetUp() override
    {
        auto* file = new vimor::MusicFile (getFixtureFolder().getChildFile ("sine.ogg"));
        file->addReference();
        juce::String errors;
        buffer.reset (decode (*file, errors));
        // The buffer does not need the file once it is decoded, so the file can go here.
        file->releaseReference();
        ASSERT_NE (buffer, nullptr) << errors;
        juce::MemoryBlock raw;
        ASSERT_TRUE (getFixtureFolder().getChildFile ("sine.raw").loadFileAsData (raw));
        // The raw file holds 16 bit samples, two bytes each, in the byte order of the machine.
        reference.resize (raw.getSize() / 2);
        std::memcpy (reference.data(), raw.getData(), reference.size() * 2);

        music = static_cast<vimor::OggMusic*> (qel::classOf<vimor::OggMusic>()->createObject (nullptr));
        music->addReference();
        // The buffer stays the property of the fixture, which destroys it after TearDown has
        // released the music.
        music->setMusic (buffer.get());
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown even when an ASSERT in SetUp has failed, and then the music may
        // never have been created.
        if (music != nullptr)
            music->releaseReference();
    }

    /** Sets the transport's state and position as a timeline would, and publishes them. */
    void moveTransport (vimor::AnimationState::Value state, double position)
    {
        music->transport.synchronize (state, position, nullptr, 0);
        // The audio block works from the published state, so a change to the transport or the
        // level counts only after this call.
        music->publishPlaybackState();
    }

    /** One block of two output channels holding value, played at 44100 Hz with no latency. */
    void playBlock (float value, int latency = 0)
    {
        // Filling the outputs beforehand lets a test tell mixing from overwriting and from doing
        // nothing.
        for (auto& channel : outputs)
            std::fill (channel.begin(), channel.end(), value);
        float* pointers[] = { outputs[0].data(), outputs[1].data() };
        double rate = 44100.0;
        // There are no input channels. Latency and rate go in by pointer, as a device would pass
        // them.
        music->processAudioBlock (nullptr, 0, nullptr, pointers, 2, &latency, blockSize, &rate);
    }

    static constexpr int blockSize = 1024;
    std::unique_ptr<vimor::MusicBuffer> buffer;
    std::vector<std::int16_t> reference;
    vimor::OggMusic* music = nullptr;
    std::vector<float> outputs[2] { std::vector<float> (blockSize), std::vector<float> (blockSize) };
};

TEST_F (OggMusicPlayback, BlocksAtTwoSecondsReproduceTheReferenceDecoder)
{
    EXPECT_DOUBLE_EQ (music->transport.length.getValue(), 10.0);
    // Three blocks from sample 88200 need 91272 samples of reference; the check keeps the indices
    // below in range.
    ASSERT_GE (reference.size(), (size_t) 88200 + 3 * blockSize);
    moveTransport (vimor::AnimationState::playing, 2.0);
    music->activate(); // no engine: no device, but a resynchronisation is due
    EXPECT_TRUE (music->isResyncRequested());

    for (int block = 0; block < 3; ++block)
    {
        playBlock (0.0f);
        for (int i = 0; i < blockSize; ++i)
        {
            // 2 s at 44100 Hz is sample 88200, and the second block starts at 89224. The transport
            // is not moved in between, so the music advances its own position. Dividing by 32768
            // brings 16 bit samples to the range of floats, and the tolerance is one such step.
            const float expected = reference[(size_t) (88200 + block * blockSize + i)] / 32768.0f;
            ASSERT_NEAR (outputs[0][(size_t) i], expected, 1.0f / 32768.0f) << "block " << block << " sample " << i;
            ASSERT_EQ (outputs[1][(size_t) i], 0.0f) << "a mono music plays on the first output only";
        }
    }
    // The first block has carried out the resynchronisation.
    EXPECT_FALSE (music->isResyncRequested());
}

TEST_F (OggMusicPlayback, TheLevelScalesAndThePausedTransportLeavesTheOutputAlone)
{
    moveTransport (vimor::AnimationState::playing, 2.0);
    music->activate();
    music->audioLevel.setValue (0.5, false);
    // The new level reaches the mix only through this call.
    music->publishPlaybackState();
    playBlock (0.0f);
    for (int i = 0; i < blockSize; i += 7)
        ASSERT_NEAR (outputs[0][(size_t) i], 0.5f * reference[(size_t) (88200 + i)] / 32768.0f, 0.5f / 32768.0f) << i;

    moveTransport (vimor::AnimationState::paused, 2.0);
    // With a paused transport neither output is touched, so the 0.25 must come back exactly.
    playBlock (0.25f);
    for (auto& channel : outputs)
        for (float value : channel)
            ASSERT_EQ (value, 0.25f);

    // Mixed in, never copied over: what other clients wrote stays.
    music->audioLevel.setValue (1.0, false);
    moveTransport (vimor::AnimationState::playing, 2.0);
    playBlock (0.25f);
    // Pausing and resuming asked for no resynchronisation, so the mix goes on where the one played
    // block ended, at 88200 + 1024, and not at 2 s again. The paused block did not move the
    // position.
    EXPECT_NEAR (outputs[0][0], 0.25f + reference[(size_t) (88200 + blockSize)] / 32768.0f, 1.0f / 32768.0f);
}

TEST_F (OggMusicPlayback, TheLatencyIsAddedAtResyncAndTheEndOfTheMusicStopsTheMix)
{
    moveTransport (vimor::AnimationState::playing, 9.99);
    music->activate();
    playBlock (0.0f, 100);
    // The resynchronisation starts at the transport's position plus the latency, about 440559 +
    // 100, which leaves some 341 samples of music, less than one block.
    const auto start = (size_t) (100 + (std::int64_t) (44100.0 * 9.99));
    EXPECT_NEAR (outputs[0][0], reference[start] / 32768.0f, 1.0f / 32768.0f);
    const int left = (int) (441000 - start);
    // The end must fall inside this block, or the index below would lie outside the outputs.
    ASSERT_LT (left, blockSize);
    // This is the first sample after the end; the block keeps its zeros from here on, and the next
    // block gets nothing at all.
    EXPECT_EQ (outputs[0][(size_t) left], 0.0f);
    playBlock (0.0f);
    for (float value : outputs[0])
        ASSERT_EQ (value, 0.0f);
}

TEST_F (OggMusicPlayback, ReplacingTheMusicWhileBlocksPlayIsSafe)
{
    moveTransport (vimor::AnimationState::playing, 0.0);
    music->activate();
    std::atomic<bool> stop { false };
    std::thread audio ([&] {
        // The thread has outputs of its own, so the music is the only thing both threads work on.
        std::vector<float> a (blockSize), b (blockSize);
        float* pointers[] = { a.data(), b.data() };
        double rate = 44100.0;
        int latency = 0;
        while (! stop.load())
            music->processAudioBlock (nullptr, 0, nullptr, pointers, 2, &latency, blockSize, &rate);
    });
    // The pointer inside the music switches between null and the same buffer, which stays alive
    // throughout, so the test exercises the exchange and not the destruction of a buffer.
    for (int i = 0; i < 200; ++i)
    {
        music->setMusic (nullptr);
        music->setMusic (buffer.get());
    }
    stop = true;
    // The thread uses locals of this test and the fixture's music, so it has to end before either
    // goes away.
    audio.join();
    // The test has no value to compare; it passes when both threads get through.
    SUCCEED();
}

TEST_F (OggMusicPlayback, TheCurrentAnalysisFollowsTheTransportAndIsZeroOutsideTheRecords)
{
    ASSERT_TRUE (waitForAnalysis (*buffer));
    moveTransport (vimor::AnimationState::playing, 5.0);
    // The addresses are compared, so the result is the record itself and not a copy: 5 s is record
    // 300.
    EXPECT_EQ (&music->getCurrentAnalysis(), &buffer->getRecord (300));
    // The end of the music is already outside: 10 s would be record 600, and the records stop
    // before it. The analysis reads the transport directly, so nothing is published here.
    music->transport.synchronize (vimor::AnimationState::playing, 10.0, nullptr, 0);
    EXPECT_EQ (&music->getCurrentAnalysis(), &vimor::MusicBuffer::getZeroRecord());
    music->setMusic (nullptr);
    EXPECT_EQ (&music->getCurrentAnalysis(), &vimor::MusicBuffer::getZeroRecord());
}

TEST_F (OggMusicPlayback, UnloadingDropsTheMusicAndLeavesTheContentToBeFetchedAgain)
{
    moveTransport (vimor::AnimationState::playing, 1.0);
    music->activate();
    // Only the music's hold on the content is dropped; the buffer itself still belongs to the
    // fixture.
    music->unload();
    EXPECT_EQ (music->getContent(), nullptr);
    EXPECT_TRUE (music->isContentDirty());
    EXPECT_EQ (&music->getCurrentAnalysis(), &vimor::MusicBuffer::getZeroRecord());
    // The transport is still playing, so it is the absent music alone that keeps the output as it
    // was.
    playBlock (0.25f);
    for (float value : outputs[0])
        ASSERT_EQ (value, 0.25f) << "nothing is mixed without music";
    // Outside a data root nothing is fetched, and nothing plays.
    music->file.path.setValue ("music/sine.ogg", false);
    music->updateContent (true);
    EXPECT_EQ (music->getContent(), nullptr);
    EXPECT_EQ (music->getLoadedMusicBuffer(), nullptr);
}

TEST_F (OggMusicPlayback, TheLabelIsTheFileNameAndTheValidityNamesWhatIsMissing)
{
    qel::SuccessStatus status;
    EXPECT_FALSE (music->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No selected file");
    music->file.path.setValue ("music/Show Track.ogg", false);
    // The label is the last part of the path, with its space and its extension kept.
    EXPECT_EQ (music->getDefaultLabel(), "Show Track.ogg");
    EXPECT_FALSE (music->checkValidity (status));
    // The same status is used twice, and the second message stands alone, so a new failure
    // replaces the old text.
    EXPECT_EQ (status.getMessage(), "No audio output device configured. Check your preferences");
    EXPECT_EQ (music->getIntensityVariable(), &music->audioLevel);
}

} // namespace oggMusicTest

namespace oggMusicTest
{
using MusicConversion = demosceneTestSupport::DemosceneSuite;

TEST_F (MusicConversion, AMusicFileBecomesAnOggMusicPlayingIt)
{
    auto* file = new vimor::MusicFile (getFixtureFolder().getChildFile ("sine.ogg"));
    file->addReference();
    auto* converter = qel::ObjectConverters::getInstance().findConverterOfClass (qel::findClassByName ("MusicFileToOggMusic"));
    ASSERT_NE (converter, nullptr);
    EXPECT_EQ (converter->toString(), "Demoscene Music (Ogg) ;)");
    EXPECT_TRUE (converter->canConvert (*file));
    // A decoded buffer is refused although it is what a music file turns into; the converter
    // starts from the file.
    EXPECT_FALSE (converter->canConvert (vimor::MusicBuffer()));

    // The target is a pointer object whose class is found by name, and the conversion puts the new
    // music into it.
    auto* target = qel::findClassByName ("OwnedPointer(OggMusic)")->createObject (nullptr);
    ASSERT_NE (target, nullptr);
    target->addReference();
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    ASSERT_TRUE (converter->convert (context, *file, *target)) << errors;
    auto* music = dynamic_cast<vimor::OggMusic*> (static_cast<qel::ObjectOwnedPointer*> (target)->get());
    ASSERT_NE (music, nullptr);
    // The new music refers to the very file object it was made from, which is compared by address.
    EXPECT_EQ (music->file.resolveFile (false).get(), file);
    EXPECT_DOUBLE_EQ (music->audioLevel.getValue(), 1.0);
    // The pointer object goes first and takes its music along, then the file that the music refers
    // to.
    target->releaseReference();
    file->releaseReference();
}

TEST_F (OggMusicPlayback, AJumpOfTheTransportAsksForAResynchronisationAndItsOwnAdvanceDoesNot)
{
    vimor::FrameInformation frame;
    // The frame rate sets the tolerance: at 60 frames a second the transport may stray by about
    // 16.7 ms before it counts as a jump.
    frame.rate.setValue (60.0, false);
    // The order matters: detectSeek compares the transport with the position remembered last time,
    // so rememberTransport has to come last. Were it first, the two would be equal and no jump
    // could show.
    const auto update = [&] {
        music->detectSeek (frame);
        music->publishPlaybackState();
        music->rememberTransport (frame);
    };
    moveTransport (vimor::AnimationState::playing, 2.0);
    update();         // from nothing to 2 s: a jump
    playBlock (0.0f); // consumes it
    EXPECT_FALSE (music->isResyncRequested());

    // Half a frame, about 8.3 ms, is below the tolerance.
    moveTransport (vimor::AnimationState::playing, 2.0 + 0.5 / 60.0);
    update();
    EXPECT_FALSE (music->isResyncRequested()) << "within a frame of where it was";

    moveTransport (vimor::AnimationState::playing, 7.0);
    update();
    EXPECT_TRUE (music->isResyncRequested());
    playBlock (0.0f);
    EXPECT_FALSE (music->isResyncRequested());
    // The block after the jump starts at 7 s, which is sample 308700.
    EXPECT_NEAR (outputs[0][0], reference[(size_t) (7.0 * 44100)] / 32768.0f, 1.0f / 32768.0f);
}

} // namespace oggMusicTest

namespace oggMusicTest
{
TEST_F (OggMusicPlayback, TheEnginesAudioOutputRunsTheMusicAtTheDevicesPace)
{
    auto* engine = static_cast<vimor::Engine*> (qel::classOf<vimor::Engine>()->createObject (nullptr));
    engine->addReference();
    // The factories have to exist before one can be found by name.
    engine->createDeviceFactories();
    auto* factory = engine->findDeviceFactory ("Juce Audio");
    ASSERT_NE (factory, nullptr);
    juce::String error;
    // The devices are enumerated before the default identifier is asked for.
    ASSERT_TRUE (factory->enumerateIdentifiers (engine, error)) << error;
    auto& output = engine->configuration.audioOutput;
    output.deviceIdentifier.set (factory->createDefaultIdentifier (nullptr), true);
    // Block size and rate are fixed to the values the checks below count with: 44100 for 1 s and
    // 1024 for a block.
    output.deviceVariables.setState (qel::State::parse (*qel::getExecutionContext(), "{bufferSize = \"1024\", sampleRate = \"44100\", samplesBlockSize = 1024}", "test"), true);
    auto* device = dynamic_cast<vimor::AudioDevice*> (engine->createDevice (output));
    ASSERT_NE (device, nullptr);

    moveTransport (vimor::AnimationState::playing, 1.0);
    music->activate(); // not bound to the engine: registered below by hand
    device->addCallback (music);
    const auto now = [] { return juce::Time::getMillisecondCounterHiRes() / 1000.0; };
    // Starting at 1 s, which is sample 44100, two blocks bring the position to 44100 + 2048. The
    // loop polls for that and gives up after 5 s, so a device that never calls back fails the test
    // instead of hanging it.
    for (const double giveUp = now() + 5.0; music->getSamplePosition() < 44100 + 2048 && now() < giveUp;)
        juce::Thread::sleep (5);
    // Removed before the checks, so the device no longer advances the position while it is read,
    // nor calls a music that TearDown releases.
    device->removeCallback (music);

    EXPECT_DOUBLE_EQ (music->getDeviceSampleRate(), 44100.0);
    const auto position = music->getSamplePosition();
    EXPECT_GE (position, 44100 + 2048) << "the callback did not run for two blocks within 5 s";
    EXPECT_FALSE (music->isResyncRequested());
    // The device pointer came from the engine and is not used after this.
    engine->clearDevices();
    engine->releaseReference();
}

} // namespace oggMusicTest
