// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <array>
#include <vector>

namespace vimor
{
class Element;
class Tool;

/**
    A walk over the element tree: one visit operation per kind of element. An element's accept
    calls the operation of its kind (a tool's visitTool, a composition's visitCompo, any other
    element's visitElement). The order of the operations is part of the interface.
*/
class ElementVisitor
{
public:
    /** Destructor. */
    virtual ~ElementVisitor() = default;

    virtual void visitElement (Element& element) = 0;                   ///< any element without a kind below
    virtual void visitContentArea (Element& area) = 0;                  ///< ContentArea
    virtual void visitProject (Element& project) = 0;                   ///< Project
    virtual void visitSetup (Element& setup) = 0;                       ///< Setup
    virtual void visitContentMap (Element& map) = 0;                    ///< ContentMap
    virtual void visitVideoRasterizer (Element& rasterizer) = 0;        ///< VideoRasterizer
    virtual void visitSharedElement (Element& shared) = 0;              ///< SharedElement
    virtual void visitTool (Tool& tool) = 0;                            ///< Tool
    virtual void visitCue (Element& cue) = 0;                           ///< Cue
    virtual void visitAnimation (Element& animation) = 0;               ///< Animation
    virtual void visitStageElement (Element& element) = 0;              ///< StageElement
    virtual void visitStageNode (Element& node) = 0;                    ///< StageNode
    virtual void visitTrackingSystem (Element& system) = 0;             ///< TrackingSystem
    virtual void visitLocator (Element& locator) = 0;                   ///< Locator
    virtual void visitMappingStageElement (Element& element) = 0;       ///< MappingStageElement
    virtual void visitFixtureStageElement (Element& element) = 0;       ///< FixtureStageElement
    virtual void visitVideoProjector (Element& projector) = 0;          ///< VideoProjector
    virtual void visitSurface (Element& surface) = 0;                   ///< Surface
    virtual void visitLedScreen (Element& screen) = 0;                  ///< LedScreen
    virtual void visitRenderable (Element& renderable) = 0;             ///< Renderable
    virtual void visitLight (Element& light) = 0;                       ///< Light
    virtual void visitGroupRenderable (Element& group) = 0;             ///< GroupRenderable
    virtual void visitGroup3d (Element& group) = 0;                     ///< Group3d
    virtual void visitScene (Element& scene) = 0;                       ///< Scene
    virtual void visitDirectionalMapGenerator (Element& generator) = 0; ///< DirectionalMapGenerator
    virtual void visitField (Element& field) = 0;                       ///< Field
    virtual void visitCamera (Element& camera) = 0;                     ///< Camera
    virtual void visitNode (Element& node) = 0;                         ///< Node
    virtual void visitSurfaceComponent (Element& component) = 0;        ///< SurfaceComponent
    virtual void visitNodeUser (Element& user) = 0;                     ///< NodeUser
    virtual void visitVertexMask (Element& mask) = 0;                   ///< VertexMask
    virtual void visitNodeModifier (Element& modifier) = 0;             ///< NodeModifier
    virtual void visitNodeGenerator (Element& generator) = 0;           ///< NodeGenerator
    virtual void visitLayer (Element& layer) = 0;                       ///< Layer
    virtual void visitLayerRenderer (Element& renderer) = 0;            ///< LayerRenderer
    virtual void visitSingleLayerRenderer (Element& renderer) = 0;      ///< SingleLayerRenderer
    virtual void visitMask (Element& mask) = 0;                         ///< Mask
    virtual void visitLayerModifier (Element& modifier) = 0;            ///< LayerModifier
    virtual void visitLayerGenerator (Element& generator) = 0;          ///< LayerGenerator
    virtual void visitCompo (Element& compo) = 0;                       ///< Compo
};

/**
    A visitor whose every operation visits the children of its kind, so that a concrete visitor
    overrides only the kinds it cares about and calls the default body to go on. A child is
    visited when it exists and is active, or when shouldVisitInactiveElement says so; the
    children the kinds hold in place (a project's pipeline, a content map's rasterizer) are
    visited in every case.

    @code
    struct LayerCounter : vimor::DefaultElementVisitor
    {
        void visitLayer (vimor::Element& layer) override
        {
            ++count;
            DefaultElementVisitor::visitLayer (layer);
        }
        int count = 0;
    };
    @endcode
*/
class DefaultElementVisitor : public ElementVisitor
{
public:
    void visitElement (Element& element) override;
    void visitContentArea (Element& area) override;
    void visitProject (Element& project) override;
    void visitSetup (Element& setup) override;
    void visitContentMap (Element& map) override;
    void visitVideoRasterizer (Element& rasterizer) override;
    void visitSharedElement (Element& shared) override;
    void visitTool (Tool& tool) override;
    void visitCue (Element& cue) override;
    void visitAnimation (Element& animation) override;
    void visitStageElement (Element& element) override;
    void visitStageNode (Element& node) override;
    void visitTrackingSystem (Element& system) override;
    void visitLocator (Element& locator) override;
    void visitMappingStageElement (Element& element) override;
    void visitFixtureStageElement (Element& element) override;
    void visitVideoProjector (Element& projector) override;
    void visitSurface (Element& surface) override;
    void visitLedScreen (Element& screen) override;
    void visitRenderable (Element& renderable) override;
    void visitLight (Element& light) override;
    void visitGroupRenderable (Element& group) override;
    void visitGroup3d (Element& group) override;
    void visitScene (Element& scene) override;
    void visitDirectionalMapGenerator (Element& generator) override;
    void visitField (Element& field) override;
    void visitCamera (Element& camera) override;
    void visitNode (Element& node) override;
    void visitSurfaceComponent (Element& component) override;
    void visitNodeUser (Element& user) override;
    void visitVertexMask (Element& mask) override;
    void visitNodeModifier (Element& modifier) override;
    void visitNodeGenerator (Element& generator) override;
    void visitLayer (Element& layer) override;
    void visitLayerRenderer (Element& renderer) override;
    void visitSingleLayerRenderer (Element& renderer) override;
    void visitMask (Element& mask) override;
    void visitLayerModifier (Element& modifier) override;
    void visitLayerGenerator (Element& generator) override;
    void visitCompo (Element& compo) override;

    /** Whether element is visited although it is not active; false. */
    virtual bool shouldVisitInactiveElement (Element& element);

protected:
    /** Visits child when it exists and is active or shouldVisitInactiveElement holds. */
    void visitChild (Element* child);
    /** Visits child when it exists, active or not. */
    void acceptChild (Element* child);
    /** visitChild on each element of the vector named name. */
    void visitVector (Element& element, const char* name);
    /** visitChild on the element of the variable named name (held in place or by an owned pointer). */
    void visitVariable (Element& element, const char* name);
    /** acceptChild on the element of the variable named name. */
    void acceptVariable (Element& element, const char* name);
    /** Every child that the element's child traversal gives visitors, each under the test. */
    void visitAllChildren (Element& element);

    /** The element of the variable named name: the variable itself, or an owned pointer's target. */
    static Element* findChild (Element& element, const char* name);
};

/** A default visitor that tells visitAnyElement about every element before walking on (content
    areas and shared elements excepted). */
class AllElementVisitor : public DefaultElementVisitor
{
public:
    void visitElement (Element& element) override;
    void visitProject (Element& project) override;
    void visitSetup (Element& setup) override;
    void visitContentMap (Element& map) override;
    void visitVideoRasterizer (Element& rasterizer) override;
    void visitTool (Tool& tool) override;
    void visitCue (Element& cue) override;
    void visitAnimation (Element& animation) override;
    void visitStageElement (Element& element) override;
    void visitStageNode (Element& node) override;
    void visitTrackingSystem (Element& system) override;
    void visitLocator (Element& locator) override;
    void visitMappingStageElement (Element& element) override;
    void visitFixtureStageElement (Element& element) override;
    void visitVideoProjector (Element& projector) override;
    void visitSurface (Element& surface) override;
    void visitLedScreen (Element& screen) override;
    void visitRenderable (Element& renderable) override;
    void visitLight (Element& light) override;
    void visitGroupRenderable (Element& group) override;
    void visitGroup3d (Element& group) override;
    void visitScene (Element& scene) override;
    void visitDirectionalMapGenerator (Element& generator) override;
    void visitField (Element& field) override;
    void visitCamera (Element& camera) override;
    void visitNode (Element& node) override;
    void visitSurfaceComponent (Element& component) override;
    void visitNodeUser (Element& user) override;
    void visitVertexMask (Element& mask) override;
    void visitNodeModifier (Element& modifier) override;
    void visitNodeGenerator (Element& generator) override;
    void visitLayer (Element& layer) override;
    void visitLayerRenderer (Element& renderer) override;
    void visitSingleLayerRenderer (Element& renderer) override;
    void visitMask (Element& mask) override;
    void visitLayerModifier (Element& modifier) override;
    void visitLayerGenerator (Element& generator) override;
    void visitCompo (Element& compo) override;

    /** Called with each element before its default traversal. */
    virtual void visitAnyElement (Element& element) = 0;
};

/** A 4x4 single-precision matrix, column-major. */
using PlacementMatrix = std::array<float, 16>;

/** What a 3D placement gives a placement-aware walk: its local-to-parent matrix. */
class PlacementMatrixProvider
{
public:
    /** Destructor. */
    virtual ~PlacementMatrixProvider() = default;
    /** The placement's matrix. */
    virtual PlacementMatrix getPlacementMatrix() const = 0;
};

/**
    A default visitor that keeps the world matrix of the 3D content it walks through: entering a
    stage node, a surface, a group, a node or a node user with a placement pushes the current top
    times the placement's matrix; leaving pops it.

    @code
    struct Locator : vimor::PlacementAwareElementVisitor
    {
        using PlacementAwareElementVisitor::PlacementAwareElementVisitor;
        void visitLight (vimor::Element& light) override { lights.push_back (getWorldMatrix()); }
        std::vector<vimor::PlacementMatrix> lights;
    };
    @endcode
*/
class PlacementAwareElementVisitor : public DefaultElementVisitor
{
public:
    /** A walk whose world matrix starts as initial. */
    explicit PlacementAwareElementVisitor (const PlacementMatrix& initial);

    void visitStageNode (Element& node) override;
    void visitSurface (Element& surface) override;
    void visitGroupRenderable (Element& group) override;
    void visitGroup3d (Element& group) override;
    void visitScene (Element& scene) override;
    void visitNode (Element& node) override;
    void visitNodeUser (Element& user) override;

    /** The current world matrix (the top of the stack). */
    const PlacementMatrix& getWorldMatrix() const noexcept { return stack.back(); }
    /** The number of matrices on the stack. */
    int getDepth() const noexcept { return (int) stack.size(); }

    /** The identity matrix. */
    static PlacementMatrix identity() noexcept;
    /** a × b. */
    static PlacementMatrix multiply (const PlacementMatrix& a, const PlacementMatrix& b) noexcept;

protected:
    /** Pushes the top times the matrix of the placement the element's variable "placement" holds
        (the identity when it holds none). */
    void pushPlacement (Element& element);
    /** Removes the top. */
    void popPlacement();

private:
    std::vector<PlacementMatrix> stack;
};

} // namespace vimor
