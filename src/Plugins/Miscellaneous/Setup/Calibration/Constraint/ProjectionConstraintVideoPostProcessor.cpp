// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ProjectionConstraintVideoPostProcessor.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ProjectionConstraint.h"

namespace vimor
{
// Draws the projector's picture at half strength under a target read from the constraint on each
// render, so a changed screen position shows up in the next picture without installing the pass
// again.
void ProjectionConstraintVideoPostProcessor::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ProjectionConstraintVideoPostProcessor::constraint, "WeakPointer(ProjectionConstraint)", "constraint");
}

ProjectionConstraintVideoPostProcessor::ProjectionConstraintVideoPostProcessor()
{
    qel::parentDeclaredMembers (*this);
}

void ProjectionConstraintVideoPostProcessor::render (GraphicsRenderer& renderer, VideoRasterizer&, Texture* input)
{
    auto* shown = constraint.get();
    // The projector is looked up only while the constraint is alive, so the single null test below
    // covers both cases and shown can be used after it.
    auto* projector = shown != nullptr ? findParentOfClass<VideoProjector>() : nullptr;
    if (projector == nullptr)
    {
        renderer.renderTexture (input, 1.0f);
        return;
    }
    // The picture goes first so that the target is drawn over it.
    renderer.renderTexture (input, 0.5f);
    ProjectionConstraint::renderTarget (renderer, shown->screenPosition.getVector(), projector->processor.getAspectRatio(), 0.1f, true);
}

} // namespace vimor
