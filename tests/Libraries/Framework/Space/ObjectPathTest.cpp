// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "SpaceTestClasses.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Space/ObjectPath.h"

namespace objectPathTest
{
using namespace spacetest;

/** A point held by an owned pointer and points held by an owned vector.

        PathHolder
        ├── pointer ──> SpacePoint (x, y)
        └── points  ──> SpacePoint, SpacePoint, ...
*/
class PathHolder : public qel::Object
{
    QEL_OBJECT (PathHolder, qel::Object)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&PathHolder::pointer, "OwnedPointer(SpacePoint)", "pointer");
        c.variable (&PathHolder::points, "OwnedVector(SpacePoint)", "points");
    }
    qel::OwnedPointer<SpacePoint> pointer;
    qel::OwnedVector<SpacePoint> points;
};

class PathTestLibrary : public qel::Library
{
public:
    PathTestLibrary() { qel::declareClass<PathHolder> (*this, "PathHolder", "Object"); }
    juce::String getName() const override { return "PathTests"; }
};

class ObjectPathTest : public SpaceSuite
{
public:
    static void SetUpTestSuite()
    {
        SpaceSuite::SetUpTestSuite();
        // Added after the base class has registered SpacePoint, the element type that PathHolder's
        // variables name in their type text.
        pathLibrary = new PathTestLibrary();
        qel::getTopLevelLibrary().addChildLibrary (pathLibrary);
    }
    static void TearDownTestSuite()
    {
        // Reverse order of the set-up: the library that refers to SpacePoint goes before the one
        // that declares it.
        qel::getTopLevelLibrary().removeChildLibrary (pathLibrary);
        SpaceSuite::TearDownTestSuite();
    }

protected:
    static inline PathTestLibrary* pathLibrary = nullptr;

    // Builds a holder with one point behind its pointer and numPoints points in its vector. The
    // caller gets a borrowed pointer: the one reference taken here is listed in made and given
    // back by TearDown.
    PathHolder* makeHolder (int numPoints)
    {
        auto* holder = static_cast<PathHolder*> (qel::findClassByName ("PathHolder")->createObject (nullptr));
        holder->addReference();
        auto newPoint = [] { return static_cast<SpacePoint*> (qel::findClassByName ("SpacePoint")->createObject (nullptr)); };
        holder->pointer.set (newPoint(), false);
        for (int i = 0; i < numPoints; ++i)
            holder->points.append (newPoint(), false);
        made.push_back (holder);
        return holder;
    }
    // Gives back one reference for each object in made, so whatever is put there must have had
    // addReference called on it exactly once. This runs before the base class destroys the scope
    // and the program. The test framework builds a new fixture for each test, so the list starts
    // empty.
    void TearDown() override
    {
        for (auto* o : made)
            o->releaseReference();
        SpaceSuite::TearDown();
    }
    std::vector<qel::Object*> made;
};

TEST_F (ObjectPathTest, MemberPathsFollowIntoAnotherObjectOfTheSameShape)
{
    auto* edited = makeNode ("edited");
    auto* other = makeNode ("other");
    made.push_back (edited);
    made.push_back (other);
    // These nodes never join a space or a parent, so the references taken here are the ones that
    // TearDown releases.
    edited->addReference();
    other->addReference();

    qel::ObjectPath path;
    ASSERT_TRUE (path.build (*edited, edited->position.x));
    ASSERT_EQ (path.getSteps().size(), 2u);
    EXPECT_EQ (path.getSteps()[0].name, "position");
    EXPECT_EQ (path.getSteps()[1].name, "x");
    EXPECT_EQ (path.getSteps()[1].objectClass, qel::findClassByName ("Real"));
    // The steps recorded from edited, position and then x, lead to the member of the same name in
    // other.
    EXPECT_EQ (path.resolve (*other), &other->position.x);

    // A path of one step resolves on an object of exactly its class to that object.
    ASSERT_TRUE (path.build (edited->position, edited->position));
    EXPECT_EQ (path.resolve (other->position), &other->position);
    EXPECT_FALSE (path.build (*edited, *edited)); // no parent, no step
}

TEST_F (ObjectPathTest, PointersAndSingleElementVectorsGiveEmptySteps)
{
    auto* edited = makeHolder (1);
    auto* other = makeHolder (1);
    auto* point = static_cast<SpacePoint*> (edited->points.getElement (0));

    qel::ObjectPath path;
    // The way from holder to coordinate is points, the element, y: three steps. The element has no
    // variable name of its own, so its step is empty.
    ASSERT_TRUE (path.build (*edited, point->y));
    ASSERT_EQ (path.getSteps().size(), 3u);
    EXPECT_EQ (path.getSteps()[0].name, "points");
    EXPECT_EQ (path.getSteps()[1].name, "");
    EXPECT_EQ (path.resolve (*other), &static_cast<SpacePoint*> (other->points.getElement (0))->y);

    ASSERT_TRUE (path.build (*edited, static_cast<SpacePoint*> (edited->pointer.get())->x));
    EXPECT_EQ (path.getSteps()[1].name, "");
    EXPECT_EQ (path.resolve (*other), &static_cast<SpacePoint*> (other->pointer.get())->x);

    // The path stays as built, but the pointer it goes through now holds nothing, so resolving
    // ends in null instead of a member.
    other->pointer.set (nullptr, false);
    EXPECT_EQ (path.resolve (*other), nullptr);
}

TEST_F (ObjectPathTest, VectorOfSeveralElementsHasNoStep)
{
    auto* holder = makeHolder (2);
    qel::ObjectPath path;
    // An empty step could not tell element 1 from element 0, so building fails as soon as the
    // vector holds two elements, and no partial path is left behind.
    EXPECT_FALSE (path.build (*holder, static_cast<SpacePoint*> (holder->points.getElement (1))->x));
    EXPECT_TRUE (path.getSteps().empty());

    auto* loose = makeNode ("loose");
    made.push_back (loose);
    loose->addReference();
    EXPECT_FALSE (path.build (*holder, loose->position)); // the parents end before the ancestor
}
} // namespace objectPathTest
