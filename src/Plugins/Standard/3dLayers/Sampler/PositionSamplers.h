// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The position samplers: where particles are born and points are scattered. Each kind's shader
// structure (Sampler/<class name>.kglsl) implements sampleVertex; on the CPU a sampler holds its
// parameters, reads the names of older files and draws its shape as a helper.
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"
#include "Libraries/VimorSDK/Type/Segment.h"
#include "Libraries/VimorSDK/Type/Size2d.h"
#include "Libraries/VimorSDK/Type/Size3d.h"
#include "Libraries/VimorSDK/Type/Sphere.h"

namespace vimor
{
/**
    Every sample at the origin of its placement, the frame being the placement's axes (scaled as
    the placement scales). matrix follows the placement after each update; the identity without
    one. Older files' "position" becomes a PositionOrientation3dPlacement holding it.
*/
class PointPositionSampler : public PositionSampler
{
    /** Declares placement and matrix (internal). */
    VIMOR_OBJECT_DECLARING_VARIABLES (PointPositionSampler, PositionSampler);
    /** No placement, the identity. */
    PointPositionSampler();
    /** Releases the placement. */
    ~PointPositionSampler() override;

    /** "position": into the placement (made when there is none); else the element's names. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** Sets matrix to the placement's (the identity without one), then the element's update. */
    void postUpdate (FrameInformation& frame) override;
    /** matrix := the placement's matrix, or the identity; an unchanged value notifies nothing. */
    void updateMatrix();

    /** Where the samples are (class Placement3d). */
    qel::OwnedPointer<Placement3d> placement;
    /** The placement's matrix as of the last update. */
    graphics::Matrix4d matrix;
};

/** Samples uniformly along the segment, the seed being the parameter from begin to end. */
class LinePositionSampler : public PositionSampler
{
    /** Declares segment. */
    VIMOR_OBJECT_DECLARING_VARIABLES (LinePositionSampler, PositionSampler);
    /** From the origin to (0, 10, 0). */
    LinePositionSampler();

    /** The segment's own helpers. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;

    /** The line sampled. */
    Segment3d segment;
};

/** Samples uniformly over a size.width by size.height rectangle in its placement's XZ plane,
    centred on its origin; the normal stays (0, 1, 0). Reads older files' "width" and "height". */
class PlanePositionSampler : public PositionSampler
{
    /** Declares placement and size. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PlanePositionSampler, PositionSampler);
    /** 10 by 10, linked, no placement. */
    PlanePositionSampler();
    /** Releases the placement. */
    ~PlanePositionSampler() override;

    /** "width" and "height" into the extents of size; else the element's names. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** When active, the rectangle in white. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;

    /** Where the rectangle lies (class Placement3d; a mat4 in the shader). */
    qel::OwnedPointer<Placement3d> placement;
    /** The rectangle's extents along x and z (class Size2d(PositiveMeters)). */
    Size2d size;
};

/** Samples uniformly inside a box of its size centred on the origin; the normal is the axis of
    the largest coordinate. Reads older files' "width", "height" and "length". */
class BoxPositionSampler : public PositionSampler
{
    /** Declares size. */
    VIMOR_OBJECT_DECLARING_VARIABLES (BoxPositionSampler, PositionSampler);
    /** 10 × 10 × 10, linked; a unit helper box when the class BoxGeometry exists. */
    BoxPositionSampler();
    /** Releases the helper box. */
    ~BoxPositionSampler() override;

    /** "width", "height" and "length" into x, y and z of size; else the element's names. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** When active, the box's edges in white. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;

    /** The box's edges (class Size3d(PositiveMeters)). */
    Size3d size;

private:
    qel::Object* helperBox = nullptr;
};

/** Samples inside the ball (penetration 1), on the sphere (penetration 0) or in a shell between. */
class SpherePositionSampler : public PositionSampler
{
    /** Declares sphere and penetration. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SpherePositionSampler, PositionSampler);
    /** Radius 10 at the origin, penetration 1. */
    SpherePositionSampler();

    /** When active, three great circles in white. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;

    /** Where the samples are. */
    Sphere sphere;
    /** The shell's thickness relative to the radius. */
    qel::Percentage penetration;
};

/** Samples inside a cylinder (or cone) standing on the origin along +Y: uniform over each
    horizontal disc, uniform in height. The width of radius is the top radius, its height the
    bottom one. */
class CylinderPositionSampler : public PositionSampler
{
    /** Declares height and radius. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CylinderPositionSampler, PositionSampler);
    /** Height 1, radii 1, linked; a helper cylinder when the class CylinderGeometry exists. */
    CylinderPositionSampler();
    /** Releases the helper cylinder. */
    ~CylinderPositionSampler() override;

    /** On the rendering service's thread, copies height and radius into the helper cylinder;
        then the element's handling. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** When active, the helper cylinder's lines in white. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;

    /** The helper cylinder (a CylinderGeometry), null when its class was missing. */
    Geometry* getHelperCylinder() const;

    /** From the base to the top. */
    qel::PositiveMeters height;
    /** Width: the top radius; height: the bottom radius (class Size2d(PositiveMeters)). */
    Size2d radius;

private:
    qel::Object* helperCylinder = nullptr;
};

/** Samples the surface of a geometry (as the geometry samples itself), kept with the
    probability of the mask's value there. Owners set both pointers; not made interactively. */
class GeometryPositionSampler : public PositionSampler
{
    /** Declares geometry and mask. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GeometryPositionSampler, PositionSampler);
    /** Both pointers empty. */
    GeometryPositionSampler();
    /** Lets go of both. */
    ~GeometryPositionSampler() override;

    /** The surface sampled. */
    qel::WeakPointer<Geometry> geometry;
    /** The probability of keeping each surface point. */
    qel::WeakPointer<VertexMask> mask;
};

} // namespace vimor
