// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ObjectTestLibrary.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/ObjectPredicate.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/State/State.h"

namespace objectStateTest
{
using namespace qeltest;
using ObjectStateTest = ObjectTestSuite;

// Makes an instance through its meta-class and takes a reference, so the caller must release it.
// The cast is unchecked: className has to name a registered class that is T or derives from it.
template <class T>
T* create (const char* className)
{
    auto* object = qel::findClassByName (className)->createObject (nullptr);
    object->addReference();
    return static_cast<T*> (object);
}

// Turns text into a state and reports parse errors with the failing expectation. The test goes on
// after that, so a null state can reach the caller.
std::shared_ptr<qel::State> parse (const juce::String& text)
{
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto state = qel::State::parse (context, text, "test");
    EXPECT_NE (state, nullptr) << errors;
    return state;
}

// Defaults come in layers: a class's own values, then those its owner declares for the member,
// then those a derived class changes. A later layer replaces only what it mentions.
TEST_F (ObjectStateTest, InstancesHoldTheDeclaredDefaults)
{
    auto* point = create<TestPoint> ("TestPoint");
    EXPECT_EQ (point->x.value, 1.5);
    EXPECT_EQ (point->y.value, -2.0);

    auto* shape = create<TestShape> ("TestShape");
    EXPECT_EQ (shape->position.x.value, 3.0);  // the shape's default overrides the point's own
    EXPECT_EQ (shape->position.y.value, -2.0); // ... and leaves the rest
    EXPECT_EQ (shape->weight.value, 10.0);
    // Applying the defaults is not counted as a change, so a new object starts at zero.
    EXPECT_EQ (shape->getNumChanges(), 0u);
    EXPECT_EQ (shape->position.getParent(), shape);

    auto* circle = create<TestCircleShape> ("TestCircleShape");
    // The base class gives weight 10 and the circle's class 20, while the inherited position keeps
    // the x of 3 that the base declared.
    EXPECT_EQ (circle->weight.value, 20.0); // changed by the derived class
    EXPECT_EQ (circle->radius.value, 0.5);
    EXPECT_EQ (circle->position.x.value, 3.0);
    EXPECT_TRUE (circle->radius.hasFlag (qel::Object::flagPropagateChildrenChanges));
    EXPECT_FALSE (circle->weight.hasFlag (qel::Object::flagPropagateChildrenChanges));

    // The casts give the list one element type, which a braced list in a range-for needs.
    for (qel::Object* object : { (qel::Object*) point, (qel::Object*) shape, (qel::Object*) circle })
        object->releaseReference();
}

// The class keeps one prototype with itself as parent. Instances start as copies of it and can
// find the matching part in it, also for nested variables.
TEST_F (ObjectStateTest, InstancesCopyThePrototypeAndFindTheirDefaults)
{
    auto* shapeClass = qel::findClassByName ("TestShape");
    auto* prototype = static_cast<TestShape*> (shapeClass->getDefaultObject());
    ASSERT_NE (prototype, nullptr);
    EXPECT_EQ (prototype->getParent(), shapeClass);
    EXPECT_TRUE (prototype->hasFlag (qel::Object::flagPrototypeTree));
    EXPECT_TRUE (prototype->position.x.hasFlag (qel::Object::flagPrototype));

    auto* shape = create<TestShape> ("TestShape");
    shape->position.x.setValue (99.0);
    // The instance has values of its own, so writing 99 to it leaves the prototype's 3 in place.
    EXPECT_EQ (prototype->position.x.value, 3.0);
    EXPECT_EQ (shape->position.x.findDefaultCounterpart(), &prototype->position.x);
    EXPECT_EQ (shape->findDefaultCounterpart(), prototype);

    auto* copy = static_cast<TestShape*> (shape->clone (nullptr));
    ASSERT_NE (copy, nullptr);
    copy->addReference();
    // A clone takes the current values, not the defaults: it has the 99 written above.
    EXPECT_EQ (copy->position.x.value, 99.0);
    EXPECT_TRUE (copy->equals (*shape));
    copy->releaseReference();
    shape->releaseReference();
}

// The change climbs from y through position to the circle, and one of the circle's views leaves
// while it is being told.
TEST_F (ObjectStateTest, ChangesOfInstancesReachViewsThatDetachThemselves)
{
    auto* circle = create<TestCircleShape> ("TestCircleShape");
    std::vector<juce::String> log;
    RecordingView first (&log, "first"), leaving (&log, "leaving"), last (&log, "last"), onPoint (&log, "point");
    for (auto* view : { &first, &leaving, &last })
        view->attachTo (circle, false);
    onPoint.attachTo (&circle->position, false);
    // Detaches during its own notification. The view after it must neither be skipped nor told
    // twice.
    leaving.onChanged = [&] { leaving.detachFrom (circle); };

    circle->position.y.setValue (7.0);
    // The view on position hears first because it is nearer to the changed variable; then the
    // circle's views follow in the order they were attached.
    EXPECT_EQ (log, (std::vector<juce::String> { "point", "first", "leaving", "last" }));
    EXPECT_EQ (first.lastChanged, &circle->position.y);
    EXPECT_EQ (circle->getNumChanges(), 1u);

    log.clear();
    circle->radius.setValue (1.0);
    // The radius is not part of position, so the view there stays silent, and the view that left
    // is no longer told.
    EXPECT_EQ (log, (std::vector<juce::String> { "first", "last" }));
    circle->releaseReference();
}

TEST_F (ObjectStateTest, SavedStatesLoadBack)
{
    auto* shape = create<TestShape> ("TestShape");
    shape->position.y.setValue (5.0);
    shape->weight.setValue (11.0);
    shape->area.setValue (4.0);

    // False saves the writable variables whatever their value; true, used further down, saves only
    // those that differ from their defaults.
    auto full = qel::saveObjectToState (*shape, false);
    ASSERT_NE (full, nullptr);
    EXPECT_EQ (full->getClassExpression(), shape->getClass()->getExpression());
    EXPECT_EQ (full->getVersion(), 3);
    EXPECT_EQ (full->findVariable ("weight")->getReal(), 11.0);
    EXPECT_EQ (full->findVariable ("area"), nullptr); // read-only

    auto changedOnly = qel::saveObjectToState (*shape, true);
    ASSERT_NE (changedOnly->findVariable ("position"), nullptr);
    // Filtering goes into nested objects: position is present because y changed from -2 to 5, but
    // its x, still at the default, is left out.
    EXPECT_EQ (changedOnly->findVariable ("position")->findVariable ("x"), nullptr);
    EXPECT_EQ (changedOnly->findVariable ("position")->findVariable ("y")->getReal(), 5.0);

    juce::String messages;
    qel::ToStringExecutionContext context (&messages);
    auto* copy = qel::createObjectFromState (context, full, 1, nullptr);
    ASSERT_NE (copy, nullptr) << messages;
    copy->addReference();
    // Picks out the read-only objects, which the filtered comparison then ignores. The area is 4
    // in the original but was not saved, so the plain comparison must find a difference.
    struct ReadOnlyPredicate : qel::ObjectPredicate
    {
        bool evaluate (const qel::Object* object) override { return object->isReadOnly(); }
    } readOnly;
    EXPECT_FALSE (copy->equals (*shape)); // the read-only area was not saved
    EXPECT_TRUE (copy->equalsFiltered (*shape, readOnly));
    copy->releaseReference();
    shape->releaseReference();
}

TEST_F (ObjectStateTest, ObjectsTellTheirSpaceWhatHappensToThem)
{
    // Writes the space's four kinds of event into one list, so that their relative order can be
    // checked.
    struct Recorder : qel::ObjectSpaceView
    {
        explicit Recorder (std::vector<juce::String>& log) : log (log) {}
        void objectCreated (qel::Object* o) override { log.push_back ("created " + o->getClassName()); }
        void objectChanged (qel::Object* o) override { log.push_back ("changed " + o->getClassName()); }
        void objectDestroyed (qel::Object* o) override { log.push_back ("destroyed " + o->getClassName()); }
        void objectDeinitialized (qel::Object* o) override { log.push_back ("deinitialized " + o->getClassName()); }
        std::vector<juce::String>& log;
    };
    // Declared before the space so that it is destroyed after it: the recorder writes through a
    // reference and may still be told of events while the space goes away.
    std::vector<juce::String> log;
    qel::ObjectSpace space ("shapes");
    space.addView (new Recorder (log));

    auto* shape = static_cast<TestShape*> (qel::findClassByName ("TestShape")->createObject (nullptr));
    // Placing the root also brings its variables into the space, down to x inside position. The
    // root is the first object there and gets uid 1.
    space.setRootObject (*shape, true);
    EXPECT_EQ (shape->getUid(), 1u);
    EXPECT_EQ (shape->getSpace(), &space);
    EXPECT_EQ (shape->position.x.getSpace(), &space);
    EXPECT_TRUE (shape->position.x.isInitialized());

    log.clear();
    shape->weight.setValue (4.0);
    // The event names the variable that was written, a TestValue, and is sent once; the shape
    // owning it is not reported as well.
    EXPECT_EQ (log, (std::vector<juce::String> { "changed TestValue" }));

    log.clear();
    space.clear();
    ASSERT_FALSE (log.empty());
    // The root is reported as destroyed before its parts. For the deinitialised event only its
    // presence is checked, not its place.
    EXPECT_EQ (log.front(), juce::String ("destroyed TestShape"));
    EXPECT_NE (std::find (log.begin(), log.end(), juce::String ("deinitialized TestShape")), log.end());
    EXPECT_EQ (space.getRootObject(), nullptr);
}

// One row of the loading table: the state text, the expected return value and the exact messages.
struct LoadCase
{
    const char* text;
    bool result;
    const char* messages;
};

// Covers the ways a state can fail to fit TestShape. An unknown name is only a warning and loading
// succeeds; too many entries, mixed forms and a bare number are errors; void loads nothing and
// succeeds.
TEST_F (ObjectStateTest, LoadReportsBadStates)
{
    // TestShape has three variables, so the second text, with four unnamed entries, has one too
    // many. In the third, an unnamed entry follows a named one.
    const LoadCase cases[] = {
        { "{weight = 2.0, nothing = 1}", true, "Warning: Unknown variable nothing in TestShape (in ObjectImporter::sendUnknownVariableWarning)\n" },
        { "{{x = 1.0}, 2.0, 3.0, 4.0}", false, "Error: Too many unnamed variables (in TestShape::load())\n" },
        { "{weight = 2.0, 3.0}", false, "Error: Mixing named and unnamed variables (in TestShape::load())\n" },
        { "5.0", false, "Error: Unexpected state type (in TestShape::load())\n" },
        { "void", true, "" },
    };
    for (const auto& c : cases)
    {
        // A new shape for each row, so values loaded by one case cannot influence the next.
        auto* shape = create<TestShape> ("TestShape");
        juce::String messages;
        qel::ToStringExecutionContext context (&messages);
        EXPECT_EQ (qel::loadObjectFromState (*shape, context, parse (c.text), qel::importDiscardsOutdated), c.result) << c.text;
        EXPECT_EQ (messages, juce::String (c.messages)) << c.text;
        // Loading marks objects as visited on the way; the mark has to be cleared on the failing
        // paths too.
        EXPECT_FALSE (shape->hasFlag (qel::Object::flagVisited));
        shape->releaseReference();
    }
}

TEST_F (ObjectStateTest, TooManyUnnamedEntriesKeepWhatWasLoaded)
{
    auto* point = create<TestPoint> ("TestPoint");
    juce::String messages;
    qel::ToStringExecutionContext context (&messages);
    // TestPoint has two variables. The first two numbers are stored, then the third makes the call
    // fail, and nothing is rolled back.
    EXPECT_FALSE (qel::loadObjectFromState (*point, context, parse ("{7.0, 8.0, 9.0}"), qel::importDiscardsOutdated));
    EXPECT_EQ (point->x.value, 7.0);
    EXPECT_EQ (point->y.value, 8.0);
    point->releaseReference();
}

// Creation can fail because the state names an unknown class or because the class is abstract.
// Both give null and a message, and a good state still works afterwards.
TEST_F (ObjectStateTest, CreatingFromStatesReportsUnknownClasses)
{
    juce::String messages;
    qel::ToStringExecutionContext context (&messages);
    EXPECT_EQ (qel::createObjectFromState (context, parse ("'NoSuchThing {}"), 1, nullptr), nullptr);
    EXPECT_EQ (messages, juce::String ("Error: Could not find class \"NoSuchThing\"\n"));

    messages.clear();
    auto* abstractClass = qel::findClassByName ("TestAbstract");
    EXPECT_EQ (abstractClass->createObjectFromState (context, parse ("{}"), nullptr), nullptr);
    // Only the start of the message is compared; the name and reason that follow are left open.
    EXPECT_TRUE (messages.startsWith ("Error: Could not create object \"")) << messages;

    messages.clear();
    auto* point = qel::findClassByName ("TestPoint")->createObjectFromState (context, parse ("{x = 4.0}"), nullptr);
    ASSERT_NE (point, nullptr) << messages;
    point->addReference();
    EXPECT_EQ (static_cast<TestPoint*> (point)->x.value, 4.0);
    // The text mentions x alone, so y keeps the default of its class.
    EXPECT_EQ (static_cast<TestPoint*> (point)->y.value, -2.0);
    point->releaseReference();
}
} // namespace objectStateTest
