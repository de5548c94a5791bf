// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/NodeUser.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Type/Position3d.h"

namespace vimor
{
/**
    A node user that draws nothing and moves other elements along its node's lines: every frame it
    samples the node's output geometry at the fraction k of the lines' length (at most 0.9999, so
    never at the very end), in world space when a renderable encloses it, and writes the point into
    targetPosition and the transform into targetPlacement. Whatever is missing (node, generator,
    geometry, lines, target) leaves the targets as they are, silently.

    @code
    user->targetPosition.set (&light->position, true);
    user->k.setValue (0.5);   // the light moves to the middle of the path at the next frame
    @endcode
*/
class PathAnimationNodeUser : public NodeUser
{
    /** Declares k, targetPosition and targetPlacement. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PathAnimationNodeUser, NodeUser);
    /** k 0, no targets. */
    PathAnimationNodeUser();
    /** Destructor. */
    ~PathAnimationNodeUser() override;

    /** Samples the path and writes the targets; the element's status check does not run. */
    void postUpdate (FrameInformation& frame) override;
    /** True only for lines. */
    bool acceptsGeometry (GeometryProperty::Value type) override;

    /** The sampled transform: the node's output geometry at min (k, 0.9999), times the world
        matrix of the enclosing renderable when there is one; false when a piece is missing. */
    bool computeSampleMatrix (glm::mat4& matrix);

    /** The fraction of the path. */
    qel::Percentage k;
    /** The position moved along the path. */
    qel::WeakPointer<Position3d> targetPosition;
    /** The placement moved and turned along the path. */
    qel::WeakPointer<Placement3d> targetPlacement;
};

} // namespace vimor
