// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/Node.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Libraries/VimorSDK/Layer/3d/RendererDepthSettings.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"

#include <cstring>

namespace vimor
{
// Joins a generator, a placement and a renderer into one drawable node. Drawing takes the
// generator's geometry, passes it through the 3D modifiers of the groups above, and hands the
// result to the renderer under the placement's matrix. Loading first rewrites older State layouts
// into this three-part form and then reads the variables, generator first. Tools added to the node
// itself are moved to its generator. Two free functions build a node and a default renderer for a
// geometry type.
void Node::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"3D Layer\"");
    c.attribute ("canHavePresets", "False");
    c.attribute ("creatableInteractively", "False");
    c.attribute ("mainValue", "\"generator\"");
    c.attribute ("secondValue", "\"renderer\"");
    c.attribute ("mainParameterObject", "\"generator\"");
}

void Node::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Node::generator, "OwnedPointer(NodeGenerator)", "generator");
    // A new node gets a placement from this default, yet the pointer may still be emptied, which
    // is why render checks it for null.
    c.variable (&Node::placement, "OwnedPointer(Placement3d)", "placement", { { "default", "=> 'PositionOrientation3dPlacement void" } });
    c.variable (&Node::renderer, "OwnedPointer(NodeUser)", "renderer");
}

Node::Node()
{
    qel::parentDeclaredMembers (*this);
}

Node::~Node()
{
    // applyGroupModifiers leaves the last drawn geometry in backTransform, so it is let go before
    // the members are destroyed.
    backTransform.geometry.set (nullptr, false);
}

//==============================================================================
namespace nodeLoading
{
/** The name of the class a State names, or empty. */
juce::String classNameOf (const qel::State* state)
{
    auto* expression = state != nullptr ? state->getClassExpression() : nullptr;
    return expression != nullptr ? expression->getName() : juce::String();
}

/** The State an owned-pointer State points to, or null. */
std::shared_ptr<qel::State> pointee (const std::shared_ptr<qel::State>& entry)
{
    return entry != nullptr && entry->getType() == qel::State::Type::ownedPointerType ? entry->getOwnedPointer() : nullptr;
}

/** Replaces the variable of that name in target by value (appends it when there is none). */
void replaceVariable (qel::State& target, const juce::String& name, std::shared_ptr<qel::State> value)
{
    // Replacing by index keeps the variable's place in the order.
    if (const int index = target.getVariableIndex (name); index >= 0)
        target.setVariableValue (index, std::move (value));
    else
        target.addVariable (name, std::move (value));
}

/** Rewrites the legacy renderer wrappers of list into their renderers; drops those without. */
void convertWrappers (qel::State& list, qel::ObjectImporter& importer)
{
    // Runs backwards because removeVariableAt shifts later entries down. If entry 1 of 3 is
    // removed, the old entry 2 moves to index 1, but it has already been handled and the loop goes
    // on with 0.
    for (int i = list.getNumVariables(); --i >= 0;)
    {
        auto wrapper = pointee (list.getVariable (i));
        const auto name = classNameOf (wrapper.get());
        if (wrapper == nullptr || (name != "RendererNodeUser" && name != "DefaultNodeRenderer"))
            continue;
        // A wrapper with modifiers stays in the list and only changes its class to GroupNodeUser.
        // Unwrapping it as below would lose the modifiers, since only activation, effects and
        // three drawing settings are carried over.
        if (wrapper->findVariablePointer ("modifiers") != nullptr || wrapper->findVariablePointer ("preModifiers") != nullptr)
        {
            juce::String error;
            if (auto* expression = qel::parseClassExpression ("GroupNodeUser", error))
                wrapper->setClassExpression (expression);
            continue;
        }
        auto rendererEntry = wrapper->findVariable ("renderer");
        auto real = pointee (rendererEntry);
        // The renderer must be an owned pointer to a State that holds variables or is void;
        // anything else can't take the wrapper's settings, so the entry is dropped with a warning.
        if (real == nullptr || (real->getType() != qel::State::Type::variablesType && real->getType() != qel::State::Type::voidType))
        {
            importer.sendWarning (importer.getErrorContext ("Node"), "Legacy renderer wrapper without renderer ignored");
            list.removeVariableAt (i);
            continue;
        }
        // Settings of the wrapper override those the renderer already has. Its postModifiers
        // become the effects only when it has no effects of its own.
        if (auto activation = wrapper->findVariable ("activation"))
            replaceVariable (*real, "activation", activation);
        if (auto effects = wrapper->findVariable ("effects"))
            replaceVariable (*real, "effects", effects);
        else if (auto post = wrapper->findVariable ("postModifiers"))
            replaceVariable (*real, "effects", post);
        for (const char* moved : { "depthBuffer", "blendingMode", "opacity" })
            if (auto value = wrapper->findVariable (moved))
                replaceVariable (*real, moved, value);
        // Stores the owned-pointer entry, not the State it points to, so the list remains a list
        // of owned pointers in the same order.
        list.setVariableValue (i, rendererEntry);
    }
}

/** Loads state into object as if it were the current State. */
bool importFrom (qel::ObjectImporter& importer, const std::shared_ptr<qel::State>& state, qel::Object& object)
{
    // importObject reads the State on top of the importer's stack, so each push needs its pop
    // before returning.
    importer.pushState (state);
    const bool result = importer.importObject (object);
    importer.popState();
    return result;
}
} // namespace nodeLoading

bool Node::load (qel::ObjectImporter& importer)
{
    auto* state = importer.getCurrentState();
    // A State without variables has no older layout to convert.
    if (state == nullptr || state->getType() != qel::State::Type::variablesType)
        return Renderable::load (importer);

    // The list called users wins; renderers is looked at only when users is absent.
    auto list = state->findVariable ("users");
    if (list == nullptr)
        list = state->findVariable ("renderers");
    if (list != nullptr && list->getType() == qel::State::Type::variablesType)
        nodeLoading::convertWrappers (*list, importer);

    // Handles States that keep the placement inside the generator. It moves up only when the node
    // has none, so a placement stored on the node wins, and it is taken out of the generator so
    // that it is read once.
    if (auto generatorState = nodeLoading::pointee (state->findVariable ("generator")); generatorState != nullptr && state->findVariablePointer ("placement") == nullptr)
        if (generatorState->getType() == qel::State::Type::variablesType)
            if (auto old = generatorState->findVariable ("placement"); nodeLoading::pointee (old) != nullptr)
            {
                state->addVariable ("placement", old);
                generatorState->removeVariable ("placement");
            }

    bool result = true;
    // The generator is read before the rest, wherever it stands in the State, so that it is in
    // place when the other variables load. The loop below skips it for that reason.
    if (state->findVariablePointer ("generator") != nullptr)
    {
        qel::ObjectImporter::VariableScope scope (importer, state->getVariableIndex ("generator"));
        result = loadVariable (importer, "generator");
    }
    for (int i = 0; i < state->getNumVariables(); ++i)
    {
        const auto name = state->getVariableName (i);
        if (name == "generator")
            continue;
        qel::ObjectImporter::VariableScope scope (importer, i);
        // loadVariable stands on the left of && so that it still runs after an earlier failure;
        // one bad variable makes the result false but doesn't stop the others from loading.
        result = loadVariable (importer, name) && result;
    }
    return result;
}

bool Node::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // All three names end up in the single renderer pointer: no usable entry leaves it untouched,
    // one entry becomes the renderer, and several are wrapped in a group.
    if (name == "renderers" || name == "materials" || name == "users")
    {
        auto list = importer.getCurrentStatePointer();
        if (list == nullptr || list->getType() != qel::State::Type::variablesType)
            return name == "users" ? true : AnnotatedElement::loadVariable (importer, name);
        std::vector<std::shared_ptr<qel::State>> entries;
        for (int i = 0; i < list->getNumVariables(); ++i)
        {
            const auto& entry = list->getVariable (i);
            auto pointed = nodeLoading::pointee (entry);
            if (pointed == nullptr)
                continue;
            const auto className = nodeLoading::classNameOf (pointed.get());
            // className was read before this change, so the tests in this loop see the class as it
            // was stored.
            if (name != "users" && className == "ReferenceNodeRenderer")
            {
                juce::String error;
                if (auto* expression = qel::parseClassExpression ("ReferenceNodeUser", error))
                    pointed->setClassExpression (expression);
            }
            // A collider entry is reported and left out, while the remaining entries still load.
            if (className == "ColliderNodeUser")
            {
                qel::VolatileTransactionBuilder unrecorded (*this);
                importer.getContext().error ("A node in your scene used to have a Collider (deprecated element). Collisions need to be updated by adding it to "
                                             "the list of colliders in Particles Node > Collision (particle condition) > Colliders.");
                continue;
            }
            entries.push_back (entry);
        }
        if (entries.empty())
            return true;
        // The entry is itself an owned-pointer State, which is the form the renderer pointer
        // imports.
        if (entries.size() == 1)
            return nodeLoading::importFrom (importer, entries.front(), renderer);

        // Several entries can't share one pointer, so a GroupNodeUser State is built with the
        // entries, in order, as its renderers. The group is then wrapped in an owned-pointer State
        // to match what the renderer member reads.
        auto group = std::make_shared<qel::State>();
        juce::String error;
        group->setClassExpression (qel::parseClassExpression ("GroupNodeUser", error));
        auto users = std::make_shared<qel::State>();
        for (auto& entry : entries)
            users->addUnnamedVariable (entry);
        group->addVariable ("renderers", users);
        auto pointer = std::make_shared<qel::State>();
        pointer->setOwnedPointer (group);
        return nodeLoading::importFrom (importer, pointer, renderer);
    }
    if (name == "modifiers")
    {
        // Modifiers belong to the renderer, so it has to be loaded by now; without one the
        // variable counts as failed.
        auto* user = getRenderer();
        return user != nullptr && user->loadVariable (importer, name);
    }
    if (name == "tools")
    {
        auto* user = getRenderer();
        // Tools are read into a temporary vector and then handed to the renderer. As this vector
        // is not the tools member, childChanged doesn't move them to the generator. Without a
        // renderer they are discarded with the vector.
        ToolVector read;
        read.setParent (this);
        const bool loaded = importer.importObject (read);
        if (user != nullptr)
            while (read.size() > 0)
            {
                auto* tool = read.getElement (0);
                // The extra reference keeps the tool alive between its removal from one vector and
                // its insertion in the other.
                tool->addReference();
                read.removeAt (0, false);
                static_cast<qel::ObjectOwnedVector&> (user->tools).append (tool, true);
                tool->releaseReference (true);
            }
        return loaded || true;
    }
    return Renderable::loadVariable (importer, name);
}

void Node::childChanged (qel::Object* child, qel::Object* origin)
{
    // Moves tools placed on the node to its generator. Changing tools inside the loop can notify
    // this method again, and movingTools stops that nested call from starting a second move.
    // Without a generator the tools stay here until a later change finds one.
    if (child == &tools && ! recordsChangesAsWhole() && ! movingTools)
    {
        if (auto* g = getGenerator())
        {
            movingTools = true;
            while (tools.size() > 0)
            {
                auto* tool = tools.getElement (tools.size() - 1);
                // Held so that removing the tool from this vector can't delete it during the move.
                tool->addReference();
                static_cast<qel::ObjectOwnedVector&> (g->tools).append (tool, true);
                tools.remove (tool, true);
                tool->releaseReference (true);
            }
            movingTools = false;
        }
    }
    Renderable::childChanged (child, origin);
}

bool Node::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // Tools are hidden here because childChanged passes them on to the generator.
    if (variable == &tools)
        return false;
    return Renderable::isVariableVisible (variable, declarator);
}

std::uint32_t Node::getDisplayColour() const
{
    // Opaque RGB 241, 195, 85, in the same layout as the colour of MaterialBank.
    return 0xfff1c355u;
}

qel::Percentage* Node::getIntensityVariable() const
{
    auto* user = getRenderer();
    // Null without a renderer, so callers must check.
    return user != nullptr ? user->getIntensityVariable() : nullptr;
}

Element* Node::getMainSubElement()
{
    return getGenerator();
}

void Node::accept (ElementVisitor& visitor)
{
    visitor.visitNode (*this);
}

namespace nodeValidity
{
/** Whether a weak pointer owned (within two steps) by an object of cls points at node. */
bool isHeldBy (Node& node, qel::Class& cls)
{
    std::vector<Element*> referencing;
    node.collectReferencingElements (referencing);
    // Looks at the referencing element itself and then at all its parents up to the root, so an
    // owner at any height counts.
    for (auto* element : referencing)
        for (qel::Object* o = element; o != nullptr; o = o->getParent())
            if (o->getClass() != nullptr && o->getClass()->inheritsFrom (&cls))
                return true;
    return false;
}
} // namespace nodeValidity

bool Node::checkValidity (qel::SuccessStatus& status)
{
    if (getGenerator() == nullptr)
    {
        status.setError ("3D Layer has no generator");
        return false;
    }
    // A node without a renderer is accepted when a CollisionParticleCondition refers to it, since
    // it then serves as collision geometry. If that class isn't registered, the warning is given.
    if (getRenderer() == nullptr)
    {
        auto* collision = qel::findClassByName ("CollisionParticleCondition");
        if (collision == nullptr || ! nodeValidity::isHeldBy (*this, *collision))
        {
            status.setWarning ("3D Layer has no renderer");
            return false;
        }
    }
    return Renderable::checkValidity (status);
}

// Applies the modifiers of enclosing groups, innermost first, each in its own group's space, and
// returns geometry that can be drawn under the current model matrix. Call it after the placement
// is pushed, with the groups' world matrices up to date and invertible. With the node at x = 5 and
// a group at x = 2, a vertex at 0 becomes 3 for the group; a modifier adding 1 gives 4, the way
// back gives 1, and drawing puts it at 6.
Geometry* Node::applyGroupModifiers (GraphicsRenderer& target, Geometry& geometry)
{
    const glm::mat4 m0 = target.getModelMatrix();
    // a is the matrix of the space that current is expressed in; it changes only when a group has
    // modified the geometry.
    glm::mat4 a = m0;
    Geometry* current = &geometry;
    for (auto* owner = getParent(); owner != nullptr; owner = owner->getParent())
    {
        auto* group = qel::dynamicCast<Group3d> (owner);
        // Skipping a group doesn't lose its transform, because the matrices used here are world
        // matrices and already contain it.
        if (group == nullptr || ! hasEffectiveNodeModifiers (group->modifiers3d))
            continue;
        const glm::mat4 w = group->worldMatrix.getMatrix();
        auto& decorator = group->getTransformDecorator();
        decorator.geometry.set (current, true);
        // Takes positions from the space of a to world space and from there into the group's
        // space.
        decorator.localMatrix.setMatrix (glm::inverse (w) * a);
        a = w;
        current = applyNodeModifiers (group->modifiers3d, target, &decorator);
        // Null means that nothing is left to draw; render then skips the renderer.
        if (current == nullptr)
            return nullptr;
    }
    // With no active group a is still an exact copy of m0, so the geometry is returned without a
    // wrapper.
    if (a == m0)
        return current;
    // The result is a member of this node, so it holds only until the next call overwrites it.
    backTransform.geometry.set (current, true);
    backTransform.localMatrix.setMatrix (glm::inverse (m0) * a);
    return &backTransform;
}

void Node::render (GraphicsRenderer& target, const LayerInterpreter& interpreter)
{
    auto* g = getGenerator();
    if (! interpreter.drawsLayersIn3d() || g == nullptr)
        return;
    // Done before any matrix or front-face change, so returning on null leaves nothing to undo.
    auto* geometry = g->generateGeometry (target);
    if (geometry == nullptr)
        return;

    // Helpers are drawn before the placement's matrix is pushed, so it isn't applied to them here.
    if (target.areHelpersDisplayed())
    {
        target.enterCamera();
        target.helper (this);
        target.exitCamera();
    }

    auto* p = getPlacement();
    // Remembered once so that both flips below follow the same decision, even if the placement
    // changes while drawing.
    const bool mirrored = p != nullptr && p->isMirroring();
    if (p != nullptr)
        target.pushModelMatrix (p->getMatrix());
    // Mirroring reverses the winding of triangles; without the flip their front sides would count
    // as back sides. The second flip restores the state for the next node.
    if (mirrored)
        target.flipFrontFace();

    if (auto* user = getRenderer())
        if (auto* modified = applyGroupModifiers (target, *geometry))
            NodeUser::render (*user, target, interpreter, *modified, 1.0);

    if (mirrored)
        target.flipFrontFace();
    // Tests the same local pointer as the push, which keeps the matrix stack balanced.
    if (p != nullptr)
        target.popModelMatrix();
}

bool Node::writesDepth()
{
    auto* user = getRenderer();
    // Depth follows the shadow setting: a renderer that casts no shadow makes the node report that
    // it writes none.
    return getGenerator() != nullptr && user != nullptr && user->isShadowCaster();
}

//==============================================================================
Node* createNode (NodeGenerator* generator, NodeUser* renderer)
{
    auto* node = static_cast<Node*> (qel::classOf<Node>()->createObject (nullptr));
    if (node == nullptr)
        return nullptr;
    // A null argument is skipped and leaves the new node's own value in place.
    if (generator != nullptr)
        node->generator.set (generator, true);
    if (renderer != nullptr)
        node->renderer.set (renderer, true);
    return node;
}

// Looks the type up in a table and creates the listed class by name. Returns null for a type not
// in the table, or when the class isn't registered or isn't a NodeUser. The result isn't attached
// to a node; createNode can take it.
NodeUser* createDefaultNodeRenderer (GeometryProperty::Value type, bool withAgeSelector)
{
    struct Default
    {
        GeometryProperty::Value type;
        const char* className;
        const char* label;
        float red, green, blue;
    };
    static const Default defaults[] = {
        { GeometryProperty::points, "SpritePointsNodeRenderer", "Default Points", 1.0f, 1.0f, 0.75f },
        { GeometryProperty::lines, "ThickLinesNodeRenderer", "Default Lines", 1.0f, 1.0f, 1.0f },
        { GeometryProperty::triangles, "PBRSurfaceNodeRenderer", "Default Surface", 0.5f, 0.5f, 0.5f },
        { GeometryProperty::volume, "VolumeMaterial", "Default Volume", 0.2f, 0.4f, 0.6f },
    };
    for (const auto& d : defaults)
    {
        if (d.type != type)
            continue;
        auto* cls = qel::findClassByName (d.className);
        auto* user = cls != nullptr ? qel::dynamicCast<NodeUser> (cls->createObject (nullptr)) : nullptr;
        if (user == nullptr)
            return nullptr;
        user->label.setValue (d.label, true);
        user->colorLabel.setRGB (d.red, d.green, d.blue);
        // The age selector applies to points only; withAgeSelector has no effect for the other
        // types.
        if (type == GeometryProperty::points)
        {
            // With the depth test off, points aren't hidden behind nearer geometry.
            if (auto* depth = qel::dynamicCast<RendererDepthSettings> (user->findVariable ("depthBuffer")))
                depth->test.setValue (false, true);
            if (withAgeSelector)
                if (auto* sprites = user->findVariable ("sprites"))
                    if (auto* selector = qel::dynamicCast<qel::ObjectOwnedPointer> (sprites->findVariable ("selector")))
                        if (auto* ageClass = qel::findClassByName ("AgeVertexMask"))
                            selector->set (ageClass->createObject (nullptr), true);
        }
        return user;
    }
    return nullptr;
}

} // namespace vimor
