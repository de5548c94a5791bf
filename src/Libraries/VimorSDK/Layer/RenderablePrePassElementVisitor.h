// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/ElementVisitor.h"

#include <glm/mat4x4.hpp>

namespace vimor
{
class LightList;

/**
    The renderable pre-pass: walks a sub-tree before its draws, writes every renderable's
    worldMatrix (the enclosing matrix times its 3D placement) and refills the light list of every
    composition and scene it meets with the top-level lights found below them.

    @code
    vimor::runRenderablePrePass (compo, glm::mat4 (1.0f));   // at a root of rendering
    @endcode
*/
class RenderablePrePassElementVisitor : public PlacementAwareElementVisitor
{
public:
    /** A walk starting from initial, outside any container and light. */
    explicit RenderablePrePassElementVisitor (const glm::mat4& initial);

    /** Placed by its 3D placement; then its children. */
    void visitRenderable (Element& renderable) override;
    /** Placed by its 3D placement; then its content inside that placement. */
    void visitNode (Element& node) override;
    /** Placed by its 3D placement; then its content inside that placement. */
    void visitGroup3d (Element& group) override;
    /** The enclosing matrix (a layer has no 3D placement); then its children. */
    void visitLayer (Element& layer) override;
    /** Placed, with the members of a group light; then an entry of the current list, unless it
        lies inside another light. */
    void visitLight (Element& light) override;
    /** Its own light list, refilled by what lies below; the enclosing matrix. */
    void visitScene (Element& scene) override;
    /** Its own light list, refilled by what lies below. */
    void visitCompo (Element& compo) override;

private:
    LightList* currentLights = nullptr;
    bool insideLight = false;

    void writeWorldMatrix (Element& element);
    void writePlacedWorldMatrix (Element& element);
};

/** Runs the renderable pre-pass over element's sub-tree, starting from initial. */
void runRenderablePrePass (Element& element, const glm::mat4& initial);

} // namespace vimor
