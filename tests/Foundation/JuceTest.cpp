// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include <gtest/gtest.h>
#include <VimorJuce.h>

#include <cmath>

namespace juceTest
{
TEST (Juce, StringSurvivesFileRoundTripWrittenByAnotherThread)
{
    juce::TemporaryFile temp (".txt");
    const juce::String text = juce::CharPointer_UTF8 ("Vimor \xc3\xa9l\xc3\xa9ment \xe2\x86\x92 line\nsecond");

    struct Writer : juce::Thread
    {
        Writer (juce::File f, juce::String t) : juce::Thread ("writer"), file (f), text (t) {}
        void run() override { ok = file.replaceWithText (text, false, false, "\n"); }
        juce::File file;
        juce::String text;
        std::atomic<bool> ok { false };
    } writer (temp.getFile(), text);

    ASSERT_TRUE (writer.startThread());
    ASSERT_TRUE (writer.waitForThreadToExit (5000));
    EXPECT_TRUE (writer.ok);
    EXPECT_EQ (temp.getFile().loadFileAsString(), text);
    EXPECT_EQ (text.fromFirstOccurrenceOf ("\n", false, false), "second");
}

TEST (Juce, OggVorbisWrittenAndReadBackKeepsLengthAndTone)
{
    constexpr double sampleRate = 44100.0;
    constexpr int numSamples = 22050;
    juce::AudioBuffer<float> tone (2, numSamples);
    for (int i = 0; i < numSamples; ++i)
        for (int ch = 0; ch < 2; ++ch)
            tone.setSample (ch, i, 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 440.0 * i / sampleRate));

    juce::MemoryBlock encoded;
    {
        juce::OggVorbisAudioFormat format;
        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (
            new juce::MemoryOutputStream (encoded, false), sampleRate, 2, 16, {}, 5));
        ASSERT_NE (writer, nullptr);
        ASSERT_TRUE (writer->writeFromAudioSampleBuffer (tone, 0, numSamples));
    }
    ASSERT_GT (encoded.getSize(), 100u);
    EXPECT_EQ (juce::String ((const char*) encoded.getData(), 4), "OggS");

    juce::OggVorbisAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (new juce::MemoryInputStream (encoded, false), true));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->numChannels, 2u);
    EXPECT_EQ (reader->sampleRate, sampleRate);
    EXPECT_EQ (reader->lengthInSamples, numSamples);

    juce::AudioBuffer<float> decoded (2, numSamples);
    ASSERT_TRUE (reader->read (&decoded, 0, numSamples, 0, true, true));
    // Lossy codec: the level survives, not the exact samples.
    EXPECT_NEAR (decoded.getRMSLevel (0, 4096, 8192), tone.getRMSLevel (0, 4096, 8192), 0.02);
}
} // namespace juceTest
