// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DemosceneTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationEnumerations.h"
#include "Plugins/Miscellaneous/Demoscene/MusicLink.h"
#include "Plugins/Miscellaneous/Demoscene/OggMusic.h"
#include "Plugins/Standard/Tool/Link/Modifier/ConversionLinkModifiers.h"
#include "Plugins/Standard/Tool/Link/Target/ParameterLinkTarget.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/LayerRenderer.h"

namespace musicLinkTest
{
using namespace demosceneTestSupport;

/** The order in which recording targets received their values, over every target. */
std::vector<std::pair<juce::String, double>> received;

/** A target of Real values that logs what it receives, labelled. */
class RecordingTarget : public vimor::LinkTarget
{
    QEL_OBJECT (RecordingTarget, vimor::LinkTarget)

public:
    // Announces Real values, which the unchecked cast in setValue relies on.
    qel::Class* getValueClass() override { return qel::classOf<qel::Real>(); }
    qel::Object* getValue() override { return &current; }
    void setValue (const qel::Object& value) override
    {
        current.setValue (static_cast<const qel::Real&> (value).getValue(), false);
        // The list is shared by the targets, so it shows the order across links, which the value
        // kept in one target could not.
        received.emplace_back (label.getValue(), current.getValue());
    }
    // The 5 tells a target that was never served from one that received 0.
    qel::Real current { 5.0 };
};

/** Takes Booleans only. */
class BooleanOnlyModifier : public vimor::LinkModifier
{
    QEL_OBJECT (BooleanOnlyModifier, vimor::LinkModifier)

public:
    // Compares for the exact class, so a Real coming from a music link is refused.
    bool acceptsInputClass (qel::Class* cls) override { return cls == qel::classOf<qel::Boolean>(); }
    bool apply (const qel::Object& input, const qel::Object*, qel::Object& output) override
    {
        input.copyTo (output);
        return true;
    }
};

/** The test classes. */
class MusicLinkTestLibrary : public qel::Library
{
public:
    MusicLinkTestLibrary()
    {
        // The names given here are those the library knows the classes by, with the base class
        // named last; the tests themselves reach the classes through qel::classOf.
        qel::declareClass<RecordingTarget> (*this, "MusicLinkTestRecordingTarget", "LinkTarget");
        qel::declareClass<BooleanOnlyModifier> (*this, "MusicLinkTestBooleanOnlyModifier", "LinkModifier");
    }
    ~MusicLinkTestLibrary() override
    {
        // The list is copied, because removeClass changes the library's own while the loop runs.
        // Classes go in the reverse of the order in which they were declared.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "MusicLinkTests"; }
};

/** A music link whose twelve links each have one recording target named after the link. */
class MusicLinks : public DemosceneSuite
{
protected:
    static void SetUpTestSuite()
    {
        // A static function hides the one of the base class, so the base's preparation has to be
        // called explicitly.
        DemosceneSuite::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        // The top level library outlives the suite, so the lookup keeps a repeated run from adding
        // the classes a second time.
        if (top.findChildLibrary ("MusicLinkTests") == nullptr)
        {
            auto* library = new MusicLinkTestLibrary();
            library->initialize();
            top.addChildLibrary (library);
        }
    }

    void SetUp() override
    {
        // The log is a global that survives from test to test, and the tests count its entries
        // from zero.
        received.clear();
        link = static_cast<vimor::MusicLink*> (qel::classOf<vimor::MusicLink>()->createObject (nullptr));
        link->addReference();
        // The pairs hold pointers to members of the link, so they are valid only as long as the
        // link is.
        for (auto& [name, slave] : links())
            slave->targets.append (makeTarget (name), true);
    }

    void TearDown() override
    {
        // The link goes before the music it shows, and the buffer after both, when the fixture is
        // destroyed. Tests that never call playBassMusic have no music to release.
        link->releaseReference();
        if (music != nullptr)
            music->releaseReference();
    }

    /** The twelve links by name, in member order. */
    std::vector<std::pair<juce::String, vimor::SlaveRealLink*>> links() const
    {
        // The order is part of the test: the entries are compared by index with the received
        // values and with the record's fields.
        return { { "bassBrutLeft", &link->bassBrutLeft },
                 { "bassBrutRight", &link->bassBrutRight },
                 { "noiseBrutLeft", &link->noiseBrutLeft },
                 { "noiseBrutRight", &link->noiseBrutRight },
                 { "bassIntegratedLeft", &link->bassIntegratedLeft },
                 { "bassIntegratedRight", &link->bassIntegratedRight },
                 { "noiseIntegratedLeft", &link->noiseIntegratedLeft },
                 { "noiseIntegratedRight", &link->noiseIntegratedRight },
                 { "bassH11A11", &link->bassH11A11 },
                 { "bassM11A11", &link->bassM11A11 },
                 { "bassL11A11", &link->bassL11A11 },
                 { "beatCounter", &link->beatCounter } };
    }

    static RecordingTarget* makeTarget (const juce::String& name)
    {
        // The target comes back without a reference of its own. It is meant to be appended to a
        // link's targets at once, and stays usable through the pointer while the link holds it.
        auto* target = static_cast<RecordingTarget*> (qel::classOf<RecordingTarget>()->createObject (nullptr));
        target->label.setValue (name, false);
        return target;
    }

    /** The stereo bass fixture decoded and analysed, played by an OggMusic the link shows. */
    void playBassMusic()
    {
        auto* file = new vimor::MusicFile (getBassFixture ("bass.ogg"));
        file->addReference();
        juce::String errors;
        buffer.reset (decode (*file, errors));
        file->releaseReference();
        ASSERT_NE (buffer, nullptr) << errors;
        // The analysis has to be finished before a record is compared, as the expected values are
        // read from the same buffer as the link's.
        ASSERT_TRUE (waitForAnalysis (*buffer));
        music = static_cast<vimor::OggMusic*> (qel::classOf<vimor::OggMusic>()->createObject (nullptr));
        music->addReference();
        music->setMusic (buffer.get());
        link->music.set (music, false);
    }

    /** One frame of the link with the music's transport at seconds. */
    void frameAt (double seconds)
    {
        // Placing the transport by hand replaces a running timeline, so a test can visit times in
        // whatever order it likes. Without music the link still gets its frame.
        if (music != nullptr)
            music->transport.synchronize (vimor::AnimationState::playing, seconds, nullptr, 0);
        vimor::FrameInformation frame;
        link->postUpdate (frame);
    }

    vimor::MusicLink* link = nullptr;
    std::unique_ptr<vimor::MusicBuffer> buffer;
    vimor::OggMusic* music = nullptr;
};

TEST_F (MusicLinks, AtTwoAndAHalfSecondsEveryLinkShowsItsFieldOfRecord150InMemberOrder)
{
    playBassMusic();
    // 2.5 s at 60 records a second is record 150.
    frameAt (2.5);
    const auto& record = buffer->getRecord (150);
    // Were the record all zeros, the comparisons below would also pass for a link that shows
    // nothing.
    ASSERT_GT (record.bassBrutLeft, 0.0f) << "the 55 Hz tone is bass";
    const double expected[] = { record.bassBrutLeft, record.bassBrutRight, record.noiseBrutLeft, record.noiseBrutRight,
                                record.bassIntegratedLeft, record.bassIntegratedRight, record.noiseIntegratedLeft,
                                record.noiseIntegratedRight, record.bassH11A11, record.bassM11A11, record.bassL11A11,
                                record.beatCounter };
    const auto all = links();
    // One frame serves each of the twelve targets exactly once.
    ASSERT_EQ (received.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i)
    {
        SCOPED_TRACE (all[i].first);
        // The comparison can be exact, because a float widened to double keeps its value.
        EXPECT_EQ (all[i].second->value.getValue(), expected[i]);
        EXPECT_EQ (received[i].first, all[i].first) << "targets are served in member order";
        EXPECT_EQ (received[i].second, expected[i]);
    }
}

TEST_F (MusicLinks, WithoutMusicEveryActiveTargetReceivesZeroEveryFrameAndAnInactiveOneNothing)
{
    // The inactive target shares its link with an active one, which shows that activation is
    // decided per target and not per link.
    auto* inactive = makeTarget ("inactive");
    inactive->activation.setValue (qel::ActivationState::inactive);
    link->bassBrutLeft.targets.append (inactive, true);
    // Starting from 3 shows that the frame really writes 0 and does not just leave a value that
    // was 0 before.
    link->bassBrutLeft.value.setValue (3.0, false);

    frameAt (0.0);
    frameAt (0.0);
    // Two frames of twelve active targets give 24 entries; had the inactive one been served as
    // well, there would be 26.
    EXPECT_EQ (received.size(), 24u) << "sent every frame, unchanged or not";
    for (auto& [name, value] : received)
    {
        EXPECT_NE (name, "inactive");
        EXPECT_EQ (value, 0.0) << name;
    }
    EXPECT_EQ (inactive->current.getValue(), 5.0);
    for (auto& [name, slave] : links())
        EXPECT_EQ (slave->value.getValue(), 0.0) << name;
}

TEST_F (MusicLinks, TheIntegratedBassGrowsWhilePlayingAndJumpsBackAfterASeekBack)
{
    playBassMusic();
    // Below the smallest possible sum, so the first time passes with whatever growth it has.
    double previous = -1.0;
    for (double t : { 1.0, 1.5, 2.0, 3.0, 4.0 })
    {
        frameAt (t);
        const double value = link->bassIntegratedLeft.value.getValue();
        EXPECT_GT (value, previous) << t;
        previous = value;
    }
    // 1.5 s is record 90. The link shows that record's own sum and not one that it adds up while
    // playing, so a seek needs no reset.
    frameAt (1.5);
    EXPECT_LT (link->bassIntegratedLeft.value.getValue(), previous);
    EXPECT_EQ (link->bassIntegratedLeft.value.getValue(), buffer->getRecord (90).bassIntegratedLeft);
    // The music lasts 10 s, so 20 s has no record and gives 0. The interpolators differ here: they
    // hold on to the last record.
    frameAt (20.0);
    EXPECT_EQ (link->bassIntegratedLeft.value.getValue(), 0.0) << "past the analysed records";
}

TEST_F (MusicLinks, AModifierRefusingRealsMakesTheSlaveLinkInvalid)
{
    auto* modifier = static_cast<BooleanOnlyModifier*> (qel::classOf<BooleanOnlyModifier>()->createObject (nullptr));
    modifier->label.setValue ("Gate", false);
    // The list takes the modifier over; the pointer is used again below while the link keeps it
    // alive.
    link->bassBrutLeft.modifiers.append (modifier, true);
    qel::SuccessStatus status;
    // The link offers Reals to its first modifier, and this one accepts Booleans only, so the
    // check fails before a value is ever sent.
    EXPECT_FALSE (link->bassBrutLeft.checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Modifier Gate does not support inputs of type " + qel::classOf<qel::Real>()->getFriendlyName());

    modifier->activation.setValue (qel::ActivationState::inactive);
    // A fresh status keeps the message of the failed check out of the second one. An inactive
    // modifier is passed over, so its input class no longer matters.
    qel::SuccessStatus skipped;
    EXPECT_TRUE (link->bassBrutLeft.checkValidity (skipped)) << skipped.getMessage();
}

// The bass of the left channel through the tool plugin's ToPercentage (0 to twice the loudest
// bass) into a layer's opacity, frame after frame of a scripted clock.
TEST_F (MusicLinks, TheLeftBassDrivesALayersOpacityThroughToPercentage)
{
    playBassMusic();
    auto* generator = dynamic_cast<vimor::LayerGenerator*> (qel::findClassByName ("UniformLayerGenerator")->createObject (nullptr));
    ASSERT_NE (generator, nullptr);
    auto* layer = vimor::Layer::createLayer (generator, qel::findClassByName ("Fit2dPlacement"));
    ASSERT_NE (layer, nullptr);
    // The test holds its own reference, because the target below points into this layer's
    // renderer.
    layer->addReference();
    auto* renderer = dynamic_cast<vimor::LayerRenderer*> (layer->getRenderer());
    ASSERT_NE (renderer, nullptr);

    double loudest = 0.0;
    // The loudest value is taken over the whole music, so the scale is fixed before the first
    // frame is played.
    for (std::int64_t i = 0; i < buffer->getNumRecords(); ++i)
        loudest = std::max (loudest, (double) buffer->getRecord (i).bassBrutLeft);
    ASSERT_GT (loudest, 0.0);
    auto* toPercentage = dynamic_cast<vimor::ToPercentageLinkModifier*> (qel::findClassByName ("ToPercentageLinkModifier")->createObject (nullptr));
    ASSERT_NE (toPercentage, nullptr);
    // With twice the loudest bass as the maximum, the loudest record gives an opacity of 0.5 and
    // no record reaches the upper end, so clipping cannot hide a wrong scale.
    toPercentage->maximum.setValue (2.0 * loudest, false);
    link->bassBrutLeft.modifiers.append (toPercentage, true);
    auto* opacity = dynamic_cast<vimor::ParameterLinkTarget*> (qel::findClassByName ("ParameterLinkTarget")->createObject (nullptr));
    ASSERT_NE (opacity, nullptr);
    // The target writes straight into the renderer's opacity, which is where the loop reads the
    // result.
    opacity->target.set (&renderer->opacity, false);
    link->bassBrutLeft.targets.append (opacity, true);
    qel::SuccessStatus status;
    // Checks the whole chain from the Real through the modifier to the opacity before the first
    // value is sent.
    EXPECT_TRUE (link->bassBrutLeft.checkValidity (status)) << status.getMessage();

    // Steps of 37 frames visit 17 times spread over the music, the last being frame 592 at about
    // 9.87 s, still inside the 10 s.
    for (int frame = 0; frame < 600; frame += 37)
    {
        const double seconds = frame / 60.0;
        frameAt (seconds);
        const double expected = buffer->getAnalysisAt (seconds).bassBrutLeft / (2.0 * loudest);
        EXPECT_NEAR (renderer->opacity.getValue(), expected, 1.0e-6) << seconds;
    }
    // The link lives until TearDown, so its target has to go before the layer that owns the
    // opacity is released.
    link->bassBrutLeft.targets.clear (true);
    layer->releaseReference();
}

} // namespace musicLinkTest
