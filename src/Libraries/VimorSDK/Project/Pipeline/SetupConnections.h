// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Project/Pipeline/PipelineNodeType.h"

#include <vector>

namespace qel
{
class ObjectSelection;
class VariableDependenciesDeclarator;
} // namespace qel

namespace vimor
{
class Setup;

/** A node of the pipeline graph: its kind and its element. */
struct PipelineNode
{
    /** The node's kind. */
    PipelineNodeType::Value type;
    /** The virtual screen, content map, composition or output. */
    Element* element;
};

/** A connection of the pipeline graph: from gives the picture to to, through via. */
struct PipelineConnection
{
    /** The layer, stage renderable, virtual screen or outputs vector the picture goes through. */
    qel::Object* via;
    /** The element that gives the picture. */
    Element* from;
    /** The element that receives it. */
    Element* to;
};

/**
    Walks the set-up's pipeline graph: declares everything it depends on to declarator, lists its
    nodes and connections when asked, deletes the outputs whose device is gone (unless they have a
    source) and, on the rendering thread with at least one content map, creates an output for each
    new video output device, each logged ("SETUP: Auto-delete output ", "SETUP: Auto-create
    output ").
*/
void computeConnections (Setup& setup, qel::VariableDependenciesDeclarator& declarator, std::vector<PipelineNode>* nodes,
                         std::vector<PipelineConnection>* connections);

/** Lists what feeds a composition: pipeline layer generators and stage renderables showing a
    content map. Visits inactive elements too. */
class EnumerateCompoIncomingConnectionsVisitor : public DefaultElementVisitor
{
public:
    /** Connections to target are appended to connections; what they depend on goes to declarator. */
    EnumerateCompoIncomingConnectionsVisitor (Element& target, std::vector<PipelineConnection>& connections, qel::VariableDependenciesDeclarator& declarator);

    /** Follows stage renderables to the content maps their displays show. */
    void visitRenderable (Element& renderable) override;
    /** Declares the renderables. */
    void visitGroupRenderable (Element& group) override;
    /** Declares the renderables. */
    void visitGroup3d (Element& group) override;
    /** Declares the renderables. */
    void visitScene (Element& scene) override;
    /** A pipeline generator (maybe under a mapper) connects its source's element. */
    void visitLayerGenerator (Element& generator) override;
    /** Declares the renderables. */
    void visitCompo (Element& compo) override;
    /** True. */
    bool shouldVisitInactiveElement (Element& element) override;

private:
    Element& target;
    std::vector<PipelineConnection>& connections;
    qel::VariableDependenciesDeclarator& declarator;
};

/** Lists the content maps the stage's surfaces and LED screens show, for a stage renderable. */
class EnumerateStageIncomingConnectionsVisitor : public DefaultElementVisitor
{
public:
    /** Connections (renderable, map, target) are appended to connections. */
    EnumerateStageIncomingConnectionsVisitor (Element& target, Element& renderable, std::vector<PipelineConnection>& connections,
                                              qel::VariableDependenciesDeclarator& declarator);

    /** Connects the display's source map. */
    void visitSurface (Element& surface) override;
    /** Connects the display's source map. */
    void visitLedScreen (Element& screen) override;

private:
    void visitDisplay (Element& display);

    Element& target;
    Element& renderable;
    std::vector<PipelineConnection>& connections;
    qel::VariableDependenciesDeclarator& declarator;
};

/** Collects the processor of every video projector of a stage. Visits inactive elements too. */
class GetVideoProjectorProcessorsVisitor : public DefaultElementVisitor
{
public:
    /** Fills selection; declares the stage nodes' elements and cameras when declarator is given. */
    GetVideoProjectorProcessorsVisitor (qel::ObjectSelection& selection, qel::VariableDependenciesDeclarator* declarator);

    /** Declares elements and cameras. */
    void visitStageNode (Element& node) override;
    /** Adds the projector's processor once. */
    void visitVideoProjector (Element& projector) override;
    /** True. */
    bool shouldVisitInactiveElement (Element& element) override;

private:
    qel::ObjectSelection& selection;
    qel::VariableDependenciesDeclarator* declarator;
};

/** Finds whether a renderable of class "MasterScene3dRenderable" is visited. */
class HaveMasterScene3dRenderableElementVisitor : public DefaultElementVisitor
{
public:
    /** Sets found on a master-scene renderable. */
    void visitRenderable (Element& renderable) override;

    /** Whether one was found. */
    bool found = false;
};

} // namespace vimor
