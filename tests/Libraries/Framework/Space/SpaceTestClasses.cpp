// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "SpaceTestClasses.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassRegistry.h"

namespace spacetest
{
void SpacePoint::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SpacePoint::x, "Real", "x", { { "default", "0.0" } });
    c.variable (&SpacePoint::y, "Real", "y");
}

// Gives back the reference that load took on the target.
SpaceReference::~SpaceReference()
{
    if (target != nullptr)
        target->releaseReference();
}

// A failed read leaves the old target in place. A read that succeeds with null clears it and still
// returns true. The new target is counted before the old one is released, so reading the same
// object again cannot destroy it in between.
bool SpaceReference::load (qel::ObjectImporter& importer)
{
    qel::Object* result = nullptr;
    if (! importer.readObject (this, result, nullptr))
        return false;
    if (result != nullptr)
        result->addReference();
    if (target != nullptr)
        target->releaseReference();
    target = result;
    return true;
}

// Compares the addresses as written, without resolving them.
bool SpaceLink::equals (const qel::Object& other) const
{
    auto* that = dynamic_cast<const SpaceLink*> (&other);
    return that != nullptr && that->address == address;
}

// Resolves anew on each call and keeps nothing, starting from this link so that its parents supply
// the scope.
qel::Object* SpaceLink::get()
{
    qel::ObjectSpace* space = nullptr;
    return address.resolve (*this, space, nullptr);
}

// The children are not declared here; loadVariable, initializeVariables and deinitializeVariables
// handle them by hand.
void SpaceNode::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SpaceNode::name, "String", "name");
    c.variable (&SpaceNode::position, "SpacePoint", "position");
    c.variable (&SpaceNode::ref, "SpaceReference", "ref");
    c.variable (&SpaceNode::link, "SpaceLink", "link");
    c.variable (&SpaceNode::target, "WeakPointer(SpaceNode)", "target");
}

SpaceNode::~SpaceNode()
{
    for (auto* child : children)
    {
        // Someone else may hold a reference and keep the child alive, so it must not point back to
        // this node. A child that has since moved to another parent keeps that one.
        if (child->getParent() == this)
            child->setParent (nullptr);
        child->releaseReference();
    }
}

bool SpaceNode::loadVariable (qel::ObjectImporter& importer, const juce::String& variableName)
{
    if (variableName != "children")
        return qel::Object::loadVariable (importer, variableName);
    if (! importer.checkType (qel::State::Type::variablesType))
        return false;

    // The old children keep their references until the new list is read, so an object in both
    // lists survives. The clear is needed because a moved-from vector has no guaranteed content.
    auto old = std::move (children);
    children.clear();
    bool ok = true;
    for (int i = 0; i < importer.getNumVariables(); ++i)
    {
        qel::ObjectImporter::VariableScope entry (importer, i);
        qel::Object* child = nullptr;
        if (importer.readObject (this, child, qel::findClassByName ("SpaceNode")) && child != nullptr)
            addChild (child);
        else
            ok = false;
    }
    for (auto* child : old)
        child->releaseReference();
    return ok;
}

void SpaceNode::initializeVariables()
{
    qel::Object::initializeVariables();
    for (auto* child : children)
        child->initialize (getSpace(), nullptr, this);
}

void SpaceNode::deinitializeVariables()
{
    qel::Object::deinitializeVariables();
    for (auto* child : children)
        child->deinitialize();
}

void SpaceNode::addChild (qel::Object* child)
{
    child->addReference();
    child->setParent (this);
    children.push_back (child);
    // In a node that is not yet in a space the child is only stored, and initializeVariables
    // brings it in later. A child that is already initialised is not initialised twice.
    if (isInitialized() && getSpace() != nullptr && ! child->isInitialized())
        child->initialize (getSpace(), nullptr, this);
}

// Searches depth first, the node before its children, so of two nodes with the same name the one
// reached first wins.
SpaceNode* SpaceNode::find (const juce::String& wanted)
{
    if (name.getValue() == wanted)
        return this;
    for (auto* child : children)
        if (auto* node = dynamic_cast<SpaceNode*> (child))
            if (auto* found = node->find (wanted))
                return found;
    return nullptr;
}

SpaceTestLibrary::SpaceTestLibrary()
{
    qel::declareClass<SpacePoint> (*this, "SpacePoint", "Object");
    qel::declareClass<SpaceReference> (*this, "SpaceReference", "Object");
    qel::declareClass<SpaceLink> (*this, "SpaceLink", "Object");
    qel::declareClass<SpaceNode> (*this, "SpaceNode", "Object");
    qel::declareClass<SpaceVector> (*this, "Vector2d", "SpaceNode");
    qel::declareClass<SpaceCompo> (*this, "Compo", "SpaceNode");
}

} // namespace spacetest
