// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Container/GraphTestLibrary.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TemplateClassGenerator.h"
#include "Libraries/Framework/State/State.h"

namespace templateClassGeneratorTest
{
using namespace graphtest;

/** "Pair({key=K, value=V})" with any classes; "Nodes(N)" with N a GraphNode. */
class PairGenerator : public qel::TemplateClassGenerator
{
public:
    // In the friendly name, %1 and %2 stand for positions in the parameter list, counted from one.
    // With key=String, value=GraphNode the name reads as the node's name, "per", then the
    // string's.
    qel::TemplateGeneratedClass* createGeneratedClass() override
    {
        return new qel::FixedBaseGeneratedClass<qel::Object> ("Object", "%2 per %1", "Pair");
    }
    void declareParameters (qel::ExecutionContext&) override
    {
        declareParameter ("key", "Object");
        declareParameter ("value", "Object");
        // The class named here does not exist, so the parameter never becomes usable: passing it
        // gives the same error as an undeclared name, while Pair still works with the other two.
        declareParameter ("ignored", "NoSuchClass");
    }
};

class NodesGenerator : public qel::TemplateClassGenerator
{
public:
    qel::TemplateGeneratedClass* createGeneratedClass() override
    {
        return new qel::FixedBaseGeneratedClass<GraphRoot> ("GraphRoot", "Bunch of %1", "Nodes");
    }
    // A single parameter is written bare, as in Nodes(GraphNode). The form with variables that
    // Pair requires is refused here, and the argument must inherit from GraphNode.
    void declareParameters (qel::ExecutionContext&) override { declareParameter ("target", "GraphNode"); }
};

// The names given to declareClassGenerator are the ones that class expressions such as Pair({...})
// begin with.
class GeneratorTestLibrary : public qel::Library
{
public:
    GeneratorTestLibrary()
    {
        declareClassGenerator (*this, "Pair", new PairGenerator());
        declareClassGenerator (*this, "Nodes", new NodesGenerator());
    }
    juce::String getName() const override { return "GeneratorTests"; }
};

struct TemplateClassGeneratorTest : GraphTest
{
    // Hides the static function of the base, so it has to call that one itself, and first, because
    // the top-level library is used right after. The lookup by name prevents a repeated set-up
    // from adding the library twice.
    static void SetUpTestSuite()
    {
        GraphTest::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("GeneratorTests") == nullptr)
            top.addChildLibrary (new GeneratorTestLibrary());
    }

    // Expects the lookup to fail and returns its message. A class found by mistake is recorded as
    // a failure, but the function still returns; a fatal ASSERT cannot be used where a value is
    // returned.
    static juce::String errorOf (const juce::String& text)
    {
        juce::String error;
        EXPECT_EQ (qel::ClassRegistry::getInstance().findClassByNameWithError (text, error), nullptr) << text;
        return error;
    }
};

// Builds a parameter list by hand, with each class name doubling as the parameter name. The names
// must be registered, since the lookup result is dereferenced at once.
std::vector<qel::TemplateGeneratedClass::ParameterValue> values (std::initializer_list<const char*> classNames)
{
    std::vector<qel::TemplateGeneratedClass::ParameterValue> result;
    for (auto* name : classNames)
        result.emplace_back (name, std::make_shared<qel::State> (qel::findClassByName (name)->getExpression()));
    return result;
}

TEST_F (TemplateClassGeneratorTest, ArgumentsBecomeClassAttributesInTheirOrder)
{
    auto* forward = qel::findClassByName ("Pair({key=String,value=GraphNode})");
    auto* backward = qel::findClassByName ("Pair({value=GraphNode,key=String})");
    ASSERT_NE (forward, nullptr);
    ASSERT_NE (backward, nullptr);
    // Argument order is part of a class's identity: the same pairs in another order make another
    // class, while repeating the same text gives the same pointer.
    EXPECT_NE (forward, backward);
    EXPECT_EQ (forward, qel::findClassByName ("Pair({key=String,value=GraphNode})"));
    EXPECT_EQ (forward->getClassAttribute ("key", nullptr), qel::findClassByName ("String"));
    EXPECT_EQ (forward->getClassAttribute ("value", nullptr), GraphNode::staticMetaClass);

    auto* generated = dynamic_cast<qel::TemplateGeneratedClass*> (backward);
    ASSERT_NE (generated, nullptr);
    ASSERT_EQ (generated->getParameterValues().size(), 2u);
    // The list keeps the order as written, not the declared one, in which key comes first.
    EXPECT_EQ (generated->getParameterValues()[0].first, "value");
    EXPECT_EQ (forward->getFriendlyName(), GraphNode::staticMetaClass->getFriendlyName() + " per " + qel::findClassByName ("String")->getFriendlyName());
}

TEST_F (TemplateClassGeneratorTest, RefusedArgumentsGiveTheirErrors)
{
    EXPECT_EQ (errorOf ("Pair({key=String,colour=GraphNode})"), "Could not find parameter colour");
    EXPECT_EQ (errorOf ("Pair({key=String,ignored=GraphNode})"), "Could not find parameter ignored");
    // The next two cases mirror each other: Pair wants named variables and gets a bare class,
    // Nodes wants a bare class and gets variables.
    EXPECT_EQ (errorOf ("Pair(String)"), "Wrong type: expected variables, found classExpression (in String)");
    EXPECT_EQ (errorOf ("Nodes({target=GraphNode})"), "Wrong type: expected classExpression, found variables (in {target = GraphNode})");
    EXPECT_EQ (errorOf ("Nodes(String)"), "Cannot generate class Nodes: parameter String does not inherit from GraphNode");
    // An argument that names no class fails on the lookup and gets that error, not the one about
    // inheritance.
    EXPECT_EQ (errorOf ("Nodes(NoSuchNode)"), "Could not find class \"NoSuchNode\"");
    // An accepted argument shows that the refusals above come from the arguments and not from a
    // broken generator. It need not be GraphNode itself.
    EXPECT_NE (qel::findClassByName ("Nodes(SpecialNode)"), nullptr);
}

TEST_F (TemplateClassGeneratorTest, FriendlyNameExpressionsExpandDigitsOnly)
{
    const auto node = GraphNode::staticMetaClass->getFriendlyName();
    const auto two = values ({ "GraphNode", "String" });
    struct Case
    {
        const char* expression;
        juce::String expected;
    };
    // With two values only %1 and %2 can be filled in. The digits 0 and 3 are out of range, so
    // each such marker turns into "%%" and the rest stays. A percent sign followed by a letter or
    // by the end of the text is kept as it is.
    const Case cases[] = {
        { "%3 x", "%% x" },
        { "%0", "%%" },
        { "100%", "100%" },
        { "%1%", node + "%" },
        { "%x and %1", "%x and %1" },
        { "List of %1s", "List of " + node + "s" },
        { "%1", node },
    };
    for (const auto& c : cases)
        EXPECT_EQ (qel::TemplateGeneratedClass::expandFriendlyNameExpression (c.expression, two), c.expected) << c.expression;
}

TEST_F (TemplateClassGeneratorTest, InheritedExpressionGivesTheDefaultFriendlyName)
{
    auto* nodes = qel::findClassByName ("Nodes(GraphNode)");
    ASSERT_NE (nodes, nullptr);
    EXPECT_EQ (nodes->getFriendlyName(), "Bunch of " + GraphNode::staticMetaClass->getFriendlyName());
    // The base is the fixed GraphRoot passed at creation, whatever the argument is.
    EXPECT_EQ (nodes->getInitializedBaseClass(), GraphRoot::staticMetaClass);
}
} // namespace templateClassGeneratorTest
