// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/NodeUser.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/FragmentModifier.h"
#include "Libraries/VimorSDK/Layer/3d/MaterialBank.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Project/Stage/Surface.h"

namespace vimor
{
// Applies a material to a geometry: the static render takes one user through its requirement,
// modifiers, placement and effects, calls its virtual renderNode, then undoes the pushes and
// registers helpers. A group's renderNode calls render again for its children, and a reference's
// does so for the element it points at, so modifiers, placements and effects nest. Opacity travels
// down as a factor that the group and reference users multiply by their own. A referenced element
// is acquired for the time of its use and then released.
void NodeUser::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("extension", "\"3dr\"");
    c.attribute ("mainValue", "\"opacity\"");
}

void NodeUser::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&NodeUser::opacity, "Percentage", "opacity", { { "default", "1.0" }, { "oftenAnimated", "True" } });
    c.variable (&NodeUser::placement, "OwnedPointer(Placement3d)", "placement", { { "default", "=> 'PositionOrientationSize3dPlacement void" }, { "advanced", "True" } });
    c.variable (&NodeUser::modifiers, "OwnedVector(NodeModifier)", "modifiers");
    c.variable (&NodeUser::effects, "OwnedVector(FragmentModifier)", "effects", { { "showAtBottom", "True" } });
}

NodeUser::NodeUser()
{
    qel::parentDeclaredMembers (*this);
}

bool NodeUser::isShadowCaster()
{
    return false;
}

// The base draws nothing; render does the work around this call, and derived users supply the
// drawing.
void NodeUser::renderNode (GraphicsRenderer&, const LayerInterpreter&, Geometry&, double)
{
}

// Modifiers are asked to register themselves, which brings in their active masks; effects are
// registered directly.
void NodeUser::collectUsedElements (HelpersHost& host)
{
    host.helper (this);
    for (int i = 0; i < modifiers.size(); ++i)
        if (auto* modifier = modifiers[i]; modifier != nullptr && isActivationOn (*modifier))
            modifier->collectUsedElements (host);
    for (int i = 0; i < effects.size(); ++i)
        if (auto* effect = effects[i]; effect != nullptr && isActivationOn (*effect))
            host.helper (effect);
}

// A user without placement gets the identity, which leaves the geometry where it is.
glm::mat4 NodeUser::getPlacementMatrix() const
{
    auto* p = placement.get();
    return p != nullptr ? p->getMatrix() : glm::mat4 (1.0f);
}

namespace nodeUser
{
/** The nearest enclosing object of class T, or null. */
template <class T>
T* findEnclosing (qel::Object& object)
{
    // The search starts at the parent, so the object itself is not returned even when it is a T.
    // It stops at the first match going up.
    for (auto* owner = object.getParent(); owner != nullptr; owner = owner->getParent())
        if (auto* found = qel::dynamicCast<T> (owner))
            return found;
    return nullptr;
}
} // namespace nodeUser

void NodeUser::render (NodeUser& user, GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, double opacity)
{
    // Done before the profiling scope opens, so a refused geometry is not recorded as work of this
    // user.
    if (! checkGeometryProperties (user.requirement, geometry))
        return;

    ElementUpdateScope profiled (user);
    // The modifiers run before any push, so a null result can return without unwinding the
    // renderer.
    auto* modified = applyNodeModifiers (user.modifiers, renderer, &geometry);
    if (modified == nullptr)
        return;

    // One pointer decides both the push and the pop of the matrix, which keeps them paired.
    auto* p = user.placement.get();
    if (p != nullptr)
        renderer.pushModelMatrix (p->getMatrix());
    // The effects are pushed from a list the user keeps, so a steady frame allocates nothing.
    user.pushedEffects.clear();
    // The list is handed over unfiltered, null or inactive entries included. The count returned by
    // the push, not the length of the list, is what has to be popped.
    for (int i = 0; i < user.effects.size(); ++i)
        user.pushedEffects.push_back (user.effects[i]);
    const int pushed = renderer.pushFragmentModifiers (user.pushedEffects, &user);

    // The user's own opacity is not applied here; renderNode must multiply it in.
    user.renderNode (renderer, interpreter, *modified, opacity);

    // Unwound in reverse order: effects first, then the placement pushed before them.
    renderer.popFragmentModifiers (pushed);
    if (p != nullptr)
        renderer.popModelMatrix();

    // Helpers are registered after the matrix is popped, so this user's placement is no longer in
    // force for them.
    if (renderer.areHelpersDisplayed() && ! renderer.areHelpersSuppressed())
    {
        renderer.enterCamera();
        // An enclosing Node wins over an enclosing Surface, even one that is nearer. A Node
        // without generator registers none, and the Surface is not tried.
        if (auto* node = nodeUser::findEnclosing<Node> (user))
        {
            if (auto* generator = qel::dynamicCast<NodeGenerator> (node->generator.get()))
                generator->collectUsedElements (renderer);
        }
        else if (auto* surface = nodeUser::findEnclosing<Surface> (user))
        {
            if (auto* generator = surface->geometry.get())
                renderer.helper (generator);
        }
        // Children of a group pass through render as well and repeat this step: a group with three
        // drawn children inside one node reaches that node's generator four times.
        user.collectUsedElements (renderer);
        renderer.exitCamera();
    }
}

void NodeUser::setClass (qel::Class* cls)
{
    AnnotatedElement::setClass (cls);
    // Loaded after the base call so that it reads the new class. render and checkValidity both
    // rely on this requirement.
    requirement.load (getClass());
}

bool NodeUser::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // Both are shown only under a group or a material bank; a user without parent hides them.
    // Visibility does not change drawing, as render applies them either way.
    if (variable == &modifiers || variable == &placement)
    {
        auto* owner = getParentElement();
        return owner != nullptr && (qel::dynamicCast<GroupNodeUser> (owner) != nullptr || qel::dynamicCast<MaterialBank> (owner) != nullptr);
    }
    return AnnotatedElement::isVariableVisible (variable, declarator);
}

std::uint32_t NodeUser::getDisplayColour() const
{
    return 0xfff1c355u;
}

void NodeUser::accept (ElementVisitor& visitor)
{
    visitor.visitNodeUser (*this);
}

bool NodeUser::checkValidity (qel::SuccessStatus& status)
{
    if (! requirement.checkStatus (status))
        return false;
    return AnnotatedElement::checkValidity (status);
}

//==============================================================================
void GroupNodeUser::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GroupNodeUser::renderers, "OwnedVector(NodeUser)", "renderers");
}

GroupNodeUser::GroupNodeUser()
{
    qel::parentDeclaredMembers (*this);
}

// Rewrites the imported state before the base reads it. When the group's state owns a "renderer",
// the blending mode, depth settings and opacity found beside it are moved into that renderer. For
// example, opacity 0.5 on the group goes to the renderer while the group stays at its default 1.0,
// so the product is 0.5 and the factor counts once.
bool GroupNodeUser::load (qel::ObjectImporter& importer)
{
    auto* state = importer.getCurrentState();
    if (state != nullptr && state->getType() == qel::State::Type::variablesType)
    {
        auto renderer = state->findVariable ("renderer");
        // Anything other than an owning pointer gives no target, and the state is then left as it
        // is.
        auto target = renderer != nullptr && renderer->getType() == qel::State::Type::ownedPointerType ? renderer->getOwnedPointer() : nullptr;
        if (target != nullptr && (target->getType() == qel::State::Type::variablesType || target->getType() == qel::State::Type::voidType))
        {
            for (const char* name : { "blendingMode", "depthBuffer", "opacity" })
                if (auto moved = state->findVariable (name))
                {
                    // The value joins the renderer's state before it leaves the group's state.
                    target->addVariable (name, moved);
                    state->removeVariable (name);
                }
        }
    }
    return AnnotatedElement::load (importer);
}

// Accepts four names that are not declared variables and routes them: "preModifiers" to modifiers,
// "postModifiers" to effects, "users" and "renderer" to renderers. Other names go to the base.
bool GroupNodeUser::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "preModifiers")
        return importer.importObject (modifiers);
    if (name == "postModifiers")
        return importer.importObject (effects);
    if (name == "users")
        return importer.importObject (renderers);
    if (name == "renderer")
    {
        qel::OwnedPointer<NodeUser> read;
        read.setParent (this);
        // The temporary pointer is typed for NodeRenderer, narrower than the NodeUser list it
        // feeds. A failed import or an empty pointer reports failure and appends nothing.
        read.setClass (qel::findClassByName ("OwnedPointer(NodeRenderer)"));
        if (! importer.importObject (read) || read.get() == nullptr)
            return false;
        // Release gives up the temporary's ownership so that the list can take the object. It
        // lands at the end and is drawn after the users already loaded.
        renderers.append (static_cast<NodeUser*> (read.release()), true);
        return true;
    }
    return NodeUser::loadVariable (importer, name);
}

// Groups are excluded, so converting does not wrap a group in another group.
bool GroupNodeUser::canConvertFrom (const qel::Object& object) const
{
    return qel::dynamicCast<GroupNodeUser> (&object) == nullptr;
}

// The group receives a clone and the source object is left as it was. An object that is not a
// NodeUser adds nothing.
void GroupNodeUser::convertFrom (const qel::Object& object)
{
    if (auto* user = qel::dynamicCast<NodeUser> (&object))
        if (auto* copy = qel::dynamicCast<NodeUser> (user->clone (nullptr)))
            renderers.append (copy, true);
}

bool GroupNodeUser::isShadowCaster()
{
    // One active caster is enough, and the loop stops there; an empty group casts no shadow.
    for (int i = 0; i < renderers.size(); ++i)
        if (auto* user = renderers[i]; user != nullptr && isActivationOn (*user) && user->isShadowCaster())
            return true;
    return false;
}

void GroupNodeUser::renderNode (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, double o)
{
    // Factors accumulate going down: 0.5 passed in and a group opacity of 0.4 give each child 0.2,
    // and a child at 0.5 then draws at 0.1.
    const double combined = o * opacity.getValue();
    // Each child starts from the same geometry, already changed by the group's modifiers; what a
    // child's own modifiers do is not seen by the next one. A child whose requirement fails is
    // skipped and the others still draw.
    for (int i = 0; i < renderers.size(); ++i)
        if (auto* user = renderers[i]; user != nullptr && isActivationOn (*user) && checkGeometryProperties (user->requirement, geometry))
            NodeUser::render (*user, renderer, interpreter, geometry, combined);
    // Counted once per call for the group, whatever the number of children drawn.
    renderer.incrementDrawCount();
}

bool GroupNodeUser::acceptsGeometry (GeometryProperty::Value type)
{
    // A type is accepted as soon as one active child takes it, so an empty group accepts nothing.
    for (int i = 0; i < renderers.size(); ++i)
        if (auto* user = renderers[i]; user != nullptr && isActivationOn (*user) && user->acceptsGeometry (type))
            return true;
    return false;
}

//==============================================================================
void ReferenceNodeUser::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("creatableInteractively", "False");
    c.attribute ("canShareReferences", "False");
    c.attribute ("canHavePresets", "False");
    c.attribute ("secondValue", "\"referencer\"");
}

void ReferenceNodeUser::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReferenceNodeUser::referencer, "Referencer(NodeUser)", "referencer");
}

ReferenceNodeUser::ReferenceNodeUser()
{
    qel::parentDeclaredMembers (*this);
}

// The reference takes over the requirement of the element it points at, so that render tests the
// geometry against what will really draw it. With no element available, the reference's own class
// is used.
void ReferenceNodeUser::readReferencedRequirement()
{
    auto* referenced = referencer.acquireReferencedElement (true);
    requirement.load (referenced != nullptr ? referenced->getClass() : getClass());
    if (referenced != nullptr)
        referencer.releaseReferencedElement();
}

void ReferenceNodeUser::childChanged (qel::Object* child, qel::Object* origin)
{
    // The reload acquires the referenced element, and is done only on the rendering service
    // thread. A change made on another thread leaves the requirement as it was until a later
    // reload; the base is notified in both cases.
    if (child == &referencer && isRenderingServiceThread())
        readReferencedRequirement();
    ReferenceElement<NodeUser, NodeUser>::childChanged (child, origin);
}

bool ReferenceNodeUser::preload()
{
    ReferenceElement<NodeUser, NodeUser>::preload();
    // Read after the base has preloaded, to set the requirement before the first draw.
    readReferencedRequirement();
    return true;
}

bool ReferenceNodeUser::isShadowCaster()
{
    // A missing reference answers false. The query acquires with true whatever the shared setting
    // says, while renderNode follows that setting.
    auto* referenced = qel::dynamicCast<NodeUser> (referencer.acquireReferencedElement (true));
    const bool result = referenced != nullptr && referenced->isShadowCaster();
    if (referenced != nullptr)
        referencer.releaseReferencedElement();
    return result;
}

void ReferenceNodeUser::renderNode (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, double o)
{
    auto* acquired = referencer.acquireReferencedElement (referencer.shared.getValue());
    if (acquired == nullptr)
        return; // missing or cyclic
    // The acquired pointer is kept apart from the cast one, so the release below also happens when
    // the element has another type or is inactive.
    if (auto* referenced = qel::dynamicCast<NodeUser> (acquired); referenced != nullptr && isActivationOn (*referenced))
    {
        ElementUpdateScope profiled (*referenced);
        // The element goes through the full render, so its modifiers, placement and effects come
        // on top of those already applied for the reference. A reference at 0.5 under 0.8 passes
        // down 0.4.
        NodeUser::render (*referenced, renderer, interpreter, geometry, opacity.getValue() * o);
    }
    referencer.releaseReferencedElement();
}

bool ReferenceNodeUser::acceptsGeometry (GeometryProperty::Value type)
{
    auto* referenced = qel::dynamicCast<NodeUser> (referencer.acquireReferencedElement (true));
    // With nothing to point at, the reference accepts no geometry type.
    const bool result = referenced != nullptr && referenced->acceptsGeometry (type);
    if (referenced != nullptr)
        referencer.releaseReferencedElement();
    return result;
}

ReferenceNodeUser* createMaterialReference (NodeUser& material, bool shared)
{
    auto* reference = static_cast<ReferenceNodeUser*> (qel::classOf<ReferenceNodeUser>()->createObject (nullptr));
    if (reference == nullptr)
        return nullptr;
    // The reference points straight at the material, with no clone made here. The shared value set
    // next is what renderNode later passes when acquiring it.
    reference->referencer.address.setDirectTarget (&material);
    reference->referencer.shared.setValue (shared, true);
    return reference;
}

} // namespace vimor
