// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// MakeSoundtrack <output.ogg> <seconds>: synthesises the bundled show's soundtrack (a pulse of
// bass notes under a slow chord progression, with percussive noise bursts, stereo, 44.1 kHz) and
// writes it as Ogg Vorbis. The bass doubles its pace and grows louder from 20 s to 28 s.

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstdint>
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

/** A deterministic white noise in [-1, 1] for sample index i (a hash, so that any sample can be
    computed on its own). */
double noiseAt (std::uint32_t i)
{
    std::uint32_t x = i * 747796405u + 2891336453u;
    x = ((x >> ((x >> 28u) + 4u)) ^ x) * 277803737u;
    x = (x >> 22u) ^ x;
    return x / 2147483647.5 - 1.0;
}

/** The stereo sample pair of sample index i (time t = i / sampleRate) of a song lasting length
    seconds. */
std::pair<float, float> sampleAt (std::uint32_t i, double length)
{
    const double t = i / sampleRate;
    // Four chords of two seconds each, repeated: A minor, F major, C major, G major.
    static const int chords[4][3] = { { 57, 60, 64 }, { 53, 57, 60 }, { 48, 52, 55 }, { 55, 59, 62 } };
    const auto& chord = chords[(int) (t / 2.0) % 4];
    const double twoPi = juce::MathConstants<double>::twoPi;
    double pad = 0.0;
    for (int note : chord)
        pad += std::sin (twoPi * noteFrequency (note) * t) + 0.3 * std::sin (twoPi * noteFrequency (note + 12) * t * 1.002);
    pad *= 0.05;
    // A bass note on every half second, decaying; every quarter second, louder, in the drop.
    const bool drop = t >= 20.0 && t < 28.0;
    const double beatLength = drop ? 0.25 : 0.5;
    const double beat = std::fmod (t, beatLength);
    const double bass = (drop ? 0.5 : 0.25) * std::exp (-beat * 7.0) * std::sin (twoPi * noteFrequency (chord[0] - 24) * t);
    // Noise bursts from 4 s on, decaying fast: on the off-beats, and on every quarter second in the drop.
    double hit = 0.0;
    if (t >= 4.0)
    {
        const double offBeat = std::fmod (t + 0.25, drop ? 0.25 : 0.5);
        hit = (drop ? 0.3 : 0.22) * std::exp (-offBeat * 30.0) * noiseAt (i);
    }
    // Fade in over the first second and out over the last two.
    const double envelope = juce::jlimit (0.0, 1.0, std::min (t, (length - t) / 2.0));
    const double left = envelope * (pad * (1.0 + 0.3 * std::sin (t * 0.7)) + bass + hit);
    const double right = envelope * (pad * (1.0 - 0.3 * std::sin (t * 0.7)) + bass + 0.8 * hit);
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
    if (! (length > 0.0 && length <= 3600.0))
    {
        std::fprintf (stderr, "MakeSoundtrack: the length must lie in (0, 3600] seconds\n");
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
                const auto [left, right] = sampleAt ((std::uint32_t) (start + i), length);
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
