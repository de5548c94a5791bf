// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Type/Size3d.h"

namespace vimor
{
class GridPointsGeometry;

/**
    A grid of points in a 3D node: the unit grid of GridPointsGeometry scaled to size. Its
    variables are size and then the grid geometry's (precision), which are the owned geometry's
    own objects.
*/
class GridPointsNodeGenerator : public ParametricNodeGenerator
{
    /** Declares mainGeometryType "points".
        Declares size. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (GridPointsNodeGenerator, ParametricNodeGenerator);
    /** A size of the Size3d defaults, linked. */
    GridPointsNodeGenerator();
    /** Destroys size before the generator. */
    ~GridPointsNodeGenerator() override;

    /** The owned grid geometry, made on first use (null when its class is missing). */
    GridPointsGeometry* getGridGeometry();
    /** Scale (size.x, size.y, size.z). */
    glm::mat4 getLocalMatrix() override;
    /** Follows size in the matrix. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The extents along X, Y and Z. */
    Size3d size;
};

/** GridPointsNodeGenerator's meta-class: the grid geometry's variables after size. */
qel::Class* createGridPointsNodeGeneratorClass();

} // namespace vimor
