// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: object text from documents, imported into an object holding a vector of
// dynamic variables (entries of the earlier form included), in an object space and outside any,
// must load or be refused, never crash; what loads must survive the owner declaring its
// variables again, saving, reloading over itself, copying and linking to a target.
//
// With VIMOR_FUZZ_SEED_DIR set, the target first writes a seed document there.
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Variable/DynamicVariableVector.h"

#include <cstdlib>

namespace
{
class FuzzVariables : public qel::DynamicVariableVector
{
    QEL_OBJECT (FuzzVariables, qel::DynamicVariableVector)

public:
    void declareDynamicVariables (qel::DynamicVariableDeclarator& declarator) override
    {
        declarator.declare ("gain", qel::Real (1.0), nullptr, { { "minimum", std::make_shared<qel::State> (0.0) } });
        declarator.declare ("count", qel::Integer (3), nullptr, {});
    }
};

class FuzzHolder : public qel::Object
{
    QEL_OBJECT (FuzzHolder, qel::Object)

public:
    FuzzHolder()
    {
        variables.setParent (this);
        target.setParent (this);
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&FuzzHolder::variables, "FuzzVariables", "variables");
        c.variable (&FuzzHolder::target, "Real", "target");
    }

    FuzzVariables variables;
    qel::Real target;
};

class FuzzLibrary : public qel::Library
{
public:
    // The standard library declares the State objects, messages and dynamic variables.
    FuzzLibrary()
    {
        qel::declareClass<FuzzVariables> (*this, "FuzzVariables", "DynamicVariableVector");
        qel::declareClass<FuzzHolder> (*this, "FuzzHolder", "Object");
    }
    juce::String getName() const override { return "FuzzDynamicVariableImport"; }
};

/** Addresses resolve only while a program exists. */
struct FuzzProgram : qel::Program
{
    FuzzProgram()
        : qel::Program ("Fuzz Dynamic Variable Import", "master") {}
    qel::Service* findServiceByThreadId (juce::Thread::ThreadID) override { return nullptr; }
    qel::Service* findServiceByName (const juce::String&) override { return nullptr; }
};

struct Environment
{
    Environment() { qel::initializeClassSystem().addChildLibrary (new FuzzLibrary()); }
    FuzzProgram program;
};

Environment& environment()
{
    static auto* instance = new Environment();
    return *instance;
}

FuzzHolder* makeHolder()
{
    return static_cast<FuzzHolder*> (qel::findClassByName ("FuzzHolder")->createObject (nullptr));
}

/** What an owner and its editors do with loaded variables. */
void exercise (FuzzHolder& holder, qel::ExecutionContext& context)
{
    qel::updateDynamicVariables (holder.variables);
    for (int i = 0; i < holder.variables.size(); ++i)
    {
        auto* variable = holder.variables.get (i);
        variable->getValueSignature();
        variable->toString();
        if (variable->getValue() != nullptr && variable->getValue()->getClass() == holder.target.getClass())
        {
            variable->setTarget (&holder.target, true);
            holder.target.setValue (0.5, true);
            variable->setTarget (nullptr, false);
        }
    }
    holder.variables.indexOfFriendlyName ("gain");

    auto saved = qel::saveObjectToState (holder, true);
    qel::toText (*saved);
    qel::loadObjectFromState (holder, context, saved, 0);

    if (auto* copy = holder.clone (nullptr))
    {
        copy->addReference();
        copy->equals (holder);
        copy->releaseReference();
    }
}

void writeSeed (const juce::File& folder)
{
    auto* holder = makeHolder();
    holder->addReference();
    qel::updateDynamicVariables (holder->variables);
    folder.createDirectory();
    folder.getChildFile ("holder.txt").replaceWithText (qel::toText (*qel::saveObjectToState (*holder, false)));
    // The earlier form: an entry without class whose value is an owned pointer.
    folder.getChildFile ("legacy.txt").replaceWithText ("{variables = {=> {friendlyName = \"gain\", value = => 'Real 0.25}}}\n");
    holder->releaseReference();
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    environment();
    if (auto* folder = std::getenv ("VIMOR_FUZZ_SEED_DIR"))
        writeSeed (juce::File (folder));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // Documents are valid UTF-8 text; their size is bounded to keep runs short.
    if (size > 65536 || ! juce::CharPointer_UTF8::isValidString (reinterpret_cast<const char*> (data), static_cast<int> (size)))
        return 0;

    environment();
    juce::String output;
    qel::ToStringExecutionContext context (&output);
    auto state = qel::State::parse (context, juce::String::fromUTF8 (reinterpret_cast<const char*> (data), static_cast<int> (size)), "fuzz");
    if (state == nullptr)
        return 0;

    {
        qel::ObjectSpace space ("data");
        auto* holder = makeHolder();
        space.setRootObject (*holder, true);
        qel::loadObjectFromState (*holder, context, state, qel::importDiscardsOutdated);
        exercise (*holder, context);
    }

    auto* loose = makeHolder();
    loose->addReference();
    qel::loadObjectFromState (*loose, context, state, qel::importEveryState);
    exercise (*loose, context);
    loose->releaseReference();
    return 0;
}
