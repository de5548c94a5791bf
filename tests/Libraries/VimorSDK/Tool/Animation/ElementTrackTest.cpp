// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "AnimationTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Tool/Animation/ElementTrack.h"

namespace elementTrackTest
{
using State = vimor::AnimationState;

// Gives each test an empty track of its own. Tests fill it through add and query it through check,
// which names blocks by their index in the order they were added.
class ElementTracks : public testing::Test
{
protected:
    // Runs once before the first test of the suite, and its counterpart below once after the last
    // one.
    static void SetUpTestSuite() { animationTestSupport::ensureAnimationClasses(); }
    static void TearDownTestSuite() { animationTestSupport::removeAnimationClasses(); }

    ElementTracks() : track (qel::classOf<vimor::ElementTrack>()->createObject (nullptr)) {}

    vimor::ElementTrack& get() const { return *static_cast<vimor::ElementTrack*> (track.object); }

    /** Appends a block [start, end), its preload and unload windows enabled when positive. */
    vimor::ElementTrackBlock& add (double start, double end, double preload = 0.0, double unload = 0.0)
    {
        auto* block = static_cast<vimor::ElementTrackBlock*> (qel::classOf<vimor::ElementTrackBlock>()->createObject (nullptr));
        block->position.setValue (start, false);
        // Callers give an end, but a block stores a length: add (2.0, 5.0) makes a block at 2 of
        // length 3.
        block->length.setValue (end - start, false);
        auto& a = block->footage.activation;
        a.preload.enabled.setValue (preload > 0.0, false);
        a.preload->setValue (preload, false);
        a.unload.enabled.setValue (unload > 0.0, false);
        a.unload->setValue (unload, false);
        get().blocks.append (block, true);
        // The block is in the track already; callers use the reference to change it afterwards,
        // for example to make it inactive.
        return *block;
    }

    // One query and its answer: x and state go into the search, the other three are what it has to
    // return.
    struct Expected
    {
        double x;
        State::Value state;
        int block; // index, -1 for none
        double local;
        State::Value blockState;
    };

    void check (std::initializer_list<Expected> cases)
    {
        for (auto& e : cases)
        {
            const auto found = get().findBlockToApply (e.x, e.state);
            // When no block is expected, the local position and block state of the row are
            // placeholders and are not compared.
            if (e.block < 0)
            {
                EXPECT_EQ (found.block, nullptr) << e.x;
                continue;
            }
            // A mismatch leaves check at once and skips its remaining rows, but the calling test
            // carries on.
            ASSERT_EQ (found.block, get().getBlock (e.block)) << e.x;
            EXPECT_DOUBLE_EQ (found.localPosition, e.local) << e.x;
            EXPECT_EQ (found.state, e.blockState) << e.x;
        }
    }

    vimortest::Held track;
};

TEST_F (ElementTracks, AmongOverlappingBlocksTheLaterOneGovernsAndEndsAreExclusive)
{
    add (0.0, 2.0);
    add (1.0, 3.0);
    // 1.5 lies in both blocks, and the later one answers with 1.5 - 1.0 = 0.5. At 2.0 the first
    // block has ended, as its end is exclusive. 3.5 is past both, so the last block is finalized
    // at its full length of 2.0.
    check ({ { 1.5, State::playing, 1, 0.5, State::playing },
             { 0.5, State::playing, 0, 0.5, State::playing },
             { 2.0, State::playing, 1, 1.0, State::playing },
             { 3.5, State::playing, 1, 2.0, State::finalized } });
}

TEST_F (ElementTracks, PreloadAndUnloadWindowsHandTheBlockItsLocalPosition)
{
    add (2.0, 4.0, 1.0);
    // The preload window covers [1, 2). At 0.5 it has not begun, and the block is ready at 0. At
    // 1.5 the block already plays, at the negative local position 1.5 - 2.0 = -0.5.
    check ({ { 0.5, State::playing, 0, 0.0, State::ready }, { 1.5, State::playing, 0, -0.5, State::playing } });

    get().blocks.clear (true);
    add (0.0, 2.0, 0.0, 1.0);
    // The unload window covers [2, 3). At 2.5 the local position runs on past the length to 2.5.
    // At 3.0 the window is over, and the block is finalized back at its length of 2.0.
    check ({ { 2.5, State::playing, 0, 2.5, State::playing }, { 3.0, State::playing, 0, 2.0, State::finalized } });
}

TEST_F (ElementTracks, ReadyAtZeroAndFinalizedInsideABlockArePaused)
{
    auto& first = add (0.0, 2.0);
    // A track that is ready or finalized while its position lies inside a block shows that block
    // paused at the local position.
    check ({ { 0.0, State::ready, 0, 0.0, State::paused }, { 1.0, State::finalized, 0, 1.0, State::paused } });
    // With the block moved to 1.0, position 0 lies before it, and the block is ready instead of
    // paused.
    first.position.setValue (1.0, true);
    check ({ { 0.0, State::ready, 0, 0.0, State::ready } });
}

TEST_F (ElementTracks, AnInactiveBlockIsInvisibleToEverySearch)
{
    add (0.0, 2.0).activation.setValue (qel::ActivationState::inactive);
    // Both positions would hit the block if it were active; being inactive, it is found neither at
    // its start nor inside.
    check ({ { 0.0, State::ready, -1, 0.0, State::ready }, { 1.0, State::playing, -1, 0.0, State::ready } });
    EXPECT_EQ (get().findBlockToApply (1.0, State::playing).block, nullptr);
}

TEST_F (ElementTracks, BlocksArePlacedAndScaled)
{
    auto& block = add (2.0, 5.0);
    block.autoLength.setValue (false, true);
    vimor::PositionedKey& key = block;
    EXPECT_EQ (key.getPositionVariable(), &block.position);
    EXPECT_EQ (key.getLengthVariable(), &block.length);
    EXPECT_EQ (key.getValueVariable(), nullptr);
    EXPECT_DOUBLE_EQ (vimor::PositionedKey::getEndPosition (key), 5.0);
    // Offset 1.0 and scale 2.0: the position becomes 1 + 2 * 2 = 5 and the length 3 * 2 = 6. The
    // footage speed halves to 0.5, so the longer block still covers the same stretch of footage.
    key.transformPosition (1.0, 2.0);
    EXPECT_DOUBLE_EQ (block.position.getValue(), 5.0);
    EXPECT_DOUBLE_EQ (block.length.getValue(), 6.0);
    EXPECT_DOUBLE_EQ (block.footage.position.speed.getValue(), 0.5);
    EXPECT_EQ (block.getDefaultLabel(), "Position: " + block.position.toString() + ", Length: " + block.length.toString());
}

TEST_F (ElementTracks, ATrackSavedWithASingleBlockOfItsOwnLoadsIntoABlock)
{
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // The older form has position, length and autoLength on the track itself, with no list of
    // blocks.
    auto state = qel::State::parse (context, "'ElementTrack {position = 3.0, length = 2.0, autoLength = False}", "old");
    ASSERT_NE (state, nullptr) << errors;
    vimortest::Held loaded (qel::createObjectFromState (context, state, 0, nullptr));
    auto* old = loaded.as<vimor::ElementTrack>();
    ASSERT_NE (old, nullptr) << errors;
    ASSERT_EQ (old->blocks.size(), 1);
    EXPECT_DOUBLE_EQ (old->getBlock (0)->position.getValue(), 3.0);
    EXPECT_DOUBLE_EQ (old->getBlock (0)->length.getValue(), 2.0);
    // Position and length move into the new block, but the saved autoLength = False does not: the
    // block has it on.
    EXPECT_TRUE (old->getBlock (0)->autoLength.getValue());
    EXPECT_EQ (old->getDefaultLabel(), "<Disconnected Track>");
}

TEST_F (ElementTracks, TheTargetDerivesItsHandlesFromAnElementOrATransport)
{
    vimortest::Held element (qel::findClassByName ("IntensityElement")->createObject (nullptr));
    auto* e = element.as<animationTestSupport::IntensityElement>();
    auto& target = get().target;
    target.target.set (e, true);
    EXPECT_EQ (target.element.get(), e);
    EXPECT_EQ (target.loading.get(), &e->loading);
    EXPECT_EQ (target.activation.get(), &e->activation);
    EXPECT_EQ (target.intensity.get(), &e->intensity);
    // An element without a transport of its own leads to the transport of its cue.
    EXPECT_EQ (target.transport.get(), &e->getCue().transport);

    // From a transport the search goes the other way: its cue becomes the element. The intensity
    // and activation found for the previous target have to be cleared, not left behind.
    target.target.set (&e->getCue().transport, true);
    EXPECT_EQ (target.transport.get(), &e->getCue().transport);
    EXPECT_EQ (target.element.get(), &e->getCue());
    EXPECT_EQ (target.intensity.get(), nullptr);
    EXPECT_EQ (target.activation.get(), nullptr);
}

TEST_F (ElementTracks, ABlockOfNegativeLengthLoadsClampedWithAnError)
{
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto state = qel::State::parse (context, "'ElementTrack {blocks = {=> #1 {position = 2.0, autoLength = False, length = -3.0}}}", "bad");
    ASSERT_NE (state, nullptr) << errors;
    vimortest::Held loaded (qel::createObjectFromState (context, state, 0, nullptr));
    auto* bad = loaded.as<vimor::ElementTrack>();
    // The negative length is reported but does not stop the load: the track and its block are
    // still created.
    ASSERT_NE (bad, nullptr) << errors;
    ASSERT_EQ (bad->blocks.size(), 1);
    EXPECT_EQ (bad->getBlock (0)->length.getValue(), 0.0);
    EXPECT_TRUE (errors.contains ("Block at 2 has the negative length -3: its length is 0")) << errors;
    // With length 0 the block covers nothing, so 2.5 is already past its end.
    EXPECT_EQ (bad->findBlockToApply (2.5, State::playing).state, State::finalized);
}

TEST_F (ElementTracks, UnloadWindowsOverlappingTheNextBlockLoadClampedWithAnError)
{
    struct Case
    {
        // The unload may last from the end of the first block at 2 until the preload of the block
        // at 3 begins. A preload of 1.0 begins at 2 and leaves 0; one of 0.5 leaves 0.5; none
        // leaves 1. An unload of 0.5 before a preload of 0.5 just touches it and is kept.
        double unload, preload, clampedUnload;
        const char* error;
    };
    // [0, 2) unloading, then [3, 4) preloading; an inactive block in between plays no part.
    for (auto c : { Case { 1.5, 1.0, 0.0, "Block at 0 has an unload window overlapping the block at 3 and its preload: its unload is 0 s" },
                    Case { 0.75, 0.5, 0.5, "Block at 0 has an unload window overlapping the block at 3 and its preload: its unload is 0.5 s" },
                    Case { 3.0, 0.0, 1.0, "Block at 0 has an unload window overlapping the block at 3 and its preload: its unload is 1 s" },
                    Case { 0.5, 0.5, 0.5, "" } })
    {
        get().blocks.clear (true);
        add (0.0, 2.0, 0.0, c.unload);
        // This block lies between the two and would be the next neighbour if it counted. It takes
        // index 1, so the preloading block is index 2.
        add (2.0, 2.5).activation.setValue (qel::ActivationState::inactive);
        add (3.0, 4.0, c.preload);
        // Asked of the track as built here, whose unload still has the full length, to compare
        // with the loaded track below.
        const auto before = get().findBlockToApply (2.9, State::playing);

        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        // Saving and creating again takes the blocks through loading, where the clamping happens;
        // the fixture's track stays as it was.
        vimortest::Held loaded (qel::createObjectFromState (context, qel::saveObjectToState (get(), true), 0, nullptr));
        // This local hides the fixture's member of the same name, while get() still returns the
        // fixture's track.
        auto* track = loaded.as<vimor::ElementTrack>();
        ASSERT_NE (track, nullptr) << errors;
        EXPECT_DOUBLE_EQ (track->getBlock (0)->footage.activation.getUnloadTime(), c.clampedUnload) << c.unload;
        EXPECT_EQ (track->getBlock (2)->footage.activation.getPreloadTime(), c.preload);
        EXPECT_EQ (errors.contains (c.error), true) << errors;
        EXPECT_EQ (errors.isEmpty(), juce::String (c.error).isEmpty()) << errors;
        // Where the windows met, the next block's preload governed already.
        const auto after = track->findBlockToApply (2.9, State::playing);
        // Clamping must not change what is shown. With a preload of 1.0, position 2.9 gives the
        // next block at -0.1 both before and after.
        EXPECT_EQ (after.localPosition, before.localPosition);
        EXPECT_EQ (after.state, before.state);
    }
}

} // namespace elementTrackTest
