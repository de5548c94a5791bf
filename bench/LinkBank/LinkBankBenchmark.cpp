// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A link bank of 1000 links, each a parameter source on a Real, a Multiply (× 1.5) and a Clamp
// ([0.2, 0.9]) in the source's list and a parameter target on another Real, every link flagged
// before each frame, so that the bank's postUpdate evaluates all of them. Against it, a
// hand-written loop reads the same sources, applies the same arithmetic and writes the same
// targets through their setters with notification. The two run interleaved after a common warm-up
// (PairedRatio.h); the median ratio of process CPU time, its quartiles and the load are printed,
// with the allocations counted (by a replaced global allocator) over the measured bank frames.
// The set-up fails the program (exit 1, the reason printed) when the two sides' targets differ.
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Libraries/VimorSDK/Tool/Link.h"
#include "Libraries/VimorSDK/Tool/LinkBank.h"
#include "Plugins/Standard/Tool/Link/Modifier/NumberBasedLinkModifiers.h"
#include "Plugins/Standard/Tool/Link/Source/ParameterLinkSource.h"
#include "Plugins/Standard/Tool/Link/Target/ParameterLinkTarget.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace
{
std::atomic<long long> allocations { 0 };
}

void* operator new (std::size_t size)
{
    allocations.fetch_add (1, std::memory_order_relaxed);
    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void* operator new[] (std::size_t size)
{
    return operator new (size);
}
void operator delete (void* p) noexcept
{
    std::free (p);
}
void operator delete[] (void* p) noexcept
{
    std::free (p);
}
void operator delete (void* p, std::size_t) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, std::size_t) noexcept
{
    std::free (p);
}

namespace linkBankBench
{
constexpr int numLinks = 1000;
constexpr double factor = 1.5, low = 0.2, high = 0.9;
/** Measured pairs (--pairs=N to change). */
int pairs = 200;

template <class T>
T* make (const char* className)
{
    auto* object = dynamic_cast<T*> (qel::findClassByName (className)->createObject (nullptr));
    object->addReference();
    return object;
}

struct Scene
{
    Scene()
    {
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        auto* plugin = vimor::createToolPluginLibrary();
        plugin->initialize();
        top.addChildLibrary (plugin);

        bank = make<vimor::LinkBank> ("LinkBank");
        for (int i = 0; i < numLinks; ++i)
        {
            auto* in = make<qel::Real> ("Real");
            auto* out = make<qel::Real> ("Real");
            auto* handIn = make<qel::Real> ("Real");
            auto* handOut = make<qel::Real> ("Real");
            sources.push_back (in);
            targets.push_back (out);
            handSources.push_back (handIn);
            handTargets.push_back (handOut);

            auto* link = make<vimor::Link> ("Link");
            auto* source = make<vimor::ParameterLinkSource> ("ParameterLinkSource");
            source->target.set (in, false);
            auto* multiply = make<vimor::MultiplyLinkModifier> ("MultiplyLinkModifier");
            multiply->factor.setValue (factor);
            auto* clamp = make<vimor::ClampLinkModifier> ("ClampLinkModifier");
            clamp->min.setValue (low);
            clamp->max.setValue (high);
            source->modifiers.append (multiply, false);
            source->modifiers.append (clamp, false);
            auto* target = make<vimor::ParameterLinkTarget> ("ParameterLinkTarget");
            target->target.set (out, false);
            link->source.set (source, false);
            link->targets.append (target, false);
            bank->links.append (link, false);
        }
        frame.setFrame (1, 60.0);

        // One frame of each side on the same inputs must give the same targets.
        setInputs (0.37);
        engineFrame();
        handFrame();
        for (int i = 0; i < numLinks; ++i)
            if (targets[(size_t) i]->getValue() != handTargets[(size_t) i]->getValue() || targets[(size_t) i]->getValue() == 0.0)
            {
                std::fprintf (stderr, "Link %d gives %g, the hand-written loop %g\n", i, targets[(size_t) i]->getValue(), handTargets[(size_t) i]->getValue());
                return;
            }
        ready = true;
    }

    ~Scene()
    {
        if (bank != nullptr)
            bank->releaseReference();
        for (auto* list : { &sources, &targets, &handSources, &handTargets })
            for (auto* r : *list)
                r->releaseReference();
    }

    /** Gives each source a new value (both sides), so every frame computes something new. */
    void setInputs (double base)
    {
        for (int i = 0; i < numLinks; ++i)
        {
            const double v = std::fmod (base + i * 0.001, 1.0);
            sources[(size_t) i]->setValue (v, false);
            handSources[(size_t) i]->setValue (v, false);
        }
    }

    void engineFrame()
    {
        for (int i = 0; i < bank->links.size(); ++i)
            bank->links.get (i)->setLinkChanged (true);
        bank->postUpdate (frame);
    }

    void handFrame()
    {
        for (int i = 0; i < numLinks; ++i)
        {
            double y = handSources[(size_t) i]->getValue() * factor;
            y = y < low ? low : (y > high ? high : y);
            handTargets[(size_t) i]->setValue (y, true);
        }
    }

    vimor::LinkBank* bank = nullptr;
    std::vector<qel::Real*> sources, targets, handSources, handTargets;
    vimor::FrameInformation frame;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    return pairedRatio::sceneOf (sceneInstance);
}

void BM_LinkBankAgainstHandWritten (benchmark::State& state)
{
    auto& s = scene();
    pairedRatio::Result result;
    long long counted = 0;
    int frames = 0;
    for (auto _ : state)
    {
        result = pairedRatio::measure (
            [&] {
                const auto before = allocations.load();
                s.engineFrame();
                counted += allocations.load() - before;
                ++frames;
            },
            [&] { s.handFrame(); }, pairs, 4);
    }
    pairedRatio::setCounters (state, result);
    state.counters["allocations_per_evaluation"] = frames > 0 ? (double) counted / ((double) frames * numLinks) : 0.0;
    pairedRatio::print ("Link bank of 1000 links / hand-written loop", result);
    std::printf ("Allocations over %d bank frames after the first: %lld\n", frames, counted);
}

BENCHMARK (BM_LinkBankAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace linkBankBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, linkBankBench::pairs);
    return pairedRatio::runMain (argc, argv, linkBankBench::sceneInstance);
}
