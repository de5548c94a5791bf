// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// MakeSoundtrack <output.ogg> <seconds>: synthesises the bundled show's soundtrack (a pulse of
// bass notes under a slow chord progression, stereo, 44.1 kHz) and writes it as Ogg Vorbis.

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace
{
constexpr double sampleRate = 44100.0;

/** The frequency of a MIDI note. */
double noteFrequency (int note)
{
    return 440.0 * std::pow (2.0, (note - 69) / 12.0);
}

/** The stereo sample pair at time t (seconds) of a song lasting length seconds. */
std::pair<float, float> sampleAt (double t, double length)
{
    // Four chords of two seconds each, repeated: A minor, F major, C major, G major.
    static const int chords[4][3] = { { 57, 60, 64 }, { 53, 57, 60 }, { 48, 52, 55 }, { 55, 59, 62 } };
    const auto& chord = chords[(int) (t / 2.0) % 4];
    const double twoPi = juce::MathConstants<double>::twoPi;
    double pad = 0.0;
    for (int note : chord)
        pad += std::sin (twoPi * noteFrequency (note) * t) + 0.3 * std::sin (twoPi * noteFrequency (note + 12) * t * 1.002);
    pad *= 0.06;
    // A bass note on every half second, decaying.
    const double beat = std::fmod (t, 0.5);
    const double bass = 0.35 * std::exp (-beat * 7.0) * std::sin (twoPi * noteFrequency (chord[0] - 24) * t);
    // Fade in over the first second and out over the last two.
    const double envelope = juce::jlimit (0.0, 1.0, std::min (t, (length - t) / 2.0));
    const double left = envelope * (pad * (1.0 + 0.3 * std::sin (t * 0.7)) + bass);
    const double right = envelope * (pad * (1.0 - 0.3 * std::sin (t * 0.7)) + bass);
    return { (float) left, (float) right };
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: MakeSoundtrack <output.ogg> <seconds>\n");
        return 2;
    }
    const juce::File output (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const double length = juce::String (argv[2]).getDoubleValue();
    if (length <= 0.0)
    {
        std::fprintf (stderr, "MakeSoundtrack: the length must be positive\n");
        return 2;
    }
    const auto temporary = output.getSiblingFile (output.getFileName() + ".part");
    temporary.deleteFile();
    {
        auto stream = std::make_unique<juce::FileOutputStream> (temporary);
        if (! stream->openedOk())
        {
            std::fprintf (stderr, "MakeSoundtrack: could not write %s\n", temporary.getFullPathName().toRawUTF8());
            return 1;
        }
        juce::OggVorbisAudioFormat format;
        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream.get(), sampleRate, 2, 16, {}, 5));
        if (writer == nullptr)
        {
            std::fprintf (stderr, "MakeSoundtrack: no Ogg Vorbis writer\n");
            return 1;
        }
        stream.release(); // the writer owns the stream now
        const int total = (int) (length * sampleRate);
        juce::AudioBuffer<float> block (2, 4096);
        for (int start = 0; start < total; start += block.getNumSamples())
        {
            const int count = std::min (block.getNumSamples(), total - start);
            for (int i = 0; i < count; ++i)
            {
                const auto [left, right] = sampleAt ((start + i) / sampleRate, length);
                block.setSample (0, i, left);
                block.setSample (1, i, right);
            }
            if (! writer->writeFromAudioSampleBuffer (block, 0, count))
            {
                std::fprintf (stderr, "MakeSoundtrack: write failed\n");
                return 1;
            }
        }
    }
    if (! temporary.moveFileTo (output))
    {
        std::fprintf (stderr, "MakeSoundtrack: could not write %s\n", output.getFullPathName().toRawUTF8());
        return 1;
    }
    return 0;
}
