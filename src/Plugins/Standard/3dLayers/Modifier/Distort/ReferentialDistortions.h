// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The referential distortions: the mappings of positions of the component "Distort" and the node
// modifiers hosting them (each with the layout of ReferentialNodeModifier).
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Type/EulerAngles.h"
#include "Libraries/VimorSDK/Type/Position3d.h"
#include "Libraries/VimorSDK/Type/Size3d.h"
#include "Libraries/VimorSDK/Type/Sphere.h"
#include "Plugins/Standard/3dLayers/Modifier/ReferentialModifiers.h"

namespace vimor
{
/**
    Pushes each point along the ray from the sphere's centre onto its surface; the centre itself
    stays where it is.

    @code
    auto* spherify = qel::findClassByName ("SpherifyReferentialModifier")->createObject (nullptr);
    @endcode
*/
class SpherifyReferentialModifier : public ReferentialModifier
{
    /** Declares sphere. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SpherifyReferentialModifier, ReferentialModifier);
    /** The unit sphere at the origin. */
    SpherifyReferentialModifier();

    /** The sphere points are pushed onto (vec4: centre, radius). */
    Sphere sphere;
};

/**
    Pushes each point along the ray from the box's centre onto the face of its dominant axis. The
    box is the unit cube scaled by size, then placed by placement; a box of zero volume (or a
    degenerate placement) leaves points where they are.
*/
class BoxifyReferentialModifier : public ReferentialModifier
{
    /** Declares size and placement. */
    VIMOR_OBJECT_DECLARING_VARIABLES (BoxifyReferentialModifier, ReferentialModifier);
    /** A linked 1 × 1 × 1 size; the placement comes with the declared default. */
    BoxifyReferentialModifier();
    /** Releases the placement. */
    ~BoxifyReferentialModifier() override;

    /** The box's edges (class Size3d(PositiveMeters)). */
    Size3d size;
    /** Where the box lies (mat4 of its matrix). */
    qel::OwnedPointer<Placement3d> placement;
};

/** Moves every point to one position, the frame unchanged. */
class SetPositionReferentialModifier : public ReferentialModifier
{
    /** Declares position. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SetPositionReferentialModifier, ReferentialModifier);
    /** The origin. */
    SetPositionReferentialModifier();

    /** Where the points go. */
    Position3d position;
};

/** Snaps points down onto a grid of cells of size about center, and frame directions onto their
    dominant axis; a size of 0 changes nothing. */
class QuantizeReferentialModifier : public ReferentialModifier
{
    /** Declares center and size. */
    VIMOR_OBJECT_DECLARING_VARIABLES (QuantizeReferentialModifier, ReferentialModifier);
    /** Cells of 0.1 about the origin. */
    QuantizeReferentialModifier();

    /** A corner of the grid. */
    Position3d center;
    /** The cells' edge. */
    qel::PositiveReal size;
};

/** Translates, rotates (x, then z, then y) and scales points about an anchor, by the weight: the
    mask's derivatives enter the matrix, so the frame bends where the weight changes. */
class Transform3dReferentialModifier : public ReferentialModifier
{
    /** Declares anchor, translation, rotation and scale. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Transform3dReferentialModifier, ReferentialModifier);
    /** The identity about the origin. */
    Transform3dReferentialModifier();

    /** The point rotations and scales are about. */
    Anchor3d anchor;
    /** Applied first. */
    Position3d translation;
    /** Applied second, about the anchor (the order of the angles is not used). */
    EulerAngles rotation;
    /** Applied last, about the anchor (class Size3d(Real)). */
    Size3d scale;
};

/** Hosts a SpherifyReferentialModifier; its properties after intensity and masks are the hosted ones. */
class SpherifyNodeModifier : public ReferentialNodeModifier
{
    QEL_OBJECT (SpherifyNodeModifier, ReferentialNodeModifier)
};

/** Hosts a BoxifyReferentialModifier. */
class BoxifyNodeModifier : public ReferentialNodeModifier
{
    QEL_OBJECT (BoxifyNodeModifier, ReferentialNodeModifier)
};

/** Hosts a SetPositionReferentialModifier. */
class SetPositionNodeModifier : public ReferentialNodeModifier
{
    QEL_OBJECT (SetPositionNodeModifier, ReferentialNodeModifier)
};

/** Hosts a QuantizeReferentialModifier. */
class QuantizeNodeModifier : public ReferentialNodeModifier
{
    QEL_OBJECT (QuantizeNodeModifier, ReferentialNodeModifier)
};

/** Hosts a Transform3dReferentialModifier. Before the hosted properties comes normalsSmoothing:
    the smoothing of the mask derivatives that bend the frame, the very property of the node
    modifier's own mask applier. */
class Transform3dNodeModifier : public ReferentialNodeModifier
{
    /** Declares friendlyName.
        Declares normalsSmoothing. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (Transform3dNodeModifier, ReferentialNodeModifier);
    /** Takes the mask applier's smoothing as its own child. */
    Transform3dNodeModifier();
};

} // namespace vimor
