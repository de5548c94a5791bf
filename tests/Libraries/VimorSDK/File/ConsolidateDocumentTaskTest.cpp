// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DocumentTestSupport.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/VimorSDK/File/ConsolidateDocumentTask.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/FileReference.h"

namespace consolidateDocumentTaskTest
{
using namespace documentTestSupport;

/** A layer showing one file. */
class Picture : public TestLayerGenerator
{
    QEL_OBJECT (Picture, TestLayerGenerator)
public:
    // The name given here is the key that the document text uses in {picture = "..."}; if the two
    // differ, the paths in show.compo don't reach this member.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&Picture::picture, "FileReference", "picture"); }
    Picture() { picture.setParent (this); }
    vimor::FileReference picture;
};

/** A composition of pictures. */
class Pictures : public TestLayerGenerator
{
    QEL_OBJECT (Pictures, TestLayerGenerator)
public:
    // The element type is the registered class name, not the C++ name Picture, so it has to match
    // the string in the library below.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&Pictures::layers, "OwnedVector(ConsolidateTestPicture)", "layers"); }
    Pictures() { layers.setParent (this); }
    // Empties the vector in the destructor body, while this object's members are all still alive.
    ~Pictures() override { layers.clear (false); }
    qel::ObjectOwnedVector layers;
};

// Publishes the two test classes under the names that the document text and the OwnedVector type
// spell out. A document can only create objects of classes that are registered by name, so the
// strings must agree in all these places.
class ConsolidateTestClasses : public qel::Library
{
public:
    ConsolidateTestClasses()
    {
        qel::declareClass<Picture> (*this, "ConsolidateTestPicture", "LayerGenerator");
        qel::declareClass<Pictures> (*this, "ConsolidateTestPictures", "LayerGenerator");
    }
    // The suite set-up searches for the library by this name, so both strings must stay equal.
    juce::String getName() const override { return "ConsolidateTestClasses"; }
};

/** A writable media directory "Work" holding the document show.compo whose pictures refer to
    x/a.b.png, y/a.b.png and z/c.png, and to x/a.b.png a second time. */
class ConsolidateDocumentTask : public DocumentServiceFixture
{
protected:
    static void SetUpTestSuite()
    {
        ensureDocumentClasses();
        auto& top = qel::getTopLevelLibrary();
        // The top-level library outlives the suite, and the set-up runs again when tests are
        // repeated in one process. The lookup keeps the classes from being declared twice.
        if (top.findChildLibrary ("ConsolidateTestClasses") == nullptr)
            top.addChildLibrary (new ConsolidateTestClasses());
    }

    void SetUp() override
    {
        DocumentServiceFixture::SetUp();
        work = folders.folder ("Work");
        // The media directory has to be listed before the service starts; each test calls start
        // itself, after adding files of its own.
        extraMediaDirectories.push_back ({ "Work", work });
        // Two files share the name a.b.png in different folders, and each file has its own
        // content, so a test can tell which source ended up under which target name.
        folders.file ("Work/x/a.b.png", "first");
        folders.file ("Work/y/a.b.png", "second");
        folders.file ("Work/z/c.png", "third");
        juce::String layers;
        // The fourth path repeats the first. It gives four references to three files, which is why
        // the tests expect three copies.
        for (const auto* path : { "x/a.b.png", "y/a.b.png", "z/c.png", "x/a.b.png" })
            layers << "=> 'ConsolidateTestPicture {picture = \"" << path << "\"}, ";
        // Each layer was written with a trailing comma and space; dropping two characters removes
        // the pair after the last one.
        before = "{\n  content = => 'ConsolidateTestPictures {layers = {" + layers.dropLastCharacters (2) + "}}\n}\n";
        // The text is read back from disk, so later comparisons use exactly what a load of the
        // file gives, whatever the write did to line endings.
        before = folders.file ("Work/show.compo", before).loadFileAsString();
        // On Linux desktops the trash lies below XDG_DATA_HOME. Pointing it into the temporary
        // folder keeps the user's own trash untouched and lets a test look inside.
        setenv ("XDG_DATA_HOME", folders.folder ("trash-home").getFullPathName().toRawUTF8(), 1);
    }

    void TearDown() override
    {
        // The variable belongs to the whole process, so it is removed again, but only after the
        // base fixture has shut down.
        DocumentServiceFixture::TearDown();
        unsetenv ("XDG_DATA_HOME");
    }

    /** Runs the task to its end on the data thread; its last message. */
    juce::String run (vimor::ConsolidateDocumentTask& task)
    {
        juce::String message;
        // A refused initialization ends the run with its own message, and step is not called at
        // all.
        if (! task.initialize (message))
            return message;
        double progress = 0.0;
        // step returns false when the task has ended, by success or failure. The limit of 100
        // turns an endless task into a wrong message instead of a hang.
        for (int i = 0; i < 100 && task.step (progress, message); ++i)
        {
        }
        return message;
    }

    // The path starts with the name of the media directory, not with a disk folder. The result is
    // null when the file is missing or is no document.
    vimor::Document* findShow() { return dynamic_cast<vimor::Document*> (data.getDataRoot()->findFile ("Work/show.compo")); }

    juce::File work;
    juce::String before;
};

TEST_F (ConsolidateDocumentTask, FilesOfTheSameNameGetUniqueNamesAndAreCopiedOnce)
{
    start();
    const auto target = folders.root.getChildFile ("gathered");
    onData ([&] {
        auto* show = findShow();
        ASSERT_NE (show, nullptr);
        vimortest::Held held (new vimor::ConsolidateDocumentTask (show, target.getFullPathName()));
        auto& task = *held.as<vimor::ConsolidateDocumentTask>();
        EXPECT_EQ (task.getName(), "Consolidate Work/show.compo to " + target.getFullPathName());
        EXPECT_EQ (run (task), "Done (3 data files copied)") << getReports().joinIntoString ("\n");
        // The task must give the document back: no user may remain after it has finished.
        EXPECT_EQ (show->numUsers.getValue(), 0);
    });
    // Names are given in the order of the layers. The x file comes first and takes a_b.png, so the
    // y file of the same name becomes a_b 1.png.
    EXPECT_EQ (target.getChildFile ("a_b.png").loadFileAsString(), "first");
    EXPECT_EQ (target.getChildFile ("a_b 1.png").loadFileAsString(), "second");
    EXPECT_EQ (target.getChildFile ("c.png").loadFileAsString(), "third");
    // In its folder form a document keeps its text in .content, and its references must now name
    // the gathered copies.
    const auto content = target.getChildFile (".content").loadFileAsString();
    for (const auto* name : { "\"a_b.png\"", "\"a_b 1.png\"", "\"c.png\"" })
        EXPECT_TRUE (content.contains (name)) << content;
    EXPECT_EQ (work.getChildFile ("show.compo").loadFileAsString(), before) << "the source document stays";
    // The pattern looks for hidden folders directly beside the target, where a leftover working
    // folder would show. The search doesn't descend, so nothing inside the target counts.
    EXPECT_EQ (target.getParentDirectory().findChildFiles (juce::File::findDirectories, false, ".*").size(), 0) << "no temporary folder left";
}

TEST_F (ConsolidateDocumentTask, ConsolidatingInPlaceTurnsASingleFileDocumentIntoAFolder)
{
    start();
    onData ([&] {
        auto* show = findShow();
        ASSERT_NE (show, nullptr);
        // An empty target path means consolidating in place.
        vimortest::Held held (new vimor::ConsolidateDocumentTask (show, {}));
        EXPECT_EQ (run (*held.as<vimor::ConsolidateDocumentTask>()), "Done (3 data files copied)");
    });
    // The path that was a file before is now a folder with the copies and .content in it. The
    // single file had to leave that path first, and the trash check below finds it unchanged.
    EXPECT_TRUE (work.getChildFile ("show.compo").isDirectory());
    EXPECT_EQ (work.getChildFile ("show.compo/a_b 1.png").loadFileAsString(), "second");
    EXPECT_TRUE (work.getChildFile ("show.compo/.content").loadFileAsString().contains ("\"c.png\""));
    EXPECT_EQ (folders.root.getChildFile ("trash-home/Trash/files/show.compo").loadFileAsString(), before) << "the old form went to the trash";
}

TEST_F (ConsolidateDocumentTask, AFailingConsolidationLeavesTheSourceAsItWas)
{
    // A folder can't be created below a plain file, whatever rights the test runs with, so this
    // failure doesn't depend on permissions.
    folders.file ("blocker", "a file where the target's folder would be");
    start();
    onData ([&] {
        auto* show = findShow();
        ASSERT_NE (show, nullptr);
        const auto target = folders.root.getChildFile ("blocker/inside");
        vimortest::Held held (new vimor::ConsolidateDocumentTask (show, target.getFullPathName()));
        // Only the start is compared, because the reason after the colon comes from the system.
        EXPECT_TRUE (run (*held.as<vimor::ConsolidateDocumentTask>()).startsWith ("Could not create directory " + target.getFullPathName() + ": "));
        // A failed run must release the document just as a successful one does.
        EXPECT_EQ (show->numUsers.getValue(), 0);

        // A task made without a document fails in initialize, so the run returns that message
        // directly.
        vimortest::Held none (new vimor::ConsolidateDocumentTask());
        EXPECT_EQ (run (*none.as<vimor::ConsolidateDocumentTask>()), "No document");
    });
    EXPECT_EQ (work.getChildFile ("show.compo").loadFileAsString(), before);
}

TEST (ConsolidateDocumentTaskNames, NamesReplaceDotsAndCountFromOne)
{
    std::vector<juce::String> used;
    for (const auto* expected : { "a_b.png", "a_b 1.png", "a_b 2.png" })
    {
        // The function only reads the list of used names; the caller adds each result. The same
        // file thus gives a_b.png, then a_b 1.png, then a_b 2.png.
        const auto name = vimor::ConsolidateDocumentTask::makeUniqueName (juce::File ("/x/a.b.png"), used);
        EXPECT_EQ (name, expected);
        used.push_back (name);
    }
    // The list holds a_b.png by now, but A_B.png differs in case and so gets no number.
    EXPECT_EQ (vimor::ConsolidateDocumentTask::makeUniqueName (juce::File ("/x/A.B.png"), used), "A_B.png") << "case-sensitive";
}

} // namespace consolidateDocumentTaskTest
