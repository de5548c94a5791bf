// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The PC2 reader on a 100 MB point cache (10^4 points, 874 samples) in the temporary folder: each
// engine iteration reads the file into a fresh content as the file format does (the header's
// checks, the block allocated once at its final size and filled by one read); the reference
// allocates a float buffer of the block's size and reads the same bytes into it with one read of
// the same stream class. The two run interleaved after a common warm-up (PairedRatio.h): the median
// of the per-pair ratios of process CPU time, its quartiles and the load average are printed. The
// set-up fails the program (exit 1, the reason printed) when the reader refuses the file or the
// two buffers differ.
#include "../Support/PairedRatio.h"
#include "../Support/PluginBenchSupport.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/3dLayers/FileFormat/PC2FileFormat.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace pc2ReadBench
{
constexpr int numPoints = 10000, numSamples = 874;
constexpr std::size_t numFloats = (std::size_t) numPoints * numSamples * 3;
/** Measured pairs (--pairs=N to change). */
int pairs = 20;

struct Scene
{
    Scene()
    {
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new graphics::GraphicsLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        benchSupport::add3dLayersPlugins (top);
        ready = writeFile() && check();
    }

    ~Scene() { file.deleteFile(); }

    bool writeFile()
    {
        file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("vimor-pc2-read-bench-" + juce::Uuid().toString() + ".pc2");
        juce::FileOutputStream out (file);
        if (! out.openedOk())
        {
            std::fprintf (stderr, "Cannot write %s\n", file.getFullPathName().toRawUTF8());
            return false;
        }
        out.write ("POINTCACHE2", 12);
        out.writeInt (1);
        out.writeInt (numPoints);
        out.writeFloat (0.0f);
        out.writeFloat (1.0f);
        out.writeInt (numSamples);
        std::vector<float> sample ((std::size_t) numPoints * 3);
        for (int s = 0; s < numSamples; ++s)
        {
            for (std::size_t i = 0; i < sample.size(); ++i)
                sample[i] = (float) s * 0.01f + (float) i * 1e-4f;
            out.write (sample.data(), sample.size() * sizeof (float));
        }
        out.flush();
        return out.getStatus().wasOk();
    }

    /** Both sides read the file, and read the same floats. */
    bool check()
    {
        engineFrame (true);
        handFrame();
        if (! loaded || engineFloats.size() != numFloats || handFloats.size() != numFloats || std::memcmp (engineFloats.data(), handFloats.data(), numFloats * sizeof (float)) != 0)
        {
            std::fprintf (stderr, "The reader did not read the cache as one read does: %s\n", message.toRawUTF8());
            return false;
        }
        engineFloats.clear();
        return true;
    }

    /** The file read into a fresh content, as the file format does. */
    void engineFrame (bool keep = false)
    {
        auto content = std::make_unique<vimor::PC2FileContent>();
        loaded = content->loadFromFile (file, message) && message.isEmpty();
        if (keep && loaded)
            engineFloats.assign (content->positions.getElements(), content->positions.getElements() + content->positions.getNumElements());
        benchmark::DoNotOptimize (content->positions.getElements());
    }

    /** One read of the same bytes into a float buffer of the block's size. */
    void handFrame()
    {
        juce::FileInputStream in (file);
        std::vector<float> floats (numFloats);
        in.setPosition (32);
        const auto bytes = (int) (numFloats * sizeof (float));
        if (in.read (floats.data(), bytes) != bytes)
            floats.clear();
        benchmark::DoNotOptimize (floats.data());
        handFloats = std::move (floats);
    }

    bool ready = false;
    bool loaded = false;
    juce::String message;
    juce::File file;
    std::vector<float> engineFloats, handFloats;
};

std::unique_ptr<Scene> scene;

void Pc2Read (benchmark::State& state)
{
    pairedRatio::measureScene (state, pairedRatio::sceneOf (scene), pairs, "Pc2Read");
}

BENCHMARK (Pc2Read)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace pc2ReadBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, pc2ReadBench::pairs);
    return pairedRatio::runMain (argc, argv, pc2ReadBench::scene);
}
