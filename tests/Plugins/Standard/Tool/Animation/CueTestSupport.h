// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A stage for the tool plugin's cues: an element holding a main timeline, a list of cues, the
// properties cues act on and a few elements, at the root of the "data" space of a "rendering"
// service whose thread is the test's own.
#pragma once

#include "../ToolTestSupport.h"

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Tool/Animation/ElementTrack.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"
#include "Plugins/Standard/Tool/Animation/CompoundCues.h"
#include "Plugins/Standard/Tool/Animation/FunctionCues.h"
#include "Plugins/Standard/Tool/Animation/InstantaneousCues.h"
#include "Plugins/Standard/Tool/Link/Target/ParameterLinkTarget.h"

namespace cueTestSupport
{
/** An element with an opacity and a gain. */
class CueLamp : public vimor::Element
{
    QEL_OBJECT (CueLamp, vimor::Element)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&CueLamp::opacity, "Percentage", "opacity");
        c.variable (&CueLamp::gain, "Real", "gain");
    }
    CueLamp()
    {
        opacity.setParent (this);
        gain.setParent (this);
    }

    qel::Percentage opacity;
    qel::Real gain;
};

/** A holder of an activation state that is not an element. */
class CueSwitch : public qel::Object
{
    QEL_OBJECT (CueSwitch, qel::Object)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&CueSwitch::state, "ActivationState", "state"); }
    CueSwitch() { state.setParent (this); }

    qel::ActivationState state;
};

/** The stage: a main timeline, cues, and what they act on. */
class CueStage : public vimor::Element
{
    QEL_OBJECT (CueStage, vimor::Element)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&CueStage::timeline, "OwnedPointer(TimelineCue)", "timeline");
        c.variable (&CueStage::cues, "OwnedVector(Cue)", "cues");
        c.variable (&CueStage::lamps, "OwnedVector(CueLamp)", "lamps");
        c.variable (&CueStage::fire, "Trigger", "fire");
        c.variable (&CueStage::flag, "Boolean", "flag");
        c.variable (&CueStage::otherFlag, "Boolean", "otherFlag");
        c.variable (&CueStage::outside, "CueSwitch", "outside");
        c.variable (&CueStage::otherOutside, "CueSwitch", "otherOutside");
    }
    CueStage()
    {
        for (qel::Object* member : std::initializer_list<qel::Object*> { &timeline, &cues, &lamps, &fire, &flag, &otherFlag, &outside, &otherOutside })
            member->setParent (this);
    }
    ~CueStage() override
    {
        timeline.set (nullptr, false);
        cues.clear (false);
        lamps.clear (false);
    }

    qel::OwnedPointer<vimor::TimelineCue> timeline;
    qel::OwnedVector<vimor::Cue> cues;
    qel::OwnedVector<CueLamp> lamps;
    qel::Trigger fire;
    qel::Boolean flag, otherFlag;
    CueSwitch outside, otherOutside;
};

class CueTestLibrary : public qel::Library
{
public:
    CueTestLibrary()
    {
        qel::declareClass<CueLamp> (*this, "CueLamp", "Element");
        qel::declareClass<CueSwitch> (*this, "CueSwitch", "Object");
        qel::declareClass<CueStage> (*this, "CueStage", "Element");
    }
    ~CueTestLibrary() override
    {
        removeClass (qel::classOf<CueStage>());
        removeClass (qel::classOf<CueSwitch>());
        removeClass (qel::classOf<CueLamp>());
    }
    juce::String getName() const override { return "CueTests"; }
};

/** A new object of the named class, cast to T; null when there is none. */
template <class T>
T* make (const juce::String& className)
{
    auto* cls = qel::findClassByName (className);
    return cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
}

/** A parameter link target driving variable. */
inline vimor::ParameterLinkTarget* targetOf (qel::Object& variable)
{
    auto* target = make<vimor::ParameterLinkTarget> ("ParameterLinkTarget");
    target->target.set (&variable, false);
    return target;
}

/** Loads the tool plugin and the stage's classes. */
inline void ensureCueTestClasses()
{
    toolTestSupport::ensureToolLibrary();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("CueTests") == nullptr)
        top.addChildLibrary (new CueTestLibrary());
}

/** The stage at the root of the data space, bound to an engine, stepped by frames. */
class CueStageRig
{
public:
    CueStageRig() : service ("rendering"), program ({ &service }) {}

    /** A new stage with one lamp "Lamp" at the root of the data space. */
    void setUpStage()
    {
        service.recordThreadId();
        engine = make<vimor::Engine> ("Engine");
        service.engineSpace.setRootObject (*engine, false);
        stage = make<CueStage> ("CueStage");
        stage->lamps.append (make<CueLamp> ("CueLamp"), false);
        stage->lamps.get (0)->label.setValue ("Lamp");
        service.dataSpace.setRootObject (*stage, false);
    }

    /** Unbinds and releases the stage. */
    void tearDownStage()
    {
        if (started)
            stage->deinitializeForRendering();
        service.dataSpace.clear();
        service.engineSpace.clear();
    }

    /** Adds cue to the stage's cues. */
    template <class T>
    T* add (T* cue)
    {
        stage->cues.append (cue, started); // a cue added while running is prepared on notification
        return cue;
    }

    /** Binds the stage to the engine. */
    void start()
    {
        stage->initializeForRendering (engine, true);
        started = true;
    }

    /** Advances the frame by 1/60 s and updates the stage. */
    void step()
    {
        auto& frame = engine->renderingContext.frameInformation;
        frame.setFrame (frame.getNumber() + 1, 60.0);
        stage->update (frame);
    }

    /** The next frame number, for a placement by hand. */
    int nextFrame()
    {
        auto& frame = engine->renderingContext.frameInformation;
        frame.setFrame (frame.getNumber() + 1, 60.0);
        return frame.getNumber();
    }

    /** Places cue at x in state as a parent would, with a look-ahead standing at x. */
    void placeAt (vimor::Cue& cue, double x, vimor::AnimationState::Value state = vimor::AnimationState::playing)
    {
        look.position.setValue (x, false);
        look.running.setValue (state == vimor::AnimationState::playing, false);
        cue.transport.synchronize (state, x, &look, nextFrame());
    }

    /** A timeline of length seconds whose one block, from 0 on, plays cue. */
    vimor::TimelineCue& playOnTimeline (vimor::Cue& cue, double length)
    {
        auto* timeline = make<vimor::TimelineCue> ("TimelineCue");
        timeline->transport.length.setValue (length, false);
        stage->timeline.set (timeline, false);
        auto& track = timeline->getOrCreateElementTrack (cue);
        auto* block = make<vimor::ElementTrackBlock> ("ElementTrackBlock");
        block->autoLength.setValue (false, false);
        block->position.setValue (0.0, false);
        block->length.setValue (length, false);
        track.blocks.append (block, false);
        return *timeline;
    }

    /** Steps frames until the timeline reaches seconds (then one more frame, which applies it). */
    void stepTo (double seconds)
    {
        auto& t = stage->timeline.get()->transport;
        for (int guard = 0; guard < 100000 && t.getPosition() < seconds - 1e-9 && t.getState() == vimor::AnimationState::playing; ++guard)
            step();
        step();
    }

    animationTestSupport::AnimationService service;
    serviceTestSupport::ServiceProgram program;
    vimor::Engine* engine = nullptr;
    CueStage* stage = nullptr;
    vimor::SimpleCueTransportLookAhead look;
    bool started = false;
};

/** A test on a fresh stage. */
class CueFixture : public testing::Test, public CueStageRig
{
public:
    static void SetUpTestSuite() { ensureCueTestClasses(); }
    static void TearDownTestSuite() { qel::getTopLevelLibrary().removeChildLibrary ("CueTests"); }

protected:
    void SetUp() override { setUpStage(); }
    void TearDown() override { tearDownStage(); }
};

} // namespace cueTestSupport
