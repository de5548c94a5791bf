// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryProperty.h"
#include "Libraries/VimorSDK/Graphics/Geometry/HomogeneousTransformGeometry.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/NodeUser.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

namespace vimor
{
/**
    The 3D layer: a generator producing a geometry each time the node is drawn, an optional
    placement, and one node user drawing the geometry. On its way the geometry passes through the
    modifiers of every enclosing 3D group that has effective ones, in that group's space.

    @code
    auto* node = vimor::createNode (plane, surfaceRenderer);
    group.renderables.append (node, true);
    @endcode
*/
class Node : public Renderable
{
    QEL_OBJECT (Node, Renderable)

public:
    /** Declares friendlyName, canHavePresets, creatableInteractively and the main values. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares generator, placement and renderer. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No generator, no renderer; the placement comes with the declared default. */
    Node();
    /** Releases the back-transform decorator before the parts. */
    ~Node() override;

    /** Converts older states, then loads generator before the other variables. */
    bool load (qel::ObjectImporter& importer) override;
    /** Legacy names: renderers, materials, users, modifiers, tools. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** Moves tools added to the node onto its generator. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Hides the inherited tools. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** (241, 195, 85). */
    std::uint32_t getDisplayColour() const override;
    /** The renderer's opacity; none without renderer. */
    qel::Percentage* getIntensityVariable() const override;
    /** The generator. */
    Element* getMainSubElement() override;
    /** The visitor's visitNode. */
    void accept (ElementVisitor& visitor) override;
    /** "3D Layer has no generator" (error); "3D Layer has no renderer" (warning) unless the node
        serves a collision particle condition; else the element's check. */
    bool checkValidity (qel::SuccessStatus& status) override;
    /** Draws the generator's geometry through the enclosing groups' modifiers and the renderer. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
    /** Whether there is a generator and a renderer that casts shadows. */
    bool writesDepth() override;

    /** The generator, or null. */
    NodeGenerator* getGenerator() const { return qel::dynamicCast<NodeGenerator> (generator.get()); }
    /** The renderer, or null. */
    NodeUser* getRenderer() const { return qel::dynamicCast<NodeUser> (renderer.get()); }
    /** The placement, or null. */
    Placement3d* getPlacement() const { return qel::dynamicCast<Placement3d> (placement.get()); }

    /** Passes geometry through the modifiers of the enclosing 3D groups that have effective ones,
        each in its own space, and brings the result back into the node's model space. Null when
        a group's stack yields none. The result stays valid until this node is drawn again. */
    Geometry* applyGroupModifiers (GraphicsRenderer& renderer, Geometry& geometry);

    /** The source of the geometry. */
    qel::OwnedPointer<NodeGenerator> generator;
    /** Where the content lies in the parent's space. */
    qel::OwnedPointer<Placement3d> placement;
    /** What draws the geometry. */
    qel::OwnedPointer<NodeUser> renderer;

private:
    // Each node re-targets its own back transform: a process-wide one would be valid only until
    // the next node is drawn and shared between drawing threads.
    HomogeneousTransformGeometry backTransform;
    bool movingTools = false;
};

/** A new node without parent holding generator and renderer (each when given). */
Node* createNode (NodeGenerator* generator, NodeUser* renderer);

/** The default renderer without parent for a geometry type ("Default Points", "Default Lines",
    "Default Surface", "Default Volume"); null for types without one or when its class is not
    registered. */
NodeUser* createDefaultNodeRenderer (GeometryProperty::Value type, bool withAgeSelector);

} // namespace vimor
