// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A child process opens a composition document and saves it in a loop, alternating between two
// versions that differ in every layer: the title in the main file and each of four buffers kept in
// the ".bin" companion. Each child first writes the version that is not on disk, so that every
// save changes every layer. It is killed with SIGKILL at a random moment; the document must then
// open and equal exactly one of the two versions in all its layers (a document mixing layers of
// both is a failure), no temporary may stay beside it once it has been opened, and across the
// kills both versions must be found (from 20 kills on).
//
//   DocumentSaveKillHarness [kills] [megabytes of buffer]     (defaults: 50 kills, 32 MB)
#include "Libraries/VimorSDK/File/DocumentTestSupport.h"

#include "Libraries/Framework/State/BufferData.h"
#include "Libraries/Framework/State/StateFile.h"

#include <chrono>
#include <cstring>
#include <cstdio>
#include <random>
#include <thread>

namespace
{
/** The buffers of a composition, each in an entry of its own in the companion. */
constexpr int numLayers = 4;

/** A composition that keeps its bytes in buffer entries, one a layer. */
class KillCompo : public documentTestSupport::TestCompo
{
    QEL_OBJECT (KillCompo, documentTestSupport::TestCompo)
public:
    KillCompo() = default;
    void save (qel::ObjectExporter& exporter) const override
    {
        TestCompo::save (exporter);
        for (int layer = 0; layer < numLayers; ++layer)
            exporter.exportBufferVariable ("layer" + juce::String (layer), layers[layer].getSize(), layers[layer].getData(), false);
    }
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& variableName) override
    {
        bool changed = false;
        for (int layer = 0; layer < numLayers; ++layer)
            if (variableName == "layer" + juce::String (layer))
                return importer.readBuffer (layers[layer], changed);
        return TestCompo::loadVariable (importer, variableName);
    }
    qel::BufferData layers[numLayers];
};

class KillClasses : public qel::Library
{
public:
    KillClasses() { qel::declareClass<KillCompo> (*this, "KillCompo", "DocumentTestCompo"); }
    juce::String getName() const override { return "DocumentSaveKillClasses"; }
};

/** Version 0 or 1: its title, and layers whose sizes and bytes all derive from the version, the
    layer and the position, so that no layer of one version equals that layer of the other. */
juce::String titleOf (int version) { return version == 0 ? "First version" : "Second version"; }

/** The bytes of both versions, a layer each. */
struct Versions
{
    juce::MemoryBlock layers[2][numLayers];
};

void fill (Versions& versions, int megabytes)
{
    const auto layerBytes = static_cast<size_t> (megabytes) * 1024 * 1024 / numLayers;
    for (int version = 0; version < 2; ++version)
        for (int layer = 0; layer < numLayers; ++layer)
        {
            auto& block = versions.layers[version][layer];
            block.setSize (layerBytes + static_cast<size_t> (version) * 4096 + static_cast<size_t> (layer) * 512);
            auto* bytes = static_cast<juce::uint8*> (block.getData());
            for (size_t i = 0; i < block.getSize(); ++i)
                bytes[i] = static_cast<juce::uint8> ((i >> 12) * 7 + static_cast<size_t> (version) * 101 + static_cast<size_t> (layer) * 29);
        }
}

/** Gives the document's content the version in every layer. */
void setVersion (vimor::Document& document, int version, const Versions& versions)
{
    auto* compo = dynamic_cast<KillCompo*> (document.content.get());
    compo->title.setValue (titleOf (version), false);
    for (int layer = 0; layer < numLayers; ++layer)
        compo->layers[layer].set (versions.layers[version][layer].getSize(), versions.layers[version][layer].getData(), true);
}

bool layerEquals (const qel::BufferData& buffer, const juce::MemoryBlock& expected)
{
    return buffer.getSize() == expected.getSize() && std::memcmp (buffer.getData(), expected.getData(), expected.getSize()) == 0;
}

/** The version that the opened content equals in every layer, or -1; what each layer equals goes
    to description ("title 1, layers 1 1 0 -"). */
int versionOf (vimor::Document& document, const Versions& versions, juce::String& description)
{
    auto* compo = dynamic_cast<KillCompo*> (document.content.get());
    description = "no composition";
    if (compo == nullptr)
        return -1;
    const auto which = [] (bool first, bool second) { return first ? "0" : second ? "1"
                                                                                  : "-"; };
    juce::String found = which (compo->title.getValue() == titleOf (0), compo->title.getValue() == titleOf (1));
    description = "title " + found + ", layers";
    juce::StringArray all { found };
    for (int layer = 0; layer < numLayers; ++layer)
    {
        const juce::String layerFound = which (layerEquals (compo->layers[layer], versions.layers[0][layer]), layerEquals (compo->layers[layer], versions.layers[1][layer]));
        description << " " << layerFound;
        all.add (layerFound);
    }
    all.removeDuplicates (false);
    return all.size() == 1 && all[0] != "-" ? all[0].getIntValue() : -1;
}

/** Saves in a loop, starting with the version that is not on disk: reports "open" once opened,
    then each save's milliseconds on stdout when timing, else runs until it is killed. */
int runChild (const juce::File& file, int megabytes, bool timing)
{
    qel::getExecutionContext()->removeAllViews();
    auto* compoClass = qel::findClassByName ("KillCompo");
    vimor::Document document (file, compoClass);
    if (! document.open ({}))
        return 1;
    Versions versions;
    fill (versions, megabytes);
    juce::String description;
    const int onDisk = versionOf (document, versions, description);
    std::printf ("open\n");
    std::fflush (stdout);
    qel::ExecutionContext context;
    const int first = onDisk == 1 ? 0 : 1;
    for (int save = 0; ! timing || save < 4; ++save)
    {
        const int version = (first + save) % 2;
        setVersion (document, version, versions);
        const auto start = std::chrono::steady_clock::now();
        if (! document.save (context, document.getContentFile()))
            return 2;
        if (timing)
        {
            std::printf ("%.1f\n", std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count());
            std::fflush (stdout);
        }
    }
    return 0;
}

/** Reads the child's output up to its line "open", byte by byte: a longer read would wait for
    output that the saving child never writes. */
bool waitForOpen (juce::ChildProcess& child)
{
    juce::String line;
    char c = 0;
    while (child.readProcessOutput (&c, 1) == 1)
    {
        if (c != '\n')
            line += juce::String::charToString (c);
        else if (line == "open")
            return true;
        else
            line.clear();
    }
    return false;
}

/** Keeps what the thread's context reports. */
class MessageView : public qel::ExecutionContextView
{
public:
    explicit MessageView (juce::String& target) : messages (target) {}
    void warning (const juce::String& text) override { messages << "Warning: " << text << "\n"; }
    void error (const juce::String& text) override { messages << "Error: " << text << "\n"; }
    void information (const juce::String& text) override { messages << text << "\n"; }
    juce::String& messages;
};

int countTemporaries (const juce::File& folder)
{
    return folder.findChildFiles (juce::File::findFiles, false, "temp_*").size();
}
} // namespace

int main (int argc, char* argv[])
{
    documentTestSupport::ensureDocumentClasses();
    qel::getTopLevelLibrary().addChildLibrary (new KillClasses());

    if (argc == 5 && juce::String (argv[1]) == "--child")
        return runChild (juce::File (argv[2]), atoi (argv[3]), atoi (argv[4]) != 0);

    const int kills = argc > 1 ? juce::jmax (1, atoi (argv[1])) : 50;
    const int megabytes = argc > 2 ? juce::jmax (1, atoi (argv[2])) : 32;
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vimor-document-kill", "");
    folder.createDirectory();
    const auto file = folder.getChildFile ("big.compo");
    juce::String messages;
    qel::getExecutionContext()->removeAllViews();
    qel::getExecutionContext()->addView (new MessageView (messages));

    Versions versions;
    fill (versions, megabytes);
    {
        // The old version, written by a document of this process.
        file.replaceWithText ("{\n  content = => 'KillCompo {title = \"\"}\n}\n");
        vimor::Document document (file, qel::findClassByName ("KillCompo"));
        qel::ExecutionContext context;
        if (! document.open ({}))
        {
            std::fprintf (stderr, "the first document did not open\n");
            return 1;
        }
        setVersion (document, 0, versions);
        if (! document.save (context, file))
        {
            std::fprintf (stderr, "the first save failed\n");
            return 1;
        }
    }

    auto startChild = [&] (juce::ChildProcess& child, bool timing) {
        return child.start (juce::StringArray { self.getFullPathName(), "--child", file.getFullPathName(), juce::String (megabytes), timing ? "1" : "0" }, juce::ChildProcess::wantStdOut);
    };

    // The length of one save sets the range of the random moments.
    std::printf ("Measuring one save...\n");
    std::fflush (stdout);
    double saveMilliseconds = 0.0;
    {
        juce::ChildProcess child;
        startChild (child, true);
        const auto lines = juce::StringArray::fromLines (child.readAllProcessOutput());
        child.waitForProcessToFinish (60000);
        for (int i = 2; i < lines.size(); ++i) // the first save warms the caches
            if (lines[i].containsOnly ("0123456789."))
                saveMilliseconds = juce::jmax (saveMilliseconds, lines[i].getDoubleValue());
        if (child.getExitCode() != 0 || saveMilliseconds <= 0.0)
        {
            std::fprintf (stderr, "the timing child failed: %s\n", lines.joinIntoString (" | ").toRawUTF8());
            return 1;
        }
    }

    std::mt19937 random (20261214);
    std::uniform_real_distribution<double> moment (0.0, 3.0 * saveMilliseconds);
    int versionsFound[2] = { 0, 0 }, failures = 0, mostTemporaries = 0, temporariesAfterOpen = 0, completed = 0, restored = 0, unfinished = 0;
    double latest = 0.0;
    std::printf ("One save takes %.0f ms\n", saveMilliseconds);
    std::fflush (stdout);
    for (int kill = 0; kill < kills; ++kill)
    {
        juce::ChildProcess child;
        if (! startChild (child, false) || ! waitForOpen (child))
        {
            std::fprintf (stderr, "a child did not start or open the document\n");
            return 1;
        }
        const double wait = moment (random);
        latest = juce::jmax (latest, wait);
        std::this_thread::sleep_for (std::chrono::duration<double, std::milli> (wait));
        child.kill();
        child.waitForProcessToFinish (60000);

        const int temporaries = countTemporaries (folder);
        mostTemporaries = juce::jmax (mostTemporaries, temporaries);
        unfinished += temporaries > 0 ? 1 : 0;
        messages.clear();
        vimor::Document document (file, qel::findClassByName ("KillCompo"));
        const bool opened = document.open ({});
        juce::String layers;
        const int version = opened ? versionOf (document, versions, layers) : -1;
        if (version < 0)
        {
            ++failures;
            std::printf ("kill %d after %.0f ms: the document %s (%s): %s\n", kill, wait, opened ? "is not exactly one version" : "did not open",
                         layers.toRawUTF8(), messages.toRawUTF8());
        }
        else
        {
            ++versionsFound[version];
            if (messages.contains ("the save was completed"))
                ++completed;
            else if (messages.contains ("the previous companion was restored"))
                ++restored;
        }
        temporariesAfterOpen += countTemporaries (folder);
    }

    std::printf ("Document save kill harness: %d kills at random moments up to %.0f ms after the child opened the document\n", kills, latest);
    std::printf ("  document of %d MB in its companion, one save takes %.0f ms\n", megabytes, saveMilliseconds);
    std::printf ("  kills that interrupted a save (temporaries left beside the file): %d\n", unfinished);
    std::printf ("  opened as the first version %d times, as the second version %d times (the opening completed the save %d times, restored the previous companion %d times)\n", versionsFound[0], versionsFound[1], completed, restored);
    std::printf ("  documents that did not open or were not exactly one version in every layer: %d\n", failures);
    std::printf ("  temporaries beside the file after a kill: at most %d; after opening: %d\n", mostTemporaries, temporariesAfterOpen);

    // Each child writes the other version first: a harness that finds one version only could not
    // tell a mixed document from a whole one.
    const bool bothVersions = kills < 20 || (versionsFound[0] > 0 && versionsFound[1] > 0);
    if (! bothVersions)
        std::printf ("  only one version was ever found\n");
    folder.deleteRecursively();
    return failures == 0 && temporariesAfterOpen == 0 && bothVersions ? 0 : 1;
}
