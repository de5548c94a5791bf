// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "EngineTestSupport.h"

#include "Libraries/Graphics/Native/NativeGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GraphicsOpenGLLibrary.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/VimorSDK/Engine/VimorProgram.h"
#include "Platform/EGLRenderingContext.h"
#include "Platform/X11Window.h"

#include <functional>
#include <thread>

namespace frameStepGLTest
{
/** An engine program of its own name (its configurations go to a folder deleted at the end)
    whose engine the test configures before the windows open. */
class StepProgram : public vimor::VimorProgram
{
public:
    explicit StepProgram (std::function<void (vimor::Engine&)> configure = {})
        : vimor::VimorProgram ("Vimor Frame Step Tests", "master"), configureFunction (std::move (configure))
    {
        // The random part gives each program a user data folder of its own, so deleting it at the
        // end cannot remove the folder of another run.
        getSoftwareVersion().set ("Vimor Frame Step Tests " + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()), "master", 0, 0, 0, {});
    }
    ~StepProgram() override
    {
        // The services are dropped before the folder is deleted, and while the overrides and
        // configureFunction of this class still exist.
        dataService.set (nullptr, false);
        renderingService.set (nullptr, false);
        getUserDataDirectory().deleteRecursively();
    }
    juce::File getDataRootDirectory() override { return juce::File::getSpecialLocation (juce::File::tempDirectory); }
    bool configureData (vimor::DataService&, vimor::DataRootDirectory&) override { return true; }
    bool configureEngine (vimor::RenderingService&, vimor::Engine& engine) override
    {
        // The function is empty for a program made without arguments, and calling an empty
        // std::function would throw.
        if (configureFunction)
            configureFunction (engine);
        return true;
    }
    std::function<void (vimor::Engine&)> configureFunction;
};

/** An output that counts its renders. */
class CountingOutput : public graphics::GraphicsOutput
{
public:
    // This type is declared in no library, so it presents itself with the class object of its
    // base.
    CountingOutput() : graphics::GraphicsOutput (qel::classOf<graphics::GraphicsOutput>()) {}
    glm::ivec2 getSize() const override { return { 1, 1 }; }
    bool open (qel::ExecutionContext&) override { return true; }
    void close (qel::ExecutionContext&) override {}
    void update (graphics::GraphicsContext&) override { ++renders; }
    int renders = 0;
};

/** A device that records the swaps presented before each of its updates. */
class SwapWatchingDevice : public vimor::Device
{
public:
    // Reads the count at the moment of the update, so the test can tell whether the step's swaps
    // came before or after it.
    void update (vimor::FrameInformation&) override { swapsAtUpdate.push_back (platform::X11Window::getTotalSwapCount()); }
    std::vector<std::uint64_t> swapsAtUpdate;
};

/** What happened during the steps, in order: "update" for each device update, "message" for each
    message handled. */
inline juce::StringArray& stepEvents()
{
    // One list for the whole process, shared by the message, the device and the test. It keeps its
    // content between tests, so a test clears it before the steps it observes.
    static juce::StringArray events;
    return events;
}

/** A message that records its handling. */
class RecordedMessage : public qel::Message
{
    QEL_OBJECT (RecordedMessage, qel::Message)
public:
    void process (qel::ExecutionContext&) override { stepEvents().add ("message"); }
};

/** A device that records its updates and, at its first, posts a message to service from
    another thread. */
class PostingDevice : public vimor::Device
{
public:
    void update (vimor::FrameInformation&) override
    {
        // Recorded before the posting, so the order in the list does not depend on when the
        // message is handled.
        stepEvents().add ("update");
        if (service != nullptr)
        {
            std::thread poster ([this] { service->postMessage (RecordedMessage(), nullptr); });
            // Waiting for the thread here ensures that the message has been posted before this
            // update returns. Without it the post could fall after the step and the test would
            // depend on timing.
            poster.join();
            // One post is enough: later updates only record themselves, which keeps the expected
            // list of events finite.
            service = nullptr;
        }
    }
    // Set by the test and not owned here. Null means that there is nothing left to post.
    qel::Service* service = nullptr;
};

class FrameStepTestLibrary : public qel::Library
{
public:
    // Gives the message a declared class under "Message", which it needs as an object of the qel
    // class system.
    FrameStepTestLibrary() { qel::declareClass<RecordedMessage> (*this, "FrameStepRecordedMessage", "Message"); }
    juce::String getName() const override { return "FrameStepTests"; }
};

/** Where the swap clock starts: ahead of the system counter, which the clock never goes back from. */
inline double& swapClockBase()
{
    static double base = 0.0;
    return base;
}

/** The counter stands at the square of the swaps so far, in seconds, after the base: the
    duration between two readings tells how many swaps preceded each. */
double swapCountClock()
{
    // With 3 swaps the clock stands 9 s after the base, with 4 swaps 16 s. The difference of 7
    // occurs only between those two counts, which a linear clock could not tell from any other
    // pair.
    const auto swaps = (double) platform::X11Window::getTotalSwapCount();
    // The factor 1000 turns seconds into the milliseconds a clock source returns.
    return swapClockBase() + swaps * swaps * 1000.0;
}

/** A context the window system refuses. */
class RefusedContext : public graphics::NativeGraphicsContext
{
public:
    // The refusal under test. The other methods do nothing, and the function table is null, so
    // there is no GL to draw with if a step went on regardless.
    bool makeCurrent() override { return false; }
    void doneCurrent() override {}
    void swapBuffers() override {}
    bool setSwapInterval (graphics::VerticalSynchronizationInterval::Value) override { return false; }
    graphics::GLFunctions* getFunctionTable() override { return nullptr; }
};

class RefusedWindow : public graphics::GraphicsWindow
{
public:
    graphics::NativeGraphicsContext* getNativeContext() const override { return &context; }
    // Mutable because getNativeContext() is const but hands out a pointer through which the
    // context can be changed.
    mutable RefusedContext context;
};

class FrameStep : public engineTestSupport::EngineSuite
{
protected:
    static void SetUpTestSuite()
    {
        engineTestSupport::EngineSuite::SetUpTestSuite();
        // The top-level library outlives the suite, so the name is looked up first: a second
        // set-up in the same process must not add the library twice.
        if (qel::getTopLevelLibrary().findChildLibrary ("FrameStepTests") == nullptr)
        {
            auto* library = new FrameStepTestLibrary();
            qel::getTopLevelLibrary().addChildLibrary (library);
            library->initialize();
        }
    }

    // Looks only at the environment variable and opens no connection, so a display that is named
    // but not reachable shows up later as a failed start.
    static bool hasDisplay() { return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty(); }

    /** Two window configurations, the first one "half" or as given. */
    static void addWindows (vimor::Engine& engine, graphics::VerticalSynchronizationInterval::Value first)
    {
        // Removes whatever windows the configuration already holds, so that exactly two open and
        // the swap counts can be predicted.
        engine.configuration.graphicsWindows.clear (true);
        for (int i = 0; i < 2; ++i)
        {
            auto* window = static_cast<graphics::GraphicsWindowConfiguration*> (qel::classOf<graphics::GraphicsWindowConfiguration>()->createObject (nullptr));
            window->setName ("Window " + juce::String (i + 1));
            // The windows lie side by side with a gap of 8 pixels: x from 0 to 31 and from 40 to
            // 71.
            qel::PixelRectangle (i * 40, 0, 32, 32).copyTo (window->bounds);
            window->enableOutput.setValue (true, false);
            // The second window swaps once per frame, so a frame's total is the first window's
            // swaps plus one.
            window->verticalSynchronization.setValue (i == 0 ? first : graphics::VerticalSynchronizationInterval::none);
            engine.configuration.graphicsWindows.append (window, true);
        }
    }

    /** Starts program's rendering service on this thread; null when it does not start. */
    static vimor::RenderingService* start (StepProgram& program, bool windowless)
    {
        program.createServices (windowless, false);
        return program.startServices (false, 20000) ? program.getRenderingService() : nullptr;
    }
};

TEST_F (FrameStep, WindowlessStepsUpdateTheClockOnceEachAndProfileTheLast256Frames)
{
    if (! hasEGL())
        GTEST_SKIP() << "no EGL";
    // Profiling is switched on in the configuration before the start, so every step the test makes
    // is measured.
    StepProgram program ([] (vimor::Engine& engine) { engine.configuration.general.profile.setValue (true, false); });
    auto* rendering = start (program, true);
    ASSERT_NE (rendering, nullptr);
    auto* engine = rendering->getEngine();
    auto* output = new CountingOutput();
    engine->pipeGraphicsOutputs.append (output, false);

    const int first = engine->renderingContext.frameInformation.getNumber(); // the start stepped until the data arrived
    // 300 steps exceed the 256 values a curve keeps, so the expectations below also cover the
    // dropping of the oldest ones.
    for (int i = 0; i < 300; ++i)
        EXPECT_TRUE (rendering->step());
    EXPECT_EQ (engine->renderingContext.frameInformation.getNumber(), first + 300);
    EXPECT_EQ (output->renders, 300);
    EXPECT_EQ (engine->mirroringTimeCurve.getNumValues(), 256);
    EXPECT_EQ (engine->updateTimeCurve.getNumValues(), 256);
    EXPECT_EQ (engine->renderTimeCurve.getNumValues(), 256);
    // The last step updates at clock number first + 299 and then advances the clock to first +
    // 300, so the context stays one behind the number checked above.
    EXPECT_EQ (rendering->graphicsContext->getFrameNumber(), (std::uint64_t) first + 299); // the update runs before the clock advances

    engine->configuration.general.onAir.setValue (true, true);
    rendering->step();
    EXPECT_EQ (output->renders, 300); // on air: no pipe output
    program.stopServices();
}

TEST_F (FrameStep, WindowedStepsSwapEachWindowAndTickTheClockOncePerFrame)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs the X server the test command starts";
    struct Case
    {
        graphics::VerticalSynchronizationInterval::Value first;
        std::uint64_t swapsPerFrame;
    };
    // Half gives 2 + 1 swaps and quarter 3 + 1. The quarter figure is the one for Mesa, as the
    // driver's vendor decides it.
    for (const auto& c : { Case { graphics::VerticalSynchronizationInterval::half, 3 }, Case { graphics::VerticalSynchronizationInterval::quarter, 4 } })
    {
        StepProgram program ([&c] (vimor::Engine& engine) { addWindows (engine, c.first); });
        auto* rendering = start (program, false);
        ASSERT_NE (rendering, nullptr) << program.getRenderingService()->getStatus().getMessage();
        auto* engine = rendering->getEngine();
        ASSERT_EQ (engine->graphicsWindows.size(), 2);
        auto& frame = engine->renderingContext.frameInformation;

        for (int i = 0; i < 3; ++i)
        {
            // The count covers the whole process, including the start and the previous case, so
            // only the difference over one step means anything.
            const auto swaps = platform::X11Window::getTotalSwapCount();
            const int number = frame.getNumber();
            EXPECT_TRUE (rendering->step());
            EXPECT_EQ (platform::X11Window::getTotalSwapCount() - swaps, c.swapsPerFrame) << (int) c.first;
            // The clock advances by one although two windows were drawn and up to four swaps made:
            // neither the second window nor a repeated swap may tick it.
            EXPECT_EQ (frame.getNumber(), number + 1);
        }
        // Stopped before the next case builds its own program and windows, so that no swap of this
        // one enters the next count.
        program.stopServices();
    }
}

TEST_F (FrameStep, UpdateAfterRenderRunsTheUpdateAfterTheSwaps)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs the X server the test command starts";
    for (const bool afterRender : { false, true })
    {
        StepProgram program ([afterRender] (vimor::Engine& engine) {
            engine.configuration.general.renderingClockAdvancedParameters.updateAfterRender.setValue (afterRender, false);
        });
        auto* rendering = start (program, false);
        ASSERT_NE (rendering, nullptr) << program.getRenderingService()->getStatus().getMessage();
        auto* engine = rendering->getEngine();
        auto* device = new SwapWatchingDevice();
        engine->devices.append (device, false);
        // The device joins an engine that is already running, so it is initialised by hand before
        // the step that must update it.
        ASSERT_TRUE (device->initializeIfNeeded());

        const auto swaps = platform::X11Window::getTotalSwapCount();
        rendering->step();
        // Exactly one update in either order: moving it after the rendering must neither drop nor
        // repeat it.
        ASSERT_EQ (device->swapsAtUpdate.size(), 1u);
        // This configuration makes one swap per frame. If the count was 10 before the step, the
        // update sees 10 when it runs first and 11 when it runs after the rendering.
        EXPECT_EQ (device->swapsAtUpdate[0], afterRender ? swaps + 1 : swaps) << afterRender;
        program.stopServices();
    }
}

TEST_F (FrameStep, AWindowWhoseContextIsRefusedIsSkippedAndTheOtherStillSwaps)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs the X server the test command starts";
    StepProgram program;
    auto* rendering = start (program, false);
    ASSERT_NE (rendering, nullptr) << program.getRenderingService()->getStatus().getMessage();
    auto* engine = rendering->getEngine();
    auto* refused = new RefusedWindow();
    // Placed at the front on purpose: the first window drives the clock, so a refused window there
    // shows both effects, the skipped drawing and the clock that stands still.
    engine->graphicsWindows.insert (0, refused, false);

    const auto swaps = platform::X11Window::getTotalSwapCount();
    const int number = engine->renderingContext.frameInformation.getNumber();
    EXPECT_TRUE (rendering->step());
    // The one swap comes from the window behind the refused one, so a refusal must not end the
    // loop over the windows.
    EXPECT_EQ (platform::X11Window::getTotalSwapCount() - swaps, 1u);
    EXPECT_EQ (engine->renderingContext.frameInformation.getNumber(), number); // the first window ticks the clock

    // Once the refused window is gone, the remaining one is first again and the clock resumes from
    // the number it had kept.
    engine->graphicsWindows.remove (refused, true);
    EXPECT_TRUE (rendering->step());
    EXPECT_EQ (engine->renderingContext.frameInformation.getNumber(), number + 1);
    program.stopServices();
}

TEST_F (FrameStep, AMessagePostedFromAnotherThreadDuringAStepRunsInTheNextStepBeforeItsUpdate)
{
    if (! hasEGL())
        GTEST_SKIP() << "no EGL";
    StepProgram program;
    auto* rendering = start (program, true);
    ASSERT_NE (rendering, nullptr);
    auto* device = new PostingDevice();
    device->service = rendering;
    rendering->getEngine()->devices.append (device, false);
    ASSERT_TRUE (device->initializeIfNeeded());
    // Drops what earlier steps or tests recorded, so the list begins with the step below.
    stepEvents().clear();

    rendering->step();
    EXPECT_EQ (stepEvents(), juce::StringArray ({ "update" })); // posted during this step's update
    rendering->step();
    // The second step handles the waiting message first and then updates, so the update already
    // sees the message's effects.
    EXPECT_EQ (stepEvents(), juce::StringArray ({ "update", "message", "update" }));
    program.stopServices();
}

TEST_F (FrameStep, FrameTimeMeasurementAfterSwapReadsTheClockAfterTheFirstWindowsSwap)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs the X server the test command starts";
    for (const bool afterSwap : { false, true })
    {
        StepProgram program ([afterSwap] (vimor::Engine& engine) {
            auto& parameters = engine.configuration.general.renderingClockAdvancedParameters;
            parameters.frameTimeMesurementAfterSwap.setValue (afterSwap, false);
            // The imperfect clock publishes the readings as measured. The ideal time would smooth
            // them and hide where in the step the clock was read.
            parameters.useImperfectClock.setValue (true, false);
        });
        auto* rendering = start (program, false);
        ASSERT_NE (rendering, nullptr) << program.getRenderingService()->getStatus().getMessage();
        auto& frame = rendering->getEngine()->renderingContext.frameInformation;
        // The base lies far ahead of the current reading, in milliseconds, because the clock does
        // not go back: a smaller value could be held at the time already published.
        swapClockBase() = vimor::FrameInformation::readClock() + 1.0e9;
        vimor::FrameInformation::setClockSource (swapCountClock);
        // Taken after the start, whose own steps have already swapped. It is the s of the formulas
        // below.
        const auto swaps = (double) platform::X11Window::getTotalSwapCount();
        rendering->step();
        const double first = frame.getTime();
        rendering->step();
        vimor::FrameInformation::setClockSource (nullptr);
        // The formulas hold only if each of the two steps swapped once, so this is checked as
        // well.
        EXPECT_EQ ((double) platform::X11Window::getTotalSwapCount(), swaps + 2);
        // Read before the swaps: s² then (s + 1)²; after them: (s + 1)² then (s + 2)².
        EXPECT_DOUBLE_EQ (frame.getTime() - first, afterSwap ? 2.0 * swaps + 3.0 : 2.0 * swaps + 1.0) << afterSwap;
        program.stopServices();
    }
}

TEST (FrameStepSwaps, HalfAndQuarterSwapMoreThanOncePerFrame)
{
    using V = graphics::VerticalSynchronizationInterval;
    struct Case
    {
        V::Value value;
        const char* vendor;
        int swaps;
    };
    // Only quarter depends on the vendor here, with 3 swaps or 4. The function needs no context,
    // so this test runs without a display.
    for (const auto& c : { Case { V::active, "Mesa", 1 }, Case { V::adaptive, "Mesa", 1 }, Case { V::none, "Mesa", 1 }, Case { V::half, "Mesa", 2 },
                           Case { V::quarter, "Mesa", 3 }, Case { V::quarter, "NVIDIA Corporation", 4 } })
        EXPECT_EQ (graphics::getSwapsPerFrame (c.value, c.vendor), c.swaps) << c.vendor << " " << (int) c.value;
}

} // namespace frameStepGLTest
