// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Object text and binary State forms on a generated ~10 MB document, with RapidJSON parsing an
// equivalent JSON document as the reference.
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextReader.h"
#include "Libraries/Framework/State/StateTextWriter.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fstream>
#include <malloc.h>
#include <optional>
#include <random>

namespace
{
using qel::State;

// Takes the State by value and moves it into shared storage, so a temporary passed in, such as a
// string value, is not copied again.
std::shared_ptr<State> make (State s) { return std::make_shared<State> (std::move (s)); }

/** A composition-like tree: layers with a class, an identifier, numbers, names and a nested
    list of parameter records. About 10 MB of object text. */
std::shared_ptr<State> generateDocument()
{
    auto& registry = qel::ClassRegistry::getInstance();
    // The fixed seed gives every run with one standard library the same document, so timings stay
    // comparable. Adding, removing or reordering the draws below changes all the values after that
    // point.
    std::mt19937_64 random (42);
    std::uniform_real_distribution<double> real (-1000.0, 1000.0);
    const char* classes[] = { "Layer", "Blur", "ColorCorrection", "Transform2d", "Gradient" };

    auto root = std::make_shared<State>();
    root->setClassExpression (registry.internClassName ("Compo"));
    root->setUid (1);
    auto layers = std::make_shared<State>();
    // 8400 layers with 8 parameter records each make 67,200 records, and these account for most of
    // the tree's nodes. The layer count is what sets the document's size.
    for (int i = 0; i < 8400; ++i)
    {
        auto layer = std::make_shared<State>();
        layer->setClassExpression (registry.internClassName (classes[i % 5]));
        // The shift clears the top bit, so the cast can't give a negative number. A uid of 0 would
        // count as no uid in toJson.
        layer->setUid (static_cast<std::int64_t> (random() >> 1));
        layer->setVersion (2);
        layer->addVariable ("name", make (State ("Layer number " + juce::String (i))));
        layer->addVariable ("enabled", make (State (i % 3 != 0)));
        // Rounding before the division leaves at most three decimals between -1 and 1: a draw of
        // 437.6 becomes 438, then 0.438. The records' "value" below keeps its full precision
        // instead, so both short and long reals are read and written.
        layer->addVariable ("opacity", make (State (std::round (real (random)) / 1000.0)));
        layer->addVariable ("index", make (State (std::int64_t (i))));
        auto parameters = std::make_shared<State>();
        for (int p = 0; p < 8; ++p)
        {
            auto record = std::make_shared<State>();
            record->addVariable ("key", make (State ("param" + juce::String (p))));
            record->addVariable ("value", make (State (real (random))));
            record->addVariable ("minimum", make (State (0.0)));
            record->addVariable ("maximum", make (State (1.0)));
            // Appended without a name, which makes "parameters" a list: toJson sees the empty
            // first name and writes an array.
            parameters->addUnnamedVariable (record);
        }
        layer->addVariable ("parameters", parameters);
        // The layer hangs from the list through a node of its own that holds nothing but the
        // owning pointer. Class, uid and version sit on the layer, so toJson writes no header for
        // the pointer node and passes straight through to the layer.
        auto pointer = std::make_shared<State>();
        pointer->setOwnedPointer (layer);
        layers->addUnnamedVariable (pointer);
    }
    root->addVariable ("layers", layers);
    return root;
}

// Writes one node and recurses into its children. A node with a class or a uid becomes an object
// whose "value" key holds the plain form, so the root gives
// {"class":...,"uid":1,"value":{"layers":[...]}}; other nodes are written bare. The version is not
// carried over.
void toJson (const State& s, rapidjson::Writer<rapidjson::StringBuffer>& w)
{
    const bool hasHeader = s.getClassExpression() != nullptr || s.getUid() != 0;
    if (hasHeader)
    {
        w.StartObject();
        if (s.getClassExpression() != nullptr)
        {
            w.Key ("class");
            // The string made by toString lives until the end of the statement, long enough for
            // the writer to copy its characters into the buffer.
            w.String (s.getClassExpression()->toString().toRawUTF8());
        }
        if (s.getUid() != 0)
        {
            w.Key ("uid");
            w.Int64 (s.getUid());
        }
        w.Key ("value");
    }
    switch (s.getType())
    {
        case State::Type::booleanType: w.Bool (s.getBoolean()); break;
        case State::Type::integerType: w.Int64 (s.getInteger()); break;
        case State::Type::realType: w.Double (s.getReal()); break;
        case State::Type::stringType: w.String (s.getString().toRawUTF8()); break;
        case State::Type::ownedPointerType: toJson (*s.getOwnedPointer(), w); break;
        case State::Type::variablesType:
        {
            // The first variable's name decides for the whole node, so the variables must be all
            // named or all unnamed. An empty node is written as an empty array.
            const bool named = s.getNumVariables() > 0 && s.getVariableName (0).isNotEmpty();
            if (named)
                w.StartObject();
            else
                w.StartArray();
            for (const auto& v : s.getVariables())
            {
                if (named)
                    w.Key (v.name.toRawUTF8());
                toJson (*v.value, w);
            }
            if (named)
                w.EndObject();
            else
                w.EndArray();
            break;
        }
        default: w.Null(); break;
    }
    if (hasHeader)
        w.EndObject();
}

struct Documents
{
    std::shared_ptr<State> state = generateDocument();
    // Members are initialised in the order they are declared, so state has to stay above text,
    // which is made from it.
    juce::String text = qel::toText (*state);
    juce::MemoryBlock binary;
    std::string json;

    Documents()
    {
        juce::MemoryOutputStream out (binary, false);
        qel::writeBinary (*state, out);
        // Trims the block to the bytes written, as the stream allocates ahead. The block's size
        // later serves as the input length, the throughput figure and the size reserved by
        // BinaryWrite.
        out.flush();
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer (buffer);
        toJson (*state, writer);
        json = buffer.GetString();
    }
};

const Documents& documents()
{
    // Built on the first call and shared by the benchmarks that use it. They call it before their
    // timing loop, so generating and converting the document is not measured.
    static const Documents d;
    return d;
}

// Reading and dropping a tree are separate calls, so that a profile can tell them apart
// (callgrind --toggle-collect on either).
[[gnu::noinline]] std::shared_ptr<State> readTextTree (const juce::String& text, qel::ExecutionContext& context)
{
    qel::StateTextReader reader (text, "bench", context);
    return reader.readValue (true);
}

[[gnu::noinline]] bool readBinaryTree (State& s, const juce::MemoryBlock& binary)
{
    // The stream reads the block in place without copying it, so the block must outlive the call.
    juce::MemoryInputStream in (binary, false);
    juce::String error;
    return qel::readBinary (s, in, error);
}

template <class Tree>
[[gnu::noinline]] void dropTree (Tree& tree)
{
    // Works for the shared pointer of a text read and the optional of a binary read, since both
    // have reset. The tree goes only if the pointer is its last owner, so callers must not keep a
    // copy.
    tree.reset();
}

void TextRead (benchmark::State& run)
{
    const auto& d = documents();
    qel::ToStringExecutionContext context;
    for (auto _ : run)
    {
        auto tree = readTextTree (d.text, context);
        benchmark::DoNotOptimize (tree);
        dropTree (tree);
    }
    // Throughput is relative to the size of the text form. The other forms divide by their own
    // sizes, so compare times, not bytes per second, between formats.
    run.SetBytesProcessed (static_cast<int64_t> (run.iterations()) * static_cast<int64_t> (d.text.getNumBytesAsUTF8()));
}

void TextWrite (benchmark::State& run)
{
    const auto& d = documents();
    const auto textBytes = d.text.getNumBytesAsUTF8();
    for (auto _ : run)
    {
        // The main stream gets room for the whole text up front, which keeps regrowing and copying
        // a 10 MB buffer out of the measured time.
        juce::MemoryOutputStream text (textBytes + 16), companion;
        qel::writeText (*d.state, text, companion);
        benchmark::DoNotOptimize (text.getData());
    }
    run.SetBytesProcessed (static_cast<int64_t> (run.iterations()) * static_cast<int64_t> (d.text.getNumBytesAsUTF8()));
}

void BinaryRead (benchmark::State& run)
{
    const auto& d = documents();
    for (auto _ : run)
    {
        // A new State in each iteration, held in an optional so that dropTree can destroy it
        // inside the loop, as TextRead does with its tree.
        std::optional<State> s (std::in_place);
        benchmark::DoNotOptimize (readBinaryTree (*s, d.binary));
        dropTree (s);
    }
    run.SetBytesProcessed (static_cast<int64_t> (run.iterations()) * static_cast<int64_t> (d.binary.getSize()));
}

/** Dropping a read tree alone: the part of a read iteration that releases the previous tree. */
void TreeTeardown (benchmark::State& run)
{
    const auto& d = documents();
    qel::ToStringExecutionContext context;
    for (auto _ : run)
    {
        // Only the drop is timed. Each iteration still performs a full untimed read, so the
        // benchmark runs far longer than its reported time suggests.
        run.PauseTiming();
        auto tree = readTextTree (d.text, context);
        run.ResumeTiming();
        dropTree (tree);
    }
}

void BinaryWrite (benchmark::State& run)
{
    const auto& d = documents();
    for (auto _ : run)
    {
        juce::MemoryOutputStream out (d.binary.getSize() + 16);
        benchmark::DoNotOptimize (qel::writeBinary (*d.state, out));
    }
    run.SetBytesProcessed (static_cast<int64_t> (run.iterations()) * static_cast<int64_t> (d.binary.getSize()));
}

/** A flat list of ones, {1,1,...}, of about 10 MB. */
const juce::String& flatList()
{
    static const juce::String text = [] {
        std::string s ("{");
        s.reserve (10 * 1024 * 1024 + 2);
        // Each turn adds two characters to a length that starts at 1, so the loop ends at
        // 10,485,761 characters holding 5,242,880 ones, within the reserved size. The last comma
        // then becomes the closing brace: "{1,1," turns into "{1,1}".
        while (s.size() < 10 * 1024 * 1024)
            s += "1,";
        s.back() = '}';
        return juce::String (s);
    }();
    return text;
}

/** A field of /proc/self/status in kB. */
std::int64_t readStatusKilobytes (const char* field)
{
    std::ifstream status ("/proc/self/status");
    std::string line;
    // The rfind from position 0 is a prefix test, so field must include the colon. The conversion
    // skips the blanks and stops at the unit: "VmRSS:   20480 kB" gives 20480. A field that is not
    // found gives 0.
    while (std::getline (status, line))
        if (line.rfind (field, 0) == 0)
            return std::atoll (line.c_str() + std::strlen (field));
    return 0;
}

/** Bytes allocated from the heap, large blocks (mapped on their own) included. */
double heapInUse()
{
    const auto info = mallinfo2();
    // Converted to double before adding, so that a caller can subtract two readings and get a
    // negative result instead of an unsigned wrap.
    return static_cast<double> (info.uordblks) + static_cast<double> (info.hblkhd);
}

void FlatListRead (benchmark::State& run)
{
    const auto& text = flatList();
    const auto inputBytes = static_cast<double> (text.getNumBytesAsUTF8());
    qel::ToStringExecutionContext context;
    double treeBytes = 0.0, peakBytes = 0.0;
    for (auto _ : run)
    {
        run.PauseTiming();
        // The previous tree's freed pages stay resident in the heap, and the next read reuses them
        // without raising the resident size: hand them back first. The peak resident size is
        // measured from here: clearing the references resets it.
        malloc_trim (0);
        // The temporary stream is flushed and closed at the end of the statement, so the reset has
        // been sent before the resident size is read on the next line.
        std::ofstream ("/proc/self/clear_refs") << "5";
        const auto residentBefore = readStatusKilobytes ("VmRSS:");
        const auto heapBefore = heapInUse();
        run.ResumeTiming();

        qel::StateTextReader reader (text, "flat", context);
        auto state = reader.readValue (true);

        run.PauseTiming();
        // Taken while the reader is still alive, so memory it holds counts with the tree. Both
        // figures are overwritten in each iteration, and the counters report the last one.
        treeBytes = heapInUse() - heapBefore;
        peakBytes = static_cast<double> (readStatusKilobytes ("VmHWM:") - residentBefore) * 1024.0;
        benchmark::DoNotOptimize (state);
        // Timing resumes before the scope ends, so destroying the tree and the reader is part of
        // the measured time.
        run.ResumeTiming();
    }
    // The tree is resident when the peak is read, so a peak below it is a failed measurement.
    if (peakBytes < treeBytes / 2)
        run.SkipWithError ("the peak resident size did not see the tree: no peak measurement");
    // An element takes two input bytes ("1,"), so its cost in the tree is twice this counter: a
    // value of 32 would mean 64 bytes per element.
    run.counters["treeBytesPerInputByte"] = treeBytes / inputBytes;
    run.counters["peakBytesPerInputByte"] = peakBytes / inputBytes;
    run.SetBytesProcessed (static_cast<int64_t> (run.iterations()) * static_cast<int64_t> (inputBytes));
}

void RapidJsonParse (benchmark::State& run)
{
    const auto& d = documents();
    for (auto _ : run)
    {
        // Constructed inside the loop so that its release is timed too, as in the State reads.
        // RapidJSON takes its nodes from a pool and frees them by the chunk, not one by one.
        rapidjson::Document doc;
        doc.Parse (d.json.c_str(), d.json.size());
        benchmark::DoNotOptimize (doc.HasParseError());
    }
    run.SetBytesProcessed (static_cast<int64_t> (run.iterations()) * static_cast<int64_t> (d.json.size()));
}

/** One write of the JSON document, a call of its own for profiles (callgrind --toggle-collect). */
[[gnu::noinline]] void writeJson (const rapidjson::Document& doc, rapidjson::StringBuffer& buffer)
{
    rapidjson::Writer<rapidjson::StringBuffer> writer (buffer);
    doc.Accept (writer);
}

void RapidJsonWrite (benchmark::State& run)
{
    const auto& d = documents();
    rapidjson::Document doc;
    // Parsed once, ahead of the loop, so that only writing is measured.
    doc.Parse (d.json.c_str(), d.json.size());
    for (auto _ : run)
    {
        // Starts small in each iteration, so the buffer's growth is part of the time, unlike in
        // TextWrite and BinaryWrite, which reserve their output size.
        rapidjson::StringBuffer buffer;
        writeJson (doc, buffer);
        benchmark::DoNotOptimize (buffer.GetString());
    }
    run.SetBytesProcessed (static_cast<int64_t> (run.iterations()) * static_cast<int64_t> (d.json.size()));
}
} // namespace

// The function names are what --benchmark_filter matches: "Text" selects TextRead and TextWrite.
// The unit affects only how times are printed.
BENCHMARK (TextRead)->Unit (benchmark::kMillisecond);
BENCHMARK (TextWrite)->Unit (benchmark::kMillisecond);
BENCHMARK (BinaryRead)->Unit (benchmark::kMillisecond);
BENCHMARK (BinaryWrite)->Unit (benchmark::kMillisecond);
BENCHMARK (TreeTeardown)->Unit (benchmark::kMillisecond);
BENCHMARK (FlatListRead)->Unit (benchmark::kMillisecond);
BENCHMARK (RapidJsonParse)->Unit (benchmark::kMillisecond);
BENCHMARK (RapidJsonWrite)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
