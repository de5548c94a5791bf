// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A child process opens a composition document and saves it in a loop, alternating between two
// versions that differ in their title and in every byte of a large buffer kept in the ".bin"
// companion. It is killed with SIGKILL at a random moment; the document must then open and equal
// one of the two versions, and no temporary may stay beside it once it has been opened.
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
/** A composition that keeps its bytes in a buffer entry. */
class KillCompo : public documentTestSupport::TestCompo
{
    QEL_OBJECT (KillCompo, documentTestSupport::TestCompo)
public:
    KillCompo() = default;
    void save (qel::ObjectExporter& exporter) const override
    {
        TestCompo::save (exporter);
        exporter.exportBufferVariable ("pixels", bytes.getSize(), bytes.getData(), false);
    }
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& variableName) override
    {
        bool changed = false;
        if (variableName == "pixels")
            return importer.readBuffer (bytes, changed);
        return TestCompo::loadVariable (importer, variableName);
    }
    qel::BufferData bytes;
};

class KillClasses : public qel::Library
{
public:
    KillClasses() { qel::declareClass<KillCompo> (*this, "KillCompo", "DocumentTestCompo"); }
    juce::String getName() const override { return "DocumentSaveKillClasses"; }
};

/** Version 0 or 1 (the child writes them in turn): its title, and bytes that all derive from the version and their position. */
juce::String titleOf (int version) { return version == 0 ? "First version" : "Second version"; }

size_t sizeOf (int version, int megabytes) { return static_cast<size_t> (megabytes) * 1024 * 1024 + static_cast<size_t> (version) * 4096; }

void fill (juce::MemoryBlock& block, int version, int megabytes)
{
    block.setSize (sizeOf (version, megabytes));
    auto* bytes = static_cast<juce::uint8*> (block.getData());
    for (size_t i = 0; i < block.getSize(); ++i)
        bytes[i] = static_cast<juce::uint8> ((i >> 12) * 7 + static_cast<size_t> (version) * 101);
}

/** Gives the document's content the version. */
void setVersion (vimor::Document& document, int version, const juce::MemoryBlock& block)
{
    auto* compo = dynamic_cast<KillCompo*> (document.content.get());
    compo->title.setValue (titleOf (version), false);
    compo->bytes.set (block.getSize(), block.getData(), true);
}

/** The version that the opened content equals, or -1. */
int versionOf (vimor::Document& document, const juce::MemoryBlock (&versions)[2])
{
    auto* compo = dynamic_cast<KillCompo*> (document.content.get());
    if (compo == nullptr)
        return -1;
    for (int version = 0; version < 2; ++version)
        if (compo->title.getValue() == titleOf (version) && compo->bytes.getSize() == versions[version].getSize() && std::memcmp (compo->bytes.getData(), versions[version].getData(), versions[version].getSize()) == 0)
            return version;
    return -1;
}

/** Saves in a loop, version 1 first: reports "open" once opened, then each save's milliseconds
    on stdout when timing, else runs until it is killed. */
int runChild (const juce::File& file, int megabytes, bool timing)
{
    qel::getExecutionContext()->removeAllViews();
    auto* compoClass = qel::findClassByName ("KillCompo");
    vimor::Document document (file, compoClass);
    if (! document.open ({}))
        return 1;
    juce::MemoryBlock versions[2];
    fill (versions[0], 0, megabytes);
    fill (versions[1], 1, megabytes);
    std::printf ("open\n");
    std::fflush (stdout);
    qel::ExecutionContext context;
    for (int save = 0; ! timing || save < 4; ++save)
    {
        const int version = (save + 1) % 2;
        setVersion (document, version, versions[version]);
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

    juce::MemoryBlock versions[2];
    fill (versions[0], 0, megabytes);
    fill (versions[1], 1, megabytes);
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
        setVersion (document, 0, versions[0]);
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
        const int version = opened ? versionOf (document, versions) : -1;
        if (version < 0)
        {
            ++failures;
            std::printf ("kill %d after %.0f ms: the document %s: %s\n", kill, wait, opened ? "equals neither version" : "did not open", messages.toRawUTF8());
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
    std::printf ("  documents that did not open or equal neither version: %d\n", failures);
    std::printf ("  temporaries beside the file after a kill: at most %d; after opening: %d\n", mostTemporaries, temporariesAfterOpen);

    folder.deleteRecursively();
    return failures == 0 && temporariesAfterOpen == 0 ? 0 : 1;
}
