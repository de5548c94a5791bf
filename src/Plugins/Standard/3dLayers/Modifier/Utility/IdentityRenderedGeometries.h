// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Copies of a geometry's primitives made on the GPU: each identity geometry stage emits every
// vertex of its input primitive unchanged as an 18-float record, which transform feedback writes
// into the rendered geometry holding the stage.
#pragma once

#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/RenderedGeometry.h"
#include "Plugins/Standard/3dLayers/Modifier/TrianglesRenderedGeometry.h"

namespace vimor
{
/** Points in, each point out as one record. */
class IdentityPointsRenderedGeometryShader : public graphics::GeometryShader
{
    QEL_OBJECT (IdentityPointsRenderedGeometryShader, graphics::GeometryShader)

public:
    /** A stage without properties. */
    IdentityPointsRenderedGeometryShader() : GeometryShader (staticMetaClass) {}
};

/** Lines in, each line out as two records. */
class IdentityLinesRenderedGeometryShader : public graphics::GeometryShader
{
    QEL_OBJECT (IdentityLinesRenderedGeometryShader, graphics::GeometryShader)

public:
    /** A stage without properties. */
    IdentityLinesRenderedGeometryShader() : GeometryShader (staticMetaClass) {}
};

/** Triangles in, each triangle out as three records. */
class IdentityTrianglesRenderedGeometryShader : public graphics::GeometryShader
{
    QEL_OBJECT (IdentityTrianglesRenderedGeometryShader, graphics::GeometryShader)

public:
    /** A stage without properties. */
    IdentityTrianglesRenderedGeometryShader() : GeometryShader (staticMetaClass) {}
};

/**
    The points of a source geometry copied into a feedback buffer. primitiveCount is the source's
    point count at the last computation, and ready its readiness then.

    @code
    copy.ready = source.isReady (false);
    copy.primitiveCount = source.getNumPoints();
    if (! copy.renderIntoFeedback (renderer, source, 1, copy.primitiveCount, copy.shader, error))
        copy.primitiveCount = 0;
    @endcode
*/
class IdentityPointsRenderedGeometry : public PointsRenderedGeometry
{
    QEL_OBJECT (IdentityPointsRenderedGeometry, PointsRenderedGeometry)

public:
    /** Empty, ready. */
    IdentityPointsRenderedGeometry();
    /** The readiness flag. */
    bool isReady (bool flag) const override;

    /** The stage copying the points. */
    IdentityPointsRenderedGeometryShader shader;
    /** Whether the source's points were known on the CPU when copied. */
    bool ready = true;
};

/** The lines of a source geometry copied into a feedback buffer (see IdentityPointsRenderedGeometry). */
class IdentityLinesRenderedGeometry : public LinesRenderedGeometry
{
    QEL_OBJECT (IdentityLinesRenderedGeometry, LinesRenderedGeometry)

public:
    /** Empty, ready. */
    IdentityLinesRenderedGeometry();
    /** The readiness flag. */
    bool isReady (bool flag) const override;

    /** The stage copying the lines. */
    IdentityLinesRenderedGeometryShader shader;
    /** Whether the source's lines were known on the CPU when copied. */
    bool ready = true;
};

/** The triangles of a source geometry copied into a feedback buffer (see IdentityPointsRenderedGeometry). */
class IdentityTrianglesRenderedGeometry : public TrianglesRenderedGeometry
{
    QEL_OBJECT (IdentityTrianglesRenderedGeometry, TrianglesRenderedGeometry)

public:
    /** Empty, ready. */
    IdentityTrianglesRenderedGeometry();
    /** The readiness flag. */
    bool isReady (bool flag) const override;

    /** The stage copying the triangles. */
    IdentityTrianglesRenderedGeometryShader shader;
    /** Whether the source's triangles were known on the CPU when copied. */
    bool ready = true;
};

} // namespace vimor
