// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "AnimationTestSupport.h"

#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Function/Function.h"
#include "Libraries/VimorSDK/Tool/Animation/ParameterTrack.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"

namespace parameterTrackTest
{
using State = vimor::AnimationState;

/** y = slope × x + offset, written into any real output. */
class TestLine : public vimor::Function
{
    QEL_OBJECT (TestLine, vimor::Function)

public:
    // Returns false and leaves the output untouched when it is not a real. A percentage passes the
    // cast too, which lets one class serve all three signatures registered below.
    bool evaluate (double x, qel::Object& output) override
    {
        auto* real = dynamic_cast<qel::Real*> (&output);
        if (real == nullptr)
            return false;
        real->setValue (slope * x + offset, true);
        return true;
    }

    // Plain members, not declared variables, so tests can change a curve that is already in use
    // without going through setValue().
    double slope = 1.0, offset = 0.0;
};

/** A canvas of a given size. */
class SizedCanvas : public vimor::Canvas
{
public:
    glm::vec2 getSize() const override { return { 640.0f, 480.0f }; }
    glm::vec2 getResolution() const override { return { 640.0f, 480.0f }; }
};

/** An element owning a canvas in which its parameter is expressed. */
class CanvasHolder : public vimor::Element, public vimor::CanvasProvider
{
    QEL_OBJECT (CanvasHolder, vimor::Element)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&CanvasHolder::width, "Real", "width"); }
    // The parent link is what lets a canvas search that starts at width climb to this element and
    // ask it as a provider.
    CanvasHolder() { width.setParent (this); }
    // Gives the same canvas for whatever child asks. Tests compare its address, not its size.
    vimor::Canvas* getCanvasOf (qel::Object*) override { return &canvas; }

    qel::Real width;
    SizedCanvas canvas;
};

// Registers one C++ line class under three names that differ in the output type of their function
// signature, so that each kind of track can be given a curve of its own type.
class ParameterTrackTestLibrary : public qel::Library
{
public:
    ParameterTrackTestLibrary()
    {
        qel::declareClass<TestLine> (*this, "TestPercentageLine", "Function({input=Seconds,output=Percentage})");
        qel::declareClass<TestLine> (*this, "TestSecondsLine", "Function({input=Seconds,output=Seconds})");
        qel::declareClass<TestLine> (*this, "TestRealLine", "Function({input=Seconds,output=Real})");
        qel::declareClass<CanvasHolder> (*this, "CanvasHolder", "Element");
    }
    // The name is also the key by which the fixture removes the library again, so the two must
    // match.
    juce::String getName() const override { return "ParameterTrackTests"; }
};

class ParameterTracks : public animationTestSupport::CueFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The shared animation classes come first and the library of this file on top; the
        // teardown goes the other way round.
        CueFixture::SetUpTestSuite();
        qel::getTopLevelLibrary().addChildLibrary (new ParameterTrackTestLibrary());
    }
    static void TearDownTestSuite()
    {
        qel::getTopLevelLibrary().removeChildLibrary ("ParameterTrackTests");
        CueFixture::TearDownTestSuite();
    }

    /** A track of the generated class for output, under the fixture's cue. */
    vimor::ParameterTrack* makeTrack (const juce::String& output)
    {
        // The class name is put together from the output type: "Percentage" asks for
        // "ParameterTrack({input=Seconds,output=Percentage})". The spelling must match exactly,
        // without spaces.
        auto* cls = qel::findClassByName ("ParameterTrack({input=Seconds,output=" + output + "})");
        EXPECT_NE (cls, nullptr);
        held.push_back (std::make_unique<vimortest::Held> (cls->createObject (nullptr)));
        auto* track = held.back()->as<vimor::ParameterTrack>();
        track->setParent (cue); // as if held by the cue's track map
        return track;
    }

    /** A line of that class. */
    static TestLine* makeLine (const char* className, double slope, double offset)
    {
        // The cast holds only for the three line names of the library above. The line is returned
        // bare, and the tests pass it on to a track at once.
        auto* line = static_cast<TestLine*> (qel::findClassByName (className)->createObject (nullptr));
        line->slope = slope;
        line->offset = offset;
        return line;
    }

    // Tracks let go of the cue before they are released, and all of them are gone before the base
    // fixture takes the cue down. The other order would leave them with a parent that no longer
    // exists.
    void TearDown() override
    {
        for (auto& h : held)
            h->as<vimor::ParameterTrack>()->setParent (nullptr);
        held.clear();
        CueFixture::TearDown();
    }

    std::vector<std::unique_ptr<vimortest::Held>> held;
};

TEST_F (ParameterTracks, ATrackWritesItsCurveIntoItsParameterAndNothingWithoutOne)
{
    auto* track = makeTrack ("Percentage");
    EXPECT_EQ (track->getDefaultLabel(), "<Disconnected Track>");
    qel::Percentage intensity (1.0);
    track->targetParameter.set (&intensity, false);
    // A track takes the position first and the state second, the other way round from a cue. With
    // no function set, the call must leave the value of 1 alone.
    track->applyAtPosition (3.0, State::playing);
    EXPECT_EQ (intensity.getValue(), 1.0);

    track->function.set (makeLine ("TestPercentageLine", 0.1, 0.0), true);
    track->applyAtPosition (3.0, State::playing);
    // The curve is evaluated at the position: 0.1 × 3 = 0.3.
    EXPECT_NEAR (intensity.getValue(), 0.3, 1e-12);
    EXPECT_TRUE (track->getDefaultLabel().startsWith ("Track "));
}

TEST_F (ParameterTracks, TheCurveIsExpressedInTheCanvasOfItsParameter)
{
    vimortest::Made<CanvasHolder> holder ("CanvasHolder");
    auto* track = makeTrack ("Real");
    auto* line = makeLine ("TestRealLine", 1.0, 0.0);
    track->function.set (line, true);
    auto& none = vimor::EmptyCanvas::getInstance();
    EXPECT_EQ (vimor::findCanvas (line), &none); // no parameter: the track's own canvas

    track->targetParameter.set (&holder->width, false);
    // The search climbs from the line to its track, which answers with the canvas of its target
    // parameter, found in turn through the element that holds width.
    EXPECT_EQ (vimor::findCanvas (line), &holder->canvas);
    EXPECT_EQ (track->getCanvasOf (&track->function), &holder->canvas);
    EXPECT_EQ (track->getCanvasOf (&track->lookAhead), &none); // the rest of the track: no provider above
}

TEST_F (ParameterTracks, APositionTrackDrivesItsTransportAlongTheCurveAndPredictsItsSlope)
{
    vimortest::Made<animationTestSupport::RecordingCue> content ("RecordingCue");
    // Twice as long as the fixture's cue, so a curve of slope 2 stays within the content for the
    // whole cue.
    content->transport.length.setValue (20.0, true);
    setLength (10.0);
    bring (State::playing, 3.0);
    // The track's look-ahead builds on that of the cue's own transport, so this one is connected
    // by hand before the track is applied.
    cue->transport.setLookAhead (&cue->lookAhead);

    auto* track = makeTrack ("Seconds");
    track->targetParameter.set (&content->transport.position, false);
    track->function.set (makeLine ("TestSecondsLine", 2.0, 0.0), true);
    // With a transport position as target, the track does more than write a number: it takes the
    // content to 2 × 3 = 6, passes on the playing state and installs its own look-ahead there.
    track->applyAtPosition (3.0, State::playing);
    EXPECT_DOUBLE_EQ (content->transport.getPosition(), 6.0);
    EXPECT_EQ (content->transport.getState(), State::playing);
    EXPECT_EQ (content->transport.getLookAhead(), &track->lookAhead);
    EXPECT_NEAR (track->lookAhead.getSpeed(), 2.0, 1e-6);
    // The prediction follows the curve at the future position: 0.5 s ahead the cue is at 3.5, and
    // 2 × 3.5 = 7.
    EXPECT_NEAR (track->lookAhead.predictPosition (0.5), 7.0, 1e-9);

    // No applyAtPosition() follows, so the speed must come from the curve at the moment it is
    // asked for, not from a value stored earlier.
    static_cast<TestLine*> (track->getFunction())->slope = 0.0; // a constant curve stops the transport
    EXPECT_NEAR (track->lookAhead.getSpeed(), 0.0, 1e-9);
}

TEST_F (ParameterTracks, ATimelineKeepsOneTrackPerParameterThatTakesOverFromTheBlocks)
{
    vimortest::Made<vimor::TimelineCue> timeline ("TimelineCue");
    vimortest::Made<animationTestSupport::IntensityElement> layer ("IntensityElement");
    auto& elementTrack = timeline->getOrCreateElementTrack (*layer);
    auto* block = static_cast<vimor::ElementTrackBlock*> (qel::classOf<vimor::ElementTrackBlock>()->createObject (nullptr));
    elementTrack.blocks.append (block, true);
    // The block starts out driving the intensity itself, so the test can see the parameter track
    // take that over.
    block->footage.intensity.automateIntensity.setValue (true, true);
    elementTrack.refreshTarget();
    EXPECT_EQ (timeline->parameterTracks.size(), 0);

    auto* first = makeLine ("TestPercentageLine", 0.1, 0.0);
    // The timeline chooses the track class from the type of the parameter: an intensity is a
    // percentage and gets a percentage track.
    auto* track = timeline->getOrCreateParameterTrack (layer->intensity, first);
    ASSERT_NE (track, nullptr);
    EXPECT_EQ (track->getClass(), qel::findClassByName ("ParameterTrack({input=Seconds,output=Percentage})"));
    EXPECT_EQ (track->targetParameter.get(), &layer->intensity);
    // Creating the track switches the block's own automation off, so the two do not both write the
    // same intensity.
    EXPECT_FALSE (block->footage.intensity.automateIntensity.getValue());
    qel::IgnoreVariableDependenciesDeclarator ignore;
    EXPECT_EQ (timeline->getTargetAutomation (&layer->intensity, ignore), first);
    EXPECT_TRUE (timeline->isTarget (&layer->intensity, false, ignore));

    auto* second = makeLine ("TestPercentageLine", 0.2, 0.0);
    // Asking again for the same parameter returns the existing track and swaps its curve. From
    // here on first must no longer be used, since the track has let go of it.
    EXPECT_EQ (timeline->getOrCreateParameterTrack (layer->intensity, second), track);
    EXPECT_EQ (track->getFunction(), second);
    EXPECT_EQ (timeline->parameterTracks.size(), 1);

    // Merging hands a copy of each curve to the other timeline.
    vimortest::Made<vimor::TimelineCue> other ("TimelineCue");
    qel::ExecutionContext plainContext;
    EXPECT_TRUE (timeline->convertToTimelineTracks (plainContext, *other));
    auto* copied = other->findParameterTrack (&layer->intensity);
    ASSERT_NE (copied, nullptr);
    ASSERT_NE (copied->getFunction(), nullptr);
    // The copy is a separate object of the same class, so editing one timeline's curve leaves the
    // other alone.
    EXPECT_NE (copied->getFunction(), second);
    EXPECT_EQ (copied->getFunction()->getClass(), second->getClass());
}

} // namespace parameterTrackTest
