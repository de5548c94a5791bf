// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Layer/2d/LayerRenderer.h"

namespace vimor
{
/**
    Draws one layer several times: each active child renderer gets the layer's texture after the
    group's modifiers, with the group's opacity multiplied in.

    @code
    group->renderers.append (new vimor::SingleLayerRenderer(), true);
    @endcode
*/
class GroupLayerRenderer : public Placement2dLayerRenderer
{
    QEL_OBJECT (GroupLayerRenderer, Placement2dLayerRenderer)

public:
    /** Declares friendlyName "Group Renderer". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares renderers. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No children. */
    GroupLayerRenderer();

    /** True for a single renderer. */
    bool canConvertFrom (const qel::Object& object) const override;
    /** Appends a copy of the single renderer to renderers. */
    void convertFrom (const qel::Object& object) override;
    /** A child renderer loads unless per-server loading is on and none of the elements its scene
        targets show is required here; other children as the element says. */
    bool shouldLoadChild (Element& child) const override;
    /** "Group renderer has no child renderers" (warning) when loaded without children. */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** Passed to every child. */
    void setSceneTarget (Canvas* canvas) override;
    /** Every child's targets (active children only when activeOnly). */
    void collectSceneTargets (SceneTargetSet& targets, bool activeOnly) override;
    /** Whether an active child draws in the pass. */
    bool isRenderedBy (const LayerInterpreter& interpreter) override;
    /** The group's modifiers, then each active child at opacity × the group's opacity. */
    bool render (GraphicsRenderer& renderer, const LayerModifierInput& input, double opacityFactor, const LayerInterpreter& interpreter) override;
    /** Whether an active child writes depth. */
    bool writesDepth() override;
    /** The union of the active children's bounds. */
    BoundingBox2d getBounds (const BoundingBox2d& box) override;

    /** For the placement, the group's getCanvasOf; else the provider above, for the group. */
    Canvas* getCanvasOfDescendant (qel::Object* child) override;
    /** Fires the trigger, then tells every child. */
    void notifyCanvasChanged() override;

    /** The child renderers. */
    qel::OwnedVector<LayerRenderer> renderers;

private:
    template <class F>
    void forActiveChildren (F&& f);
};

} // namespace vimor
