// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "FunctionTestClasses.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Function/KeyframeFunction.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace keyframeFunctionTest
{
using namespace functionTestClasses;

/** A function read from object text by the real reader, with the errors it reported. */
struct Loaded
{
    // Parses the text and then builds the object from the parsed state. If either step fails or
    // the object is no KeyframeFunction, object stays null and the caller can print errors.
    explicit Loaded (const juce::String& text)
    {
        // The context writes into the errors member, which is already constructed here because
        // members are initialised before the constructor body runs.
        qel::ToStringExecutionContext context (&errors);
        auto state = qel::State::parse (context, text, "keys");
        if (state != nullptr)
            object = dynamic_cast<vimor::KeyframeFunction*> (qel::createObjectFromState (context, state, 1, nullptr));
        // The reference taken here is given back in the destructor, which keeps the curve alive
        // for the length of the test.
        if (object != nullptr)
            object->addReference();
    }
    ~Loaded()
    {
        if (object != nullptr)
            object->releaseReference();
    }
    // A copy would release the same reference a second time.
    Loaded (const Loaded&) = delete;
    Loaded& operator= (const Loaded&) = delete;
    vimor::KeyframeFunction* operator->() const { return object; }
    vimor::KeyframeFunction* object = nullptr;
    juce::String errors;
};

/** One key of the current form: "=> 'Keyframe(...) {position = x, key = y, ...}". */
juce::String key (double x, double y, const char* interpolator = "LinearKeyframeInterpolator", int priority = 0)
{
    // Numbers are written with six decimals, so positions and values used with this helper should
    // need no more than that to come back exactly. Both sides of the key get the same
    // interpolator.
    return "=> 'Keyframe({input=Seconds,output=Real}) {position = " + juce::String (x, 6) + ", priority = " + juce::String (priority) + ", key = " + juce::String (y, 6) + ", inputInterpolator = => '" + interpolator + " void, outputInterpolator = => '" + interpolator + " void}";
}

// An empty list gives "keyframes = {}", which loads as a curve without keys.
juce::String curve (const juce::StringArray& keys)
{
    return "'KeyframeFunction({input=Seconds,output=Real}) {keyframes = {" + keys.joinIntoString (", ") + "}}";
}

// The unlikely preset value shows up in the result if evaluate fails, or if it reports success
// without writing. The expectation does not stop the test, so the value is returned either way.
double at (vimor::KeyframeFunction& f, double x)
{
    qel::Real y;
    y.setValue (-1234.0, false);
    EXPECT_TRUE (f.evaluate (x, y)) << x;
    return y.getValue();
}

class KeyframeFunctions : public testing::Test
{
protected:
    // The classes are set up once for the whole suite and removed after its last test, so the
    // tests share class declarations but build their own curves.
    static void SetUpTestSuite() { ensureFunctionTestClasses(); }
    static void TearDownTestSuite() { removeFunctionTestClasses(); }
};

TEST_F (KeyframeFunctions, ALinearCurveReadFromTextInterpolatesAndHoldsItsEndValuesOutside)
{
    Loaded f (curve ({ key (0, 0), key (1, 1) }));
    ASSERT_NE (f.object, nullptr) << f.errors;
    EXPECT_TRUE (f.errors.isEmpty()) << f.errors;
    // This compares class pointers, so the base must be the very class that a lookup by name
    // returns, with the same input and output arguments.
    EXPECT_EQ (f->getClass()->getBaseClass(), qel::findClassByName ("BufferisableFunction({input=Seconds,output=Real})"));
    ASSERT_EQ (f->getNumKeys(), 2);
    EXPECT_DOUBLE_EQ (at (*f.object, 0.25), 0.25);
    EXPECT_DOUBLE_EQ (at (*f.object, -1.0), 0.0);
    EXPECT_DOUBLE_EQ (at (*f.object, 2.0), 1.0);

    double min = 0, max = 0;
    // The bounds are the positions of the first and last key.
    ASSERT_TRUE (f->getInputBounds (min, max));
    EXPECT_EQ (min, 0.0);
    EXPECT_EQ (max, 1.0);
}

TEST_F (KeyframeFunctions, AtASharedPositionTheHighestPriorityHoldsAndTheCurveBeforeRunsToTheLowest)
{
    // Stored with the higher priority first: the sorted order, not storage, decides.
    Loaded f (curve ({ key (1, 9, "LinearKeyframeInterpolator", 1), key (0, 0), key (1, 5, "LinearKeyframeInterpolator", 0) }));
    ASSERT_NE (f.object, nullptr) << f.errors;
    // The sorted order is 0/0, 1/5, 1/9. Position 1 itself and everything after it give 9, while
    // the segment before it runs from 0 towards 5, so 0.999 gives 4.995.
    EXPECT_DOUBLE_EQ (at (*f.object, 1.0), 9.0);
    EXPECT_NEAR (at (*f.object, 0.999), 5.0 * 0.999, 1e-12);
    EXPECT_DOUBLE_EQ (at (*f.object, 3.0), 9.0);
}

TEST_F (KeyframeFunctions, EvaluationWithoutKeysFailsAndLeavesTheOutputAlone)
{
    Loaded f (curve ({}));
    ASSERT_NE (f.object, nullptr) << f.errors;
    qel::Real y;
    // A recognisable value, so that a write during the failed evaluation would show.
    y.setValue (7.0, false);
    EXPECT_FALSE (f->evaluate (0.5, y));
    EXPECT_EQ (y.getValue(), 7.0);
}

TEST_F (KeyframeFunctions, TheSegmentLookupMatchesAScanOverTheSortedKeysWithSharedPositions)
{
    // 60 linear keys; every fifth position is shared by three keys of different priorities.
    juce::StringArray keys;
    // Built in the same loop as the text, already in position and then priority order, so the
    // reference needs no sort of its own.
    std::vector<std::pair<double, double>> sorted; // (position, value) in the curve's sorted order
    for (int i = 0; i < 60; ++i)
    {
        const double x = i * 0.5;
        // Twelve of the 60 positions get three keys and 48 get one, which makes 84 keys in all.
        const int copies = i % 5 == 0 ? 3 : 1;
        for (int priority = 0; priority < copies; ++priority)
        {
            // Copies at one position always differ in value. At i = 5 they are 84, 95 and 5, so
            // picking the wrong copy changes the result.
            const double y = (i * 37 + priority * 11) % 101;
            keys.add (key (x, y, "LinearKeyframeInterpolator", priority));
            sorted.push_back ({ x, y }); // the lowest priority first
        }
    }
    Loaded f (curve (keys));
    ASSERT_NE (f.object, nullptr) << f.errors;
    ASSERT_EQ (f->getNumKeys(), (int) sorted.size());

    // The reference: the last key at or before x, and the first at or after it, by a scan.
    const auto expected = [&] (double x) {
        // Before the first key the lowest priority's value holds, here 0. At exactly 0 the highest
        // priority takes over with 22, so the two cases must stay apart.
        if (x < sorted.front().first)
            return sorted.front().second;
        const int n = (int) sorted.size();
        // The value n means not found yet. The guard above ensures that a finite x finds a left
        // key.
        int left = n, right = n;
        for (int i = 0; i < n; ++i)
        {
            // The first key beyond x ends the scan. It becomes the right key unless one exactly at
            // x was found before.
            if (sorted[(size_t) i].first > x)
            {
                if (right == n)
                    right = i;
                break;
            }
            // The first key at x is kept as right while left moves on to the last. At x = 2.5 left
            // is the third copy and right the first, so the distance is zero and the value is 5.
            if (sorted[(size_t) i].first == x && right == n)
                right = i;
            left = i;
        }
        const auto [ax, ay] = sorted[(size_t) left];
        // Past the last key there is no right neighbour, so its value holds.
        if (right == n)
            return ay;
        const auto [cx, cy] = sorted[(size_t) right];
        // Keys at one position would divide by zero, so the left key's value is used. Otherwise,
        // at x = 2.25, the result is halfway from 47 to 84, which is 65.5.
        return std::abs (cx - ax) < 1e-12 ? ay : ay + (cy - ay) * (x - ax) / (cx - ax);
    };
    // Steps of 0.125 are exact in binary, so the loop lands precisely on the shared positions. It
    // starts before the first key and ends after the last one at 29.5.
    for (double x = -1.0; x <= 31.0; x += 0.125)
        EXPECT_NEAR (at (*f.object, x), expected (x), 1e-9) << x;
    // Comparisons with NaN are false, so it is checked apart from the reference scan. The curve is
    // expected to answer with its last sorted value.
    EXPECT_DOUBLE_EQ (at (*f.object, std::numeric_limits<double>::quiet_NaN()), sorted.back().second);
}

TEST_F (KeyframeFunctions, StepSegmentsAndStepInterpolatorsHoldTheLeftKey)
{
    Loaded f (curve ({ key (0, 2, "StepKeyframeInterpolator"), key (1, 6, "StepKeyframeInterpolator") }));
    ASSERT_NE (f.object, nullptr) << f.errors;
    // The left key's value holds right up to the next position, where the next key takes over
    // without any blend.
    EXPECT_DOUBLE_EQ (at (*f.object, 0.999), 2.0);
    EXPECT_DOUBLE_EQ (at (*f.object, 1.0), 6.0);

    vimor::StepKeyframeInterpolator step;
    qel::Real a, b, out;
    a.setValue (1.0, false);
    b.setValue (3.0, false);
    // The interpolator called by itself follows the same rule: it gives the first value at 0.999
    // and switches to the second at exactly 1.0.
    step.interpolate (nullptr, a, b, nullptr, 1.0, nullptr, 0.999, out);
    EXPECT_EQ (out.getValue(), 1.0);
    step.interpolate (nullptr, a, b, nullptr, 1.0, nullptr, 1.0, out);
    EXPECT_EQ (out.getValue(), 3.0);
}

TEST_F (KeyframeFunctions, KeysAtNonFinitePositionsAreRefusedWithAnErrorNamingTheFunction)
{
    // The second text is too large for a double and becomes infinity, so both kinds of non-finite
    // position are covered.
    for (const char* position : { "NaN", "1.0e999" })
    {
        Loaded f (curve ({ key (0, 0), "=> 'Keyframe({input=Seconds,output=Real}) {position = " + juce::String (position) + ", key = 3.0}", key (1, 1) }));
        ASSERT_NE (f.object, nullptr) << f.errors;
        EXPECT_TRUE (f.errors.contains ("Keyframe position is not a finite number (in Keyframes)")) << position << f.errors;
        EXPECT_EQ (f->getNumKeys(), 2) << position;
        // Had the refused key with value 3 taken part, the line between 0 and 1 would not pass
        // through 0.5 here.
        EXPECT_DOUBLE_EQ (at (*f.object, 0.5), 0.5) << position;
    }
}

TEST_F (KeyframeFunctions, LegacyTrackPointsAndUnnamedEntriesLoadTheSameKeysAndSaveTheCurrentForm)
{
    // One entry text is used for both older layouts, once under trackPoints and once directly in
    // the braces. Its single interpolator name stands for both sides of the key.
    const juce::String entries = "{position = 0.0, key = 1.0, interpolator = \"default\"}, {position = 2.0, key = 3.0, interpolator = \"default\"}";
    Loaded current (curve ({ key (0, 1), key (2, 3) }));
    Loaded legacy ("'KeyframeFunction({input=Seconds,output=Real}) {trackPoints = {" + entries + "}}");
    Loaded unnamed ("'KeyframeFunction({input=Seconds,output=Real}) {" + entries + "}");
    // The current form goes through the same checks, so a failure there shows that the reference
    // itself is off and not the conversion.
    for (auto* f : { &current, &legacy, &unnamed })
    {
        SCOPED_TRACE (f == &current ? "current" : f == &legacy ? "legacy"
                                                               : "unnamed");
        ASSERT_NE (f->object, nullptr) << f->errors;
        EXPECT_TRUE (f->errors.isEmpty()) << f->errors;
        ASSERT_EQ ((*f)->getNumKeys(), 2);
        for (int i = 0; i < 2; ++i)
        {
            auto* k = static_cast<vimor::Keyframe*> ((*f)->getSortedKey (i));
            EXPECT_EQ (k->toString(), static_cast<vimor::Keyframe*> (current->getSortedKey (i))->toString());
            EXPECT_EQ (k->inputInterpolator->getClassName(), "LinearKeyframeInterpolator");
            EXPECT_EQ (k->outputInterpolator->getClassName(), "LinearKeyframeInterpolator");
            // One name for both sides gives equal interpolators, so the keys may stay linked.
            EXPECT_TRUE (k->linkInterpolators.getValue());
        }
        // Halfway between the values 1 and 3.
        EXPECT_DOUBLE_EQ (at (*f->object, 1.0), 2.0);
    }
    // The curve loaded from trackPoints is saved again, which shows that the old name is read but
    // no longer written.
    const auto saved = qel::toText (*qel::saveObjectToState (*legacy.object, false));
    EXPECT_TRUE (saved.contains ("keyframes")) << saved;
    EXPECT_FALSE (saved.contains ("trackPoints")) << saved;
}

TEST_F (KeyframeFunctions, LegacyInterpolatorNamesBecomeInterpolatorsAndUnequalLinkedOnesAreUnlinked)
{
    // Four names are tried at once: Smooth, Bezier and Linear have a class of their own, and the
    // unknown name Odd becomes a step interpolator without an error. The time entry of the old
    // data ends up as the Bezier time proportion, 0.25.
    Loaded f ("'KeyframeFunction({input=Seconds,output=Real}) {keyframes = {=> 'Keyframe({input=Seconds,output=Real}) {position = 0.0, key = 0.0, "
              "inputInterpolator = \"Smooth\", outputInterpolator = \"Bezier\", outputInterpolationData = {time = 0.25}}, "
              "=> 'Keyframe({input=Seconds,output=Real}) {position = 1.0, key = 1.0, inputInterpolator = \"Linear\", outputInterpolator = \"Odd\"}}}");
    ASSERT_NE (f.object, nullptr) << f.errors;
    EXPECT_TRUE (f.errors.isEmpty()) << f.errors;
    ASSERT_EQ (f->getNumKeys(), 2);
    auto* first = static_cast<vimor::Keyframe*> (f->getSortedKey (0));
    auto* second = static_cast<vimor::Keyframe*> (f->getSortedKey (1));
    EXPECT_EQ (first->inputInterpolator->getClassName(), "SmoothKeyframeInterpolator");
    auto* bezier = dynamic_cast<vimor::BezierKeyframeInterpolator*> (first->outputInterpolator.get());
    ASSERT_NE (bezier, nullptr);
    EXPECT_EQ (bezier->getClassName(), "BezierKeyframeInterpolator(Real)");
    EXPECT_DOUBLE_EQ (bezier->timeProportion.getValue(), 0.25);
    EXPECT_EQ (second->inputInterpolator->getClassName(), "LinearKeyframeInterpolator");
    EXPECT_EQ (second->outputInterpolator->getClassName(), "StepKeyframeInterpolator");
    // Each key has different interpolators on its two sides. Left linked, one side would follow
    // the other and the loaded shape would be lost.
    EXPECT_FALSE (first->linkInterpolators.getValue());
    EXPECT_FALSE (second->linkInterpolators.getValue());
}

TEST_F (KeyframeFunctions, LinkedInterpolatorsFollowEachOther)
{
    Made<vimor::KeyframeFunction> f ("KeyframeFunction({input=Seconds,output=Real})");
    ASSERT_NE (f.object, nullptr);
    // This local hides the helper function of the same name for the rest of the test.
    auto* key = f->createKeyframe (true);
    ASSERT_NE (key, nullptr);
    f->addKeyframe (key, true);
    ASSERT_TRUE (key->linkInterpolators.getValue());
    // Just the output side is set; the input side has to follow with the same class. The next step
    // goes the other way and uses null, so clearing must be passed on as well.
    key->outputInterpolator.set (new vimor::SmoothKeyframeInterpolator(), true);
    EXPECT_EQ (key->inputInterpolator->getClassName(), "SmoothKeyframeInterpolator");
    key->inputInterpolator.set (nullptr, true);
    EXPECT_EQ (key->outputInterpolator.get(), nullptr);

    // Both sides are null at this point, so an output that is still null after the input is set
    // proves that the link is off.
    key->linkInterpolators.setValue (false, true);
    key->inputInterpolator.set (new vimor::LinearKeyframeInterpolator(), true);
    EXPECT_EQ (key->outputInterpolator.get(), nullptr);
}

TEST_F (KeyframeFunctions, AddingAKeyAtAUsedPositionAndPriorityRaisesItsPriority)
{
    Loaded f (curve ({ key (1, 5), key (1, 6, "LinearKeyframeInterpolator", 1) }));
    ASSERT_NE (f.object, nullptr) << f.errors;
    qel::Real value;
    value.setValue (7.0, false);
    // Priorities 0 and 1 are taken at position 1, so the new key gets 2. It then sorts last at
    // that position, which is why the curve gives 7 there.
    auto* added = f->createKeyframeAt (1.0, value, true, true);
    ASSERT_NE (added, nullptr);
    EXPECT_EQ (added->priority.getValue(), 2);
    EXPECT_NE (dynamic_cast<vimor::LinearKeyframeInterpolator*> (added->outputInterpolator.get()), nullptr);
    EXPECT_DOUBLE_EQ (at (*f.object, 1.0), 7.0);
    EXPECT_EQ (f->getSortedKeyIndex (added), 2);
}

TEST_F (KeyframeFunctions, TheSortedOrderFollowsInsertsRemovalsAndMoves)
{
    Loaded f (curve ({}));
    ASSERT_NE (f.object, nullptr) << f.errors;
    // Lists position and value in sorted order, which may differ from the order in which the keys
    // are stored.
    auto positions = [&] {
        juce::StringArray list;
        for (int i = 0; i < f->getNumKeys(); ++i)
            list.add (juce::String (f->getSortedKey (i)->getPositionValue()) + "/" + juce::String (static_cast<vimor::Keyframe*> (f->getSortedKey (i))->key->toString()));
        return list.joinIntoString (" ");
    };
    qel::Real v;
    // Each edit works on what the one before it left behind, so neither the order nor a single
    // entry can be changed without tracing the rest again.
    struct Edit
    {
        const char* what;
        std::function<void()> apply;
        const char* expected;
    };
    // The first three edits store the keys as 3, 1, 2. Removing stored index 0 therefore drops
    // position 3, and the key then at index 0 is the one at 1, which the next edit moves to 5.
    const std::vector<Edit> edits {
        { "append 3", [&] { v.setValue (30, false); f->createKeyframeAt (3, v, true, true); }, "3/30" },
        { "append 1 silently", [&] { v.setValue (10, false); f->createKeyframeAt (1, v, false, true); }, "1/10 3/30" },
        { "append 2", [&] { v.setValue (20, false); f->createKeyframeAt (2, v, true, true); }, "1/10 2/20 3/30" },
        { "remove the first stored", [&] { f->keyframes.removeAt (0, true); }, "1/10 2/20" },
        { "move 1 to 5", [&] { static_cast<qel::Number*> (static_cast<vimor::Keyframe*> (f->keyframes.getElement (0))->position)->setRealValue (5); },
          "2/20 5/10" },
        { "raise a priority at a shared position",
          [&] {
              // The new key is first raised above the existing key at position 2. Giving stored
              // index 1, the key with value 20, priority 3 then puts it behind the one with 21.
              v.setValue (21, false);
              f->createKeyframeAt (2, v, true, true);
              static_cast<vimor::Keyframe*> (f->keyframes.getElement (1))->priority.setValue (3, true);
          },
          "2/21 2/20 5/10" },
        { "insert at the front", [&] { v.setValue (0, false); auto* k = f->createKeyframe (true);
                                       // The position is set before the insert, so the key arrives
                                       // where it belongs. The last argument of the insert
                                       // announces the change.
                                       static_cast<qel::Number*> (k->position)->setRealValue (0);
                                       f->keyframes.insert (0, k, true); },
          "0/0 2/21 2/20 5/10" },
    };
    for (auto& edit : edits)
    {
        edit.apply();
        // The order is read after every edit, so a stale order is caught at the step that caused
        // it.
        EXPECT_EQ (positions(), edit.expected) << edit.what;
    }
}

TEST_F (KeyframeFunctions, ATriggerFiresOncePerCrossedKeyAndReArmsSilently)
{
    Loaded f (curve ({ key (1, 0), key (2, 0), key (3, 0) }));
    ASSERT_NE (f.object, nullptr) << f.errors;
    qel::Trigger trigger;
    // The trigger's count is this base plus the number of keys at or before the evaluated
    // position.
    const auto base = vimor::KeyframeFunction::triggerBase;
    struct Step
    {
        double x;
        std::uint64_t count;
        bool fires;
    };
    // Going from 1.7 to 3.5 passes two keys and raises the count by two. Going back to 0.5 lowers
    // it without firing, and 2.0 then counts the key exactly at 2.
    for (auto s : { Step { 0.0, base, false }, Step { 1.5, base + 1, true }, Step { 1.7, base + 1, false }, Step { 3.5, base + 3, true },
                    Step { 0.5, base, false }, Step { 2.0, base + 2, true } })
    {
        // The number of changes is read before evaluating, because firing is seen as a difference
        // in it and not in the count alone.
        const auto changes = trigger.getNumChanges();
        ASSERT_TRUE (f->evaluate (s.x, trigger));
        EXPECT_EQ (trigger.getCount(), s.count) << s.x;
        EXPECT_EQ (trigger.getNumChanges() != changes, s.fires) << s.x;
    }

    Loaded once (curve ({ key (0, 0) }));
    ASSERT_TRUE (once->evaluate (0.0, trigger)); // not owned any more: takes it and fires
    const auto changes = trigger.getNumChanges();
    ASSERT_TRUE (once->evaluate (0.0, trigger));
    // The count stays the same on the second call, so just the number of changes can show the
    // repeated firing.
    EXPECT_EQ (trigger.getCount(), base + 1);
    EXPECT_NE (trigger.getNumChanges(), changes); // at time 0 it fires again
}

TEST_F (KeyframeFunctions, BakingSpreadsSamplesOverTheKeys)
{
    // Value equals position on this curve, so each baked sample shows the position at which it was
    // taken.
    Loaded f (curve ({ key (2, 2), key (4, 4) }));
    ASSERT_NE (f.object, nullptr) << f.errors;
    f->bake();
    ASSERT_EQ (f->bufferData.getNumElements(), 1024u);
    EXPECT_EQ (f->bufferBegin.getValue(), 2.0);
    EXPECT_EQ (f->bufferEnd.getValue(), 4.0);
    auto* data = f->bufferData.getElements();
    // The 1024 samples include both ends, so there are 1023 steps. Sample 512 is therefore at
    // about 3.001 and not at the midpoint 3.
    EXPECT_EQ (data[512], (float) (2.0 + 2.0 * 512 / 1023));
    EXPECT_EQ (data[0], 2.0f);
    EXPECT_EQ (data[1023], 4.0f);
}

TEST_F (KeyframeFunctions, EvaluationWritesNothingShared)
{
    Loaded f (curve ({ key (0, 0, "SmoothKeyframeInterpolator"), key (1, 3, "SmoothKeyframeInterpolator"), key (2, 1, "SmoothKeyframeInterpolator") }));
    ASSERT_NE (f.object, nullptr) << f.errors;
    ASSERT_EQ (f->getNumKeys(), 3);
    // Sorting comes before the change count is read, so a change made by sorting cannot be
    // mistaken for one made by evaluating.
    f->sortKeys();
    const auto changes = f->getNumChanges();
    qel::Real y;
    double scalar = 0.0;
    // Steps of 0.02 from 0 to 2 cover both segments and all three keys. The two ways of evaluating
    // must agree exactly, not just closely.
    for (int i = 0; i <= 100; ++i)
    {
        ASSERT_TRUE (f->evaluate (i / 50.0, y));
        ASSERT_TRUE (f->evaluateScalar (i / 50.0, scalar));
        ASSERT_EQ (scalar, y.getValue());
    }
    EXPECT_EQ (f->getNumChanges(), changes);
    // The class's default object is shared, so it would keep a trace if evaluation used it as
    // scratch space.
    EXPECT_EQ (static_cast<qel::Real*> (qel::findClassByName ("Real")->getDefaultObject())->getValue(), 0.0);
}

/** "position/value" of every key in sorted order. */
juce::String keysOf (vimor::KeyframeFunction& f)
{
    // The cast of the key value expects a numeric output, so this helper is for scalar curves.
    // Without keys the result is an empty string.
    juce::StringArray list;
    for (int i = 0; i < f.getNumKeys(); ++i)
    {
        auto* k = static_cast<vimor::Keyframe*> (f.getSortedKey (i));
        list.add (juce::String (k->getPositionValue()) + "/" + juce::String (static_cast<qel::Number*> (k->key)->getRealValue()));
    }
    return list.joinIntoString (" ");
}

TEST_F (KeyframeFunctions, SplittingCutsTheCurveIntoTwoThatJoinAtTheCut)
{
    struct Case
    {
        double x;
        const char *here, *second;
    };
    // At 3 the cut falls midway between 2 and 10, so both curves get a key with 6, and the second
    // restarts at position 0. At 2 the existing key is used for both. At or after the last key the
    // second curve stays empty.
    for (auto c : { Case { 3.0, "0/0 2/2 3/6", "0/6 1/10" }, Case { 2.0, "0/0 2/2", "0/2 2/10" }, Case { 4.0, "0/0 2/2 4/10", "" }, Case { 5.0, "0/0 2/2 4/10", "" } })
    {
        Loaded f (curve ({ key (0, 0), key (2, 2), key (4, 10) }));
        Loaded second (curve ({}));
        ASSERT_NE (f.object, nullptr) << f.errors;
        f->splitAt (c.x, *second.object);
        EXPECT_EQ (keysOf (*f.object), c.here) << c.x;
        EXPECT_EQ (keysOf (*second.object), c.second) << c.x;
    }

    // The new ends keep the shape of the segment they cut.
    Loaded f (curve ({ key (0, 0, "SmoothKeyframeInterpolator"), key (4, 4, "StepKeyframeInterpolator") }));
    Loaded second (curve ({}));
    f->splitAt (1.0, *second.object);
    // The new end key takes its input side from the right key of the cut segment, here a step, and
    // its output side is linear. The sides differ, so the key must not be linked.
    auto* cut = static_cast<vimor::Keyframe*> (f->getSortedKey (1));
    EXPECT_EQ (cut->inputInterpolator->getClassName(), "StepKeyframeInterpolator");
    EXPECT_EQ (cut->outputInterpolator->getClassName(), "LinearKeyframeInterpolator");
    EXPECT_FALSE (cut->linkInterpolators.getValue());
    // The second curve's first key mirrors this: its output side is the smooth one of the left
    // key, and its input side is linear.
    auto* start = static_cast<vimor::Keyframe*> (second->getSortedKey (0));
    EXPECT_EQ (start->outputInterpolator->getClassName(), "SmoothKeyframeInterpolator");
    EXPECT_EQ (start->inputInterpolator->getClassName(), "LinearKeyframeInterpolator");
}

TEST_F (KeyframeFunctions, ConvertingAFunctionSamplesItAtItsKeyPositions)
{
    Made<vimor::Function> linear ("TestLinearFunction"); // 2x + 1 over [0, 1]
    auto* sampled = linear->createSampledKeyframe (0.5);
    ASSERT_NE (sampled, nullptr);
    // The key's class is built from the function's own input and output types, hence Percentage
    // here and not Seconds.
    EXPECT_EQ (sampled->getClass(), qel::findClassByName ("Keyframe({input=Percentage,output=Real})"));
    EXPECT_EQ (sampled->getPositionValue(), 0.5);
    EXPECT_EQ (static_cast<qel::Number*> (sampled->key)->getRealValue(), 2.0);
    // The key was never added to a curve or given a reference, so the test has to destroy it.
    sampled->destroy();
    // With the limit at 0.7 the function has no value at 0.8, and no key is made. The limit is put
    // back afterwards because the conversion below needs the value at 1.
    static_cast<TestLinearFunction*> (linear.object)->failAbove = 0.7;
    EXPECT_EQ (linear->createSampledKeyframe (0.8), nullptr);
    static_cast<TestLinearFunction*> (linear.object)->failAbove = 1.0e300;

    Made<vimor::KeyframeFunction> keys ("KeyframeFunction({input=Percentage,output=Real})");
    qel::Real v;
    keys->createKeyframeAt (0.3, v, true, true); // replaced
    ASSERT_TRUE (keys->canConvertFrom (*linear));
    keys->convertFrom (*linear);
    // The key at 0.3 is gone, and the ends of the Percentage range are sampled: 1 at 0 and 3 at 1.
    EXPECT_EQ (keysOf (*keys.object), "0/1 1/3");

    // A keyframe function as source is sampled at its own key positions, which is why the uneven
    // spacing 0, 1, 3 comes back unchanged.
    Loaded curved (curve ({ key (0, 0, "SmoothKeyframeInterpolator"), key (1, 3, "SmoothKeyframeInterpolator"), key (3, 1, "SmoothKeyframeInterpolator") }));
    Loaded copy (curve ({ key (7, 7) }));
    ASSERT_TRUE (copy->canConvertFrom (*curved.object));
    // The input types differ, Seconds against Percentage, and the conversion is refused in both
    // directions.
    EXPECT_FALSE (copy->canConvertFrom (*linear));
    EXPECT_FALSE (keys->canConvertFrom (*curved.object));
    copy->convertFrom (*curved.object);
    EXPECT_EQ (keysOf (*copy.object), "0/0 1/3 3/1");
}

TEST_F (KeyframeFunctions, AMultiPointCurveWithDifferentPointCountsIsInvalid)
{
    auto* cls = qel::findClassByName ("KeyframeFunction({input=Seconds,output=OwnedVector(Real)})");
    ASSERT_NE (cls, nullptr);
    // The track is used below as the C++ type TestParameterTrack, so the test cannot go on when
    // the name belongs to another class.
    if (qel::findClassByName ("ParameterTrack") != qel::classOf<TestParameterTrack>())
        GTEST_SKIP() << "another library of this process declares the timeline classes";
    Made<TestParameterTrack> track ("ParameterTrack");
    auto* f = static_cast<vimor::KeyframeFunction*> (cls->createObject (nullptr));
    // From here the track owns the curve, so the test takes no reference of its own.
    track->function.set (f, false);
    // Two equal counts followed by a different one, so removing the last key is enough to make the
    // curve valid again.
    for (int points : { 3, 3, 4 })
    {
        auto* k = f->createKeyframe (true);
        static_cast<qel::ObjectOwnedVector*> (k->key)->resize (points, false);
        f->addKeyframe (k, true);
    }
    qel::SuccessStatus status;
    EXPECT_FALSE (f->checkValidity (status));
    // The check returns false but reports a warning, as the curve can still be evaluated with step
    // interpolation. The message starts with the name of the track and not of the function.
    EXPECT_TRUE (status.isWarning());
    EXPECT_EQ (status.getMessage(), track->getFriendlyName() + ": Not all keys have the same number of points, forcing step interpolation");

    f->keyframes.removeLast (true);
    qel::SuccessStatus valid;
    EXPECT_TRUE (f->checkValidity (valid));
}

TEST_F (KeyframeFunctions, AKeyIsNamedAfterTheParameterItAnimatesAndTakesItsTracksColour)
{
    Loaded f (curve ({ key (1.5, 0) }));
    auto* k = static_cast<vimor::Keyframe*> (f->getSortedKey (0));
    // The text comes from the position object itself, so the test does not depend on how seconds
    // are formatted.
    const auto position = k->position->toString();
    EXPECT_EQ (k->getFriendlyName(), "Keyframe@" + position);
    EXPECT_EQ (k->getDisplayColour(), f->getDisplayColour());

    if (qel::findClassByName ("ParameterTrack") != qel::classOf<TestParameterTrack>())
        GTEST_SKIP() << "another library of this process declares the timeline classes";
    Made<TestParameterTrack> track ("ParameterTrack");
    auto* curveInTrack = static_cast<vimor::KeyframeFunction*> (qel::findClassByName ("KeyframeFunction({input=Seconds,output=Real})")->createObject (nullptr));
    track->function.set (curveInTrack, false);
    qel::Real v;
    auto* inTrack = curveInTrack->createKeyframeAt (1.5, v, true, true);
    // A track without a target parameter changes the colour but not the name.
    EXPECT_EQ (inTrack->getFriendlyName(), "Keyframe@" + position);
    EXPECT_EQ (inTrack->getDisplayColour(), 0xff102030u);
    EXPECT_EQ (curveInTrack->getDisplayColour(), 0xff102030u);
    qel::Real parameter;
    track->targetParameter.set (&parameter, false);
    // If the parameter's own name were the fallback "Keyframe", the next expectation would pass
    // without proving anything.
    ASSERT_NE (parameter.getFriendlyName(), "Keyframe");
    EXPECT_EQ (inTrack->getFriendlyName(), parameter.getFriendlyName() + "@" + position);
    // The parameter is declared after the track and so destroyed before it. The pointer is cleared
    // while both still exist.
    track->targetParameter.set (nullptr, false);
}

TEST_F (KeyframeFunctions, AComponentOfAVectorCurveIsAScalarCurveWithTheSameKeys)
{
    Made<vimor::KeyframeFunction> f ("KeyframeFunction({input=Seconds,output=Vector2d})");
    ASSERT_NE (f.object, nullptr);
    // The expected output class is read from the second component of the default Vector2d, so the
    // test does not spell out its name.
    auto* componentClass = qel::findClassByName ("Vector2d")->getDefaultObject()->getComponent (1)->getClass();
    // The components hold x + 1 and 10x, so extracting the wrong one would give "0/1 2/3" in place
    // of "0/0 2/20".
    for (double x : { 0.0, 2.0 })
    {
        auto* k = f->createKeyframe (true);
        static_cast<qel::Number*> (k->position)->setRealValue (x);
        static_cast<qel::Number*> (k->key->getComponent (0))->setRealValue (x + 1);
        static_cast<qel::Number*> (k->key->getComponent (1))->setRealValue (10 * x);
        k->priority.setValue (x == 2.0 ? 3 : 0, false);
        f->addKeyframe (k, true);
    }
    auto* bezierClass = qel::findClassByName ("BezierKeyframeInterpolator(Vector2d)");
    ASSERT_NE (bezierClass, nullptr);
    auto* bezier = static_cast<vimor::BezierKeyframeInterpolator*> (bezierClass->createObject (nullptr));
    // Only the slope's second component is set, the one that is extracted below, so 7 must arrive
    // there as a plain number.
    static_cast<qel::Number*> (bezier->slope->getComponent (1))->setRealValue (7.0);
    auto* first = static_cast<vimor::Keyframe*> (f->getSortedKey (0));
    // Unlinked before the output side is replaced, since linked sides follow each other. The
    // extracted key has to keep this flag.
    first->linkInterpolators.setValue (false, false);
    first->outputInterpolator.set (bezier, false);

    auto* extracted = f->extractComponentFunction (1);
    ASSERT_NE (extracted, nullptr);
    // Nothing else owns the extracted curve, so the test holds a reference until its last check.
    extracted->addReference();
    EXPECT_EQ (extracted->getOutputClass(), componentClass);
    EXPECT_EQ (extracted->getInputClass(), f->getInputClass());
    EXPECT_EQ (keysOf (*extracted), "0/0 2/20");
    auto* second = static_cast<vimor::Keyframe*> (extracted->getSortedKey (1));
    EXPECT_EQ (second->priority.getValue(), 3);
    EXPECT_EQ (second->inputInterpolator->getClassName(), "LinearKeyframeInterpolator");
    auto* extractedBezier = dynamic_cast<vimor::BezierKeyframeInterpolator*> (static_cast<vimor::Keyframe*> (extracted->getSortedKey (0))->outputInterpolator.get());
    ASSERT_NE (extractedBezier, nullptr);
    EXPECT_EQ (static_cast<qel::Number*> (extractedBezier->slope)->getRealValue(), 7.0);
    EXPECT_FALSE (static_cast<vimor::Keyframe*> (extracted->getSortedKey (0))->linkInterpolators.getValue());
    extracted->releaseReference();
}

TEST_F (KeyframeFunctions, LoadingWithoutValueClassesIsRefused)
{
    // Built directly and not through a named class with input and output arguments, so the
    // function does not know what types its keys hold.
    vimor::KeyframeFunction f;
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto state = qel::State::parse (context, "{keyframes = {}}", "keys");
    ASSERT_NE (state, nullptr);
    EXPECT_FALSE (qel::loadObjectFromState (f, context, state, 0));
    // Two parts are expected in the errors: the reason, and the place that reported it. The curve
    // must still be empty afterwards.
    EXPECT_TRUE (errors.contains ("Missing value class")) << errors;
    EXPECT_TRUE (errors.contains ("KeyframeFunction::load")) << errors;
    EXPECT_EQ (f.getNumKeys(), 0);
}

} // namespace keyframeFunctionTest
