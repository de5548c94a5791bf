// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "RenderingEngineTestSupport.h"

namespace renderingEngineTest
{
using namespace renderingEngineTestSupport;
using RenderingEngines = RenderingEngineFixture;

// Gives the rectangle as "x y width height", so a failed comparison prints all four values at
// once.
juce::String boundsOf (const qel::PixelRectangle& r)
{
    return r.toString();
}

TEST_F (RenderingEngines, WindowEntriesAreLimitedTo16384PixelsASideAndTheWindowFollowsItsEntry)
{
    // 20000 is over the limit, so both sides shrink by the same factor: 16384 / 20000 = 0.8192,
    // and 10000 * 0.8192 = 8192. The shape and the position are kept.
    auto& entry = addWindowEntry (10, 20, 20000, 10000);
    entry.verticalSynchronization.setValue (graphics::VerticalSynchronizationInterval::half);
    auto& square = addWindowEntry (0, 0, 16384, 16384);
    square.enableOutput.setValue (false, false);
    auto& first = addWindow();
    auto& second = addWindow();
    auto& third = addWindow();
    // There are two entries for three windows. This one has none and must keep the bounds it is
    // given here.
    qel::PixelRectangle (5, 5, 100, 100).copyTo (third.configuration.bounds);

    renderingEngine->updateGraphicsOutputCallbacks();
    // The limit is written back into the entry itself, and the window then takes the limited
    // values.
    EXPECT_EQ (boundsOf (entry.bounds), "10 20 16384 8192");
    EXPECT_EQ (boundsOf (first.configuration.bounds), "10 20 16384 8192");
    EXPECT_EQ (first.configuration.getName(), "Window 1");
    EXPECT_EQ (first.configuration.verticalSynchronization.getValue(), graphics::VerticalSynchronizationInterval::half);
    EXPECT_TRUE (first.configuration.enableOutput.getValue());
    EXPECT_TRUE (first.configuration.graphicsDeviceParameters.fullScreen.getValue());
    EXPECT_EQ (boundsOf (square.bounds), "0 0 16384 16384"); // exactly 268435456 pixels
    EXPECT_EQ (boundsOf (second.configuration.bounds), "0 0 16384 16384");
    EXPECT_FALSE (second.configuration.enableOutput.getValue());
    EXPECT_EQ (boundsOf (third.configuration.bounds), "5 5 100 100"); // beyond the entries: its own settings

    // Every window gets one callback bound to the engine, kept from frame to frame.
    std::vector<graphics::GraphicsOutputCallback*> callbacks;
    for (auto* window : { &first, &second, &third })
    {
        auto* callback = dynamic_cast<vimor::RenderingEngineGraphicsOutputCallback*> (window->callback.get());
        ASSERT_NE (callback, nullptr);
        EXPECT_EQ (callback->engine.get(), renderingEngine);
        EXPECT_EQ (callback->compoCallback.engine.get(), renderingEngine);
        // The pointers are remembered to show below that a later update reuses the callbacks
        // instead of making new ones.
        callbacks.push_back (callback);
    }
    auto* generator = make<FixedGenerator> ("RenderingEngineTestGenerator");
    vimortest::Held held (generator);
    renderingEngine->currentlyDiffusedLayerGenerator.set (generator, true);
    renderingEngine->updateGraphicsOutputCallbacks();
    for (int i = 0; i < 3; ++i)
    {
        // A static_cast is enough here, since the loop above has checked the class of the same
        // callbacks.
        auto* callback = static_cast<vimor::RenderingEngineGraphicsOutputCallback*> (renderingEngine->graphicsWindows.get (i)->callback.get());
        EXPECT_EQ (callback, callbacks[(size_t) i]);
        EXPECT_EQ (callback->compoCallback.layerGenerator.get(), generator);
    }
    // Cleared before held lets go of the generator at the end of the test, so the engine is not
    // left pointing at it.
    renderingEngine->currentlyDiffusedLayerGenerator.set (nullptr, true);
}

TEST_F (RenderingEngines, AutomaticGlobalBoundsUniteTheUnmutedStandardOutputs)
{
    // The entry starts with bounds that no output has, so the expected union can only come from
    // the outputs.
    auto& entry = addWindowEntry (7, 9, 640, 480);
    auto& configuration = renderingEngine->configuration;
    // Outputs already present in the configuration would widen the union, so both lists are
    // emptied first.
    configuration.builtinVideoOutputs.clear (true);
    configuration.additionalVideoOutputs.clear (true);
    std::vector<vimor::VideoOutputDevice*> outputs;
    for (int i = 0; i < 2; ++i)
    {
        auto* device = make<vimor::VideoOutputDevice> ("StandardVideoOutputDevice");
        ASSERT_NE (device, nullptr);
        // The two devices stand side by side: the first at x = 0, the second at x = 1920.
        qel::PixelPoint (1920 * i, 0).copyTo (*device->findVariable ("position"));
        device->resolution.setSize (1920, 1080, false);
        renderingEngine->devices.append (device, true);
        auto* output = make<vimor::VideoOutputDeviceConfiguration> ("VideoOutputDeviceConfiguration");
        configuration.additionalVideoOutputs.append (output, true); // the built-in vector keeps standard identifiers only
        outputs.push_back (device);
    }
    // A configuration only refers to its device, and it is through this pointer that the engine
    // gets the rectangle to unite.
    for (int i = 0; i < 2; ++i)
        configuration.additionalVideoOutputs.get (i)->devicePointer.set (outputs[(size_t) i], false);
    configuration.general.autoWindowGlobalBounds.setValue (true, true);
    ASSERT_EQ (configuration.additionalVideoOutputs.size(), 2);
    for (int i = 0; i < 2; ++i)
    {
        auto* device = configuration.additionalVideoOutputs.get (i)->getDevicePointer();
        ASSERT_EQ (device, outputs[(size_t) i]) << i;
        EXPECT_EQ (vimor::RenderingEngine::getVideoOutputRectangle (device), (std::array<int, 4> { 1920 * i, 0, 1920, 1080 })) << i;
    }
    graphicstest::NullGraphicsContext context;
    // The second frame shows that the result is stable: the bounds computed in the first one do
    // not feed back into the union.
    for (int frame = 0; frame < 2; ++frame)
    {
        renderingEngine->configurationChanged = false; // the outputs are the test's, not the factories'
        renderingEngine->update (context, renderingEngine->renderingContext.frameInformation);
        // x from 0 to 1920 united with x from 1920 to 3840 gives a width of 3840; the height stays
        // 1080.
        EXPECT_EQ (boundsOf (entry.bounds), "0 0 3840 1080");
    }
    const auto rectangle = vimor::RenderingEngine::getVideoOutputRectangle (outputs[1]);
    EXPECT_EQ (rectangle, (std::array<int, 4> { 1920, 0, 1920, 1080 }));
    // A configuration may have no device yet, so null is allowed and gives an empty rectangle.
    EXPECT_EQ (vimor::RenderingEngine::getVideoOutputRectangle (nullptr), (std::array<int, 4> { 0, 0, 0, 0 }));

    // With the left output muted only the right one is left, so the position moves to 1920 as well
    // as the width shrinking.
    outputs[0]->mute.setValue (true, true);
    renderingEngine->updateWindowGlobalBounds();
    EXPECT_EQ (boundsOf (entry.bounds), "1920 0 1920 1080");
    outputs[1]->mute.setValue (true, true);
    renderingEngine->updateWindowGlobalBounds();
    EXPECT_EQ (boundsOf (entry.bounds), "1920 0 0 0"); // the size goes, the position stays
}

TEST_F (RenderingEngines, MemoryStatisticsAreRebuiltEvery50thUpdateAndOnAirHoldOnlyOnAir)
{
    LoggingContext context;
    addWindowEntry (0, 0, 64, 64);
    addWindow();
    renderingEngine->updateGraphicsOutputCallbacks();
    auto& description = renderingEngine->memoryBlockDescription;
    // Marks the description as stale and counts the updates until it is overwritten. The result is
    // 1 to 50, or 0 when 50 updates did not rebuild it.
    auto untilRebuilt = [&] {
        description.identifier.setValue ("stale", false);
        for (int call = 1; call <= 50; ++call)
        {
            renderingEngine->updateStatistics (context);
            if (description.identifier.getValue() != "stale")
                return call;
        }
        return 0;
    };
    // The engine's counter may stand anywhere when the test begins, so the first result only has
    // to be above 0. After it the counter is known to be at a rebuild, and the next one must take
    // exactly 50.
    const int first = untilRebuilt();
    ASSERT_GT (first, 0);
    EXPECT_EQ (untilRebuilt(), 50);
    EXPECT_EQ (description.identifier.getValue(), "GPU Memory");
    ASSERT_EQ (description.subBlocks.size(), 2);
    EXPECT_EQ (description.subBlocks.get (0)->identifier.getValue(), "Textures");
    auto* windows = description.subBlocks.get (1);
    EXPECT_EQ (windows->identifier.getValue(), "Window Frame Buffer");
    // One sub-block for each window, and the test has added one window.
    EXPECT_EQ (windows->subBlocks.size(), 1);
    EXPECT_GT ((std::uint64_t) windows->sizeInBytes.getValue(), 0u);
    // The size of a window's frame buffer is not fixed here: it is read from its block, and only
    // the sum is checked.
    EXPECT_EQ ((std::uint64_t) description.sizeInBytes.getValue(), 1000u + (std::uint64_t) windows->sizeInBytes.getValue());

    // On air the rebuild keeps its rhythm of 50 updates, but it drops the sub-blocks and the size
    // of the earlier description instead of leaving old numbers on show.
    renderingEngine->configuration.general.onAir.setValue (true, true);
    EXPECT_EQ (untilRebuilt(), 50);
    EXPECT_EQ (description.identifier.getValue(), "On Air");
    EXPECT_EQ (description.subBlocks.size(), 0);
    EXPECT_EQ ((std::uint64_t) description.sizeInBytes.getValue(), 0u);
}

TEST_F (RenderingEngines, OnlyDeviceSettingsOfTheConfigurationAskForADeviceResynchronisation)
{
    auto& configuration = renderingEngine->configuration;
    // The change is sent with notification, as are the ones below, so the flag stays false because
    // the setting does not matter to devices and not because nobody was told.
    configuration.general.onAir.setValue (true, true);
    EXPECT_FALSE (renderingEngine->configurationChanged);
    addWindowEntry (0, 0, 32, 32).enableOutput.setValue (false, true);
    EXPECT_FALSE (renderingEngine->configurationChanged);

    graphicstest::NullGraphicsContext context;
    configuration.controlDevices.append (make<vimor::ControlDeviceConfiguration> ("ControlDeviceConfiguration"), true);
    EXPECT_TRUE (renderingEngine->configurationChanged);
    // An update does the pending work and takes the flag back, which makes the next check start
    // from false.
    renderingEngine->update (context, renderingEngine->renderingContext.frameInformation);
    EXPECT_FALSE (renderingEngine->configurationChanged);

    // The devices other machines' selectors point at re-synchronise too.
    renderingEngine->remoteDeviceIdentifiers.changed();
    EXPECT_TRUE (renderingEngine->configurationChanged);
}

TEST_F (RenderingEngines, TogglingAutomaticPreviewsDeletesThePreviewsTaskAndAppendsAFreshOne)
{
    auto& tasks = renderingEngine->tasks.tasks;
    auto& enabled = renderingEngine->configuration.general.enableAutomaticPreviews;
    ASSERT_TRUE (enabled.getValue());
    // The call adds the task when it is missing and leaves an existing one alone, so the second
    // call below keeps the size at 1.
    renderingEngine->updateFilePreviewsTask();
    ASSERT_EQ (tasks.size(), 1);
    auto* previewClass = qel::findClassByName ("ComputeFilePreviewsTask");
    EXPECT_EQ (tasks.get (0)->getClass(), previewClass);
    // The uid is kept and not the pointer, because the task is deleted below and a new one could
    // be given the same address.
    const auto firstUid = tasks.get (0)->getUid();
    renderingEngine->updateFilePreviewsTask();
    EXPECT_EQ (tasks.size(), 1);

    // A task of another class stands behind the previews task, to show that switching off removes
    // the previews task alone.
    tasks.append (make<qel::Task> ("ImageExportTask"), true);
    enabled.setValue (false, true);
    ASSERT_EQ (tasks.size(), 1);
    EXPECT_EQ (tasks.get (0)->getClass()->getName(), "ImageExportTask");
    enabled.setValue (true, true);
    ASSERT_EQ (tasks.size(), 2);
    // The new task goes to the end of the list, behind the export task, and does not take its old
    // place at index 0.
    EXPECT_EQ (tasks.get (1)->getClass(), previewClass);
    EXPECT_NE (tasks.get (1)->getUid(), firstUid);
    EXPECT_FALSE (renderingEngine->configurationChanged);
}

} // namespace renderingEngineTest
