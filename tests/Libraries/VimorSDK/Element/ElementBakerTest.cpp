// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The element baker with a test baker whose task writes the target file: where baked files go,
// their versions, the end of a baking, the proxy on the rendering thread and the older variable.
#include "../File/FileTestSupport.h"
#include "ElementTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Element/ElementBaker.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/Document.h"

namespace elementBakerTest
{
using elementTestSupport::RecordingElement;

/** Writes "movie" into its target in one step, or fails on initialisation with failWith. */
class BakerTestTask : public qel::Task
{
    QEL_OBJECT (BakerTestTask, qel::Task)
public:
    BakerTestTask() : qel::Task ("bake") {}
    bool initialize (juce::String& error) override
    {
        // An empty failWith means success: error is then empty and the result true. A text such as
        // "Encoder failed" is passed on as the error and stops the task before its step writes
        // anything.
        error = failWith;
        return failWith.isEmpty();
    }
    bool step (double& progression, juce::String&) override
    {
        target.replaceWithText ("movie");
        // Full progression together with false says that no further step is needed.
        progression = 1.0;
        return false;
    }
    juce::File target;
    juce::String failWith;
};

/** A baker whose task writes its target and whose proxy is a recording element. */
class TestBaker : public vimor::ElementBaker
{
    QEL_OBJECT (TestBaker, vimor::ElementBaker)
public:
    TestBaker() = default;
    // Runs inside startBaking, when the target path is already set. The refusing branch first
    // leaves a partial file there, so that tests can see it deleted, and then returns null with
    // its error.
    qel::Task* bake (juce::String& error) override
    {
        if (refuse)
        {
            getTargetPath().replaceWithText ("partial");
            error = "No codec";
            return nullptr;
        }
        auto* task = static_cast<BakerTestTask*> (qel::classOf<BakerTestTask>()->createObject (nullptr));
        // The task keeps its own copy of the path, because getTargetPath() goes back to an empty
        // file once the baking has ended.
        task->target = getTargetPath();
        task->failWith = failWith;
        return task;
    }
    vimor::Element* createProxyElement() override
    {
        // Counts how often a proxy was made, which shows whether a load really happened or an
        // existing proxy was still there.
        ++numProxies;
        return RecordingElement::make ("proxy");
    }
    bool refuse = false;
    juce::String failWith;
    int numProxies = 0;
};

/** A bakable element: its preload loads the proxy. */
class BakedTestElement : public vimor::AnnotatedElement
{
    QEL_OBJECT (BakedTestElement, vimor::AnnotatedElement)
public:
    // The type string uses the name under which TestBaker is declared in BakerTestLibrary,
    // BakerTestBaker, not the C++ name. The two have to match.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&BakedTestElement::baker, "OwnedPointer(BakerTestBaker)", "baker"); }
    BakedTestElement() { baker.setParent (this); }
    // Reports success whether or not a proxy was loaded, so an element without a usable bake file
    // still counts as preloaded.
    bool preload() override
    {
        if (auto* own = vimor::getBaker (*this))
            own->preloadProxy();
        return true;
    }
    qel::OwnedPointer<TestBaker> baker;
};

class BakerTestLibrary : public qel::Library
{
public:
    BakerTestLibrary()
    {
        qel::declareClass<BakerTestTask> (*this, "BakerTestTask", "Task");
        qel::declareClass<TestBaker> (*this, "BakerTestBaker", "ElementBaker");
        qel::declareClass<BakedTestElement> (*this, "BakedTestElement", "AnnotatedElement");
    }
    ~BakerTestLibrary() override
    {
        // The list is copied first and walked from its end, so removing classes does not disturb
        // the iteration, and a class declared later, such as the element that refers to the baker,
        // goes before the ones it uses.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "BakerTests"; }
};

/** A context whose user answers every question with its first answer, and the questions. */
class AnsweringContext : public qel::ExecutionContext
{
public:
    // True with canceled false means the first answer was chosen. For "[Delete/Keep]" that is
    // Delete, so a test with this context sees files removed.
    bool ask (const juce::String& question, bool& canceled, const juce::String& firstAnswer, const juce::String& secondAnswer, const juce::String&) override
    {
        questions.add (question + " [" + firstAnswer + "/" + secondAnswer + "]");
        canceled = false;
        return true;
    }
    juce::StringArray questions;
};

/** A rendering service whose context answers once answering is set. */
class BakerService : public elementTestSupport::ElementService
{
public:
    // With answering false, the plain context is used, which cannot answer questions; the baker
    // then keeps the files it would have asked about.
    qel::ExecutionContext& getExecutionContext() override { return answering ? answeringContext : context; }
    bool answering = false;
    AnsweringContext answeringContext;
};

/**
    A "rendering" service on the test's thread whose data space has a data root; a stand-in
    service "data" receives the file users. Each test has a baked element with its baker, inside a
    document of the data root.
*/
class ElementBaker : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        elementTestSupport::ensureElementAndFileClasses();
        auto& top = qel::getTopLevelLibrary();
        // The library stays registered under the top-level one, so the lookup keeps a repeated
        // set-up in the same process from adding it twice.
        if (top.findChildLibrary ("BakerTests") == nullptr)
            top.addChildLibrary (new BakerTestLibrary());
    }

    ElementBaker() : dataStandIn ("data"), program ({ &service, &dataStandIn }) {}

    void SetUp() override
    {
        service.recordThreadId();
        engine = static_cast<vimor::Engine*> (qel::classOf<vimor::Engine>()->createObject (nullptr));
        service.engineSpace.setRootObject (*engine, false);
        root = static_cast<vimor::DataRootDirectory*> (qel::classOf<vimor::DataRootDirectory>()->createObject (nullptr));
        service.dataSpace.setRootObject (*root, false);
        // The element is not yet part of a document or of the data space. Tests that need a place
        // on disk call placeInDocument first; the others see a baker without a document.
        element = static_cast<BakedTestElement*> (qel::classOf<BakedTestElement>()->createObject (nullptr));
        element->label.setValue ("Glow", false);
        baker = static_cast<TestBaker*> (qel::classOf<TestBaker>()->createObject (nullptr));
        element->baker.set (baker, false);
    }

    void TearDown() override
    {
        // The data space goes first: its elements may have been initialised with the engine that
        // the second call releases.
        service.dataSpace.clear();
        service.engineSpace.clear();
    }

    /** Puts the element into a document at path (a folder for directory documents). */
    vimor::Document& placeInDocument (const juce::File& path)
    {
        auto* cls = qel::findTemplateClass ("Document", qel::classOf<BakedTestElement>());
        document = dynamic_cast<vimor::Document*> (cls->createObject (nullptr));
        // The bake directory and file names are derived from this path. Tests that need another
        // place set nativeFile again on the same document and do not call this function twice.
        document->nativeFile.setValue (path, false);
        document->content.set (element, true);
        root->unsavedDocuments.append (document, true);
        return *document;
    }

    /** Runs task to its end, as its owner would. */
    static void run (qel::Task& task)
    {
        // The limit of ten steps turns a task that never terminates into a failed expectation
        // instead of a test that hangs.
        for (int i = 0; i < 10 && task.getState() != qel::TaskState::terminated; ++i)
            task.step();
    }

    /** Makes the file known to the data root as an external file, as the data thread would. */
    void registerExternal (const juce::File& file)
    {
        root->externalFiles.getOrCreateDirectory (file.getParentDirectory())->getOrCreateChild (file.getFileName());
    }

    // Both services are declared before program, which is given their addresses: they are
    // constructed first and destroyed last.
    BakerService service;
    elementTestSupport::ElementService dataStandIn;
    serviceTestSupport::ServiceProgram program;
    vimor::Engine* engine = nullptr;
    vimor::DataRootDirectory* root = nullptr;
    vimor::Document* document = nullptr;
    BakedTestElement* element = nullptr;
    TestBaker* baker = nullptr;
    fileTestSupport::TemporaryFolder folders;
};

TEST_F (ElementBaker, BakeFilesGoBesideASingleFileDocumentOrIntoADirectoryDocument)
{
    placeInDocument (folders.file ("Shows/My Show.compo", "x"));
    juce::File directory;
    ASSERT_TRUE (baker->getBakeDirectory (service.context, directory));
    // For a single file the directory lies beside it and is named after it, extension included,
    // with the space replaced: "My Show.compo" gives "My_Show.compo_bake_files". The call also
    // creates the directory.
    EXPECT_EQ (directory, folders.root.getChildFile ("Shows/My_Show.compo_bake_files"));
    EXPECT_TRUE (directory.isDirectory());
    EXPECT_EQ (baker->computeBakeFilePath(), directory.getChildFile ("My_Show.compo_V1.mov")) << "no earlier bake: version 1";

    // When the path is a folder, the bake files go into a bake_files folder inside it.
    document->nativeFile.setValue (folders.folder ("Shows/X"), false);
    ASSERT_TRUE (baker->getBakeDirectory (service.context, directory));
    EXPECT_EQ (directory, folders.root.getChildFile ("Shows/X/bake_files"));
    // The next version is the highest number found plus one, 7 + 1 = 8; the gap from 2 to 6 is not
    // filled. "Vfinal" has no number and is ignored. Y_V9 belongs to another name, otherwise the
    // result would be 10.
    folders.file ("Shows/X/bake_files/X_V1.mov");
    folders.file ("Shows/X/bake_files/X_V7.mov");
    folders.file ("Shows/X/bake_files/X_Vfinal.mov");
    folders.file ("Shows/X/bake_files/Y_V9.mov");
    EXPECT_EQ (baker->computeBakeFilePath().getFileName(), "X_V8.mov");

    // The name is taken by a file, so no folder of that name can be made and the number 2 is added
    // to it.
    folders.file ("Shows/Y/bake_files", "a plain file");
    document->nativeFile.setValue (folders.folder ("Shows/Y"), false);
    ASSERT_TRUE (baker->getBakeDirectory (service.context, directory));
    EXPECT_EQ (directory.getFileName(), "bake_files(2)") << "a plain file of that name is stepped around";
}

TEST_F (ElementBaker, AnUnwritablePlaceOrNoDocumentGivesNoDirectory)
{
    juce::File directory;
    EXPECT_FALSE (baker->getBakeDirectory (service.context, directory)) << "no document";
    // Without a directory there is no path either: the result is an empty File, not a name
    // relative to some other folder.
    EXPECT_EQ (baker->computeBakeFilePath(), juce::File());

    // A folder cannot be created below a plain file, so making the bake directory has to fail on
    // every platform.
    const auto blocker = folders.file ("blocker", "a file, not a folder");
    placeInDocument (blocker.getChildFile ("Show.compo"));
    EXPECT_FALSE (baker->getBakeDirectory (service.context, directory));
    // The whole list is compared, so a second error message would fail the test as well.
    EXPECT_EQ (service.reported ("Error: "),
               juce::StringArray ("Could not create " + blocker.getChildFile ("Show.compo_bake_files").getFullPathName() + " directory. Write access problems ?"));
}

TEST_F (ElementBaker, AFinishedBakingRecordsItsFileAndKeepsThePreviousOne)
{
    placeInDocument (folders.file ("Shows/X.compo"));
    juce::String error;
    auto* task = baker->startBaking (error);
    ASSERT_NE (task, nullptr) << error;
    // The baker lets go of the task when the baking ends. This extra reference keeps it alive
    // while run steps it and the test looks at the results; releaseReference below is its
    // counterpart.
    task->addReference();
    EXPECT_EQ (task->getName(), "Baking of Glow into " + qel::classOf<TestBaker>()->getFriendlyName());
    const auto first = folders.root.getChildFile ("Shows/X.compo_bake_files/X.compo_V1.mov");
    // While the baking runs, the baker knows its target and its task; bakeFile is filled in only
    // when the task has finished.
    EXPECT_EQ (baker->getTargetPath(), first);
    EXPECT_EQ (baker->getTask(), task);
    run (*task);
    EXPECT_TRUE (first.existsAsFile());
    EXPECT_EQ (baker->bakeFile.getAbsolutePath(), first);
    // Ending the baking clears the target and the task, which leaves the baker ready for the next
    // startBaking.
    EXPECT_EQ (baker->getTargetPath(), juce::File()) << "idle again";
    EXPECT_EQ (baker->getTask(), nullptr);
    EXPECT_TRUE (baker->getBakeStatus().isSuccess());
    task->releaseReference();

    // The second baking finds V1 on disk and writes V2. bakeFile moves on to the new file, and
    // what happens to V1 depends on the answer to a question.
    task = baker->startBaking (error);
    ASSERT_NE (task, nullptr);
    task->addReference();
    run (*task);
    EXPECT_EQ (baker->bakeFile.getAbsolutePath(), folders.root.getChildFile ("Shows/X.compo_bake_files/X.compo_V2.mov"));
    EXPECT_TRUE (first.existsAsFile()) << "a context that cannot answer keeps the previous file";
    task->releaseReference();
}

TEST_F (ElementBaker, AFailedRefusedOrCanceledBakingLeavesBakeFileAlone)
{
    placeInDocument (folders.folder ("Shows/X"));
    juce::String error;
    // bake copies failWith into the task, so it has to be set before startBaking; a later change
    // would not reach this task.
    baker->failWith = "Encoder failed";
    auto* task = baker->startBaking (error);
    ASSERT_NE (task, nullptr);
    task->addReference();
    // Read now, because the path is empty after the baking has ended.
    const auto target = baker->getTargetPath();
    // The test task fails in initialize and writes nothing itself, so the test puts a partial file
    // in place for the clean-up to remove.
    target.replaceWithText ("partial");
    run (*task);
    EXPECT_FALSE (target.exists()) << "the partial file of a failed task is deleted";
    EXPECT_TRUE (baker->getBakeStatus().isError());
    EXPECT_EQ (baker->getBakeStatus().getMessage(), "Encoder failed");
    // The failure shows in two places, in the baker's status and in the messages of the service's
    // context.
    EXPECT_TRUE (service.reported ("Error: ").contains ("Encoder failed"));
    EXPECT_TRUE (baker->bakeFile.path.getValue().isEmpty());
    task->releaseReference();

    baker->failWith = {};
    baker->refuse = true;
    // A refusal gives no task at all; the caller learns the reason from error, and the baker is
    // idle again at once.
    EXPECT_EQ (baker->startBaking (error), nullptr);
    EXPECT_EQ (error, "No codec");
    // Again version 1: the failed baking's file was deleted, so that number was free when the
    // refused one chose its path.
    EXPECT_FALSE (folders.root.getChildFile ("Shows/X/bake_files/X_V1.mov").exists()) << "what the refused baking left is deleted";
    EXPECT_EQ (baker->getTargetPath(), juce::File());

    baker->refuse = false;
    task = baker->startBaking (error);
    ASSERT_NE (task, nullptr);
    task->addReference();
    // No step has run yet, so this text stands for a half-written movie. The path is read once
    // more before cancelBaking, which ends the baking.
    baker->getTargetPath().replaceWithText ("half");
    const auto incomplete = baker->getTargetPath();
    baker->cancelBaking();
    EXPECT_EQ (task->getState(), qel::TaskState::canceled);
    EXPECT_EQ (baker->getTask(), nullptr);
    // Unlike a failure, which deletes the partial file without asking, a cancellation asks first;
    // without an answer the file stays.
    EXPECT_TRUE (incomplete.existsAsFile()) << "an unanswered question keeps the incomplete file";
    EXPECT_TRUE (baker->bakeFile.path.getValue().isEmpty());
    task->releaseReference();
}

TEST_F (ElementBaker, ADeleteAnswerRemovesThePreviousFileAndTheIncompleteOne)
{
    placeInDocument (folders.file ("Shows/X.compo"));
    service.answering = true;
    juce::String error;
    // The first round has no previous bake file and asks nothing. The second replaces V1, asks
    // about it, and the answer Delete removes it.
    for (int i = 0; i < 2; ++i)
    {
        // The reference lives for one round and keeps the task alive until run has returned.
        qel::ObjectReference task (baker->startBaking (error));
        ASSERT_NE (task.get(), nullptr) << error;
        run (*static_cast<qel::Task*> (task.get()));
    }
    const auto first = folders.root.getChildFile ("Shows/X.compo_bake_files/X.compo_V1.mov");
    // The second file is V2 although V1 is gone in the end: V1 still existed when the path was
    // chosen and was deleted only after the baking had finished.
    const auto second = first.getSiblingFile ("X.compo_V2.mov");
    EXPECT_FALSE (first.exists()) << "the previous file is deleted";
    EXPECT_TRUE (second.existsAsFile());
    EXPECT_EQ (baker->bakeFile.getAbsolutePath(), second);

    qel::ObjectReference task (baker->startBaking (error));
    ASSERT_NE (task.get(), nullptr) << error;
    const auto incomplete = baker->getTargetPath();
    incomplete.replaceWithText ("half");
    // Cancelling records nothing, so there is no question about the previous file V2, only the one
    // about the incomplete file.
    baker->cancelBaking();
    EXPECT_FALSE (incomplete.exists()) << "the incomplete file is deleted";
    EXPECT_TRUE (second.existsAsFile()) << "the recorded bake file stays";
    EXPECT_EQ (baker->bakeFile.getAbsolutePath(), second);
    juce::StringArray questions;
    questions.add ("Previous baking file\nDo you want to keep/delete the previous bake file (" + first.getFullPathName() + ") ? [Delete/Keep]");
    questions.add ("File from task canceled\nThe task produced an incomplete file (" + incomplete.getFullPathName() + ")\nDo you want to delete or keep it ? [Delete/Keep]");
    // Exactly two questions from three bakings: one for replacing V1 and one for the cancelled
    // third baking.
    EXPECT_EQ (service.answeringContext.questions, questions);
}

TEST_F (ElementBaker, UseProxyLoadsTheProxyInItsOwnSpaceAndUnloadsItWhenOff)
{
    placeInDocument (folders.file ("Shows/X.compo"));
    // This already runs the element's preload, but with useProxy off it loads no proxy.
    element->initializeForRendering (engine, false);
    ASSERT_TRUE (element->isPreloaded());

    baker->useProxy.setValue (true, true);
    EXPECT_FALSE (baker->hasProxy()) << "an empty bakeFile loads nothing";
    // Switched back so that setting it to true further down is a real change again, this time with
    // a file to load.
    baker->useProxy.setValue (false, true);

    const auto movie = folders.file ("Shows/X.compo_bake_files/X.compo_V1.mov", "movie");
    // The file has to be on disk, known to the data root and recorded in bakeFile before the proxy
    // is expected to be ready; the assertion below checks that before useProxy is turned on.
    registerExternal (movie);
    baker->bakeFile.setNativePath (movie);
    ASSERT_TRUE (baker->isProxyReady()) << baker->bakeFile.path.getValue();

    baker->useProxy.setValue (true, true);
    ASSERT_TRUE (baker->hasProxy());
    auto* proxy = baker->getProxyElement();
    EXPECT_EQ (proxy->label.getValue(), "proxy");
    EXPECT_NE (proxy->getSpace(), &service.dataSpace) << "the proxy lives in the baker's own space";
    EXPECT_NE (proxy->getSpace(), nullptr);
    EXPECT_TRUE (baker->checkValidity (proxy->status));

    // Activating and deactivating switch only the proxy's activation; it stays loaded until
    // useProxy is turned off.
    EXPECT_TRUE (baker->activateProxy());
    EXPECT_EQ (proxy->activation.getValue(), qel::ActivationState::active);
    baker->deactivateProxy();
    EXPECT_EQ (proxy->activation.getValue(), qel::ActivationState::inactive);

    baker->useProxy.setValue (false, true);
    EXPECT_FALSE (baker->hasProxy()) << "turning useProxy off unloads at once";
    qel::SuccessStatus validity;
    // After unloading, the baker reports itself invalid and writes the reason into the status it
    // was given.
    EXPECT_FALSE (baker->checkValidity (validity));
    EXPECT_EQ (validity.getMessage(), "Missing baker local element");

    element->deinitializeForRendering();
    // Set while the element is not initialised for rendering, so that the preload of the next
    // initialisation is what brings the proxy back.
    baker->useProxy.setValue (true, false);
    element->initializeForRendering (engine, false);
    EXPECT_TRUE (baker->hasProxy()) << "the bakable element's preload loads the proxy";
    // One proxy from turning useProxy on earlier and one from this preload. The attempt with an
    // empty bakeFile made none.
    EXPECT_EQ (baker->numProxies, 2);
    element->deinitializeForRendering();
}

TEST_F (ElementBaker, TheOlderLastBakedFileLoadsIntoBakeFile)
{
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    auto state = qel::State::parse (context, "'BakerTestBaker {lastBakedFile = \"Show/old_V3.mov\", useProxy = True}", "test");
    ASSERT_NE (state, nullptr) << reports;
    qel::ObjectImporter importer (context, state);
    // Imports into the existing baker of the fixture, so the values can be read from it directly.
    importer.importObject (*baker);
    // The text of the old variable arrives unchanged as the path of bakeFile. No such file exists
    // here, and the import does not need one.
    EXPECT_EQ (baker->bakeFile.path.getValue(), "Show/old_V3.mov") << reports;
    EXPECT_TRUE (baker->useProxy.getValue());
}

TEST_F (ElementBaker, UseProxyIsEditableExactlyWhenTheBakedElementIs)
{
    // isVariableEditable wants to report the objects it depends on; the test needs only the
    // result, so the reports are dropped.
    struct Declarator : qel::VariableDependenciesDeclarator
    {
        void declareDependency (qel::Object*) override {}
    } declarator;
    EXPECT_TRUE (baker->isVariableEditable (&baker->useProxy, declarator));
    // Only the element changes, not the baker, and the answer for the baker's variable changes
    // with it.
    element->editable.setValue (qel::ActivationState::inactive);
    EXPECT_FALSE (baker->isVariableEditable (&baker->useProxy, declarator));
    // The two lookups are each other's inverse: from the element to its baker and back. Both work
    // without a document.
    EXPECT_EQ (vimor::getBaker (*element), baker);
    EXPECT_EQ (baker->getBakedElement(), element);
}

} // namespace elementBakerTest
