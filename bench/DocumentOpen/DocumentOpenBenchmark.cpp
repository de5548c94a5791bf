// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A composition document of about 5 MB (23 000 layers with values, labels and description tools) opened
// as a Document(LayerGenerator): reading, legacy-form checks and building the element tree. The
// reference reads the same file as a State alone.
#include "Libraries/VimorSDK/File/DocumentTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/StateFile.h"
#include "Libraries/Framework/Value/Real.h"

#include "../Support/PairedRatio.h"

#include <benchmark/benchmark.h>

namespace
{
/** A layer with a few values and child layers. */
class BenchLayer : public documentTestSupport::TestLayerGenerator
{
    QEL_OBJECT (BenchLayer, documentTestSupport::TestLayerGenerator)
public:
    // Each entry ties a member to a type text and a name. The member initializers give no values
    // themselves; the 1.0 for opacity is stated only here, as the declared default.
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&BenchLayer::opacity, "Real", "opacity", { { "default", "1.0" } });
        c.variable (&BenchLayer::caption, "String", "caption");
        c.variable (&BenchLayer::layers, "OwnedVector(BenchLayer)", "layers");
    }
    BenchLayer()
    {
        // Each variable declared above gets this layer as its parent. A new variable needs three
        // matching edits: the member, its declaration and a line here.
        opacity.setParent (this);
        caption.setParent (this);
        layers.setParent (this);
    }
    qel::Real opacity;
    qel::StringObject caption;
    qel::OwnedVector<BenchLayer> layers;
};

class BenchClasses : public qel::Library
{
public:
    // The third argument names the base class. OpenDocument hands that same base, not BenchLayer,
    // to the Document, so the root of the file is a subclass of the class asked for.
    BenchClasses() { qel::declareClass<BenchLayer> (*this, "BenchLayer", "LayerGenerator"); }
    juce::String getName() const override { return "DocumentBenchClasses"; }
};

/** The document file, written once per process. */
struct DocumentWorld
{
    juce::File folder, file;
    juce::int64 size = 0;

    // The order matters: the classes are registered first because the lookups by name below depend
    // on them, then the tree is built in memory, turned into a State, released and written to
    // disk.
    DocumentWorld()
    {
        documentTestSupport::ensureDocumentClasses();
        qel::getTopLevelLibrary().addChildLibrary (new BenchClasses());

        auto* layerClass = qel::findClassByName ("BenchLayer");
        auto* root = static_cast<BenchLayer*> (layerClass->createObject (nullptr));
        // The loops make 230 groups of 100 layers, so 23 000 leaves with one tool each. With the
        // 230 groups and the root, the file holds 23 231 BenchLayer objects.
        for (int group = 0; group < 230; ++group)
        {
            auto* parent = static_cast<BenchLayer*> (layerClass->createObject (nullptr));
            parent->label.setValue ("Group " + juce::String (group), false);
            for (int i = 0; i < 100; ++i)
            {
                auto* layer = static_cast<BenchLayer*> (layerClass->createObject (nullptr));
                layer->label.setValue ("Layer " + juce::String (i), false);
                // The divisor is a double, so the opacities run from 0.0 to 0.99. An integer
                // division would give 0 for each i below 100.
                layer->opacity.setValue (i / 100.0, false);
                layer->caption.setValue ("A caption of layer " + juce::String (i) + " in group " + juce::String (group), false);
                auto* tool = static_cast<vimor::Tool*> (qel::findClassByName ("DescriptionTool")->createObject (nullptr));
                layer->tools.append (tool, false);
                parent->layers.append (layer, false);
            }
            root->layers.append (parent, false);
        }

        // The file's outer State is assembled by hand: a set of variables whose single entry,
        // "content", is an owned pointer to the saved root. Opening the file later fills
        // document.content from it.
        auto document = std::make_shared<qel::State>();
        document->setType (qel::State::Type::variablesType);
        auto pointer = std::make_shared<qel::State>();
        pointer->setOwnedPointer (qel::saveObjectToState (*root, true));
        document->addVariable ("content", pointer);
        // The tree served only to produce the State. Taking and dropping a reference lets it go,
        // which has to wait until saveObjectToState has read it.
        root->addReference();
        root->releaseReference();

        // The destructor deletes this folder with all it contains, so it must be a new one of its
        // own and never an existing directory.
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vimor-document-bench", "", false);
        folder.createDirectory();
        file = folder.getChildFile ("big.compo");
        qel::ExecutionContext context;
        qel::saveToFile (*document, context, file);
        size = file.getSize();
    }
    ~DocumentWorld() { folder.deleteRecursively(); }
};

DocumentWorld& world()
{
    // Built on the first call, which each benchmark makes before its loop, so writing the file is
    // not part of a measured time.
    static DocumentWorld instance;
    return instance;
}

void OpenDocument (benchmark::State& run)
{
    auto& w = world();
    auto* layerGenerator = qel::findClassByName ("LayerGenerator");
    for (auto _ : run)
    {
        vimor::Document document (w.file, layerGenerator);
        // A false result from open alone is tolerated; the run counts as failed only when there is
        // no content either.
        if (! document.open ({}) && document.content.get() == nullptr)
            run.SkipWithError ("the document did not open");
        // Dropping the content destroys the whole element tree. It is done while the clock stands
        // still, so that the Document's destructor at the end of the iteration has no tree left to
        // tear down in measured time.
        run.PauseTiming();
        document.content.set (nullptr, false);
        run.ResumeTiming();
    }
    run.counters["bytes"] = (double) w.size;
}

void ReadStateAlone (benchmark::State& run)
{
    auto& w = world();
    qel::ExecutionContext context;
    for (auto _ : run)
    {
        auto state = qel::loadFromFile (context, w.file);
        // Keeps the optimizer from treating the loaded State as unused. It goes out of scope
        // inside the loop, so its release is timed too.
        benchmark::DoNotOptimize (state);
    }
    run.counters["bytes"] = (double) w.size;
}

/** Opening against reading the State alone, interleaved in pairs after a common warm-up (the
    opened content's teardown is left out of the opening, as in OpenDocument). */
void OpenAgainstReadingTheState (benchmark::State& run)
{
    auto& w = world();
    auto* layerGenerator = qel::findClassByName ("LayerGenerator");
    qel::ExecutionContext context;
    bool failed = false;
    const auto open = [&] {
        const auto start = pairedRatio::processSeconds();
        vimor::Document document (w.file, layerGenerator);
        // The call stands left of "|| failed" so that it runs even after an earlier failure; the
        // other way round, later samples would skip the opening and time almost nothing.
        failed = (! document.open ({}) && document.content.get() == nullptr) || failed;
        const auto seconds = pairedRatio::processSeconds() - start;
        document.content.set (nullptr, false);
        return seconds;
    };
    const auto read = [&] {
        const auto start = pairedRatio::processSeconds();
        auto state = qel::loadFromFile (context, w.file);
        failed = state == nullptr || failed;
        // Released before the clock is read, so the State's teardown counts towards reading, while
        // the opening above stops its clock before its own.
        state.reset();
        return pairedRatio::processSeconds() - start;
    };
    pairedRatio::Result result;
    for (auto _ : run)
        result = pairedRatio::measure (open, read, 15, 2);
    if (failed)
        run.SkipWithError ("the document did not open or the State did not read");
    pairedRatio::setCounters (run, result);
    pairedRatio::print ("Opening the 5 MB document / reading it as a State alone", result);
}
} // namespace

BENCHMARK (OpenDocument)->Unit (benchmark::kMillisecond);
BENCHMARK (ReadStateAlone)->Unit (benchmark::kMillisecond);
// A single iteration, because pairedRatio::measure repeats the two lambdas itself and result keeps
// only the last measurement.
BENCHMARK (OpenAgainstReadingTheState)->Iterations (1)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
