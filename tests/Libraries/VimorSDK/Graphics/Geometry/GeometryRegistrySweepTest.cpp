// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "GeometryTestSupport.h"

#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/VimorSDK/Graphics/Geometry/PlaneGeometry.h"

#include <cstdio>

namespace geometryRegistrySweepTest
{
using GeometryRegistrySweep = geometrytest::GeometryTest;

// Lists the classes of the geometry library in the order the library returns them; with
// concreteOnly the abstract ones are left out. The library must be loaded, as the result of the
// path lookup is used directly.
std::vector<qel::Class*> geometryClasses (bool concreteOnly)
{
    std::vector<qel::Class*> classes;
    qel::getTopLevelLibrary().findLibraryByPath ("VimorSDK/Geometry")->collectClasses (qel::classOf<qel::Object>(), concreteOnly, classes);
    return classes;
}

TEST_F (GeometryRegistrySweep, ClassesAreRegisteredInOrderAndConcreteOnesInstantiateUnderTheirNames)
{
    // A star marks an abstract class, so the comparison below covers order, names and abstractness
    // in one string. A new class has to be entered there, and the count in
    // removeAndRestoreTheLibrary raised with it.
    juce::StringArray names;
    for (auto* cls : geometryClasses (false))
        names.add (cls->getName() + (cls->isAbstract() ? "*" : ""));
    EXPECT_EQ (names.joinIntoString (" "), "VertexAttributes VertexModifier* HomogeneousVertexModifier Transform2dVertexModifier "
                                           "SphericalToCartesianVertexModifier RenderToUVVertexModifier StoreInstanceIdVertexModifier GeometryProperty "
                                           "SurfaceSide Geometry* DummyGeometry GroupGeometry* SelectionGroupGeometry GeometryPrimitive BufferArrayGeometry* "
                                           "OwnedBufferArrayGeometry ParametricGeometry* DecoratorGeometry* VertexModifiedGeometry HomogeneousTransformGeometry "
                                           "RenderedGeometry* PointsRenderedGeometry* LinesRenderedGeometry* Wireframe PlaneGeometry BaseSphereGeometry* SphereGeometry SdfMerger SdfJoiner SdfJoinerOptions* SdfJoinOptions "
                                           "SdfMergeOptions");
    auto* selectionGroup = qel::findClassByName ("SelectionGroupGeometry");
    ASSERT_NE (selectionGroup, nullptr);
    EXPECT_EQ (selectionGroup->getBaseClass(), qel::findClassByName ("GroupGeometry"));
    // Abstract classes can be looked up like others, but creating an object from them returns
    // null.
    for (const char* name : { "RenderedGeometry", "GroupGeometry", "VertexModifier", "SdfJoinerOptions" })
    {
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr) << name;
        EXPECT_EQ (cls->createObject (nullptr), nullptr) << name;
    }
    vimortest::Held side (qel::findClassByName ("SurfaceSide")->createObject (nullptr));
    EXPECT_EQ (side.as<qel::Enumeration>()->toString(), "front");
    // The attribute must be present as well as false, hence the null check before it is read.
    auto creatable = qel::findClassByName ("Geometry")->getState ("creatableInteractively");
    ASSERT_NE (creatable, nullptr);
    EXPECT_EQ (creatable->getBoolean(), false);

    for (auto* cls : geometryClasses (true))
    {
        // Finding the same class again by its name shows that no other registered class answers to
        // that name. The created object must then report exactly this class and not a base of it.
        EXPECT_EQ (qel::findClassByName (cls->getName()), cls) << cls->getName();
        vimortest::Held object (cls->createObject (nullptr));
        ASSERT_NE (object.object, nullptr) << cls->getName();
        EXPECT_EQ (object.object->getClass(), cls) << cls->getName();
    }
}

// Writes the default object of each concrete class as text and as binary, reads both back and
// compares the new objects with the default.
TEST_F (GeometryRegistrySweep, DefaultsSurviveTextAndBinaryRoundTrips)
{
    for (auto* cls : geometryClasses (true))
    {
        // A null class here would mean that the type named in a variable's declaration was not
        // found.
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
            EXPECT_NE (cls->getVariableSignature (i)->variableClass, nullptr) << cls->getName() << "::" << cls->getVariableSignature (i)->name;

        auto* prototype = cls->getDefaultObject();
        ASSERT_NE (prototype, nullptr) << cls->getName();
        // Pointers to graphics classes (Transform2dVertexModifier's transform) stay unresolved while
        // the geometry component is loaded without the graphics component around it.
        bool unresolved = false;
        // A variable of class Void is excused only while Transform2d is not registered. Once it
        // is, unresolved stays false and the class takes the full round trip.
        for (int i = 0; i < prototype->getNumVariables(); ++i)
            if (auto* v = prototype->getVariable (i); v != nullptr && v->getClass() == qel::findClassByName ("Void"))
                unresolved = qel::findClassByName ("Transform2d") == nullptr;
        if (unresolved)
            continue;
        auto state = qel::saveObjectToState (*prototype, false);
        // The context writes its reports into this string, for parsing and for creating both
        // objects; it is new for each class, so a message belongs to the class being tested.
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
        ASSERT_NE (fromText, nullptr) << cls->getName() << errors;

        juce::MemoryOutputStream binary;
        ASSERT_TRUE (qel::writeBinary (*state, binary)) << cls->getName();
        // The stream reads the buffer of binary without copying it, so binary must stay alive and
        // unchanged while input is in use.
        juce::MemoryInputStream input (binary.getData(), binary.getDataSize(), false);
        qel::State fromBinary;
        juce::String error;
        ASSERT_TRUE (qel::readBinary (fromBinary, input, error)) << cls->getName() << error;

        for (auto& copy : { fromText, std::make_shared<qel::State> (fromBinary) })
        {
            vimortest::Held object (qel::createObjectFromState (context, copy, qel::importDiscardsOutdated, nullptr));
            ASSERT_NE (object.object, nullptr) << cls->getName() << errors;
            EXPECT_TRUE (object.object->equals (*prototype)) << cls->getName() << "\n"
                                                             << qel::toText (*state);
        }
        // Equal objects are not enough: a report made along the way also fails the class.
        EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
    }
}

/** Removes the geometry library and adds it again; returns what went wrong, empty when nothing did. */
juce::String removeAndRestoreTheLibrary()
{
    // Names are kept instead of class pointers, because the classes themselves go away with the
    // library.
    juce::StringArray problems;
    juce::StringArray names;
    for (auto* cls : geometryClasses (false))
        names.add (cls->getName());
    if (names.size() != 32)
        problems.add ("classes " + juce::String (names.size()));
    auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK");
    sdk->removeChildLibrary ("Geometry");
    for (auto& name : names)
        if (qel::findClassByName (name) != nullptr)
            problems.add ("class left: " + name);
    // The typed handles are a second way to reach a class, apart from the lookup by name, and must
    // be empty as well.
    if (qel::classOf<vimor::PlaneGeometry>() != nullptr || qel::classOf<vimor::Geometry>() != nullptr)
        problems.add ("a class handle is left");
    // Loading again must bring back each name gathered at the start.
    geometrytest::ensureGeometryLibrary();
    for (auto& name : names)
        if (qel::findClassByName (name) == nullptr)
            problems.add ("class missing: " + name);
    return problems.joinIntoString ("; ");
}

TEST_F (GeometryRegistrySweep, RemovingTheLibraryForgetsEveryClass)
{
    // A process of its own: classes of other libraries that derive from geometry classes would
    // keep their removed base classes in this one.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    // In the threadsafe style GoogleTest starts the test program again for the child, so the
    // removal leaves this process untouched. The child prints its problems and reports them
    // through its exit code, 0 when there are none. _Exit skips static destructors and need not
    // flush streams, which is why stderr is flushed first.
    EXPECT_EXIT (
        {
            const auto problems = removeAndRestoreTheLibrary();
            std::fputs (problems.toRawUTF8(), stderr);
            std::fflush (stderr);
            std::_Exit (problems.isEmpty() ? 0 : 1);
        },
        ::testing::ExitedWithCode (0), "");
}

} // namespace geometryRegistrySweepTest
