// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// One mirroring period of a space of 10 000 counted objects with 1 % and 10 % of them changed:
// the diff exported at the source (the mirrorer's send) and applied at the copy (the receiving
// service's step). Applying the 1 % diff should fit in one frame at 60 Hz (16.7 ms).
#include "../Support/BenchClassSystem.h"
#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Exchange/StateObject.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Message/MessageClasses.h"
#include "Libraries/Framework/Message/MessageProcessor.h"
#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Runtime/ServiceClasses.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/Value/QelAtomicLibrary.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/StringObject.h"

#include <benchmark/benchmark.h>

#include <random>

namespace
{
constexpr int numObjects = 10000;

class BenchItem : public qel::Object
{
    QEL_OBJECT (BenchItem, qel::Object)

public:
    BenchItem()
    {
        for (qel::Object* member : std::initializer_list<qel::Object*> { &name, &value, &items })
            member->setParent (this);
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&BenchItem::name, "String", "name");
        c.variable (&BenchItem::value, "Real", "value");
        c.variable (&BenchItem::items, "OwnedVector(BenchItem)", "items");
    }
    static BenchItem* make (int index)
    {
        auto* item = static_cast<BenchItem*> (qel::classOf<BenchItem>()->createObject (nullptr));
        item->name.setValue ("item " + juce::String (index), false);
        item->value.setValue (index, false);
        return item;
    }
    qel::StringObject name;
    qel::Real value;
    qel::OwnedVector<BenchItem> items;
};

/** The rendering side: a service with the copy of the space "data". */
class CopyService : public qel::Service
{
    QEL_OBJECT (CopyService, qel::Service)

public:
    CopyService() : qel::Service ("copy"), data ("data") { data.setParent (this); }
    ~CopyService() override { data.clear(); }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&CopyService::data, "ObjectSpace", "data"); }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::ObjectSpace data;
    qel::ExecutionContext context;
};

class BenchLibrary : public qel::Library
{
public:
    BenchLibrary()
    {
        qel::declareStateObjectClass (*this);
        qel::declareMessageClasses (*this);
        qel::declareRemoteCallClasses (*this);
        qel::declareMirroringMessageClasses (*this);
        qel::declareServiceClass (*this);
        qel::declareClass<BenchItem> (*this, "BenchItem", "Object");
        qel::declareClass<CopyService> (*this, "CopyService", "Service");
    }
    juce::String getName() const override { return "MirroringBench"; }
};

/** Where the source's mirrorer sends: the States wait here for the copy's step. */
struct Collector : qel::MessageProcessor
{
    void postMessages (const std::vector<std::shared_ptr<qel::State>>& messages, qel::MessageOrigin*) override
    {
        states.insert (states.end(), messages.begin(), messages.end());
    }
    std::vector<std::shared_ptr<qel::State>> states;
};

struct BenchProgram : qel::Program
{
    qel::Service* findServiceByThreadId (juce::Thread::ThreadID id) override
    {
        return copy != nullptr && copy->getServiceThreadId() == id ? copy : nullptr;
    }
    qel::Service* findServiceByName (const juce::String&) override { return copy; }
    qel::Service* copy = nullptr;
};

/** A source space of 10 000 items mirrored into the copy service, which holds all of them. */
struct World
{
    BenchProgram program;
    CopyService* copy = nullptr;
    qel::ObjectSpace source { "data" };
    Collector sent;
    BenchItem* root = nullptr;
    double now = 0.0;
    std::mt19937 random { 5 };

    World()
    {
        auto& top = benchSupport::initializeClassSystemWithAtomicLibrary();
        top.addChildLibrary (new BenchLibrary());
        copy = new CopyService();
        program.copy = copy;
        copy->recordThreadId();

        source.enableMirroring (true, 20);
        source.addMirrorTarget (&sent);
        root = BenchItem::make (-1);
        for (int i = 0; i < numObjects; ++i)
            root->items.append (BenchItem::make (i), false);
        source.setRootObject (*root, true);
        send();
        apply();
    }

    /** Changes that share of the objects' values. */
    void edit (int percent)
    {
        const int count = numObjects * percent / 100;
        for (int i = 0; i < count; ++i)
            root->items.get ((int) (random() % numObjects))->value.setValue (random() % 100000, true);
    }

    /** The source's period: its mirrorer sends the diff. */
    void send()
    {
        now += 1.0;
        source.stepMirroring (now);
    }

    /** The copy's step: it applies what was sent. */
    void apply()
    {
        copy->postMessages (sent.states, copy);
        sent.states.clear();
        copy->processQueuedMessages (copy->getExecutionContext());
    }
};

World& world()
{
    static World* instance = new World(); // lives to the end of the process
    return *instance;
}

void ExportDiff (benchmark::State& run)
{
    auto& w = world();
    const auto percent = static_cast<int> (run.range (0));
    for (auto _ : run)
    {
        run.PauseTiming();
        w.edit (percent);
        run.ResumeTiming();
        w.send();
        run.PauseTiming();
        w.apply();
        run.ResumeTiming();
    }
}

void ApplyDiff (benchmark::State& run)
{
    auto& w = world();
    const auto percent = static_cast<int> (run.range (0));
    for (auto _ : run)
    {
        run.PauseTiming();
        w.edit (percent);
        w.send();
        run.ResumeTiming();
        w.apply();
    }
}
} // namespace

BENCHMARK (ExportDiff)->Arg (1)->Arg (10)->Unit (benchmark::kMillisecond);
BENCHMARK (ApplyDiff)->Arg (1)->Arg (10)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
