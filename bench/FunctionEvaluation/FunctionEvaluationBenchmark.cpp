// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// 10^6 evaluations per iteration of a buffer scalar function (1024 samples over [0, 10]) and of a
// sampled real function (1024 values), each against the same linear interpolation written inline
// over a std::vector<float>.
#include "../Support/BenchClassSystem.h"
#include "../Support/ElementBenchSupport.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Value/QelAtomicLibrary.h"
#include "Libraries/VimorSDK/Element/VimorSDKElementLibrary.h"
#include "Libraries/VimorSDK/Engine/VimorSDKEngineLibrary.h"
#include "Libraries/VimorSDK/Function/BufferScalarFunction.h"
#include "Libraries/VimorSDK/Function/SampledRealFunction.h"
#include "Libraries/VimorSDK/Function/VimorSDKToolFunctionLibrary.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
// Compares two library function objects with hand-written interpolation over the same 1024 sine
// samples. FunctionWorld is built once, on the first call of world(), and fills the vector, the
// buffer function and the sampled function from one set of values. Each benchmark sweeps its
// inputs through inputAt, adds up the results and hands the sum to DoNotOptimize so that the work
// is kept. A library benchmark and its inline partner use the same input range, which makes their
// times comparable.
constexpr int numSamples = 1024;
constexpr int numEvaluations = 1000000;

/** The classes and one function of each kind over the same samples. */
struct FunctionWorld
{
    FunctionWorld()
    {
        auto& top = benchSupport::initializeClassSystemWithAtomicLibrary();
        top.addChildLibrary (new elementBench::BenchLibrary());
        top.addChildLibrary (new vimor::VimorSDKEngineLibrary());
        top.addChildLibrary (new vimor::VimorSDKElementLibrary());
        top.addChildLibrary (new vimor::VimorSDKToolFunctionLibrary());

        samples.resize (numSamples);
        for (int i = 0; i < numSamples; ++i)
            samples[(size_t) i] = (float) std::sin (i * 0.05);

        // The cast is unchecked, so the class name in the string has to yield exactly this type.
        // The class libraries must be added first, because the class is looked up by name.
        buffer = static_cast<vimor::OwnedBufferScalarFunction*> (qel::findClassByName ("OwnedBufferScalarFunction({input=Real,output=Real})")->createObject (nullptr));
        buffer->addReference();
        buffer->setSpan (0.0, 10.0);
        // Sized before the copy, since std::copy writes all 1024 floats without checking the room
        // at the destination.
        buffer->values.resize (numSamples, false);
        std::copy (samples.begin(), samples.end(), static_cast<float*> (buffer->values.lockForWriting()));
        buffer->values.changed();
        buffer->updateSmoothing();

        // Filled one value at a time in sample order, so that index i means the same sample here
        // and in the vector.
        sampled = new vimor::SampledRealFunction();
        for (float v : samples)
            sampled->appendValue (v, false);
    }

    std::vector<float> samples;
    vimor::OwnedBufferScalarFunction* buffer = nullptr;
    vimor::SampledRealFunction* sampled = nullptr;
};

FunctionWorld& world()
{
    static FunctionWorld w;
    return w;
}

/** The inputs swept: the span and a little beyond on both sides. */
double inputAt (int i, double from, double to)
{
    // The end of the range is approached but not reached, as i stops at 999999. From -0.5 to 10.5,
    // i = 500000 gives -0.5 + 11 * 0.5 = 5.0. The product is formed in double, so it can't
    // overflow an int.
    return from + (to - from) * i / numEvaluations;
}

void BM_BufferScalarFunction (benchmark::State& state)
{
    auto& f = *world().buffer;
    for (auto _ : state)
    {
        double sum = 0.0;
        for (int i = 0; i < numEvaluations; ++i)
        {
            double y = 0.0;
            f.evaluateScalar (inputAt (i, -0.5, 10.5), y);
            sum += y;
        }
        benchmark::DoNotOptimize (sum);
    }
    state.SetItemsProcessed (state.iterations() * numEvaluations);
}

void BM_InlineBufferScalar (benchmark::State& state)
{
    const auto& s = world().samples;
    const double begin = 0.0, end = 10.0;
    const int n = (int) s.size();
    for (auto _ : state)
    {
        double sum = 0.0;
        for (int i = 0; i < numEvaluations; ++i)
        {
            // The span is divided into n steps, not n - 1: x = 5.0 gives t = 512, and the last
            // sample is already reached at t = 1023, which is x of about 9.99. Inputs of -0.5 and
            // 10.5 give t = -51.2 and 1075.2, so both clamping branches are exercised.
            const double t = n * (inputAt (i, -0.5, 10.5) - begin) / (end - begin);
            double y;
            // Written as a negation so that a NaN would also land here and never reach the
            // conversion to an index.
            if (! (t > 0.0))
                y = s[0];
            else if (t >= n - 1)
                y = s[(size_t) n - 1];
            else
            {
                // Here t lies above 0 and below n - 1, so k + 1 is a valid index. For t = 512.25,
                // k is 512 and the result lies a quarter of the way from s[512] to s[513].
                const auto k = (size_t) t;
                y = s[k] + (s[k + 1] - s[k]) * (float) (t - (double) k);
            }
            sum += y;
        }
        benchmark::DoNotOptimize (sum);
    }
    state.SetItemsProcessed (state.iterations() * numEvaluations);
}

void BM_SampledRealFunction (benchmark::State& state)
{
    auto& f = *world().sampled;
    for (auto _ : state)
    {
        double sum = 0.0;
        for (int i = 0; i < numEvaluations; ++i)
        {
            double y = 0.0;
            // The inputs are in units of the sample index and run from 0 towards 1034, so the last
            // ones lie beyond the final index 1023.
            f.evaluateScalar (inputAt (i, 0.0, numSamples + 10.0), y);
            sum += y;
        }
        benchmark::DoNotOptimize (sum);
    }
    state.SetItemsProcessed (state.iterations() * numEvaluations);
}

void BM_InlineSampled (benchmark::State& state)
{
    const auto& v = world().samples;
    const int n = (int) v.size();
    for (auto _ : state)
    {
        double sum = 0.0;
        for (int i = 0; i < numEvaluations; ++i)
        {
            const double x = inputAt (i, 0.0, numSamples + 10.0);
            double y;
            // Only the upper end is tested, because the sweep starts at 0. The test also keeps k +
            // 1 below n in the other branch.
            if (x >= n - 1)
                y = v[(size_t) n - 1];
            else
            {
                const auto k = (size_t) x;
                y = v[k] + (v[k + 1] - v[k]) * (float) (x - (double) k);
            }
            sum += y;
        }
        benchmark::DoNotOptimize (sum);
    }
    state.SetItemsProcessed (state.iterations() * numEvaluations);
}
} // namespace

BENCHMARK (BM_BufferScalarFunction)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_InlineBufferScalar)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SampledRealFunction)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_InlineSampled)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
