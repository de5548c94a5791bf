// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Element/ReferenceElement.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryProperty.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryRequirement.h"
#include "Libraries/VimorSDK/Layer/3d/NodeModifier.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"

namespace vimor
{
class FragmentModifier;
class Geometry;
class GraphicsRenderer;
class HelpersHost;
class LayerInterpreter;

/**
    What a 3D layer does with its geometry: a node renderer drawing it, a group of users sharing
    it, or a reference to a material kept elsewhere. Every user carries an opacity, a placement,
    node modifiers and fragment effects, and names the geometry properties it needs.

    @code
    vimor::NodeUser::render (*node.renderer.get(), renderer, interpreter, geometry, 1.0);
    @endcode
*/
class NodeUser : public AnnotatedElement
{
    QEL_OBJECT (NodeUser, AnnotatedElement)

public:
    /** Declares extension "3dr" and mainValue "opacity". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares opacity, placement, modifiers and effects. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Opacity 1, no placement until the declared default applies. */
    NodeUser();

    //==============================================================================
    // Node user operations, in slot order

    /** Whether the user writes depth for shadows; false here. */
    virtual bool isShadowCaster();
    /** Draws geometry with the combined opacity; nothing here. */
    virtual void renderNode (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, double opacity);
    /** Whether the user can draw geometries of that type. */
    virtual bool acceptsGeometry (GeometryProperty::Value type) = 0;
    /** Registers the user, then its active modifiers' and effects' elements, with host. */
    virtual void collectUsedElements (HelpersHost& host);

    //==============================================================================
    /** Draws geometry through user: checks its requirement, applies its modifiers, placement and
        effects around renderNode, then, while the renderer displays helpers and does not suppress
        them, registers the enclosing node's used elements (else the enclosing stage surface's
        shape generator) and the user's own. Does not test the user's activation. */
    static void render (NodeUser& user, GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, double opacity);

    /** Re-reads the geometry requirement of the new class. */
    void setClass (qel::Class* cls) override;
    /** modifiers and placement only inside a group of users or a material bank. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** (241, 195, 85). */
    std::uint32_t getDisplayColour() const override;
    /** The visitor's visitNodeUser. */
    void accept (ElementVisitor& visitor) override;
    /** The requirement's message as an error, else the element's check. */
    bool checkValidity (qel::SuccessStatus& status) override;

    /** The placement's matrix; the identity without one. */
    glm::mat4 getPlacementMatrix() const;

    /** The user's share of the opacity. */
    qel::Percentage opacity { 1.0 };
    /** Where the geometry is drawn inside the node. */
    qel::OwnedPointer<Placement3d> placement;
    /** Applied to the geometry before drawing, in order. */
    qel::OwnedVector<NodeModifier> modifiers;
    /** Pushed on the renderer while drawing. */
    qel::OwnedVector<FragmentModifier> effects;
    /** What the user needs of its geometry, and why the last one was refused. */
    GeometryRequirement requirement;

private:
    std::vector<FragmentModifier*> pushedEffects;
};

/** Several users drawing the same geometry, in order, each at the group's opacity times its own. */
class GroupNodeUser : public NodeUser
{
    QEL_OBJECT (GroupNodeUser, NodeUser)

public:
    /** Declares renderers. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No users. */
    GroupNodeUser();

    /** Moves a legacy renderer's blending mode, depth settings and opacity into it; then the
        element's load. */
    bool load (qel::ObjectImporter& importer) override;
    /** Legacy names: preModifiers, postModifiers, users, renderer. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** True for any object that is not a group of users. */
    bool canConvertFrom (const qel::Object& object) const override;
    /** Puts a copy of the user inside the group. */
    void convertFrom (const qel::Object& object) override;
    /** Whether some active user casts shadows. */
    bool isShadowCaster() override;
    /** Draws each active user whose requirement geometry meets, then counts one draw on the
        renderer. */
    void renderNode (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, double opacity) override;
    /** Whether some active user accepts the type. */
    bool acceptsGeometry (GeometryProperty::Value type) override;

    /** The users, in drawing order. */
    qel::OwnedVector<NodeUser> renderers;
};

/** A node user standing for another one, typically a material of a material bank. */
class ReferenceNodeUser : public ReferenceElement<NodeUser, NodeUser>
{
    QEL_OBJECT (ReferenceNodeUser, NodeUser)

public:
    /** Declares creatableInteractively, canShareReferences, canHavePresets and secondValue. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares referencer. */
    static void declareVariables (qel::DeclarationContext& c);
    /** An empty reference. */
    ReferenceNodeUser();

    /** Follows the referenced user's requirement; then the reference's behaviour. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Preloads the reference and follows the referenced user's requirement. */
    bool preload() override;
    /** The referenced user's answer; false without one. */
    bool isShadowCaster() override;
    /** Draws the referenced user at this opacity times the reference's. */
    void renderNode (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, double opacity) override;
    /** The referenced user's answer; false without one. */
    bool acceptsGeometry (GeometryProperty::Value type) override;

private:
    void readReferencedRequirement();
};

/** A reference without parent to material, shared or private. */
ReferenceNodeUser* createMaterialReference (NodeUser& material, bool shared);

} // namespace vimor
