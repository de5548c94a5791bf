// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GeometryBasedHitTestable.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/HomogeneousTransformGeometry.h"
#include "Libraries/VimorSDK/Layer/3d/NodeModifier.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/Size2d.h"

#include <glm/vec3.hpp>

#include <utility>
#include <vector>

namespace vimor
{
class ConcreteGraphicsRenderer;
class Geometry;
class GraphicsRenderer;
class HelpersHost;
class Precision2d;

/**
    The source of a 3D node's geometry. A concrete generator supplies its raw geometry (and, where
    it has one, a local matrix); the base wraps it in a decorator that applies the generator's
    matrix (placement × local), passes it through the generator's modifiers and remembers the
    result as the output geometry that hit tests use.

    @code
    if (auto* g = generator.generateGeometry (renderer))   // null: nothing to draw this frame
        user.render (renderer, interpreter, *g, 1.0);
    @endcode
*/
class NodeGenerator : public AnnotatedElement, public GeometryBasedHitTestable
{
    QEL_OBJECT (NodeGenerator, AnnotatedElement)

public:
    /** Declares friendlyName "3D Generator" and extension "3dg". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares modifiers and placement. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No modifiers, no placement, the decorator under the identity. */
    NodeGenerator();
    /** Releases the renderers, the decorator and the owned parts. */
    ~NodeGenerator() override;

    //==============================================================================
    // Node generator operations, in slot order

    /** Registers the generator, its active modifiers' elements and, for a nested generator, its
        placement, with host. */
    virtual void collectUsedElements (HelpersHost& host);
    /** Whether the generator offers a grid of named points; false here. */
    virtual bool supportsSubdivision();
    /** A new precision object for subdivide, owned by the caller; null here. */
    virtual Precision2d* createSubdivision();
    /** Appends the named points of the subdivision; nothing here. */
    virtual void subdivide (Precision2d& subdivision, std::vector<std::pair<glm::vec3, juce::String>>& points);
    /** The raw geometry for renderer, or null when there is nothing to draw. */
    virtual Geometry* getGeometry (GraphicsRenderer& renderer) = 0;
    /** The generator's own transform, applied before the placement; the identity here. */
    virtual glm::mat4 getLocalMatrix();

    //==============================================================================
    /** The output for renderer: the raw geometry under the generator's matrix, through the
        active modifiers; null when there is no raw geometry or a modifier yields none. */
    Geometry* generateGeometry (GraphicsRenderer& renderer);
    /** The output without a renderer at hand: through a renderer made for the element's context
        on the rendering thread (null when none can be made); elsewhere the decorated raw
        geometry, without modifiers. */
    Geometry* getGeometry();
    /** Recomputes the decorator's matrix from the placement and the local matrix. */
    void updateMatrix();
    /** The last output geometry, or null. */
    Geometry* getOutputGeometry() { return output.get(); }
    /** The decorator applying the generator's matrix. */
    HomogeneousTransformGeometry& getTransformDecorator() noexcept { return decorator; }

    //==============================================================================
    /** Loads "localPlacement" as placement. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** Forwards to the decorated geometry, follows the placement while activated. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True for any node generator. */
    bool canConvertFrom (const qel::Object& object) const override;
    /** Takes over the source's modifiers. */
    void convertFrom (const qel::Object& object) override;
    /** placement only while nested in another generator. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** (241, 195, 85). */
    std::uint32_t getDisplayColour() const override;
    /** The visitor's visitNodeGenerator. */
    void accept (ElementVisitor& visitor) override;
    /** True. */
    bool isFrameProfiled() const override;
    /** Builds the geometry once under fixed render-context values; true. */
    bool preload() override;
    /** Releases the GPU resources of the geometry and the held renderer. */
    void unload() override;
    /** The output geometry, with the identity. */
    Geometry* getHitTestGeometry (glm::mat4& matrix) override;

    /** The generator's node modifiers, in order. */
    qel::OwnedVector<NodeModifier> modifiers;
    /** The placement of the output inside the node (nested generators); empty by default. */
    qel::OwnedPointer<Placement3d> placement;

protected:
    /** Whether the owner chain holds another node generator. */
    bool isNested() const;

private:
    qel::WeakPointer<Geometry> output;
    HomogeneousTransformGeometry decorator;
    ConcreteGraphicsRenderer* heldRenderer = nullptr;
    DummyGraphicsRenderer offlineRenderer;

    void holdRenderer();
    void releaseRenderer();
};

/** An imported mesh held by value. */
class OwnedNodeGenerator : public NodeGenerator
{
    QEL_OBJECT (OwnedNodeGenerator, NodeGenerator)

public:
    /** Declares friendlyName "Imported Mesh" and creatableInteractively False. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares geometry. */
    static void declareVariables (qel::DeclarationContext& c);
    /** An empty mesh. */
    OwnedNodeGenerator();
    /** The mesh. */
    Geometry* getGeometry (GraphicsRenderer& renderer) override;
    using NodeGenerator::getGeometry;

    /** The mesh. */
    OwnedBufferArrayGeometry geometry;
};

/** A generator whose geometry is an instance of its class attribute geometry, made on first use.
    Its concrete classes are made by the template "ParametricNodeGenerator". */
class ParametricNodeGenerator : public NodeGenerator
{
    QEL_OBJECT (ParametricNodeGenerator, NodeGenerator)

public:
    /** No geometry object yet. */
    ParametricNodeGenerator() = default;
    /** Releases the geometry object. */
    ~ParametricNodeGenerator() override;
    /** The geometry object, made on first call; null while the class names no creatable geometry. */
    Geometry* getGeometry (GraphicsRenderer& renderer) override;
    using NodeGenerator::getGeometry;
    /** The geometry object, made when missing (null when it cannot be). */
    qel::Object* getGeometryObject();

private:
    qel::Object* geometryObject = nullptr;
};

/**
    A flat rectangle in the X-Z plane: the plane geometry scaled by size and moved so that anchor
    (fractions along X and Z) sits on the origin. Offers a grid of named points.
*/
class PlaneNodeGenerator : public ParametricNodeGenerator
{
    QEL_OBJECT (PlaneNodeGenerator, ParametricNodeGenerator)

public:
    /** Declares anchor and size, then shares the variables of the plane geometry. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Anchor (0.5, 0.5), a size in metres. */
    PlaneNodeGenerator();
    /** Destroys anchor and size before the generator. */
    ~PlaneNodeGenerator() override;

    /** True. */
    bool supportsSubdivision() override;
    /** A precision of 1 by 1, uniform. */
    Precision2d* createSubdivision() override;
    /** The grid points spanning the size, centred on the origin. */
    void subdivide (Precision2d& subdivision, std::vector<std::pair<glm::vec3, juce::String>>& points) override;
    /** Scale (w, 1, h) after a translation by (0.5 − ax, 0, 0.5 − ay). */
    glm::mat4 getLocalMatrix() override;
    /** Notes the state version for loadVariable, then the generator's load. */
    bool load (qel::ObjectImporter& importer) override;
    /** Reads the 3D anchor of states before version 1. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** Follows size and anchor in the matrix. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The point of the plane on the origin, in fractions. */
    Canvas2dPosition anchor;
    /** The extents along X and Z. */
    Size2d size;

private:
    std::int64_t loadingVersion = 1;
};

/** PlaneNodeGenerator's meta-class (version 1, its description, the plane geometry's variables). */
qel::Class* createPlaneNodeGeneratorClass();

} // namespace vimor
