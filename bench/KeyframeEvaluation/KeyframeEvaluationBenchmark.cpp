// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// 10^6 evaluations per iteration of a keyframe function with 1000 linear keys over [0, 1000], at
// sorted and at random times, against the same linear scan written inline over a std::vector of
// (position, value) pairs. The "allocations" counter is the number of heap allocations made by
// the evaluations of one iteration.
#include "../Support/BenchClassSystem.h"
#include "../Support/ElementBenchSupport.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/VimorSDKElementLibrary.h"
#include "Libraries/VimorSDK/Engine/VimorSDKEngineLibrary.h"
#include "Libraries/VimorSDK/Function/KeyframeFunction.h"
#include "Libraries/VimorSDK/Function/VimorSDKToolFunctionLibrary.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

namespace
{
// Counts heap allocations by replacing the global operator new and delete, and times two ways of
// evaluating the same piecewise-linear curve. The first call to world() builds the function, the
// plain copy of its keys and both lists of times; every later call reuses them. Each benchmark
// passes one list to evaluateFunction or evaluateInline, and because world() is called for that
// argument, the set-up is finished before the timed loop starts. The counter covers the whole
// process, so the evaluation loop reads it before and after and reports the difference.
std::atomic<std::uint64_t> allocations { 0 };
} // namespace

// The default operator new[] forwards here, so array allocations are counted too. A size of 0
// becomes 1 because malloc (0) may return null, which would be taken for exhausted memory.
void* operator new (std::size_t size)
{
    allocations.fetch_add (1, std::memory_order_relaxed);
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

// Replaced together with operator new: the memory comes from malloc and has to go back through
// free.
void operator delete (void* p) noexcept
{
    std::free (p);
}

void operator delete (void* p, std::size_t) noexcept
{
    std::free (p);
}

namespace
{
constexpr int numKeys = 1000;
constexpr int numEvaluations = 1000000;

struct KeyframeWorld
{
    KeyframeWorld()
    {
        auto& top = benchSupport::initializeClassSystemWithAtomicLibrary();
        top.addChildLibrary (new elementBench::BenchLibrary());
        top.addChildLibrary (new vimor::VimorSDKEngineLibrary());
        top.addChildLibrary (new vimor::VimorSDKElementLibrary());
        top.addChildLibrary (new vimor::VimorSDKToolFunctionLibrary());

        // The lookup goes by class name, so it comes after the libraries are added.
        function = static_cast<vimor::KeyframeFunction*> (qel::findClassByName ("KeyframeFunction({input=Real,output=Real})")->createObject (nullptr));
        function->addReference();
        qel::Real value;
        for (int i = 0; i < numKeys; ++i)
        {
            // 37 and 101 share no factor, so the values run through all of 0 to 100 before
            // repeating: 0, 37, 74, 10, 47 and so on. Neighbouring keys differ by +37 or -64, so
            // no segment is flat.
            const double y = (i * 37) % 101;
            value.setValue (y, false);
            function->createKeyframeAt (i, value, false, true);
            // Positions are added in rising order, which the inline scan relies on.
            keys.push_back ({ (double) i, y });
        }
        function->sortKeys();

        std::mt19937 random (1234);
        // The fixed seed repeats the same times in each run. The range reaches past the first key
        // at 0 and the last at 999, so both ends of the curve are evaluated too.
        std::uniform_real_distribution<double> spread (-1.0, numKeys + 1.0);
        for (int i = 0; i < numEvaluations; ++i)
        {
            sorted.push_back (-1.0 + (numKeys + 2.0) * i / numEvaluations);
            shuffled.push_back (spread (random));
        }
    }

    vimor::KeyframeFunction* function = nullptr;
    std::vector<std::pair<double, double>> keys;
    std::vector<double> sorted, shuffled;
};

KeyframeWorld& world()
{
    static KeyframeWorld w;
    return w;
}

void evaluateFunction (benchmark::State& state, const std::vector<double>& times)
{
    auto& f = *world().function;
    // Constructed outside the loop, so that only the evaluations are counted.
    qel::Real y;
    std::uint64_t allocated = 0;
    for (auto _ : state)
    {
        const auto before = allocations.load();
        double sum = 0.0;
        for (double x : times)
        {
            f.evaluate (x, y);
            sum += y.getValue();
        }
        allocated = allocations.load() - before;
        benchmark::DoNotOptimize (sum);
    }
    state.counters["allocations"] = (double) allocated;
    // The rate divides the evaluations by the measured time and the inversion turns that into
    // seconds per evaluation: 10^6 in 0.05 s gives 5e-8, which is 50 ns.
    state.counters["ns/eval"] = benchmark::Counter ((double) state.iterations() * (double) times.size(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed (state.iterations() * (std::int64_t) times.size());
}

void evaluateInline (benchmark::State& state, const std::vector<double>& times)
{
    const auto& keys = world().keys;
    const size_t n = keys.size();
    for (auto _ : state)
    {
        double sum = 0.0;
        for (double x : times)
        {
            double y;
            if (x < keys[0].first)
                y = keys[0].second;
            else
            {
                size_t left = 0;
                // Stops at the last key at or before x, starting from key 0 for each time. The
                // bound is tested first, so keys[n] is not read. For x = 2.5 it stops at key 2,
                // and the values 74 and 10 give 42.
                while (left + 1 < n && keys[left + 1].first <= x)
                    ++left;
                if (left + 1 == n)
                    y = keys[left].second;
                else
                {
                    // The scan ended because the next key lies beyond x, so the divisor is greater
                    // than zero.
                    const double t = (x - keys[left].first) / (keys[left + 1].first - keys[left].first);
                    y = (keys[left + 1].second - keys[left].second) * t + keys[left].second;
                }
            }
            sum += y;
        }
        benchmark::DoNotOptimize (sum);
    }
    state.counters["ns/eval"] = benchmark::Counter ((double) state.iterations() * (double) times.size(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed (state.iterations() * (std::int64_t) times.size());
}

void BM_KeyframeFunctionSortedTimes (benchmark::State& state) { evaluateFunction (state, world().sorted); }
void BM_InlineKeysSortedTimes (benchmark::State& state) { evaluateInline (state, world().sorted); }
void BM_KeyframeFunctionRandomTimes (benchmark::State& state) { evaluateFunction (state, world().shuffled); }
void BM_InlineKeysRandomTimes (benchmark::State& state) { evaluateInline (state, world().shuffled); }

} // namespace

BENCHMARK (BM_KeyframeFunctionSortedTimes)->Unit (benchmark::kMillisecond)->Iterations (1);
BENCHMARK (BM_InlineKeysSortedTimes)->Unit (benchmark::kMillisecond)->Iterations (1);
BENCHMARK (BM_KeyframeFunctionRandomTimes)->Unit (benchmark::kMillisecond)->Iterations (1);
BENCHMARK (BM_InlineKeysRandomTimes)->Unit (benchmark::kMillisecond)->Iterations (1);

BENCHMARK_MAIN();
