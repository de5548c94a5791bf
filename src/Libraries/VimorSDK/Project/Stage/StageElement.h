// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Layer/3d/Placed3dObject.h"

#include <cstdint>
#include <vector>

namespace vimor
{
class ContentArea;
class DefaultLightShader;
class GraphicsRenderer;
class HelpersHost;
class StageRenderingOptions;
class VideoRasterizerCache;

/** What stage drawing passes down the stage tree. */
struct StageRenderingParameters
{
    /** The options in force. */
    StageRenderingOptions* options = nullptr;
    /** The project's rasterizer cache; null when content is not available. */
    VideoRasterizerCache* contentCache = nullptr;
    /** Whether the pass only fills a depth buffer (no lights, plain geometry). */
    bool depthOnly = false;
    /** Whether elements draw their geometry with one flat colour only (depth passes). */
    bool flatPass = false;
    /** Whether elements draw their outline as a helper instead of their content. */
    bool helperPass = false;
};

/**
    An object of the stage, the 3D model of the venue: a screen, an LED screen, a surface, a
    projector, a fixture, a tracker or a group of them, placed relative to its parent stage
    element. Its world matrix (its placement in stage coordinates) is derived state, rewritten
    once per frame for the active part of the tree by the root stage node.

    @code
    vimor::updateStageWorldMatrices (root);
    glm::mat4 world = surface.worldMatrix.getMatrix();
    @endcode
*/
class StageElement : public Placed3dElement
{
    QEL_OBJECT (StageElement, Placed3dElement)

public:
    /** Declares the placement's default and worldMatrix (read-only, not in parameters). */
    static void declareVariables (qel::DeclarationContext& c);
    /** The identity world matrix. */
    StageElement();
    /** Releases the stage's default light. */
    ~StageElement() override;

    //==============================================================================
    // Stage element operations, in slot order

    /** Draws the element into a stage view: here its helper, drawn under the parent stage
        element's world matrix, and its active tools' helpers; nothing while the renderer does
        not display helpers. */
    virtual void renderStageHelpers (GraphicsRenderer& renderer, const StageRenderingParameters& parameters);
    /** Registers on host, as helpers, the elements of this sub-tree that display area; nothing
        here. */
    virtual void collectDisplayingElements (HelpersHost& host, ContentArea& area);

    //==============================================================================
    /** The visitor's visitStageElement. */
    void accept (ElementVisitor& visitor) override;
    /** True: stage elements always publish their frame time. */
    bool isFrameProfiled() const override;
    /** The world matrix's change count plus the element's version. */
    std::int64_t computeContentVersion() override;
    /** Skips the legacy "displayInVideoTargets", "displayInVideoRasterizers" and "renderables". */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The world matrix the element would have with its placement in state (the nearest ancestor
        stage element's world matrix, or the identity, times the placement's matrix for state),
        changing nothing. Without placement, the ancestor's matrix. */
    glm::mat4 computeWorldMatrix (qel::Object* state);
    /** The nearest ancestor that is a stage element; null. */
    StageElement* findParentStageElement() const;
    /** The light of stage views without LED or projector light, when the element is the root of
        a rendered stage: created on first use, kept with the element. */
    DefaultLightShader& getStageDefaultLight();

    /** The element's placement in stage coordinates. */
    graphics::Matrix4d worldMatrix;

private:
    qel::Object* stageDefaultLight = nullptr;
};

/** Writes worldMatrix of start and of every stage element reachable from it through active
    children: each gets its parent's world matrix times its placement's matrix. */
void updateStageWorldMatrices (Element& start);

/**
    The world-matrix update: a walk keeping the current world matrix on a stack, which sets the
    world matrix of every stage element, node, display, projector and fixture it enters. Nodes
    go on to their tools, elements and cameras, LED screens to their "elements"; the others stop.
    Locators go on to their tools. Where a class's lists of those names are its typed members
    (worked out once per class), the walk reads the members instead of looking each name up.
*/
class UpdateStageWorldMatricesElementVisitor : public DefaultElementVisitor
{
public:
    /** A walk starting from the identity. */
    UpdateStageWorldMatricesElementVisitor();

    void visitStageElement (Element& element) override;
    void visitStageNode (Element& node) override;
    void visitMappingStageElement (Element& element) override;
    void visitFixtureStageElement (Element& element) override;
    void visitVideoProjector (Element& projector) override;
    void visitSurface (Element& surface) override;
    void visitLedScreen (Element& screen) override;
    void visitLocator (Element& locator) override;

private:
    void enter (Element& element);
    void leave();
    void visitList (const qel::ObjectOwnedVector& list);
    std::vector<glm::mat4> stack;
    /** The last locator class met, and whether its tools are the typed member. */
    const qel::Class* lastLocatorClass = nullptr;
    std::uint64_t lastLocatorRevision = 0;
    bool lastLocatorTools = false;
};

/**
    Lists the active elements of kind T (LedScreen, VideoProjector, Surface, StageNode,
    FixtureStageElement) below and including the start, in visiting order, without descending
    into a listed element.

    @code
    std::vector<vimor::Surface*> surfaces;
    vimor::EnumerateActiveElementsVisitor<vimor::Surface> visitor (surfaces);
    root.accept (visitor);
    @endcode
*/
template <typename T>
class EnumerateActiveElementsVisitor : public DefaultElementVisitor
{
public:
    /** A walk appending to list. */
    explicit EnumerateActiveElementsVisitor (std::vector<T*>& list) : list (list) {}

    void visitStageNode (Element& node) override
    {
        if (! take (node))
            DefaultElementVisitor::visitStageNode (node);
    }
    void visitSurface (Element& surface) override
    {
        if (! take (surface))
            DefaultElementVisitor::visitSurface (surface);
    }
    void visitLedScreen (Element& screen) override
    {
        if (! take (screen))
            DefaultElementVisitor::visitLedScreen (screen);
    }
    void visitVideoProjector (Element& projector) override
    {
        if (! take (projector))
            DefaultElementVisitor::visitVideoProjector (projector);
    }
    void visitFixtureStageElement (Element& element) override
    {
        if (! take (element))
            DefaultElementVisitor::visitFixtureStageElement (element);
    }

private:
    bool take (Element& element)
    {
        auto* found = dynamic_cast<T*> (&element);
        if (found != nullptr)
            list.push_back (found);
        return found != nullptr;
    }

    std::vector<T*>& list;
};

} // namespace vimor
