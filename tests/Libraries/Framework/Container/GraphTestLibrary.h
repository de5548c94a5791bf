// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Test classes for object graphs (nodes with names, links, children and vectors of nodes), the
// class-system set-up with the framework's pointer and container libraries, and a recorder of
// what the calling thread's execution context reports.
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Value/StringObject.h"

#include <gtest/gtest.h>

namespace graphtest
{
/** A node: a name, a link to another node and an owned child. */
class GraphNode : public qel::Object
{
    QEL_OBJECT (GraphNode, qel::Object)

public:
    GraphNode() { qel::parentDeclaredMembers (*this); }
    qel::StringObject name;
    qel::WeakPointer<GraphNode> link;
    qel::OwnedPointer<GraphNode> child;
    static void declareVariables (qel::DeclarationContext& c);

    /** Counts destructions of every node. */
    ~GraphNode() override { ++destroyed; }
    static inline int destroyed = 0;
};

/** A node of a derived class with one more variable. */
class SpecialNode : public GraphNode
{
    QEL_OBJECT (SpecialNode, GraphNode)

public:
    SpecialNode() { qel::parentDeclaredMembers (*this); }
    qel::StringObject extra;
    qel::WeakPointer<SpecialNode> special;
    static void declareVariables (qel::DeclarationContext& c);
};

/** A node class that cannot be instantiated. */
class AbstractNode : public GraphNode
{
    QEL_OBJECT (AbstractNode, GraphNode)
};

/** A node whose variables are editable only while its lock text is empty. */
class LockableNode : public GraphNode
{
    QEL_OBJECT (LockableNode, GraphNode)

public:
    LockableNode() { qel::parentDeclaredMembers (*this); }
    qel::StringObject lock;
    static void declareVariables (qel::DeclarationContext& c);
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
};

/** A document root: a vector of nodes and a shared node. */
class GraphRoot : public qel::Object
{
    QEL_OBJECT (GraphRoot, qel::Object)

public:
    GraphRoot() { qel::parentDeclaredMembers (*this); }
    qel::OwnedVector<GraphNode> nodes;
    qel::SharedPointer<GraphNode> shared;
    qel::SharedPointer<GraphNode> sharedAgain;
    static void declareVariables (qel::DeclarationContext& c);
};

/** The test library "GraphTests". */
class GraphTestLibrary : public qel::Library
{
public:
    GraphTestLibrary();
    juce::String getName() const override { return "GraphTests"; }
};

/** The class system with the framework's value, pointer and container libraries. */
void ensureGraphFrameworkLibraries();

/** Installs the framework libraries and, once per process, the test library. */
class GraphTest : public testing::Test
{
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    /** A new counted node named name (count 0: the first owner's reference keeps it). */
    static GraphNode* makeNode (const juce::String& name, const juce::String& className = "GraphNode");
};

/** Records the errors and warnings of the calling thread's execution context while it exists. */
class ReportRecorder
{
public:
    ReportRecorder();
    ~ReportRecorder();
    juce::StringArray errors, warnings;

private:
    struct RecordingView;
    qel::ExecutionContext* context;
    RecordingView* view;
};

/** A view counting the notifications of the objects it observes. */
struct CountingView : qel::View
{
    void objectChanged (qel::Object*, qel::Object*) override { ++changes; }
    void objectDeleted (qel::Object*) override { ++deletions; }
    int changes = 0, deletions = 0;
};

} // namespace graphtest
