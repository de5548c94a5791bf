// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/FragmentModifier.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/3d/Field.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeModifier.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"

namespace vimor
{
// Draws a group of 3D elements as one layer and gives the elements a common placement. render
// first lets the base class draw with the group's effects pushed, then, in a 3D pass that is not
// depth only, hands the helpers of its fields, cameras, modifiers and effects to the renderer
// under the placement's matrix. The base class reaches the content through the scene member, which
// has the group as its parent. Older states and lookups that use the name timeline are led to the
// main animation, and appendElementGeometry flattens a tree of groups and nodes into one geometry.
void Group3d::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"3D Group\"");
}

void Group3d::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Group3d::mainAnimation, "MainAnimationOwnedPointer", "mainAnimation");
    c.variable (&Group3d::placement, "OwnedPointer(Placement3d)", "placement", { { "default", "=> 'PositionOrientationSize3dPlacement void" } });
    c.variable (&Group3d::fields, "OwnedVector(Field)", "fields");
    c.variable (&Group3d::cameras, "OwnedVector(Camera)", "cameras");
    c.variable (&Group3d::renderables, "OwnedVector(Renderable)", "renderables");
    c.variable (&Group3d::modifiers3d, "OwnedVector(NodeModifier)", "modifiers3d");
    c.variable (&Group3d::effects, "OwnedVector(FragmentModifier)", "effects");
}

Group3d::Group3d()
{
    qel::parentDeclaredMembers (*this);
    scene.setParent (this);
}

Group3d::~Group3d()
{
    // Runs before any member is destroyed, so the decorator no longer points at a geometry while
    // the members go away.
    decorator.geometry.set (nullptr, false);
}

bool Group3d::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "timeline")
    {
        // Only a full object state is converted to a cue here; any other kind under this name is
        // left to the base class.
        if (importer.getCurrentKind() != qel::State::Type::variablesType)
            return RenderableModifiableRenderable::loadVariable (importer, name);
        auto* timelineClass = qel::findClassByName ("TimelineCue");
        auto* timeline = timelineClass != nullptr ? timelineClass->createObject (nullptr) : nullptr;
        if (timeline == nullptr)
            return false;
        // The cue is attached before it is imported, so it already has its place in the group
        // while its variables load. A failed import detaches it again, leaving no half-loaded
        // animation.
        mainAnimation.set (timeline, true);
        if (! importer.importObject (*timeline))
        {
            mainAnimation.set (nullptr, true);
            return false;
        }
        return true;
    }
    return RenderableModifiableRenderable::loadVariable (importer, name);
}

qel::Object* Group3d::getVariableByName (const juce::String& name) const
{
    // When no alias is found, the lookup goes on to the base class with the same name.
    if (name == "transport" || name == "timeline")
        if (auto* alias = findMainAnimationAlias (*this, name))
            return alias;
    return RenderableModifiableRenderable::getVariableByName (name);
}

qel::Object* Group3d::findCueTransport()
{
    return mainAnimation.hasPointedObject() ? findMainAnimationAlias (*this, "transport") : nullptr;
}

bool Group3d::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &modifiers || variable == &opacity || variable == &blendingMode)
        return false;
    return RenderableModifiableRenderable::isVariableVisible (variable, declarator);
}

std::uint32_t Group3d::getDisplayColour() const
{
    return 0xfff1c355u;
}

void Group3d::accept (ElementVisitor& visitor)
{
    visitor.visitGroup3d (*this);
}

void Group3d::render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    // The list is a member reused between frames, so it must be emptied first or the effects would
    // pile up.
    pushedEffects.clear();
    for (int i = 0; i < effects.size(); ++i)
        pushedEffects.push_back (effects[i]);
    const int pushed = renderer.pushFragmentModifiers (pushedEffects, nullptr);
    RenderableModifiableRenderable::render (renderer, interpreter);
    // Popping the count returned by the push, before the early return below, keeps the renderer's
    // stack balanced on both paths.
    renderer.popFragmentModifiers (pushed);

    if (! interpreter.drawsLayersIn3d() || interpreter.isDepthOnly())
        return;

    renderer.enterCamera();
    // The group's own helper is issued before the placement is pushed, so the group's matrix does
    // not apply to it, unlike the helpers that follow.
    renderer.helper (this);
    // The pointer is read once, so the push here and the pop at the end depend on the same
    // condition.
    auto* p = getPlacement();
    if (p != nullptr)
        renderer.pushModelMatrix (p->getMatrix());
    for (int i = 0; i < fields.size(); ++i)
        if (auto* field = fields[i]; field != nullptr && isActivationOn (*field))
            renderer.helper (field);
    for (int i = 0; i < cameras.size(); ++i)
        if (auto* camera = cameras[i]; camera != nullptr && isActivationOn (*camera))
            camera->addHelpers (renderer);
    for (int i = 0; i < modifiers3d.size(); ++i)
        if (auto* modifier = modifiers3d[i]; modifier != nullptr && isActivationOn (*modifier))
            modifier->collectUsedElements (renderer);
    for (int i = 0; i < effects.size(); ++i)
        if (auto* effect = effects[i]; effect != nullptr && isActivationOn (*effect))
            renderer.helper (effect);
    if (p != nullptr)
        renderer.popModelMatrix();
    renderer.exitCamera();
}

Renderable* Group3d::getRenderables()
{
    return &scene;
}

qel::Rational* Group3d::getTimeBase (qel::Object*)
{
    return getMainAnimationTimeBase (*this);
}

//==============================================================================
void appendElementGeometry (Element& element, BufferArrayGeometry& target, bool ignoreOwnPlacement, const glm::mat4& matrix)
{
    if (auto* node = qel::dynamicCast<Node> (&element))
    {
        auto* p = node->getPlacement();
        // The parent's matrix stands on the left, so an element's own placement applies first: a
        // node moved by 1 along x in a group moved by 10 puts its origin at 11.
        const glm::mat4 w = ignoreOwnPlacement || p == nullptr ? matrix : matrix * p->getMatrix();
        // A node whose generator is of another kind adds nothing to the target.
        if (auto* owned = qel::dynamicCast<OwnedNodeGenerator> (node->generator.get()))
            target.appendTransformedGeometry (owned->geometry, w);
    }
    else if (auto* group = qel::dynamicCast<Group3d> (&element))
    {
        auto* p = group->getPlacement();
        const glm::mat4 w = ignoreOwnPlacement || p == nullptr ? matrix : matrix * p->getMatrix();
        for (int i = 0; i < group->renderables.size(); ++i)
            if (auto* r = group->renderables[i])
                appendElementGeometry (*r, target, false, w);
    }
}

} // namespace vimor
