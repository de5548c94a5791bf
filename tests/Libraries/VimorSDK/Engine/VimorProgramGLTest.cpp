// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "EngineTestSupport.h"
#include "../File/Session/SessionTestSupport.h"
#include "../Graphics/GraphicsTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/Linux/EGLGraphicsDevice.h"
#include "Libraries/Graphics/Linux/X11GraphicsDevice.h"
#include "Libraries/Graphics/Native/NativeGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GraphicsOpenGLLibrary.h"
#include "Libraries/VimorSDK/Element/DynamicallyLinkedPluginLibrary.h"
#include "Libraries/VimorSDK/Element/PluginLibrary.h"
#include "Support/X11TestSupport.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/VimorSDK/Engine/VimorProgram.h"
#include "Libraries/VimorSDK/File/Session/SessionRemoteCalls.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Platform/EGLRenderingContext.h"

#include <thread>

namespace vimorProgramGLTest
{
/** An engine program of its own name, so that its configurations go to a new folder, deleted at
    the end; its data service opens no media directory. */
class TestProgram : public vimor::VimorProgram
{
public:
    // The base takes a fixed name and branch; the body then replaces the software version with one
    // of its own.
    TestProgram() : vimor::VimorProgram ("Vimor Engine Tests", "master")
    {
        // The random 64-bit hexadecimal suffix keeps programs apart: a test that makes two of
        // them, or a run beside another, neither reads the other's configuration nor deletes it.
        getSoftwareVersion().set ("Vimor Engine Tests " + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()), "master", 0, 0, 0, {});
    }
    // Both services are dropped before the folder goes, because a stopping rendering service
    // writes its Engine configuration there. This also runs when an ASSERT leaves a test early.
    ~TestProgram() override
    {
        dataService.set (nullptr, false);
        renderingService.set (nullptr, false);
        getUserDataDirectory().deleteRecursively();
    }
    juce::File getDataRootDirectory() override { return juce::File::getSpecialLocation (juce::File::tempDirectory); }
    bool configureData (vimor::DataService&, vimor::DataRootDirectory&) override { return true; }
    // Called while the rendering service starts. Answering true lets the start go on.
    bool configureEngine (vimor::RenderingService&, vimor::Engine& engine) override
    {
        // Kept so that a test can compare it with the service's own engine.
        configuredEngine = &engine;
        // No output devices here: the automatic bounds would empty the window entry.
        engine.configuration.general.autoWindowGlobalBounds.setValue (false, false);
        // Runs after the default above, so a test's setup can override it. The check is needed
        // because calling an empty std::function throws.
        if (engineSetup)
            engineSetup (engine);
        return true;
    }
    // Not owned. The service has no engine after its stop, so use this only between start and
    // stop.
    vimor::Engine* configuredEngine = nullptr;
    // Optional; must be set before startServices, as it is read during the start.
    std::function<void (vimor::Engine&)> engineSetup;
};

/** Keeps the reports of a context as lines: "[Section", "]", "Error: text", "Warning: text". */
struct Lines : qel::ExecutionContextView
{
    // Keeps a reference to the array, not a copy, so the array must outlive the context that holds
    // this view.
    explicit Lines (juce::StringArray& l, bool withInformation = false) : lines (l), information_ (withInformation) {}
    // A section without reports leaves its "[name" line directly followed by "]", and nested
    // sections nest their lines the same way, so tests can check where a report was made by its
    // index.
    void beginSection (const juce::String& name) override { lines.add ("[" + name); }
    void endSection() override { lines.add ("]"); }
    void error (const juce::String& text) override { lines.add ("Error: " + text); }
    void warning (const juce::String& text) override { lines.add ("Warning: " + text); }
    // Dropped unless asked for, so that tests which count or index lines are not disturbed by
    // progress messages.
    void information (const juce::String& text) override
    {
        if (information_)
            lines.add ("Information: " + text);
    }
    juce::StringArray& lines;
    bool information_;
};

/** A windowless service whose driver claims OpenGL 3.2. */
class OldDriverRenderingService : public vimor::RenderingService
{
public:
    OldDriverRenderingService() : vimor::RenderingService (true) {}

protected:
    // Swaps the version query in the native function table, lets the base class create the context
    // under the false version, then puts the real query back. The base's own version check is what
    // the test exercises; nothing is checked here.
    std::unique_ptr<graphics::GLGraphicsContext> createGraphicsContext (qel::ExecutionContext& context, const juce::String& cardName) override
    {
        auto* functions = getMainNativeContext()->getFunctionTable();
        // Static because the replacement must be a plain function pointer: a lambda with captures
        // does not convert to one, but it may use a static.
        static decltype (graphics::GLEntryPoints::getString) real;
        real = functions->gl.getString;
        // Only GL_VERSION is answered falsely. Other names, such as the renderer's, still reach
        // the driver.
        functions->gl.getString = [] (GLenum name) -> const GLubyte* { return name == GL_VERSION ? (const GLubyte*) "3.2.0 Mesa" : real (name); };
        // Needed after each swap: capabilities found under one version string must not be kept
        // under the other.
        functions->forgetCapabilities();
        auto created = vimor::RenderingService::createGraphicsContext (context, cardName);
        // Undone whether or not a context was created, since the table belongs to the native
        // context and is used beyond this call.
        functions->gl.getString = real;
        functions->forgetCapabilities();
        return created;
    }
};

class EngineProgram : public engineTestSupport::EngineSuite
{
protected:
    /** The rendering service's reports, recorded. */
    juce::StringArray& record (vimor::RenderingService& service)
    {
        // The view writes to the fixture's array, which outlives the programs that tests declare
        // as locals. Call this before the start, or the start's reports are missed.
        service.getExecutionContext().addView (new Lines (lines));
        return lines;
    }

    // Shared by every context a test adds a view to; a test clears it when only later reports
    // matter.
    juce::StringArray lines;
};

// Follows one full run: services created, started, inspected while running, stopped, and the
// configuration then read back from disk.
TEST_F (EngineProgram, WindowedStartRunsDataOnItsThreadAndRenderingHereAndSavesTheConfiguration)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        VIMOR_SKIP_WITHOUT_X ("needs the X server the test command starts");

    TestProgram program;
    // Services can be found by name only once they exist and run, so this is asked before
    // createServices.
    EXPECT_EQ (program.findServiceByName ("data"), nullptr);
    program.createServices (false, false);
    auto* rendering = program.getRenderingService();
    auto* data = program.getDataService();
    // The second argument is the longest wait, in milliseconds, for the data service's first
    // mirroring. Twenty seconds leaves room for a slow machine and is not spent when mirroring is
    // quick.
    ASSERT_TRUE (program.startServices (false, 20000)) << rendering->getStatus().getMessage();

    EXPECT_EQ (program.findServiceByName ("data"), data);
    EXPECT_EQ (program.findServiceByName ("rendering"), rendering);
    EXPECT_EQ (program.findServiceByName ("userinterface"), nullptr);
    // The rendering service takes over the calling thread instead of starting one, so this
    // thread's id finds it and it is also the current service. The data service has a thread of
    // its own.
    EXPECT_EQ (program.findServiceByThreadId (juce::Thread::getCurrentThreadId()), rendering);
    EXPECT_EQ (qel::getCurrentService(), rendering);
    EXPECT_NE (data->getServiceThreadId(), juce::Thread::getCurrentThreadId());
    EXPECT_EQ (program.findServiceByThreadId (data->getServiceThreadId()), data);
    EXPECT_TRUE (data->isThreadRunning());
    EXPECT_TRUE (rendering->isThreadRunning());
    EXPECT_NE (rendering->getDataRoot(), nullptr);

    auto* engine = rendering->getEngine();
    ASSERT_NE (engine, nullptr);
    EXPECT_EQ (program.configuredEngine, engine);
    ASSERT_EQ (engine->graphicsWindows.size(), 1);
    EXPECT_EQ (engine->graphicsWindows.get (0)->configuration.getName(), "Window");
    EXPECT_TRUE (engine->graphicsWindows.get (0)->isOpen());
    // The default window shows no output: it opened 1 by 1 pixel at its position, and the frames
    // stepped since gave it its entry's bounds.
    EXPECT_EQ (engine->graphicsWindows.get (0)->configuration.bounds.getSize().getWidth(), 1280);
    EXPECT_EQ (engine->graphicsWindows.get (0)->configuration.bounds.getSize().getHeight(), 720);
    ASSERT_EQ (engine->configuration.graphicsWindows.size(), 1);
    EXPECT_EQ (engine->configuration.graphicsWindows.get (0)->bounds.getSize().getWidth(), 1280);
    EXPECT_EQ (engine->configuration.graphicsWindows.get (0)->bounds.getSize().getHeight(), 720);
    // The open window and its configuration entry are separate objects; the engine must be able to
    // lead from the first back to the second.
    EXPECT_EQ (engine->findGraphicsWindowConfiguration (engine->graphicsWindows.get (0)), engine->configuration.graphicsWindows.get (0));
    EXPECT_NE (rendering->graphicsContext.get(), nullptr);
    EXPECT_EQ (vimor::getCurrentGraphicsContext(), rendering->graphicsContext.get());
    EXPECT_NE (engine->graphicsCardProperties.renderName.getValue(), "");
    EXPECT_NE (rendering->getMainNativeContext(), nullptr);

    // The engine and graphics context are released by the stop, so the pointer engine must not be
    // used below this line.
    program.stopServices();
    EXPECT_FALSE (data->isThreadRunning());
    EXPECT_FALSE (rendering->isThreadRunning());
    EXPECT_EQ (rendering->getEngine(), nullptr);
    EXPECT_EQ (rendering->graphicsContext.get(), nullptr);

    // Read after the stop, which is when the file is sure to be written, and before program is
    // destroyed, which deletes the folder.
    const auto file = program.getConfigurationFile ("Engine");
    ASSERT_TRUE (file.existsAsFile());
    elementTestSupport::Holder<vimor::EngineConfiguration> saved;
    qel::ExecutionContext reports;
    reports.addView (new Lines (lines));
    ASSERT_TRUE (qel::loadObjectFromStateFile (*saved, reports, file)) << lines.joinIntoString ("\n");
    // This test sets none of these values, so the file shows that defaults are saved too: 50/1
    // frames per second and port 5186 on all local addresses.
    EXPECT_EQ (saved->general.requestedFrameRate.getNumerator(), 50);
    EXPECT_EQ (saved->general.requestedFrameRate.getDenominator(), 1);
    EXPECT_EQ (saved->network.address.localIp.getValue(), "0.0.0.0");
    EXPECT_EQ (saved->network.address.localPort.getValue(), 5186);
    ASSERT_EQ (saved->graphicsWindows.size(), 1);
    EXPECT_EQ (saved->graphicsWindows.get (0)->getName(), "Window");
}

// Starts the rendering service by itself, without startServices, so no data service runs and no
// mirroring is waited for.
TEST_F (EngineProgram, WindowlessServiceRendersWithAHiddenContextAndStopsInPlace)
{
    if (! hasEGL())
        GTEST_SKIP() << "no EGL";
    TestProgram program;
    program.createServices (true, false);
    auto* rendering = program.getRenderingService();
    ASSERT_TRUE (rendering->start());
    ASSERT_TRUE (rendering->isThreadRunning()) << rendering->getStatus().getMessage();
    // As with the windowed start, start() returns with the service bound to the calling thread;
    // isThreadRunning tells its state, not that a new thread exists.
    EXPECT_EQ (rendering->getServiceThreadId(), juce::Thread::getCurrentThreadId());

    auto* engine = rendering->getEngine();
    ASSERT_NE (engine, nullptr);
    EXPECT_EQ (engine->graphicsWindows.size(), 0);
    EXPECT_EQ (engine->configuration.general.graphicsContextConfiguration.offscreenContextPoolSize.getValue(), 0);
    EXPECT_NE (dynamic_cast<graphics::EGLGraphicsDevice*> (rendering->getNativeGraphicsDevice()), nullptr);
    EXPECT_NE (rendering->getMainNativeContext(), nullptr);
    EXPECT_NE (rendering->graphicsContext.get(), nullptr);

    rendering->stop (10000);
    EXPECT_FALSE (rendering->isThreadRunning());
    EXPECT_EQ (rendering->getEngine(), nullptr);
    EXPECT_EQ (rendering->getNativeGraphicsDevice(), nullptr);
    // The stop of the service alone saves the configuration; stopServices is not needed for it.
    EXPECT_TRUE (program.getConfigurationFile ("Engine").existsAsFile());
}

/** The graphics component loaded for one test, its release of the standard resources wrapped to
    record whether an OpenGL context was current; unloaded at the end. */
struct GraphicsComponentScope
{
    // The component must be loaded before its functions are read, because it is what supplies
    // them. Creation stays the real one; only the release is replaced by the recording wrapper.
    GraphicsComponentScope()
    {
        sdkgraphicstest::ensureGraphicsLibrary();
        real = vimor::RenderingService::getStandardResourcesFunctions();
        vimor::RenderingService::setStandardResourcesFunctions ({ real.create, &releaseAndRecord });
    }
    // Unloading also clears the functions, wrapper included, so nothing has to be restored by
    // hand. Programs that use the component must be gone by then.
    ~GraphicsComponentScope() { qel::getTopLevelLibrary().findChildLibrary ("VimorSDK")->removeChildLibrary ("Graphics"); }

    // Records first and releases after, so the binding seen is the one the service left for the
    // release. Static, as the service holds it as a plain function pointer.
    static void releaseAndRecord (qel::Object& resources, graphics::GraphicsContext& context)
    {
        ++releases;
        // Looks at the EGL binding of the calling thread, which fits the windowless service that
        // uses these resources here.
        releasedWithContextCurrent = platform::EGLRenderingContext::getCurrentBinding().context != nullptr;
        real.release (resources, context);
    }

    // Static because releaseAndRecord has no object to reach. The values outlast a scope, so a
    // test must reset the count itself.
    static inline vimor::RenderingService::StandardResourcesFunctions real;
    static inline int releases = 0;
    static inline bool releasedWithContextCurrent = false;
};

TEST_F (EngineProgram, TheStandardResourcesLiveFromTheStartToTheStopForTheRenderingThread)
{
    if (! hasEGL())
        GTEST_SKIP() << "no EGL";
    {
        // Declared before program and therefore destroyed after it, so the component is still
        // loaded while the program's services go.
        GraphicsComponentScope graphicsComponent;
        ASSERT_NE (GraphicsComponentScope::real.create, nullptr);
        GraphicsComponentScope::releases = 0;
        // Taken before the service starts, so that the equal count after the stop shows that as
        // many GL objects were deleted as were created.
        const auto liveObjectsBefore = graphics::GLEntryPoints::getLiveObjectCount();
        TestProgram program;
        program.createServices (true, false);
        auto* rendering = program.getRenderingService();
        ASSERT_TRUE (rendering->start());
        ASSERT_TRUE (rendering->isThreadRunning()) << rendering->getStatus().getMessage();

        auto* resources = dynamic_cast<vimor::GraphicsStandardResources*> (rendering->standardResources.get());
        ASSERT_NE (resources, nullptr);
        EXPECT_EQ (vimor::GraphicsStandardResources::getInstance(), resources);
        // The instance is kept per thread: another thread sees null while this one has it. The
        // join ends the check before the stop below.
        std::thread ([&] { EXPECT_EQ (vimor::GraphicsStandardResources::getInstance(), nullptr); }).join();

        rendering->stop (10000);
        EXPECT_EQ (GraphicsComponentScope::releases, 1);
        EXPECT_TRUE (GraphicsComponentScope::releasedWithContextCurrent);
        EXPECT_EQ (rendering->standardResources.get(), nullptr);
        EXPECT_EQ (vimor::GraphicsStandardResources::getInstance(), nullptr);
        EXPECT_EQ (graphics::GLEntryPoints::getLiveObjectCount(), liveObjectsBefore);
    }
    // The scope has ended, so the unloaded component has taken its functions with it.
    EXPECT_EQ (vimor::RenderingService::getStandardResourcesFunctions().create, nullptr);

    // Without a graphics component the service runs without them.
    TestProgram program;
    program.createServices (true, false);
    auto* rendering = program.getRenderingService();
    ASSERT_TRUE (rendering->start());
    EXPECT_TRUE (rendering->isThreadRunning());
    EXPECT_EQ (rendering->standardResources.get(), nullptr);
    rendering->stop (10000);
}

TEST_F (EngineProgram, ADriverBelowOpenGL33FailsTheStartAndReleasesEverything)
{
    if (! hasEGL())
        GTEST_SKIP() << "no EGL";
    TestProgram program;
    auto* rendering = new OldDriverRenderingService();
    // Put in the place that createServices would fill, so startServices works with the subclass.
    // No data service is created by the test.
    program.renderingService.set (rendering, false);
    record (*rendering);
    EXPECT_FALSE (program.startServices (false, 1000));

    EXPECT_TRUE (rendering->getStatus().isError());
    // The claimed 3.2 is just below the required 3.3. The same text must be both the service's
    // status and a reported error.
    EXPECT_EQ (rendering->getStatus().getMessage(), "graphic context doesn't support OpenGL 3.3, update your graphic driver.");
    EXPECT_FALSE (rendering->isThreadRunning());
    EXPECT_EQ (rendering->getEngine(), nullptr);
    EXPECT_EQ (rendering->graphicsContext.get(), nullptr);
    EXPECT_EQ (rendering->getNativeGraphicsDevice(), nullptr);
    EXPECT_EQ (rendering->getMainNativeContext(), nullptr);
    EXPECT_TRUE (lines.contains ("Error: graphic context doesn't support OpenGL 3.3, update your graphic driver.")) << lines.joinIntoString ("\n");
}

// The start fails at the wait for data, after both services have begun. They are left running, and
// stopping them is up to the caller.
TEST_F (EngineProgram, ADataServiceThatNeverMirrorsTimesOutAndKeepsRunning)
{
    if (! hasEGL())
        GTEST_SKIP() << "no EGL";
    TestProgram program;
    program.createServices (true, false);
    auto* rendering = program.getRenderingService();
    auto* data = program.getDataService();
    // With the rendering service no longer a target, the data service has nowhere to mirror to, so
    // the wait lasts its full 300 ms. This must follow createServices, which sets up the link, and
    // precede the start.
    data->dataSpace.removeMirrorTarget (rendering);
    record (*rendering);

    EXPECT_FALSE (program.startServices (false, 300));
    EXPECT_TRUE (lines.contains ("Error: Time-out while waiting for initial data mirroring")) << lines.joinIntoString ("\n");
    // indexOf gives -1 for a missing line; the assertion stops there, before the offsets below
    // would point at unrelated lines.
    const int section = lines.indexOf ("[Wait until data service is mirrored");
    ASSERT_GE (section, 0);
    EXPECT_EQ (lines[section + 1], "Error: Time-out while waiting for initial data mirroring");
    EXPECT_EQ (lines[section + 2], "]");
    EXPECT_EQ (program.getDataService(), data);
    EXPECT_TRUE (data->isThreadRunning());

    program.stopServices();
    EXPECT_FALSE (data->isThreadRunning());
    EXPECT_FALSE (rendering->isThreadRunning());
}

// The error must name the file, line and column, and the failed start must leave neither engine
// nor device behind.
TEST_F (EngineProgram, AMalformedEngineConfigurationFailsTheStartWithTheReadersMessage)
{
    TestProgram program;
    const auto file = program.getConfigurationFile ("Engine");
    // The program's folder name is new, so the folder may not exist yet and the text could not be
    // written.
    file.getParentDirectory().createDirectory();
    file.replaceWithText ("{\n  general = {profile = True,\n  onAir = }\n");
    program.createServices (true, false);
    auto* rendering = program.getRenderingService();
    record (*rendering);

    EXPECT_FALSE (program.startServices (false, 1000));
    EXPECT_FALSE (rendering->isThreadRunning());
    EXPECT_EQ (rendering->getEngine(), nullptr);
    EXPECT_EQ (rendering->getNativeGraphicsDevice(), nullptr);
    EXPECT_EQ (program.getDataService(), nullptr); // the data service is not started without rendering
    // The report directly follows its section's line. If the section is missing, -1 + 1 gives 0,
    // which the assertion below rejects.
    const auto error = lines.indexOf ("[Loading Engine Configuration") + 1;
    ASSERT_GT (error, 0) << lines.joinIntoString ("\n");
    EXPECT_TRUE (lines[error].startsWith ("Error: Stream: " + file.getFullPathName() + "\nLine: 3\nColumn: 11\n")) << lines[error];
    EXPECT_TRUE (lines[error].endsWith ("Expected a value.")) << lines[error];
}

TEST_F (EngineProgram, StartingWithoutARenderingServiceAnswersFalse)
{
    TestProgram program;
    // createServices was not called, so there is no rendering service to start, and the answer
    // comes without any crash or wait for data.
    EXPECT_FALSE (program.startServices (false, 10));
    EXPECT_EQ (program.findServiceByThreadId (juce::Thread::getCurrentThreadId()), nullptr);
}

TEST_F (EngineProgram, PluginsLoadInTheirSectionsAndABadFileDoesNotStopTheNext)
{
    fileTestSupport::TemporaryFolder folders;
    // The leading A and B set the order of loading, so the broken file comes first and the plugin
    // after it proves that loading went on.
    const auto broken = folders.file ("A Broken.so", "not a shared object");
    const auto plugin = folders.root.getChildFile ("B Plugin.so");
    ASSERT_TRUE (juce::File (VIMOR_TEST_PLUGIN_FOLDER).getChildFile ("TestPlugin.so").copyFileTo (plugin));
    // Neither the text file nor the hidden library may be tried; a section for either would change
    // the line count below.
    folders.file ("notes.txt");
    folders.file (".Hidden.so", "hidden");

    TestProgram program;
    // Information is recorded here as well, because the report of a missing folder, checked at the
    // end, is of that kind.
    program.getExecutionContext().addView (new Lines (lines, true));
    // A library tree of its own, so the plugin is not added to the global one that other tests
    // share.
    qel::TopLevelLibrary host;
    vimor::VimorProgram::loadPluginLibrariesFrom (host, folders.root);

    // One line opens the outer section, three belong to the broken file (open, error, close), two
    // to the plugin (open, close) and one closes the outer section: 1 + 3 + 2 + 1 = 7.
    ASSERT_EQ (lines.size(), 7) << lines.joinIntoString ("\n");
    EXPECT_EQ (lines[0], "[Loading vimor plugins");
    EXPECT_EQ (lines[1], "[Loading " + broken.getFullPathName());
    EXPECT_TRUE (lines[2].startsWith ("Error: ")) << lines[2];
    EXPECT_TRUE (lines[2].contains (broken.getFullPathName())) << lines[2];
    EXPECT_EQ (lines[3], "]");
    EXPECT_EQ (lines[4], "[Loading " + plugin.getFullPathName());
    EXPECT_EQ (lines[5], "]");
    EXPECT_EQ (lines[6], "]");
    EXPECT_EQ (host.getChildLibraries().size(), 1u);
    // A plugin is found by its file name without the extension.
    EXPECT_NE (vimor::findDynamicallyLinkedPluginLibrary (host, "B Plugin"), nullptr);
    // Unloaded while host still exists and before folders, declared first and so destroyed last,
    // removes the file.
    vimor::unloadPluginLibraries (host);

    // Without the folder nothing loads, and that is said once.
    lines.clear();
    // getChildFile only forms a path; the folder is not created.
    vimor::VimorProgram::loadPluginLibrariesFrom (host, folders.root.getChildFile ("Plugins"));
    const juce::String missing = "Information: No plugin folder " + folders.root.getChildFile ("Plugins").getFullPathName() + ": no plugin loaded";
    juce::StringArray expected;
    expected.add ("[Loading vimor plugins");
    expected.add (missing);
    expected.add ("]");
    EXPECT_EQ (lines, expected);
    EXPECT_EQ (vimor::VimorProgram::getPluginFolder().getFileName(), "Plugins");
}

//==============================================================================
/** A program whose engine network is on, listening on 127.0.0.1:5196 with the key in keyFile. */
class NetworkedProgram : public EngineProgram
{
protected:
    // Differs from the default port 5186, so an engine with the default configuration does not get
    // in the way.
    static constexpr int port = 5196;

    /** Starts program windowless with the network on and keyFile as its key file. */
    bool startNetworked (TestProgram& program, const juce::File& keyFile)
    {
        // keyFile is captured by value because the function is stored in program and runs later,
        // during the start. port needs no capture, being a static constant.
        program.engineSetup = [keyFile] (vimor::Engine& engine) {
            auto& network = engine.configuration.network;
            network.enableVimorNet.setValue (true, false);
            network.address.localIp.setValue ("127.0.0.1", false);
            network.address.localPort.setValue (port, false);
            network.broadcastAddress.setValue ("127.0.0.1", false);
            network.keyFile.setValue (keyFile, false);
        };
        program.createServices (true, false);
        // The service exists only after createServices, and its reports about the key come during
        // the start, so the recording goes between the two.
        record (*program.getRenderingService());
        return program.startServices (false, 20000);
    }

    /** Steps the rendering service (which runs the engine server) until done or timeoutMs passed. */
    static bool stepUntil (vimor::RenderingService& rendering, const std::function<bool()>& done, int timeoutMs = 5000)
    {
        // With the default 5000 ms and a pause of 10 ms per round, this allows at most about 500
        // steps.
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        // done is asked first, so a condition already met costs no step. It is called many times
        // and must have no effect of its own.
        while (! done() && juce::Time::getMillisecondCounter() < end)
        {
            // The service lives on the test's thread and moves on only when stepped here; just
            // sleeping would leave the engine server standing still.
            rendering.step();
            juce::Thread::sleep (10);
        }
        // Asked once more, so that a condition met by the last step still counts.
        return done();
    }

    /** A session link to the program holding security, not connected yet. */
    static std::unique_ptr<vimor::SessionServerClient> makeClient (std::shared_ptr<const qel::NetworkSecurity> security)
    {
        auto client = std::make_unique<vimor::SessionServerClient>();
        // Must come before connect, which refuses to start without a key.
        client->getConnection().setSecurity (std::move (security));
        // Only starts the attempt; callers use waitForConnection to learn whether the peer
        // answered.
        client->connect (qel::HostIdentifier ("127.0.0.1"), qel::NetworkAddress ("127.0.0.1", port));
        return client;
    }

    // Outlives each test's program, so key files remain in place until the services have stopped.
    fileTestSupport::TemporaryFolder folders;
};

TEST_F (NetworkedProgram, WithItsKeyFileTheProgramAnswersAnAuthenticatedPeersSessionCallAndHearsNoOtherKey)
{
    if (! hasEGL())
        GTEST_SKIP() << "no EGL";
    const auto keyFile = folders.root.getChildFile ("network.key");
    // The words "shared key" are part of the key on purpose: the checks at the end look for them
    // in the reports and in the saved configuration.
    sessionTestSupport::writeKeyFile (keyFile, "the engine program tests' shared key");
    qel::ExecutionContext peerContext;
    auto peerSecurity = sessionTestSupport::makeSecurity (peerContext, keyFile);
    ASSERT_NE (peerSecurity, nullptr);

    TestProgram program;
    ASSERT_TRUE (startNetworked (program, keyFile)) << lines.joinIntoString ("\n");
    auto* rendering = program.getRenderingService();
    auto* engine = rendering->getEngine();
    ASSERT_NE (engine, nullptr);
    // The start sets this for the whole process and the stop clears it again, as checked below.
    ASSERT_NE (vimor::getSessionSecurity(), nullptr) << "the sessions use the program's key";
    ASSERT_TRUE (stepUntil (*rendering, [&] { return engine->server.isListening(); })) << lines.joinIntoString ("\n");

    // A peer holding the key reaches the data service through the engine server.
    auto peer = makeClient (peerSecurity);
    ASSERT_TRUE (peer->waitForConnection (5000));
    // The client being connected is not enough: the server's list of connections is looked at
    // while the service is stepped.
    EXPECT_TRUE (stepUntil (*rendering, [&] { return engine->server.getConnections().size() == 1; }));
    vimor::RequestSessionDumpRemoteCall request;
    // The caller owns the answer. No answer within 20 seconds or one of another type both end in a
    // null status below.
    std::unique_ptr<qel::Object> answer (peer->getDataProcessor()->call (request, 20000));
    auto* status = dynamic_cast<qel::SuccessStatus*> (answer.get());
    ASSERT_NE (status, nullptr);
    // The program has no session, so an error status is the right answer: it shows that the
    // request was let in, handled and answered.
    EXPECT_EQ (status->toString(), "error: Server " + vimor::getSessionComputerName() + " is not part of session <null>");
    peer->stopThread (6000);

    // A peer with another key is not heard.
    auto other = std::make_shared<qel::NetworkSecurity>();
    const juce::String wrongKey ("another program's key, not ours");
    // The length counts the text's bytes without the terminating zero, so that zero is not part of
    // the key.
    other->setKey (wrongKey.toRawUTF8(), (size_t) wrongKey.getNumBytesAsUTF8());
    // Set up for session messages like a proper peer, so that the refusal comes from the key
    // alone.
    vimor::acceptSessionMessages (*other);
    auto intruder = makeClient (other);
    EXPECT_FALSE (intruder->waitForConnection (1500));
    intruder->stopThread (6000);

    EXPECT_FALSE (lines.joinIntoString ("\n").contains ("shared key")) << "the key is never reported";
    program.stopServices();
    EXPECT_EQ (vimor::getSessionSecurity(), nullptr);
    // Read after the stop, which saves the configuration, and before program deletes its folder.
    EXPECT_FALSE (program.getConfigurationFile ("Engine").loadFileAsString().contains ("shared key")) << "only the key file's path is saved";
}

// A missing key does not fail the start: the engine runs and reports two errors, but its network
// stays closed.
TEST_F (NetworkedProgram, WithoutAKeyFileTheNetworkSaysSoAndNothingListensOrConnects)
{
    if (! hasEGL())
        GTEST_SKIP() << "no EGL";
    const auto keyFile = folders.root.getChildFile ("missing.key");
    TestProgram program;
    ASSERT_TRUE (startNetworked (program, keyFile)) << lines.joinIntoString ("\n");
    auto* rendering = program.getRenderingService();
    EXPECT_TRUE (lines.contains ("Error: Network key file does not exist: " + keyFile.getFullPathName())) << lines.joinIntoString ("\n");
    EXPECT_TRUE (lines.contains ("Error: Network enabled without a key: the engine server and sessions accept no peer (key file " + keyFile.getFullPathName() + ")"))
        << lines.joinIntoString ("\n");
    EXPECT_EQ (vimor::getSessionSecurity(), nullptr);
    // The condition is never met, so the service is stepped for the full 500 ms, giving the server
    // every chance to listen before the check that it does not.
    stepUntil (
        *rendering, [] { return false; }, 500);
    EXPECT_FALSE (rendering->getEngine()->server.isListening());

    // A peer with some key finds nobody, and this program's sessions link to nobody.
    const auto someKey = folders.root.getChildFile ("some.key");
    sessionTestSupport::writeKeyFile (someKey, "a key of some other program");
    qel::ExecutionContext peerContext;
    auto peer = makeClient (sessionTestSupport::makeSecurity (peerContext, someKey));
    EXPECT_FALSE (peer->waitForConnection (1000));
    peer->stopThread (6000);
    // Leaves only the reports of the link made below.
    lines.clear();
    // This link is given no security of its own, unlike those from makeClient, and the program has
    // none to offer, so connect reports an error instead of starting.
    vimor::SessionServerClient link;
    link.connect (qel::HostIdentifier ("127.0.0.1"), qel::NetworkAddress ("127.0.0.1", port));
    EXPECT_TRUE (lines.contains ("Error: Network client not started: no network key")) << lines.joinIntoString ("\n");
    program.stopServices();
}

TEST_F (NetworkedProgram, TheDefaultKeyFileIsInTheProgramsDataFolder)
{
    TestProgram program;
    vimor::EngineNetworkConfiguration network;
    // The configuration is not handed the program, yet its default path lies in that program's
    // folder, so a program must exist when getKeyFile is called.
    EXPECT_EQ (network.getKeyFile(), program.getUserDataDirectory().getChildFile ("network.key"));
    // A relative path counts as none and gives the default file; only the full path set next is
    // used as it stands.
    network.keyFile.setPath ("relative.key", false);
    EXPECT_EQ (network.getKeyFile(), program.getUserDataDirectory().getChildFile ("network.key"));
    network.keyFile.setValue (folders.root.getChildFile ("mine.key"), false);
    EXPECT_EQ (network.getKeyFile(), folders.root.getChildFile ("mine.key"));
}

} // namespace vimorProgramGLTest
