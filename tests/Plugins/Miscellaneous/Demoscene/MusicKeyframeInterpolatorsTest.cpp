// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DemosceneTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Tool/Animation/ElementTrack.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"
#include "Plugins/Miscellaneous/Demoscene/MusicKeyframeInterpolators.h"
#include "Plugins/Miscellaneous/Demoscene/OggMusic.h"

namespace musicKeyframeInterpolatorsTest
{
using namespace demosceneTestSupport;

// Creates an object of a class by its registered name and gives the caller one reference to
// release. The name must be registered and its objects must be a T, because neither the lookup nor
// the cast is checked before use.
template <class T>
T* make (const char* className)
{
    auto* object = dynamic_cast<T*> (qel::findClassByName (className)->createObject (nullptr));
    object->addReference();
    return object;
}

/**
    A timeline holding an OggMusic on an element track whose first block starts at 4 s, and two
    positioned keys of the timeline (any positioned key serves: the interpolators read only their
    positions) at 10 s and 12 s, each holding an interpolator:

        timeline   0 ---- 4 ================ music ================ 14
        keys                        10 ---- 12      (music time 6 ... 8)
*/
class MusicInterpolators : public DemosceneSuite
{
protected:
    void SetUp() override
    {
        timeline = make<vimor::TimelineCue> ("TimelineCue");
        music = make<vimor::OggMusic> ("OggMusic");
        for (auto*& key : keys)
        {
            key = make<vimor::ElementTrackBlock> ("ElementTrackBlock");
            // The parents chain interpolator, key and timeline together: each interpolator hangs
            // below a key and both keys below the timeline.
            key->setParent (timeline);
        }
        setKeys (10.0, 12.0);
        block = make<vimor::ElementTrackBlock> ("ElementTrackBlock");
        // The block's start is what turns timeline time into music time: a key at 10 s lies at 10
        // - 4 = 6 s of music, which is record 360 at 60 records a second.
        block->position.setValue (4.0, false);
        bass = make<vimor::MusicBasedKeyframeInterpolator> ("BassKeyframeInterpolator");
        next = make<vimor::MusicBasedKeyframeInterpolator> ("BassKeyframeInterpolator");
        bass->setParent (keys[0]);
        next->setParent (keys[1]);
    }

    void TearDown() override
    {
        // The buffer belongs to the fixture and is destroyed only after TearDown, so the
        // interpolators let go of it first. Children are then released before the parents they
        // were given: interpolators, keys, timeline.
        for (auto* interpolator : { bass, next })
        {
            interpolator->musicBuffer.set (nullptr, false);
            interpolator->releaseReference();
        }
        for (auto* key : keys)
            key->releaseReference();
        block->releaseReference();
        music->releaseReference();
        timeline->releaseReference();
    }

    // Moves the keys, also after useMusic: the interpolators take the positions at the time of the
    // call, so nothing has to be rebuilt.
    void setKeys (double first, double second)
    {
        keys[0]->position.setValue (first, false);
        keys[1]->position.setValue (second, false);
    }

    /** Decodes and analyses a fixture for the interpolators, as the music's loaded content. */
    void useMusic (vimor::MusicBasedKeyframeInterpolator& interpolator, const char* name)
    {
        // Decoding happens once per test. A second call may serve another interpolator, but a
        // different name would still give it the music decoded first.
        if (buffer == nullptr)
        {
            auto* file = new vimor::MusicFile (getBassFixture (name));
            file->addReference();
            juce::String errors;
            buffer.reset (decode (*file, errors));
            file->releaseReference();
            // The ASSERT macros compile only in functions returning void, so the decoded music
            // travels through the member instead of a return value.
            ASSERT_NE (buffer, nullptr) << errors;
            ASSERT_TRUE (waitForAnalysis (*buffer));
        }
        // Setting both pointers by hand spares the test an element track, since the interpolator
        // then has its music and its block already.
        interpolator.musicBuffer.set (buffer.get(), false);
        interpolator.musicBlock.set (block, false);
    }

    /** The interpolation of y0 to y1 at u into a Real holding 7 beforehand. */
    double at (vimor::MusicBasedKeyframeInterpolator& interpolator, double u, double y0 = 10.0, double y1 = 30.0)
    {
        // The 7 lies outside 10 to 30, so a result of 7 proves that nothing was written. The 2.0
        // handed over below stays the same when setKeys changes the distance of the keys; the
        // expected records follow from the positions.
        qel::Real from (y0), to (y1), result (7.0);
        interpolator.interpolate (nullptr, from, to, next, 2.0, nullptr, u, result);
        return result.getValue();
    }

    /** The rule with the left bass sum of the records at x, t0 and t1. */
    double expected (std::int64_t x, std::int64_t t0, std::int64_t t1, double y0 = 10.0, double y1 = 30.0) const
    {
        // The fraction is the share of the sum gathered since t0. If the sum grows from 40 to 80
        // and stands at 50, the share is 10 / 40 and the value 10 + 20 * 0.25 = 15. The sums at t0
        // and t1 must differ.
        const double a = buffer->getRecord (x).bassIntegratedLeft, a0 = buffer->getRecord (t0).bassIntegratedLeft,
                     a1 = buffer->getRecord (t1).bassIntegratedLeft;
        return y0 + (y1 - y0) * (a - a0) / (a1 - a0);
    }

    vimor::TimelineCue* timeline = nullptr;
    vimor::OggMusic* music = nullptr;
    vimor::ElementTrackBlock* keys[2] {};
    vimor::ElementTrackBlock* block = nullptr;
    vimor::MusicBasedKeyframeInterpolator* bass = nullptr;
    vimor::MusicBasedKeyframeInterpolator* next = nullptr;
    std::unique_ptr<vimor::MusicBuffer> buffer;
};

TEST_F (MusicInterpolators, KeysAtTenAndTwelveWithTheMusicAtFourReadRecords360To480)
{
    useMusic (*bass, "bass.ogg");
    // Halfway is 11 s on the timeline, so 7 s of music and record 420; a quarter is 10.5 s, so 6.5
    // s and record 390.
    EXPECT_DOUBLE_EQ (at (*bass, 0.5), expected (420, 360, 480));
    EXPECT_DOUBLE_EQ (at (*bass, 0.25), expected (390, 360, 480));
    EXPECT_DOUBLE_EQ (at (*bass, 0.0), 10.0);
    EXPECT_DOUBLE_EQ (at (*bass, 1.0), 30.0);
    EXPECT_NE (at (*bass, 0.5), 20.0) << "the bass sum is not a straight line";
}

TEST_F (MusicInterpolators, KeyTimesOutsideTheMusicReadTheFirstAndTheLastRecords)
{
    useMusic (*bass, "bass.ogg");
    const auto last = buffer->getNumRecords() - 1;
    setKeys (2.0, 12.0); // music times -2 and 8
    // Halfway between 2 s and 12 s is 7 s, so music time 3 s and record 180. Only the first key
    // lies before the music, and it reads record 0.
    EXPECT_DOUBLE_EQ (at (*bass, 0.5), expected (180, 0, 480));
    setKeys (10.0, 20.0); // music times 6 and 16, past the 10 s of music
    // The position is 10 + 0.3 * 10 = 13 s, so music time 9 s and record 540, while the second key
    // reads the last record.
    EXPECT_DOUBLE_EQ (at (*bass, 0.3), expected (540, 360, last));
    // Here position and second key read the same record, so the share is 1 and the value arrives
    // at 30 before the key is reached.
    EXPECT_DOUBLE_EQ (at (*bass, 0.5), 30.0) << "music time 11 s reads the last record too";
}

TEST_F (MusicInterpolators, WithoutAMusicOnATrackWithABlockTheOutputsStayUntouched)
{
    // The three checks of the value 7 follow the search for the music step by step: no track, then
    // a track without a block, then a block whose music has no content.
    EXPECT_EQ (at (*bass, 0.5), 7.0) << "no element track";
    auto& track = timeline->getOrCreateElementTrack (*music);
    EXPECT_EQ (at (*bass, 0.5), 7.0) << "a music track without blocks";
    EXPECT_EQ (bass->musicBlock.get(), nullptr);
    track.blocks.append (block, true);
    block->addReference(); // the track holds it now; the fixture still releases its own
    EXPECT_EQ (at (*bass, 0.5), 7.0) << "a music without loaded content";
    // The block is remembered even though the search ends without a buffer.
    EXPECT_EQ (bass->musicBlock.get(), block) << "the first block is found";
    EXPECT_EQ (bass->musicBuffer.get(), nullptr);
}

TEST_F (MusicInterpolators, ASumThatDoesNotGrowBetweenTheKeysFollowsTheFractionLinearly)
{
    vimor::MusicBuffer unanalysed; // every record reads as zeros
    bass->musicBuffer.set (&unanalysed, false);
    bass->musicBlock.set (block, false);
    // With equal sums at both keys the share would be 0 / 0, so u itself is used: 0.25 gives 10 +
    // 20 * 0.25 = 15.
    for (double u : { 0.0, 0.25, 0.5, 1.0 })
        EXPECT_DOUBLE_EQ (at (*bass, u), 10.0 + 20.0 * u) << u;
    // The local buffer dies at the end of this test, before TearDown clears the pointer, so it is
    // cleared here.
    bass->musicBuffer.set (nullptr, false);
    // The sums are all 5, so the fraction 0.75 leads from -1 to -1 + 2 * 0.75 = 0.5.
    EXPECT_DOUBLE_EQ (vimor::MusicBasedKeyframeInterpolator::interpolateAccumulated (5.0, 5.0, 5.0, 0.75, -1.0, 1.0), 0.5);
}

TEST_F (MusicInterpolators, EveryComponentOfAVectorValueMoves)
{
    useMusic (*bass, "bass.ogg");
    auto* cls = qel::findClassByName ("Vector3d");
    ASSERT_NE (cls, nullptr);
    qel::Object* values[3];
    for (auto*& value : values)
    {
        value = cls->createObject (nullptr);
        value->addReference();
    }
    auto& [from, to, result] = values;
    // The components have different ranges, so one written from another's ends would miss its
    // expected value.
    const double y0[] = { 0.0, 10.0, -4.0 }, y1[] = { 1.0, 30.0, 4.0 };
    for (int i = 0; i < 3; ++i)
    {
        vimor::KeyframeInterpolator::setValueComponent (*from, i, y0[i]);
        vimor::KeyframeInterpolator::setValueComponent (*to, i, y1[i]);
    }
    bass->interpolate (nullptr, *from, *to, next, 2.0, nullptr, 0.5, *result);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ (vimor::KeyframeInterpolator::getValueComponent (*result, i), expected (420, 360, 480, y0[i], y1[i])) << i;
    for (auto* value : values)
        value->releaseReference();
}

TEST_F (MusicInterpolators, TheNoiseInterpolatorFollowsTheLeftNoiseSum)
{
    // This interpolator is not one of the fixture's, so the test itself clears its buffer and
    // releases it at the end.
    auto* noise = make<vimor::MusicBasedKeyframeInterpolator> ("NoiseKeyframeInterpolator");
    noise->setParent (keys[0]);
    useMusic (*noise, "bass.ogg");
    const double a = buffer->getRecord (420).noiseIntegratedLeft, a0 = buffer->getRecord (360).noiseIntegratedLeft,
                 a1 = buffer->getRecord (480).noiseIntegratedLeft;
    // Without growth the interpolator would follow u linearly and the expected value below would
    // divide by zero.
    ASSERT_NE (a1, a0);
    EXPECT_DOUBLE_EQ (at (*noise, 0.5), 10.0 + 20.0 * (a - a0) / (a1 - a0));
    noise->musicBuffer.set (nullptr, false);
    noise->releaseReference();
}

// A music silent but for a 55 Hz tone from 6 s to 7 s; keys at music times 6 s and 8 s.
TEST_F (MusicInterpolators, ABassInterpolatorHoldsThroughSilenceAndArrivesWithTheTone)
{
    useMusic (*bass, "tone.ogg");
    EXPECT_DOUBLE_EQ (at (*bass, 0.0), 10.0);
    // This u is 1/60 s after the first key, one record into the tone; the tolerance is 5 percent
    // of the way from 10 to 30, so 1.
    EXPECT_NEAR (at (*bass, 0.5 / 60.0), 10.0, 0.05 * 20.0) << "no bass yet at 6 s";
    // x is music time, and the keys are 2 s apart: 7.2 s gives u = 0.6. The tone is over by then,
    // so the sum has its final value and the result stays at 30 up to the second key.
    for (double x = 7.2; x <= 8.0; x += 0.1)
        EXPECT_NEAR (at (*bass, (x - 6.0) / 2.0), 30.0, 0.05 * 20.0) << x;
    // u = 0.25 is music time 6.5 s.
    EXPECT_LT (at (*bass, 0.25), 30.0 - 0.05 * 20.0) << "halfway through the tone";
}

} // namespace musicKeyframeInterpolatorsTest
