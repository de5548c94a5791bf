// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Project/Pipeline/VideoPostProcessor.h"

namespace vimor
{
class ProjectionConstraint;

/**
    Shows a projection constraint's target on its projector's output: the picture at half opacity
    with a white crosshair through the constraint's screen position and a white ellipse around it,
    circular on the projector's output. Without constraint or projector the picture passes
    through unchanged.

    The constraint installs it in its projector's processor and removes it again:

    @code
    if (constraint->showOnProjector())        // installs one of these
        ...
    constraint->hideFromProjector();          // removes it, leaving any other post-processor
    @endcode
*/
class ProjectionConstraintVideoPostProcessor : public RenderedVideoPostProcessor
{
    /** Declares constraint. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ProjectionConstraintVideoPostProcessor, RenderedVideoPostProcessor);
    /** Without constraint. */
    ProjectionConstraintVideoPostProcessor();

    /** With a constraint and a projector above (this or an ancestor): the input at opacity 0.5,
        the crosshair and the ellipse of size 0.1 in white; otherwise the input at full opacity. */
    void render (GraphicsRenderer& renderer, VideoRasterizer& rasterizer, Texture* input) override;

    /** The constraint shown; weak, so a deleted constraint turns the pass into a copy. */
    qel::WeakPointer<ProjectionConstraint> constraint;
};

} // namespace vimor
