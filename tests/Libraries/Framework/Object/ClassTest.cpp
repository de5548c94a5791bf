// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ObjectTestLibrary.h"
#include "Support/DeclaredMemberParents.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/ClassObject.h"

namespace classTest
{
using namespace qeltest;
using ClassTest = ObjectTestSuite;

// Exercises the framework's class objects against registered test classes: how signatures and
// attributes are inherited and merged, how names and relations between classes are worked out, and
// how a variable index leads to a member of an object and back. Tests fetch classes by name
// through cls and compare them by pointer. Where the registered classes are not enough, small
// libraries beside the tests declare more in their constructors and serve a single test or block.
// Class objects are shared state, so a test that deinitialises one initialises it again before
// using its variables, and process-wide settings or added child libraries are undone at the end.
qel::Class* cls (const char* name)
{
    auto* found = qel::findClassByName (name);
    // GoogleTest's ASSERT_ macros return without a value and cannot be used in a function that has
    // a result. A missing name is therefore recorded as a failure and null still goes back to the
    // caller.
    EXPECT_NE (found, nullptr) << name;
    return found;
}

// TestCircleShape has four signatures: position, weight and area from TestShape at 0 to 2, then
// radius at 3, which is why its first own variable is 3.
TEST_F (ClassTest, InheritedSignaturesComeFirstAndAreCopies)
{
    auto* shape = cls ("TestShape");
    auto* circle = cls ("TestCircleShape");
    ASSERT_EQ (circle->getNumVariableSignatures(), 4);
    EXPECT_EQ (circle->getFirstOwnVariable(), 3);
    EXPECT_EQ (circle->getVariableSignature (3)->name, juce::String ("radius"));
    EXPECT_EQ (circle->findVariableIndex ("weight"), 1);

    // The circle changed the inherited default of weight in its own copy only.
    EXPECT_NE (circle->getVariableSignature (1), shape->getVariableSignature (1));
    // Both defaults sit at index 1. The override of 20.0 changes the inherited slot in place
    // instead of adding a fifth signature, and the base still answers 10.
    EXPECT_EQ (circle->getVariableSignature (1)->getReal ("default", 0.0), 20.0);
    EXPECT_EQ (shape->getVariableSignature (1)->getInteger ("default", 0), 10);

    // The signature holds the resolved class object, so a pointer comparison is enough.
    EXPECT_EQ (shape->getVariableSignature (0)->variableClass, cls ("TestPoint"));
    EXPECT_TRUE (shape->getVariableSignature (2)->readOnly);
    // A version is not inherited: the derived class answers 0 although its base has 3.
    EXPECT_EQ (shape->getVersion(), 3);
    EXPECT_EQ (circle->getVersion(), 0);
}

TEST_F (ClassTest, AVariableIndexAnswersForTheClassAskedWhicheverClassHeardTheNameBefore)
{
    // One string per name, as a document's reader gives them, asked of several classes in turn
    // and twice over: an answer for one class never stands for another.
    const juce::String x ("x"), position ("position"), weight ("weight"), area ("area"), radius ("radius"), missing ("missing");
    struct Case
    {
        const char* className;
        // A reference, so that the very same string object is put to several classes. The strings
        // above must outlive the table.
        const juce::String& name;
        // Inherited variables count, so position is 0 for the circle too; -1 means the class has
        // no variable of that name.
        int index;
    };
    const Case cases[] = {
        { "TestPoint", x, 0 },
        { "TestShape", x, -1 },
        { "TestCircleShape", x, -1 },
        { "TestShape", position, 0 },
        { "TestPoint", position, -1 },
        { "TestCircleShape", position, 0 },
        { "TestShape", weight, 1 },
        { "TestCircleShape", weight, 1 },
        { "TestShape", area, 2 },
        { "TestCircleShape", area, 2 },
        { "TestCircleShape", radius, 3 },
        { "TestShape", radius, -1 },
        { "TestPoint", radius, -1 },
        { "TestPoint", missing, -1 },
        { "TestCircleShape", missing, -1 },
    };
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases)
        {
            EXPECT_EQ (cls (c.className)->findVariableIndex (c.name), c.index) << c.className << "." << c.name << " round " << round;
            // Another string of the same text gets the same answer.
            EXPECT_EQ (cls (c.className)->findVariableIndex (juce::String (c.name.toRawUTF8())), c.index) << c.className << "." << c.name;
        }
}

TEST_F (ClassTest, AttributesMergeOverTheBaseClassInPlace)
{
    auto* bounded = cls ("BoundedValue");
    // The fallback differs from the expected value, here -1.0 against 0.0, so a pass shows that
    // the attribute was really found.
    EXPECT_EQ (bounded->getReal ("minimum", -1.0), 0.0);
    EXPECT_EQ (cls ("TestCircleShape")->getString ("nameForFriendlyNames", {}), juce::String ("Shape"));
    EXPECT_EQ (cls ("TestCircleShape")->getClassAttribute ("interpolationKey", nullptr), cls ("TestValue"));
    // On TestPoint a null fallback makes interpolationKey answer with the asked class itself,
    // while a fallback given by the caller wins. Another name, such as other, simply returns the
    // null it was given.
    EXPECT_EQ (cls ("TestPoint")->getClassAttribute ("interpolationKey", nullptr), cls ("TestPoint"));
    EXPECT_EQ (cls ("TestPoint")->getClassAttribute ("interpolationKey", cls ("TestValue")), cls ("TestValue"));
    EXPECT_EQ (cls ("TestPoint")->getClassAttribute ("other", nullptr), nullptr);
    // Type and name filter together: the shorter text name finds nameForFriendlyNames among the
    // string attributes.
    EXPECT_EQ (cls ("TestShape")->getAttributeNamesOfType ((int) qel::State::Type::stringType, "name"), juce::StringArray ({ "nameForFriendlyNames" }));

    auto* circle = cls ("TestCircleShape");
    auto* radius = circle->findVariableSignature ("radius");
    EXPECT_TRUE (circle->getVariableBooleanAttribute (radius, "propagateChildrenChanges", false));
    // Shape is also what the circle class answers for itself above, and the empty fallback shows
    // that the value was found when asking through radius.
    EXPECT_EQ (circle->getVariableStringAttribute (radius, "nameForFriendlyNames", {}), juce::String ("Shape"));
}

// TestCircleShape, whose nameForFriendlyNames is Shape, loses that ending and becomes Test Circle,
// while its base TestShape keeps the same ending. What remains is split into words.
TEST_F (ClassTest, FriendlyNamesDropTheBaseSuffix)
{
    EXPECT_EQ (cls ("TestCircleShape")->getFriendlyName(), juce::String ("Test Circle"));
    EXPECT_EQ (cls ("TestShape")->getFriendlyName(), juce::String ("Test Shape"));
    EXPECT_EQ (cls ("BoundedValue")->getFriendlyName(), juce::String ("Bounded"));
    EXPECT_EQ (cls ("Object")->getFriendlyName(), juce::String ("Object"));
    EXPECT_EQ (cls ("StrictBoundedValue")->getFriendlyName(), juce::String ("Strict")); // "Bounded" is only inherited
    EXPECT_EQ (cls ("Shape")->getFriendlyName(), juce::String ("Shape"));               // the suffix is the whole name
}

TEST_F (ClassTest, DeclaredVariablesOfAnotherClassAreShared)
{
    auto* shared = cls ("SharedPoint");
    ASSERT_EQ (shared->getNumVariableSignatures(), 2);
    // The pointers are equal, unlike the inherited signatures of the first test, which are copies.
    // A change to this signature would show in both classes.
    EXPECT_EQ (shared->getVariableSignature (1), cls ("TestPoint")->getVariableSignature (1));
    auto* point = static_cast<SharedPoint*> (shared->createObject (nullptr));
    // The test takes its own reference before using the object and gives it back once the last
    // check is done.
    point->addReference();
    EXPECT_EQ (point->y.value, -2.0);
    point->releaseReference();
}

// Box(BoundedValue) inherits from Box(TestValue) because BoundedValue inherits from TestValue, and
// not the other way round. TestPoint has no such tie to TestValue, so the boxes of the two are
// unrelated.
TEST_F (ClassTest, TemplateInstancesInheritByArguments)
{
    auto* boxPoint = cls ("Box(TestPoint)");
    auto* boxValue = cls ("Box(TestValue)");
    auto* boxBounded = cls ("Box(BoundedValue)");
    EXPECT_TRUE (boxBounded->inheritsFrom (boxValue));
    EXPECT_FALSE (boxValue->inheritsFrom (boxBounded));
    EXPECT_FALSE (boxPoint->inheritsFrom (boxValue));

    struct BoxNamed : qel::Library
    {
        BoxNamed() { qel::Library::declareClass (*this, "Box", new qel::TypedClass<TestValue> ("Object", {})); }
        juce::String getName() const override { return "BoxNamed"; }
    };
    // Has to exist before the lookup below, since its constructor declares a class under the plain
    // name Box.
    BoxNamed named;
    // An instance also counts as inheriting from the class that carries its template name without
    // arguments.
    EXPECT_TRUE (boxPoint->inheritsFrom (qel::findClassByName ("Box")));
    EXPECT_EQ (boxBounded->findCommonBaseClass (boxValue), boxValue);
    EXPECT_EQ (cls ("TestPoint")->findCommonBaseClass (cls ("BoundedValue")), cls ("Object"));
    // The two meet at TestValue, so Box(TestValue) itself has TestValue among its bases.
    EXPECT_EQ (cls ("BoundedValue")->findCommonBaseClass (boxValue), cls ("TestValue"));
}

TEST_F (ClassTest, CompanionClassesFollowTheNamingConvention)
{
    struct Companions : qel::Library
    {
        Companions()
        {
            qel::Library::declareClass (*this, "TestShapeHelper", new qel::TypedClass<TestValue> ("Object", {}));
            qel::Library::declareClass (*this, "TestValueBoxHelper", new qel::TypedClass<TestValue> ("Object", {}));
        }
        juce::String getName() const override { return "Companions"; }
    };
    auto* companions = new Companions();
    qel::getTopLevelLibrary().addChildLibrary (companions);

    EXPECT_EQ (cls ("TestCircleShape")->findCompanionClass ("Helper"), cls ("TestShapeHelper")); // through the base
    // For a template instance the argument comes before the template name: TestValue, Box and
    // Helper give TestValueBoxHelper.
    EXPECT_EQ (cls ("Box(TestValue)")->findCompanionClass ("Helper"), cls ("TestValueBoxHelper"));
    // Neither TestPoint nor a base of it has a helper, and the search ends in null without a
    // failure.
    EXPECT_EQ (cls ("TestPoint")->findCompanionClass ("Helper"), nullptr);

    // The top-level library outlasts this test, so the helpers are taken out again; otherwise
    // later tests in the same process could find them.
    qel::getTopLevelLibrary().removeChildLibrary (companions);
}

TEST_F (ClassTest, DeclaringAnUnknownVariableClassIsReported)
{
    struct Broken : qel::Library
    {
        Broken() { qel::Library::declareClass (*this, "BrokenClass", new qel::TypedClass<TestValue> ("Object", {})); }
        juce::String getName() const override { return "Broken"; }
    };
    Broken broken;
    // Taken straight from the library, whose constructor declares exactly one class, so front is
    // that class.
    auto* brokenClass = broken.getClasses().front();
    brokenClass->initialize();
    juce::String messages;
    // The context writes into messages through the pointer, so the string is declared first and
    // outlives it.
    qel::ToStringExecutionContext context (&messages);
    brokenClass->declareVariable (context, "NoSuchValue", "thing", false, {});
    // The whole text is compared, closing newline included, so a second message would fail the
    // test as well. The class being declared is named after the error.
    EXPECT_EQ (messages, juce::String ("Error: Could not parse class name: NoSuchValue (in BrokenClass)\n"));
    EXPECT_EQ (brokenClass->getNumVariableSignatures(), 1);
}

TEST_F (ClassTest, ReinitialisingRebuildsTheSameSchema)
{
    auto* circle = cls ("TestCircleShape");
    circle->initialize(); // a second call does nothing
    ASSERT_EQ (circle->getNumVariableSignatures(), 4);
    // Empties the signature list, which initialize then fills from the declarations again. The
    // count must return to 4, not grow to 8, and the circle's override of 20.0 must be applied
    // once more.
    circle->deinitialize();
    EXPECT_FALSE (circle->isClassInitialized());
    EXPECT_EQ (circle->getNumVariableSignatures(), 0);
    circle->initialize();
    ASSERT_EQ (circle->getNumVariableSignatures(), 4);
    EXPECT_EQ (circle->getVariableSignature (3)->name, juce::String ("radius"));
    EXPECT_EQ (circle->getVariableSignature (1)->getReal ("default", 0.0), 20.0);
}

TEST_F (ClassTest, EveryIndexReachesItsMemberThroughTheWholeChainAndAfterReinitialising)
{
    auto* circle = cls ("TestCircleShape");
    // Run before and after the class is rebuilt, on a new object each time, because the way from
    // index to member has to survive the rebuild.
    const auto check = [circle] {
        TestCircleShape shape;
        // Listed in signature order, base class members first, so a position in this list is also
        // the variable index.
        const std::vector<qel::Object*> members { &shape.position, &shape.weight, &shape.area, &shape.radius };
        for (int i = 0; i < (int) members.size(); ++i)
            EXPECT_EQ (circle->getVariable (&shape, i), members[(size_t) i]) << i;
        // Below the range, just past its end (4) and far beyond: each gives null instead of
        // reading outside the object.
        for (int outside : { -1, (int) members.size(), 100 })
            EXPECT_EQ (circle->getVariable (&shape, outside), nullptr) << outside;
        // The base class reaches only its own members.
        EXPECT_EQ (cls ("TestShape")->getVariable (&shape, 2), &shape.area);
        // Index 3 is radius to the circle, but TestShape knows only 0 to 2 and answers null even
        // though this object has such a member.
        EXPECT_EQ (cls ("TestShape")->getVariable (&shape, 3), nullptr);
    };
    check();
    circle->deinitialize();
    circle->initialize();
    check();
}

/** Bytes before a framework object's part. */
struct Padding
{
    // Makes Padding polymorphic, which the layout depends on. Under the Itanium C++ ABI the first
    // base with a virtual table goes to offset zero, so without this the framework base would be
    // placed in front and nothing would be shifted.
    virtual ~Padding() = default;
    // On a usual 64-bit target these 24 bytes follow an 8 byte virtual table pointer, so the next
    // base starts 32 bytes into the object.
    double bytes[3] = {};
};

/** A value whose framework part does not start the object. */
class PaddedReal : public Padding, public qel::Real
{
};

/** An object whose framework part does not start it, with a padded member. */
class PaddedCarrier : public Padding, public qel::Object
{
    QEL_OBJECT (PaddedCarrier, qel::Object)

public:
    // The members of PaddedChild do not exist yet when this runs, so that class makes its own call
    // in its own constructor.
    PaddedCarrier() { qel::parentDeclaredMembers (*this); }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&PaddedCarrier::first, "Real", "first", { { "default", "1.5" } });
        // Declared as Real although the C++ type is PaddedReal: what has to be reached is the Real
        // part inside the member, not the member's first byte.
        c.variable (&PaddedCarrier::padded, "Real", "padded", { { "default", "2.5" } });
    }
    qel::Real first;
    PaddedReal padded;
};

/** Adds a member and a variable held elsewhere, each object's own. */
class PaddedChild : public PaddedCarrier
{
    QEL_OBJECT (PaddedChild, PaddedCarrier)

public:
    PaddedChild() { qel::parentDeclaredMembers (*this); }
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The variable lives on the heap, at no fixed distance from its owner, so it is reached by
        // calling this accessor on the object. The cast requires that object to be a PaddedChild.
        c.variableThrough ([] (qel::Object& object) -> qel::Object* { return static_cast<PaddedChild&> (object).elsewhere.get(); }, "Real", "elsewhere",
                           { { "default", "3.5" } });
        // Index 3: first and padded take 0 and 1 from the base, elsewhere takes 2.
        c.variable (&PaddedChild::last, "Real", "last", { { "default", "4.5" } });
    }
    std::unique_ptr<qel::Real> elsewhere = std::make_unique<qel::Real>();
    qel::Real last;
};

struct PaddedLibrary : qel::Library
{
    PaddedLibrary()
    {
        qel::declareClass<PaddedCarrier> (*this, "PaddedCarrier", "Object");
        qel::declareClass<PaddedChild> (*this, "PaddedChild", "PaddedCarrier");
    }
    juce::String getName() const override { return "PaddedLibrary"; }
};

TEST_F (ClassTest, ObjectsMadeReachTheirMembersWhereverTheyLieAndOtherVariablesThroughTheirAccessors)
{
    PaddedLibrary library;
    library.initialize();
    auto* child = cls ("PaddedChild");
    ASSERT_NE (child, nullptr);
    ASSERT_EQ (child->getNumVariableSignatures(), 4);
    // Checks one object in both directions, index to variable and variable to index, along with
    // parents and values. The values must be given in index order, one for each of the four
    // variables.
    const auto expect = [child] (PaddedChild& object, std::initializer_list<double> values) {
        // The cast to Real moves the address past the Padding base, so the list holds the
        // framework part's address, the one getVariable has to return.
        const std::vector<qel::Object*> variables { &object.first, static_cast<qel::Real*> (&object.padded), object.elsewhere.get(), &object.last };
        for (int i = 0; i < (int) variables.size(); ++i)
        {
            EXPECT_EQ (object.getVariable (i), variables[(size_t) i]) << i;
            EXPECT_EQ (child->getVariable (&object, i), variables[(size_t) i]) << i;
            EXPECT_EQ (variables[(size_t) i]->getParent(), &object) << i;
            // An initializer_list has no subscript operator, hence the step through begin.
            EXPECT_EQ (static_cast<qel::Real*> (variables[(size_t) i])->getValue(), values.begin()[i]) << i;
            // And back: each variable's place, found at its distance or through its accessor.
            EXPECT_EQ (object.getVariableIndex (variables[(size_t) i]), i) << i;
        }
        EXPECT_EQ (object.getVariable (4), nullptr);
        qel::Real foreign;
        // The object itself, a value belonging to nothing and null are not variables of the
        // object. The casts give the braced list a single element type.
        for (const qel::Object* other : { static_cast<const qel::Object*> (&object), static_cast<const qel::Object*> (&foreign), static_cast<const qel::Object*> (nullptr) })
            EXPECT_EQ (object.getVariableIndex (other), -1);
    };

    // One object before anything of its class was made, then objects made from the prototype,
    // each with its own variable held elsewhere.
    PaddedChild early;
    // Works on an object built directly in C++, even before initializeInstance is called on it.
    EXPECT_EQ (child->getVariable (&early, 1), static_cast<qel::Real*> (&early.padded));
    EXPECT_EQ (child->getVariable (&early, 2), early.elsewhere.get());
    child->initializeInstance (&early, nullptr);
    // The declared defaults 1.5 to 4.5 are not applied to this object, which keeps its zeros; they
    // appear in the objects made by createObject below.
    expect (early, { 0.0, 0.0, 0.0, 0.0 });
    for (int round = 0; round < 2; ++round)
    {
        auto* made = dynamic_cast<PaddedChild*> (child->createObject (nullptr));
        ASSERT_NE (made, nullptr);
        made->addReference();
        expect (*made, { 1.5, 2.5, 3.5, 4.5 });
        made->copyTo (early);
        made->releaseReference();
    }
    // The copied values arrived in early's own variables: addresses and parents are checked again,
    // so elsewhere is still the one early allocated.
    expect (early, { 1.5, 2.5, 3.5, 4.5 });
    EXPECT_EQ (cls ("PaddedCarrier")->getVariable (&early, 1), static_cast<qel::Real*> (&early.padded));
    // To PaddedChild index 2 is elsewhere, but the base class ends at 1 even when given an object
    // of the derived class.
    EXPECT_EQ (cls ("PaddedCarrier")->getVariable (&early, 2), nullptr);

    // After the class is declared anew, the same.
    child->deinitialize();
    child->initialize();
    auto* again = dynamic_cast<PaddedChild*> (child->createObject (nullptr));
    ASSERT_NE (again, nullptr);
    again->addReference();
    expect (*again, { 1.5, 2.5, 3.5, 4.5 });
    again->releaseReference();
}

/** A shared signature of another class, then a member of its own. */
class SharedThenMember : public qel::Object
{
    QEL_OBJECT (SharedThenMember, qel::Object)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        // Takes one signature from TestPoint. It fills index 0 without any C++ member to match, so
        // member lands at index 1, and signature indices and member positions no longer run in
        // step.
        c.getClass().declareVariablesOf ("TestPoint", 0, 1);
        c.variable (&SharedThenMember::member, "TestValue", "member");
    }
    TestValue member;
};

struct SharedThenMemberLibrary : qel::Library
{
    SharedThenMemberLibrary() { qel::declareClass<SharedThenMember> (*this, "SharedThenMember", "Object"); }
    juce::String getName() const override { return "SharedThenMemberLibrary"; }
};

TEST_F (ClassTest, AMemberDeclaredAfterSharedSignaturesIsReachedAtItsOwnIndex)
{
    SharedThenMemberLibrary library;
    library.initialize();
    auto* declared = cls ("SharedThenMember");
    ASSERT_NE (declared, nullptr);
    ASSERT_EQ (declared->getNumVariableSignatures(), 2);
    SharedThenMember object;
    // The shared signature has no member here; the member is where its signature is.
    EXPECT_EQ (declared->getVariable (&object, 0), nullptr);
    EXPECT_EQ (declared->getVariable (&object, 1), &object.member);
    EXPECT_EQ (declared->getVariableSignature (1)->getName(), juce::String ("member"));
}

/** One member reached first through an accessor, then as a member twice, and another member. */
class AliasedPlaces : public qel::Object
{
    QEL_OBJECT (AliasedPlaces, qel::Object)

public:
    AliasedPlaces() { qel::parentDeclaredMembers (*this); }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&AliasedPlaces::first, "TestValue", "first");
        // Index 1 reaches the same object as the member declared next at index 2, so a search for
        // shown must answer 1, although that place is found through an accessor and not by an
        // offset.
        c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<AliasedPlaces&> (object).shown; }, "TestValue", "alias");
        c.variable (&AliasedPlaces::shown, "TestValue", "shown");
        c.variable (&AliasedPlaces::other, "TestValue", "other");
        // Declares the member of index 3 again at index 4; a search for it answers 3.
        c.variable (&AliasedPlaces::other, "TestValue", "otherAgain");
    }
    TestValue first, shown, other;
};

struct AliasedPlacesLibrary : qel::Library
{
    AliasedPlacesLibrary() { qel::declareClass<AliasedPlaces> (*this, "AliasedPlaces", "Object"); }
    juce::String getName() const override { return "AliasedPlacesLibrary"; }
};

TEST_F (ClassTest, AVariablesIndexIsTheFirstPlaceAnyDeclarationReachesIt)
{
    AliasedPlacesLibrary library;
    library.initialize();
    auto* declared = cls ("AliasedPlaces");
    ASSERT_NE (declared, nullptr);
    ASSERT_EQ (declared->getNumVariableSignatures(), 5);
    // An object made directly teaches the class where its members lie at its first search; then
    // an object made from the class.
    size_t placed = 0;
    EXPECT_EQ (declared->getMemberOffsets (placed), nullptr);
    // The directly built object has to come first: the null offsets checked above show that its
    // search is the one that fills them.
    for (const bool made : { false, true })
    {
        auto* object = made ? static_cast<AliasedPlaces*> (declared->createObject (nullptr)) : new AliasedPlaces();
        object->addReference();
        TestValue foreign;
        const std::pair<const qel::Object*, int> cases[] = { { &object->first, 0 }, { &object->shown, 1 }, { &object->other, 3 }, { &foreign, -1 }, { object, -1 }, { nullptr, -1 } };
        for (const auto& [variable, index] : cases)
        {
            EXPECT_EQ (object->getVariableIndex (variable), index) << made << " " << index;
            // The search through the object and the one through its class must agree in every
            // case.
            EXPECT_EQ (declared->findVariableIndexOf (object, variable), index) << made << " " << index;
        }
        // The signature follows the same rule as the index: the first place is 1, so the name is
        // alias and not shown.
        EXPECT_EQ (object->shown.getVariableSignatureInParent()->getName(), juce::String ("alias"));
        EXPECT_NE (declared->getMemberOffsets (placed), nullptr);
        object->releaseReference();
    }
}

TEST_F (ClassTest, EachConstructorParentsTheMembersItsClassDeclaresOnceAfterReinitialising)
{
    auto* circle = cls ("TestCircleShape");
    circle->deinitialize();
    circle->initialize(); // the member list is rebuilt, not appended to
    // Each class lists only what it declares itself: radius for the circle, and position, weight
    // and area for TestShape. The inherited members are left to the base class constructor.
    EXPECT_EQ (circle->getMemberAccessors().size(), 1u);
    EXPECT_EQ (cls ("TestShape")->getMemberAccessors().size(), 3u);

    TestCircleShape shape;
    for (auto* member : std::initializer_list<qel::Object*> { &shape.position, &shape.weight, &shape.area, &shape.radius })
        EXPECT_EQ (member->getParent(), &shape) << testSupport::nameOfVariable (shape, member);
    // Parenting goes one level at a time: the coordinates belong to the point, and the point to
    // the shape.
    EXPECT_EQ (shape.position.x.getParent(), &shape.position);
    EXPECT_EQ (shape.position.y.getParent(), &shape.position);
}

/** Declares a member its constructor does not parent. */
class ForgetfulShape : public TestShape
{
    QEL_OBJECT (ForgetfulShape, TestShape)

public:
    // No constructor here calls parentDeclaredMembers, so depth gets no parent in an object built
    // directly, while TestShape's constructor still looks after the inherited members.
    TestValue depth;
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&ForgetfulShape::depth, "TestValue", "depth"); }
};

struct ForgetfulLibrary : qel::Library
{
    ForgetfulLibrary() { qel::declareClass<ForgetfulShape> (*this, "ForgetfulShape", "TestShape"); }
    juce::String getName() const override { return "ForgetfulTests"; }
};

TEST_F (ClassTest, TheMemberCheckNamesOnlyTheMemberAConstructorLeftUnparented)
{
    auto& top = qel::getTopLevelLibrary();
    top.addChildLibrary (new ForgetfulLibrary());
    // Made by its class, the object is whole: only the object built in C++ lacks the parent.
    EXPECT_EQ (testSupport::findUnparentedDeclaredMembers (*cls ("ForgetfulShape")), juce::StringArray ({ "ForgetfulShape built.depth" }));
    // Removal goes by the text getName returns, which differs from the struct's name.
    top.removeChildLibrary ("ForgetfulTests");
    EXPECT_EQ (testSupport::findUnparentedDeclaredMembers (*cls ("TestCircleShape")), juce::StringArray());
}

TEST_F (ClassTest, ClassesConvertIntoClassObjects)
{
    auto* holder = qel::findClassByName ("ClassObject");
    ASSERT_NE (holder, nullptr);
    auto* target = holder->createObject (nullptr);
    target->addReference();
    cls ("TestShape")->convertTo (*target);
    EXPECT_EQ (static_cast<qel::ClassObject*> (target)->getValue(), cls ("TestShape"));
    // Pins the answer for this target as false, even though convertTo has just filled it.
    EXPECT_FALSE (cls ("TestShape")->canConvertTo (*target));
    target->releaseReference();
}

TEST_F (ClassTest, AbstractClassesMakeNoInstances)
{
    EXPECT_TRUE (cls ("TestAbstract")->isAbstract());
    // An abstract class answers with null, so a caller of createObject has to check the result
    // before taking a reference.
    EXPECT_EQ (cls ("TestAbstract")->createObject (nullptr), nullptr);
    EXPECT_TRUE (cls ("Object")->isAbstract());
    EXPECT_FALSE (cls ("ObjectSpace")->isAbstract());
}

//==============================================================================
/** A class whose shader text names a source file that a test plants on disk. */
class ShaderCarrier : public qel::Object
{
    QEL_OBJECT (ShaderCarrier, qel::Object)

public:
    // Read when the class declares its attributes, so a test must set it before initialising the
    // library.
    static inline juce::String originPath;
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Attribute texts are parsed as values, so a string carries its own quotes inside the
        // literal; quoted does the same for the path.
        c.attribute ("shaderSourceCode", "\"embedded\"");
        c.attribute ("shaderSourceCodeOrigin", originPath.quoted());
    }
};

struct OriginLibrary : qel::Library
{
    OriginLibrary() { qel::declareClass<ShaderCarrier> (*this, "ShaderCarrier", "Object"); }
    juce::String getName() const override { return "Origin"; }
};

TEST_F (ClassTest, SourceFilesReplaceEmbeddedAttributesOnlyWhenEnabled)
{
    juce::TemporaryFile planted (".glsl");
    // The spaces at both ends and the CRLF line ends are there to be removed: the attribute is
    // expected as two trimmed lines joined by a single newline.
    ASSERT_TRUE (planted.getFile().replaceWithText ("  from disk\r\nline two  \r\n"));
    ShaderCarrier::originPath = planted.getFile().getFullPathName();

    {
        // Each block has its own library, so ShaderCarrier is declared anew with the setting and
        // the path in force at that moment.
        OriginLibrary library;
        library.initialize();
        EXPECT_EQ (qel::classOf<ShaderCarrier>()->getString ("shaderSourceCode", {}), juce::String ("embedded"));
    }

    // A static setting that reaches beyond this test's class, hence the reset at the end; left on,
    // it would carry over into later tests of the same process.
    qel::Class::setAttributeSourceFilesEnabled (true);
    {
        OriginLibrary library;
        library.initialize();
        EXPECT_EQ (qel::classOf<ShaderCarrier>()->getString ("shaderSourceCode", {}), juce::String ("from disk\nline two"));
    }
    ShaderCarrier::originPath = planted.getFile().getSiblingFile ("missing.glsl").getFullPathName();
    {
        OriginLibrary library;
        library.initialize();
        // With reading enabled but no file at the path, the embedded text stays in use.
        EXPECT_EQ (qel::classOf<ShaderCarrier>()->getString ("shaderSourceCode", {}), juce::String ("embedded"));
    }
    qel::Class::setAttributeSourceFilesEnabled (false);
}

//==============================================================================
/** A class declaring an attribute of its own, registered with more. */
class OptionCarrier : public qel::Object
{
    QEL_OBJECT (OptionCarrier, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("mainValue", "\"own\""); }
};

struct OptionLibrary : qel::Library
{
    OptionLibrary()
    {
        // The unquoted 1.5 under strings remains text, while 0.5 under attributes is parsed and
        // read back as a real. mainValue is also declared by the class, to show which of the two
        // wins.
        qel::declareClass<OptionCarrier> (*this, "OptionCarrier", "Object", { .strings = { { "shaderSourceCode", "1.5" } }, .attributes = { { "minimum", "0.5" }, { "mainValue", "\"registered\"" } } });
    }
    juce::String getName() const override { return "Options"; }
};

// The registration's strings come first and stay text, then its object texts, then the class's
// own declarations, which win over the registration's.
TEST_F (ClassTest, RegistrationAttributesComeBeforeTheClassOwnWithStringsKeptAsText)
{
    OptionLibrary library;
    library.initialize();
    auto* carrier = qel::classOf<OptionCarrier>();
    ASSERT_NE (carrier, nullptr);
    juce::StringArray names;
    for (const auto& entry : carrier->getEntries())
        names.add (entry.name);
    // Guards the removal below, whose count would be negative with fewer than three names.
    ASSERT_GE (names.size(), 3);
    // Keeps the last three names, dropping whatever entries come before them: with five, the first
    // two go.
    names.removeRange (0, names.size() - 3);
    // mainValue appears once although it is declared twice, so the class's own value replaced the
    // registered one in its place.
    EXPECT_EQ (names, juce::StringArray ({ "shaderSourceCode", "minimum", "mainValue" }));
    ASSERT_NE (carrier->findState ("shaderSourceCode"), nullptr);
    // The stored type is checked as well as the text, since 1.5 could just as well be read as a
    // number.
    EXPECT_EQ (carrier->findState ("shaderSourceCode")->getType(), qel::State::Type::stringType);
    EXPECT_EQ (carrier->getString ("shaderSourceCode", {}), juce::String ("1.5"));
    EXPECT_EQ (carrier->getReal ("minimum", 0.0), 0.5);
    EXPECT_EQ (carrier->getString ("mainValue", {}), juce::String ("own"));
}
} // namespace classTest
