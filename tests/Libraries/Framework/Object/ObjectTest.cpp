// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ObjectTestLibrary.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/CastMemo.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <utility>

namespace objectTest
{
using namespace qeltest;

/** A shape made from its meta-class, released at the end of the test. */
struct ScopedShape
{
    // The class named must be TestShape or derive from it, since the access operators below cast
    // without checking.
    explicit ScopedShape (const char* className = "TestShape")
        : object (qel::findClassByName (className)->createObject (nullptr))
    {
        // Turns the new object from owned into counted, so that the release in the destructor
        // deletes it.
        object->addReference();
    }
    ~ScopedShape() { object->releaseReference(); }
    TestShape& operator*() const { return *static_cast<TestShape*> (object); }
    TestShape* operator->() const { return static_cast<TestShape*> (object); }
    qel::Object* object;
};

using ObjectTest = ObjectTestSuite;

/** One member declared twice, editable first and read-only after a read-only one: its place in
    the owner is its first declaration. */
class AliasedMemberShape : public qel::Object
{
    QEL_OBJECT (AliasedMemberShape, qel::Object)

public:
    // Makes this object the parent of the members found in the declarations. The shared member is
    // declared twice but is still one member with one parent.
    AliasedMemberShape() { qel::parentDeclaredMembers (*this); }
    TestValue shared, computed;
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The variable indices are 0 for shared, 1 for computed and 2 for sharedShown, where 0 and
        // 2 reach the same member.
        c.variable (&AliasedMemberShape::shared, "TestValue", "shared");
        c.readOnlyVariable (&AliasedMemberShape::computed, "TestValue", "computed");
        c.readOnlyVariable (&AliasedMemberShape::shared, "TestValue", "sharedShown");
    }
};

/** Its variables carry signatures AliasedMemberShape declared, shared from its second on (the
    read-only computed and sharedShown), and its meta-class reaches its members for them. */
class BorrowedSignaturesShape : public qel::Object
{
    QEL_OBJECT (BorrowedSignaturesShape, qel::Object)

public:
    BorrowedSignaturesShape()
    {
        // The parents are set by hand because this class records no members of its own from which
        // they could be found.
        computed.setParent (this);
        shown.setParent (this);
    }
    TestValue computed, shown;
    static void declareVariables (qel::DeclarationContext& c)
    {
        // This pass only asks which members the class declares itself, and there are none. The
        // signatures are shared in the full declaration.
        if (c.recordsMembersOnly())
            return;
        // The signatures exist only once the other class has been initialised, so it is
        // initialised now if that has not happened yet.
        if (auto* aliased = qel::findClassByName ("AliasedMemberShape"); aliased != nullptr && ! aliased->isClassInitialized())
            aliased->initialize();
        // Takes the signatures from index 1 to the last, leaving out the editable shared at 0. The
        // borrowed ones become variables 0 and 1 here.
        c.getClass().declareVariablesOf ("AliasedMemberShape", 1, -1);
    }
};

// Meta-class that maps variable indices to members by hand: the borrowed signatures refer to
// members of AliasedMemberShape, which this object does not have.
class BorrowedSignaturesClass : public qel::TypedClass<BorrowedSignaturesShape>
{
public:
    BorrowedSignaturesClass() : TypedClass ("Object", {}) {}
    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        auto* shape = dynamic_cast<BorrowedSignaturesShape*> (object);
        // Indices count from the base class's first variable, so the own ones start after those. A
        // negative result belongs to a base class and is passed on, as is an object of another
        // type.
        const int own = index - getFirstOwnVariable();
        if (shape == nullptr || own < 0)
            return getVariableFromBase (object, index);
        // Index 0 is computed and 1 is shown, in the order the signatures were borrowed; anything
        // beyond gives null.
        return own == 0 ? &shape->computed : own == 1 ? &shape->shown
                                                      : nullptr;
    }
};

// An object made directly on the stack finds its meta-class from its C++ type. Asking again gives
// the same class and name.
TEST_F (ObjectTest, ClassNamesComeFromTypeNames)
{
    TestPoint point;
    EXPECT_EQ (point.getClassName(), juce::String ("TestPoint")); // "qeltest::" dropped
    EXPECT_EQ (point.getClass(), qel::classOf<TestPoint>());
    EXPECT_EQ (point.getClassName(), juce::String ("TestPoint"));
    EXPECT_EQ (point.findClassFromTypeInfo(), qel::classOf<TestPoint>());
}

// Index, name, class and address all lead to the same members, and a miss gives null or -1
// depending on what is returned.
TEST_F (ObjectTest, VariablesAreReachedByIndexAndName)
{
    ScopedShape shape;
    ASSERT_EQ (shape->getNumVariables(), 3);
    EXPECT_EQ (shape->getVariable (0), &shape->position);
    EXPECT_EQ (shape->findVariable ("weight"), &shape->weight);
    EXPECT_EQ (shape->getVariableByName ("missing"), nullptr);
    EXPECT_EQ (shape->findVariableIndexByName ("area"), 2);
    EXPECT_EQ (shape->getVariableIndex (&shape->weight), 1);
    EXPECT_EQ (shape->findVariableOfClass (qel::classOf<TestPoint>()), &shape->position);
    // Name and class must both match: weight exists but is not a TestPoint.
    EXPECT_EQ (shape->findVariableOfName ("weight", qel::classOf<TestPoint>()), nullptr);
    EXPECT_EQ (shape->weight.getParent(), shape.object);
    EXPECT_EQ (shape->weight.getVariableSignatureInParent()->name, juce::String ("weight"));
    // Starts at x and looks at the variables of the owners above it. TestPoint has no weight, so
    // the search goes on to the shape and finds it there.
    EXPECT_EQ (shape->position.x.findAncestorVariableOfAnyClass ("weight"), &shape->weight);

    // An object without variables answers with 0 and -1, so callers need no special case for it.
    qel::Object classless;
    EXPECT_EQ (classless.getNumVariables(), 0);
    EXPECT_EQ (classless.findVariableIndexByName ("x"), -1);
}

// One write must count once at each level from the variable to the top owner, and tell a view at
// either level once.
TEST_F (ObjectTest, ChangesClimbOwnersAndReachViews)
{
    ScopedShape shape;
    RecordingView shapeView, pointView;
    shapeView.attachTo (shape.object, false);
    pointView.attachTo (&shape->position, false);
    // Taken as a starting point so that the check measures this write alone.
    const auto shapeChanges = shape->getNumChanges();

    shape->position.x.setValue (42.0);
    EXPECT_EQ (shape->position.x.getNumChanges(), 1u);
    EXPECT_EQ (shape->position.getNumChanges(), 1u);
    EXPECT_EQ (shape->getNumChanges(), shapeChanges + 1);
    EXPECT_EQ (pointView.changes, 1);
    // A view learns two things: the object it is attached to and the variable where the change
    // began. They differ when the change comes from below.
    EXPECT_EQ (pointView.lastViewed, &shape->position);
    EXPECT_EQ (pointView.lastChanged, &shape->position.x);
    EXPECT_EQ (shapeView.changes, 1);
    EXPECT_EQ (shapeView.lastViewed, shape.object);
    // The flag marks an object that is currently telling its change, and it must be clear again
    // when the write returns.
    EXPECT_FALSE (shape->position.x.hasFlag (qel::Object::flagNotifying));
}

// A climb may pass quickly over objects that only weak pointers watch. It must still stop for a
// listening view on such an object or on an owner above it.
TEST_F (ObjectTest, WeakPointersOnTheWayHideNoViewThatHearsChanges)
{
    // x and position are watched by weak pointers only (which hear no change); views behind them
    // on the same object and on the owners above still hear every change.
    ScopedShape shape;
    qel::ObjectWeakPointer toX (&shape->position.x), toPosition (&shape->position), toShape (shape.object);
    // The weak pointers are attached before these views, so they come first in each object's list.
    RecordingView shapeView, xView;
    shapeView.attachTo (shape.object, false);
    xView.attachTo (&shape->position.x, false);

    shape->position.x.setValue (1.0);
    EXPECT_EQ (xView.changes, 1);
    EXPECT_EQ (xView.lastViewed, &shape->position.x);
    EXPECT_EQ (shapeView.changes, 1);
    EXPECT_EQ (shapeView.lastChanged, &shape->position.x);

    xView.detachFrom (&shape->position.x);
    shape->position.x.setValue (2.0);
    shape->position.x.changed(); // an equal write that notifies
    // Two writes of different values and one explicit call make three. The detached view stays at
    // one, while the shape's view heard all three.
    EXPECT_EQ (shape->position.x.getNumChanges(), 3u);
    EXPECT_EQ (xView.changes, 1);
    EXPECT_EQ (shapeView.changes, 3);
    EXPECT_EQ (shapeView.lastViewed, shape.object);
    EXPECT_EQ (toX.get(), &shape->position.x);
}

// Goes through the eight subsets of the three levels, with weak pointers leaving and returning in
// between, to check the bookkeeping that tells listening views from weak pointers.
TEST_F (ObjectTest, AViewAtAnyLevelBehindWeakPointersHearsInOrder)
{
    // x, position and shape each watched by a weak pointer; a listening view at any subset of
    // the levels hears each change of x, from x up, whatever the weak pointers came and went.
    ScopedShape shape;
    // Ordered from the changed variable up to the top owner, which is also the order in which the
    // views must hear.
    qel::Object* levels[] = { &shape->position.x, &shape->position, shape.object };
    const juce::String names[] = { "x", "position", "shape" };
    std::vector<std::unique_ptr<qel::ObjectWeakPointer>> pointers;
    for (auto* level : levels)
        pointers.push_back (std::make_unique<qel::ObjectWeakPointer> (level));

    std::vector<juce::String> log;
    // Most views first: a miscount then leaves a view unheard before anything can wrap it.
    for (int mask = 7; mask >= 0; --mask)
    {
        // Holds the views of this round only. The bits of mask choose the levels: 5 is binary 101,
        // so x and shape get a view and position does not.
        std::vector<std::unique_ptr<RecordingView>> views;
        std::vector<juce::String> expected;
        for (int i = 0; i < 3; ++i)
            if ((mask & (1 << i)) != 0)
            {
                views.push_back (std::make_unique<RecordingView> (&log, names[i]));
                views.back()->attachTo (levels[i], false);
                expected.push_back (names[i]);
            }
        // A weak pointer leaving and coming back after the view leaves the view heard.
        for (auto& pointer : pointers)
        {
            // The target is remembered before the pointer is emptied, because afterwards it can no
            // longer be asked for.
            auto* target = pointer->get();
            pointer->set (nullptr, false);
            pointer->set (target, false);
        }
        log.clear();
        // Writes 8 down to 1, starting from the default of 3. No value equals the one before it,
        // so each write really notifies.
        shape->position.x.setValue (mask + 1.0);
        EXPECT_EQ (log, expected) << "mask " << mask;
        // Here i walks the levels and v the views, which are fewer; v moves on only after a chosen
        // level has been checked.
        for (size_t i = 0, v = 0; i < 3; ++i)
            if ((mask & (1 << i)) != 0)
            {
                EXPECT_EQ (views[v]->lastViewed, levels[i]);
                EXPECT_EQ (views[v++]->lastChanged, levels[0]);
            }
        views.clear(); // detached: nobody hears the next change
        log.clear();
        // Notifies without a write, so the silence shows that no view is left and not that the
        // value was equal.
        shape->position.x.changed();
        EXPECT_TRUE (log.empty()) << "mask " << mask;
    }
}

// A view may offer another object in place of the one it is attached to. The first offer in order
// of attachment wins, and weak pointers and views without an offer are passed over.
TEST_F (ObjectTest, SubstitutesComeFromTheFirstViewOfferingOneBesideWeakPointers)
{
    // Offers whatever is set here; null means no offer, as with the view called none below.
    struct SubstitutingView : qel::View
    {
        qel::Object* substitute = nullptr;
        qel::Object* getSubstitute() override { return substitute; }
    };
    TestValue value, first, second;
    qel::ObjectWeakPointer before (&value);
    SubstitutingView none, a, b;
    a.substitute = &first;
    b.substitute = &second;
    EXPECT_EQ (value.resolveSubstitute(), &value);
    none.attachTo (&value, false);
    EXPECT_EQ (value.resolveSubstitute(), &value);
    // Attached before a, so its offer takes precedence until it is detached, although a is
    // declared first.
    b.attachTo (&value, false);
    qel::ObjectWeakPointer after (&value);
    a.attachTo (&value, false);
    EXPECT_EQ (value.resolveSubstitute(), &second);
    b.detachFrom (&value);
    EXPECT_EQ (value.resolveSubstitute(), &first);
    before.set (nullptr, false);
    EXPECT_EQ (value.resolveSubstitute(), &first);
    a.detachFrom (&value);
    none.detachFrom (&value);
    EXPECT_EQ (value.resolveSubstitute(), &value);
    a.attachTo (&value, false);
    EXPECT_EQ (value.resolveSubstitute(), &first);
    // What remains is the second weak pointer and a, which was just attached again. The first weak
    // pointer was emptied and none was detached.
    EXPECT_EQ (value.getNumViews(), 2);
}

// Goes through a series of attachments and checks after each step that the quick question and the
// full list agree on whether a weak pointer is watching.
TEST_F (ObjectTest, WeakPointerViewsAreFoundAmongEveryKindOfView)
{
    // A view of another class may call itself a weak pointer: it counts as one too.
    struct SelfDeclaredWeakView : qel::View
    {
        bool isWeakPointer() const noexcept override { return true; }
    };
    TestValue value;
    RecordingView plain;
    SelfDeclaredWeakView declared;
    qel::ObjectWeakPointer pointer;
    // The steps build on each other and must stay in this order, as each one starts from the views
    // left by the last.
    const std::function<void()> steps[] = {
        [&] { plain.attachTo (&value, false); },
        [&] { pointer.set (&value, false); },
        [&] { plain.detachFrom (&value); },
        [&] { pointer.set (nullptr, false); },
        [&] { declared.attachTo (&value, false); },
        [&] { plain.attachTo (&value, false); },
        [&] { declared.detachFrom (&value); },
    };
    // The answer after each step. The third stays true since only the plain view leaves; the
    // fourth is false once the pointer is emptied.
    const bool expected[] = { false, true, true, false, true, true, false };
    EXPECT_FALSE (value.hasWeakPointerViews());
    for (size_t i = 0; i < std::size (steps); ++i)
    {
        steps[i]();
        std::vector<qel::View*> found;
        // The list is new in each round, so it holds just the views found after this step.
        value.getWeakPointerViews (found);
        EXPECT_EQ (value.hasWeakPointerViews(), expected[i]) << "step " << i;
        EXPECT_EQ (! found.empty(), expected[i]) << "step " << i;
    }
    plain.detachFrom (&value);
}

TEST_F (ObjectTest, CountedChildStopsTheClimbUnlessTheParentPropagates)
{
    //   parent (TestPoint)        <- view P
    //     counted child (TestPoint, parent = parent, reference counted)   <- view C
    //       x (owned)
    TestPoint parent;
    // Passing the parent here sets the link upwards only; the reference taken next makes the child
    // counted instead of owned.
    auto* child = static_cast<TestPoint*> (qel::classOf<TestPoint>()->createObject (&parent));
    child->addReference();
    RecordingView parentView, childView;
    parentView.attachTo (&parent, false);
    childView.attachTo (child, false);

    child->x.setValue (1.0);
    EXPECT_EQ (child->getNumChanges(), 1u);
    EXPECT_EQ (parent.getNumChanges(), 0u);
    EXPECT_EQ (childView.changes, 1);
    EXPECT_EQ (parentView.changes, 0);

    // With this flag on the parent, a change in a counted child is passed on to the parent's
    // views.
    parent.setFlag (qel::Object::flagPropagateChildrenChanges);
    child->x.setValue (2.0);
    EXPECT_EQ (parent.getNumChanges(), 0u); // the counter stops at the counted link
    EXPECT_EQ (parentView.changes, 1);      // the notification crosses it
    EXPECT_EQ (parentView.lastChanged, &child->x);

    // Released while the parent is still alive, since the child points to it.
    child->releaseReference();
}

// The list of views changes while it is being walked: a view removes itself, a view removes one
// already told, and a view adds another. None may be skipped or told twice.
TEST_F (ObjectTest, ViewsMayDetachThemselvesAndOthersWhileNotified)
{
    TestValue value;
    std::vector<juce::String> log;
    RecordingView a (&log, "a"), b (&log, "b"), c (&log, "c"), d (&log, "d");
    for (auto* view : { &a, &b, &c, &d })
        view->attachTo (&value, false);

    b.onChanged = [&] { b.detachFrom (&value); }; // itself
    // Removing an entry before the current position moves the later ones forward, so the walk has
    // to adjust or it would miss d.
    c.onChanged = [&] { a.detachFrom (&value); }; // an earlier one
    value.setValue (1.0);
    EXPECT_EQ (log, (std::vector<juce::String> { "a", "b", "c", "d" }));

    log.clear();
    c.onChanged = nullptr;
    value.setValue (2.0);
    // Both a and b detached during the first write, so only the other two are left for the second.
    EXPECT_EQ (log, (std::vector<juce::String> { "c", "d" }));

    // Attaching during a notification: the running loop reaches the new view.
    RecordingView late (&log, "late");
    log.clear();
    d.onChanged = [&] { late.attachTo (&value, false); };
    value.setValue (3.0);
    EXPECT_EQ (log, (std::vector<juce::String> { "c", "d", "late" }));
}

// A view writes to the same object while being told, which starts a second walk over a list that
// has just changed. The outer walk must then continue where it was.
TEST_F (ObjectTest, NestedNotificationOfTheSameObjectKeepsBothLoopsRight)
{
    TestValue value;
    std::vector<juce::String> log;
    RecordingView a (&log, "a"), b (&log, "b"), c (&log, "c");
    for (auto* view : { &a, &b, &c })
        view->attachTo (&value, false);
    bool nested = false;
    a.onChanged = [&] {
        if (nested)
            return;
        nested = true;
        // Detaches before writing, so the inner walk does not come back to this view and recurse.
        a.detachFrom (&value);
        value.setValue (10.0); // inner loop: b, c
    };
    value.setValue (1.0);
    // The outer walk tells a; the write inside tells b and c; then the outer walk goes on with its
    // own b and c.
    EXPECT_EQ (log, (std::vector<juce::String> { "a", "b", "c", "b", "c" }));
}

TEST_F (ObjectTest, DestroyingAnObjectTellsItsViewsAndDetachesThem)
{
    RecordingView view;
    auto* value = new TestValue();
    view.attachTo (value, false);
    // A general event, separate from changed(): the view receives the object passed along as the
    // event.
    value->notifyViews (value);
    EXPECT_EQ (view.lastEvent, value);
    EXPECT_EQ (view.reentryFlag, 0);

    // Releasing an owned object does nothing, so a reference is taken first; giving it back then
    // deletes the object.
    value->addReference();
    value->releaseReference();
    EXPECT_EQ (view.deletions, 1);
    EXPECT_FALSE (view.isAttachedTo (value)); // the view's destructor will not touch it
}

// The link between a view and an object is kept on both sides, and the sums of getNumViews show
// that both agree.
TEST_F (ObjectTest, AViewObservingSeveralObjectsAttachesAndDetachesEachOnce)
{
    TestValue a, b, c;
    RecordingView view;
    const auto views = [] (TestValue& value) { return value.getNumViews(); };

    // Attaching twice, in any slot, observes once.
    for (auto* value : { &a, &b, &a, &c, &b })
        view.attachTo (value, false);
    EXPECT_EQ (views (a) + views (b) + views (c), 3);
    EXPECT_FALSE (view.isAttachedTo (nullptr));

    // The first observed object leaves; a newcomer takes its place without doubling another.
    view.detachFrom (&a);
    // Detaching something that is not observed has no effect.
    view.detachFrom (&a);
    EXPECT_FALSE (view.isAttachedTo (&a));
    EXPECT_EQ (views (a), 0);
    view.attachTo (&a, false);
    // This object is still observed, so asking again while slots are being reused must not add a
    // second link.
    view.attachTo (&c, false);
    EXPECT_EQ (views (a) + views (b) + views (c), 3);

    // Leaves just this link, whichever slot it was in, and the others lose theirs on both sides.
    view.detachFromAllExcept (&b);
    EXPECT_TRUE (view.isAttachedTo (&b));
    EXPECT_FALSE (view.isAttachedTo (&a) || view.isAttachedTo (&c));
    EXPECT_EQ (views (a) + views (b) + views (c), 1);

    // Still heard after being kept; then nothing is observed.
    b.setValue (4.0);
    EXPECT_EQ (view.changes, 1);
    view.attachTo (&c, false);
    view.detachFromAll();
    EXPECT_EQ (views (a) + views (b) + views (c), 0);
    EXPECT_FALSE (view.isAttachedTo (&b) || view.isAttachedTo (&c));

    // A deleted object, first observed or not, is forgotten by the view.
    auto* first = new TestValue();
    auto* second = new TestValue();
    view.attachTo (first, false);
    view.attachTo (second, false);
    // The object observed later is deleted first, so both a later slot and the first one are
    // cleared by deletion.
    for (auto* value : { second, first })
    {
        value->addReference();
        value->releaseReference();
    }
    EXPECT_EQ (view.deletions, 2);
    // The objects are gone by now; their addresses are only compared, not followed.
    EXPECT_FALSE (view.isAttachedTo (first) || view.isAttachedTo (second));
    view.attachTo (&a, false);
    EXPECT_EQ (views (a), 1);
}

// Deleting an object in the middle of its own notification is reported as an error with the
// object's state, and the deletion goes ahead.
TEST_F (ObjectTest, DeletingANotifyingObjectIsReported)
{
    // Listens to the execution context and gathers the error text.
    struct Capture : qel::ExecutionContextView
    {
        explicit Capture (juce::String& text) : text (text) {}
        void error (const juce::String& message) override { text << message; }
        juce::String& text;
    };
    juce::String reported;
    auto* context = qel::getExecutionContext();
    auto* capture = new Capture (reported);
    context->addView (capture);

    auto* value = new TestValue();
    value->setUid (0x2a);
    // Set by hand to put the object in the state it would have inside changed(), without a real
    // notification running.
    value->setFlag (qel::Object::flagNotifying);
    delete value;
    // Taken out of the context before the test ends, because it writes to a local string and the
    // context lives on.
    context->removeView (capture);
    // The uid is written in hexadecimal. The counter shown is the owned marker, since nobody ever
    // took a reference.
    EXPECT_EQ (reported, juce::String ("We are about to delete an object that is inside changed(). Imminent probable crash! "
                                       "UID = @2a, space = <none>, flags = 4, referenceCounter = -1600085856, numChanges = 0"));
}

// Once destruction has begun the counter still moves, but the views are left alone, as they could
// otherwise reach into a half-destroyed object.
TEST_F (ObjectTest, ChangedWhileDestroyingCountsButNotifiesNobody)
{
    TestValue value;
    RecordingView view;
    view.attachTo (&value, false);
    value.beginDestruction();
    value.changed();
    EXPECT_EQ (value.getNumChanges(), 1u);
    EXPECT_EQ (view.changes, 0);
}

/** A node logging what it is told: "changed" (its own onChanged) and "child" (childChanged). */
struct LoggingNode : qel::Object
{
    struct Entry
    {
        const char* what;
        qel::Object* node;
        qel::Object* child;
        qel::Object* origin;
        bool operator== (const Entry& other) const = default;
    };
    // Nodes of one test share a log, so the entries show the order across the whole tree. The
    // owner is set here, which means it has to be constructed first.
    LoggingNode (std::vector<Entry>& log, qel::Object* owner) : log (log) { setParent (owner); }
    void onChanged() override { log.push_back ({ "changed", this, nullptr, nullptr }); }
    void childChanged (qel::Object* child, qel::Object* origin) override { log.push_back ({ "child", this, child, origin }); }
    std::vector<Entry>& log;
};

// When several leaves are written as one change, the parts below the compound hear of each leaf,
// while everything from the compound's views upwards hears once with the compound as the origin.
// The batch falls back to separate changes if a view sits below the compound or there is a single
// leaf.
TEST_F (ObjectTest, ChangesWrittenAsWholeAreToldOnceAboveTheCompound)
{
    //   root <- compound <- column <- a, b
    //                    <- c
    using Entry = LoggingNode::Entry;
    std::vector<Entry> log;
    LoggingNode root (log, nullptr), compound (log, &root), column (log, &compound), a (log, &column), b (log, &column), c (log, &compound);
    // Two leaves share the column and the third hangs directly below the compound, so the climbs
    // differ in length.
    qel::Object* const changedLeaves[] = { &a, &b, &c };
    RecordingView compoundView, rootView;
    compoundView.attachTo (&compound, false);
    rootView.attachTo (&root, false);

    // Each leaf is told up to the compound; the owners above and the views hear once.
    compound.changedAsWhole (changedLeaves, 3);
    // For a the entries are its own change, the column told by a, then the compound told by the
    // column with a as origin. Leaf b repeats that and c skips the column. The root appears once,
    // at the end.
    EXPECT_EQ (log, (std::vector<Entry> { { "changed", &a, nullptr, nullptr }, { "child", &column, &a, &a }, { "child", &compound, &column, &a }, { "changed", &b, nullptr, nullptr }, { "child", &column, &b, &b }, { "child", &compound, &column, &b }, { "changed", &c, nullptr, nullptr }, { "child", &compound, &c, &c }, { "child", &root, &compound, &compound } }));
    // The counters still go by leaf: the column counts two and the compound three, and the root
    // counts three although it was told only once.
    for (auto [node, changes] : { std::pair<qel::Object*, std::uint64_t> { &a, 1 }, { &c, 1 }, { &column, 2 }, { &compound, 3 }, { &root, 3 } })
        EXPECT_EQ (node->getNumChanges(), changes);
    for (auto* view : { &compoundView, &rootView })
    {
        EXPECT_EQ (view->changes, 1);
        EXPECT_EQ (view->lastChanged, &compound);
    }
    // The batch must leave no object marked as notifying.
    for (auto* node : std::initializer_list<qel::Object*> { &a, &column, &compound })
        EXPECT_FALSE (node->hasFlag (qel::Object::flagNotifying));

    // A view below the compound, or a single leaf: each leaf's own changed(), as before.
    RecordingView columnView;
    columnView.attachTo (&column, false);
    log.clear();
    compound.changedAsWhole (changedLeaves, 3);
    // The view on the column hears a and b, which are below it, but not c. The root's view now
    // hears three separate changes, so its count goes from one to four.
    EXPECT_EQ (columnView.changes, 2);
    EXPECT_EQ (rootView.changes, 4);
    EXPECT_EQ (rootView.lastChanged, &c);
    EXPECT_EQ (std::count (log.begin(), log.end(), Entry { "child", &root, &compound, &a }), 1);
    // Three from the batch and three from the separate changes: the count is the same either way.
    EXPECT_EQ (root.getNumChanges(), 6u);
    // A single leaf is reported as itself, so the root's view sees a as the origin and not the
    // compound.
    compound.changedAsWhole (changedLeaves, 1);
    EXPECT_EQ (rootView.changes, 5);
    EXPECT_EQ (rootView.lastChanged, &a);
    EXPECT_EQ (log.back(), (Entry { "child", &root, &compound, &a }));
    // An empty list tells nobody.
    compound.changedAsWhole (changedLeaves, 0);
    EXPECT_EQ (rootView.changes, 5);

    // Once its view is gone, the column no longer stops the batch.
    columnView.detachFrom (&column);
    compound.changedAsWhole (changedLeaves, 3);
    EXPECT_EQ (rootView.changes, 6);
    EXPECT_EQ (rootView.lastChanged, &compound);
}

// Runs the same checks over several value types: whether a write returns true, whether it
// notifies, and how far up the owners it is counted and heard.
TEST_F (ObjectTest, ValueWritesTellOwnersAndViewsOnlyWhenTheyChangeAndNotify)
{
    //   root <-(counted, root propagates) middle <- owner <- real, positive, integer, boolean
    using Entry = LoggingNode::Entry;
    std::vector<Entry> log;
    LoggingNode root (log, nullptr), middle (log, &root), owner (log, &middle);
    // Makes the link from middle to root a counted one, where counting stops. The flag on the root
    // lets the notification through all the same.
    middle.enableReferenceCounting();
    root.setFlag (qel::Object::flagPropagateChildrenChanges);
    qel::Real real;
    qel::PositiveReal positive;
    qel::Integer integer;
    qel::Boolean boolean;
    for (auto* value : std::initializer_list<qel::Object*> { &real, &positive, &integer, &boolean })
        value->setParent (&owner);
    // Weak pointers beside the listening views, before and after them, and alone on real.
    std::vector<juce::String> heard;
    qel::ObjectWeakPointer toReal (&real), toOwner (&owner);
    RecordingView ownerView (&heard, "owner"), rootView (&heard, "root");
    ownerView.attachTo (&owner, false);
    rootView.attachTo (&root, false);
    qel::ObjectWeakPointer toRoot (&root);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One write with its expected outcome.
    struct Case
    {
        const char* what;
        qel::Object* value;
        std::function<bool()> write;
        // The first is the expected return value, true if the stored value changed; the second
        // says whether owners and views hear of it. A silent write has the first without the
        // second.
        bool written, told;
        std::function<bool()> holds;
    };
    // The rows run in sequence on the same objects, so an equal write relies on the value left by
    // the row before. NaN is unequal to itself, so writing it twice counts as a change twice. A
    // negative number becomes 0 in the positive value: no change while it holds 0, but a change
    // once it holds 3.
    const Case cases[] = {
        { "real", &real, [&] { return real.setValue (2.5); }, true, true, [&] { return real.getValue() == 2.5; } },
        { "real, equal", &real, [&] { return real.setValue (2.5); }, false, false, [&] { return real.getValue() == 2.5; } },
        { "real, silent", &real, [&] { return real.setValue (-1.0, false); }, true, false, [&] { return real.getValue() == -1.0; } },
        { "real, NaN", &real, [&] { return real.setValue (nan); }, true, true, [&] { return std::isnan (real.getValue()); } },
        { "real, NaN again", &real, [&] { return real.setValue (nan); }, true, true, [&] { return std::isnan (real.getValue()); } },
        { "positive, negative at 0", &positive, [&] { return positive.setValue (-3.0); }, false, false, [&] { return positive.getValue() == 0.0; } },
        { "positive", &positive, [&] { return positive.setValue (3.0); }, true, true, [&] { return positive.getValue() == 3.0; } },
        { "positive, negative", &positive, [&] { return positive.setValue (-3.0); }, true, true, [&] { return positive.getValue() == 0.0; } },
        { "positive, silent", &positive, [&] { return positive.setValue (4.0, false); }, true, false, [&] { return positive.getValue() == 4.0; } },
        { "integer", &integer, [&] { return integer.setValue (7); }, true, true, [&] { return integer.getValue() == 7; } },
        { "integer, equal and silent", &integer, [&] { return integer.setValue (7, false); }, false, false, [&] { return integer.getValue() == 7; } },
        { "integer, silent", &integer, [&] { return integer.setValue (-8, false); }, true, false, [&] { return integer.getValue() == -8; } },
        { "boolean", &boolean, [&] { return boolean.setValue (true); }, true, true, [&] { return boolean.getValue(); } },
        { "boolean, equal", &boolean, [&] { return boolean.setValue (true); }, false, false, [&] { return boolean.getValue(); } },
        { "boolean, silent", &boolean, [&] { return boolean.setValue (false, false); }, true, false, [&] { return ! boolean.getValue(); } },
    };
    for (const auto& c : cases)
    {
        log.clear();
        heard.clear();
        // Counters before the write, from the value up to the root, so that each row is judged by
        // its own effect.
        const std::array<std::uint64_t, 4> before { c.value->getNumChanges(), owner.getNumChanges(), middle.getNumChanges(), root.getNumChanges() };
        EXPECT_EQ (c.write(), c.written) << c.what;
        EXPECT_TRUE (c.holds()) << c.what;
        // Counted up to the counted middle; the root above it is told but not counted.
        const std::uint64_t told = c.told ? 1 : 0;
        EXPECT_EQ (c.value->getNumChanges(), before[0] + told) << c.what;
        EXPECT_EQ (owner.getNumChanges(), before[1] + told) << c.what;
        EXPECT_EQ (middle.getNumChanges(), before[2] + told) << c.what;
        EXPECT_EQ (root.getNumChanges(), before[3]) << c.what;
        // Three entries going up, all with the written value as origin. There is no "changed"
        // entry, because the values are not logging nodes.
        const auto toldLog = c.told ? std::vector<Entry> { { "child", &owner, c.value, c.value }, { "child", &middle, &owner, c.value }, { "child", &root, &middle, c.value } } : std::vector<Entry> {};
        const auto toldViews = c.told ? std::vector<juce::String> { "owner", "root" } : std::vector<juce::String> {};
        EXPECT_EQ (log, toldLog) << c.what;
        EXPECT_EQ (heard, toldViews) << c.what;
        if (c.told)
        {
            EXPECT_EQ (ownerView.lastViewed, &owner) << c.what;
            EXPECT_EQ (ownerView.lastChanged, c.value) << c.what;
            EXPECT_EQ (rootView.lastViewed, &root) << c.what;
            EXPECT_EQ (rootView.lastChanged, c.value) << c.what;
        }
        // Checked for silent and equal writes as well, which must leave no mark either.
        EXPECT_FALSE (c.value->hasFlag (qel::Object::flagNotifying)) << c.what;
    }
    EXPECT_EQ (toReal.get(), &real);
}

TEST_F (ObjectTest, ViewsGivenToOwnersWatchedByWeakPointersOnlyHearTheChangeBeingTold)
{
    // value <- owner <- root, owner and root watched by weak pointers only: value's view gives
    // them listening views while it hears the change, which the walk up then reaches.
    using Entry = LoggingNode::Entry;
    std::vector<Entry> log;
    LoggingNode root (log, nullptr), owner (log, &root), value (log, &owner);
    qel::ObjectWeakPointer toOwner (&owner), toRoot (&root);
    std::vector<juce::String> heard;
    RecordingView valueView (&heard, "value"), ownerView (&heard, "owner"), rootView (&heard, "root");
    valueView.attachTo (&value, false);
    // Runs while the change is still at the bottom, before the climb has reached the owners.
    // Whether they have listening views must therefore be asked on the way up and not decided in
    // advance.
    valueView.onChanged = [&] {
        ownerView.attachTo (&owner, false);
        rootView.attachTo (&root, false);
    };
    value.changed();
    EXPECT_EQ (heard, (std::vector<juce::String> { "value", "owner", "root" }));
    EXPECT_EQ (ownerView.lastViewed, &owner);
    EXPECT_EQ (rootView.lastChanged, &value);

    // Written as a whole below a compound watched by a weak pointer only: root's view hears once,
    // the compound the origin.
    LoggingNode compound (log, &root), a (log, &compound), b (log, &compound);
    qel::ObjectWeakPointer toCompound (&compound);
    qel::Object* const leaves[] = { &a, &b };
    heard.clear();
    compound.changedAsWhole (leaves, 2);
    // The owner's view is silent because the compound hangs directly below the root, beside the
    // owner.
    EXPECT_EQ (heard, (std::vector<juce::String> { "root" }));
    EXPECT_EQ (rootView.lastChanged, &compound);
    EXPECT_EQ (compound.getNumChanges(), 2u);
    // One from the earlier change of value and two from the leaves of the batch.
    EXPECT_EQ (root.getNumChanges(), 3u);
    EXPECT_EQ (log.back(), (Entry { "child", &root, &compound, &compound }));
}

// A new object is owned and carries a marker in place of a count. The first reference switches it
// to counting from one, and from then on the last release deletes it.
TEST_F (ObjectTest, ReferenceCountingFollowsTheOwnedMarker)
{
    auto* value = new TestValue();
    EXPECT_TRUE (value->isOwned());
    EXPECT_EQ (value->getReferenceCounter(), qel::Object::ownedMarker);
    value->releaseReference(); // owned: no effect
    EXPECT_TRUE (value->isOwned());

    value->addReference();
    EXPECT_FALSE (value->isOwned());
    EXPECT_EQ (value->getReferenceCounter(), 1);
    // With false the count drops to zero but the object survives, so it can be handed on and
    // referenced again.
    value->releaseReference (false);
    EXPECT_EQ (value->getReferenceCounter(), 0); // still alive
    value->addReference();
    EXPECT_EQ (value->getReferenceCounter(), 1);
    value->releaseReference();
}

// A destroyed object leaves a recognisable stamp in its memory; null is treated as deleted too.
TEST_F (ObjectTest, DeletedObjectsCarryTheStamp)
{
    // The test supplies the storage itself, so the memory stays allocated when the destructor is
    // called by hand and the stamp can be looked at.
    alignas (TestValue) unsigned char storage[sizeof (TestValue)];
    auto* value = new (storage) TestValue();
    EXPECT_FALSE (qel::Object::isDeletedObject (value));
    value->~TestValue();
    EXPECT_TRUE (qel::Object::isDeletedObject (value));
    EXPECT_TRUE (qel::Object::isDeletedObject (nullptr));
}

TEST_F (ObjectTest, PathsAndDescendants)
{
    ScopedShape shape;
    std::vector<int> path;
    shape->position.y.getVariablePath (path);
    // The path holds variable indices from the top down: position is variable 0 of the shape and y
    // is variable 1 of the point.
    EXPECT_EQ (path, (std::vector<int> { 0, 1 }));

    // The comparison asks whether the first path comes before the second. Equal paths give false,
    // an owner comes before its parts, and {0, 1} comes before {1} because the first index
    // decides.
    EXPECT_FALSE (shape->comparePaths (*shape.object));
    EXPECT_TRUE (shape->position.comparePaths (shape->position.x));
    EXPECT_TRUE (shape->position.y.comparePaths (shape->weight));
    EXPECT_FALSE (shape->weight.comparePaths (shape->position.y));

    EXPECT_TRUE (qel::isDescendantOf (&shape->position.x, shape.object, true));
    // The last argument asks for a strict descendant; without it an object counts as its own
    // descendant.
    EXPECT_FALSE (qel::isDescendantOf (shape.object, shape.object, true));
    EXPECT_TRUE (qel::isDescendantOf (shape.object, shape.object, false));

    EXPECT_EQ (shape->position.x.findParentOfClass<TestShape>(), shape.object);
    // The number limits how many owners are looked at. The shape is two steps above x and so out
    // of reach with 1, the point is one step up, and 0 looks at none.
    EXPECT_EQ (shape->position.x.findParentOfClass<TestShape> (1), nullptr);
    EXPECT_EQ (shape->position.x.findParentOfClass<TestPoint> (1), &shape->position);
    EXPECT_EQ (shape->position.x.findParentOfClass<TestPoint> (0), nullptr);
}

TEST_F (ObjectTest, ElementsOfOwnedVectorsArePlacedByPosition)
{
    qel::OwnedVector<TestPoint> points;
    ASSERT_NE (points.getClass(), nullptr);
    for (int i = 0; i < 3; ++i)
        points.append (static_cast<TestPoint*> (qel::classOf<TestPoint>()->createObject (nullptr)), false);
    std::vector<int> path;
    points.get (2)->y.getVariablePath (path);
    // Elements have no signature in their parent, so their position in the vector takes its place
    // in the path: element 2, then variable 1 of the point.
    EXPECT_EQ (path, (std::vector<int> { 2, 1 }));
    juce::String label;
    // An element is likewise named by its vector, from its position.
    EXPECT_EQ (points.get (1)->getFriendlyName(), points.getElementLabel (label, 1));
}

// The members are plain values; whether they are read-only or shown is decided by how TestShape
// declares them.
TEST_F (ObjectTest, ReadOnlyAndVisibilityComeFromSignatures)
{
    ScopedShape shape;
    EXPECT_TRUE (shape->area.isReadOnly());
    EXPECT_FALSE (shape->area.isEditableIgnoringDependencies());
    EXPECT_FALSE (shape->area.isVisibleInParent());
    EXPECT_FALSE (shape->position.x.isReadOnly());
    EXPECT_TRUE (shape->position.x.isEditableIgnoringDependencies());
    EXPECT_TRUE (shape->weight.isVisibleInParent());
}

// Being read-only is inherited through owned links and stops at a counted one. Being editable
// takes the parents into account across both kinds.
TEST_F (ObjectTest, EditabilityFollowsOwnersAndReferencingParents)
{
    // Under the read-only area: an owned point is read-only itself; a counted one is not, yet
    // is not editable because the area is not. Nothing below is editable either way.
    ScopedShape shape;
    for (const bool owned : { true, false })
    {
        SCOPED_TRACE (owned ? "owned" : "counted");
        TestPoint point;
        // A point made on the stack here gets the link from x to itself by hand, as the walk
        // upwards depends on it.
        point.x.setParent (&point);
        point.setParent (&shape->area);
        // From here the link to the area is a reference and no longer ownership, so the area's
        // read-only state is not passed down.
        if (! owned)
            point.enableReferenceCounting();
        EXPECT_EQ (point.isReadOnly(), owned);
        EXPECT_EQ (point.x.isReadOnly(), owned);
        EXPECT_FALSE (point.isEditableIgnoringDependencies());
        EXPECT_FALSE (point.x.isEditableIgnoringDependencies());
        // The same point under an editable variable becomes editable, so the earlier refusal came
        // from the area and not from the point.
        point.setParent (&shape->weight);
        EXPECT_TRUE (point.isEditableIgnoringDependencies());
        EXPECT_TRUE (point.x.isEditableIgnoringDependencies());
    }
}

// The search for a read-only declaration must go on past owners whose classes declare none,
// instead of stopping at the first of them.
TEST_F (ObjectTest, ReadOnlyIsFoundAboveOwnersThatDeclareNone)
{
    // circle (TestCircleShape: area read-only, inherited from TestShape)
    //   area or radius (TestValue: no variables)
    //     point (TestPoint, owned: declares nothing read-only)
    //       x
    // Only the circle's declaration makes x read-only; the owners between declare none.
    ScopedShape circle ("TestCircleShape");
    auto& shape = *circle;
    auto* radius = shape.findVariable ("radius");
    ASSERT_NE (radius, nullptr);
    EXPECT_TRUE (shape.area.isReadOnly());
    EXPECT_FALSE (radius->isReadOnly());
    EXPECT_FALSE (shape.position.x.isReadOnly());
    // The same point is hung below three members of one circle, and only the read-only area makes
    // its x read-only.
    const struct
    {
        qel::Object* owner;
        bool readOnly;
    } cases[] = { { &shape.area, true }, { radius, false }, { &shape.position, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.owner->getVariableSignatureInParent()->name.toStdString());
        TestPoint point;
        point.x.setParent (&point);
        point.setParent (c.owner);
        EXPECT_EQ (point.x.isReadOnly(), c.readOnly);
        EXPECT_EQ (point.x.isEditableIgnoringDependencies(), ! c.readOnly);
    }
}

TEST_F (ObjectTest, AVariableDeclaredTwiceIsReadOnlyAsItsFirstDeclarationSays)
{
    struct Aliases : qel::Library
    {
        Aliases() { qel::declareClass<AliasedMemberShape> (*this, "AliasedMemberShape", "Object"); }
        juce::String getName() const override { return "Aliases"; }
    };
    // Registered for this test only; the tree owns it from the next statement until it is removed
    // at the end.
    auto* library = new Aliases();
    qel::getTopLevelLibrary().addChildLibrary (library);
    {
        // The inner scope destroys the object before its library, and with it its meta-class, is
        // removed.
        AliasedMemberShape shape;
        ASSERT_NE (shape.getClass(), nullptr);
        // Index 2 is the second, read-only declaration of the same member. The checks below show
        // that the member still reports its first one, which is editable.
        ASSERT_EQ (shape.getVariable (2), &shape.shared);
        EXPECT_EQ (shape.shared.getVariableSignatureInParent()->getName(), juce::String ("shared"));
        EXPECT_FALSE (shape.shared.isReadOnly());
        EXPECT_TRUE (shape.computed.isReadOnly());
    }
    qel::getTopLevelLibrary().removeChildLibrary (library);
}

// A class may use signatures that another class declared. Read-only marks among them must count
// for this class's own members and for what lies below them.
TEST_F (ObjectTest, ReadOnlyDeclarationsSharedFromAnotherClassCount)
{
    // shape (BorrowedSignaturesShape: declares nothing itself)
    //   computed, shown (read-only, as AliasedMemberShape declared them)
    //     point (TestPoint, owned)
    //       x
    struct Borrowing : qel::Library
    {
        Borrowing()
        {
            qel::declareClass<AliasedMemberShape> (*this, "AliasedMemberShape", "Object");
            auto* cls = new BorrowedSignaturesClass();
            // Set by hand because the meta-class is a custom one and is declared without the
            // templated helper. Without it, objects of this type would not find their class.
            BorrowedSignaturesShape::staticMetaClass = cls;
            qel::Library::declareClass (*this, "BorrowedSignaturesShape", cls);
        }
        juce::String getName() const override { return "Borrowing"; }
    };
    auto* library = new Borrowing();
    qel::getTopLevelLibrary().addChildLibrary (library);
    {
        BorrowedSignaturesShape shape;
        ASSERT_NE (shape.getClass(), nullptr);
        // Two variables although the class declares none itself: computed and sharedShown, taken
        // over from AliasedMemberShape.
        ASSERT_EQ (shape.getNumVariables(), 2);
        ASSERT_EQ (shape.getVariable (1), &shape.shown);
        for (auto* value : { &shape.computed, &shape.shown })
        {
            SCOPED_TRACE (value->getVariableSignatureInParent()->getName().toStdString());
            EXPECT_TRUE (value->isReadOnly());
            EXPECT_FALSE (value->isEditableIgnoringDependencies());
            TestPoint point;
            point.x.setParent (&point);
            // A point below the borrowed read-only variable shows that the mark is also found by a
            // walk from further down.
            point.setParent (value);
            EXPECT_TRUE (point.x.isReadOnly());
        }

        // Copies and look-ups by name reach the variables through the class's own getVariable.
        shape.computed.value = 2.0;
        shape.shown.value = 3.0;
        BorrowedSignaturesShape copy;
        // Copying must reach this class's own members. Offsets taken from AliasedMemberShape would
        // point to the wrong ones.
        shape.copyTo (copy);
        EXPECT_EQ (copy.computed.value, 2.0);
        EXPECT_EQ (copy.shown.value, 3.0);
        // The name comes from the borrowed signature, while the member found is the one called
        // shown here.
        EXPECT_EQ (shape.getVariableByName ("sharedShown"), &shape.shown);
    }
    qel::getTopLevelLibrary().removeChildLibrary (library);
}

TEST_F (ObjectTest, TypedClassTestsUseMetaClasses)
{
    ScopedShape circle ("TestCircleShape");
    EXPECT_TRUE (qel::isKindOf<TestShape> (circle.object));
    EXPECT_TRUE (qel::isKindOf<TestCircleShape> (circle.object));
    EXPECT_FALSE (qel::isKindOf<TestPoint> (circle.object));
    EXPECT_EQ (qel::dynamicCast<TestShape> (circle.object), circle.object);
    EXPECT_EQ (qel::dynamicCast<TestPoint> (circle.object), nullptr);
    // The cast makes the null pointer a typed one, so the template can be used; a null object
    // gives null.
    EXPECT_EQ (qel::dynamicCast<TestPoint> ((qel::Object*) nullptr), nullptr);
}

// Objects without a meta-class have to be judged by their C++ type, and the answer for a type may
// be remembered. Later rounds check that what is remembered for one question does not affect
// another.
TEST_F (ObjectTest, TypedClassTestsJudgeObjectsWithoutAMetaClassByTheirType)
{
    // Asked again and again, as the walks up from an element ask the holder at the top: a type
    // found not to be a T stays not one, the same type is still an Object, and objects with
    // meta-classes are judged by them.
    struct Holder : qel::Object
    {
    };
    struct Other : qel::Object
    {
    };
    // Two separate types without a meta-class, so an answer kept for one of them could not pass
    // for the other unnoticed.
    Holder holder;
    Other other;
    ScopedShape circle ("TestCircleShape");
    ASSERT_EQ (holder.getClass(), nullptr);
    ASSERT_EQ (other.getClass(), nullptr);
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        EXPECT_FALSE (qel::isKindOf<TestShape> (&holder));
        EXPECT_FALSE (qel::isKindOf<TestShape> (&other));
        EXPECT_TRUE (qel::isKindOf<qel::Object> (&holder));
        EXPECT_EQ (qel::dynamicCast<TestPoint> (static_cast<qel::Object*> (&holder)), nullptr);
        EXPECT_TRUE (qel::isKindOf<TestShape> (circle.object));
        EXPECT_EQ (qel::dynamicCast<TestShape> (circle.object), circle.object);
    }
}

// Remembering failures saves repeated casts but must never change an answer, so two objects of
// each type are asked twice.
TEST_F (ObjectTest, RememberedCastsAnswerAsDynamicCastForEveryObject)
{
    // Types that fail are remembered per type and target; a cast that succeeds is still made for
    // each object, its pointer adjusted to the base.
    struct Base
    {
        virtual ~Base() = default;
    };
    struct Other
    {
        virtual ~Other() = default;
        int value = 7;
    };
    // Other is the second base, so its part lies at a different address from the Base part, and a
    // cast to it has to move the pointer.
    struct Both : Base, Other
    {
    };
    struct Plain : Base
    {
    };
    Plain plain[2];
    Both both[2];
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 2; ++i)
        {
            SCOPED_TRACE (round * 2 + i);
            EXPECT_EQ (qel::castRemembered<Other> (static_cast<Base*> (&plain[i])), nullptr);
            // Compared with the address the language itself gives for this object, which would
            // expose a pointer reused from the other one.
            EXPECT_EQ (qel::castRemembered<Other> (static_cast<Base*> (&both[i])), static_cast<Other*> (&both[i]));
            EXPECT_EQ (qel::castRemembered<Both> (static_cast<Base*> (&both[i])), &both[i]);
            // Both and Plain share the base Base, but neither is the other, so each cast between
            // them fails.
            EXPECT_EQ (qel::castRemembered<Plain> (static_cast<Base*> (&both[i])), nullptr);
            EXPECT_EQ (qel::castRemembered<Plain> (static_cast<Base*> (&plain[i])), &plain[i]);
            EXPECT_EQ (qel::castRemembered<Other> (static_cast<Base*> (nullptr)), nullptr);
        }
}

// Inside the owner's text a long variable is cut to its first ten characters and three dots, while
// its own text stays complete.
TEST_F (ObjectTest, TextFormShortensLongVariables)
{
    TestPoint point;
    point.x.value = 1;
    point.y.value = 2;
    EXPECT_EQ (point.toString(), juce::String ("TestPoint(1, 2)"));
    point.x.value = 1234567.0123456789;
    const auto longText = point.x.toString();
    // Makes sure the number really gives a long text, or the shortening would not be tested.
    ASSERT_GT (longText.length(), 16);
    EXPECT_EQ (point.toString(), "TestPoint(" + longText.substring (0, 10) + "..., 2)");

    qel::Object classless;
    EXPECT_TRUE (classless.toString().endsWith ("()"));
}

TEST_F (ObjectTest, FriendlyNamesPreferTheSignatureInTheParent)
{
    ScopedShape shape;
    // The label differs from the variable's name, which shows that it comes from the declaration
    // in TestShape; without a parent, the shape falls back to a name of its own.
    EXPECT_EQ (shape->weight.getFriendlyName(), juce::String ("Mass"));
    EXPECT_EQ (shape->position.getFriendlyName(), juce::String ("Position"));
    EXPECT_EQ (shape->getFriendlyName(), juce::String ("Test Shape"));
}
} // namespace objectTest
