// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Type/Position3d.h"
#include "Libraries/VimorSDK/Type/Size2d.h"

namespace vimor
{
/** The unit circle spline in a 3D node, scaled by radius in X and Y; its variables are radius and
    then the geometry's. */
class CircleNodeGenerator : public ParametricNodeGenerator
{
    /** Declares mainGeometryType "lines".
        Declares radius. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (CircleNodeGenerator, ParametricNodeGenerator);
    /** A radius of 1. */
    CircleNodeGenerator();
    /** Destroys radius before the generator. */
    ~CircleNodeGenerator() override;
    /** Scale (radius, radius, 1). */
    glm::mat4 getLocalMatrix() override;
    /** Follows radius in the matrix; hands the geometry's variables to the geometry. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The circle's radius. */
    qel::PositiveMeters radius;
};

/** The unit square spline in a 3D node: a point p of the square becomes
    scale (width, height, 1) (p - anchor). Its variables are size, anchor, then the geometry's. */
class RectangleNodeGenerator : public ParametricNodeGenerator
{
    /** Declares mainGeometryType "lines".
        Declares size and anchor. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (RectangleNodeGenerator, ParametricNodeGenerator);
    /** A size of 1 by 1, anchor at the origin. */
    RectangleNodeGenerator();
    /** Destroys anchor and size before the generator. */
    ~RectangleNodeGenerator() override;
    /** Scale (width, height, 1) after a translation by minus anchor. */
    glm::mat4 getLocalMatrix() override;
    /** Follows size and anchor in the matrix; hands the geometry's variables to the geometry. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The extents along X and Y. */
    Size2d size;
    /** The point of the unit square placed on the origin. */
    Position3d anchor;
};

/** The segment spline in a 3D node: the geometry's variables, the identity local matrix. */
class SegmentNodeGenerator : public ParametricNodeGenerator
{
    /** Declares mainGeometryType "lines". */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (SegmentNodeGenerator, ParametricNodeGenerator);
    /** Hands the geometry's variables, which the generator shows, to the geometry. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
};

/** The star spline in a 3D node: the geometry's variables, the identity local matrix. */
class StarNodeGenerator : public ParametricNodeGenerator
{
    /** Declares mainGeometryType "lines". */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (StarNodeGenerator, ParametricNodeGenerator);
    /** Hands the geometry's variables, which the generator shows, to the geometry. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
};

/** The helix spline in a 3D node: the geometry's variables, the identity local matrix. */
class HelixNodeGenerator : public ParametricNodeGenerator
{
    /** Declares mainGeometryType "lines". */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (HelixNodeGenerator, ParametricNodeGenerator);
    /** Hands the geometry's variables, which the generator shows, to the geometry. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
};

/** The knot spline in a 3D node: the geometry's variables, the identity local matrix. */
class KnotNodeGenerator : public ParametricNodeGenerator
{
    /** Declares mainGeometryType "lines". */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (KnotNodeGenerator, ParametricNodeGenerator);
    /** Hands the geometry's variables, which the generator shows, to the geometry. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
};

/** The function spline in a 3D node: the geometry's variables, the identity local matrix. */
class FunctionSplineNodeGenerator : public ParametricNodeGenerator
{
    /** Declares mainGeometryType "lines". */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (FunctionSplineNodeGenerator, ParametricNodeGenerator);
    /** Hands the geometry's variables, which the generator shows, to the geometry. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
};

/** The meta-classes of the generators: the base "ParametricNodeGenerator(geometry class)", the
    generator's own variables, then the geometry's own ones, reached on the generator's geometry
    object. Each sets its class's staticMetaClass. */
qel::Class* createCircleNodeGeneratorClass();
/** See createCircleNodeGeneratorClass. */
qel::Class* createRectangleNodeGeneratorClass();
/** See createCircleNodeGeneratorClass. */
qel::Class* createSegmentNodeGeneratorClass();
/** See createCircleNodeGeneratorClass. */
qel::Class* createStarNodeGeneratorClass();
/** See createCircleNodeGeneratorClass. */
qel::Class* createHelixNodeGeneratorClass();
/** See createCircleNodeGeneratorClass. */
qel::Class* createKnotNodeGeneratorClass();
/** See createCircleNodeGeneratorClass. */
qel::Class* createFunctionSplineNodeGeneratorClass();

} // namespace vimor
