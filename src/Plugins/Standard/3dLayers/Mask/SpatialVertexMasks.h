// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/WrapMode/CoordinateWrapModes.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"
#include "Libraries/VimorSDK/Type/Direction3d.h"
#include "Libraries/VimorSDK/Type/Interval.h"
#include "Libraries/VimorSDK/Type/Segment.h"
#include "Libraries/VimorSDK/Type/Size3d.h"
#include "Libraries/VimorSDK/Type/Sphere.h"

#include <memory>

namespace vimor
{
class Geometry;

/** 0 at the segment's begin rising to 1 at its end; reads the "begin" and "end" of older files. */
class LinearVertexMask : public VertexMask
{
    /** Declares segment. */
    VIMOR_OBJECT_DECLARING_VARIABLES (LinearVertexMask, VertexMask);
    /** From the origin to (0, 1, 0). */
    LinearVertexMask();

    /** "begin" and "end" into the segment's variables of those names; a value of another kind is
        reported and skipped. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The ramp. */
    Segment3d segment;
};

/** 1 at the centre falling to 0 on the surface, raised to the exponent. */
class SphereVertexMask : public VertexMask
{
    /** Declares sphere and exponent. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SphereVertexMask, VertexMask);
    /** The unit sphere at the origin. */
    SphereVertexMask();

    /** The property helpers; selected, the centre and the sphere. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;
    /** Scale by the radius, then translation to the centre. */
    glm::mat4 getSphereMatrix() const;

    /** Where the mask is 1 at the centre. */
    Sphere sphere;
    /** Sharpens (above 1) or softens the fall. */
    qel::PositiveReal exponent;
};

/** The shapes placed by a placement: keep the inverse placement matrix and a helper scale. Not a
    class of its own: the shapes declare placement and matrix where their tables put them. */
class PlacedVertexMask : public VertexMask
{
public:
    /** No placement yet. */
    PlacedVertexMask();
    /** Releases the placement. */
    ~PlacedVertexMask() override;

    /** The placement's matrix; the identity without one. */
    glm::mat4 getPlacementMatrix() const;
    /** Writes the inverse of the placement's matrix into matrix. */
    void updateMatrix();

    /** Where the shape lies (class Placement3d). */
    qel::OwnedPointer<Placement3d> placement;
    /** The inverse of the placement's matrix (internal). */
    graphics::Matrix4d matrix;
    /** Scales the unit helper shape to the mask's size. */
    glm::mat4 helperScale { 1.0f };

protected:
    /** Draws geometry (when there is one) at the placement after the helper scale. */
    void renderShapeHelper (GraphicsRenderer& renderer, bool active, Geometry* geometry);
};

/** A capped cylinder on its placement's origin along its y axis, rounded by capsulify. */
class CylinderVertexMask : public PlacedVertexMask
{
    /** Declares radius, height, placement, exponent, matrix and capsulify. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CylinderVertexMask, VertexMask);
    /** Radius 1, height 2. */
    CylinderVertexMask();
    /** Releases the helper geometry. */
    ~CylinderVertexMask() override;

    /** Keeps the helper scale and the matrix in step. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The property helpers; selected, the cylinder. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;

    qel::PositiveMeters radius;
    qel::PositiveMeters height;
    qel::PositiveReal exponent;
    /** How much of the radius rounds the caps. */
    qel::Percentage capsulify;

private:
    /** The mesh component's cylinder of radius 1 and height 1, 20 segments around by 1. */
    qel::Object* helperCylinder = nullptr;
};

/** A box of its size centred on its placement, its edges rounded by roudness. */
class BoxVertexMask : public PlacedVertexMask
{
    /** Declares size, placement, exponent, roudness, matrix and roudnessRadius. */
    VIMOR_OBJECT_DECLARING_VARIABLES (BoxVertexMask, VertexMask);
    /** A unit box. */
    BoxVertexMask();
    /** Releases the helper geometry. */
    ~BoxVertexMask() override;

    /** Keeps the helper scale, roudnessRadius and the matrix in step. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The property helpers; selected, the box. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;

    /** The edges' lengths (class Size3d(PositiveMeters)). */
    Size3d size;
    qel::PositiveReal exponent;
    /** The rounding, as a fraction of half the shortest edge. */
    qel::Percentage roudness;
    /** roudness × half the shortest edge (internal). */
    qel::PositiveReal roudnessRadius;

private:
    void updateRoundness();
    qel::Object* helperBox = nullptr;
};

/** A function of the distance from the camera through an interval of distances. */
class DepthVertexMask : public VertexMask
{
    /** Declares distanceInterval and function. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DepthVertexMask, VertexMask);
    /** 0 to 10 m. */
    DepthVertexMask();
    /** Releases the function. */
    ~DepthVertexMask() override;

    /** The distances mapped to 0 and 1 (class Interval(PositiveMeters)). */
    Interval distanceInterval;
    /** The curve (class Function({input=Percentage,output=Percentage})). */
    qel::ObjectOwnedPointer function { nullptr };
};

/** The enumeration "NormalVertexMaskMode": parallel, perpendicular. */
class NormalVertexMaskMode : public qel::Enumeration
{
    QEL_OBJECT (NormalVertexMaskMode, qel::Enumeration)

public:
    NormalVertexMaskMode() noexcept : Enumeration (staticMetaClass, 0) {}
    static void addValues (qel::EnumerationClass& cls);
};

/** The angle of the normal to a direction, through a spread of angles and an ease. */
class NormalVertexMask : public VertexMask
{
    /** Declares referential, direction, orientation, spread and exponent. */
    VIMOR_OBJECT_DECLARING_VARIABLES (NormalVertexMask, VertexMask);
    NormalVertexMask();

    /** The frame the normal is read in (class ReferentialChoice). */
    qel::Enumeration referential;
    Direction3d direction;
    NormalVertexMaskMode orientation;
    /** The angles mapped to 0 and 1 (class Interval(SingleTurnAngle)). */
    Interval spread;
    qel::PositiveReal exponent;
};

/** Schlick's Fresnel term of the viewing angle. */
class FresnelVertexMask : public VertexMask
{
    /** Declares ratio, exponent and modelMatrix. */
    VIMOR_OBJECT_DECLARING_VARIABLES (FresnelVertexMask, VertexMask);
    FresnelVertexMask();

    /** The requirement check, then the enclosing renderable's world matrix into modelMatrix (kept
        without one); true then. */
    bool prepare (Geometry* geometry) override;

    qel::Percentage ratio;
    qel::PositiveReal exponent;
    /** The enclosing renderable's world matrix (internal). */
    graphics::Matrix4d modelMatrix;
};

/** The enumeration "TextureCoordinateChoice": horizontal, vertical, angle, radius, x, y, z. */
class TextureCoordinateChoice : public qel::Enumeration
{
    QEL_OBJECT (TextureCoordinateChoice, qel::Enumeration)

public:
    TextureCoordinateChoice() noexcept : Enumeration (staticMetaClass, 0) {}
    static void addValues (qel::EnumerationClass& cls);
};

/** One texture (or volume) coordinate, wrapped outside [0, 1]. */
class TextureCoordinateVertexMask : public VertexMask
{
    /** Declares coordinate and wrapMode. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TextureCoordinateVertexMask, VertexMask);
    TextureCoordinateVertexMask();

    TextureCoordinateChoice coordinate;
    CoordinateWrapModes wrapMode;
};

} // namespace vimor
