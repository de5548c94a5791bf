// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Container/GraphTestLibrary.h"

#include "Libraries/Framework/Container/QelContainerLibrary.h"
#include "Libraries/Framework/Container/StringVector.h"
#include "Libraries/Framework/Object/ClassGenerator.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Pointer/QelPointerLibrary.h"
#include "Libraries/Framework/State/State.h"

namespace qelPointerLibraryTest
{
using namespace graphtest;

using FrameworkLibrariesTest = GraphTest;

// Names come out in the library's own order, so comparing the list checks the order of the classes
// as well as which ones there are.
juce::StringArray classNamesOf (const qel::Library& library)
{
    juce::StringArray names;
    for (auto* cls : library.getClasses())
        names.add (cls->getName());
    return names;
}

// Does the same for the generators, which a library keeps apart from its classes.
juce::StringArray generatorNamesOf (const qel::Library& library)
{
    juce::StringArray names;
    for (auto* generator : library.getClassGenerators())
        names.add (generator->getName());
    return names;
}

TEST_F (FrameworkLibrariesTest, PointerAndContainerLibrariesFollowTheAtomicOne)
{
    auto* framework = qel::getTopLevelLibrary().findChildLibrary ("Qel");
    juce::StringArray children;
    for (auto* child : framework->getChildLibraries())
        children.add (child->getName());
    // indexOf gives -1 for a missing name. If "Atomic" were missing and "Pointer" came first, the
    // next check would still pass, as 0 equals -1 + 1. Asking for at least 2 rules that out, and
    // with the next check puts "Atomic" at 1 or later.
    EXPECT_GE (children.indexOf ("Pointer"), 2);
    EXPECT_EQ (children.indexOf ("Pointer"), children.indexOf ("Atomic") + 1);
    EXPECT_EQ (children.indexOf ("Container"), children.indexOf ("Pointer") + 1);

    auto* pointers = framework->findChildLibrary ("Pointer");
    // Both lists are exact and ordered, so a class or generator that is added, removed or moved in
    // the library has to be changed here too. Generated classes such as "WeakPointer(GraphNode)"
    // do not count among the library's classes.
    EXPECT_EQ (classNamesOf (*pointers), juce::StringArray ({ "ObjectWeakPointerBase", "ObjectWeakPointer", "ObjectOwnedPointer", "ObjectSharedPointer", "NativeHandle" }));
    EXPECT_EQ (generatorNamesOf (*pointers), juce::StringArray ({ "WeakPointer", "OwnedPointer", "SharedPointer" }));

    auto* containers = framework->findChildLibrary ("Container");
    EXPECT_EQ (classNamesOf (*containers), juce::StringArray ({ "Container", "ObjectOwnedVector", "StringVector", "ObjectMap", "NamedObjectMap", "ObjectSelection", "ObjectOption", "Optional" }));
    EXPECT_EQ (generatorNamesOf (*containers), juce::StringArray ({ "OwnedVector", "Map", "Selection", "Option" }));
}

TEST_F (FrameworkLibrariesTest, DeclaredClassesHaveTheirBasesAndAttributes)
{
    // The library's static getters and the lookup by name must give the very same class object,
    // since classes are compared by pointer.
    EXPECT_EQ (qel::QelPointerLibrary::getObjectOwnedPointerClass(), qel::findClassByName ("ObjectOwnedPointer"));
    EXPECT_EQ (qel::QelContainerLibrary::getStringVectorClass(), qel::findClassByName ("StringVector"));
    EXPECT_EQ (qel::ObjectWeakPointer::staticMetaClass->getInitializedBaseClass(), qel::ObjectWeakPointerBase::staticMetaClass);
    // The base is a generated class, so that one must be available by the time StringVector is
    // initialised.
    EXPECT_EQ (qel::StringVector::staticMetaClass->getInitializedBaseClass(), qel::findClassByName ("OwnedVector(String)"));
    EXPECT_TRUE (qel::findClassByName ("Container")->isAbstract());
    // An abstract class can be found and inspected, but creating an object of it gives null.
    EXPECT_EQ (qel::findClassByName ("Container")->createObject (nullptr), nullptr);

    auto* owned = qel::findClassByName ("OwnedPointer(GraphNode)");
    ASSERT_NE (owned, nullptr);
    // True is passed as the fallback, so false can only come from a value set on the class.
    EXPECT_FALSE (owned->getBoolean ("animatable", true));
    EXPECT_EQ (owned->getClassAttribute ("target", nullptr), GraphNode::staticMetaClass);
    // The generated class keeps the pattern, and its friendly name has the target's friendly name
    // in place of %1.
    EXPECT_EQ (owned->getString ("friendlyNameExpression", {}), "Child %1");
    EXPECT_EQ (owned->getFriendlyName(), "Child " + GraphNode::staticMetaClass->getFriendlyName());
    EXPECT_TRUE (owned->inheritsFrom (qel::ObjectOwnedPointer::staticMetaClass));
    EXPECT_FALSE (owned->isAbstract());
}

// A generated class can be reached by its full name or by generator name and target class. Both
// ways must give one class object, or two pointers of the same type would seem to have different
// classes.
TEST_F (FrameworkLibrariesTest, TemplateInstancesAreMadeOnceAndCreatePlainInstances)
{
    auto* first = qel::findClassByName ("WeakPointer(GraphNode)");
    EXPECT_EQ (qel::findTemplateClass ("WeakPointer", GraphNode::staticMetaClass), first);
    auto* instance = first->createObject (nullptr);
    ASSERT_NE (instance, nullptr);
    // The cast shows that the class creates an ObjectWeakPointer. The instance reports the
    // generated class as its own, not the general one of its C++ type.
    EXPECT_NE (dynamic_cast<qel::ObjectWeakPointer*> (instance), nullptr);
    EXPECT_EQ (instance->getClass(), first);
    // Nothing has taken a reference to the instance, so the test destroys it itself.
    instance->destroy();
}

TEST_F (FrameworkLibrariesTest, StaticClassPointersLiveAsLongAsTheLibraries)
{
    // The lambda reads the static pointers afresh at each call, which is needed because their
    // values change between the calls; a list made once would go on showing the first values.
    // Classes and generators have different types, so they are gathered as untyped pointers.
    const auto pointers = [] {
        return std::vector<const void*> {
            qel::QelPointerLibrary::getObjectWeakPointerBaseClass(),
            qel::QelPointerLibrary::getObjectWeakPointerClass(),
            qel::QelPointerLibrary::getObjectOwnedPointerClass(),
            qel::QelPointerLibrary::getObjectSharedPointerClass(),
            qel::QelPointerLibrary::getNativeHandleClass(),
            qel::QelPointerLibrary::getWeakPointerGenerator(),
            qel::QelPointerLibrary::getOwnedPointerGenerator(),
            qel::QelPointerLibrary::getSharedPointerGenerator(),
            qel::QelContainerLibrary::getContainerClass(),
            qel::QelContainerLibrary::getObjectOwnedVectorClass(),
            qel::QelContainerLibrary::getStringVectorClass(),
            qel::QelContainerLibrary::getOwnedVectorGenerator(),
            qel::QelContainerLibrary::getObjectMapClass(),
            qel::QelContainerLibrary::getMapGenerator(),
            qel::QelContainerLibrary::getNamedObjectMapClass(),
            qel::QelContainerLibrary::getObjectSelectionClass(),
            qel::QelContainerLibrary::getSelectionGenerator(),
            qel::QelContainerLibrary::getObjectOptionClass(),
            qel::QelContainerLibrary::getOptionGenerator(),
            qel::QelContainerLibrary::getOptionalClass(),
            qel::ObjectConverter::staticMetaClass,
        };
    };
    for (auto* pointer : pointers())
        EXPECT_NE (pointer, nullptr);

    // Shutdown must set the static pointers back to null, so that none is left pointing at a class
    // that is gone. From here until the set-up below, no class may be used.
    qel::shutdownClassSystem();
    for (auto* pointer : pointers())
        EXPECT_EQ (pointer, nullptr);

    // The set-up is run again by hand because the tests that follow in this process need the
    // classes. It also shows that the system can start a second time after a shutdown.
    GraphTest::SetUpTestSuite();
    for (auto* pointer : pointers())
        EXPECT_NE (pointer, nullptr);
    EXPECT_EQ (qel::findClassByName ("ObjectOwnedPointer"), qel::QelPointerLibrary::getObjectOwnedPointerClass());
    // The test library's own generated classes must return too, not just those of the framework.
    EXPECT_NE (qel::findClassByName ("OwnedVector(GraphNode)"), nullptr);
}
} // namespace qelPointerLibraryTest
