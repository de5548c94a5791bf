// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Geometry/HomogeneousTransformGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryShaderSources.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <glm/matrix.hpp>

namespace vimor
{
// Places a decorated geometry under localMatrix without touching its data. Bounds and sample
// placements are fetched from the target and carried through the matrix, while a ray first goes
// the other way, into the target's space. Drawing copies the matrix into the placement modifier,
// which the renderer holds only during the inherited draw. Each query copes with a missing target.
void HomogeneousTransformGeometry::declareAttributes (qel::DeclarationContext& c)
{
    declareGeometryShaderSource (c, "HomogeneousTransformGeometry.kglsl");
}

void HomogeneousTransformGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&HomogeneousTransformGeometry::localMatrix, "Matrix4d", "localMatrix");
}

HomogeneousTransformGeometry::HomogeneousTransformGeometry (Geometry* target) : DecoratorGeometry (staticMetaClass, target)
{
    qel::parentDeclaredMembers (*this);
    placement.setParent (this);
}

const qel::UInt32Buffer* HomogeneousTransformGeometry::getVertexToPositions (std::uint64_t& numPositions) const
{
    if (auto* target = getTarget())
        return target->getVertexToPositions (numPositions);
    return Geometry::getVertexToPositions (numPositions);
}

BoundingBox3d HomogeneousTransformGeometry::getBoundingBox() const
{
    auto* target = getTarget();
    if (target == nullptr)
        return Geometry::getBoundingBox();
    auto box = target->getBoundingBox();
    box.transform (localMatrix.getMatrix());
    return box;
}

BoundingSphere HomogeneousTransformGeometry::getBoundingSphere() const
{
    auto* target = getTarget();
    if (target == nullptr)
        return {};
    auto sphere = target->getBoundingSphere();
    sphere.transform (localMatrix.getMatrix());
    return sphere;
}

bool HomogeneousTransformGeometry::intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const
{
    auto* target = getTarget();
    if (target == nullptr)
        return false;
    if (localMatrix.isIdentity())
        return target->intersectRay (ray, hitPoint);
    // A ray is given by two points, so both pass through the inverse as points. With a translation
    // by (2, 0, 0), the ray from (2, 1, 0) to (2, -1, 0) is asked as (0, 1, 0) to (0, -1, 0), and
    // a hit at the origin comes back as (2, 0, 0).
    const auto matrix = localMatrix.getMatrix();
    const auto inverse = glm::inverse (matrix);
    glm::vec3 local;
    if (! target->intersectRay ({ transformPoint (inverse, ray.origin), transformPoint (inverse, ray.target) }, local))
        return false;
    hitPoint = transformPoint (matrix, local);
    return true;
}

glm::mat4 HomogeneousTransformGeometry::getSampleMatrix (double t) const
{
    auto* target = getTarget();
    // The sample matrix applies first and localMatrix second: the sample is placed in the target's
    // space, then moved along with it.
    return localMatrix.getMatrix() * (target != nullptr ? target->getSampleMatrix (t) : glm::mat4 (1.0f));
}

bool HomogeneousTransformGeometry::render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances)
{
    if (localMatrix.isIdentity())
        return DecoratorGeometry::render (renderer, property, instances);
    placement.matrix.setMatrix (localMatrix.getMatrix());
    const bool mirrored = localMatrix.isMirroring();
    // Mirroring reverses the winding of the triangles, so without the flip front faces would count
    // as back faces.
    if (mirrored)
        renderer.flipFrontFace();
    renderer.pushVertexModifier (&placement);
    const bool drawn = DecoratorGeometry::render (renderer, property, instances);
    // Undoes the push and the flip, whether or not something was drawn, so that later draws do not
    // inherit them.
    renderer.popVertexModifier();
    if (mirrored)
        renderer.flipFrontFace();
    return drawn;
}

} // namespace vimor
