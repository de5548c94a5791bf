// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DocumentTestSupport.h"

#include "Libraries/Framework/State/BufferData.h"
#include "Libraries/Framework/State/StateFile.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"

namespace documentSavingTest
{
using namespace documentTestSupport;

/** A composition that stores bytes as a buffer entry. */
class BufferCompo : public TestCompo
{
    QEL_OBJECT (BufferCompo, TestCompo)
public:
    BufferCompo() = default;
    // Writes what the base class stores first, then the bytes under the name "pixels". That name
    // has to match the one tested in loadVariable, or the entry would go to the base class on
    // reading and the bytes would stay as they were.
    void save (qel::ObjectExporter& exporter) const override
    {
        TestCompo::save (exporter);
        exporter.exportBufferVariable ("pixels", bytes.getSize(), bytes.getData(), false);
    }
    // Takes the "pixels" entry itself and passes the other names on to TestCompo, so that the
    // title and the rest of the base entries still load.
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& variableName) override
    {
        // readBuffer needs somewhere to report a change. The flag is not used afterwards; the
        // return value alone tells the importer how the read went.
        bool changed = false;
        if (variableName == "pixels")
            return importer.readBuffer (bytes, changed);
        return TestCompo::loadVariable (importer, variableName);
    }
    // A plain member that save and loadVariable carry by hand. The first test fills it directly
    // through set.
    qel::BufferData bytes;
};

/** The test classes of this file, declared once. */
class DocumentSavingClasses : public qel::Library
{
public:
    // The first name is the one the composition texts use after the quote, as in
    // 'DocumentSavingBufferCompo. The second names the parent class, which is why
    // ensureDocumentClasses has to run before this library is built.
    DocumentSavingClasses() { qel::declareClass<BufferCompo> (*this, "DocumentSavingBufferCompo", "DocumentTestCompo"); }
    juce::String getName() const override { return "DocumentSavingClasses"; }
};

/** The documents of "Show" with the mirror's reports recorded. */
class DocumentSaving : public DocumentServiceFixture
{
protected:
    // Runs once for each suite. DocumentVersions inherits it, so it can run twice in one process,
    // and the class library has to survive that.
    static void SetUpTestSuite()
    {
        ensureDocumentClasses();
        auto& top = qel::getTopLevelLibrary();
        // The top level library outlives the suites. Without this check the second suite would add
        // the same classes again.
        if (top.findChildLibrary ("DocumentSavingClasses") == nullptr)
            top.addChildLibrary (new DocumentSavingClasses());
    }

    // The base fixture has to be set up first, because the folders and the mirror used here belong
    // to it. The forms are on disk before a test calls start(), and a test that needs further
    // files adds them before that call too.
    void SetUp() override
    {
        DocumentServiceFixture::SetUp();
        writeForms();
        // The view appends to mirrorReports under reportsLock, so both have to be passed together
        // and the list should be read through getMirrorReports.
        mirror.context.addView (new serviceTestSupport::LockedRecordingView (mirrorReports, reportsLock));
    }

    /** The mirror's copy of the object uid, as a document; test thread. */
    vimor::Document* mirrored (std::uint64_t uid) { return dynamic_cast<vimor::Document*> (mirror.data.findObject (uid)); }

    /** The recorded reports of the rendering thread. */
    juce::StringArray getMirrorReports()
    {
        // The lock covers the copy made for the return value. The caller then works on its own
        // array while the view may go on recording.
        const juce::ScopedLock sl (reportsLock);
        return mirrorReports;
    }

    /** The uid of the opened document at path in "Show". */
    std::uint64_t openDocument (const juce::String& path)
    {
        // Stays 0 when the document is missing or does not open: a failing ASSERT leaves just the
        // lambda below, not this method or the test that called it.
        std::uint64_t uid = 0;
        onData ([&] {
            auto* document = findDocument (path);
            ASSERT_NE (document, nullptr) << getReports().joinIntoString ("\n");
            ASSERT_TRUE (document->open ({})) << getReports().joinIntoString ("\n");
            uid = document->getUid();
        });
        return uid;
    }

    // Guarded by reportsLock. Tests read it through getMirrorReports and do not touch it directly.
    juce::StringArray mirrorReports;
};

//==============================================================================
// Saving.

TEST_F (DocumentSaving, OpenSaveReopenSaveWritesByteIdenticalTextsAndABufferGoesToTheCompanion)
{
    folders.file ("Show/Single/pixels.compo", "{\n  content = => 'DocumentSavingBufferCompo {title = \"bytes\"}\n}\n");
    start();
    const auto file = show.getChildFile ("Single/pixels.compo");
    juce::String first;
    onData ([&] {
        auto* document = findDocument ("Single/pixels.compo");
        ASSERT_NE (document, nullptr);
        ASSERT_TRUE (document->open ({})) << getReports().joinIntoString ("\n");
        auto* compo = dynamic_cast<BufferCompo*> (document->content.get());
        ASSERT_NE (compo, nullptr);
        // Four bytes, so sizeof gives 4 as the buffer size. The last one, 250, does not fit a
        // signed byte and would show a wrong conversion on the way through the companion file.
        const std::uint8_t bytes[] = { 1, 2, 3, 250 };
        compo->bytes.set (sizeof (bytes), bytes, true);
        // An empty path saves the document to the file it came from. The text is read back at
        // once, as the reference for the second save.
        document->saveAs ({});
        first = file.loadFileAsString();
        EXPECT_TRUE (qel::getCompanionFile (file).existsAsFile());
        EXPECT_FALSE (document->hasUnsavedChanges.getValue());

        // Opening again reads the text and the companion just written. The content pointer is
        // fetched anew afterwards, because the earlier one may belong to content that open has
        // replaced.
        ASSERT_TRUE (document->open ({})) << getReports().joinIntoString ("\n");
        compo = dynamic_cast<BufferCompo*> (document->content.get());
        ASSERT_NE (compo, nullptr);
        ASSERT_EQ (compo->bytes.getSize(), 4u);
        EXPECT_EQ (compo->bytes.getData()[3], 250);
        document->saveAs ("Show/elsewhere"); // a saved document only names the path
    });
    EXPECT_TRUE (first.contains ("softwareVersion")) << first;
    EXPECT_TRUE (first.contains ("bytes")) << first;
    // The second save was made from content that had been read back from the first. Equal texts
    // therefore show that a round trip neither loses nor reorders entries, and that nothing in the
    // file depends on the moment of saving.
    EXPECT_EQ (file.loadFileAsString(), first);
    EXPECT_FALSE (show.getChildFile ("elsewhere.compo").exists());
    // StringArray::contains compares whole entries, so this checks the complete report line. The
    // path given to saveAs appears in the line although no file of that name is written.
    EXPECT_TRUE (getReports().contains ("Section: Save document pixels.compo as Show/elsewhere")) << getReports().joinIntoString ("\n");
}

TEST_F (DocumentSaving, ASaveAskedOnAnotherServiceRunsOnTheDataThreadForTheDocumentAtItsPath)
{
    const auto file = show.getChildFile ("Single/demo.compo");
    // The form as written by the fixture. A save writes a different text, so a plain comparison is
    // enough to see that the file was written.
    const auto before = file.loadFileAsString();
    start();
    vimor::Document* document = nullptr;
    onData ([&] {
        document = findDocument ("Single/demo.compo");
        ASSERT_NE (document, nullptr);
        ASSERT_TRUE (document->open ({}));
    });
    document->saveAs ("ignored"); // the test thread is the rendering service's
    // An empty round trip to the data thread. The save was posted before it, so once this call
    // returns the save has been carried out and the file can be read.
    onData ([] {});
    EXPECT_NE (file.loadFileAsString(), before);
    // The line names the document's own path and not "ignored", which shows that the request found
    // the document by where it lies.
    EXPECT_TRUE (getReports().contains ("Section: Save document demo.compo as Show/Single/demo.compo")) << getReports().joinIntoString ("\n");
}

TEST_F (DocumentSaving, ADocumentWithoutContentIsNotSaved)
{
    const auto before = show.getChildFile ("Single/demo.compo").loadFileAsString();
    start();
    onData ([&] {
        auto* document = findDocument ("Single/demo.compo");
        ASSERT_NE (document, nullptr);
        // Calls save directly on a document that was found but never opened. It has to refuse
        // before touching the file, or an empty document would replace the stored one; the
        // comparison with the earlier text below checks that.
        EXPECT_FALSE (document->save (data.getExecutionContext(), document->getContentFile()));
    });
    const auto path = show.getChildFile ("Single/demo.compo").getFullPathName();
    EXPECT_TRUE (getReports().contains ("Error: Document demo.compo (" + path + ") is not opened, cannot save")) << getReports().joinIntoString ("\n");
    EXPECT_EQ (show.getChildFile ("Single/demo.compo").loadFileAsString(), before);
}

// Walks through two ways a document can be open without users. One was kept only because of its
// edits and is released by the save; the other was opened by a direct call to open and stays.
TEST_F (DocumentSaving, ADocumentKeptForItsUnsavedEditsIsReleasedAfterItsSave)
{
    start();
    onData ([&] {
        auto* document = findDocument ("Single/demo.compo");
        ASSERT_NE (document, nullptr);
        // The first user opens the document, so no call to open is needed here.
        document->addUser (nullptr);
        document->history.add (new qel::DummyTransaction ("edit"));
        // The user count falls to zero, but the transaction added above counts as an unsaved edit
        // and keeps the content loaded until saveAs has written it.
        document->removeUser (nullptr);
        ASSERT_TRUE (document->isContentLoaded());
        document->saveAs ({});
        EXPECT_FALSE (document->isContentLoaded()) << getReports().joinIntoString ("\n");
        EXPECT_FALSE (document->hasUnsavedChanges.getValue());

        // An opened document without users stays open after its save.
        ASSERT_TRUE (document->open ({}));
        document->saveAs ({});
        EXPECT_TRUE (document->isContentLoaded());
    });
}

TEST_F (DocumentSaving, AnUnsavedDocumentLivesWhileItHasUsers)
{
    start();
    onData ([&] {
        // Held gives back one reference when it goes out of scope. The document takes the
        // composition over as its content, so the extra reference added below keeps the two
        // releases balanced.
        vimortest::Held compo (qel::findClassByName ("DocumentTestCompo")->createObject (nullptr));
        auto* document = vimor::Document::createForElement (*compo.as<vimor::Element>(), "loading");
        compo.object->addReference();
        auto* root = data.getDataRoot();
        // From here on the list keeps the document alive. It is deliberately not wrapped in a
        // Held, which would keep it from being destroyed at the end.
        root->addUnsavedDocument (document);
        // The plain pointer dangles once the list lets go. The weak pointer can still be asked
        // then, and gives null.
        qel::ObjectWeakPointer watched (document);
        document->addUser (nullptr);
        document->addUser (nullptr);
        // Two users were added, so this leaves one and the document stays listed. The second
        // removal brings the count to zero, takes it off the list and destroys it.
        document->removeUser (nullptr);
        EXPECT_EQ (root->unsavedDocuments.size(), 1);
        document->removeUser (nullptr);
        EXPECT_EQ (root->unsavedDocuments.size(), 0);
        EXPECT_EQ (watched.get(), nullptr) << "the list released it";
    });
}

/** HOME pointing at a temporary folder with an empty trash (XDG_DATA_HOME unset) while it lives. */
class ScopedHome
{
public:
    // The old values are read in the initialiser list, before the body changes the environment.
    // hadDataHome is kept apart from the text because an unset variable and an empty one both read
    // as an empty string.
    explicit ScopedHome (const juce::File& home) : previous (juce::SystemStats::getEnvironmentVariable ("HOME", {})), hadDataHome (std::getenv ("XDG_DATA_HOME") != nullptr), previousDataHome (juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {}))
    {
        trash = home.getChildFile (".local/share/Trash/files");
        trash.createDirectory();
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        // XDG_DATA_HOME takes precedence over HOME when the trash folder is located. Left set, it
        // would send the trashed files to the real user's trash instead of the temporary one.
        unsetenv ("XDG_DATA_HOME");
    }
    ~ScopedHome()
    {
        setenv ("HOME", previous.toRawUTF8(), 1);
        // Set again only if it existed before; otherwise it stays unset, as the constructor left
        // it.
        if (hadDataHome)
            setenv ("XDG_DATA_HOME", previousDataHome.toRawUTF8(), 1);
    }
    // The folder of the trashed files themselves. Their descriptions lie in its sibling "info", as
    // name.trashinfo.
    juce::File trash;

private:
    juce::String previous;
    bool hadDataHome;
    juce::String previousDataHome;
};

TEST_F (DocumentSaving, TheFirstSaveOfAnUnsavedCompositionGoesToItsPathAndTrashesWhatStoodThere)
{
    // Both the composition and its companion stand at the target path before the save, with
    // distinct texts, so that each can be recognised in the trash later.
    folders.file ("Show/Show.compo", "old");
    folders.file ("Show/Show.compo.bin", "old companion");
    // Built before start(), so the services come up with the temporary home already in place.
    ScopedHome home (folders.folder ("home"));
    start();
    onData ([&] {
        vimortest::Held compo (qel::findClassByName ("DocumentTestCompo")->createObject (nullptr));
        // The name holds two separators on purpose. The document shows them as spaces, which is
        // why the report below speaks of "a b c".
        vimortest::Held held (vimor::Document::createForElement (*compo.as<vimor::Element>(), "a/b:c"));
        compo.object->addReference(); // the document owns it now
        auto* document = held.as<vimor::Document>();
        ASSERT_NE (document, nullptr);
        auto* root = data.getDataRoot();
        // The document is held twice now, by the list and by held. The save takes it off the list,
        // and held keeps the pointer valid for the checks after that.
        root->addUnsavedDocument (document);
        ASSERT_TRUE (document->isUnsaved());
        EXPECT_EQ (document->getDataPath(), "");
        EXPECT_EQ (root->findFile ("Show/sub/a.txt", document), root->findFile ("Show/sub/a.txt")) << "paths from an unsaved document start at the media directories";
        // The first part names the media directory and the second the file, to which the extension
        // is added: "Show/Show" becomes Show.compo inside the folder of "Show". The document also
        // takes its name from there.
        document->saveAs ("Show/Show");
        EXPECT_EQ (root->unsavedDocuments.size(), 0);
        EXPECT_FALSE (document->isUnsaved());
        EXPECT_EQ (document->getNativeFile(), show.getChildFile ("Show.compo")) << getReports().joinIntoString ("\n");
        EXPECT_EQ (document->getParentFile(), data.getDataRoot()->findFile ("Show"));
        EXPECT_FALSE (document->hasUnsavedChanges.getValue());
        EXPECT_EQ (document->name.getValue(), "Show");
    });
    EXPECT_TRUE (show.getChildFile ("Show.compo").loadFileAsString().contains ("DocumentTestCompo"));
    // The new content has no buffer and so writes no companion. The old one still has to go, or it
    // would be left lying beside a text it does not belong to.
    EXPECT_FALSE (show.getChildFile ("Show.compo.bin").exists());
    EXPECT_EQ (home.trash.getChildFile ("Show.compo").loadFileAsString(), "old");
    EXPECT_EQ (home.trash.getChildFile ("Show.compo.bin").loadFileAsString(), "old companion");
    // The info entry records where the file came from, which a restore from the trash relies on.
    // The companion needs an entry of its own because it is trashed as a separate file.
    EXPECT_TRUE (home.trash.getSiblingFile ("info").getChildFile ("Show.compo.bin.trashinfo").loadFileAsString().contains ("Path=" + show.getChildFile ("Show.compo.bin").getFullPathName() + "\n"));
    const auto reports = getReports();
    EXPECT_TRUE (reports.contains ("Section: Save document a b c as Show/Show")) << reports.joinIntoString ("\n");
    EXPECT_TRUE (reports.contains ("Warning: " + show.getChildFile ("Show.compo").getFullPathName() + " already exists, overriding")) << reports.joinIntoString ("\n");
}

// Each case takes a fresh document, lets its first save fail, and checks that it has gained
// neither a file nor a parent.
TEST_F (DocumentSaving, AFailedFirstSaveLeavesTheDocumentUnsaved)
{
    start();
    struct Case
    {
        const char* path;
        juce::String error;
    };
    // The three paths fail for different reasons: a parent folder that does not exist, a name that
    // would climb out of the folder, and an empty name. In the first, the report shows the path
    // with the extension already added.
    for (const auto& c : { Case { "Show/missing/x", "Error: Could not find missing in Show/missing/x.compo" },
                           Case { "Show/..", "Error: Invalid file name: .." },
                           Case { "Show/", "Error: Invalid file name: " } })
    {
        onData ([&] {
            vimortest::Held compo (qel::findClassByName ("DocumentTestCompo")->createObject (nullptr));
            vimortest::Held held (vimor::Document::createForElement (*compo.as<vimor::Element>(), "x"));
            compo.object->addReference();
            auto* document = held.as<vimor::Document>();
            document->saveAs (c.path);
            EXPECT_EQ (document->getNativeFile(), juce::File()) << c.path;
            EXPECT_EQ (document->getParent(), nullptr) << c.path;
        });
        // Reports add up over the loop, but whole lines are compared. "Invalid file name: .." from
        // the second case therefore cannot satisfy the third, whose line ends after the colon and
        // space.
        EXPECT_TRUE (getReports().contains (c.error)) << c.path << "\n"
                                                      << getReports().joinIntoString ("\n");
    }
}

//==============================================================================
// Versions.

/** A writable media directory "Work" beside "Show", holding the same document forms. */
class DocumentVersions : public DocumentSaving
{
protected:
    // Adds the directory to extraMediaDirectories before the tests call start(), like the files in
    // it. The three titles differ, so a document opened from the wrong file would be noticeable.
    void SetUp() override
    {
        DocumentSaving::SetUp();
        work = folders.folder ("Work");
        folders.file ("Work/Single/demo.compo", compoFile ("\"demo\""));
        folders.file ("Work/Single/other.compo", compoFile ("\"other\""));
        folders.file ("Work/Directory/demo.compo/.content", compoFile ("\"directory\""));
        extraMediaDirectories.push_back ({ "Work", work });
    }

    // Gives null when nothing lies at the path, and also when the file found there is not a
    // document. The tests call it on the data thread.
    vimor::Document* findWorkDocument (const juce::String& path) { return dynamic_cast<vimor::Document*> (data.getDataRoot()->findFile ("Work/" + path)); }

    juce::File work;
};

TEST_F (DocumentVersions, AVersionSavedTwiceIsListedOnceAndOpensAgain)
{
    start();
    onData ([&] {
        auto* document = findWorkDocument ("Directory/demo.compo");
        ASSERT_NE (document, nullptr);
        // Documents in "Work" can be modified, unlike those in "Show", so their versions are
        // stored beside them.
        ASSERT_TRUE (document->isModifiable());
        ASSERT_TRUE (document->open ({}));
        document->saveVersion ("v1");
        // The same name again overwrites the version file, and the list must not gain a second
        // "v1".
        document->saveVersion ("v1");
        EXPECT_EQ (document->versions.toStringArray(), juce::StringArray ("v1"));
        EXPECT_TRUE (work.getChildFile ("Directory/demo.compo/.versions/v1").existsAsFile());
        EXPECT_TRUE (document->open ("v1")) << getReports().joinIntoString ("\n");
        // A version name with a path in it gives an empty File, and the refusal is reported; the
        // error line is checked below.
        EXPECT_EQ (document->getVersionFile ("../x"), juce::File());
    });
    EXPECT_TRUE (getReports().contains ("Section: Saving demo.compo v1")) << getReports().joinIntoString ("\n");
    EXPECT_TRUE (getReports().contains ("Error: Invalid file name: ../x")) << getReports().joinIntoString ("\n");
}

// Single file documents of one folder share one .versions folder. Their version files carry the
// document's file name in front, so "a" of demo.compo is stored as demo.compo.a and "b" of
// other.compo as other.compo.b.
TEST_F (DocumentVersions, SingleFileDocumentsOfOneFolderListAndOpenOnlyTheirOwnVersions)
{
    start();
    onData ([&] {
        auto* demo = findWorkDocument ("Single/demo.compo");
        auto* other = findWorkDocument ("Single/other.compo");
        ASSERT_NE (demo, nullptr);
        ASSERT_NE (other, nullptr);
        ASSERT_TRUE (demo->open ({}));
        ASSERT_TRUE (other->open ({}));
        demo->saveVersion ("a");
        other->saveVersion ("b");
        EXPECT_TRUE (work.getChildFile ("Single/.versions/demo.compo.a").existsAsFile());
        // Both versions are on disk by now. Refreshing makes each document build its list from the
        // shared folder, where it has to leave out the other's file.
        demo->refreshFileInformation (data.getExecutionContext());
        other->refreshFileInformation (data.getExecutionContext());
        EXPECT_EQ (demo->versions.toStringArray(), juce::StringArray ("a"));
        EXPECT_EQ (other->versions.toStringArray(), juce::StringArray ("b"));
        EXPECT_TRUE (demo->open ("a")) << getReports().joinIntoString ("\n");
        // A version "b" does exist in the folder, but under the name of other.compo, so demo must
        // not find it.
        EXPECT_FALSE (demo->open ("b"));
    });
}

TEST_F (DocumentVersions, PruningDeletesTheOldestAutoSavesWithTheirCompanionsOnly)
{
    const auto versions = folders.folder ("Work/Directory/demo.compo/.versions");
    const auto base = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1);
    for (int i = 0; i < 12; ++i)
    {
        const auto file = folders.file ("Work/Directory/demo.compo/.versions/AutoSave" + juce::String (i), "x");
        const auto companion = folders.file ("Work/Directory/demo.compo/.versions/AutoSave" + juce::String (i) + ".bin", "b");
        // Listing order differs from age order.
        file.setLastModificationTime (base + juce::RelativeTime::minutes ((i * 5) % 12));
        // The companions all share the oldest time. If they were counted or sorted as auto saves
        // of their own, the wrong files would be deleted.
        companion.setLastModificationTime (base);
    }
    // Older than all the auto saves, so it would be the first to go if age alone decided. Its name
    // is what keeps it.
    folders.file ("Work/Directory/demo.compo/.versions/Named", "n").setLastModificationTime (base - juce::RelativeTime::hours (1));
    start();
    onData ([&] {
        auto* document = findWorkDocument ("Directory/demo.compo");
        ASSERT_NE (document, nullptr);
        // Twelve auto saves with a limit of 10 leave two to delete.
        document->pruneAutoSaves (data.getExecutionContext(), versions, 10);
    });
    // (i * 5) % 12 is 0 for i = 0 and 1 for i = 5: the two oldest.
    for (int i = 0; i < 12; ++i)
    {
        const bool kept = i != 0 && i != 5;
        EXPECT_EQ (versions.getChildFile ("AutoSave" + juce::String (i)).existsAsFile(), kept) << i;
        EXPECT_EQ (versions.getChildFile ("AutoSave" + juce::String (i) + ".bin").existsAsFile(), kept) << i;
    }
    EXPECT_TRUE (versions.getChildFile ("Named").existsAsFile());
}

TEST_F (DocumentVersions, AnAutoSaveOfADocumentThatCannotBeModifiedGoesToTheProgramsAutoSaves)
{
    start();
    onData ([&] {
        auto* document = findDocument ("Single/demo.compo");
        ASSERT_NE (document, nullptr);
        // "Show" is not writable for the program, so the auto save cannot go into a .versions
        // folder beside the document.
        ASSERT_FALSE (document->isModifiable());
        document->autoSave(); // nothing while closed
        EXPECT_EQ (document->versions.size(), 0);
        ASSERT_TRUE (document->open ({}));
        document->autoSave();
        ASSERT_EQ (document->versions.size(), 1);
        const auto name = document->versions.toStringArray()[0];
        EXPECT_TRUE (name.startsWith ("AutoSave")) << name;
        const auto folder = program->getUserDataDirectory ("autosaves");
        // The file name is built from the document's name, the version name and the uid in
        // hexadecimal. The uid keeps two documents called "demo" from sharing one file in this
        // common folder.
        const auto file = folder.getChildFile ("demo_" + name + "_" + juce::String::toHexString ((juce::int64) document->getUid()) + ".compo");
        EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName() << "\n"
                                          << getReports().joinIntoString ("\n");
    });
}

TEST_F (DocumentVersions, EditsQueueTheDocumentForTheAutomaticSaveOnlyWhileItIsEnabled)
{
    start();
    // Run on the data thread, once with automatic saving off and once with it on. Two edits are
    // made to show that the document is queued once and not once per edit.
    const auto edit = [this] {
        auto* document = findWorkDocument ("Single/demo.compo");
        ASSERT_TRUE (document->open ({}));
        document->history.add (new qel::DummyTransaction ("edit"));
        document->history.add (new qel::DummyTransaction ("again"));
        EXPECT_EQ (data.documentsWithUnsavedChanges.size(), 1) << "listed once";
        EXPECT_EQ (data.documentsWithUnsavedChanges.get (0), document);
        // Moves the last automatic save 301 seconds into the past, so the test does not have to
        // wait for the next one to become due.
        data.setLastAutoSaveTime (juce::Time::currentTimeMillis() - 301 * 1000);
    };
    const auto versions = work.getChildFile ("Single/.versions");

    onData (edit); // automatic saving is disabled
    // A separate visit to the data thread, which gives it the chance to save between the two. With
    // saving disabled the document must still be queued.
    onData ([&] { EXPECT_EQ (data.documentsWithUnsavedChanges.size(), 1); });
    EXPECT_FALSE (versions.exists());

    onData ([&] {
        data.getDataRoot()->configuration.autoSave.enable.setValue (true, true);
        edit();
    });
    // The automatic save has run by now and taken the document off the queue. One file must result
    // although edit has run twice, since the first round saved nothing.
    onData ([&] { EXPECT_EQ (data.documentsWithUnsavedChanges.size(), 0); });
    EXPECT_EQ (versions.findChildFiles (juce::File::findFiles, false, "demo.compo.AutoSave*").size(), 1) << getReports().joinIntoString ("\n");
}

TEST_F (DocumentVersions, MovingADocumentTakesItsCompanionUnderTheNewName)
{
    folders.file ("Work/Single/demo.compo.bin", "companion");
    folders.file ("Work/Single/other.compo.bin", "other companion");
    // A folder with a file in it takes the name that the companion of blocked.compo would need,
    // which makes the second move below fail halfway.
    folders.file ("Work/Directory/blocked.compo.bin/inside", "a folder in the way");
    start();
    onData ([&] {
        auto* document = findWorkDocument ("Single/demo.compo");
        ASSERT_NE (document, nullptr);
        const auto target = work.getChildFile ("Directory/moved.compo");
        EXPECT_TRUE (document->moveNativeFile (target, nullptr, data.getExecutionContext()));
        EXPECT_TRUE (target.existsAsFile());
        EXPECT_EQ (work.getChildFile ("Directory/moved.compo.bin").loadFileAsString(), "companion");
        EXPECT_FALSE (work.getChildFile ("Single/demo.compo.bin").exists());

        // A companion that cannot follow brings the document back.
        auto* other = findWorkDocument ("Single/other.compo");
        ASSERT_NE (other, nullptr);
        // The document itself could move, as no blocked.compo exists; only its companion cannot.
        // Both have to end up under their old names, or the text and its buffers would be
        // separated.
        EXPECT_FALSE (other->moveNativeFile (work.getChildFile ("Directory/blocked.compo"), nullptr, data.getExecutionContext()));
        EXPECT_TRUE (work.getChildFile ("Single/other.compo").existsAsFile());
        EXPECT_EQ (work.getChildFile ("Single/other.compo.bin").loadFileAsString(), "other companion");
        EXPECT_FALSE (work.getChildFile ("Directory/blocked.compo").exists());
    });
    EXPECT_TRUE (getReports().contains ("Error: Could not move bin file associated to document other.compo")) << getReports().joinIntoString ("\n");
}

//==============================================================================
// Graphics users.

TEST_F (DocumentSaving, TheFirstGraphicsUserInitialisesTheContentForRenderingAndTheLastReleasesIt)
{
    start();
    const auto uid = openDocument ("Single/demo.compo");
    // Opening on the data thread reaches the mirror later, so it is stepped until both the
    // document and its content have arrived.
    ASSERT_TRUE (stepMirrorUntil ([&] { return mirrored (uid) != nullptr && mirrored (uid)->content.get() != nullptr; }));

    // The test thread is the rendering service's.
    auto* document = mirrored (uid);
    // Having the content is not enough: it is prepared for rendering only when the count goes from
    // 0 to 1, and released when it returns to 0. The steps between, 1 to 2 and back, leave
    // renderedContent alone.
    EXPECT_EQ (document->renderedContent.get(), nullptr);
    document->addGraphicsUser();
    EXPECT_EQ (document->renderedContent.get(), document->content.get());
    document->addGraphicsUser();
    document->removeGraphicsUser();
    EXPECT_EQ (document->numGraphicsUsers, 1u);
    EXPECT_EQ (document->renderedContent.get(), document->content.get());
    document->removeGraphicsUser();
    EXPECT_EQ (document->numGraphicsUsers, 0u);
    EXPECT_EQ (document->renderedContent.get(), nullptr);
    // One removal too many. The count is unsigned and must stay at 0, since subtracting would wrap
    // it round to a huge number; the call is reported instead.
    document->removeGraphicsUser();
    EXPECT_EQ (document->numGraphicsUsers, 0u);

    const auto reports = getMirrorReports();
    // The number at the end of each line is the count after the call, so the second add gives 2
    // and the first removal gives 1.
    for (auto* line : { "Section: addGraphicsUser demo.compo 1", "Section: addGraphicsUser demo.compo 2", "Section: removeGraphicsUser demo.compo 1",
                        "Section: removeGraphicsUser demo.compo 0", "Section: removeGraphicsUser called when no Graphics User !!!demo.compo 0" })
        EXPECT_TRUE (reports.contains (line)) << line << "\n"
                                              << reports.joinIntoString ("\n");
}

TEST_F (DocumentSaving, GraphicsUsersFromTheDataThreadArriveAsMessagesEvenBeforeTheMirrorHoldsTheDocument)
{
    start();
    std::uint64_t uid = 0;
    onData ([&] {
        // The document is new: the mirror receives it only after both messages.
        auto* document = findDocument ("Directory/demo.compo");
        ASSERT_NE (document, nullptr);
        uid = document->getUid();
        document->addGraphicsUser();
        document->addGraphicsUser();
        document->removeGraphicsUser();
        // The calls are passed on as messages and do not count on the data side. On the mirror,
        // two adds and one removal must leave 1.
        EXPECT_EQ (document->numGraphicsUsers, 0u);
    });
    ASSERT_TRUE (stepMirrorUntil ([&] { return mirrored (uid) != nullptr && mirrored (uid)->numGraphicsUsers == 1; })) << getMirrorReports().joinIntoString ("\n");
    onData ([&] { findDocument ("Directory/demo.compo")->removeGraphicsUser(); });
    ASSERT_TRUE (stepMirrorUntil ([&] { return mirrored (uid)->numGraphicsUsers == 0; }));

    const auto reports = getMirrorReports();
    EXPECT_TRUE (reports.contains ("Section: removeGraphicsUser demo.compo 0")) << reports.joinIntoString ("\n");
    // A removal handled before its add, or a message dropped because the document was not there
    // yet, would show up as one of these lines.
    for (auto& line : reports)
        EXPECT_FALSE (line.contains ("no Graphics User") || line.startsWith ("Error")) << reports.joinIntoString ("\n");
}

} // namespace documentSavingTest
