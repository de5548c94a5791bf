// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Utility/IdentityRenderedGeometries.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Constructs the three identity copies, each parenting the shader stage it holds as a member, and
// answers readiness from the ready field, which the computing code sets. The argument of isReady
// therefore has no effect on the answer.
IdentityPointsRenderedGeometry::IdentityPointsRenderedGeometry() : PointsRenderedGeometry (staticMetaClass)
{
    shader.setParent (this);
}

bool IdentityPointsRenderedGeometry::isReady (bool) const
{
    return ready;
}

IdentityLinesRenderedGeometry::IdentityLinesRenderedGeometry() : LinesRenderedGeometry (staticMetaClass)
{
    shader.setParent (this);
}

bool IdentityLinesRenderedGeometry::isReady (bool) const
{
    return ready;
}

IdentityTrianglesRenderedGeometry::IdentityTrianglesRenderedGeometry() : TrianglesRenderedGeometry (staticMetaClass)
{
    shader.setParent (this);
}

bool IdentityTrianglesRenderedGeometry::isReady (bool) const
{
    return ready;
}

} // namespace vimor
