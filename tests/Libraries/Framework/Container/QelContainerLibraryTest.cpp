// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ContainerTestLibrary.h"

#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Container/QelContainerLibrary.h"
#include "Libraries/Framework/Object/ClassGenerator.h"
#include "Libraries/Framework/Object/VariableSignature.h"

namespace qelContainerLibraryTest
{
using namespace containerTestLibrary;

using ContainerLibraryTest = ContainerTest;

TEST_F (ContainerLibraryTest, DeclaresItsClassesAndGeneratorsInOrder)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("Qel/Container");
    ASSERT_NE (library, nullptr);
    juce::StringArray classes, generators;
    for (auto* cls : library->getClasses())
        classes.add (cls->getName());
    for (auto* generator : library->getClassGenerators())
        generators.add (generator->getName());
    // StringArray comparison takes order into account, so adding, removing or moving a declaration
    // in the library means updating these lists.
    EXPECT_EQ (classes, juce::StringArray ({ "Container", "ObjectOwnedVector", "StringVector", "ObjectMap", "NamedObjectMap", "ObjectSelection", "ObjectOption", "Optional" }));
    EXPECT_EQ (generators, juce::StringArray ({ "OwnedVector", "Map", "Selection", "Option" }));

    EXPECT_EQ (qel::QelContainerLibrary::getObjectMapClass(), qel::findClassByName ("ObjectMap"));
    // The base of the named map is itself a generated class, found here by its full expression
    // with String keys and Object values.
    EXPECT_EQ (qel::QelContainerLibrary::getNamedObjectMapClass()->getInitializedBaseClass(), qel::findClassByName ("Map({key=String,value=Object})"));
    EXPECT_EQ (qel::QelContainerLibrary::getObjectSelectionClass(), qel::findClassByName ("ObjectSelection"));
    EXPECT_EQ (qel::QelContainerLibrary::getObjectOptionClass()->getNumVariableSignatures(), 1);
    EXPECT_EQ (qel::QelContainerLibrary::getMapGenerator()->getName(), "Map");
}

TEST_F (ContainerLibraryTest, MapExpressionsWithOrWithoutSpacesNameOneClass)
{
    auto* tight = qel::findClassByName ("Map({key=String,value=State})");
    ASSERT_NE (tight, nullptr);
    // Comparing class pointers shows that the space after the comma does not produce a second
    // class. Two classes for one map type would break class comparisons elsewhere.
    EXPECT_EQ (qel::findClassByName ("Map({key=String, value=State})"), tight);
    EXPECT_EQ (tight->getClassAttribute ("value", nullptr), qel::findClassByName ("State"));
    EXPECT_TRUE (tight->inheritsFrom (qel::QelContainerLibrary::getObjectMapClass()));
}

TEST_F (ContainerLibraryTest, AbstractClassesMakeNoInstance)
{
    for (auto* name : { "Container", "Optional" })
    {
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr) << name;
        EXPECT_TRUE (cls->isAbstract()) << name;
        // Creating from an abstract class gives null, so callers that pick a class by name have to
        // check the result.
        EXPECT_EQ (cls->createObject (nullptr), nullptr) << name;
    }
}

TEST_F (ContainerLibraryTest, GeneratedOptionClassesDeclareTheirValue)
{
    auto* cls = qel::findClassByName ("Option(Real)");
    ASSERT_NE (cls, nullptr);
    // One variable comes from ObjectOption, as the first test of this file checks, and one is
    // added for the generated type. The inherited one comes first, so enabled has index 0 and
    // value has index 1.
    ASSERT_EQ (cls->getNumVariableSignatures(), 2);
    EXPECT_EQ (cls->getVariableSignature (0)->name, "enabled");
    EXPECT_EQ (cls->getVariableSignature (1)->name, "value");
    EXPECT_EQ (cls->getVariableSignature (1)->variableClass, qel::findClassByName ("Real"));
    // The value class is also available as a class attribute and must agree with the declared
    // variable.
    EXPECT_EQ (cls->getClassAttribute ("value", nullptr), qel::findClassByName ("Real"));
}

} // namespace qelContainerLibraryTest
