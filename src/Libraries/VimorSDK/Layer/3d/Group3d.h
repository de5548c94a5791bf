// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Graphics/Geometry/HomogeneousTransformGeometry.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Layer/ModifiableRenderable.h"
#include "Libraries/VimorSDK/Layer/RenderableVectorScene.h"
#include "Libraries/VimorSDK/Tool/Animation/MainAnimationOwnedPointer.h"

#include <vector>

namespace vimor
{
class BufferArrayGeometry;
class Camera;
class Element;
class Field;
class FragmentModifier;
class NodeModifier;

/**
    A group of the 3D scene: placed renderables (nodes, lights, nested groups) and cameras under
    one placement, with its own main animation, particle fields, node modifiers acting on every
    node below (in the group's space) and fragment effects pushed while its content is drawn.
    3D scene files are read into groups.

    @code
    group.renderables.append (node, true);
    group.modifiers3d.append (bend, true);   // the node's geometry is bent in the group's space
    group.render (renderer, pass);
    @endcode
*/
class Group3d : public RenderableModifiableRenderable, public qel::TimeBaseProvider
{
    QEL_OBJECT (Group3d, RenderableModifiableRenderable)

public:
    /** Declares friendlyName = "3D Group". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares mainAnimation, placement, fields, cameras, renderables, modifiers3d and effects. */
    static void declareVariables (qel::DeclarationContext& c);
    /** An empty group. */
    Group3d();
    /** Releases the decorator before the parts. */
    ~Group3d() override;

    /** A legacy "timeline" becomes the main animation. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** "transport" and "timeline" reach the main animation's. */
    qel::Object* getVariableByName (const juce::String& name) const override;
    /** The main animation's transport, or null. */
    qel::Object* findCueTransport() override;
    /** Hides the inherited modifiers, opacity and blendingMode. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** (241, 195, 85). */
    std::uint32_t getDisplayColour() const override;
    /** The visitor's group kind. */
    void accept (ElementVisitor& visitor) override;
    /** Draws the content with the effects pushed, then registers the group's helpers. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
    /** The renderables scene. */
    Renderable* getRenderables() override;
    /** The main animation's time base. */
    qel::Rational* getTimeBase (qel::Object* object) override;

    /** The placement, or null. */
    Placement3d* getPlacement() const { return qel::dynamicCast<Placement3d> (placement.get()); }
    /** The decorator through which the nodes below bring their geometry into the group's space. */
    HomogeneousTransformGeometry& getTransformDecorator() noexcept { return decorator; }

    /** The group's main animation. */
    MainAnimationOwnedPointer mainAnimation;
    /** Position, orientation and size of the content. */
    qel::OwnedPointer<Placement3d> placement;
    /** Particle fields acting below the group. */
    qel::OwnedVector<Field> fields;
    /** The cameras of the group. */
    qel::OwnedVector<Camera> cameras;
    /** What the group holds, in order. */
    qel::OwnedVector<Renderable> renderables;
    /** Node modifiers applied to every node below. */
    qel::OwnedVector<NodeModifier> modifiers3d;
    /** Fragment modifiers pushed while the content is drawn. */
    qel::OwnedVector<FragmentModifier> effects;

private:
    RenderableVectorScene scene;
    HomogeneousTransformGeometry decorator;
    std::vector<FragmentModifier*> pushedEffects;
};

/** Appends the owned meshes of a node, or of every node below a group (active or not), to target
    under matrix × their placements (without the element's own placement when ignoreOwnPlacement). */
void appendElementGeometry (Element& element, BufferArrayGeometry& target, bool ignoreOwnPlacement, const glm::mat4& matrix);

} // namespace vimor
