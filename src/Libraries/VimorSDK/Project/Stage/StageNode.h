// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/VimorSDK/Graphics/HitTestable.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Project/Stage/StageElement.h"

namespace vimor
{
/**
    A group of the stage: stage elements and cameras under one placement. Nodes pass stage
    drawing and content-area queries down to their active elements, and their bounds are the
    union of their active elements' bounds under the node's placement.

    Stages saved before the node's class version 1 are converted on load: "stageElements" and
    "nodes" merge into "elements", and the affine cameras found there move to "cameras".
*/
class StageNode : public StageElement, public HitTestable
{
    QEL_OBJECT (StageNode, StageElement)

public:
    /** Declares extension "stage" and friendlyName "Group". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares the placement's default (with a size), cameras and elements. */
    static void declareVariables (qel::DeclarationContext& c);
    /** An empty group. */
    StageNode();
    /** Deletes the elements and cameras before the element part. */
    ~StageNode() override;

    /** Converts a state of version 0, then loads as an annotated element; false when that load
        or a moved camera's load failed. */
    bool load (qel::ObjectImporter& importer) override;
    /** The visitor's visitStageNode. */
    void accept (ElementVisitor& visitor) override;
    /** The cameras' helpers under the node's world matrix, the node's own helper, then each
        active element's stage drawing. */
    void renderStageHelpers (GraphicsRenderer& renderer, const StageRenderingParameters& parameters) override;
    /** The same query on each active element, in order. */
    void collectDisplayingElements (HelpersHost& host, ContentArea& area) override;
    /** When active is true and every element is of one class: their helpers, under the node's
        placement. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;

    /** True. */
    bool hasBoundingBox() override;
    /** The union of the active elements' boxes under the node's placement; empty for none. */
    BoundingBox3d getBoundingBox() override;
    /** True. */
    bool hasBoundingSphere() override;
    /** The union of the active elements' spheres under the node's placement; empty for none. */
    BoundingSphere getBoundingSphere() override;

    /** The cameras placed in the group. */
    qel::OwnedVector<Camera> cameras;
    /** The group's stage elements, in display order. */
    qel::OwnedVector<StageElement> elements;

private:
    bool convertVersion0 (qel::ObjectImporter& importer);
};

/**
    The node at the top of a project's stage. It has no placement, and brings the world
    matrices of the active stage up to date before each frame's update.
*/
class RootStageNode : public StageNode
{
    QEL_OBJECT (RootStageNode, StageNode)

public:
    /** Declares creatableInteractively False and friendlyName "Stage". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares the placement's default: none. */
    static void declareVariables (qel::DeclarationContext& c);
    /** An empty stage. */
    RootStageNode() = default;

    /** updateStageWorldMatrices on itself, then the element's pre-update. */
    void preUpdate (FrameInformation& frame) override;
    /** False for placement; otherwise the base answer. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
};

} // namespace vimor
