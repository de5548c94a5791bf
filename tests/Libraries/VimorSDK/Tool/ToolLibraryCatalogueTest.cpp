// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "LinkTestSupport.h"

#include "Libraries/Framework/Object/ClassGenerator.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/VimorSDK/Tool/VimorSDKToolLibrary.h"

namespace toolLibraryCatalogueTest
{
using namespace linkTestSupport;

using ToolLibraryCatalogue = LinkFixture;

TEST_F (ToolLibraryCatalogue, RowsGeneratorAndChildrenInOrder)
{
    auto* library = qel::getTopLevelLibrary().findChildLibrary ("Tool");
    ASSERT_NE (library, nullptr);
    // The names are compared as a whole list, so order counts as well as content: a class added to
    // the library needs its name here at the place where getClasses() lists it. Generated classes
    // such as "SharedElement(LinkBank)" are not part of that list.
    const juce::StringArray rows { "Bank", "NoiseFunction", "ProcessedNoiseFunction", "LinkModifier", "LinkSource", "DeviceLinkSource", "LinkTarget", "DeviceLinkTarget", "Link", "LinkBank", "SharedElement", "ElementToSharedElement", "DocumentToReferenceElement", "FramePerSecond", "CountAndRate" };
    // The subset of the rows that is abstract. A row not named here has to be concrete and must
    // give an object from createObject().
    const juce::StringArray abstractRows { "Bank", "NoiseFunction", "LinkModifier", "LinkSource", "DeviceLinkSource", "LinkTarget", "DeviceLinkTarget" };
    juce::StringArray names;
    for (auto* cls : library->getClasses())
    {
        names.add (cls->getName());
        // Compared in both directions: an abstract class missing from abstractRows fails, and so
        // does a concrete one listed there.
        EXPECT_EQ (cls->isAbstract(), abstractRows.contains (cls->getName())) << cls->getName();
        if (! cls->isAbstract())
        {
            auto* made = cls->createObject (nullptr);
            ASSERT_NE (made, nullptr) << cls->getName();
            // Takes the new object and gives it up again, so that a concrete class goes through
            // creation and release here.
            made->addReference();
            made->releaseReference();
        }
    }
    EXPECT_EQ (names, rows);
    // An assertion and not an expectation, because the next line reads element 0.
    ASSERT_EQ (library->getClassGenerators().size(), 1u);
    EXPECT_EQ (library->getClassGenerators()[0]->getName(), "SharedElement");
    juce::StringArray children;
    for (auto* child : library->getChildLibraries())
        children.add (child->getName());
    EXPECT_EQ (children, juce::StringArray ({ "Function", "Animation" }));

    auto* linkBank = qel::findClassByName ("LinkBank");
    EXPECT_EQ (linkBank->getFriendlyName(), "Links");
    // The fallback passed in is true, so a result of false can come only from what the class
    // itself declares.
    EXPECT_FALSE (qel::findClassByName ("Bank")->getBoolean ("canHavePresets", true));
    EXPECT_EQ (qel::findClassByName ("FramePerSecond")->getFriendlyName(), "Frames per second (FPS)");
    auto* shared = qel::findClassByName ("SharedElement(LinkBank)");
    ASSERT_NE (shared, nullptr);
    EXPECT_TRUE (shared->inheritsFrom (qel::findClassByName ("SharedElement")));
    EXPECT_EQ (shared->getString ("mainValue", {}), "content");
    // The content is the last variable of the generated class: with five signatures, for example,
    // its index would be 4.
    EXPECT_EQ (shared->findVariableIndex ("content"), shared->getNumVariableSignatures() - 1);
}

/** Skips nothing: owned objects are compared by content. */
struct DeepComparison : qel::ObjectPredicate
{
    bool evaluate (const qel::Object*) override { return false; }
};

// For a concrete class of the library, the default object is saved to a state, the state is sent
// through text and through binary, and an object built from either copy must equal the default
// one.
TEST_F (ToolLibraryCatalogue, DeclaredDefaultsSurviveTextAndBinaryRoundTrips)
{
    for (auto* cls : qel::getTopLevelLibrary().findChildLibrary ("Tool")->getClasses())
    {
        // Its default inner noise comes with the function plugin.
        if (cls->isAbstract() || (cls->getName() == "ProcessedNoiseFunction" && qel::findClassByName ("PerlinNoiseFunction") == nullptr))
            continue;
        auto* prototype = cls->getDefaultObject();
        ASSERT_NE (prototype, nullptr) << cls->getName();
        auto state = qel::saveObjectToState (*prototype, false);

        // The context writes into this string during the parse and during both object creations,
        // so it has to be declared before the context. It is checked once more at the end, which
        // also catches messages that made no step fail.
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
        ASSERT_NE (fromText, nullptr) << cls->getName() << errors;
        juce::MemoryOutputStream binary;
        ASSERT_TRUE (qel::writeBinary (*state, binary)) << cls->getName();
        // The last argument tells the stream not to copy the data: it reads straight from the
        // buffer of binary, which must stay alive and unchanged until readBinary() is done.
        juce::MemoryInputStream input (binary.getData(), binary.getDataSize(), false);
        qel::State fromBinary;
        juce::String error;
        ASSERT_TRUE (qel::readBinary (fromBinary, input, error)) << cls->getName() << error;
        // The parsed state is already a shared pointer while the binary one is a local, so the
        // latter is copied into a shared pointer to put both through the same checks.
        for (auto& copy : { fromText, std::make_shared<qel::State> (fromBinary) })
        {
            vimortest::Held object (qel::createObjectFromState (context, copy, 1, nullptr));
            ASSERT_NE (object.object, nullptr) << cls->getName() << errors;
            DeepComparison deep;
            EXPECT_TRUE (object.object->equalsFiltered (*prototype, deep)) << cls->getName() << "\n"
                                                                           << qel::toText (*state);
        }
        EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
    }
}

TEST_F (ToolLibraryCatalogue, ContentActionPauseReadsBreak)
{
    // The cast gives null for a missing class as well as for one that is no enumeration, so one
    // assertion covers both.
    auto* cls = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("ContentAction"));
    ASSERT_NE (cls, nullptr);
    // An element's value and its index are different things. The value 2 is turned into an index
    // first, since the name and the label are asked for by index.
    const int index = cls->findIndexByValue (2);
    EXPECT_EQ (cls->getElementName (index), "pause");
    EXPECT_EQ (cls->getElementLabel (index, "us-en"), "Break");
}

// A plain test without the fixture, since it loads and removes the library's classes itself.
TEST (ToolLibraryRemoval, LeavesNoClassOfTheLibrary)
{
    ensureLinkClasses();
    // Shows that the classes were there before the removal. Without it, the null results below
    // would also appear if nothing had been loaded.
    ASSERT_NE (qel::findClassByName ("SharedElement(LinkBank)"), nullptr);
    removeLinkClasses();
    EXPECT_EQ (qel::getTopLevelLibrary().findChildLibrary ("Tool"), nullptr);
    // The generated "SharedElement(LinkBank)" is in the list too: it has to go along with the
    // library's declared classes.
    for (auto* name : { "Bank", "ProcessedNoiseFunction", "LinkModifier", "Link", "LinkBank", "SharedElement", "SharedElement(LinkBank)", "ElementToSharedElement", "DocumentToReferenceElement" })
        EXPECT_EQ (qel::findClassByName (name), nullptr) << name;
}

} // namespace toolLibraryCatalogueTest
