// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "RenderingEngineTestSupport.h"

namespace renderingEngineGraphicsOutputCallbackTest
{
using namespace renderingEngineTestSupport;

// Runs the engine's output callback for one 320x180 window without GL and checks what reaches the
// video outputs. SetUp lets the engine attach its callback to the window and then replaces the
// renderer; frame() repeats what the engine does for each picture. The tests read the results from
// three places: the commands logged by the context, the presentations recorded by each output and
// the graphics user counts of the documents. The callback keeps a document in use until it is
// released, so TearDown releases it before the base fixture goes.
class OutputCallbacks : public RenderingEngineFixture
{
protected:
    void SetUp() override
    {
        RenderingEngineFixture::SetUp();
        addWindowEntry (0, 0, 320, 180);
        window = &addWindow();
        // This call attaches the callback, so the window and its entry must exist before it and
        // the cast below must come after it.
        renderingEngine->updateGraphicsOutputCallbacks();
        callback = dynamic_cast<vimor::RenderingEngineGraphicsOutputCallback*> (window->callback.get());
        ASSERT_NE (callback, nullptr);
        // A renderer that needs no GL: what the devices are handed is the subject here.
        callback->compoCallback.renderer = new GammaKeepingRenderer();
    }

    void TearDown() override
    {
        // SetUp stops at its ASSERT when the window has no callback of the expected class, and
        // TearDown still runs then.
        if (callback != nullptr)
            callback->release();
        // The engine must not go on pointing at a generator of a test that has ended, so the
        // pointer is cleared while the engine still exists.
        renderingEngine->currentlyDiffusedLayerGenerator.set (nullptr, false);
        RenderingEngineFixture::TearDown();
    }

    /** A generator held by a new document named name, which the test keeps. */
    FixedGenerator* makeDocumentGenerator (const juce::String& name)
    {
        auto* generator = make<FixedGenerator> ("RenderingEngineTestGenerator");
        // The document is kept at the index of its creation, which is the number documentAt takes.
        // Its numGraphicsUsers is what the tests watch.
        documents.emplace_back (vimor::Document::createForElement (*generator, name));
        return generator;
    }

    vimor::Document* documentAt (size_t i) const { return documents[i].as<vimor::Document>(); }

    /** One frame: the engine points the callbacks, the window renders through its callback. */
    void frame()
    {
        // The update has to come first: it hands the engine's current generator and the settings
        // of the window entry to the callback and the window. A generator set on the engine has no
        // effect on the picture before this call.
        renderingEngine->updateGraphicsOutputCallbacks();
        window->callback->render (context, *window);
    }

    LoggingContext context;
    graphics::GraphicsWindow* window = nullptr;
    // The callback attached to window, already cast to its class; null until SetUp has found it.
    vimor::RenderingEngineGraphicsOutputCallback* callback = nullptr;
    std::vector<vimortest::Held> documents;
};

TEST_F (OutputCallbacks, TheDiffusedPictureGoesToEveryInitialisedUnmutedVideoOutputAfterAResetAndAClear)
{
    // The muted and the closed output stand between the two showing ones, so the test also fails
    // if the loop over the outputs stops at the first one it has to skip.
    auto& shown = addOutput();
    auto& muted = addOutput (true);
    auto& closed = addOutput (false, false);
    auto& second = addOutput();
    auto* generator = makeDocumentGenerator ("shown");
    renderingEngine->currentlyDiffusedLayerGenerator.set (generator, false);

    frame();
    EXPECT_EQ (context.log, juce::StringArray ({ "reset", "viewport 320x180", "clear 0 0 0 1" }));
    for (auto* output : { &shown, &second })
    {
        // An ASSERT, because the next lines read the first presentation and would run past the end
        // of an empty list.
        ASSERT_EQ (output->presentations.size(), 1u);
        EXPECT_EQ (RecordingOutput::contentOf (output->presentations[0].texture), &generator->texture); // fitted to the output
        EXPECT_DOUBLE_EQ (output->presentations[0].gamma, generator->getRenderingGamma().getValue());
    }
    EXPECT_TRUE (muted.presentations.empty());
    EXPECT_TRUE (closed.presentations.empty());

    // Nothing diffused: each frame still clears, and the outputs get no texture at gamma 2.2.
    renderingEngine->currentlyDiffusedLayerGenerator.set (nullptr, false);
    context.log.clear();
    frame();
    EXPECT_EQ (context.log, juce::StringArray ({ "reset", "viewport 320x180", "clear 0 0 0 1" }));
    // The outputs are presented to even without a generator, so the count goes from 1 to 2 and
    // only texture and gamma change.
    ASSERT_EQ (shown.presentations.size(), 2u);
    EXPECT_NE (RecordingOutput::contentOf (shown.presentations[1].texture), &generator->texture); // what it shows without input
    EXPECT_DOUBLE_EQ (shown.presentations[1].gamma, 2.2);
}

TEST_F (OutputCallbacks, AWindowThatAShowingOutputDrawsOverWholeIsNotCleared)
{
    // A clear before the picture is drawn would cost the driver a pass of its own; it is left out
    // only while an output that is initialised, unmuted and not freezing covers the window.
    auto& covering = addOutput();
    renderingEngine->currentlyDiffusedLayerGenerator.set (makeDocumentGenerator ("shown"), false);
    const juce::StringArray cleared ({ "reset", "viewport 320x180", "clear 0 0 0 1" }), kept ({ "reset", "viewport 320x180" });
    // Renders one frame with an emptied log and returns what that frame alone logged. The states
    // below build on each other, so their order matters.
    const auto logOfFrame = [this] {
        context.log.clear();
        frame();
        return context.log;
    };
    // The output shows the picture but is not yet said to cover the window, so the clear is still
    // needed.
    EXPECT_EQ (logOfFrame(), cleared);
    covering.coveredWindow = window;
    EXPECT_EQ (logOfFrame(), kept);
    // From here each condition is broken on its own and restored before the next one: muted, then
    // freezing, then deinitialised. Each of them alone must bring the clear back.
    covering.mute.setValue (true, true);
    EXPECT_EQ (logOfFrame(), cleared);
    covering.mute.setValue (false, true);
    covering.signalMonitor.freeze.setValue (true, true);
    EXPECT_EQ (logOfFrame(), cleared);
    covering.signalMonitor.freeze.setValue (false, true);
    covering.deinitializeIfNeeded();
    EXPECT_EQ (logOfFrame(), cleared);
    covering.initializeIfNeeded();
    auto& other = addOutput (true); // a second output, muted, over the whole window too
    other.coveredWindow = window;
    // One showing output that covers the window is enough; the muted one beside it does not
    // matter.
    EXPECT_EQ (logOfFrame(), kept);
    covering.coveredWindow = nullptr;
    // Now only the muted output covers the window, and that does not count.
    EXPECT_EQ (logOfFrame(), cleared);
    // Of the seven frames the first two and the last two reach this output; the three between them
    // were muted, freezing and deinitialised.
    EXPECT_EQ (covering.presentations.size(), 4u); // not while muted, deinitialised or freezing (no picture here)
}

TEST_F (OutputCallbacks, AWindowWithOutputDisabledIsLeftUntouchedAndFeedsNoDevice)
{
    auto& output = addOutput();
    renderingEngine->currentlyDiffusedLayerGenerator.set (makeDocumentGenerator ("hidden"), false);
    // The switch is set on the configuration entry and not on the window; the update in frame()
    // carries it over.
    renderingEngine->configuration.graphicsWindows.get (0)->enableOutput.setValue (false, true);
    frame();
    // Not even the reset is logged, so the callback leaves before it touches the context, and the
    // generator's document is not taken into use either.
    EXPECT_TRUE (context.log.isEmpty());
    EXPECT_TRUE (output.presentations.empty());
    EXPECT_EQ (documentAt (0)->numGraphicsUsers, 0u);
}

TEST_F (OutputCallbacks, MovingTheDiffusedGeneratorToAnotherDocumentMovesOneGraphicsUserInTheSameFrame)
{
    addOutput();
    auto* a = makeDocumentGenerator ("A");
    auto* b = makeDocumentGenerator ("B");
    renderingEngine->currentlyDiffusedLayerGenerator.set (a, false);
    frame();
    // The second frame with the same generator must not add another user: the count follows
    // changes of the document, not frames.
    frame();
    EXPECT_EQ (documentAt (0)->numGraphicsUsers, 1u);
    EXPECT_EQ (callback->compoCallback.document.get(), documentAt (0));

    renderingEngine->currentlyDiffusedLayerGenerator.set (b, false);
    // A single frame does both halves of the move, so no frame ends with both documents in use or
    // with neither.
    frame();
    EXPECT_EQ (documentAt (0)->numGraphicsUsers, 0u);
    EXPECT_EQ (documentAt (1)->numGraphicsUsers, 1u);
    EXPECT_EQ (callback->compoCallback.document.get(), documentAt (1));

    // Clearing the generator keeps the last document in use until the callback is released.
    renderingEngine->currentlyDiffusedLayerGenerator.set (nullptr, false);
    frame();
    EXPECT_EQ (documentAt (1)->numGraphicsUsers, 1u);
    // TearDown releases the same callback once more, so release has to bear being called twice.
    callback->release();
    EXPECT_EQ (documentAt (1)->numGraphicsUsers, 0u);
    EXPECT_EQ (callback->compoCallback.document.get(), nullptr);
}

TEST_F (OutputCallbacks, CallbacksMadeByNameHaveNoEngineAndFeedNothing)
{
    auto& output = addOutput();
    // Objects made through the class registry get no engine, unlike the ones the engine attaches
    // itself. They must still be usable: visible, ready and without a crash when rendered.
    for (auto* name : { "RenderCompoGraphicsOutputCallback", "RenderProjectGraphicsOutputCallback", "RenderingEngineGraphicsOutputCallback" })
    {
        vimortest::Held made (qel::findClassByName (name)->createObject (nullptr));
        auto* madeCallback = made.as<graphics::GraphicsOutputCallback>();
        ASSERT_NE (madeCallback, nullptr) << name;
        EXPECT_EQ (madeCallback->findVariable ("engine"), nullptr) << name; // plain members, no properties
        EXPECT_TRUE (madeCallback->isVisible() && madeCallback->isReady()) << name;
    }
    vimortest::Held made (qel::findClassByName ("RenderingEngineGraphicsOutputCallback")->createObject (nullptr));
    auto* unbound = made.as<vimor::RenderingEngineGraphicsOutputCallback>();
    EXPECT_EQ (unbound->engine.get(), nullptr);
    EXPECT_EQ (unbound->compoCallback.engine.get(), nullptr);
    // Replaces the renderer before rendering, for the same reason as in SetUp: no GL is available
    // here.
    unbound->compoCallback.renderer = new vimor::DummyGraphicsRenderer();
    // The window's output is switched on so that a disabled window cannot be the reason why
    // nothing is presented.
    window->configuration.enableOutput.setValue (true, false);
    unbound->render (context, *window);
    // The output is initialised and unmuted and would get a picture from a bound callback; without
    // an engine the callback has no way to reach it.
    EXPECT_TRUE (output.presentations.empty());
}

TEST_F (OutputCallbacks, TheRenderingEngineLibraryRegistersItsClassesInOrder)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("Engine/RenderingEngine");
    ASSERT_NE (library, nullptr);
    juce::StringArray names;
    // Each class becomes one "Name:Base" text, with " abstract" added where it applies, so a
    // single comparison covers the order, the base classes and the abstract flags.
    for (auto* cls : library->getClasses())
        names.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName() + (cls->isAbstract() ? " abstract" : ""));
    EXPECT_EQ (names, juce::StringArray ({ "RenderCompoGraphicsOutputCallback:GraphicsOutputCallback", "RenderProjectGraphicsOutputCallback:GraphicsOutputCallback",
                                           "RenderingEngineGraphicsOutputCallback:GraphicsOutputCallback", "ImageExportTask:VimorTask",
                                           "MakeContentScreenshotsTask:VimorTask", "ComputeFilePreviewsTask:VimorTask" }));
    const auto declaredVariables = [] (const char* className) {
        juce::StringArray variables;
        auto* cls = qel::findClassByName (className);
        // Inherited variables come first in the signatures, so counting from the base class's
        // number leaves the ones the class declares itself, in their order.
        for (int i = cls->getInitializedBaseClass()->getNumVariableSignatures(); i < cls->getNumVariableSignatures(); ++i)
            variables.add (cls->getVariableSignature (i)->getName());
        return variables;
    };
    EXPECT_EQ (declaredVariables ("ImageExportTask"), juce::StringArray ({ "element", "outputFile" }));
    EXPECT_EQ (declaredVariables ("MakeContentScreenshotsTask"), juce::StringArray ({ "inputFile", "outputFile", "referenceFile", "outputFailureFile", "numFrames",
                                                                                      "intervalBetweenFrames", "updatesPerSecond", "renderingContext" }));
    EXPECT_EQ (declaredVariables ("ComputeFilePreviewsTask"), juce::StringArray ({ "renderingContext" }));
}

} // namespace renderingEngineGraphicsOutputCallbackTest
