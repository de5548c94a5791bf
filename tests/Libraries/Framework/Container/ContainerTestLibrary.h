// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Test classes for selections, maps and options (layers and cameras to select, a document that
// holds the containers, an optional group of values), a program so that addresses resolve, and
// a fixture that delivers asynchronous triggers as a service step does.
#pragma once

#include "GraphTestLibrary.h"

#include "Libraries/Framework/Container/ObjectMap.h"
#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Value/AsyncTrigger.h"
#include "Libraries/Framework/Value/Real.h"

namespace containerTestLibrary
{
/** A node selected as a layer. */
class ContainerLayer : public graphtest::GraphNode
{
    QEL_OBJECT (ContainerLayer, graphtest::GraphNode)
};

/** A node selected as a camera. */
class ContainerCamera : public graphtest::GraphNode
{
    QEL_OBJECT (ContainerCamera, graphtest::GraphNode)
};

/** A document: nodes, a selection of them, a map of named values and an optional real. */
class ContainerDocument : public qel::Object
{
    QEL_OBJECT (ContainerDocument, qel::Object)

public:
    qel::OwnedVector<graphtest::GraphNode> nodes;
    qel::Selection<graphtest::GraphNode> selection;
    qel::StringMap<graphtest::GraphNode> named;
    qel::Option<qel::Real> level;
    static void declareVariables (qel::DeclarationContext& c);
};

/** Two values that apply together or not at all. */
class ContainerOptionalPair : public qel::Optional
{
    QEL_OBJECT (ContainerOptionalPair, qel::Optional)

public:
    ContainerOptionalPair()
        : qel::Optional (staticMetaClass) {}
    qel::Real first, second;
    static void declareVariables (qel::DeclarationContext& c);
};

/** The test library "ContainerTests" (with the class "State" when nothing declared it). */
class ContainerTestLibrary : public qel::Library
{
public:
    ContainerTestLibrary();
    juce::String getName() const override { return "ContainerTests"; }
};

/** Addresses resolve only while a program exists. */
struct ContainerTestProgram : qel::Program
{
    ContainerTestProgram()
        : qel::Program ("Container Test", "master") {}
    qel::Service* findServiceByThreadId (juce::Thread::ThreadID) override { return nullptr; }
    qel::Service* findServiceByName (const juce::String&) override { return nullptr; }
};

/** The framework libraries and the test libraries, a program, and a trigger list bound to the
    test thread as a service binds its own. */
class ContainerTest : public graphtest::GraphTest
{
public:
    static void SetUpTestSuite();

protected:
    void SetUp() override { qel::AsyncTriggerQueue::setCurrent (&triggers); }
    void TearDown() override { qel::AsyncTriggerQueue::setCurrent (nullptr); }

    /** A new counted object of the named class (count 0). */
    template <class T>
    static T* make (const juce::String& className)
    {
        return static_cast<T*> (qel::findClassByName (className)->createObject (nullptr));
    }

    qel::AsyncTriggerList triggers;
    ContainerTestProgram program;
};

/** A document in a space "data" holding nodes of the given names (ContainerLayer for names
    starting with "layer", ContainerCamera for "camera", GraphNode otherwise). */
struct SpaceDocument
{
    explicit SpaceDocument (std::initializer_list<const char*> names, const juce::String& spaceName = "data");
    graphtest::GraphNode* node (int index) const { return root->nodes.get (index); }

    qel::ObjectSpace space;
    ContainerDocument* root = nullptr;
};

/** Counts the changes an object makes itself (not those of its children). */
struct OwnChanges : qel::View
{
    explicit OwnChanges (qel::Object& object) { attachTo (&object, false); }
    void objectChanged (qel::Object* viewed, qel::Object* changed) override
    {
        if (viewed == changed)
            ++count;
    }
    int count = 0;
};

} // namespace containerTestLibrary
