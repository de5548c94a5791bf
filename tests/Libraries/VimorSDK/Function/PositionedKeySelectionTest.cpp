// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "FunctionTestClasses.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Function/KeyframeFunction.h"
#include "Libraries/VimorSDK/Function/PositionedKeySelection.h"
#include "Libraries/VimorSDK/Type/Position3d.h"

#include <cmath>
#include <limits>

namespace positionedKeySelectionTest
{
using namespace functionTestClasses;

/** A block on a bounded axis with a length and a bounded value. */
class TestBlock : public vimor::PositionedKey
{
    QEL_OBJECT (TestBlock, vimor::PositionedKey)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The bounds 0 and 10 are what the offset test runs into: a selection spanning 2 to 5 can
        // move by at most −2 or +5.
        c.variable (&TestBlock::position, "Real", "position", { { "minimum", "0.0" }, { "maximum", "10.0" } });
        // Declared without bounds, so that a test can store an infinite length.
        c.variable (&TestBlock::length, "Real", "length");
        // The bounds −1 and 1 make a scaled or shifted value stop at the edge, for example 1.5 at
        // 1.
        c.variable (&TestBlock::value, "Real", "value", { { "minimum", "-1.0" }, { "maximum", "1.0" } });
    }
    TestBlock()
    {
        for (auto* member : { &position, &length, &value })
            member->setParent (this);
    }
    // The base class reaches position, length and value through these three getters, so the tests
    // exercise its general code with plain members behind it.
    qel::Object* getPositionVariable() override { return &position; }
    qel::Object* getLengthVariable() override { return &length; }
    qel::Object* getValueVariable() override { return &value; }
    qel::Real position, length, value;
};

/** A row of blocks. */
class TestBlockRow : public vimor::Element, public vimor::PositionedKeyContainer
{
    QEL_OBJECT (TestBlockRow, vimor::Element)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestBlockRow::blocks, "OwnedVector(TestBlock)", "blocks"); }
    TestBlockRow() { blocks.setParent (this); }
    // The blocks are removed in the destructor's body, while the row is still a complete object,
    // and not later when its members are destroyed.
    ~TestBlockRow() override { blocks.clear (false); }
    qel::ObjectOwnedVector& getKeys() override { return blocks; }

    // Appends a block without regard to its position, so the stored order is the order of the
    // calls and may differ from the sorted one. The vector keeps the block; the returned pointer
    // is for the test to look at and change.
    TestBlock* add (double position, double length, double value = 0.0)
    {
        auto* block = static_cast<TestBlock*> (qel::findClassByName ("TestBlock")->createObject (nullptr));
        block->position.setValue (position, false);
        block->length.setValue (length, false);
        block->value.setValue (value, false);
        blocks.append (block, false);
        // The container remembers a sorted order of its keys; without this call a block added
        // after that order was built could be missing from it.
        invalidateSortedKeys();
        return block;
    }
    qel::ObjectOwnedVector blocks;
};

/** An object placed by a 3D position. */
class TestPlaced : public qel::Object
{
    QEL_OBJECT (TestPlaced, qel::Object)

public:
    // The declared type of this variable is what makes the class count as a position class in the
    // last test.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestPlaced::position, "Position3d", "position"); }
    TestPlaced() : Object (staticMetaClass) { position.setParent (this); }
    vimor::Position3d position;
};

class PositionedKeyTestLibrary : public qel::Library
{
public:
    PositionedKeyTestLibrary()
    {
        // The block is declared before the row, whose variable refers to it by name in
        // OwnedVector(TestBlock).
        qel::declareClass<TestBlock> (*this, "TestBlock", "PositionedKey");
        qel::declareClass<TestBlockRow> (*this, "TestBlockRow", "Element");
        qel::declareClass<TestPlaced> (*this, "TestPlaced", "Object");
    }
    ~PositionedKeyTestLibrary() override
    {
        // Works on a copy of the list, since removing classes changes the library's own. Going
        // backwards removes the row before the block class it refers to.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    // The suite's teardown removes the library by this name, so both strings have to match.
    juce::String getName() const override { return "PositionedKeyTests"; }
};

// Joins the positions in selection order, not sorted, so a test can compare order and content at
// once: blocks at 5 and 8 give "5 8".
juce::String positionsOf (vimor::PositionedKeySelection& selection)
{
    juce::StringArray list;
    for (int i = 0; i < selection.size(); ++i)
        list.add (juce::String (selection.get (i)->getPositionValue()));
    return list.joinIntoString (" ");
}

class PositionedKeys : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The shared test classes come first and are removed last, around this suite's own
        // library.
        ensureFunctionTestClasses();
        qel::getTopLevelLibrary().addChildLibrary (new PositionedKeyTestLibrary());
    }
    static void TearDownTestSuite()
    {
        qel::getTopLevelLibrary().removeChildLibrary ("PositionedKeyTests");
        removeFunctionTestClasses();
    }
    // A fatal failure here keeps the test body from running, so the tests can use the row without
    // checking it.
    void SetUp() override { ASSERT_NE (row.object, nullptr); }

    Made<TestBlockRow> row { "TestBlockRow" };
};

TEST_F (PositionedKeys, KeysHideTheirActivationAndEndAfterTheirLength)
{
    auto* cls = qel::findClassByName ("TestBlock");
    EXPECT_FALSE (cls->getVariableBooleanAttribute (cls->findVariableSignature ("activation"), "visible", true));
    auto* element = qel::findClassByName ("Element");
    // Checks that hiding comes from the positioned key: the general element still shows its
    // activation.
    EXPECT_TRUE (element->getVariableBooleanAttribute (element->findVariableSignature ("activation"), "visible", true));
    EXPECT_EQ (qel::toText (*qel::findClassByName ("PositionedKey")->getState ("displayInElementTree")).trim(), "False");

    constexpr double largest = std::numeric_limits<double>::max();
    struct Case
    {
        double length, end;
    };
    // A length of 2 from position 3 ends at 5. An infinite length must end at the largest finite
    // double, so that callers can go on calculating with the result.
    for (auto c : { Case { 2.0, 5.0 }, Case { std::numeric_limits<double>::infinity(), largest }, Case { largest, largest } })
        EXPECT_EQ (vimor::PositionedKey::getEndPosition (*row->add (3.0, c.length)), c.end) << c.length;

    Made<vimor::KeyframeFunction> f ("KeyframeFunction({input=Seconds,output=Real})");
    qel::Real v;
    // A keyframe has no length, so it ends where it starts.
    EXPECT_EQ (vimor::PositionedKey::getEndPosition (*f->createKeyframeAt (3.0, v, true, true)), 3.0);
}

TEST_F (PositionedKeys, TheSortedOrderUsesPriorityAndStoredIndexWherePositionsDoNotDecide)
{
    Made<vimor::KeyframeFunction> f ("KeyframeFunction({input=Seconds,output=Real})");
    // Fills in the key and appends it directly, which allows several keys at one position and
    // fixes the stored index as the order of the calls.
    auto keyAt = [&] (double x, int priority, double value) {
        auto* key = f->createKeyframe (true);
        static_cast<qel::Number*> (key->position)->setRealValue (x);
        key->priority.setValue (priority, false);
        static_cast<qel::Number*> (key->key)->setRealValue (value);
        f->keyframes.append (key, true);
    };
    keyAt (2.0, 1, 10); // stored first, higher priority
    keyAt (2.0, 0, 20);
    keyAt (1.0, 0, 30);
    keyAt (1.0, 0, 40); // same position and priority: stored order
    auto order = [&] {
        juce::StringArray values;
        for (int i = 0; i < f->getNumKeys(); ++i)
            values.add (static_cast<vimor::Keyframe*> (f->getSortedKey (i))->key->toString());
        return values.joinIntoString (" ");
    };
    // Position decides first, so 30 and 40 at 1 lead, in stored order. At 2 the key with priority
    // 0 comes before the one with priority 1, although it was stored later: 20, then 10.
    EXPECT_EQ (order(), "30 40 20 10");

    // A key at NaN is placed by priority and stored index only: behind every key of a lower
    // priority, before every key of a higher one.
    keyAt (std::nan (""), 1, 50);
    const auto withNaN = order();
    // Compares places in the text instead of the whole order: the keys 30 and 20 have priority 0
    // and must precede the NaN key with priority 1.
    EXPECT_LT (withNaN.indexOf ("30"), withNaN.indexOf ("50")) << withNaN;
    EXPECT_LT (withNaN.indexOf ("20"), withNaN.indexOf ("50")) << withNaN;
    // The first key is passed with index 9, larger than the NaN key's 4, so the result is true
    // only if priority is considered before the index.
    EXPECT_TRUE (vimor::PositionedKeyContainer::comesBefore (*f->getSortedKey (0), 9, *static_cast<vimor::Keyframe*> (f->keyframes.getElement (4)), 4));
}

TEST_F (PositionedKeys, ASelectionReportsItsRangesAndText)
{
    vimor::PositionedKeySelection selection;
    EXPECT_EQ (selection.getClassName(), "PositionedKeySelection");
    EXPECT_EQ (selection.getClass()->getBaseClass(), qel::findClassByName ("Selection(PositionedKey)"));
    constexpr double largest = std::numeric_limits<double>::max();
    double a = 0, b = 0;
    // An empty selection gives an inverted range, the largest double as start and its negative as
    // end. A caller can recognise it by a > b.
    selection.getPositionRange (a, b);
    EXPECT_EQ (a, largest);
    EXPECT_EQ (b, -largest);
    EXPECT_EQ (selection.toString(), "empty");

    selection.add (row->add (4.0, 1.0, 0.5), false, true);
    EXPECT_EQ (selection.toString(), "key");
    selection.add (row->add (2.0, 0.5, -0.25), false, true);
    selection.add (row->add (3.0, 0.0, 0.75), false, true);
    EXPECT_EQ (selection.toString(), "3 keys");
    selection.getPositionRange (a, b);
    EXPECT_EQ (a, 2.0);
    // The end includes the length: the block at 4 with length 1 reaches 5, while the others end at
    // 2.5 and 3.
    EXPECT_EQ (b, 5.0);
    selection.getValueRange (a, b);
    EXPECT_EQ (a, -0.25);
    EXPECT_EQ (b, 0.75);

    Made<vimor::KeyframeFunction> f ("KeyframeFunction({input=Seconds,output=ColorWithAlpha})");
    vimor::PositionedKeySelection colours;
    colours.add (f->createKeyframe (true), false, true); // no numeric value
    // A colour has no number to contribute, so the range stays inverted as for an empty selection
    // instead of falling back to 0.
    colours.getValueRange (a, b);
    EXPECT_EQ (a, largest);
    EXPECT_EQ (b, -largest);
    // The key was created without being added to the function; adding it now means it is no longer
    // held by the selection alone.
    f->addKeyframe (static_cast<vimor::Keyframe*> (colours.first()), false);
}

TEST_F (PositionedKeys, OffsetsAreConstrainedToTheFirstKeysPositionBounds)
{
    vimor::PositionedKeySelection selection;
    EXPECT_EQ (selection.constrainPositionOffset (-3.0), -3.0); // nothing selected
    selection.add (row->add (2.0, 0.0), false, true);
    selection.add (row->add (4.0, 1.0), false, true); // spans [2, 5]
    struct Case
    {
        double dx, expected;
    };
    // The allowed positions run from 0 to 10. The start at 2 limits −3 to −2, the end at 5 limits
    // 6 to 5, and offsets that fit pass unchanged.
    for (auto c : { Case { -3.0, -2.0 }, Case { 6.0, 5.0 }, Case { 1.0, 1.0 }, Case { 0.0, 0.0 } })
        EXPECT_EQ (selection.constrainPositionOffset (c.dx), c.expected) << c.dx;
}

TEST_F (PositionedKeys, PositionsAndValuesMoveTogetherAndValuesStayWithinTheirBounds)
{
    vimor::PositionedKeySelection selection;
    auto* a = row->add (1.0, 0.0, 0.5);
    auto* b = row->add (3.0, 0.0, -0.5);
    selection.set ({ a, b }, false);

    // The first argument is the offset and the second the factor, with the factor applied first: 1
    // · 2 + 1 = 3 and 3 · 2 + 1 = 7.
    selection.transformPositions (1.0, 2.0);
    EXPECT_EQ (a->position.getValue(), 3.0);
    EXPECT_EQ (b->position.getValue(), 7.0);
    selection.offsetPositions (-1.0);
    EXPECT_EQ (a->position.getValue(), 2.0);
    selection.transformValues (0.0, 3.0);
    EXPECT_EQ (a->value.getValue(), 1.0); // 1.5 constrained
    // The scaled value −1.5 is held at the lower bound, as 1.5 is at the upper one.
    EXPECT_EQ (b->value.getValue(), -1.0);
    selection.offsetPositionsAndValues (0.5, 0.25);
    EXPECT_EQ (b->position.getValue(), 6.5);
    // Each value is constrained by itself: 1.25 returns to 1 while the other moves from −1 to
    // −0.75, so the distance between them shrinks from 2 to 1.75.
    EXPECT_EQ (a->value.getValue(), 1.0);
    EXPECT_EQ (b->value.getValue(), -0.75);
}

TEST_F (PositionedKeys, AdjacentKeysAreTheNearestSiblingsOrNothingChanges)
{
    // Added as 2, 8, 5, 1, so a neighbour taken from the stored order would be wrong: the sorted
    // neighbour after 2 is 5, not 8.
    auto* k2 = row->add (2.0, 0.0);
    auto* k8 = row->add (8.0, 0.0);
    auto* k5 = row->add (5.0, 0.0);
    auto* k1 = row->add (1.0, 0.0);
    vimor::PositionedKeySelection selection;
    selection.set ({ k2, k5 }, false);
    selection.selectAdjacentKeys (true, false);
    EXPECT_EQ (positionsOf (selection), "5 8");
    const auto changes = selection.getNumChanges();
    // One key without a neighbour stops the step for the whole selection; otherwise 5 would move
    // on to 8 and the two keys would fall together.
    selection.selectAdjacentKeys (true, true); // 8 is the last: unchanged
    EXPECT_EQ (positionsOf (selection), "5 8");
    // The refused step must not count as a change either, so observers are not told of one.
    EXPECT_EQ (selection.getNumChanges(), changes);
    selection.selectAdjacentKeys (false, true);
    EXPECT_EQ (positionsOf (selection), "2 5");
    EXPECT_NE (selection.getNumChanges(), changes);
    selection.select (k1, false);
    // The same rule holds at the other end: nothing precedes the key at 1.
    selection.selectAdjacentKeys (false, false);
    EXPECT_EQ (positionsOf (selection), "1");
    (void) k8;

    // A key outside a container has no siblings. It blocks the step for the other key too,
    // although 2 does have a next key.
    TestBlock loose; // in no vector
    selection.set ({ k2, &loose }, false);
    selection.selectAdjacentKeys (true, false);
    EXPECT_EQ (selection.size(), 2);
}

TEST_F (PositionedKeys, EditabilityIsAskedOfEverySelectedKey)
{
    vimor::PositionedKeySelection selection;
    // With nothing selected there is no editable key, yet all keys are editable, since none
    // contradicts it. Code that needs something to edit must therefore ask the first question as
    // well.
    EXPECT_FALSE (selection.hasEditableKey());
    EXPECT_TRUE (selection.areAllKeysEditable());
    auto* a = row->add (1.0, 0.0);
    auto* b = row->add (2.0, 0.0);
    selection.set ({ a, b }, false);
    EXPECT_TRUE (selection.hasEditableKey());
    EXPECT_TRUE (selection.areAllKeysEditable());
    b->editable.setValue (qel::ActivationState::inactive);
    // One locked key makes the two answers differ: some keys can still be edited, but not all.
    EXPECT_TRUE (selection.hasEditableKey());
    EXPECT_FALSE (selection.areAllKeysEditable());
    a->editable.setValue (qel::ActivationState::inactive);
    EXPECT_FALSE (selection.hasEditableKey());
}

/** Records what it is asked to export. */
struct RecordingExporter : qel::StateObjectExporter
{
    RecordingExporter() : StateObjectExporter (0) {}
    void exportObject (const qel::Object& object, bool writeClass) override
    {
        // Objects written without their class are left out of the record, so that it lists the
        // keys and not the values inside them.
        if (writeClass)
            exported.push_back (&object);
        // Passes the call on, so the export runs as usual and the recording does not alter it.
        StateObjectExporter::exportObject (object, writeClass);
    }
    std::vector<const qel::Object*> exported;
};

TEST_F (PositionedKeys, ExportWritesEverySelectedKeyInSelectionOrder)
{
    vimor::PositionedKeySelection selection;
    auto* a = row->add (1.0, 0.5, 0.25);
    auto* b = row->add (2.0, 0.0);
    // The key at 2 is selected before the key at 1, so an export sorted by position would give a
    // different list.
    selection.set ({ b, a }, false);
    RecordingExporter exporter;
    selection.exportKeys (exporter);
    EXPECT_EQ (exporter.exported, (std::vector<const qel::Object*> { b, a }));
}

TEST_F (PositionedKeys, CollapsingReplacesFullySelectedTracksByTheTrack)
{
    // The test needs the registered name to stand for its own track class. If another library has
    // taken the name, creating the tracks by name would give a different type.
    if (qel::findClassByName ("ParameterTrack") != qel::classOf<TestParameterTrack>())
        GTEST_SKIP() << "another library of this process declares the timeline classes";
    // Gives the track a function with keys at 0 and 1 and collects these, so the test can select
    // all or some of them.
    auto makeTrack = [] (Made<TestParameterTrack>& track, std::vector<vimor::Keyframe*>& keys) {
        auto* f = static_cast<vimor::KeyframeFunction*> (qel::findClassByName ("KeyframeFunction({input=Seconds,output=Real})")->createObject (nullptr));
        track->function.set (f, false);
        qel::Real v;
        for (double x : { 0.0, 1.0 })
            keys.push_back (f->createKeyframeAt (x, v, true, true));
    };
    Made<TestParameterTrack> whole ("ParameterTrack"), partial ("ParameterTrack");
    std::vector<vimor::Keyframe*> wholeKeys, partialKeys;
    makeTrack (whole, wholeKeys);
    makeTrack (partial, partialKeys);

    vimor::PositionedKeySelection selection;
    // Selects one of the two keys of the partial track and both keys of the whole one, with the
    // partial track's key first.
    selection.set ({ partialKeys[1], wholeKeys[0], wholeKeys[1] }, false);
    qel::Selection<vimor::Element> collapsed;
    collapsed.add (partialKeys[0], false, true); // replaced
    selection.collapseToTracks (collapsed);
    ASSERT_EQ (collapsed.size(), 2);
    // The fully selected track is represented by itself and comes first, although the other
    // track's key was selected earlier. The single key remains a key because its track is not
    // complete, and the previous content of the target is gone.
    EXPECT_EQ (collapsed.get (0), whole.object);
    EXPECT_EQ (collapsed.get (1), partialKeys[1]);
}

TEST_F (PositionedKeys, PositionClassesAreTheCanvasAndSpacePositionsAndWhatIsPlacedByThem)
{
    struct Case
    {
        const char* cls;
        bool expected;
    };
    // TestPlaced counts because its position is a Position3d. TestBlock also has a variable called
    // position, but that is a Real, so the name alone does not decide.
    for (auto c : { Case { "Canvas2dPosition", true }, Case { "Position3d", true }, Case { "TestPlaced", true }, Case { "Real", false }, Case { "TestBlock", false } })
        EXPECT_EQ (vimor::KeyframeFunction::isPositionClass (qel::findClassByName (c.cls)), c.expected) << c.cls;
    // A null class, as returned when a lookup by name fails, is answered with false.
    EXPECT_FALSE (vimor::KeyframeFunction::isPositionClass (nullptr));
}

} // namespace positionedKeySelectionTest
