// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/ParametricGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Wireframe.h"
#include "Libraries/VimorSDK/Type/Interval.h"
#include "Libraries/VimorSDK/Type/Precision.h"

namespace vimor
{
/**
    A ring of radius ringRadius around the Z axis with a circular tube of radius thickness:
    precision.x segments around the ring (from +X towards +Y) by precision.y around the tube, whose
    angle turns by twist over the ring, starting at twistOffset. A "Torus surface" strip, wireframe
    lines and "Points". Precisions below 3 become 3. A precision asking for more than
    maxMeshVertices vertices generates none and reports "Too many vertices: " with the count.
*/
class TorusGeometry : public ParametricGeometry
{
    /** Declares precision, ringRadius, thickness, twist, twistOffset, ringRadiusSlice,
        thicknessSlice and wireframe. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TorusGeometry, ParametricGeometry);

    /** 80 by 20 segments, ring radius 1, thickness 0.2, no twist. */
    TorusGeometry();
    /** Destroys the members before the geometry. */
    ~TorusGeometry() override;

    /** Raises precisions below 3 to 3 and regenerates on a change of precision, wireframe,
        thickness, ringRadius, twist or twistOffset; regenerates on a slice change. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True for volume, else the buffer answer. */
    bool hasProperty (GeometryProperty::Value property) const override;
    /** (-(R + t), -(R + t), -t) to (R + t, R + t, t). */
    BoundingBox3d getBoundingBox() const override;
    /** Centre 0, radius R + t. */
    BoundingSphere getBoundingSphere() const override;

    /** Segments around the ring (x) and around the tube (y). */
    Precision2d precision;
    /** From the Z axis to the tube's centre line. */
    qel::PositiveMeters ringRadius;
    /** The tube's radius. */
    qel::PositiveMeters thickness;
    /** The tube's turn over one turn of the ring. */
    qel::Angle twist;
    /** The tube's angle at the first column. */
    qel::Angle twistOffset;
    /** The columns built, as fractions of the ring. */
    Interval ringRadiusSlice;
    /** The rows built, as fractions of the tube. */
    Interval thicknessSlice;
    /** Which line primitives are built. */
    Wireframe wireframe;

protected:
    void generateVertices() override;
    void generatePrimitives() override;
};

} // namespace vimor
