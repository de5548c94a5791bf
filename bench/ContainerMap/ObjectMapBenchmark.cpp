// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Finding values of a map keyed by string objects (content hash and equals of the key objects)
// against std::unordered_map with juce::String keys, on the same 10 000 keys looked up in the
// same order.
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Container/ObjectMap.h"
#include "Libraries/Framework/Object/Library.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int numKeys = 10000;

juce::String keyText (int index)
{
    return "parameter/" + juce::String (index * 7919 % 100003) + "/value";
}

struct Maps
{
    Maps()
    {
        qel::initializeClassSystem();
        for (int i = 0; i < numKeys; ++i)
        {
            const auto text = keyText (i);
            auto* value = new qel::StringObject (text);
            objectMap.set (new qel::StringObject (text), value, false);
            reference.emplace (text, value);
        }
        // Probes are separate objects holding equal texts, as callers build them.
        for (int i = 0; i < numKeys; ++i)
        {
            probeObjects.push_back (std::make_unique<qel::StringObject> (keyText ((i * 31) % numKeys)));
            probeTexts.push_back (probeObjects.back()->getValue());
        }
    }

    qel::StringMap<qel::StringObject> objectMap;
    std::unordered_map<juce::String, qel::StringObject*> reference;
    std::vector<std::unique_ptr<qel::StringObject>> probeObjects;
    std::vector<juce::String> probeTexts;
};

Maps& maps()
{
    static Maps instance;
    return instance;
}

void objectMapFind (benchmark::State& state)
{
    auto& m = maps();
    for (auto _ : state)
        for (auto& probe : m.probeObjects)
            benchmark::DoNotOptimize (m.objectMap.find (*probe));
    state.SetItemsProcessed (state.iterations() * numKeys);
}

void unorderedMapFind (benchmark::State& state)
{
    auto& m = maps();
    for (auto _ : state)
        for (auto& probe : m.probeTexts)
            benchmark::DoNotOptimize (m.reference.find (probe));
    state.SetItemsProcessed (state.iterations() * numKeys);
}
} // namespace

BENCHMARK (objectMapFind)->Unit (benchmark::kMicrosecond);
BENCHMARK (unorderedMapFind)->Unit (benchmark::kMicrosecond);
BENCHMARK_MAIN();
