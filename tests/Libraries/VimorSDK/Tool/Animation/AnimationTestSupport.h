// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The animation library with the element and engine libraries it builds on, a cue that records
// where it is applied, and a "rendering" service whose thread is the test's own, stepping frames
// of a fixed duration.
#pragma once

#include "../../Element/ElementTestSupport.h"
#include "../../Function/FunctionTestSupport.h"

#include "Libraries/VimorSDK/Tool/Animation/CompositeCue.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransportSeekMessage.h"
#include "Libraries/VimorSDK/Tool/Animation/TimeMarker.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Engine/Device/ClockDevice.h"
#include "Libraries/VimorSDK/Engine/Device/Device.h"
#include "Libraries/VimorSDK/Function/FunctionShape.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationBank.h"
#include "Libraries/VimorSDK/Tool/Animation/MainAnimationOwnedPointer.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"
#include "Libraries/VimorSDK/Tool/VimorSDKToolLibrary.h"

namespace animationTestSupport
{
/** A cue that records each application as "<state>@<position>". */
class RecordingCue : public vimor::Cue
{
    QEL_OBJECT (RecordingCue, vimor::Cue)

public:
    void applyAtPosition (vimor::AnimationState::Value state, double position, int) override
    {
        static const char* names[] = { "ready", "playing", "finalized", "paused" };
        applied.add (juce::String (names[state]) + "@" + juce::String (position));
    }

    void collectTargets (qel::ObjectSelection& selection) override
    {
        for (auto* target : targets)
            selection.add (target, false, true);
    }

    /** A new cue of this class. */
    static RecordingCue* make() { return static_cast<RecordingCue*> (qel::classOf<RecordingCue>()->createObject (nullptr)); }

    juce::StringArray applied;
    std::vector<qel::Object*> targets;
};

/** A composite cue that applies nothing itself. */
class TestCompositeCue : public vimor::CompositeCue
{
    QEL_OBJECT (TestCompositeCue, vimor::CompositeCue)

public:
    void applyAtPosition (vimor::AnimationState::Value, double, int) override {}
};

/** An action that logs the position of the marker it is performed for. */
class RecordingAction : public vimor::TimelineAction
{
    QEL_OBJECT (RecordingAction, vimor::TimelineAction)

public:
    void perform (vimor::TimeMarkerVector&, vimor::TimeMarker& marker, vimor::CueTransport&) override { log().add (juce::String (marker.getPosition())); }

    /** The positions performed, in order. */
    static juce::StringArray& log()
    {
        static juce::StringArray performed;
        return performed;
    }
    static RecordingAction* make() { return static_cast<RecordingAction*> (qel::classOf<RecordingAction>()->createObject (nullptr)); }
};

/** A recording cue with time markers, as a timeline has. */
class MarkerCue : public RecordingCue
{
    QEL_OBJECT (MarkerCue, RecordingCue)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&MarkerCue::timeMarkers, "TimeMarkerVector", "timeMarkers"); }
    MarkerCue() { timeMarkers.setParent (this); }
    ~MarkerCue() override { timeMarkers.clear (false); }

    /** Adds a marker at seconds, with action (owned; may be null). */
    vimor::TimeMarker& add (double seconds, bool breaking = false, vimor::TimelineAction* action = nullptr)
    {
        auto* marker = static_cast<vimor::TimeMarker*> (qel::classOf<vimor::TimeMarker>()->createObject (nullptr));
        marker->position.setValue (seconds, false);
        marker->breaking.setValue (breaking, false);
        marker->action.set (action, false);
        timeMarkers.append (marker, true);
        return *marker;
    }

    vimor::TimeMarkerVector timeMarkers;
};

/** An annotated element with an intensity, carrying its animations in its tools. */
class BankElement : public vimor::AnnotatedElement
{
    QEL_OBJECT (BankElement, vimor::AnnotatedElement)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&BankElement::intensity, "Percentage", "intensity"); }
    BankElement() { intensity.setParent (this); }

    qel::Percentage intensity;
};

/** A bank-carrying element with a slot for a standalone player. */
class PlayerElement : public BankElement
{
    QEL_OBJECT (PlayerElement, BankElement)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&PlayerElement::transport, "StandalonePlayableCueTransport", "transport"); }
    PlayerElement() { transport.setParent (this); }

    vimor::StandalonePlayableCueTransport transport;
};

/** An element with a main animation, as compositions, scenes and groups have. */
class MainAnimationElement : public vimor::Element
{
    QEL_OBJECT (MainAnimationElement, vimor::Element)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&MainAnimationElement::mainAnimation, "MainAnimationOwnedPointer", "mainAnimation"); }
    MainAnimationElement() { mainAnimation.setParent (this); }
    ~MainAnimationElement() override { mainAnimation.set (nullptr, false); }

    vimor::MainAnimationOwnedPointer mainAnimation;
};

/** A recording cue that can be frozen, standing for the timeline cue. */
class FreezableCue : public RecordingCue
{
    QEL_OBJECT (FreezableCue, RecordingCue)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&FreezableCue::frozen, "Boolean", "frozen"); }
    FreezableCue() { frozen.setParent (this); }

    qel::Boolean frozen;
};

/** A device driving a transport of its own. */
class TransportDevice : public vimor::Device
{
    QEL_OBJECT (TransportDevice, vimor::Device)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TransportDevice::transport, "CueTransport", "transport"); }
    TransportDevice() { transport.setParent (this); }

    vimor::CueTransport transport;
};

/** A clock driving a transport of its own. */
class TransportClock : public vimor::ClockDevice
{
    QEL_OBJECT (TransportClock, vimor::ClockDevice)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TransportClock::transport, "CueTransport", "transport"); }
    TransportClock() { transport.setParent (this); }

    vimor::CueTransport transport;
};

/** An owner that gives its children the time base rate. */
class RateOwner : public qel::Object, public qel::TimeBaseProvider
{
    QEL_OBJECT (RateOwner, qel::Object)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&RateOwner::device, "OwnedPointer(TransportDevice)", "device"); }
    RateOwner() { device.setParent (this); }
    ~RateOwner() override { device.set (nullptr, false); }
    qel::Rational* getTimeBase (qel::Object*) override { return &rate; }

    qel::OwnedPointer<TransportDevice> device;
    qel::Rational rate { 30, 1 };
};

/** Content with a timeline, as a nested composition has. */
class ShowElement : public vimor::AnnotatedElement
{
    QEL_OBJECT (ShowElement, vimor::AnnotatedElement)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&ShowElement::timeline, "OwnedPointer(MarkerCue)", "timeline"); }
    ShowElement()
    {
        timeline.setParent (this);
        timeline.set (static_cast<MarkerCue*> (qel::classOf<MarkerCue>()->createObject (nullptr)), false);
    }
    ~ShowElement() override { timeline.set (nullptr, false); }

    qel::OwnedPointer<MarkerCue> timeline;
};

/** An element with an intensity that holds a recording cue. */
class IntensityElement : public vimor::Element
{
    QEL_OBJECT (IntensityElement, vimor::Element)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&IntensityElement::intensity, "Percentage", "intensity");
        c.variable (&IntensityElement::cue, "OwnedPointer(RecordingCue)", "cue");
    }
    IntensityElement()
    {
        intensity.setParent (this);
        cue.setParent (this);
        cue.set (RecordingCue::make(), false);
    }
    ~IntensityElement() override { cue.set (nullptr, false); }

    RecordingCue& getCue() const { return *cue.get(); }

    qel::Percentage intensity;
    qel::OwnedPointer<RecordingCue> cue;
};

/** An item of a cue list, which drives its animations itself. */
class CueListItem : public IntensityElement
{
    QEL_OBJECT (CueListItem, IntensityElement)
};

/** A service (named "rendering" unless told) with the spaces "engine" and "data", whose context
    records its reports. */
class AnimationService : public qel::Service
{
    QEL_OBJECT (AnimationService, qel::Service)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&AnimationService::engineSpace, "ObjectSpace", "engineSpace");
        c.variable (&AnimationService::dataSpace, "ObjectSpace", "dataSpace");
    }

    explicit AnimationService (const juce::String& serviceName = "rendering")
        : qel::Service (serviceName), engineSpace ("engine"), dataSpace ("data")
    {
        engineSpace.setParent (this);
        dataSpace.setParent (this);
        history.setParent (this);
        context.addView (new serviceTestSupport::LockedRecordingView (reports, lock));
        history.clear ("Start");
    }
    ~AnimationService() override
    {
        dataSpace.clear();
        engineSpace.clear();
        qel::AsyncTriggerQueue::setCurrent (nullptr);
    }

    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::History* createTransactionRecord (qel::Object&, qel::ObjectSpace&) override { return &history; }

    /** The reports starting with prefix ("Error: ", "Warning: "), without it. */
    juce::StringArray reported (const juce::String& prefix) const
    {
        juce::StringArray found;
        for (auto& line : reports)
            if (line.startsWith (prefix))
                found.add (line.substring (prefix.length()));
        return found;
    }

    qel::ObjectSpace engineSpace, dataSpace;
    qel::History history;
    qel::ExecutionContext context;
    juce::StringArray reports;
    juce::CriticalSection lock;
};

/** Stands in for the function plugin's linear ramp, the default shape of fades and footage
    positions: its value is its input. */
class LinearRampShape : public vimor::FunctionShape
{
    QEL_OBJECT (LinearRampShape, vimor::FunctionShape)

public:
    double evaluate (double x) override { return x; }
};

/** A shape bending a ramp: x². */
class SquareShape : public vimor::FunctionShape
{
    QEL_OBJECT (SquareShape, vimor::FunctionShape)

public:
    double evaluate (double x) override { return x * x; }
};

/** The test classes: the recording cue and the service. */
class AnimationTestLibrary : public qel::Library
{
public:
    AnimationTestLibrary()
    {
        qel::declareClass<RecordingCue> (*this, "RecordingCue", "Cue");
        qel::declareClass<AnimationService> (*this, "AnimationService", "Service");
        qel::declareClass<TestCompositeCue> (*this, "TestCompositeCue", "CompositeCue");
        qel::declareClass<RecordingAction> (*this, "RecordingAction", "TimelineAction");
        qel::declareClass<MarkerCue> (*this, "MarkerCue", "RecordingCue");
        qel::declareClass<ShowElement> (*this, "ShowElement", "AnnotatedElement");
        qel::declareClass<IntensityElement> (*this, "IntensityElement", "Element");
        qel::declareClass<BankElement> (*this, "BankElement", "AnnotatedElement");
        qel::declareClass<MainAnimationElement> (*this, "MainAnimationElement", "Element");
        qel::declareClass<PlayerElement> (*this, "PlayerElement", "BankElement");
        qel::declareClass<TransportDevice> (*this, "TransportDevice", "Device");
        qel::declareClass<RateOwner> (*this, "RateOwner", "Object");
        qel::declareClass<TransportClock> (*this, "TransportClock", "ClockDevice");
        if (qel::findClassByName ("TimelineCue") == nullptr)
            qel::declareClass<FreezableCue> (*this, "TimelineCue", "RecordingCue");
        if (qel::findClassByName ("LinearRampFunctionShape") == nullptr)
            qel::declareClass<LinearRampShape> (*this, "LinearRampFunctionShape", "FunctionShape");
        qel::declareClass<SquareShape> (*this, "SquareTestShape", "FunctionShape");
        if (qel::findClassByName ("CueListItem") == nullptr)
            qel::declareClass<CueListItem> (*this, "CueListItem", "IntensityElement");
    }
    juce::String getName() const override { return "AnimationTests"; }
};

/** The element classes with the real animation classes in place of the element tests' stand-ins;
    the stand-ins come back once removeAnimationClasses has run. */
inline void ensureAnimationClasses()
{
    transactionTestSupport::ensureTransactionClasses();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("Tool") == nullptr)
        top.removeChildLibrary ("ElementTests"); // its stand-ins take the animation class names
    vimortest::ensureSdkLibraries();             // the engine's variables are declared with the SDK's types
    elementTestSupport::ensureEngineMemberLibraries();
    if (top.findChildLibrary ("Engine") == nullptr)
        top.addChildLibrary (new vimor::VimorSDKEngineLibrary());
    elementTestSupport::addElementLibrary();
    if (top.findChildLibrary ("Tool") == nullptr)
    {
        functionTestSupport::removeStandaloneFunctionLibrary(); // the tool library brings its own
        top.addChildLibrary (new vimor::VimorSDKToolLibrary());
    }
    if (top.findChildLibrary ("AnimationTests") == nullptr)
        top.addChildLibrary (new AnimationTestLibrary());
}

/** Removes the animation libraries, so that the element tests' stand-ins can be declared again. */
inline void removeAnimationClasses()
{
    auto& top = qel::getTopLevelLibrary();
    top.removeChildLibrary ("AnimationTests");
    top.removeChildLibrary ("Tool");
    // The tool library's arrival-statistics classes shadowed the engine tests' own, which are
    // found by name again: point the typed accessors back at them.
    if (vimor::FramePerSecond::staticMetaClass == nullptr)
        vimor::FramePerSecond::staticMetaClass = qel::findClassByName ("FramePerSecond");
    if (vimor::CountAndRate::staticMetaClass == nullptr)
        vimor::CountAndRate::staticMetaClass = qel::findClassByName ("CountAndRate");
}

/** A recording cue at the root of the "data" space of a "rendering" service running on the test's
    thread, bound to the engine, stepped by frames of a fixed duration. */
class CueFixture : public testing::Test
{
protected:
    static void SetUpTestSuite() { ensureAnimationClasses(); }
    static void TearDownTestSuite() { removeAnimationClasses(); }

    CueFixture()
        : service ("rendering"), program ({ &service })
    {
    }

    void SetUp() override
    {
        service.recordThreadId();
        engine = static_cast<vimor::Engine*> (qel::classOf<vimor::Engine>()->createObject (nullptr));
        service.engineSpace.setRootObject (*engine, false);
        cue = static_cast<vimor::Cue*> (qel::findClassByName (cueClassName())->createObject (nullptr));
        service.dataSpace.setRootObject (*cue, false);
        cue->initializeForRendering (engine, true);
    }

    void TearDown() override
    {
        if (service.dataSpace.getRootObject() == cue) // a test may have put other content there
            cue->deinitializeForRendering();
        service.dataSpace.clear();
        service.engineSpace.clear();
    }

    /** The class of the cue the fixture makes. */
    virtual juce::String cueClassName() const { return "RecordingCue"; }

    /** Advances the frame by seconds and updates the cue. */
    void step (double seconds)
    {
        auto& frame = engine->renderingContext.frameInformation;
        frame.setFrame (frame.getNumber() + 1, 1.0 / seconds);
        cue->update (frame);
    }

    /** Sets the transport's length. */
    void setLength (double seconds) { cue->transport.length.setValue (seconds, true); }

    /** Sets in (negative: unset) and out (negative: unset). */
    void setBounds (double in, double out)
    {
        auto& p = cue->parameters;
        if (out >= 0.0)
        {
            p.out.enabled.setValue (true, true);
            p.out->setValue (out, true);
        }
        if (in >= 0.0)
        {
            p.in.enabled.setValue (true, true);
            p.in->setValue (in, true);
        }
    }

    /** Puts the transport in state s at position (ready and finalized at their window edges). */
    void bring (vimor::AnimationState::Value s, double position)
    {
        auto& t = cue->transport;
        t.reset.trig();
        if (s == vimor::AnimationState::finalized)
        {
            t.finalize.trig();
            return;
        }
        if (s == vimor::AnimationState::ready)
            return;
        t.position.setValue (position, true);
        if (s == vimor::AnimationState::playing)
            t.play.trig();
    }

    /** The applications of a recording cue. */
    juce::StringArray& applied() { return static_cast<RecordingCue*> (cue)->applied; }

    AnimationService service;
    serviceTestSupport::ServiceProgram program;
    vimor::Engine* engine = nullptr;
    vimor::Cue* cue = nullptr;
};

} // namespace animationTestSupport
