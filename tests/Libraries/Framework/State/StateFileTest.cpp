// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateFile.h"

#include <gtest/gtest.h>

namespace stateFileTest
{
using qel::State;

std::shared_ptr<State> make (State s) { return std::make_shared<State> (std::move (s)); }

class StateFileTest : public ::testing::Test
{
protected:
    juce::TemporaryFile folderName;
    juce::File folder;
    juce::String errors;
    qel::ToStringExecutionContext context { &errors };

    void SetUp() override
    {
        folder = folderName.getFile();
        ASSERT_TRUE (folder.createDirectory());
    }

    void TearDown() override { folder.deleteRecursively(); }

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

    int countFiles() const { return folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories); }
};

TEST_F (StateFileTest, BuffersGoToTheCompanionAndReloadEqual)
{
    const auto file = folder.getChildFile ("demo.compo");
    State doc;
    doc.addVariable ("a", std::make_shared<State> (withBuffers (3, 5)));
    ASSERT_TRUE (qel::saveToFile (doc, context, file)) << errors;

    const auto companion = folder.getChildFile ("demo.compo.bin");
    EXPECT_EQ (companion.getSize(), 8);
    EXPECT_TRUE (file.loadFileAsString().contains ("[0 3]"));
    EXPECT_TRUE (file.loadFileAsString().contains ("[3 5]"));
    EXPECT_EQ (countFiles(), 2); // no temporaries left

    auto back = qel::loadFromFile (context, file);
    ASSERT_NE (back, nullptr) << errors;
    EXPECT_EQ (*back, doc);
    EXPECT_TRUE (errors.isEmpty()) << errors;
}

TEST_F (StateFileTest, SavingWithoutBuffersRemovesAStaleCompanion)
{
    const auto file = folder.getChildFile ("demo.compo");
    ASSERT_TRUE (qel::saveToFile (withBuffers (2, 2), context, file));
    ASSERT_TRUE (folder.getChildFile ("demo.compo.bin").existsAsFile());

    State plain (42);
    ASSERT_TRUE (qel::saveToFile (plain, context, file)) << errors;
    EXPECT_FALSE (folder.getChildFile ("demo.compo.bin").exists());
    EXPECT_EQ (file.loadFileAsString(), "42\n");
    EXPECT_EQ (countFiles(), 1);
}

TEST_F (StateFileTest, MissingCompanionGivesEmptyBuffers)
{
    const auto file = folder.getChildFile ("demo.compo");
    ASSERT_TRUE (qel::saveToFile (withBuffers (3, 5), context, file));
    ASSERT_TRUE (folder.getChildFile ("demo.compo.bin").deleteFile());

    auto back = qel::loadFromFile (context, file);
    ASSERT_NE (back, nullptr) << errors;
    EXPECT_EQ (back->getVariable (1)->getBuffer().getSize(), 0u);
    EXPECT_TRUE (errors.isEmpty());
}

TEST_F (StateFileTest, LoadErrors)
{
    EXPECT_EQ (qel::loadFromFile (context, folder), nullptr);
    EXPECT_EQ (errors, "Error: File " + folder.getFullPathName() + " is a directory\n");

    errors.clear();
    const auto missing = folder.getChildFile ("missing.compo");
    EXPECT_EQ (qel::loadFromFile (context, missing), nullptr);
    EXPECT_EQ (errors, "Error: File " + missing.getFullPathName() + " does not exist\n");

    // A folder in place of the companion is no companion: the text reads without it.
    errors.clear();
    const auto file = folder.getChildFile ("odd.compo");
    ASSERT_TRUE (file.replaceWithText ("[0 2]"));
    ASSERT_TRUE (folder.getChildFile ("odd.compo.bin").createDirectory());
    auto odd = qel::loadFromFile (context, file);
    ASSERT_NE (odd, nullptr) << errors;
    EXPECT_EQ (odd->getBuffer().getSize(), 0u);

    errors.clear();
    const auto broken = folder.getChildFile ("broken.compo");
    ASSERT_TRUE (broken.replaceWithText ("{a = }"));
    EXPECT_EQ (qel::loadFromFile (context, broken), nullptr);
    EXPECT_TRUE (errors.startsWith ("Error: Stream: " + broken.getFullPathName() + "\nLine: 0\nColumn: 5\n")) << errors;
}

TEST_F (StateFileTest, SaveErrorsKeepThePreviousDocument)
{
    EXPECT_FALSE (qel::saveToFile (State (1), context, folder));
    EXPECT_EQ (errors, "Error: " + folder.getFileName() + " is a directory.\n");

    errors.clear();
    const auto nowhere = folder.getChildFile ("no/such/folder/demo.compo");
    EXPECT_FALSE (qel::saveToFile (State (1), context, nowhere));
    EXPECT_EQ (errors, "Error: Could not create  output stream for file demo.compo\n");

    // The text cannot replace a directory of its name: the old companion stays as it was.
    errors.clear();
    const auto blocked = folder.getChildFile ("blocked.compo");
    ASSERT_TRUE (blocked.createDirectory());
    ASSERT_TRUE (blocked.getChildFile ("keep").replaceWithText ("x"));
    EXPECT_FALSE (qel::saveToFile (State (1), context, blocked));
    EXPECT_TRUE (blocked.getChildFile ("keep").existsAsFile());
}

TEST_F (StateFileTest, ReplacingAnExistingDocumentLeavesNoTemporaries)
{
    const auto file = folder.getChildFile ("doc.state");
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE (qel::saveToFile (withBuffers (i + 1, 2), context, file)) << errors;
    EXPECT_EQ (countFiles(), 2);
    auto back = qel::loadFromFile (context, file);
    ASSERT_NE (back, nullptr);
    EXPECT_EQ (*back, withBuffers (5, 2));
}
} // namespace stateFileTest
