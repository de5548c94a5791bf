// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ContainerTestLibrary.h"

#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Exchange/StateObject.h"

namespace containerTestLibrary
{
// Registers the classes used by the container tests and builds documents from them. The type
// strings given to the variables must agree with the member types in the header. Suite setup
// registers the graph classes first and then adds this library, after which a SpaceDocument can
// create its objects by class name.
void ContainerDocument::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ContainerDocument::nodes, "OwnedVector(GraphNode)", "nodes");
    c.variable (&ContainerDocument::selection, "Selection(GraphNode)", "selection");
    c.variable (&ContainerDocument::named, "Map({key=String,value=GraphNode})", "named");
    c.variable (&ContainerDocument::level, "Option(Real)", "level");
}

void ContainerOptionalPair::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ContainerOptionalPair::first, "Real", "first");
    c.variable (&ContainerOptionalPair::second, "Real", "second");
}

ContainerTestLibrary::ContainerTestLibrary()
{
    // Declared only when the lookup fails, so an existing "State" class is not declared twice.
    if (qel::findClassByName ("State") == nullptr)
        qel::declareStateObjectClass (*this);
    qel::declareClass<ContainerLayer> (*this, "ContainerLayer", "GraphNode");
    qel::declareClass<ContainerCamera> (*this, "ContainerCamera", "GraphNode");
    qel::declareClass<ContainerDocument> (*this, "ContainerDocument", "Object");
    qel::declareClass<ContainerOptionalPair> (*this, "ContainerOptionalPair", "Optional");
}

void ContainerTest::SetUpTestSuite()
{
    // Must come first: ContainerLayer and ContainerCamera name "GraphNode" as their base class.
    GraphTest::SetUpTestSuite();
    // Added once for the process, like the graph classes the test classes derive from.
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("ContainerTests") == nullptr)
        top.addChildLibrary (new ContainerTestLibrary());
}

SpaceDocument::SpaceDocument (std::initializer_list<const char*> names, const juce::String& spaceName)
    : space (spaceName)
{
    root = static_cast<ContainerDocument*> (qel::findClassByName ("ContainerDocument")->createObject (nullptr));
    for (const juce::String name : names)
    {
        // The prefix decides the class and is case-sensitive: "layer1" becomes a ContainerLayer,
        // while "Layer1" becomes a plain GraphNode.
        const auto className = name.startsWith ("layer") ? "ContainerLayer" : name.startsWith ("camera") ? "ContainerCamera"
                                                                                                         : "GraphNode";
        root->nodes.append (graphtest::GraphTest::makeNode (name, className), false);
    }
    // The root is handed over last, with its nodes already in place.
    space.setRootObject (*root, true);
}

} // namespace containerTestLibrary
