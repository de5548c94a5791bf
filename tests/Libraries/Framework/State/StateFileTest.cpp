// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/Implementation/StateFileSaveSteps.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateFile.h"
#include "Platform/FileLock.h"

#include <gtest/gtest.h>

namespace stateFileTest
{
using qel::State;
using qel::detail::SaveStep;

// addVariable is given shared pointers, so this moves a plain State into one for a nested value.
std::shared_ptr<State> make (State s) { return std::make_shared<State> (std::move (s)); }

// Fixture that gives each test its own empty folder. The context appends its messages to errors,
// so a test clears errors before it compares the exact text of the next message.
class StateFileTest : public ::testing::Test
{
protected:
    // Supplies only an unused path: SetUp makes a directory there, and TearDown deletes it with
    // its contents, because tests also create subfolders.
    juce::TemporaryFile folderName;
    juce::File folder;
    juce::String errors;
    // Holds the address of errors and must therefore be declared after it: members are built in
    // this order and destroyed in reverse.
    qel::ToStringExecutionContext context { &errors };

    void SetUp() override
    {
        folder = folderName.getFile();
        ASSERT_TRUE (folder.createDirectory());
    }

    void TearDown() override { folder.deleteRecursively(); }

    // Builds a document with a class, identifier and version, a title and two unnamed buffers. The
    // bytes count up from 'a' in each buffer, so withBuffers (3, 5) holds "abc" and "abcde", and a
    // buffer read from a wrong offset compares unequal.
    static State withBuffers (int first, int second)
    {
        State doc;
        doc.setClassExpression (qel::ClassRegistry::getInstance().internClassName ("Compo"));
        doc.setUid (0x1f);
        doc.setVersion (3);
        doc.addVariable ("title", make (State ("demo")));
        for (int size : { first, second })
        {
            auto b = std::make_shared<State>();
            juce::MemoryBlock bytes (static_cast<size_t> (size));
            for (int i = 0; i < size; ++i)
                bytes[i] = static_cast<char> ('a' + i);
            b->setBuffer (static_cast<std::uint64_t> (size), bytes.getData(), true);
            doc.addUnnamedVariable (b);
        }
        return doc;
    }

    // Counts directories too but does not look inside them, so a test that makes a subfolder must
    // allow for it.
    int countFiles() const { return folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories); }

    juce::StringArray fileNames() const
    {
        juce::StringArray names;
        for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
            names.add (f.getFileName());
        // The order of a directory listing depends on the file system; sorting lets tests compare
        // the joined names as one string.
        names.sort (false);
        return names;
    }
};

// The document with buffers sits inside the variable "a", so the test also covers buffers that are
// not direct children of the saved State.
TEST_F (StateFileTest, BuffersGoToTheCompanionAndReloadEqual)
{
    const auto file = folder.getChildFile ("demo.compo");
    State doc;
    doc.addVariable ("a", std::make_shared<State> (withBuffers (3, 5)));
    ASSERT_TRUE (qel::saveToFile (doc, context, file)) << errors;

    // The buffer bytes, then the 24-byte record of the text they were written with.
    const auto companion = folder.getChildFile ("demo.compo.bin");
    juce::MemoryBlock bytes;
    ASSERT_TRUE (companion.loadFileAsData (bytes));
    // The buffers take 3 + 5 = 8 bytes. The record adds 8 bytes of magic, an 8-byte hash of the
    // text and an 8-byte count of the buffer bytes.
    ASSERT_EQ (bytes.getSize(), 8u + 24u);
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), 8), "abcabcde");
    // The text holds an offset and a size for each buffer: the first starts at 0 with 3 bytes, the
    // second at 3, where the first ends, with 5.
    EXPECT_TRUE (file.loadFileAsString().contains ("[0 3]"));
    EXPECT_TRUE (file.loadFileAsString().contains ("[3 5]"));
    EXPECT_EQ (countFiles(), 2); // no temporaries left

    auto back = qel::loadFromFile (context, file);
    ASSERT_NE (back, nullptr) << errors;
    EXPECT_EQ (*back, doc);
    // A text and companion that belong together load without even a warning.
    EXPECT_TRUE (errors.isEmpty()) << errors;
}

TEST_F (StateFileTest, SavingWithoutBuffersRemovesAStaleCompanion)
{
    const auto file = folder.getChildFile ("demo.compo");
    ASSERT_TRUE (qel::saveToFile (withBuffers (2, 2), context, file));
    ASSERT_TRUE (folder.getChildFile ("demo.compo.bin").existsAsFile());

    State plain (42);
    // The new text refers to no buffer, so the save has to delete the companion of the previous
    // one; otherwise two files would remain.
    ASSERT_TRUE (qel::saveToFile (plain, context, file)) << errors;
    EXPECT_FALSE (folder.getChildFile ("demo.compo.bin").exists());
    EXPECT_EQ (file.loadFileAsString(), "42\n");
    EXPECT_EQ (countFiles(), 1);
}

TEST_F (StateFileTest, MissingOrShortCompanionIsAnErrorNamingItAndTheBuffer)
{
    const auto file = folder.getChildFile ("demo.compo");
    const auto companion = folder.getChildFile ("demo.compo.bin");
    // Only the start and the end of each message are compared, which leaves the column between
    // them open.
    const auto start = "Error: Stream: " + file.getFullPathName() + "\nLine: 1\n";

    struct Case
    {
        const char* name;
        int companionBytes; // -1: no companion
        const char* message;
    };
    // With 5 bytes, [0 3] still fits, but [3 5] would end at 8, so the second buffer is the one
    // named. With 0 bytes the first already fails. An empty companion is reported differently from
    // a missing one.
    const Case cases[] = {
        { "missing", -1, " => Buffer [0 3] needs the companion file demo.compo.bin, which is missing\n" },
        { "short", 5, " => Buffer [3 5] lies outside the companion file demo.compo.bin (5 bytes)\n" },
        { "empty", 0, " => Buffer [0 3] lies outside the companion file demo.compo.bin (0 bytes)\n" },
    };
    for (const auto& c : cases)
    {
        // Each round changes or deletes the companion, so a whole pair is saved again before the
        // next.
        ASSERT_TRUE (qel::saveToFile (withBuffers (3, 5), context, file));
        // What an older writer or a damaged disk leaves: bytes without the pairing record.
        ASSERT_TRUE (companion.deleteFile());
        if (c.companionBytes >= 0)
        {
            ASSERT_TRUE (companion.replaceWithText (juce::String ("abcabcde").substring (0, c.companionBytes)));
        }

        errors.clear();
        EXPECT_EQ (qel::loadFromFile (context, file), nullptr) << c.name;
        EXPECT_TRUE (errors.startsWith (start)) << c.name << ": " << errors;
        EXPECT_TRUE (errors.endsWith (c.message)) << c.name << ": " << errors;
    }

    // A whole companion without a record (an older file) reads as it is.
    ASSERT_TRUE (companion.replaceWithText ("abcabcde"));
    errors.clear();
    auto back = qel::loadFromFile (context, file);
    ASSERT_NE (back, nullptr) << errors;
    // Without a record there is nothing to compare the text with, so the load succeeds and gives
    // no warning.
    EXPECT_EQ (*back, withBuffers (3, 5));
    EXPECT_EQ (errors, "");

    // Empty buffers need no companion.
    ASSERT_TRUE (companion.deleteFile());
    // Offset 7 lies in no file, but a buffer of size 0 takes no bytes, so its offset does not
    // matter.
    ASSERT_TRUE (file.replaceWithText ("{[0 0], [7 0]}\n"));
    EXPECT_NE (qel::loadFromFile (context, file), nullptr) << errors;
    EXPECT_EQ (errors, "");
}

TEST_F (StateFileTest, MalformedUtf8ReadsAsReplacementCharacters)
{
    // Text in another encoding, or hostile bytes, must not reach JUCE's strings as they are:
    // their functions trust the UTF-8 they hold and read or write past it otherwise.
    const auto file = folder.getChildFile ("odd.compo");
    // None of the three high bytes is valid here: c1 never occurs in UTF-8, 93 continues nothing,
    // and e9 opens a three-byte sequence that 'z' breaks off. Each becomes one replacement
    // character, and the 'z' is kept.
    const char bytes[] = "{path = \"~/\xc1\x93\xe9z\"}\n";
    // The size leaves out the terminating zero of the literal, which is not part of the file.
    ASSERT_TRUE (file.replaceWithData (bytes, sizeof (bytes) - 1));

    auto back = qel::loadFromFile (context, file);
    ASSERT_NE (back, nullptr) << errors;
    const auto path = back->findVariablePointer ("path")->getString();
    EXPECT_EQ (path, juce::String::fromUTF8 ("~/\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbdz"));
    // substring (2) drops "~/", so this checks that the repaired name passes through JUCE's path
    // handling unchanged.
    EXPECT_EQ (juce::File (path).getFileName(), path.substring (2));
}

TEST_F (StateFileTest, LoadErrors)
{
    EXPECT_EQ (qel::loadFromFile (context, folder), nullptr);
    EXPECT_EQ (errors, "Error: File " + folder.getFullPathName() + " is a directory\n");

    errors.clear();
    const auto missing = folder.getChildFile ("missing.compo");
    EXPECT_EQ (qel::loadFromFile (context, missing), nullptr);
    EXPECT_EQ (errors, "Error: File " + missing.getFullPathName() + " does not exist\n");

    // A folder in place of the companion is no companion.
    errors.clear();
    const auto file = folder.getChildFile ("odd.compo");
    ASSERT_TRUE (file.replaceWithText ("[0 2]"));
    ASSERT_TRUE (folder.getChildFile ("odd.compo.bin").createDirectory());
    EXPECT_EQ (qel::loadFromFile (context, file), nullptr);
    EXPECT_TRUE (errors.endsWith (" => Buffer [0 2] needs the companion file odd.compo.bin, which is missing\n")) << errors;

    errors.clear();
    const auto broken = folder.getChildFile ("broken.compo");
    ASSERT_TRUE (broken.replaceWithText ("{a = }"));
    EXPECT_EQ (qel::loadFromFile (context, broken), nullptr);
    // In "{a = }" the closing brace is the sixth character, and the error points to it because a
    // value is expected there.
    EXPECT_TRUE (errors.startsWith ("Error: Stream: " + broken.getFullPathName() + "\nLine: 1\nColumn: 6\n")) << errors;
}

TEST_F (StateFileTest, SaveErrorsKeepThePreviousDocument)
{
    EXPECT_FALSE (qel::saveToFile (State (1), context, folder));
    EXPECT_EQ (errors, "Error: " + folder.getFileName() + " is a directory.\n");

    errors.clear();
    // The parent folders do not exist and the save does not create them, so it fails when it opens
    // its output.
    const auto nowhere = folder.getChildFile ("no/such/folder/demo.compo");
    EXPECT_FALSE (qel::saveToFile (State (1), context, nowhere));
    EXPECT_EQ (errors, "Error: Could not create  output stream for file demo.compo\n");

    // The text cannot replace a directory of its name: the old companion stays as it was.
    errors.clear();
    const auto blocked = folder.getChildFile ("blocked.compo");
    ASSERT_TRUE (blocked.createDirectory());
    // The file inside shows afterwards that the directory was neither emptied nor replaced.
    ASSERT_TRUE (blocked.getChildFile ("keep").replaceWithText ("x"));
    EXPECT_FALSE (qel::saveToFile (State (1), context, blocked));
    EXPECT_TRUE (blocked.getChildFile ("keep").existsAsFile());
}

TEST_F (StateFileTest, ReplacingAnExistingDocumentLeavesNoTemporaries)
{
    const auto file = folder.getChildFile ("doc.state");
    // Each round changes the size of the first buffer, so the second one's offset moves, and an
    // old companion left in place would not fit the new text. The last round saves withBuffers (5,
    // 2).
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE (qel::saveToFile (withBuffers (i + 1, 2), context, file)) << errors;
    EXPECT_EQ (countFiles(), 2);
    auto back = qel::loadFromFile (context, file);
    ASSERT_NE (back, nullptr);
    EXPECT_EQ (*back, withBuffers (5, 2));
}

//==============================================================================
/** Saves stopped after each step the way a killed process leaves them. */
class StateFileInterruptionTest : public StateFileTest
{
protected:
    // Static because the hook lambda captures nothing and can reach the wanted step only through a
    // static member.
    static inline SaveStep stopAfter = SaveStep::finished;

    void TearDown() override
    {
        // A hook left installed would also stop the saves of later tests.
        qel::detail::setSaveStepHook (nullptr);
        StateFileTest::TearDown();
    }

    /** Saves state, abandoning the save after step. */
    bool saveStoppingAfter (SaveStep step, const State& state, const juce::File& file, const juce::File& temporaryFolder = {})
    {
        // The step is set before the hook is installed, since the hook reads it at each step.
        // Returning true there abandons the save, which then returns false, even after
        // SaveStep::finished. If the save never reaches the step, it runs to its end and returns
        // true.
        stopAfter = step;
        qel::detail::setSaveStepHook ([] (SaveStep reached) { return reached == stopAfter; });
        const bool saved = qel::saveToFile (state, context, file, temporaryFolder);
        qel::detail::setSaveStepHook (nullptr);
        return saved;
    }

    // The generation is both a number in the text and the value of every buffer byte. The buffer
    // sizes are the same in all generations, so the text of one with the companion of another
    // still has valid ranges; only the contents show the mixture.
    static State document (int generation, bool buffers)
    {
        State doc;
        doc.addVariable ("generation", std::make_shared<State> (generation));
        if (buffers)
            for (int size : { 3000, 5000 })
            {
                juce::MemoryBlock bytes (static_cast<size_t> (size));
                bytes.fillWith (static_cast<juce::uint8> (generation));
                auto b = std::make_shared<State>();
                b->setBuffer (static_cast<std::uint64_t> (size), bytes.getData(), true);
                doc.addUnnamedVariable (b);
            }
        return doc;
    }
};

// Runs every step for three changes of document. After each abandoned save, a load must return
// exactly the old or the new document, with a message only where it had to repair the pair.
TEST_F (StateFileInterruptionTest, AKillAtAnyStepLeavesTheOldOrTheNewDocumentWhole)
{
    const auto file = folder.getChildFile ("demo.compo");
    const auto completed = "Warning: File demo.compo did not match its companion after an interrupted save: the save was completed\n";

    struct Case
    {
        bool oldBuffers, newBuffers;
    };
    for (const Case c : { Case { true, true }, Case { false, true }, Case { true, false } })
    {
        for (auto step : { SaveStep::temporariesCreated, SaveStep::temporariesWritten, SaveStep::companionSetAside, SaveStep::companionReplaced, SaveStep::textReplaced, SaveStep::finished })
        {
            const auto label = juce::String (c.oldBuffers ? "buffers" : "none") + " -> " + (c.newBuffers ? "buffers" : "none") + " after step " + juce::String ((int) step);
            const auto before = document (1, c.oldBuffers), after = document (2, c.newBuffers);
            ASSERT_TRUE (qel::saveToFile (before, context, file)) << errors;
            // Only a save with buffers replaces the companion, and only an existing one is set aside.
            const bool reached = step == SaveStep::companionSetAside ? c.oldBuffers && c.newBuffers
                                                                     : step != SaveStep::companionReplaced || c.newBuffers;
            errors.clear();
            // From "none" to "buffers" there is no old companion to set aside, so stopping after
            // companionSetAside never happens: the save succeeds, reports nothing, and the new
            // document is expected.
            EXPECT_EQ (saveStoppingAfter (step, after, file), ! reached) << label;
            EXPECT_EQ (errors, reached ? "Error: The save of demo.compo was abandoned\n" : "") << label;

            errors.clear();
            auto back = qel::loadFromFile (context, file);
            ASSERT_NE (back, nullptr) << label << errors;
            // The new companion without the new text is a mismatch the load repairs.
            const bool mismatch = reached && step == SaveStep::companionReplaced;
            // The comparison relies on the order of the SaveStep values: from textReplaced on, the
            // new text is in place. A mismatch also counts as new, because the load completes the
            // save.
            const bool isNew = ! reached || step >= SaveStep::textReplaced || mismatch;
            EXPECT_EQ (*back, isNew ? after : before) << label;
            EXPECT_EQ (errors, mismatch ? completed : "") << label;
            // A text without buffers that replaced one with buffers leaves the old companion
            // until its deletion, which the next save repeats.
            const bool staleCompanion = reached && step == SaveStep::textReplaced && c.oldBuffers && ! c.newBuffers;
            // The conditional applies to the whole "or" expression: two files if the loaded
            // document has buffers or the old companion is still there, otherwise one. Any
            // temporary that survived the load would raise the count.
            EXPECT_EQ (countFiles(), (isNew ? c.newBuffers : c.oldBuffers) || staleCompanion ? 2 : 1) << label << ": " << fileNames().joinIntoString (" ");
            // Starts the next step from an empty folder, so that no companion from this one
            // changes what the next save finds.
            folder.deleteRecursively();
            folder.createDirectory();
        }
    }
}

TEST_F (StateFileInterruptionTest, WithoutTheNewTextTheOldCompanionIsRestored)
{
    // Temporaries in another folder: only the old companion, set aside beside the file, remains.
    const auto file = folder.getChildFile ("demo.compo");
    const auto elsewhere = folder.getChildFile ("temporaries");
    ASSERT_TRUE (elsewhere.createDirectory());
    ASSERT_TRUE (qel::saveToFile (document (1, true), context, file));
    EXPECT_FALSE (saveStoppingAfter (SaveStep::companionReplaced, document (2, true), file, elsewhere));

    errors.clear();
    // The load is given only the file, not the folder of the temporaries, so it cannot complete
    // the save with the new text and goes back to the old companion.
    auto back = qel::loadFromFile (context, file);
    ASSERT_NE (back, nullptr) << errors;
    EXPECT_EQ (*back, document (1, true));
    EXPECT_EQ (errors, "Warning: File demo.compo did not match its companion after an interrupted save: the previous companion was restored\n");
    // The companion that was set aside is no longer listed under a name of its own.
    EXPECT_EQ (fileNames().joinIntoString (" "), "demo.compo demo.compo.bin temporaries");

    // The next save of the target removes its stale temporaries in the other folder as well.
    errors.clear();
    ASSERT_TRUE (qel::saveToFile (document (3, true), context, file, elsewhere)) << errors;
    EXPECT_EQ (elsewhere.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST_F (StateFileInterruptionTest, AnInterruptedSaveIsRepairedByTheNextSave)
{
    // The next save settles the pair before it removes the temporaries that could repair it.
    const auto file = folder.getChildFile ("demo.compo");
    ASSERT_TRUE (qel::saveToFile (document (1, true), context, file));
    EXPECT_FALSE (saveStoppingAfter (SaveStep::companionReplaced, document (2, true), file));
    // This save stops before it replaces anything, yet by then it has already completed the second
    // one. The load therefore returns generation 2, neither the old 1 nor the unfinished 3.
    EXPECT_FALSE (saveStoppingAfter (SaveStep::temporariesWritten, document (3, true), file));

    errors.clear();
    auto back = qel::loadFromFile (context, file);
    ASSERT_NE (back, nullptr) << errors;
    EXPECT_EQ (*back, document (2, true));
    EXPECT_EQ (countFiles(), 2);
}

TEST_F (StateFileInterruptionTest, ACompanionOfAnotherTextIsReportedWhenItsBytesAreUsed)
{
    const auto file = folder.getChildFile ("demo.compo");
    const auto companion = folder.getChildFile ("demo.compo.bin");
    const auto kept = folder.getChildFile ("kept");
    ASSERT_TRUE (qel::saveToFile (document (1, true), context, file));
    ASSERT_TRUE (companion.copyFileTo (kept));
    ASSERT_TRUE (qel::saveToFile (document (2, true), context, file));
    // Puts the companion of generation 1 beside the text of generation 2. Both have buffers of
    // 3000 and 5000 bytes, so every range fits and only the pairing record reveals the mix. No
    // temporaries are left to repair it, so the document loads with a warning.
    ASSERT_TRUE (kept.moveFileTo (companion));

    errors.clear();
    auto back = qel::loadFromFile (context, file);
    ASSERT_NE (back, nullptr) << errors;
    EXPECT_EQ (errors, "Warning: File demo.compo.bin was not written with demo.compo: its buffers may belong to another version of the document\n");

    // A text that takes no bytes from it does not care.
    errors.clear();
    // This text does not match the record either, but it refers to no buffer, so there is nothing
    // to warn about.
    ASSERT_TRUE (file.replaceWithText ("{generation = 2}\n"));
    EXPECT_NE (qel::loadFromFile (context, file), nullptr);
    EXPECT_EQ (errors, "");
}

TEST_F (StateFileInterruptionTest, StaleTemporariesOfTheTargetAreRemovedBySaveAndLoad)
{
    const auto file = folder.getChildFile ("demo.compo");
    // These names count as temporaries of the target: "temp_", up to eight lowercase hex digits, a
    // dot, then exactly the name of the file or its companion.
    const char* stale[] = { "temp_1a2b.demo.compo", "temp_ffffffff.demo.compo.bin", "temp_0.demo.compo" };
    // Each of these breaks one part of that pattern: another file, digits that are not hex, nine
    // digits, an uppercase digit, or extra characters before or after. They may belong to
    // something else and must stay.
    const char* others[] = { "temp_1a2b.other.compo", "temp_xyz.demo.compo", "temp_123456789.demo.compo", "temp_1A.demo.compo", "mytemp_1.demo.compo", "temp_1.demo.compo.bin.bak", "temp_1.xdemo.compo" };
    auto createAll = [this] (auto& names) {
        for (auto* name : names)
            ASSERT_TRUE (folder.getChildFile (name).replaceWithText ("x"));
    };

    // A temporary that a running save holds stays.
    const auto running = folder.getChildFile ("temp_77.demo.compo");
    ASSERT_TRUE (running.replaceWithText ("x"));
    // The name of this file fits the pattern, so only the lock keeps it from being removed.
    platform::FileLock lock;
    ASSERT_EQ (lock.tryLock (running), platform::FileLock::Result::locked);

    createAll (stale);
    createAll (others);
    ASSERT_TRUE (qel::saveToFile (document (1, true), context, file)) << errors;
    for (auto* name : stale)
        EXPECT_FALSE (folder.getChildFile (name).exists()) << name;
    for (auto* name : others)
        EXPECT_TRUE (folder.getChildFile (name).exists()) << name;
    EXPECT_TRUE (running.exists());

    // The save has removed these, so they are created again to test the load by itself.
    createAll (stale);
    ASSERT_NE (qel::loadFromFile (context, file), nullptr) << errors;
    for (auto* name : stale)
        EXPECT_FALSE (folder.getChildFile (name).exists()) << name;
    EXPECT_TRUE (running.exists());

    lock.unlock();
    ASSERT_NE (qel::loadFromFile (context, file), nullptr) << errors;
    EXPECT_FALSE (running.exists());
    // The text, its companion and the seven files of others; the former temporary is gone once its
    // lock is released.
    EXPECT_EQ (countFiles(), 2 + (int) std::size (others));
}

TEST_F (StateFileInterruptionTest, KilledSavesLeaveNoAccumulatingTemporaries)
{
    const auto file = folder.getChildFile ("demo.compo");
    ASSERT_TRUE (qel::saveToFile (document (0, true), context, file));
    for (int i = 1; i <= 10; ++i)
    {
        // i % 6 gives 1 to 5, then 0, then 1 to 4, so each value from 0 to 5 is used at least
        // once. Rounds 3, 6 and 9 save without buffers.
        const auto step = static_cast<SaveStep> (i % 6);
        // The result is not checked, because whether a step is reached depends on the buffers of
        // the old and the new document.
        saveStoppingAfter (step, document (i, i % 3 != 0), file);
        // Leaves room for the pair and three leftovers of one abandoned save. If each round added
        // its own, the count would soon pass this limit.
        EXPECT_LE (countFiles(), 5) << i;
    }
    ASSERT_NE (qel::loadFromFile (context, file), nullptr) << errors;
    EXPECT_LE (countFiles(), 2);
}
} // namespace stateFileTest
