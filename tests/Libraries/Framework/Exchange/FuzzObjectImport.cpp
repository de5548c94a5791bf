// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: any object text imported as a document into a fresh object space is imported
// or refused with reports, never crashes or leaks: former class names, class expressions and the
// template classes they make, UIDs, weak, owned and shared pointers and owned vectors. What imports
// exports and prints again.
#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Exchange/StateObject.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Message/MessageClasses.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/State/Utf8Text.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/StringObject.h"

namespace fuzzObjectImport
{
/** A document node: values, a link, an owned object of any class, owned children and a shared node. */
class FuzzNode : public qel::Object
{
    QEL_OBJECT (FuzzNode, qel::Object)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&FuzzNode::name, "String", "name");
        c.variable (&FuzzNode::value, "Real", "value", { { "default", "1.0" } });
        c.variable (&FuzzNode::count, "PositiveInteger", "count", { { "oneBased", "True" } });
        c.variable (&FuzzNode::link, "WeakPointer(FuzzNode)", "link");
        c.variable (&FuzzNode::child, "OwnedPointer(Object)", "child");
        c.variable (&FuzzNode::children, "OwnedVector(FuzzNode)", "children");
        c.variable (&FuzzNode::shared, "SharedPointer(FuzzNode)", "shared");
    }

    qel::StringObject name;
    qel::Real value;
    qel::PositiveInteger count;
    qel::WeakPointer<FuzzNode> link;
    qel::OwnedPointer<qel::Object> child;
    qel::OwnedVector<FuzzNode> children;
    qel::SharedPointer<FuzzNode> shared;
};

/** Node classes under current names that the table of former class names leads to. */
class FuzzCompo : public FuzzNode
{
    QEL_OBJECT (FuzzCompo, FuzzNode)
};

class FuzzVector : public FuzzNode
{
    QEL_OBJECT (FuzzVector, FuzzNode)
};

class FuzzLibrary : public qel::Library
{
public:
    FuzzLibrary()
    {
        if (qel::findClassByName ("State") == nullptr)
            qel::declareStateObjectClass (*this);
        if (qel::findClassByName ("Message") == nullptr)
            qel::declareMessageClasses (*this);
        qel::declareClass<FuzzNode> (*this, "FuzzNode", "Object");
        qel::declareClass<FuzzCompo> (*this, "Compo", "FuzzNode");
        qel::declareClass<FuzzVector> (*this, "Vector2d", "FuzzNode");
        qel::declareClass<FuzzVector> (*this, "CueList", "FuzzNode");
    }
    juce::String getName() const override { return "FuzzImport"; }
};
} // namespace fuzzObjectImport

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const bool classes = [] {
        qel::initializeClassSystem().addChildLibrary (new fuzzObjectImport::FuzzLibrary());
        return true;
    }();
    (void) classes;

    if (size > (1 << 16))
        return 0;

    juce::String messages;
    qel::ToStringExecutionContext context (&messages);
    const auto text = qel::stringFromUntrustedUtf8 (data, size); // as the state-file loader reads it
    auto document = qel::State::parse (context, text, "fuzz.compo");
    if (document == nullptr)
        return 0;

    qel::ObjectSpace space ("data");
    auto pointer = std::make_shared<qel::State>();
    pointer->setOwnedPointer (document);
    qel::ObjectImporter importer (context, pointer, nullptr, qel::importDiscardsOutdated);
    qel::Object* root = nullptr;
    importer.readObject (&space, root, qel::findClassByName ("Object"));
    if (root == nullptr)
        return 0;

    space.setRootObject (*root, false);
    if (auto exported = qel::saveObjectToState (*root, false))
        (void) qel::toText (*exported);
    space.clear();
    return 0;
}
