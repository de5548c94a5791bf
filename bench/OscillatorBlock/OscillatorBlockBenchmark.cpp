// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The oscillator sound track's block (1024 samples on two channels at 44100 Hz, through its audio
// callback) against a hand-written loop doing the same: one single-precision sine per sample,
// added to both channels, the phase advanced and wrapped. Each side runs 2000 blocks a "frame";
// the two run interleaved after a common warm-up (PairedRatio.h) and the median ratio of process
// CPU time with its quartiles is printed. The set-up fails the program (exit 1, the reason
// printed) unless both sides wrote the same samples.
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Audio/AudioLibrary.h"
#include "Plugins/Audio/OscillatorSoundTrack.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
constexpr int blockSize = 1024;
constexpr int blocksPerFrame = 2000;
constexpr double sampleRate = 44100.0;

struct Scene
{
    Scene()
    {
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        top.addChildLibrary (new vimor::AudioLibrary());
        tone = static_cast<vimor::OscillatorSoundTrack*> (qel::classOf<vimor::OscillatorSoundTrack>()->createObject (nullptr));
        tone->addReference();
        tone->audioLevel.setValue (0.5, false);
        tone->activate(); // no engine: nothing attached, the phase reset and the settings published
        for (auto* buffers : { &engineOut, &handOut })
            buffers->assign (2, std::vector<float> ((size_t) blockSize));
    }

    void engineFrame()
    {
        float* channels[2] = { engineOut[0].data(), engineOut[1].data() };
        double rate = sampleRate;
        int latency = 0;
        for (int b = 0; b < blocksPerFrame; ++b)
            tone->processAudioBlock (nullptr, 0, &latency, channels, 2, &latency, blockSize, &rate);
        benchmark::DoNotOptimize (engineOut[0][0]);
    }

    void handFrame()
    {
        constexpr float twoPi = 6.2831853071795864769f;
        const float step = twoPi * 440.0f / (float) sampleRate;
        float* left = handOut[0].data();
        float* right = handOut[1].data();
        for (int b = 0; b < blocksPerFrame; ++b)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                const float s = std::sin (handPhase) * 0.5f;
                left[i] += s;
                right[i] += s;
                handPhase += step;
            }
            handPhase = std::fmod (handPhase, twoPi);
        }
        benchmark::DoNotOptimize (handOut[0][0]);
    }

    /** Both sides from silence and phase 0 for one block: the same samples. */
    bool sameSamples()
    {
        for (auto* buffers : { &engineOut, &handOut })
            for (auto& channel : *buffers)
                std::fill (channel.begin(), channel.end(), 0.0f);
        tone->activate();
        handPhase = 0.0f;
        float* channels[2] = { engineOut[0].data(), engineOut[1].data() };
        double rate = sampleRate;
        tone->processAudioBlock (nullptr, 0, nullptr, channels, 2, nullptr, blockSize, &rate);
        const float step = 6.2831853071795864769f * 440.0f / (float) sampleRate;
        float phase = 0.0f;
        for (int i = 0; i < blockSize; ++i)
        {
            const float s = std::sin (phase) * 0.5f;
            phase += step;
            if (engineOut[0][(size_t) i] != s || engineOut[1][(size_t) i] != s)
            {
                std::fprintf (stderr, "Sample %d: the oscillator wrote %g and %g, the hand-written loop %g\n", i, engineOut[0][(size_t) i], engineOut[1][(size_t) i], s);
                return false;
            }
        }
        return std::abs (engineOut[0][100]) > 0.0f;
    }

    vimor::OscillatorSoundTrack* tone = nullptr;
    std::vector<std::vector<float>> engineOut, handOut;
    float handPhase = 0.0f;
};

std::unique_ptr<Scene> scene;

void BM_OscillatorBlockAgainstHandWritten (benchmark::State& state)
{
    auto& s = pairedRatio::sceneOf (scene);
    if (! s.sameSamples())
        std::exit (1);
    pairedRatio::Result result;
    for (auto _ : state)
        result = pairedRatio::measure ([&] { s.engineFrame(); }, [&] { s.handFrame(); }, 15, 2);
    pairedRatio::setCounters (state, result);
    pairedRatio::print ("2000 oscillator blocks of 1024 samples on two channels (engine) against a hand-written sine-and-add loop (reference)", result);
}

} // namespace

BENCHMARK (BM_OscillatorBlockAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK_MAIN();
