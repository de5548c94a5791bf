// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Ratios of two loops that run interleaved (ABAB…, alternating which side goes first) after a
// common warm-up: each pair's ratio is taken on the same machine state, so a driver path or a
// neighbour's load that shifts between runs moves both sides of a pair together.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace pairedRatio
{
/** Process CPU time (every thread, the driver's included) in seconds. */
inline double processSeconds() noexcept
{
    timespec t {};
    clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1e-9;
}

/** The median and quartiles of the per-pair ratios, with each side's median time. */
struct Result
{
    double median = 0, lowerQuartile = 0, upperQuartile = 0;
    double engineSeconds = 0, referenceSeconds = 0;
    int pairs = 0;
};

inline double quantile (std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort (values.begin(), values.end());
    const auto position = q * (double) (values.size() - 1);
    const auto below = (size_t) position;
    const auto above = std::min (below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (position - (double) below);
}

/** Runs warmUp pairs unmeasured, then pairs measured ones; engine and reference are callables
    doing one frame each (ending in glFinish or its equivalent). A callable returning double
    gives the process seconds it measured itself (to leave a teardown out, say). */
template <typename Engine, typename Reference>
Result measure (Engine&& engine, Reference&& reference, int pairs, int warmUp)
{
    for (int i = 0; i < warmUp; ++i)
    {
        engine();
        reference();
    }
    std::vector<double> ratios, engineTimes, referenceTimes;
    ratios.reserve ((size_t) pairs);
    engineTimes.reserve ((size_t) pairs);
    referenceTimes.reserve ((size_t) pairs);
    for (int i = 0; i < pairs; ++i)
    {
        double e = 0, r = 0;
        const auto timed = [] (auto& frame) -> double {
            if constexpr (std::is_same_v<decltype (frame()), double>)
                return frame();
            else
            {
                const auto start = processSeconds();
                frame();
                return processSeconds() - start;
            }
        };
        if (i % 2 == 0)
        {
            e = timed (engine);
            r = timed (reference);
        }
        else
        {
            r = timed (reference);
            e = timed (engine);
        }
        engineTimes.push_back (e);
        referenceTimes.push_back (r);
        if (r > 0)
            ratios.push_back (e / r);
    }
    Result result;
    result.pairs = (int) ratios.size();
    result.median = quantile (ratios, 0.5);
    result.lowerQuartile = quantile (ratios, 0.25);
    result.upperQuartile = quantile (ratios, 0.75);
    result.engineSeconds = quantile (engineTimes, 0.5);
    result.referenceSeconds = quantile (referenceTimes, 0.5);
    return result;
}

/** The load average over the last minute, -1 when unreadable. */
inline double loadAverage()
{
    double load = -1;
    if (auto* f = std::fopen ("/proc/loadavg", "r"))
    {
        if (std::fscanf (f, "%lf", &load) != 1)
            load = -1;
        std::fclose (f);
    }
    return load;
}

/** One line: name, both medians, the median ratio with its quartiles, the pairs and the load. */
inline void print (const char* name, const Result& r)
{
    std::printf ("%s: engine %.1f us, reference %.1f us per frame (medians); ratio %.3f (quartiles %.3f-%.3f) over %d pairs; load %.2f\n", name,
                 r.engineSeconds * 1e6, r.referenceSeconds * 1e6, r.median, r.lowerQuartile, r.upperQuartile, r.pairs, loadAverage());
}

/** The ratio's figures as counters of a Google Benchmark run, beside its own timing. */
inline void setCounters (benchmark::State& state, const Result& r)
{
    state.counters["ratio"] = r.median;
    state.counters["ratio_q1"] = r.lowerQuartile;
    state.counters["ratio_q3"] = r.upperQuartile;
    state.counters["engine_us"] = r.engineSeconds * 1e6;
    state.counters["reference_us"] = r.referenceSeconds * 1e6;
}

/** The benchmark body of a scene with engineFrame() and handFrame(): the two interleaved over
    pairs pairs after 4 warm-up pairs, the figures set as counters and printed under name. */
template <typename Scene>
void measureScene (benchmark::State& state, Scene& scene, int pairs, const char* name)
{
    Result result;
    for (auto _ : state)
        result = measure ([&] { scene.engineFrame(); }, [&] { scene.handFrame(); }, pairs, 4);
    setCounters (state, result);
    print (name, result);
}

/** The one scene a paired benchmark measures, made on first use. */
template <typename Scene>
Scene& sceneOf (std::unique_ptr<Scene>& instance)
{
    if (instance == nullptr)
        instance = std::make_unique<Scene>();
    return *instance;
}

/** Takes every "--pairs=N" out of the arguments, leaving pairs at N (at least 1). */
inline void takePairsArgument (int& argc, char** argv, int& pairs)
{
    for (int i = 1; i < argc;)
    {
        const std::string argument (argv[i]);
        if (argument.rfind ("--pairs=", 0) != 0)
        {
            ++i;
            continue;
        }
        pairs = std::max (1, std::atoi (argument.c_str() + 8));
        std::copy (argv + i + 1, argv + argc, argv + i);
        --argc;
    }
}

/** main() of a benchmark over one scene: 1 when its set-up failed (the scene prints why) or, for a
    scene that counts them, when a measured frame failed. The scene goes before the statics it was
    made beside (the class system, the EGL display) do at exit. */
template <typename Scene>
int runMain (int argc, char** argv, std::unique_ptr<Scene>& instance)
{
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    bool failed = ! sceneOf (instance).ready;
    if (! failed)
    {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        if constexpr (requires { instance->failedFrames; })
            failed = instance->failedFrames > 0;
    }
    instance.reset();
    return failed ? 1 : 0;
}
} // namespace pairedRatio
