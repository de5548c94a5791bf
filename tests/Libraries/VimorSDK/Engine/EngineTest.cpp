// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Element/ElementTestSupport.h"

#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControlDevice.h"
#include "Libraries/VimorSDK/Engine/Device/StandardAudioDevice.h"
#include "Libraries/VimorSDK/Engine/Device/VideoOutputDevice.h"

#include <thread>

namespace engineTest
{
using namespace elementTestSupport;

/** What a preview task is to the element it renders: the owner of a local space, with a
    rendering context of its own or not. */
class PreviewOwner : public qel::Object
{
    QEL_OBJECT (PreviewOwner, qel::Object)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&PreviewOwner::space, "LocalElementObjectSpace", "space");
        c.variable (&PreviewOwner::renderingContext, "RenderingContext", "renderingContext");
    }
    PreviewOwner()
    {
        // With the owner as parent of both members, a search that climbs from an element in the
        // space reaches the owner and, through it, the context.
        space.setParent (this);
        renderingContext.setParent (this);
    }
    // The element leaves its context before the context goes (members go in reverse order).
    ~PreviewOwner() override { space.clear(); }
    vimor::LocalElementObjectSpace space;
    vimor::RenderingContext renderingContext;
};

// The counterpart of PreviewOwner without a context, so the search for one has to go on beyond the
// owner. It needs no destructor of its own, as no context here could go before the space.
class ContextlessOwner : public qel::Object
{
    QEL_OBJECT (ContextlessOwner, qel::Object)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&ContextlessOwner::space, "LocalElementObjectSpace", "space"); }
    ContextlessOwner() { space.setParent (this); }
    vimor::LocalElementObjectSpace space;
};

/** Stands in for a session when the file component is not loaded. */
class TestSession : public qel::Object
{
    QEL_OBJECT (TestSession, qel::Object)
};

/** A video output that shows nothing. */
class SilentVideoOutput : public vimor::VideoOutputDevice
{
    QEL_OBJECT (SilentVideoOutput, vimor::VideoOutputDevice)

public:
    void outputTexture (vimor::GraphicsRenderer&, vimor::Texture&) override {}
};

/** An audio device that plays nothing. */
class SilentAudioDevice : public vimor::AudioDevice
{
    QEL_OBJECT (SilentAudioDevice, vimor::AudioDevice)

public:
    // Callbacks are not stored, so this device never calls one and removeCallback has nothing to
    // undo.
    void addCallback (vimor::AudioDeviceCallback*) override {}
    void removeCallback (vimor::AudioDeviceCallback*) override {}
};

class EngineTestLibrary : public qel::Library
{
public:
    EngineTestLibrary()
    {
        qel::declareClass<SilentAudioDevice> (*this, "EngineTestAudioDevice", "AudioDevice");
        qel::declareClass<SilentVideoOutput> (*this, "EngineTestVideoOutput", "VideoOutputDevice");
        qel::declareClass<PreviewOwner> (*this, "PreviewOwner", "Object");
        qel::declareClass<ContextlessOwner> (*this, "ContextlessOwner", "Object");
        // A real Session class takes precedence when it is loaded. The tests create sessions by
        // class name, so they work with either.
        if (qel::findClassByName ("Session") == nullptr)
            qel::declareClass<TestSession> (*this, "Session", "Object");
    }
    juce::String getName() const override { return "EngineTests"; }
};

// Adds the test classes of this file to the shared rendering fixture, whose engine and service the
// tests use directly.
class EngineObjects : public RenderingFixture
{
protected:
    static void SetUpTestSuite()
    {
        RenderingFixture::SetUpTestSuite();
        // Google Test can set a suite up more than once in a process, for instance when tests are
        // repeated; the look-up then finds the library and adds no second one.
        if (qel::getTopLevelLibrary().findChildLibrary ("EngineTests") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new EngineTestLibrary());
    }
};

// Three routes are tried: from a setting up through its parents to the engine, from an element
// through the service of its data space, and from a part of a second engine. The last must give
// that engine and not the fixture's.
TEST_F (EngineObjects, ObjectsFindTheirEngineThroughTheirSpaceAncestorsOrScope)
{
    EXPECT_EQ (vimor::findEngine (&engine->configuration.general.profile), engine);
    auto& element = adopt (RecordingElement::make ("e"));
    EXPECT_EQ (vimor::findEngine (&element.opacity), engine); // the data space's service reaches "engine"

    Holder<vimor::Engine> loose;
    EXPECT_EQ (vimor::findEngine (&loose->renderingContext.frameInformation), loose.object);
    EXPECT_EQ (vimor::findEngine (nullptr), nullptr);
    EXPECT_TRUE (vimor::isRenderingServiceThread());
    EXPECT_EQ (vimor::getCurrentGraphicsContext(), nullptr);
}

TEST_F (EngineObjects, TheRenderingThreadIsTheOneOfTheServiceNamedRenderingAsItIsNamedNow)
{
    // Asked again after each rename of the thread's service: no earlier answer is kept.
    struct Step
    {
        const char* what;
        juce::String name;
        bool rendering;
    };
    // The third row builds an equal text at run time, so comparing addresses of strings would
    // fail. "renderings" rules out a prefix match, and the last row shows that the answer also
    // turns back to true.
    const Step steps[] = {
        { "named rendering", "rendering", true },
        { "renamed", "userinterface", false },
        { "named rendering by another text", juce::String ("render") + "ing", true },
        { "a longer name", "renderings", false },
        { "no name", {}, false },
        { "rendering once more", "rendering", true },
    };
    for (const auto& step : steps)
    {
        service.setName (step.name);
        // The row's description is added to a failure, since the line number is the same for all
        // rows.
        EXPECT_EQ (vimor::isRenderingServiceThread(), step.rendering) << step.what;
    }

    // A thread that has asked nothing yet, its service without a name.
    service.setName ({});
    // Starts as true, the value the test rejects, so a thread that never writes its answer makes
    // the test fail.
    bool unnamed = true;
    std::thread other ([&] {
        // Binds the service to the new thread, so that the query made there has a service to ask,
        // though one without a name.
        service.recordThreadId();
        unnamed = vimor::isRenderingServiceThread();
    });
    // Joining comes before the result is read: the thread writes to a local of this test by
    // reference. The expectation itself stays on the main thread.
    other.join();
    // The other thread had taken the service over, so the main thread records itself again before
    // the final check.
    service.recordThreadId();
    service.setName ("rendering");
    EXPECT_FALSE (unnamed);
    EXPECT_TRUE (vimor::isRenderingServiceThread());
}

TEST_F (EngineObjects, FindEngineGoesThroughTheEngineSpaceAndNothingElse)
{
    EXPECT_EQ (vimor::findEngine (&engine->configuration), engine);
    EXPECT_EQ (vimor::findEngineConfiguration (&engine->configuration.network), &engine->configuration);
    // The audio input does not lie below the general settings, yet its time base is the frame rate
    // held there, in a neighbouring branch of the same configuration.
    EXPECT_EQ (qel::findTimeBase (&engine->configuration.audioInput), &engine->configuration.general.requestedFrameRate);
}

TEST_F (EngineObjects, DevicesAreKeptInFamilyOrder)
{
    // Creates devices through their class objects. The static_cast is unchecked and holds because
    // the classes passed in derive from Device.
    auto make = [] (qel::Class* cls) { return static_cast<vimor::Device*> (cls->createObject (nullptr)); };
    auto* audio = make (qel::classOf<SilentAudioDevice>());
    auto* control = make (qel::classOf<vimor::MidiFilesControlDevice>());
    auto* video = make (qel::classOf<SilentVideoOutput>());
    auto* secondAudio = make (qel::classOf<SilentAudioDevice>());
    for (auto* device : { audio, control, video, secondAudio })
        engine->devices.append (device, true);
    // Appended as audio, control, video, audio and found as video, control, audio, audio:
    // appending sorts by family, and the two audio devices keep the order in which they came.
    EXPECT_EQ (engine->devices.getElements(), (std::vector<qel::Object*> { video, control, audio, secondAudio }));
    // The return value says whether anything had to move, so a sorted list gives false.
    EXPECT_FALSE (engine->sortDevices()); // already in order
}

TEST_F (EngineObjects, AWindowBeyondTheConfiguredOnesHasNoConfiguration)
{
    // The rest of the test needs exactly one configuration: windows are matched by position, so
    // window 0 takes configuration 0 and window 1 finds none.
    ASSERT_EQ (engine->configuration.graphicsWindows.size(), 1); // the declared default
    auto* first = new graphics::GraphicsWindow();
    auto* second = new graphics::GraphicsWindow();
    engine->graphicsWindows.append (first, true);
    engine->graphicsWindows.append (second, true);
    EXPECT_EQ (engine->findGraphicsWindowConfiguration (first), engine->configuration.graphicsWindows.get (0));
    EXPECT_EQ (engine->findGraphicsWindowConfiguration (second), nullptr);
    EXPECT_EQ (engine->findGraphicsWindowConfiguration (nullptr), nullptr);
}

TEST_F (EngineObjects, AnOwnersOwnContextServesTheElementsOfItsLocalSpace)
{
    auto& owner = adopt (static_cast<PreviewOwner*> (qel::classOf<PreviewOwner>()->createObject (nullptr)));
    auto* element = RecordingElement::make ("preview");
    // The last argument asks for activation. With true the element is preloaded and activated at
    // once; the next test passes false and gets a preloaded but inactive one.
    owner.space.addElement (*element, nullptr, true);

    EXPECT_EQ (owner.space.getRootElement(), element);
    EXPECT_EQ (owner.space.getFallbackSpace(), &service.dataSpace);
    // The engine is passed in as well, yet the owner's context wins because it is found first on
    // the way up from the element.
    EXPECT_EQ (vimor::findRenderingContext (element, engine), &owner.renderingContext);
    EXPECT_EQ (element->getRenderingContext(), &owner.renderingContext);
    EXPECT_TRUE (element->isActive());
    EXPECT_EQ (callLog(), juce::StringArray ({ "preload preview", "activate preview" }));
    EXPECT_TRUE (service.reports.contains ("Section: LocalElementObjectSpace callInitializeObject"));
    EXPECT_TRUE (service.reports.contains ("Section: LocalElementObjectSpace callPreloadAndActivate"));

    // The owner renders at its own frames.
    owner.renderingContext.frameInformation.setFrame (5, 25.0);
    // Frame 5 was set on the owner's context alone, so reading it back shows which clock drove the
    // update.
    element->update (owner.renderingContext.frameInformation);
    EXPECT_EQ (element->getLastUpdateFrame(), 5);

    // Removes the preload and activate entries, so the comparison below sees just what clear()
    // causes: deactivate first, then unload.
    callLog().clear();
    owner.space.clear();
    EXPECT_FALSE (owner.space.hasRootElement());
    EXPECT_EQ (callLog(), juce::StringArray ({ "deactivate preview", "unload preview" }));
    // Clearing a space that is already empty has to be harmless, because the owner's destructor
    // clears it once more.
    owner.space.clear();
}

TEST_F (EngineObjects, WithoutAContextOfItsOwnTheOwnersSurroundingsDecide)
{
    auto& owner = adopt (static_cast<ContextlessOwner*> (qel::classOf<ContextlessOwner>()->createObject (nullptr)));
    auto* element = RecordingElement::make ("copy");
    owner.space.addElement (*element, nullptr, false);
    EXPECT_EQ (element->activation.getValue(), qel::ActivationState::inactive);
    EXPECT_TRUE (element->isPreloaded());
    EXPECT_FALSE (element->isActive());
    // No engine is handed over here, so the engine's context must be reached through the
    // surroundings into which the owner was adopted.
    EXPECT_EQ (vimor::findRenderingContext (element, nullptr), &engine->renderingContext);
}

TEST_F (EngineObjects, AnElementAnywhereBelowASessionHasNoContext)
{
    auto& session = adopt (qel::findClassByName ("Session")->createObject (nullptr));
    qel::StringObject folder; // any object in between
    // Lives on the stack and is not owned by the session, which is why it is detached again before
    // the test ends.
    folder.setParent (&session);
    for (qel::Object* parent : std::initializer_list<qel::Object*> { &session, &folder })
    {
        std::unique_ptr<RecordingElement> element (RecordingElement::make ("shared"));
        element->setParent (parent);
        // Null despite the engine passed in: a session among the ancestors, direct or further up,
        // ends the search without falling back to the engine's context.
        EXPECT_EQ (vimor::findRenderingContext (element.get(), engine), nullptr) << (parent == &session ? "child" : "grandchild");
        // The unique_ptr owns the element, so it leaves its parent before it is deleted at the end
        // of the pass.
        element->setParent (nullptr);
    }
    folder.setParent (nullptr);

    auto& other = adopt (RecordingElement::make ("plain"));
    // The cross-check: with the same engine but no session above, a context is found, so the nulls
    // above are due to the session.
    EXPECT_EQ (vimor::findRenderingContext (&other, engine), &engine->renderingContext);
}

TEST_F (EngineObjects, DestroyingALocalSpaceDeletesItsElement)
{
    qel::WeakPointer<vimor::Element> watch;
    {
        Holder<PreviewOwner> owner;
        auto* element = RecordingElement::make ("gone");
        owner->space.addElement (*element, nullptr, true);
        watch.set (element, false);
        // Shows that the watch was really set; otherwise the null after the block would prove
        // nothing.
        EXPECT_NE (watch.get(), nullptr);
    }
    EXPECT_EQ (watch.get(), nullptr);
}

TEST_F (EngineObjects, TheContextUpdatesRegisteredElementsThatStillExist)
{
    auto& context = engine->renderingContext;
    auto& parent = adopt (RecordingElement::make ("P"));
    auto* child = RecordingElement::make ("c");
    parent.children.append (child, false);
    parent.initializeForRendering (engine, true);
    context.addElement (*child);
    // Registered twice on purpose: the list keeps duplicates. The child is then updated once
    // through its parent and once per entry, 1 + 2 = 3.
    context.addElement (*child);
    context.frameInformation.setFrame (1, 60.0);
    context.updateElements();
    EXPECT_EQ (parent.numUpdates, 1);
    EXPECT_EQ (child->numUpdates, 3); // through its parent, then registered twice

    // Deletes the child as well, so its pointer must not be used from here on. The two entries
    // left in the context have to notice this by themselves.
    parent.children.remove (child, true);
    context.updateElements();
    // The frame number has not changed since the first call, so updateElements() does not skip a
    // frame it has already handled.
    EXPECT_EQ (parent.numUpdates, 2);
    // The entry that remains is the parent's, which initializeForRendering() had registered
    // without a call to addElement here.
    EXPECT_EQ (context.getElements().size(), 1); // the entries of the deleted child are dropped
}

TEST_F (EngineObjects, ALocalContextAnswersItsOwnLinksAndNeverTheAudioInput)
{
    auto* device = static_cast<vimor::Device*> (qel::classOf<SilentAudioDevice>()->createObject (nullptr));
    device->identifier.set (new vimor::StringDeviceIdentifier ("Test Audio", "In"), false);
    engine->devices.append (device, true);
    // Input and output name the same identifier as the one opened device, so both look-ups below
    // must return it.
    engine->configuration.audioInput.deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Test Audio", "In"), true);
    engine->configuration.audioOutput.deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Test Audio", "In"), true);
    EXPECT_EQ (engine->renderingContext.getAudioInputDevice(), device);
    EXPECT_EQ (engine->renderingContext.getAudioOutputDevice(), device);
    EXPECT_EQ (engine->renderingContext.getDocument(), nullptr);
    EXPECT_EQ (engine->renderingContext.getProject(), nullptr);

    Holder<vimor::LocalElementRenderingContext> local;
    local->setParent (engine); // the engine and its open audio input are reachable
    // The parent could supply a device, but a local context does not ask it: the input stays null,
    // and the output depends on its own link alone.
    EXPECT_EQ (local->getAudioInputDevice(), nullptr);
    EXPECT_EQ (local->getAudioOutputDevice(), nullptr);
    {
        // The inner block ends the life of the device while the link is still set, to show that
        // the link then reads null instead of dangling.
        Holder<SilentAudioDevice> output;
        local->audioOutputDevice.set (output.object, false);
        EXPECT_EQ (local->getAudioOutputDevice(), output.object);
    }
    EXPECT_EQ (local->getAudioOutputDevice(), nullptr); // the pointer follows its target
    // Undoes the parent link before the holder destroys the context, so the engine is no longer
    // involved.
    local->setParent (nullptr);
}

using FrameInformations = ElementSuite;

TEST_F (FrameInformations, AnExactFrameGivesItsTimeAndDuration)
{
    vimor::FrameInformation frame;
    // Time is number over rate, 120 / 60 = 2 seconds, and the duration is the inverse of the rate.
    frame.setFrame (120, 60.0);
    EXPECT_DOUBLE_EQ (frame.getTime(), 2.0);
    EXPECT_DOUBLE_EQ (frame.getDeltaTime(), 1.0 / 60.0);
    EXPECT_EQ (frame.getNumber(), 120);
    // A rate of zero gives the time 0 instead of the infinity that 3 / 0 would yield.
    frame.setFrame (3, 0.0);
    EXPECT_EQ (frame.getTime(), 0.0);
    EXPECT_FALSE (vimor::isRenderingServiceThread());
    EXPECT_EQ (vimor::findEngine (&frame), nullptr); // no engine ancestor, no reachable "engine" space
}

TEST_F (FrameInformations, TheEngineLibraryRegistersItsClassesInOrder)
{
    juce::StringArray names;
    // Each entry pairs a class with its base, so the comparison catches a changed base as well as
    // a missing, added or moved class. Order counts: RenderingContext stands before
    // LocalElementRenderingContext, which derives from it.
    for (auto* cls : qel::getTopLevelLibrary().findChildLibrary ("Engine")->getClasses())
        names.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName());
    EXPECT_EQ (names, juce::StringArray ({ "FrameInformation:Object", "VimorServerDeviceInformation:NameableObject", "VimorServerInformation:NetworkServerInformation", "VimorServer:NetworkServer", "FlushStrategy:Enumeration", "RenderingClockAdvancedParameters:Object",
                                           "EngineGeneralConfiguration:Object", "EngineNetworkConfiguration:Object", "EngineConfiguration:Object",
                                           "RenderingContext:Object", "Engine:Object", "LocalElementObjectSpace:ObjectSpace", "LocalElementRenderingContext:RenderingContext",
                                           "RenderingService:Service", "DynamicallyLinkedPluginLibrary:Library", "VimorProgram:Program" }));
    auto* program = qel::findClassByName ("VimorProgram");
    ASSERT_NE (program, nullptr);
    EXPECT_TRUE (program->isAbstract());
    // Asking an abstract class for an object gives null, so code that creates objects by class has
    // to expect it.
    EXPECT_EQ (program->createObject (nullptr), nullptr);
}

} // namespace engineTest
