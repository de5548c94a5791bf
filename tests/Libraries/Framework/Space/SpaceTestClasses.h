// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Small object trees for the object-space, address and import tests: nodes with a name, an owned
// point, counted children, a reference resolved at load time and a link resolved on use.
#pragma once

#include "SpaceTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Space/ObjectSpaceScope.h"
#include "Libraries/Framework/Space/VariableAddress.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/StringObject.h"

#include <vector>

namespace spacetest
{
class SpacePoint : public qel::Object
{
    QEL_OBJECT (SpacePoint, qel::Object)

public:
    static void declareVariables (qel::DeclarationContext& c);
    qel::Real x, y;
};

/** A reference read when the document is loaded: the target must exist by then. */
class SpaceReference : public qel::Object
{
    QEL_OBJECT (SpaceReference, qel::Object)

public:
    ~SpaceReference() override;
    bool load (qel::ObjectImporter& importer) override;
    qel::Object* target = nullptr;
};

/** A reference kept as a variable address and resolved on use, so that it may name an object
    that a document defines later. */
class SpaceLink : public qel::Object
{
    QEL_OBJECT (SpaceLink, qel::Object)

public:
    bool load (qel::ObjectImporter& importer) override { return address.load (importer); }
    void save (qel::ObjectExporter& exporter) const override { address.save (exporter); }
    bool equals (const qel::Object& other) const override;
    /** The target, or null when the address does not resolve. */
    qel::Object* get();
    qel::VariableAddress address;
};

/** A node: name, position, reference, link, a weak pointer to another node and counted children
    (entry "children", a list of owned pointers). */
class SpaceNode : public qel::Object
{
    QEL_OBJECT (SpaceNode, qel::Object)

public:
    static void declareVariables (qel::DeclarationContext& c);
    ~SpaceNode() override;

    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    void initializeVariables() override;
    void deinitializeVariables() override;

    /** Takes a counted child, initialising it into this node's space when this node is in one. */
    void addChild (qel::Object* child);
    /** The first descendant (this node included) of that name, or null. */
    SpaceNode* find (const juce::String& wanted);

    qel::StringObject name;
    SpacePoint position;
    SpaceReference ref;
    SpaceLink link;
    qel::WeakPointer<SpaceNode> target;
    std::vector<qel::Object*> children;
};

/** A node class registered under the current name of a renamed class. */
class SpaceVector : public SpaceNode
{
    QEL_OBJECT (SpaceVector, SpaceNode)
};

/** A node class registered under the name a conversion rule gives. */
class SpaceCompo : public SpaceNode
{
    QEL_OBJECT (SpaceCompo, SpaceNode)
};

class SpaceTestLibrary : public qel::Library
{
public:
    SpaceTestLibrary();
    juce::String getName() const override { return "SpaceTests"; }
};

/** A service stand-in: owns a space named "data" and finds it by name (an empty name included). */
class ScopeHolder : public qel::Object, public qel::ObjectSpaceScope
{
public:
    ScopeHolder()
        : space ("data") { space.setParent (this); }
    ~ScopeHolder() override { space.clear(); }
    juce::String getFriendlyName() const override { return "service"; }
    qel::ObjectSpace* findObjectSpace (const juce::String& spaceName) override
    {
        return spaceName.isEmpty() || spaceName == "data" ? &space : nullptr;
    }
    qel::ObjectSpace space;
};

/** The program of the process for the duration of a test, when there is none yet. */
struct TestProgram : qel::Program
{
    TestProgram()
        : qel::Program ("Space Tests", "master") {}
    qel::Service* findServiceByThreadId (juce::Thread::ThreadID) override { return nullptr; }
    qel::Service* findServiceByName (const juce::String&) override { return nullptr; }
};

/** Records the reports of an execution context, one line each ("Error: ...", "Warning: ..."). */
struct RecordingContextView : qel::ExecutionContextView
{
    explicit RecordingContextView (juce::StringArray& l)
        : lines (l) {}
    void error (const juce::String& text) override { lines.add ("Error: " + text); }
    void warning (const juce::String& text) override { lines.add ("Warning: " + text); }
    void information (const juce::String& text) override { lines.add (text); }
    juce::StringArray& lines;
};

/** A suite with the space test classes, a program whose context reports are recorded, and a
    scope holding the space "data". */
class SpaceSuite : public LibrarySuite<SpaceTestLibrary>
{
protected:
    void SetUp() override
    {
        if (! qel::hasProgram())
        {
            program = std::make_unique<TestProgram>();
            program->getExecutionContext().addView (new RecordingContextView (reports));
        }
    }
    void TearDown() override
    {
        holder.reset();
        program.reset();
    }

    /** A new counted node of that class, named. */
    SpaceNode* makeNode (const juce::String& nodeName, const char* className = "SpaceNode")
    {
        auto* node = static_cast<SpaceNode*> (qel::findClassByName (className)->createObject (nullptr));
        node->name.setValue (nodeName, false);
        return node;
    }

    juce::StringArray reports;
    std::unique_ptr<TestProgram> program;
    std::unique_ptr<ScopeHolder> holder = std::make_unique<ScopeHolder>();
    qel::ObjectSpace& space = holder->space;
};

} // namespace spacetest
