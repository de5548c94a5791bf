// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DemosceneTestSupport.h"

#include "Plugins/Miscellaneous/Demoscene/TovakiPrecomuteThread.h"

namespace musicAnalysisTest
{
using namespace demosceneTestSupport;
using MusicAnalysis = DemosceneSuite;
using vimor::TovakiPrecomuteThread;

/** A buffer of channels x frames filled by sample (channel, frame), at rate. */
template <class Fill>
std::unique_ptr<vimor::MusicBuffer> makeBuffer (int channels, int frames, double rate, Fill fill)
{
    auto samples = std::make_shared<juce::AudioBuffer<float>> (channels, frames);
    // JUCE leaves the samples of a new AudioBuffer undefined, so every one is written, silence
    // included. With zero frames the loops write nothing.
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            samples->setSample (c, i, fill (c, i));
    auto buffer = std::make_unique<vimor::MusicBuffer>();
    // Setting the samples does not start the analysis; tests that build their buffer here call
    // startAnalysis themselves.
    buffer->setSamples (std::move (samples), rate);
    return buffer;
}

TEST_F (MusicAnalysis, KeyWindowsAreTwoPeriodsAndAtLeastOneStep)
{
    EXPECT_DOUBLE_EQ (TovakiPrecomuteThread::getKeyFrequency (0), 27.5);
    // Twelve keys make an octave, so key 48 lies four octaves above key 0: 27.5 * 16 = 440.
    EXPECT_DOUBLE_EQ (TovakiPrecomuteThread::getKeyFrequency (48), 440.0);
    EXPECT_DOUBLE_EQ (TovakiPrecomuteThread::getKeyFrequency (87), 4186.01);
    // Two periods of 27.5 Hz at 44100 Hz are 2 * 44100 / 27.5 = 3207.27 frames, rounded to 3207.
    EXPECT_EQ (TovakiPrecomuteThread::getKeyWindowLength (0, 44100.0f, 735), 3207u);
    // Two periods of 440 Hz would be only about 200 frames, so the step of 735 frames, 44100 / 60,
    // takes over.
    EXPECT_EQ (TovakiPrecomuteThread::getKeyWindowLength (48, 44100.0f, 735), 735u);
    EXPECT_EQ (TovakiPrecomuteThread::getKeyWindowLength (87, 44100.0f, 735), 735u);
    // 2 * 48000 / 27.5 = 3490.9 gives 3491, which shows that the length is rounded to the nearest
    // frame and not cut off.
    EXPECT_EQ (TovakiPrecomuteThread::getKeyWindowLength (0, 48000.0f, 800), 3491u);
}

TEST_F (MusicAnalysis, TheTenSecondSineGivesSixHundredRecordsWithItsKey)
{
    auto* file = new vimor::MusicFile (getFixtureFolder().getChildFile ("sine.ogg"));
    file->addReference();
    juce::String errors;
    std::unique_ptr<vimor::MusicBuffer> buffer (decode (*file, errors));
    // The decoded buffer does not need the file any more, so the file's reference can go before
    // the analysis is examined.
    file->releaseReference();
    ASSERT_NE (buffer, nullptr) << errors;
    EXPECT_EQ (buffer->getNumRecords(), 600);
    // Decoding has already set the analysis going. Records are filled in while it runs, so none
    // may be read before this wait succeeds.
    ASSERT_TRUE (waitForAnalysis (*buffer));

    double previousBass = 0.0;
    for (std::int64_t h = 0; h < buffer->getNumRecords(); ++h)
    {
        const auto& record = buffer->getRecord (h);
        // The integrated value is a running sum and may never fall from one record to the next.
        EXPECT_GE (record.bassIntegratedLeft, previousBass);
        previousBass = record.bassIntegratedLeft;
        // The music is mono, so everything on the right stays exactly zero.
        EXPECT_EQ (record.rightAmplitudes[48], 0.0f);
        EXPECT_EQ (record.bassBrutRight, 0.0f);
        EXPECT_EQ (record.noiseIntegratedRight, 0.0);
    }
    // Once the window is full the 440 Hz key reads the sine's amplitude.
    const auto& middle = buffer->getAnalysisAt (5.0);
    EXPECT_NEAR (middle.leftAmplitudes[48], 0.5f, 0.5f * 0.05f);
    // Key 40 is eight semitones lower, at about 277 Hz, and must pick up little of the 440 Hz
    // tone.
    EXPECT_LT (middle.leftAmplitudes[40], 0.1f);
    // Times outside the music are clamped to the first or last record. Comparing addresses proves
    // it is that very record and not an equal copy.
    EXPECT_EQ (&buffer->getAnalysisAt (-1.0), &buffer->getRecord (0));
    EXPECT_EQ (&buffer->getAnalysisAt (100.0), &buffer->getRecord (599));
}

TEST_F (MusicAnalysis, SilenceCountsTheFirstJumpAsNoiseAndABeatPerRecord)
{
    auto buffer = makeBuffer (2, 44100, 44100.0, [] (int, int) { return 0.0f; });
    juce::String error;
    ASSERT_TRUE (buffer->startAnalysis (error)) << error;
    ASSERT_EQ (buffer->getNumRecords(), 60);
    ASSERT_TRUE (waitForAnalysis (*buffer));
    // The integer division comes first: 51200 / 735 gives 69, and 69 / 16000 is 0.0043125. Keeping
    // the same steps allows an exact comparison below.
    const float noise = (float) (std::int64_t) (50 * 1024 / 735) / 16000.0f;
    for (std::int64_t h = 0; h < 60; ++h)
    {
        const auto& record = buffer->getRecord (h);
        EXPECT_EQ (record.bassBrutLeft, 0.0f);
        EXPECT_EQ (record.noiseBrutLeft, noise);
        EXPECT_EQ (record.noiseBrutRight, noise);
        // Records 1 to 48 count one beat each, so record 10 reads 10. Of the last eleven, only
        // record 59 is checked, and it reads 0.
        if (h >= 1 && h < 60 - 11)
        {
            EXPECT_EQ (record.beatCounter, (double) h) << h;
        }
    }
    EXPECT_EQ (buffer->getRecord (0).beatCounter, 0.0);
    EXPECT_EQ (buffer->getRecord (59).beatCounter, 0.0);
}

TEST_F (MusicAnalysis, RatesTheWindowCannotHoldAreRefusedWithAnError)
{
    // Two rates lie below the lower limit of 60 Hz and two above the upper one; 211740 is the
    // first whole rate refused.
    for (double rate : { 0.0, 59.0, 211740.0, 384000.0 })
    {
        auto buffer = makeBuffer (1, 1000, rate, [] (int, int) { return 0.0f; });
        juce::String error;
        EXPECT_FALSE (buffer->startAnalysis (error)) << rate;
        EXPECT_EQ (error, "Cannot analyse music sampled at " + juce::String (rate) + " Hz: the analysis needs a sample rate from 60 Hz to 211739 Hz");
        EXPECT_EQ (buffer->getNumRecords(), 0);
        // A refused buffer still answers queries, handing out the shared zero record in place of a
        // null.
        EXPECT_EQ (&buffer->getAnalysisAt (0.0), &vimor::MusicBuffer::getZeroRecord());
    }
    // One second at the highest accepted rate, which still gives sixty records.
    auto edge = makeBuffer (1, 211739, 211739.0, [] (int, int) { return 0.0f; });
    juce::String error;
    EXPECT_TRUE (edge->startAnalysis (error)) << error;
    EXPECT_EQ (edge->getNumRecords(), 60);
}

TEST_F (MusicAnalysis, AnEmptyMusicHasNoRecordsAndDestroyingARunningAnalysisStopsIt)
{
    auto empty = makeBuffer (1, 0, 44100.0, [] (int, int) { return 0.0f; });
    juce::String error;
    // Empty music is not an error: the analysis starts successfully and simply has no records,
    // unlike a refused rate.
    ASSERT_TRUE (empty->startAnalysis (error));
    EXPECT_EQ (empty->getNumRecords(), 0);
    EXPECT_EQ (&empty->getAnalysisAt (1.0), &vimor::MusicBuffer::getZeroRecord());

    // Two minutes make 5,292,000 frames per channel, enough work that the restart and the reset
    // below are likely to meet an analysis still running.
    auto longMusic = makeBuffer (2, 44100 * 120, 44100.0, [] (int c, int i) { return c == 0 ? std::sin ((float) i * 0.01f) : 0.0f; });
    ASSERT_TRUE (longMusic->startAnalysis (error));
    ASSERT_TRUE (longMusic->startAnalysis (error)); // restarts: stops the first run
    longMusic.reset();                              // stops the second one while it runs
}

} // namespace musicAnalysisTest
