// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Container/GraphTestLibrary.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectConverter.h"

namespace objectConverterTest
{
using namespace graphtest;

/** Makes a special node from a node: the same name, extra = "converted". */
class NodeToSpecial : public qel::Converter<GraphNode, SpecialNode>
{
    QEL_OBJECT (NodeToSpecial, qel::ObjectConverter)

public:
    bool convertTyped (qel::ExecutionContext&, const GraphNode& source, SpecialNode& target) const override
    {
        // The target already exists and belongs to the caller; a conversion only fills in its
        // variables.
        target.name.setValue (source.name.getValue(), true);
        target.extra.setValue ("converted", true);
        return true;
    }
};

/** The same conversion, hidden from name lists. */
class SecretNodeToSpecial : public NodeToSpecial
{
    QEL_OBJECT (SecretNodeToSpecial, NodeToSpecial)

public:
    // The attribute keeps the converter out of the names listed by default. It can still be found
    // by name and is still among the converters found for a target.
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("secret", "True"); }
};

/** Refuses nodes whose name starts with "x". */
class PickyNodeToSpecial : public NodeToSpecial
{
    QEL_OBJECT (PickyNodeToSpecial, NodeToSpecial)

public:
    // Judges the individual object, beyond the class match: a node named "a" is accepted and one
    // named "x1" is refused.
    bool canConvertTyped (const GraphNode& source) const override { return ! source.name.getValue().startsWith ("x"); }
};

/** Converts owned pointers of nodes into owned pointers of special nodes. */
class NodePointerToSpecialPointer : public qel::Converter<qel::ObjectOwnedPointer, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (NodePointerToSpecialPointer, qel::ObjectConverter)

public:
    // Leaves the target untouched, since the tests only look this converter up and never run it.
    bool convertTyped (qel::ExecutionContext&, const qel::ObjectOwnedPointer&, qel::ObjectOwnedPointer&) const override { return true; }
};

// The order of declaration matters: findConverter returns the first initialised converter that
// fits, so NodeToSpecial has to stay ahead of the two derived from it.
class ConverterTestLibrary : public qel::Library
{
public:
    ConverterTestLibrary()
    {
        qel::declareClass<NodeToSpecial> (*this, "NodeToSpecial", "Converter({source=GraphNode, target=SpecialNode})");
        qel::declareClass<SecretNodeToSpecial> (*this, "SecretNodeToSpecial", "NodeToSpecial");
        qel::declareClass<PickyNodeToSpecial> (*this, "PickyNodeToSpecial", "NodeToSpecial");
        // Only the pointed-to classes are named. The generated base class turns them into a
        // Converter between the matching OwnedPointer classes.
        qel::declareClass<NodePointerToSpecialPointer> (*this, "NodePointerToSpecialPointer",
                                                        "OwnedPointerConverter({sourcePointed=GraphNode, targetPointed=SpecialNode})");
    }
    juce::String getName() const override { return "ConverterTests"; }
};

struct ObjectConverterTest : GraphTest
{
    // A static set-up hides the one of the base fixture, so that one is called explicitly. It has
    // to run first because the converters name GraphNode and SpecialNode.
    static void SetUpTestSuite()
    {
        GraphTest::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        // The library stays in the tree after the suite, so a repeated run in the same process
        // finds it there and must not add it twice.
        if (top.findChildLibrary ("ConverterTests") == nullptr)
            top.addChildLibrary (new ConverterTestLibrary());
    }
    qel::ObjectConverters& converters = qel::ObjectConverters::getInstance();
};

// Naming a template class as a base is enough to create it: the generated classes are abstract and
// carry their arguments as class attributes.
TEST_F (ObjectConverterTest, GeneratedConverterClassesNameTheirClasses)
{
    auto* converter = qel::findClassByName ("Converter({source=GraphNode, target=SpecialNode})");
    ASSERT_NE (converter, nullptr);
    EXPECT_TRUE (converter->isAbstract());
    EXPECT_EQ (converter->getClassAttribute ("source", nullptr), GraphNode::staticMetaClass);
    EXPECT_EQ (converter->getClassAttribute ("target", nullptr), SpecialNode::staticMetaClass);

    auto* pointers = qel::findClassByName ("OwnedPointerConverter({sourcePointed=GraphNode, targetPointed=SpecialNode})");
    ASSERT_NE (pointers, nullptr);
    // The generated name is in normal form, with spaces around the equals signs, although the
    // declaration was written without them.
    EXPECT_EQ (pointers->getInitializedBaseClass()->getName(), "Converter({source = OwnedPointer(GraphNode), target = OwnedPointer(SpecialNode)})");
    EXPECT_EQ (pointers->getClassAttribute ("target", nullptr), qel::findClassByName ("OwnedPointer(SpecialNode)"));
}

TEST_F (ObjectConverterTest, RegistryFindsTheFirstInitialisedConverterAndListsTheRest)
{
    auto* node = makeNode ("a");
    // Holds a reference for the length of the test, so the node is released even when an assertion
    // returns early.
    qel::ObjectReference keep (node);
    auto* found = converters.findConverter (*node, SpecialNode::staticMetaClass);
    ASSERT_NE (found, nullptr);
    EXPECT_EQ (found->getClass(), NodeToSpecial::staticMetaClass);

    std::vector<qel::ObjectConverter*> all;
    converters.findConvertersTo (*node, SpecialNode::staticMetaClass, all);
    // The secret converter counts here: hiding concerns the name list below, not the search.
    EXPECT_EQ (all.size(), 3u);
    // False leaves the secret converter out and gives two names in declaration order; true lists
    // three.
    EXPECT_EQ (converters.getConverterNames (*node, SpecialNode::staticMetaClass, false),
               juce::StringArray ({ "NodeToSpecial()", "PickyNodeToSpecial()" }));
    EXPECT_EQ (converters.getConverterNames (*node, SpecialNode::staticMetaClass, true).size(), 3);
    EXPECT_EQ (converters.findConverterByName (*node, SpecialNode::staticMetaClass, "SecretNodeToSpecial()")->getClass(),
               SecretNodeToSpecial::staticMetaClass);
    // No converter here leads from a node to String, and the search answers null instead of
    // reporting an error.
    EXPECT_EQ (converters.findConverter (*node, qel::findClassByName ("String")), nullptr);
}

TEST_F (ObjectConverterTest, ConverterRefusingASourceIsSkippedForItOnly)
{
    auto* refused = makeNode ("x1");
    qel::ObjectReference keep (refused);
    std::vector<qel::ObjectConverter*> all;
    converters.findConvertersTo (*refused, SpecialNode::staticMetaClass, all);
    // Three converters match by class; the picky one drops out because the name "x1" starts with
    // "x".
    EXPECT_EQ (all.size(), 2u);
    for (auto* converter : all)
        EXPECT_NE (converter->getClass(), PickyNodeToSpecial::staticMetaClass);
}

TEST_F (ObjectConverterTest, TargetsMatchCovariantlyInTemplateArguments)
{
    qel::OwnedPointer<GraphNode> pointer;
    auto* special = qel::findClassByName ("OwnedPointer(SpecialNode)");
    // An argument may be more derived than the one asked for, so a pointer to SpecialNode serves
    // where a pointer to GraphNode is wanted. The template itself has to be the same, so a weak
    // pointer does not match an owned one.
    EXPECT_TRUE (qel::ObjectConverter::targetMatches (special, qel::findClassByName ("OwnedPointer(GraphNode)")));
    EXPECT_FALSE (qel::ObjectConverter::targetMatches (special, qel::findClassByName ("OwnedPointer(String)")));
    EXPECT_FALSE (qel::ObjectConverter::targetMatches (special, qel::findClassByName ("WeakPointer(GraphNode)")));
    // Works on an empty pointer: the converter is chosen by the pointer's class, not by an object
    // it points to.
    auto* found = converters.findConverter (pointer, qel::findClassByName ("OwnedPointer(GraphNode)"));
    ASSERT_NE (found, nullptr);
    EXPECT_EQ (found->getClass(), NodePointerToSpecialPointer::staticMetaClass);
}

TEST_F (ObjectConverterTest, ConvertObjectUsesTheConverterAndReportsMissingPaths)
{
    auto* node = makeNode ("a");
    qel::ObjectReference keep (node);
    SpecialNode target;
    juce::String output;
    // Collects the messages as text. The successful conversion writes none, so the final
    // comparison sees just the one error.
    qel::ToStringExecutionContext context (&output);
    EXPECT_TRUE (node->canConvertTo (target));
    EXPECT_TRUE (qel::convertObject (*node, context, target));
    EXPECT_EQ (target.extra.getValue(), "converted");
    EXPECT_TRUE (qel::canConvertToClass (*node, SpecialNode::staticMetaClass));
    EXPECT_TRUE (qel::canConvertToClassNamed (*node, "SpecialNode"));
    // An unknown class name means no conversion is possible; it is an ordinary false answer.
    EXPECT_FALSE (qel::canConvertToClassNamed (*node, "NoSuchClass"));

    qel::StringObject text ("t");
    // The query is silent, while the conversion attempt after it reports the missing path once,
    // naming both classes.
    EXPECT_FALSE (text.canConvertTo (target));
    EXPECT_FALSE (qel::convertObject (text, context, target));
    EXPECT_EQ (output, "Error: Cannot convert String to SpecialNode\n");
}
} // namespace objectConverterTest
