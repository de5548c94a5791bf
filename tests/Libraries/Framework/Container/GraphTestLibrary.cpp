// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "GraphTestLibrary.h"

#include "Libraries/Framework/Container/QelContainerLibrary.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Pointer/QelPointerLibrary.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Value/QelAtomicLibrary.h"

namespace graphtest
{
// Declares the variables of the test node classes, registers those classes in the library
// "GraphTests", and records what the execution context reports. SetUpTestSuite installs the
// framework libraries first and then the test library, each only if it is not there yet. makeNode
// looks classes up by name and therefore works only after that set-up. The libraries stay
// installed between suites, while a ReportRecorder is attached to its context just for its own
// lifetime.
void GraphNode::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GraphNode::name, "String", "name");
    c.variable (&GraphNode::link, "WeakPointer(GraphNode)", "link");
    c.variable (&GraphNode::child, "OwnedPointer(GraphNode)", "child");
}

void SpecialNode::declareVariables (qel::DeclarationContext& c)
{
    // The default is written as a text expression, hence the inner quotes around the string.
    c.variable (&SpecialNode::extra, "String", "extra", { { "default", "\"special\"" } });
    c.variable (&SpecialNode::special, "WeakPointer(SpecialNode)", "special");
}

void LockableNode::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LockableNode::lock, "String", "lock");
}

bool LockableNode::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // Declared before the answer is worked out, so the asker depends on the lock whatever the
    // result. The cast is needed because this method is const and the declarator takes a non-const
    // object.
    declarator.declareDependency (const_cast<qel::StringObject*> (&lock));
    // With lock "x", name is refused but lock itself stays editable; otherwise a locked node could
    // never be unlocked by editing. With an empty lock, GraphNode decides.
    return variable == &lock || (lock.getValue().isEmpty() && GraphNode::isVariableEditable (variable, declarator));
}

void GraphRoot::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GraphRoot::nodes, "OwnedVector(GraphNode)", "nodes");
    c.variable (&GraphRoot::shared, "SharedPointer(GraphNode)", "shared");
    c.variable (&GraphRoot::sharedAgain, "SharedPointer(GraphNode)", "sharedAgain");
}

GraphTestLibrary::GraphTestLibrary()
{
    // A base class is declared before the classes that name it as their base.
    qel::declareClass<GraphNode> (*this, "GraphNode", "Object");
    qel::declareClass<SpecialNode> (*this, "SpecialNode", "GraphNode");
    qel::declareClass<AbstractNode> (*this, "AbstractNode", "GraphNode", { .isAbstract = true });
    qel::declareClass<LockableNode> (*this, "LockableNode", "GraphNode");
    qel::declareClass<GraphRoot> (*this, "GraphRoot", "Object");
}

void ensureGraphFrameworkLibraries()
{
    auto& top = qel::initializeClassSystem();
    auto* qelLibrary = top.findChildLibrary ("Qel");
    const std::pair<const char*, qel::Library* (*) ()> libraries[] = {
        { "Atomic", &qel::createQelAtomicLibrary },
        { "Pointer", &qel::createQelPointerLibrary },
        { "Container", &qel::createQelContainerLibrary },
    };
    for (auto& [name, create] : libraries)
    {
        // Every suite's set-up comes through here, so a library already under "Qel" is skipped and
        // not added twice.
        if (qelLibrary->findChildLibrary (name) != nullptr)
            continue;
        auto* library = create();
        qelLibrary->addChildLibrary (library);
        // Initialized only once it hangs under "Qel".
        library->initialize();
    }
}

void GraphTest::SetUpTestSuite()
{
    ensureGraphFrameworkLibraries();
    // Added once for the process: the template classes generated from these classes stay in the
    // registry, and their arguments must not outlive the classes they name.
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("GraphTests") == nullptr)
        top.addChildLibrary (new GraphTestLibrary());
}

// Leaves the libraries in place for the next suite, whose set-up finds and reuses them.
void GraphTest::TearDownTestSuite() {}

// className must name GraphNode or a class derived from it, since the cast does not check this.
GraphNode* GraphTest::makeNode (const juce::String& name, const juce::String& className)
{
    auto* node = static_cast<GraphNode*> (qel::findClassByName (className)->createObject (nullptr));
    node->name.setValue (name, false);
    return node;
}

//==============================================================================
struct ReportRecorder::RecordingView : qel::ExecutionContextView
{
    // Keeps a reference to the recorder, so the view must be off the context before the recorder
    // ends.
    explicit RecordingView (ReportRecorder& owner)
        : owner (owner) {}
    void error (const juce::String& text) override { owner.errors.add (text); }
    void warning (const juce::String& text) override { owner.warnings.add (text); }
    ReportRecorder& owner;
};

ReportRecorder::ReportRecorder()
    : context (qel::getExecutionContext()), view (new RecordingView (*this))
{
    context->addView (view);
}

ReportRecorder::~ReportRecorder()
{
    // Uses the context remembered at construction, so the view leaves the same context it joined.
    context->removeView (view);
}

} // namespace graphtest
