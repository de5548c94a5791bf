// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DocumentTestSupport.h"

namespace documentTest
{
using namespace fileTestSupport;
using namespace documentTestSupport;

//==============================================================================
// Reading the content state (any thread).

class DocumentContentState : public DocumentSuite
{
};

// Reads the same kind of document from four layouts: a plain file, a folder with a .content file,
// the legacy text and a FileContent wrapper. The result must have the same shape each time, so
// that callers need not know the layout.
TEST_F (DocumentContentState, EachOnDiskFormReadsAsAVariablesStateWithContent)
{
    TemporaryFolder folders;
    const auto single = folders.file ("single/demo.compo", compoFile ("\"single\""));
    const auto directory = folders.file ("directory/demo.compo/.content", compoFile ("\"directory\""));
    const auto legacy = folders.file ("legacy/demo.compo", legacyCompoFile ("\"legacy\""));
    // Here the composition lies under object and value. The reader has to bring it up to
    // "content", and no "value" may remain at the top.
    const auto wrapped = folders.file ("wrapped/demo.compo", "'FileContent {object = {signature = 1, value = => 'DocumentTestCompo {title = \"wrapped\"}}}");

    // The directory form is asked for by its folder and not by the .content file inside it, hence
    // the parent directory.
    for (const auto& [path, title] : { std::pair { single, "single" }, std::pair { directory.getParentDirectory(), "directory" }, std::pair { legacy, "legacy" }, std::pair { wrapped, "wrapped" } })
    {
        juce::String errors;
        // The context writes its reports into the string, so an empty string at the end means that
        // nothing was reported, warnings included.
        qel::ToStringExecutionContext context (&errors);
        auto state = vimor::Document::readContentState (context, path, {});
        ASSERT_NE (state, nullptr) << title << errors;
        EXPECT_EQ (state->getType(), qel::State::Type::variablesType);
        EXPECT_EQ (state->findVariable ("value"), nullptr) << title;
        auto content = state->findVariable ("content");
        ASSERT_NE (content, nullptr) << title;
        ASSERT_NE (content->getOwnedPointer(), nullptr) << title;
        EXPECT_EQ (content->getOwnedPointer()->findVariable ("title")->getString(), title);
        EXPECT_TRUE (errors.isEmpty()) << errors;
    }
}

TEST_F (DocumentContentState, FailuresReportExactly)
{
    TemporaryFolder folders;
    const auto missing = folders.root.getChildFile ("missing.compo");
    const auto number = folders.file ("number.compo", "42");
    // A wrapper without an object has nothing to return. It gives null like the other failures but
    // reports nothing, so the expected text below is empty.
    const auto emptyWrapper = folders.file ("empty.compo", "'FileContent {signature = 1}");
    const auto emptyDirectory = folders.folder ("nothing.compo");

    struct Case
    {
        juce::File path;
        juce::String expected;
    };
    for (const auto& c : { Case { missing, "Error: " + missing.getFullPathName() + " does not exists\n" },
                           Case { number, "Error: Unrecognized document format\n" },
                           Case { emptyWrapper, "" } })
    {
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        EXPECT_EQ (vimor::Document::readContentState (context, c.path, {}), nullptr) << c.path.getFullPathName();
        // Compares the whole text, line end included, so a second report for the same failure
        // would be noticed.
        EXPECT_EQ (errors, c.expected);
    }

    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // Kept out of the table because the wording comes from the state file reader. Only the mention
    // of the missing .content file is checked.
    EXPECT_EQ (vimor::Document::readContentState (context, emptyDirectory, {}), nullptr);
    EXPECT_TRUE (errors.contains (".content")) << "the state file reader says why: " << errors;
}

TEST_F (DocumentContentState, AVersionOfADirectoryDocumentIsReadFromItsVersionsFolder)
{
    TemporaryFolder folders;
    folders.file ("show.compo/.content", compoFile ("\"current\""));
    folders.file ("show.compo/.versions/first", compoFile ("\"first\""));
    const auto show = folders.root.getChildFile ("show.compo");

    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto state = vimor::Document::readContentState (context, show, "first");
    ASSERT_NE (state, nullptr) << errors;
    EXPECT_EQ (state->findVariable ("content")->getOwnedPointer()->findVariable ("title")->getString(), "first");

    // Seen from the .versions folder this path leads to the current .content, which exists and can
    // be read. Null therefore comes from refusing the name and not from a missing file.
    EXPECT_EQ (vimor::Document::readContentState (context, show, "../.content"), nullptr) << "a version is a name, not a path";
}

// Reading the old form writes to disk: the group becomes a folder and the composition a file of
// its own. A second read must recognise this and leave the folder alone.
TEST_F (DocumentContentState, ALegacyProjectDirectoryIsSplitIntoFilesOnce)
{
    TemporaryFolder folders;
    const auto project = folders.folder ("old.project");
    const auto content = project.getChildFile (".content");
    // The first label is empty and gives the default folder name "Group 1"; the second, "Main",
    // gives Main.compo.
    content.replaceWithText (legacyProjectFile ("\"\"", "\"Main\""));

    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto state = vimor::Document::readContentState (context, project, {});
    ASSERT_NE (state, nullptr) << errors;
    EXPECT_TRUE (project.getChildFile ("Group 1").isDirectory());
    const auto main = project.getChildFile ("Main.compo");
    ASSERT_TRUE (main.existsAsFile());
    auto pointed = state->findVariable ("content")->getOwnedPointer();
    ASSERT_NE (pointed, nullptr);
    // The composition now lives in its own file, so the project's state no longer carries it and
    // refers to its setup by file name.
    EXPECT_EQ (pointed->findVariable ("content"), nullptr);
    EXPECT_EQ (pointed->findVariable ("currentSetup")->getString(), "Setup.setup");

    auto written = vimor::Document::readContentState (context, main, {});
    ASSERT_NE (written, nullptr) << errors;
    // The title is found on the state itself here, not under "content" as in the forms above.
    EXPECT_EQ (written->findVariable ("title")->getString(), "main") << "the older form reads back unchanged";

    const auto before = main.getLastModificationTime();
    const auto entries = project.findChildFiles (juce::File::findFilesAndDirectories, true, "*").size();
    // Lets some time pass, so that a file written again would get a different modification time.
    // Without the pause a second write could go unnoticed.
    juce::Thread::sleep (20);
    ASSERT_NE (vimor::Document::readContentState (context, project, {}), nullptr);
    EXPECT_EQ (main.getLastModificationTime(), before) << "a second open writes nothing";
    // The recursive count covers the case the time check misses: new files or folders added beside
    // the existing ones.
    EXPECT_EQ (project.findChildFiles (juce::File::findFilesAndDirectories, true, "*").size(), entries);
}

TEST_F (DocumentContentState, LegacyProjectLabelsStayInsideTheDocumentFolder)
{
    TemporaryFolder folders;
    const auto project = folders.folder ("old.project");
    // Both labels try to leave the folder. ".." is refused as a name and replaced by the default,
    // while in "../../escape" the slashes become spaces, which gives the harmless name ".. ..
    // escape".
    project.getChildFile (".content").replaceWithText (legacyProjectFile ("\"..\"", "\"../../escape\""));

    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    ASSERT_NE (vimor::Document::readContentState (context, project, {}), nullptr) << errors;
    EXPECT_TRUE (project.getChildFile ("Group 1").isDirectory()) << "\"..\" gives the default name";
    EXPECT_TRUE (project.getChildFile (".. .. escape.compo").existsAsFile()) << "separators become spaces";
    // Followed as a path from old.project, the label would lead two levels up, to the parent of
    // the temporary folder. The count below also covers the level between, where old.project must
    // remain the single entry.
    EXPECT_FALSE (folders.root.getParentDirectory().getChildFile ("escape.compo").exists());
    EXPECT_EQ (folders.root.findChildFiles (juce::File::findFilesAndDirectories, false, "*").size(), 1);
}

//==============================================================================
// Opening on the data thread.

using DocumentOpening = DocumentServiceFixture;

// Opens the three forms one after the other on the data thread. Besides the content it checks what
// open copies to the document, such as author and description, and how the two share the name.
TEST_F (DocumentOpening, EachFormOpensAsALayerGeneratorDocumentWithTheWrittenContent)
{
    writeForms();
    start();
    for (const auto& form : { "Single", "Directory", "Legacy" })
    {
        onData ([&] {
            auto* document = findDocument (juce::String (form) + "/demo.compo");
            ASSERT_NE (document, nullptr) << form;
            EXPECT_EQ (document->getClass()->getName(), "Document(LayerGenerator)");
            EXPECT_EQ (document->name.getValue(), "demo");
            EXPECT_EQ (document->getFriendlyName(), "demo.compo");
            EXPECT_TRUE (document->open ({})) << form << getReports().joinIntoString ("\n");
            auto* compo = dynamic_cast<TestCompo*> (document->content.get());
            ASSERT_NE (compo, nullptr) << form;
            // The titles written by the fixture are the form names in lower case, so this also
            // shows that each path opened its own file.
            EXPECT_EQ (compo->title.getValue(), juce::String (form).toLowerCase());
            EXPECT_EQ (compo->loading.getValue(), qel::ActivationState::active);
            EXPECT_EQ (document->author.getValue(), "Ann");
            EXPECT_EQ (document->description.getValue(), "A show");
            EXPECT_EQ (compo->getDisplayName (100), "demo") << "the root element takes the document's name";
            // With an empty name the display falls back to the file name in brackets. Changing the
            // name this way does not count as an unsaved edit, as the check after it shows.
            document->name.setValue ({}, true);
            EXPECT_EQ (compo->getDisplayName (100), "[demo.compo]");
            EXPECT_FALSE (document->hasUnsavedChanges.getValue());
        });
    }
    EXPECT_FALSE (getReports().joinIntoString ("\n").contains ("Error")) << getReports().joinIntoString ("\n");
}

TEST_F (DocumentOpening, SignatureAndContentAloneOpenWithoutWarning)
{
    folders.file ("Show/plain.compo", "{signature = \"x\", content = => 'DocumentTestCompo {title = \"plain\"}}");
    start();
    onData ([&] {
        auto* document = findDocument ("plain.compo");
        ASSERT_NE (document, nullptr);
        // The file has no version entry, so the value from before opening must survive. It must
        // not be cleared or replaced, and the codec text stays empty.
        const auto before = document->softwareVersion.toString();
        EXPECT_TRUE (document->open ({}));
        EXPECT_EQ (document->softwareVersion.toString(), before);
        EXPECT_TRUE (document->codec.getValue().isEmpty());
    });
    for (const auto& line : getReports())
        EXPECT_FALSE (line.startsWith ("Warning") || line.startsWith ("Error")) << line;
}

TEST_F (DocumentOpening, OpenFailuresAndWarningsReportExactly)
{
    // The three files fail at different points: an unknown entry beside valid content, valid
    // entries without content, and a text that is not a set of variables at all.
    folders.file ("Show/extra.compo", "{foo = 1, content = => 'DocumentTestCompo {title = \"extra\"}}");
    folders.file ("Show/headless.compo", "{uiState = => {a = 1}}");
    folders.file ("Show/odd.compo", "\"text\"");
    start();
    onData ([&] {
        auto* extra = findDocument ("extra.compo");
        ASSERT_NE (extra, nullptr);
        // False does not mean that nothing was loaded. The unknown entry makes open fail, yet the
        // composition is there afterwards.
        EXPECT_FALSE (extra->open ({}));
        ASSERT_NE (extra->content.get(), nullptr) << "the content is still loaded";
        auto* headless = findDocument ("headless.compo");
        EXPECT_FALSE (headless->open ({}));
        ASSERT_NE (headless->uiState.getState(), nullptr) << "entries before the failure are applied";
        EXPECT_FALSE (findDocument ("odd.compo")->open ({}));
    });
    const auto reports = getReports();
    // Counted rather than searched for, because the same entry must not be warned about twice. The
    // prefix is compared so that a longer line still counts.
    int unknown = 0;
    for (const auto& line : reports)
        if (line.startsWith ("Warning: Unknown variable foo in Document(LayerGenerator)"))
            ++unknown;
    EXPECT_EQ (unknown, 1) << reports.joinIntoString ("\n");
    EXPECT_TRUE (reports.contains ("Error: Could not find document content")) << reports.joinIntoString ("\n");
    EXPECT_TRUE (reports.contains ("Error: Unrecognized document format")) << reports.joinIntoString ("\n");
    EXPECT_TRUE (reports.contains ("Section: Open document Show/extra.compo")) << reports.joinIntoString ("\n");
}

TEST_F (DocumentOpening, TheLastUserLeavingClosesASavedDocumentButKeepsUnsavedEdits)
{
    writeForms();
    start();
    onData ([&] {
        auto* document = findDocument ("Single/demo.compo");
        ASSERT_NE (document, nullptr);
        // There is no call to open in this test: the first user loads the content and the last one
        // leaving unloads it.
        document->addUser (nullptr);
        ASSERT_TRUE (document->isContentLoaded()) << "the first user opens the document";
        // Set to false by hand so that the change back to true on closing can be seen.
        document->modified.setValue (false, true);
        document->removeUser (nullptr);
        EXPECT_FALSE (document->isContentLoaded());
        EXPECT_FALSE (document->hasUnsavedChanges.getValue());
        EXPECT_TRUE (document->modified.getValue()) << "closing marks it saved";

        document->addUser (nullptr);
        ASSERT_TRUE (document->isContentLoaded());
        document->history.add (new qel::DummyTransaction ("first"));
        document->history.add (new qel::DummyTransaction ("edit"));
        EXPECT_TRUE (document->hasUnsavedChanges.getValue());
        // The same step as before, now with two transactions in the history. Closing would lose
        // them, so the content stays loaded without a user.
        document->removeUser (nullptr);
        EXPECT_TRUE (document->isContentLoaded()) << "unsaved edits are not thrown away";
        EXPECT_TRUE (document->hasUnsavedChanges.getValue());
    });
}

TEST_F (DocumentOpening, InformationTimesAndTheEditLockFollowTheDocument)
{
    writeForms();
    // A second media directory, added before start(), provides the document for the edit lock
    // below.
    extraMediaDirectories.push_back ({ "Open", folders.folder ("Open") });
    folders.file ("Open/demo.compo", compoFile ("\"open\""));
    start();
    onData ([&] {
        auto* document = findDocument ("Directory/demo.compo");
        ASSERT_TRUE (document->open ({}));
        EXPECT_EQ (document->codec.getValue(), "Vimor " + document->softwareVersion.toString());
        const auto text = document->getInformationText().getText();
        EXPECT_TRUE (text.contains ("Vimor Version: " + document->softwareVersion.toString() + "\n")) << text;
        EXPECT_TRUE (text.contains ("Author: Ann\n")) << text;
        EXPECT_TRUE (text.endsWith ("Description:\nA show\n")) << text;
        EXPECT_EQ (document->getContentFile(), show.getChildFile ("Directory/demo.compo/.content"));
        // The document may report a later time than its content file, but not an earlier one.
        EXPECT_TRUE (document->getLastModificationTime() >= vimor::getNativeModificationTime (document->getContentFile()));
        EXPECT_FALSE (document->isUnsaved());

        auto* writable = dynamic_cast<vimor::Document*> (data.getDataRoot()->findFile ("Open/demo.compo"));
        ASSERT_NE (writable, nullptr);
        ASSERT_TRUE (writable->open ({}));
        auto* compo = dynamic_cast<TestCompo*> (writable->content.get());
        // Locking the document does not make the composition forget that it wants to be editable:
        // it falls back to activationRequested, not to inactive. Unlocking can therefore bring it
        // back to active without a new request.
        writable->editable.setValue (qel::ActivationState::inactive);
        EXPECT_EQ (compo->editable.getValue(), qel::ActivationState::activationRequested);
        writable->editable.setValue (qel::ActivationState::active);
        EXPECT_EQ (compo->editable.getValue(), qel::ActivationState::active);
    });
}

TEST_F (DocumentOpening, TheMainTimelineGivesTheLengthAndTimeBase)
{
    // The texts below name their timeline by class name. If that name already belongs to another
    // class in this process, TestTimeline would not be the one created, so the test is skipped.
    if (qel::findClassByName ("TimelineCue") != qel::classOf<TestTimeline>())
        GTEST_SKIP() << "the animation classes are loaded in this process";
    folders.file ("Show/timed.compo", "{content = => 'DocumentTestCompo {mainAnimation = => 'TimelineCue {transport = {length = 12.5, timeBase = {p = 25, q = 1}}}}}");
    folders.file ("Show/untimed.compo", "{content = => 'DocumentTestCompo {title = \"x\"}}");
    folders.file ("Show/negative.compo", "{content = => 'DocumentTestCompo {mainAnimation = => 'TimelineCue {transport = {length = -30.0}}}}");
    start();
    onData ([&] {
        auto* timed = findDocument ("timed.compo");
        ASSERT_TRUE (timed->open ({})) << getReports().joinIntoString ("\n");
        EXPECT_DOUBLE_EQ (timed->length.getValue(), 12.5);
        EXPECT_EQ (timed->timeBase.getNumerator(), 25);
        EXPECT_EQ (timed->timeBase.getDenominator(), 1);
        auto* untimed = findDocument ("untimed.compo");
        ASSERT_TRUE (untimed->open ({}));
        EXPECT_DOUBLE_EQ (untimed->length.getValue(), 0.0);
        // Without a timeline the time base has the numerator 0 and the length is 0, so code that
        // divides by the rate has to check for this first.
        EXPECT_EQ (untimed->timeBase.getNumerator(), 0);
        // A negative length makes the content unusable: the document has none.
        auto* negative = findDocument ("negative.compo");
        EXPECT_FALSE (negative->open ({}));
        EXPECT_EQ (negative->content.get(), nullptr);
    });
}

TEST_F (DocumentContentState, AMirroredDocumentStartsItsHistoryWithAnOpenRecord)
{
    // Needs no running service: one document is saved to a state and a second one is loaded from
    // it, as a mirror would receive it.
    vimortest::Held original (qel::findTemplateClass ("Document", qel::findClassByName ("LayerGenerator"))->createObject (nullptr));
    original.as<vimor::Document>()->name.setValue ("show", false);
    auto state = qel::saveObjectToState (*original.object, false);
    vimortest::Held copy (qel::findTemplateClass ("Document", qel::findClassByName ("LayerGenerator"))->createObject (nullptr));
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    ASSERT_TRUE (qel::loadObjectFromState (*copy.object, context, state, 0)) << errors;
    auto* document = copy.as<vimor::Document>();
    ASSERT_EQ (document->history.transactions.size(), 1);
    EXPECT_EQ (document->history.getTransactionText (0), "Open show");
    // The open record is the starting point of the history and not an edit, so the copy counts as
    // saved although its history has one entry.
    EXPECT_FALSE (document->hasUnsavedChanges.getValue());
    EXPECT_TRUE (document->isHistoryAtCleanPoint());
}

TEST_F (DocumentOpening, ADescriptionToolEditedOnTheDataThreadUpdatesTheDocument)
{
    writeForms();
    start();
    onData ([&] {
        auto* document = findDocument ("Directory/demo.compo");
        ASSERT_TRUE (document->open ({}));
        auto* compo = dynamic_cast<TestCompo*> (document->content.get());
        auto* tool = dynamic_cast<vimor::DescriptionTool*> (compo->findToolOfClass (qel::classOf<vimor::DescriptionTool>()));
        ASSERT_NE (tool, nullptr);
        // The author is kept both in the tool inside the content and on the document. An edit of
        // the tool has to reach the document without a save or a second opening.
        tool->author.setValue ("Bob", true);
        EXPECT_EQ (document->author.getValue(), "Bob");
    });
}

TEST_F (DocumentOpening, AVersionIsLoadedThroughItsMessageOffTheDataThread)
{
    writeForms();
    folders.file ("Show/Directory/demo.compo/.versions/v1", compoFile ("\"version\""));
    start();
    vimor::Document* document = nullptr;
    // The document is looked up on the data thread, and just the pointer is carried over to the
    // test thread for the next call.
    onData ([&] { document = findDocument ("Directory/demo.compo"); });
    ASSERT_NE (document, nullptr);
    document->loadVersion ("v1"); // posted from the test thread
    // Queued after the message from loadVersion, so the version has been loaded when this runs.
    // The document was not opened before; loading a version does that as well.
    onData ([&] {
        auto* compo = dynamic_cast<TestCompo*> (document->content.get());
        ASSERT_NE (compo, nullptr) << getReports().joinIntoString ("\n");
        EXPECT_EQ (compo->title.getValue(), "version");
    });
    EXPECT_TRUE (getReports().contains ("Section: Open document Show/Directory/demo.compo (version v1)")) << getReports().joinIntoString ("\n");
}

TEST_F (DocumentOpening, TheContentStateCallReadsOnlyDocumentsOfMediaDirectories)
{
    writeForms();
    // A valid document that could be read without trouble. It is refused for where it lies and not
    // for what it contains.
    const auto outside = folders.file ("outside/secret.compo", compoFile ("\"secret\""));
    start();
    onData ([&] { ASSERT_NE (findDocument ("Single/demo.compo"), nullptr); });
    // Performs the request on the data thread and returns the state, or null when there is no
    // answer or it holds no state.
    auto call = [&] (const juce::File& path) {
        std::shared_ptr<qel::State> result;
        onData ([&] {
            vimor::LoadDocumentContentStateRemoteCall request;
            request.file.setValue (path, false);
            // perform hands over a new object that the caller has to delete. The state is shared,
            // so it outlives the answer when that is destroyed at the end of the lambda.
            std::unique_ptr<qel::Object> answer (request.perform (data.getExecutionContext(), data));
            if (auto* stateObject = dynamic_cast<qel::StateObject*> (answer.get()))
                result = stateObject->getState();
        });
        return result;
    };
    auto inside = call (show.getChildFile ("Single/demo.compo"));
    ASSERT_NE (inside, nullptr) << getReports().joinIntoString ("\n");
    EXPECT_NE (inside->findVariable ("content"), nullptr);
    EXPECT_EQ (call (outside), nullptr);
    EXPECT_TRUE (getReports().contains ("Error: " + outside.getFullPathName() + " is not a document of a media directory")) << getReports().joinIntoString ("\n");
}

//==============================================================================
// Classes.

TEST_F (DocumentContentState, DocumentClassesFollowTheContentClass)
{
    auto* layerGenerator = qel::findClassByName ("LayerGenerator");
    // The composition gets the document class of LayerGenerator, not one of its own: the search
    // goes up to the class that documents are made for.
    auto* generated = vimor::getDocumentClassForContent (qel::findClassByName ("DocumentTestCompo"));
    ASSERT_NE (generated, nullptr);
    EXPECT_EQ (generated, qel::findTemplateClass ("Document", layerGenerator));
    EXPECT_EQ (generated->getClassAttribute ("fileContent", nullptr), layerGenerator);
    EXPECT_FALSE (generated->isAbstract());
    EXPECT_TRUE (qel::findClassByName ("Document")->isAbstract());
    // A tool is not something a document can hold, so there is no class for it and the caller has
    // to expect null.
    EXPECT_EQ (vimor::getDocumentClassForContent (qel::findClassByName ("DescriptionTool")), nullptr);

    vimortest::Held compo (qel::findClassByName ("DocumentTestCompo")->createObject (nullptr));
    vimortest::Held document (vimor::Document::createForElement (*compo.as<vimor::Element>(), "fresh"));
    compo.object->addReference(); // the document owns it now; Held releases one reference
    auto* created = document.as<vimor::Document>();
    ASSERT_NE (created, nullptr);
    EXPECT_EQ (created->getClass(), generated);
    EXPECT_EQ (created->content.get(), compo.object);
    EXPECT_EQ (created->getFriendlyName(), "fresh");
    // The pointer is typed for LayerGenerator although it holds a DocumentTestCompo, so the same
    // document class can take another kind of layer generator.
    EXPECT_EQ (created->content.getClass(), qel::getOwnedPointerClass (layerGenerator));
}

} // namespace documentTest
