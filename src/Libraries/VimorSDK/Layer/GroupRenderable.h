// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

namespace vimor
{
class Placement2d;

/**
    Renderables gathered under one 2D placement: the children are drawn in order, through the
    group's placement, into whatever the group is drawn into. No off-screen pass, no blending and
    no opacity of its own; the children see the canvas the group is drawn into.

    @code
    group->renderables.append (layer, true);
    group->render (renderer, pass);   // every active child, through the placement's matrix
    @endcode
*/
class GroupRenderable : public Renderable, public CanvasProvider
{
    QEL_OBJECT (GroupRenderable, Renderable)

public:
    /** Declares friendlyName "Group". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares placement and renderables. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No placement yet (the declared default sets one), no children. */
    GroupRenderable();

    /** The placement's matrix, or the identity without placement. */
    glm::mat4 getPlacementMatrix();

    /** Legacy "soundTracks" entries holding states join the renderables; then the normal load. */
    bool load (qel::ObjectImporter& importer) override;
    /** The legacy "preserveDepth" is ignored. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** The visitor's visitGroupRenderable. */
    void accept (ElementVisitor& visitor) override;

    /** Every active child in order, through the placement's matrix when it is not the identity. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
    /** Every child's targets (only the active ones when activeOnly). */
    void collectSceneTargets (SceneTargetSet& targets, bool activeOnly) override;
    /** Whether an active child writes depth. */
    bool writesDepth() override;
    /** The active children's bounds through the placement; the empty box when there are none. */
    BoundingBox2d getBounds() override;
    /** The placement's helpers; nothing without a placement. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;

    /** The canvas the group's parent gives for the group. */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** The canvas the group's parent gives for the group. */
    Canvas* getCanvasOfDescendant (qel::Object* child) override;
    /** True: its answers follow its owners. */
    bool announcesCanvasChanges() const override;

    /** Where the children are drawn. */
    qel::OwnedPointer<Placement2d> placement;
    /** The children, in drawing order. */
    qel::OwnedVector<Renderable> renderables;

private:
    Canvas* findParentCanvasOfGroup();
};

} // namespace vimor
