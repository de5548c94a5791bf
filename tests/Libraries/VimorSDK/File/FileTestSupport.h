// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The file component's classes for the file tests, temporary folders, and a running data service
// with the player's configuration next to a "rendering" service stepped by the test's thread.
#pragma once

#include "../../Framework/Transaction/TransactionTestSupport.h"
#include "../VimorSDKTestSupport.h"

#include "Libraries/Framework/Network/QelNetworkLibrary.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Startup/RuntimeClasses.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/File/DataFile.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Directory.h"
#include "Libraries/VimorSDK/File/Message/FileMessages.h"
#include "Libraries/VimorSDK/File/VimorSDKFileLibrary.h"

#include <gtest/gtest.h>

#include <functional>

namespace fileTestSupport
{
/** Stands in for the engine's file-preview task. */
class PreviewTaskStandIn : public qel::Task
{
    QEL_OBJECT (PreviewTaskStandIn, qel::Task)
public:
    PreviewTaskStandIn() { setClass (staticMetaClass); }
    bool step (double&, juce::String&) override { return false; }
};

/** Stands in for the engine: the root of the space "engine" with its tasks. */
class EngineStandIn : public qel::Object
{
    QEL_OBJECT (EngineStandIn, qel::Object)
public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&EngineStandIn::tasks, "RootGroupTask", "tasks"); }
    EngineStandIn()
    {
        setClass (staticMetaClass);
        tasks.setParent (this);
    }
    vimor::RootGroupTask tasks;
};

/** A service whose space "data" receives the data service's mirror, next to a space "engine"; stepped
    by the test thread. */
class MirrorService : public qel::Service
{
    QEL_OBJECT (MirrorService, qel::Service)
public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&MirrorService::data, "ObjectSpace", "data");
        c.variable (&MirrorService::engine, "ObjectSpace", "engine");
    }
    MirrorService() : qel::Service ("rendering"), data ("data"), engine ("engine")
    {
        setClass (staticMetaClass);
        data.setParent (this);
        engine.setParent (this);
    }
    ~MirrorService() override
    {
        data.clear();
        engine.clear();
    }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    /** The mirrored data root, or null. */
    vimor::DataRootDirectory* getRoot() const { return qel::dynamicCast<vimor::DataRootDirectory> (data.getRootObject()); }
    qel::ObjectSpace data;
    qel::ObjectSpace engine;
    qel::ExecutionContext context;
};

/** A mirror service holding the graphics context of a GL suite, for file contents mirrored into a
    rendering service. */
class RenderingMirrorService : public MirrorService
{
    QEL_OBJECT (RenderingMirrorService, MirrorService)
public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&RenderingMirrorService::graphicsContext, "OwnedPointer(GraphicsContext)", "graphicsContext");
    }
    RenderingMirrorService()
    {
        setClass (staticMetaClass);
        graphicsContext.setParent (this);
    }
    ~RenderingMirrorService() override { graphicsContext.release(); }
    qel::OwnedPointer<graphics::GraphicsContext> graphicsContext { nullptr };
};

/** Declares RenderingMirrorService once, for the GL suites (the graphics classes loaded). */
inline void ensureRenderingMirrorClass()
{
    class Classes : public qel::Library
    {
    public:
        Classes() { qel::declareClass<RenderingMirrorService> (*this, "FileTestRenderingMirrorService", "FileTestMirrorService"); }
        juce::String getName() const override { return "FileTestRenderingClasses"; }
    };
    if (qel::getTopLevelLibrary().findChildLibrary ("FileTestRenderingClasses") == nullptr)
        qel::getTopLevelLibrary().addChildLibrary (new Classes());
}

/** The classes the file tests need that no loaded library declares yet. */
class FileTestClasses : public qel::Library
{
public:
    FileTestClasses()
    {
        if (qel::findClassByName ("GroupIssue") == nullptr)
            qel::declareExecutionContextClasses (*this);
        qel::declareClass<MirrorService> (*this, "FileTestMirrorService", "Service");
        qel::declareClass<EngineStandIn> (*this, "FileTestEngineStandIn", "Object");
        if (qel::findClassByName ("ComputeFilePreviewsTask") == nullptr)
            qel::declareClass<PreviewTaskStandIn> (*this, "ComputeFilePreviewsTask", "Task");
    }
    juce::String getName() const override { return "FileTestClasses"; }
};

/** Adds the framework, SDK and file libraries once. */
inline void ensureFileClasses()
{
    transactionTestSupport::ensureTransactionClasses();
    vimortest::ensureSdkLibraries();
    auto& top = qel::getTopLevelLibrary();
    if (qel::findClassByName ("NetworkPort") == nullptr)
        top.addChildLibrary (qel::createQelNetworkLibrary());
    if (top.findChildLibrary ("FileTestClasses") == nullptr)
        top.addChildLibrary (new FileTestClasses());
    if (top.findChildLibrary ("File") == nullptr)
        top.addChildLibrary (new vimor::VimorSDKFileLibrary());
}

/** A suite whose classes are registered before its first test. */
class FileSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureFileClasses(); }
};

/** A new empty folder, deleted with its content at the end. Its name is unique: test processes
    run in parallel, and two of them could pick the same free name. */
struct TemporaryFolder
{
    TemporaryFolder()
    {
        root = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("vimor-file-test-" + juce::Uuid().toString());
        root.createDirectory();
    }
    ~TemporaryFolder() { root.deleteRecursively(); }
    /** Creates a file with content below the folder (with its parents). */
    juce::File file (const juce::String& relativePath, const juce::String& content = "x") const
    {
        auto f = root.getChildFile (relativePath);
        f.getParentDirectory().createDirectory();
        f.replaceWithText (content);
        return f;
    }
    /** Creates a folder below the folder. */
    juce::File folder (const juce::String& relativePath) const
    {
        auto f = root.getChildFile (relativePath);
        f.createDirectory();
        return f;
    }
    juce::File root;
};

/** The program of the data service tests: a name of its own, so that its user data folder is a
    new one, deleted at the end. */
struct DataTestProgram : serviceTestSupport::ServiceProgram
{
    explicit DataTestProgram (std::vector<qel::Service*> services)
        : serviceTestSupport::ServiceProgram (std::move (services))
    {
        getSoftwareVersion().set ("Vimor Data Tests " + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()), "master", 0, 0, 0, {});
    }
    ~DataTestProgram() override { getUserDataDirectory().deleteRecursively(); }
};

/** Runs f on the thread of a running service and waits for it. */
inline bool runOnService (qel::Service& service, std::function<void()> f)
{
    return serviceTestSupport::runOn (service, std::move (f));
}

/**
    A running data service with the player's configuration: the read-only media directory "Show"
    on a temporary folder (holding sub/a.txt), cache computing and auto-save off, and a mirror in
    the service "rendering" that the test thread steps. Its reports are recorded.
*/
class DataServiceFixture : public FileSuite
{
protected:
    void SetUp() override
    {
        show = folders.folder ("Show");
        folders.file ("Show/sub/a.txt", "first");
        folders.file ("outside/b.txt", "outside");
        program = std::make_unique<DataTestProgram> (std::vector<qel::Service*> { &data, &mirror });
        program->getExecutionContext().addView (new serviceTestSupport::LockedRecordingView (programReports, reportsLock));
        data.getExecutionContext().addView (new serviceTestSupport::LockedRecordingView (reports, reportsLock));
        data.setConfigurationSetup ([this] (vimor::DataService&, vimor::DataRootDirectory& root) {
            auto& configuration = root.configuration;
            configuration.mediaDirectories.clear (true);
            configuration.addMediaDirectory (show.getFileName(), show, true);
            for (auto& [name, folder] : extraMediaDirectories)
                configuration.addMediaDirectory (name, folder, false);
            configuration.mediaDirectoriesConfiguration.disableAutomaticCacheComputing.setValue (true, true);
            configuration.autoSave.enable.setValue (false, true);
            return true;
        });
        mirror.recordThreadId();
        data.dataSpace.enableMirroring (false, 50);
        data.dataSpace.addMirrorTarget (&mirror);
    }

    /** Starts the data service and waits for the mirror's root. */
    void start()
    {
        data.start();
        ASSERT_TRUE (mirror.waitForSpaceMirroring (mirror.data, 10000)) << getReports().joinIntoString ("\n");
        onData ([] {}); // the start has ended: the mirror receives the root before the media directories open
    }

    void TearDown() override
    {
        data.stop (10000);
        program.reset();
    }

    /** Runs f on the data thread. */
    void onData (std::function<void()> f) { ASSERT_TRUE (runOnService (data, std::move (f))); }

    /** The recorded reports of the data thread. */
    juce::StringArray getReports()
    {
        const juce::ScopedLock sl (reportsLock);
        return reports;
    }

    /** Steps the mirror until predicate holds, at most timeoutMs. */
    bool stepMirrorUntil (std::function<bool()> predicate, int timeoutMs = 5000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (juce::Time::getMillisecondCounter() < end)
        {
            mirror.step();
            if (predicate())
                return true;
            juce::Thread::sleep (5);
        }
        return false;
    }

    TemporaryFolder folders;
    juce::File show;
    std::vector<std::pair<juce::String, juce::File>> extraMediaDirectories;
    vimor::DataService data;
    MirrorService mirror;
    std::unique_ptr<DataTestProgram> program;
    juce::CriticalSection reportsLock;
    juce::StringArray reports, programReports;
};

} // namespace fileTestSupport
