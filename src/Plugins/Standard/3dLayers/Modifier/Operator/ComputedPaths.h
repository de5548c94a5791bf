// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A path baked on the GPU for the extrusion: its segments as pairs of 18-float records and its
// vertices one record each, every record carrying the vertex's frame turned by its rotation and
// stretched by its scale. Only the first endPrimitive primitives are kept, so an intensity below 1
// grows the extrusion along the path.
#pragma once

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/RenderedGeometry.h"

namespace vimor
{
/** The shared stage of both bakes: which primitives are kept and how one vertex is written. */
class BaseComputedPathGeometryShader : public graphics::GeometryShader
{
    /** Declares endPrimitive. */
    VIMOR_OBJECT_DECLARING_VARIABLES (BaseComputedPathGeometryShader, graphics::GeometryShader);

    /** The number of input primitives kept, in drawing order. */
    qel::PositiveInteger endPrimitive;

protected:
    /** Keeps nothing. */
    explicit BaseComputedPathGeometryShader (qel::Class* cls);
};

/** Lines in, each kept line out as two records. */
class ComputedPathLinesGeometryShader : public BaseComputedPathGeometryShader
{
    QEL_OBJECT (ComputedPathLinesGeometryShader, BaseComputedPathGeometryShader)

public:
    /** Keeps nothing. */
    ComputedPathLinesGeometryShader() : BaseComputedPathGeometryShader (staticMetaClass) {}
};

/** Points in, each kept point out as one record. */
class ComputedPathPointsGeometryShader : public BaseComputedPathGeometryShader
{
    QEL_OBJECT (ComputedPathPointsGeometryShader, BaseComputedPathGeometryShader)

public:
    /** Keeps nothing. */
    ComputedPathPointsGeometryShader() : BaseComputedPathGeometryShader (staticMetaClass) {}
};

/** The baked segments of a path. */
class ComputedPathLinesGeometry : public LinesRenderedGeometry
{
    QEL_OBJECT (ComputedPathLinesGeometry, LinesRenderedGeometry)

public:
    /** Empty. */
    ComputedPathLinesGeometry();
    /** True: the count is the one the bake was sized for. */
    bool isReady (bool flag) const override;

    /** The stage keeping the first segments. */
    ComputedPathLinesGeometryShader shader;
};

/** The baked vertices of a path. */
class ComputedPathPointsGeometry : public PointsRenderedGeometry
{
    QEL_OBJECT (ComputedPathPointsGeometry, PointsRenderedGeometry)

public:
    /** Empty. */
    ComputedPathPointsGeometry();
    /** True: the count is the one the bake was sized for. */
    bool isReady (bool flag) const override;

    /** The stage keeping the first vertices. */
    ComputedPathPointsGeometryShader shader;
};

} // namespace vimor
